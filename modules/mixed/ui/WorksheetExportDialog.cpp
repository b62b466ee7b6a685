#include "WorksheetExportDialog.h"

#include "app/Homepage.h"
#include "modules/mixed/model/Worksheet.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"
#include "platform/ControlNames.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/Units.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

using mixed::MixedSettings;

namespace {

const QString kWordFilter = QStringLiteral("Microsoft Word 文档 (*.docx)");
const QString kTextFilter = QStringLiteral("文本文件 (*.txt)");
const QString kPdfFilter = QStringLiteral("PDF 文档，可直接打印 (*.pdf)");

struct FileKind {
    const QString& filter;
    const char* suffix;
};
// By file type: 1 document, 2 text, 3 PDF.
const FileKind kKinds[] = {{kWordFilter, "docx"}, {kTextFilter, "txt"}, {kPdfFilter, "pdf"}};

// How long "导出完成！" stands before the file opens or the dialog closes.
constexpr int kDoneShownMs = 500;

int fileTypeOf(const QString& filter)
{
    for (int i = 0; i < 3; ++i)
        if (kKinds[i].filter == filter)
            return i + 1;
    return 1;
}

QString q(const std::wstring& s) { return QString::fromStdWString(s); }

} // namespace

QString defaultExportFolder()
{
    for (auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QDir(folder).exists())
            return folder;
    }
    return QDir::homePath();
}

WorksheetExportDialog::WorksheetExportDialog(MixedSettings* settings, std::vector<mixed::Problem> problems,
                                             QWidget* parent)
    : QDialog(parent), m_settings(settings), m_problems(std::move(problems))
{
    setWindowTitle(QStringLiteral("四则混合运算-导出题目"));
    setFont(pebble::makeFont(pebble::Face::Text, 90));
    setFixedSize(442, 258);
    const MixedSettings& s = *settings;

    m_numbering
        = addRadioGroup(QStringLiteral("题目序号样式"), QRect(10, 11, 142, 147),
                        {QStringLiteral("无序号"), QStringLiteral("1、 2、 3、..."), QStringLiteral("1.  2.  3.  ..."),
                         QStringLiteral("(1) (2) (3)..."), QStringLiteral("<1> <2> <3>...")},
                        QRect(31, 0, 118, 16), s.m_numbering);
    m_blank
        = addRadioGroup(QStringLiteral("填空样式"), QRect(163, 11, 112, 94),
                        {QStringLiteral("1 + 1 ="), QStringLiteral("1 + 1 = ___"), QStringLiteral("1 + 1 = (    )")},
                        QRect(184, 0, 88, 16), s.m_blankStyle);
    m_answer
        = addRadioGroup(QStringLiteral("答案样式"), QRect(285, 11, 147, 94),
                        {QStringLiteral("不导出答案"), QStringLiteral("仅答案"), QStringLiteral("答案显示在题目中")},
                        QRect(306, 0, 123, 16), s.m_answerStyle);

    auto* lineGroup = new QGroupBox(QStringLiteral("每几道题后换行"), this);
    lineGroup->setGeometry(163, 108, 268, 50);
    m_perLineValue = new QLabel(this);
    m_perLineValue->setGeometry(196, 131, 18, 19);
    m_perLineValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_perLine = new QSlider(Qt::Horizontal, this);
    m_perLine->setGeometry(217, 123, 190, 30);
    m_perLine->setRange(1, 10);
    m_perLine->setPageStep(1);
    m_perLine->setTickPosition(QSlider::TicksBelow);
    connect(m_perLine, &QSlider::valueChanged, m_perLineValue, qOverload<int>(&QLabel::setNum));
    m_perLine->setValue(s.m_perLine);
    m_perLineValue->setNum(m_perLine->value());

    m_open = new QCheckBox(QStringLiteral("导出后自动打开文件"), this);
    m_open->setGeometry(QRect(10, 167, 132, 16).adjusted(0, -2, 30, 2));
    m_open->setChecked(s.m_openAfterExport);

    m_status = new QLabel(this);
    m_status->setGeometry(QRect(10, 185, 421, 13).adjusted(0, -2, 0, 2));
    m_progress = new QProgressBar(this);
    m_progress->setGeometry(10, 199, 421, 14);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    auto* ok = new QPushButton(QStringLiteral("导出"), this);
    ok->setGeometry(93, 225, 75, 22);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &WorksheetExportDialog::accept);
    auto* printButton = new QPushButton(QStringLiteral("打印"), this);
    printButton->setGeometry(183, 225, 75, 22);
    connect(printButton, &QPushButton::clicked, this, &WorksheetExportDialog::print);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(273, 225, 75, 22);
    connect(cancel, &QPushButton::clicked, this, &WorksheetExportDialog::reject);
    pebble::nameControlsByTheirLabels(this);
}

// The group's box and its radio buttons, one a line; button gives their left,
// width and height.
QButtonGroup* WorksheetExportDialog::addRadioGroup(const QString& title, const QRect& box, const QStringList& texts,
                                                   const QRect& button, int selected)
{
    constexpr int kLineTops[] = {32, 56, 81, 105, 130};
    auto* frame = new QGroupBox(title, this);
    frame->setGeometry(box);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i], this);
        radio->setGeometry(button.translated(0, kLineTops[i]).adjusted(0, -2, 0, 2));
        group->addButton(radio, i);
    }
    if (QAbstractButton* b = group->button(std::clamp(selected, 0, static_cast<int>(texts.size()) - 1)))
        b->setChecked(true);
    // Tab enters a group at its chosen style and the arrows pick another, as
    // Qt arranges itself only once one of the group has had the focus.
    for (QAbstractButton* b : group->buttons())
        if (!b->isChecked())
            b->setFocusPolicy(Qt::ClickFocus);
    return group;
}

void WorksheetExportDialog::storeChoices()
{
    MixedSettings& s = *m_settings;
    s.m_numbering = m_numbering->checkedId();
    s.m_blankStyle = m_blank->checkedId();
    s.m_answerStyle = m_answer->checkedId();
    s.m_openAfterExport = m_open->isChecked();
    s.m_perLine = m_perLine->value();
}

QString WorksheetExportDialog::chooseFile(int* fileType)
{
    QFileDialog dialog(this, QStringLiteral("保存导出的试题"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kWordFilter, kTextFilter, kPdfFilter});
    const FileKind& kind = kKinds[std::clamp(m_settings->m_fileType, 1, 3) - 1];
    dialog.selectNameFilter(kind.filter);
    dialog.setDefaultSuffix(QString::fromLatin1(kind.suffix));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(QString::fromLatin1(kKinds[fileTypeOf(filter) - 1].suffix));
    });
    const QString folder = q(m_settings->m_folder);
    // An empty folder would be the working folder: the default goes there instead.
    dialog.setDirectory(!folder.isEmpty() && QDir(folder).exists() ? folder : defaultExportFolder());
    dialog.selectFile(q(m_settings->m_fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    *fileType = fileTypeOf(dialog.selectedNameFilter());
    return dialog.selectedFiles().first();
}

void WorksheetExportDialog::tell(const QString& text) { pebble::showInfo(this, text); }

// The dialog closes at once; a failure to open is told over the practice screen.
void WorksheetExportDialog::openExported(const QString& path)
{
    QWidget* owner = parentWidget();
    pebble::shellOpen(QUrl::fromLocalFile(path), owner ? static_cast<QObject*>(owner) : qApp, [owner, path] {
        pebble::showInfo(owner,
                         QStringLiteral("无法打开文件“%1”。\n请检查电脑上是否装有能打开这种文件的程序。")
                             .arg(QDir::toNativeSeparators(path)));
    });
}

void WorksheetExportDialog::showProgress(int position, const QString& statusLabel)
{
    m_progress->setValue(position);
    m_status->setText(statusLabel);
    m_progress->repaint();
    m_status->repaint();
}

void WorksheetExportDialog::accept()
{
    if (m_finishing)
        return;
    storeChoices();
    int fileType = 1;
    QString path = chooseFile(&fileType);
    if (path.isEmpty())
        return;
    QFileInfo info(path);
    m_settings->m_folder = QDir::toNativeSeparators(info.absolutePath()).toStdWString();
    m_settings->m_fileName = info.completeBaseName().toStdWString();
    m_settings->m_fileType = fileType;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = exportTo(path, fileType);
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (!ok)
        return;
    showProgress(100, q(mixed::statusLabel(mixed::kStatusDone)));
    // The message stands a moment, the dialog's buttons still, before the file
    // opens and the dialog closes.
    m_finishing = true;
    setButtonsEnabled(false);
    QTimer::singleShot(kDoneShownMs, this, [this, path] { finishExport(path); });
}

void WorksheetExportDialog::finishExport(const QString& path)
{
    if (m_settings->m_openAfterExport) {
        showProgress(100, q(mixed::statusLabel(mixed::kStatusOpening)));
        openExported(path);
    }
    m_finishing = false;
    setButtonsEnabled(true);
    QDialog::accept();
}

// While "导出完成！" stands, Escape and the window's close wait for the dialog to finish.
void WorksheetExportDialog::reject()
{
    if (!m_finishing)
        QDialog::reject();
}

void WorksheetExportDialog::setButtonsEnabled(bool enabled)
{
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setEnabled(enabled);
}

bool WorksheetExportDialog::exportTo(const QString& path, int fileType)
{
    auto options = mixed::WorksheetOptions::fromSettings(*m_settings);
    auto progress = [this](int position, const std::wstring& label) { showProgress(position, q(label)); };
    // The file name's own bytes: no conversion that could throw.
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    mixed::ExportResult result;
    if (fileType == 3) {
        showProgress(40, q(mixed::statusLabel(L"正在排版...")));
        const std::wstring error
            = pdfsheet::writePdf(pdfsheet::mixedSheet(m_problems, options, homepageAddress()), file);
        result = {error.empty(), error};
    } else if (fileType == 2) {
        result = mixed::exportText(m_problems, options, file, progress);
    } else {
        result = mixed::exportDocument(m_problems, options, file, progress, homepageAddress().toStdWString());
    }
    if (result.m_ok)
        return true;
    showProgress(0, QString());
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    tell(result.m_error.empty() ? QStringLiteral("无法写入文件“%1”。").arg(QDir::toNativeSeparators(path))
                                : q(result.m_error));
    return false;
}

bool WorksheetExportDialog::hasPrinter() const { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool WorksheetExportDialog::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印试题"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false); // saving a file is what "导出" is for
    return dialog.exec() == QDialog::Accepted;
}

bool WorksheetExportDialog::print()
{
    storeChoices();
    if (!hasPrinter()) {
        tell(QStringLiteral("这台电脑上没有可用的打印机。\n请先安装打印机，或者导出为 PDF 文档后在别的电脑上打印。"));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QString::fromStdWString(mixed::detail::kTitle));
    if (!choosePrinter(printer))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto options = mixed::WorksheetOptions::fromSettings(*m_settings);
    const bool printed = pdfsheet::drawSheet(printer, pdfsheet::mixedSheet(m_problems, options, homepageAddress()));
    QApplication::restoreOverrideCursor();
    if (!printed)
        tell(QStringLiteral("无法打印：打印机“%1”没有接受这份试题。").arg(printer.printerName()));
    return printed;
}
