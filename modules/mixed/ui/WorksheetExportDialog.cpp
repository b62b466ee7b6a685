#include "WorksheetExportDialog.h"

#include "app/Homepage.h"
#include "modules/mixed/model/Worksheet.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/Units.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

using mixed::MixedSettings;
using pebble::dluRect;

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

WorksheetExportDialog::WorksheetExportDialog(MixedSettings* settings, std::vector<mixed::Problem> problems, QWidget* parent)
    : QDialog(parent), m_pSettings(settings), m_problems(std::move(problems))
{
    setWindowTitle(QStringLiteral("四则混合运算-导出题目"));
    setFont(pebble::makeFont(QStringLiteral("宋体"), 90));
    setFixedSize(dluRect(0, 0, 295, 159).size());
    const MixedSettings& s = *settings;

    m_pNumbering = addRadioGroup(QStringLiteral("题目序号样式"), QRect(7, 7, 95, 91),
                                 {QStringLiteral("无序号"), QStringLiteral("1、 2、 3、..."), QStringLiteral("1.  2.  3.  ..."),
                                  QStringLiteral("(1) (2) (3)..."), QStringLiteral("<1> <2> <3>...")},
                                 21, s.m_numbering);
    m_pBlank = addRadioGroup(QStringLiteral("填空样式"), QRect(109, 7, 75, 58),
                             {QStringLiteral("1 + 1 ="), QStringLiteral("1 + 1 = ___"), QStringLiteral("1 + 1 = (    )")}, 123,
                             s.m_blankStyle);
    m_pAnswer = addRadioGroup(QStringLiteral("答案样式"), QRect(190, 7, 98, 58),
                              {QStringLiteral("不导出答案"), QStringLiteral("仅答案"), QStringLiteral("答案显示在题目中")}, 204,
                              s.m_answerStyle);

    auto* lineGroup = new QGroupBox(QStringLiteral("每几道题后换行"), this);
    lineGroup->setGeometry(dluRect(109, 67, 179, 31));
    m_pPerLineValue = new QLabel(this);
    m_pPerLineValue->setGeometry(dluRect(131, 81, 12, 12));
    m_pPerLineValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pPerLine = new QSlider(Qt::Horizontal, this);
    m_pPerLine->setGeometry(dluRect(145, 76, 127, 19));
    m_pPerLine->setRange(1, 10);
    m_pPerLine->setPageStep(1);
    m_pPerLine->setTickPosition(QSlider::TicksBelow);
    connect(m_pPerLine, &QSlider::valueChanged, m_pPerLineValue, qOverload<int>(&QLabel::setNum));
    m_pPerLine->setValue(s.m_perLine);
    m_pPerLineValue->setNum(m_pPerLine->value());

    m_pOpen = new QCheckBox(QStringLiteral("导出后自动打开文件"), this);
    m_pOpen->setGeometry(dluRect(7, 103, 88, 10).adjusted(0, -2, 30, 2));
    m_pOpen->setChecked(s.m_openAfterExport);

    m_pStatus = new QLabel(this);
    m_pStatus->setGeometry(dluRect(7, 114, 281, 8).adjusted(0, -2, 0, 2));
    m_pProgress = new QProgressBar(this);
    m_pProgress->setGeometry(dluRect(7, 123, 281, 9));
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->setTextVisible(false);

    auto* ok = new QPushButton(QStringLiteral("导出"), this);
    ok->setGeometry(dluRect(62, 139, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &WorksheetExportDialog::accept);
    auto* printButton = new QPushButton(QStringLiteral("打印"), this);
    printButton->setGeometry(dluRect(122, 139, 50, 14));
    connect(printButton, &QPushButton::clicked, this, &WorksheetExportDialog::print);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(dluRect(182, 139, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &WorksheetExportDialog::reject);
}

QButtonGroup* WorksheetExportDialog::addRadioGroup(const QString& title, QRect groupDlu, const QStringList& texts, int x, int selected)
{
    auto* box = new QGroupBox(title, this);
    box->setGeometry(dluRect(groupDlu.x(), groupDlu.y(), groupDlu.width(), groupDlu.height()));
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i], this);
        int right = groupDlu.x() + groupDlu.width() - 2;
        radio->setGeometry(dluRect(x, 20 + 15 * i, right - x, 10).adjusted(0, -2, 0, 2));
        group->addButton(radio, i);
    }
    if (QAbstractButton* b = group->button(std::clamp(selected, 0, static_cast<int>(texts.size()) - 1)))
        b->setChecked(true);
    return group;
}

void WorksheetExportDialog::storeChoices()
{
    MixedSettings& s = *m_pSettings;
    s.m_numbering = m_pNumbering->checkedId();
    s.m_blankStyle = m_pBlank->checkedId();
    s.m_answerStyle = m_pAnswer->checkedId();
    s.m_openAfterExport = m_pOpen->isChecked();
    s.m_perLine = m_pPerLine->value();
}

QString WorksheetExportDialog::chooseFile(int* fileType)
{
    QFileDialog dialog(this, QStringLiteral("保存导出的试题"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kWordFilter, kTextFilter, kPdfFilter});
    const FileKind& kind = kKinds[std::clamp(m_pSettings->m_fileType, 1, 3) - 1];
    dialog.selectNameFilter(kind.filter);
    dialog.setDefaultSuffix(QString::fromLatin1(kind.suffix));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(QString::fromLatin1(kKinds[fileTypeOf(filter) - 1].suffix));
    });
    const QString folder = q(m_pSettings->m_folder);
    // An empty folder would be the working folder: the default goes there instead.
    dialog.setDirectory(!folder.isEmpty() && QDir(folder).exists() ? folder : defaultExportFolder());
    dialog.selectFile(q(m_pSettings->m_fileName));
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
        pebble::showInfo(owner, QStringLiteral("无法打开文件“%1”。\n请检查电脑上是否装有能打开这种文件的程序。")
                                    .arg(QDir::toNativeSeparators(path)));
    });
}

void WorksheetExportDialog::showProgress(int position, const QString& statusLabel)
{
    m_pProgress->setValue(position);
    m_pStatus->setText(statusLabel);
    m_pProgress->repaint();
    m_pStatus->repaint();
}

void WorksheetExportDialog::accept()
{
    storeChoices();
    int fileType = 1;
    QString path = chooseFile(&fileType);
    if (path.isEmpty())
        return;
    QFileInfo info(path);
    m_pSettings->m_folder = QDir::toNativeSeparators(info.absolutePath()).toStdWString();
    m_pSettings->m_fileName = info.completeBaseName().toStdWString();
    m_pSettings->m_fileType = fileType;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = exportTo(path, fileType);
    if (ok) {
        showProgress(100, q(mixed::statusLabel(mixed::kStatusDone)));
        QThread::msleep(500);
        if (m_pSettings->m_openAfterExport) {
            showProgress(100, q(mixed::statusLabel(mixed::kStatusOpening)));
            openExported(path);
        }
    }
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (ok)
        QDialog::accept();
}

bool WorksheetExportDialog::exportTo(const QString& path, int fileType)
{
    auto options = mixed::WorksheetOptions::fromSettings(*m_pSettings);
    auto progress = [this](int position, const std::wstring& label) { showProgress(position, q(label)); };
    // The file name's own bytes: no conversion that could throw.
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    mixed::ExportResult result;
    if (fileType == 3) {
        showProgress(40, q(mixed::statusLabel(L"正在排版...")));
        const std::wstring error = pdfsheet::writePdf(pdfsheet::mixedSheet(m_problems, options, homepageAddress()), file);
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

bool WorksheetExportDialog::hasPrinter() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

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
    const auto options = mixed::WorksheetOptions::fromSettings(*m_pSettings);
    const bool printed = pdfsheet::drawSheet(printer, pdfsheet::mixedSheet(m_problems, options, homepageAddress()));
    QApplication::restoreOverrideCursor();
    if (!printed)
        tell(QStringLiteral("无法打印：打印机“%1”没有接受这份试题。").arg(printer.printerName()));
    return printed;
}
