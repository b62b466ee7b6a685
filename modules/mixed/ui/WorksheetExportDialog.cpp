/*
 * Turns a practice's problems into a worksheet, either a file (document, text or PDF) or a print.
 * Both ways first store the style choices in the settings record, then check that a class set has
 * its pupils, and finally collect the problems: the practice's own, topped up with newly made ones
 * from a seed fixed when the dialog opens. A class set instead gets a newly made set for each
 * pupil. Success on either way passes through a short finishing state, in which the buttons are
 * off and closing is held back until a timer ends the dialog.
 */
#include "WorksheetExportDialog.h"

#include "app/Homepage.h"
#include "app/SchoolLink.h"
#include "modules/mixed/model/Worksheet.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"
#include "platform/ControlNames.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/Units.h"
#include "platform/core/RandomSource.h"
#include "record/sync/ClassList.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

using mixed::MixedSettings;

namespace {

const QString kWordFilter = QStringLiteral("Microsoft Word 文档 (*.docx)");
const QString kTextFilter = QStringLiteral("文本文件 (*.txt)");
const QString kPdfFilter = QStringLiteral("PDF 文档，可直接打印 (*.pdf)");

// The filter is a reference to one of the strings above, so those must stay defined before the
// table that binds to them.
struct FileKind {
    const QString& filter;
    const char* suffix;
};
// By file type: 1 document, 2 text, 3 PDF.
const FileKind kKinds[] = {{kWordFilter, "docx"}, {kTextFilter, "txt"}, {kPdfFilter, "pdf"}};

// How long "导出完成！" stands before the file opens or the dialog closes.
constexpr int kDoneShownMs = 500;
// Upper limit for the problem count and for the problems on a page; a longer practice is cut to it
// when the count box is filled.
constexpr int kMostProblems = 500;
constexpr int kCardProblems = 100;
constexpr qint64 kLargestClassList = 1 << 20; // a class, not a school's archive
// The PDF choices' group, between the export choices and the buttons.
constexpr int kPdfTop = 163, kPdfHeight = 128;
constexpr int kBelowPdf = kPdfHeight + 5; // how far the rows under it move down

// Gives the 1-based file type that the settings store, so the table's order must not change. An
// unknown filter counts as a document.
int fileTypeOf(const QString& filter)
{
    for (int i = 0; i < 3; ++i)
        if (kKinds[i].filter == filter)
            return i + 1;
    return 1;
}

QString q(const std::wstring& s) { return QString::fromStdWString(s); }

} // namespace

// Tries the desktop, then the documents folder, and falls back to the home folder.
QString defaultExportFolder()
{
    for (auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Qt may name a location that does not exist, or none at all. The empty case is tested by
        // itself because QDir takes an empty path as the working folder, which does exist.
        if (!folder.isEmpty() && QDir(folder).exists())
            return folder;
    }
    return QDir::homePath();
}

// The settings are held by pointer and written while exporting or printing, so they must outlive
// the dialog; the problems are the dialog's own copy.
WorksheetExportDialog::WorksheetExportDialog(MixedSettings* settings, std::vector<mixed::Problem> problems,
                                             QWidget* parent)
    : QDialog(parent), m_settings(settings), m_problems(std::move(problems))
{
    setWindowTitle(QStringLiteral("四则混合运算-导出题目"));
    setFont(pebble::makeFont(pebble::Face::Text, 90));
    setFixedSize(442, 258 + kBelowPdf);
    const MixedSettings& s = *settings;
    RandomSource clock;
    clock.seedWithTime();
    // Joins two draws into one 32-bit seed, one of them shifted into the upper half. It is kept
    // for the dialog's life, so exporting and then printing the same choices starts the added
    // problems from the same seed.
    m_seed = static_cast<std::uint32_t>(clock.next()) << 16 | static_cast<std::uint32_t>(clock.next());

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
    // A stored value of 1 is already the slider's minimum and emits no change, so the label is
    // filled by hand.
    m_perLineValue->setNum(m_perLine->value());

    addPdfChoices(kPdfTop);
    m_open = new QCheckBox(QStringLiteral("导出后自动打开文件"), this);
    // Rows under the PDF box are written as their place without it plus the shift: 167 + 133 puts
    // this one at 300, clear of the box, which ends at 291.
    m_open->setGeometry(QRect(10, 167 + kBelowPdf, 132, 16).adjusted(0, -2, 30, 2));
    m_open->setChecked(s.m_openAfterExport);

    m_status = new QLabel(this);
    m_status->setGeometry(QRect(10, 185 + kBelowPdf, 421, 13).adjusted(0, -2, 0, 2));
    m_progress = new QProgressBar(this);
    m_progress->setGeometry(10, 199 + kBelowPdf, 421, 14);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    auto* ok = new QPushButton(QStringLiteral("导出"), this);
    ok->setGeometry(93, 225 + kBelowPdf, 75, 22);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &WorksheetExportDialog::accept);
    auto* printButton = new QPushButton(QStringLiteral("打印"), this);
    printButton->setGeometry(183, 225 + kBelowPdf, 75, 22);
    connect(printButton, &QPushButton::clicked, this, &WorksheetExportDialog::print);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(273, 225 + kBelowPdf, 75, 22);
    connect(cancel, &QPushButton::clicked, this, &WorksheetExportDialog::reject);
    pebble::nameControlsByTheirLabels(this);
}

// The group's box and its radio buttons, one a line; button gives their left,
// width and height.
QButtonGroup* WorksheetExportDialog::addRadioGroup(const QString& title, const QRect& box, const QStringList& texts,
                                                   const QRect& button, int selected)
{
    // Room for five lines, so a group can have at most five texts. The button rectangles come in
    // with a top of 0 and are moved down by these.
    constexpr int kLineTops[] = {32, 56, 81, 105, 130};
    auto* frame = new QGroupBox(title, this);
    frame->setGeometry(box);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i], this);
        radio->setGeometry(button.translated(0, kLineTops[i]).adjusted(0, -2, 0, 2));
        // The index is the button's id, and storeChoices saves checkedId, so the order of the
        // texts fixes what the stored numbers mean.
        group->addButton(radio, i);
    }
    // A stored style outside the list is pulled to the nearest one: 7 in a group of five selects
    // the last, id 4. One button is thus always checked at the start.
    if (QAbstractButton* b = group->button(std::clamp(selected, 0, static_cast<int>(texts.size()) - 1)))
        b->setChecked(true);
    // Tab enters a group at its chosen style and the arrows pick another, as
    // Qt arranges itself only once one of the group has had the focus.
    for (QAbstractButton* b : group->buttons())
        if (!b->isChecked())
            b->setFocusPolicy(Qt::ClickFocus);
    return group;
}

namespace {

// A label and its field on one line; the label names the field for screen readers.
template <typename Field> Field* addLabelled(QWidget* parent, const QString& text, const QRect& label, Field* field)
{
    auto* caption = new QLabel(text, parent);
    caption->setGeometry(label);
    caption->setBuddy(field);
    return field;
}

QSpinBox* newSpin(QWidget* parent, int least, int most, int value, const QRect& box)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(least, most);
    spin->setValue(value);
    spin->setGeometry(box);
    // Qt shows the special text in place of the minimum, so a box starting at 0 reads "自动" while
    // its value stays 0.
    if (least == 0)
        spin->setSpecialValueText(QStringLiteral("自动"));
    return spin;
}

} // namespace

// Lays out the box for PDF and print from the given top. These choices are read when the sheet is
// made and are not stored in the settings, so each dialog starts them afresh.
void WorksheetExportDialog::addPdfChoices(int top)
{
    auto* frame = new QGroupBox(QStringLiteral("PDF 试卷和打印"), this);
    frame->setGeometry(10, top, 421, kPdfHeight);
    m_title = addLabelled(this, QStringLiteral("标题"), QRect(20, top + 20, 30, 20), new QLineEdit(this));
    m_title->setGeometry(52, top + 20, 150, 20);
    // Only a hint in the empty edit: text() stays empty until something is typed, and that is what
    // pdfLayout passes on.
    m_title->setPlaceholderText(pdfsheet::mixedTitle(m_problems));
    m_subtitle = addLabelled(this, QStringLiteral("副标题"), QRect(212, top + 20, 40, 20), new QLineEdit(this));
    m_subtitle->setGeometry(254, top + 20, 168, 20);
    m_subtitle->setPlaceholderText(QStringLiteral("例如：限时 10 分钟"));
    // The count starts at the practice's size, but at least 1, which an empty practice would miss,
    // and at most 500.
    const int count = std::clamp(static_cast<int>(m_problems.size()), 1, kMostProblems);
    m_count = addLabelled(this, QStringLiteral("题数"), QRect(20, top + 46, 30, 20),
                          newSpin(this, 1, kMostProblems, count, QRect(52, top + 46, 60, 20)));
    m_perPage = addLabelled(this, QStringLiteral("每页题数"), QRect(124, top + 46, 52, 20),
                            newSpin(this, 0, kMostProblems, 0, QRect(178, top + 46, 64, 20)));
    m_columns = addLabelled(this, QStringLiteral("列数"), QRect(254, top + 46, 28, 20),
                            newSpin(this, 0, 6, 0, QRect(284, top + 46, 60, 20)));
    m_card = new QCheckBox(QStringLiteral("口算卡片（每页 100 道）"), this);
    m_card->setGeometry(20, top + 72, 170, 20);
    connect(m_card, &QCheckBox::toggled, this, &WorksheetExportDialog::cardToggled);
    m_signature = new QCheckBox(QStringLiteral("家长签字栏"), this);
    m_signature->setGeometry(212, top + 72, 120, 20);
    addClassChoice(top + 98);
}

// "全班每人一份": a class of the school server's, or a list chosen as a file.
void WorksheetExportDialog::addClassChoice(int top)
{
    m_classSet = new QCheckBox(QStringLiteral("全班每人一份"), this);
    m_classSet->setGeometry(20, top, 110, 20);
    m_classes = new QComboBox(this);
    m_classes->setGeometry(132, top, 190, 20);
    m_classes->setAccessibleName(QStringLiteral("班级"));
    m_classFile = new QPushButton(QStringLiteral("选择名单…"), this);
    m_classFile->setGeometry(132, top, 80, 22);
    m_classFileName = new QLabel(this);
    m_classFileName->setGeometry(218, top, 204, 20);
    // The class box and the file button share one place, so only one of them is shown at a time.
    // classPupils relies on this to know which source counts.
    m_classes->setVisible(false); // until the school server is asked
    m_classFile->setEnabled(false);
    connect(m_classSet, &QCheckBox::toggled, this, &WorksheetExportDialog::classSetToggled);
    connect(m_classFile, &QPushButton::clicked, this, [this] {
        const QString path = chooseClassFile();
        if (!path.isEmpty())
            takeClassFile(path);
    });
}

// Ticking the box first enables the file button; with a school server set up, the first tick also
// swaps it for the class box and starts the request.
void WorksheetExportDialog::classSetToggled(bool on)
{
    m_classes->setEnabled(on && !m_schoolClasses.isEmpty());
    m_classFile->setEnabled(on);
    // The flag is set before the request and not cleared, so a failed request is not repeated in
    // this dialog; the file button takes over then.
    if (!on || m_classesAsked || !hasClassServer())
        return;
    // Asked the first time only: the network is not touched unless a class set is wanted.
    m_classesAsked = true;
    m_classFile->setVisible(false);
    m_classes->setVisible(true);
    // Stands in the box while the answer is awaited. The box stays disabled, as there are no
    // classes yet, and classPupils gives an empty list until they come.
    m_classes->addItem(QStringLiteral("正在读取班级名单…"));
    // The answer can arrive after the dialog is gone; the QPointer is null by then and the answer
    // is dropped.
    QPointer<WorksheetExportDialog> self(this);
    fetchClasses([self](bool ok, const QList<SchoolClass>& lists, const QString&) {
        if (self)
            self->showClasses(ok, lists);
    });
}

// Takes the server's answer. With at least one class the box is filled in the order of
// m_schoolClasses, so its index is also the index into that list; otherwise the file button comes
// back with the reason beside it.
void WorksheetExportDialog::showClasses(bool ok, const QList<SchoolClass>& lists)
{
    m_schoolClasses = ok ? lists : QList<SchoolClass>{};
    m_classes->clear();
    for (const SchoolClass& schoolClass : m_schoolClasses)
        m_classes->addItem(QStringLiteral("%1（%2 人）").arg(schoolClass.name).arg(schoolClass.pupils.size()));
    // The tick may have been taken away while the request ran, so it is read again here.
    m_classes->setEnabled(m_classSet->isChecked() && !m_schoolClasses.isEmpty());
    if (ok && !m_schoolClasses.isEmpty())
        return;
    // Without the server's lists a file still serves.
    m_classes->setVisible(false);
    m_classFile->setVisible(true);
    m_classFile->setEnabled(m_classSet->isChecked());
    m_classFileName->setText(ok ? QStringLiteral("服务器上还没有班级名单") : QStringLiteral("连不上学校服务器"));
}

// Returns whether the list was taken. A refused file leaves the earlier pupils and their label as
// they were.
bool WorksheetExportDialog::takeClassFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(QStringLiteral("无法读取班级名单“%1”。").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // One byte more than the limit is asked for, so a file of over 1,048,576 bytes shows itself
    // without being read whole. It is not parsed but goes on as an empty list and is refused
    // below.
    const QByteArray bytes = file.read(kLargestClassList + 1);
    const PupilList list = bytes.size() > kLargestClassList ? PupilList{} : parsePupilCsv(bytes);
    QString problem;
    // A single bad line refuses the whole file, and only the first one is told, with its line
    // number.
    if (!list.problems.isEmpty())
        problem = QStringLiteral("第 %1 行：%2").arg(list.problems.first().line).arg(list.problems.first().text);
    else if (list.names.isEmpty())
        problem = QStringLiteral("名单里没有名字。");
    if (!problem.isEmpty()) {
        tell(QStringLiteral("班级名单“%1”不能用。\n%2").arg(QFileInfo(path).fileName(), problem));
        return false;
    }
    m_filePupils = list.names;
    m_classFileName->setText(QStringLiteral("%1（%2 人）").arg(QFileInfo(path).fileName()).arg(list.names.size()));
    return true;
}

// A card is a hundred one-step problems unless the count was changed, in
// rows of its own.
void WorksheetExportDialog::cardToggled(bool on)
{
    m_perLine->setEnabled(!on);
    // The same clamp as for the count box's first value, so an untouched count compares equal.
    // With 20 practice problems, ticking the card turns 20 into 100 and unticking turns it back,
    // while a typed 30 stays 30 both ways.
    const int practice = std::clamp(static_cast<int>(m_problems.size()), 1, kMostProblems);
    if (on && m_count->value() == practice)
        m_count->setValue(kCardProblems);
    else if (!on && m_count->value() == kCardProblems)
        m_count->setValue(practice);
}

// The names that a class set is made for, or an empty list when no class set is wanted or no
// pupils are chosen yet.
QStringList WorksheetExportDialog::classPupils() const
{
    if (!m_classSet->isChecked())
        return {};
    // isHidden tells only whether the box itself was hidden; isVisible would also be false while
    // the dialog is not on screen.
    if (!m_classes->isHidden()) {
        const int chosen = m_classes->currentIndex();
        // The index is -1 when the box is empty, and it can point at the waiting text while no
        // classes are loaded; both give no pupils.
        return chosen >= 0 && chosen < m_schoolClasses.size() ? m_schoolClasses[chosen].pupils : QStringList{};
    }
    return m_filePupils;
}

// A class set is a PDF's or a print's, and needs its pupils.
bool WorksheetExportDialog::classSetReady(int fileType)
{
    if (!m_classSet->isChecked())
        return true;
    QString problem;
    // Type 3 is the PDF; print passes 3 as well, so both share the check for pupils.
    if (fileType != 3)
        problem = QStringLiteral("全班每人一份的试题只能导出为 PDF 文档或直接打印。");
    else if (classPupils().isEmpty())
        problem = QStringLiteral("请先选择班级名单。");
    if (problem.isEmpty())
        return true;
    tell(problem);
    return false;
}

// Makes the problems from the practice's settings in one run of a generator started at the given
// seed, so a different seed is what gives another pupil another set.
std::vector<mixed::Problem> WorksheetExportDialog::freshProblems(std::uint32_t seed, int count) const
{
    // Works on a copy, so the one step of a card does not reach the stored settings.
    MixedSettings settings = *m_settings;
    if (m_card->isChecked())
        settings.m_steps = 1;
    RandomSource random(seed);
    std::vector<mixed::Problem> problems;
    for (int i = 0; i < count; ++i)
        problems.push_back(mixed::makeProblem(settings, random));
    return problems;
}

std::vector<mixed::Problem> WorksheetExportDialog::problemsToExport() const
{
    const auto count = static_cast<std::size_t>(m_count->value());
    // A card of the practice's own set only when that set is one-step.
    std::vector<mixed::Problem> problems;
    // Takes the first problems of the practice, up to the count. For a card from a practice of
    // several steps nothing is taken, and the whole card is made new.
    if (!m_card->isChecked() || m_settings->m_steps == 1)
        problems.assign(m_problems.begin(), m_problems.begin() + std::min(count, m_problems.size()));
    if (problems.size() < count) {
        // Fills up what is missing: a count of 50 with 20 practice problems adds 30 new ones after
        // them.
        const std::vector<mixed::Problem> more = freshProblems(m_seed, static_cast<int>(count - problems.size()));
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

pdfsheet::MixedLayout WorksheetExportDialog::pdfLayout() const
{
    pdfsheet::MixedLayout layout;
    layout.title = m_title->text().trimmed();
    layout.subtitle = m_subtitle->text().trimmed();
    layout.columns = m_columns->value();
    layout.perPage = m_perPage->value();
    layout.card = m_card->isChecked();
    layout.parentSignature = m_signature->isChecked();
    // Zero leaves out the line setting for a card, matching the slider that cardToggled disables.
    layout.perLine = layout.card ? 0 : m_perLine->value();
    return layout;
}

// Builds the sheet for both the PDF file and the printer, so the two get the same content. It
// reads the styles from the settings, so storeChoices must have run before.
pdfsheet::Sheet WorksheetExportDialog::pdfSheet() const
{
    const auto options = mixed::WorksheetOptions::fromSettings(*m_settings);
    const QStringList pupils = classPupils();
    if (pupils.isEmpty())
        return pdfsheet::mixedSheet(problemsToExport(), options, homepageAddress(), pdfLayout());
    const int count = m_count->value();
    // Class sets use none of the practice's own problems. The pupil's index is added to the seed:
    // pupil 0 starts at m_seed, pupil 1 at m_seed + 1, and so on.
    return pdfsheet::classSheet(
        pupils, [this, count](int pupil) { return freshProblems(m_seed + static_cast<std::uint32_t>(pupil), count); },
        options, homepageAddress(), pdfLayout());
}

// Called before the file or printer is chosen, so the styles are kept even when the user then
// cancels.
void WorksheetExportDialog::storeChoices()
{
    MixedSettings& s = *m_settings;
    s.m_numbering = m_numbering->checkedId();
    s.m_blankStyle = m_blank->checkedId();
    s.m_answerStyle = m_answer->checkedId();
    s.m_openAfterExport = m_open->isChecked();
    s.m_perLine = m_perLine->value();
}

// Returns an empty path when the user cancels, and writes fileType only when a file was chosen.
QString WorksheetExportDialog::chooseFile(int* fileType)
{
    QFileDialog dialog(this, QStringLiteral("保存导出的试题"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kWordFilter, kTextFilter, kPdfFilter});
    // The stored type is clamped to 1 to 3 before it indexes the table, so a stored 0 opens as a
    // document.
    const FileKind& kind = kKinds[std::clamp(m_settings->m_fileType, 1, 3) - 1];
    dialog.selectNameFilter(kind.filter);
    dialog.setDefaultSuffix(QString::fromLatin1(kind.suffix));
    // Keeps the suffix in step with the filter, so a name typed without one gets the ending of the
    // type now selected. The dialog is a local, and the connection ends with it.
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
    // The callback holds the parent and not this dialog, which may be closed by the time opening
    // fails. Without a parent the application object stands in.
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
    // Painted at once, because the export runs inside accept and the event loop would not get to a
    // normal update until it is over.
    m_progress->repaint();
    m_status->repaint();
}

// Stores the styles, asks for the file, checks the class set, exports, and leaves the closing to
// the timer. Any step that fails or is cancelled returns with the dialog still open.
void WorksheetExportDialog::accept()
{
    if (m_finishing)
        return;
    storeChoices();
    int fileType = 1;
    QString path = chooseFile(&fileType);
    // The class set is checked only after the file is chosen, since the type picked there decides
    // whether it is allowed.
    if (path.isEmpty() || !classSetReady(fileType))
        return;
    QFileInfo info(path);
    // Remembered before the export, so after a failed one the file dialog offers the same folder,
    // name and type again. The name is kept without its last suffix.
    m_settings->m_folder = QDir::toNativeSeparators(info.absolutePath()).toStdWString();
    m_settings->m_fileName = info.completeBaseName().toStdWString();
    m_settings->m_fileType = fileType;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = exportTo(path, fileType);
    // exportTo has already taken the wait cursor away when it failed and showed a message, so this
    // looks before restoring.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (!ok)
        return;
    closeSoon(q(mixed::kStatusDone), [this, path] { finishExport(path); });
}

// The message stands a moment, the dialog's buttons still, before the dialog closes.
void WorksheetExportDialog::closeSoon(const QString& message, const std::function<void()>& then)
{
    showProgress(100, q(mixed::statusLabel(message.toStdWString())));
    // Set before the timer starts: from here accept returns at once and reject does nothing until
    // the callback clears it.
    m_finishing = true;
    setButtonsEnabled(false);
    // With this as the context the callback is dropped if the dialog is destroyed before the time
    // is up.
    QTimer::singleShot(kDoneShownMs, this, then);
}

void WorksheetExportDialog::finishExport(const QString& path)
{
    if (m_settings->m_openAfterExport) {
        showProgress(100, q(mixed::statusLabel(mixed::kStatusOpening)));
        openExported(path);
    }
    // The finishing state is lifted before closing. The base class's accept is named outright, as
    // the dialog's own would start another export.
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

// Writes the file in the chosen type and returns whether it worked; a failure has already been
// told to the user by then.
bool WorksheetExportDialog::exportTo(const QString& path, int fileType)
{
    auto options = mixed::WorksheetOptions::fromSettings(*m_settings);
    auto progress = [this](int position, const std::wstring& label) { showProgress(position, q(label)); };
    // The file name's own bytes: no conversion that could throw.
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    mixed::ExportResult result;
    if (fileType == 3) {
        // The PDF writer gets no progress callback, so the bar is put at 40 once and stands there
        // until the end.
        showProgress(40, q(mixed::statusLabel(L"正在排版...")));
        const std::wstring error = pdfsheet::writePdf(pdfSheet(), file);
        // writePdf reports by text: an empty one means success, and this brings it into the same
        // form as the other two exports.
        result = {error.empty(), error};
    } else if (fileType == 2) {
        result = mixed::exportText(problemsToExport(), options, file, progress);
    } else {
        result = mixed::exportDocument(problemsToExport(), options, file, progress, homepageAddress().toStdWString());
    }
    if (result.m_ok)
        return true;
    // The bar goes back to zero and the wait cursor is lifted before the message, so the user does
    // not face the box with a busy pointer.
    showProgress(0, QString());
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // An export that failed without a text of its own gets the general message with the path.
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

// Prints the same sheet as the PDF export and returns whether the printer took it. It returns
// false, with the dialog still open, when a check fails or the user cancels.
bool WorksheetExportDialog::print()
{
    storeChoices();
    if (!classSetReady(3))
        return false;
    if (!hasPrinter()) {
        tell(QStringLiteral("这台电脑上没有可用的打印机。\n请先安装打印机，或者导出为 PDF 文档后在别的电脑上打印。"));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QString::fromStdWString(mixed::detail::kTitle));
    // The dialog works on this very printer object, so the sheet below is drawn with what the user
    // chose there.
    if (!choosePrinter(printer))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = pdfsheet::drawSheet(printer, pdfSheet());
    // Restored before the result is looked at, so both the failure message and the finishing state
    // have the normal cursor.
    QApplication::restoreOverrideCursor();
    if (!printed) {
        tell(QStringLiteral("无法打印：打印机“%1”没有接受这份试题。").arg(printer.printerName()));
        return false;
    }
    // Ends as an export does, but there is no file to open, so the callback only lifts the
    // finishing state and closes.
    closeSoon(QStringLiteral("已送到打印机。"), [this] {
        m_finishing = false;
        setButtonsEnabled(true);
        QDialog::accept();
    });
    return true;
}

bool WorksheetExportDialog::hasClassServer() const { return schoolConfig().has_value(); }

// Needs a school server to be configured, as the optional is read without a test; classSetToggled
// asks hasClassServer first.
void WorksheetExportDialog::fetchClasses(const ClassesRead& done) { fetchClassLists(*schoolConfig(), this, done); }

// Gives an empty path when the user cancels, which the button's handler takes as no change.
QString WorksheetExportDialog::chooseClassFile()
{
    return QFileDialog::getOpenFileName(this, QStringLiteral("选择班级名单"), defaultExportFolder(),
                                        QStringLiteral("班级名单 (*.csv);;所有文件 (*)"));
}
