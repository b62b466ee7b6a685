// The export dialog's PDF choices as the written sheet shows them: the
// companion's layout options, a class set from the school server or a list
// file, and a print that confirms itself and closes.
#include "PdfReader.h"

#include "modules/mixed/ui/WorksheetExportDialog.h"
#include "tests/support/WaitFor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pdftest;
using mixed::MixedSettings;
using mixed::Problem;
using pebble::test::waitFor;

namespace {

// No file dialogs, no message boxes, no school server unless given; a
// printer that writes a PDF file stands in for the real one.
struct Dialog : WorksheetExportDialog {
    using WorksheetExportDialog::WorksheetExportDialog;
    QString chosen, printFile;
    int chosenType = 3;
    QStringList told;
    std::optional<QList<SchoolClass>> server; // nullopt: none configured
    bool serverAnswers = true;
    int fetched = 0;

    QString chooseFile(int* fileType) override
    {
        *fileType = chosenType;
        return chosen;
    }
    void tell(const QString& text) override { told << text; }
    void openExported(const QString&) override {}
    bool hasPrinter() const override { return true; }
    bool choosePrinter(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return true;
    }
    bool hasClassServer() const override { return server.has_value(); }
    void fetchClasses(const ClassesRead& done) override
    {
        ++fetched;
        done(serverAnswers, serverAnswers ? *server : QList<SchoolClass>{}, QStringLiteral("timeout"));
    }
};

std::vector<Problem> practiceSet() { return {{L"1 + 2 = ? ", L"3"}, {L"7 - 5 = ? ", L"2"}, {L"4 + 4 = ? ", L"8"}}; }

MixedSettings quietSettings()
{
    MixedSettings s;
    s.m_openAfterExport = false;
    return s;
}

std::string written(Dialog& dlg)
{
    dlg.accept();
    EXPECT_TRUE(waitFor([&dlg] { return dlg.result() == QDialog::Accepted; })) << dlg.told.join(u'|').toStdString();
    return dlg.chosen.toStdString();
}

} // namespace

// Title, subtitle, 家长签字, problems a page and columns reach the PDF; a
// longer set starts with the practice's own problems, a shorter one is cut.
TEST(ExportDialogPdf, LayoutChoicesReachTheSheet)
{
    QTemporaryDir dir;
    MixedSettings s = quietSettings();
    Dialog dlg(&s, practiceSet());
    EXPECT_EQ(dlg.countSpin()->value(), 3);
    EXPECT_EQ(dlg.titleEdit()->placeholderText(), QStringLiteral("口算练习"));
    dlg.titleEdit()->setText(QStringLiteral("第三单元"));
    dlg.subtitleEdit()->setText(QStringLiteral("限时 10 分钟"));
    dlg.signatureCheck()->setChecked(true);
    dlg.countSpin()->setValue(45);
    dlg.perPageSpin()->setValue(20);
    dlg.columnsSpin()->setValue(2);
    const std::vector<Problem> problems = dlg.problemsToExport();
    ASSERT_EQ(problems.size(), 45u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(problems[i].m_problem, practiceSet()[i].m_problem);
    EXPECT_EQ(dlg.problemsToExport()[10].m_problem, problems[10].m_problem) << "the same set for export and print";

    dlg.chosen = dir.filePath(QStringLiteral("单元.pdf"));
    const std::string pdf = written(dlg);
    EXPECT_EQ(pageCount(pdf), 6); // 20 + 20 + 5, and the key laid out alike
    const std::string first = pageText(pdf, 1, 1);
    for (const char* text : {"第三单元", "限时 10 分钟", "家长签字"})
        EXPECT_NE(first.find(text), std::string::npos) << text;
    EXPECT_NE(squeezed(pageText(pdf, 4, 4)).find("第三单元（答案）"), std::string::npos);

    Dialog shorter(&s, practiceSet());
    shorter.countSpin()->setValue(1);
    ASSERT_EQ(shorter.problemsToExport().size(), 1u);
    EXPECT_EQ(shorter.problemsToExport()[0].m_problem, practiceSet()[0].m_problem);
}

// A card is a hundred one-step problems unless another count is chosen, on
// one page whatever 每几道题后换行 says.
TEST(ExportDialogPdf, CardTakesAHundredOneStepProblems)
{
    MixedSettings s = quietSettings();
    s.m_steps = 3;
    Dialog dlg(&s, practiceSet());
    dlg.cardCheck()->setChecked(true);
    EXPECT_EQ(dlg.countSpin()->value(), 100);
    EXPECT_FALSE(dlg.perLineSlider()->isEnabled()); // a card's rows are its own
    const std::vector<Problem> card = dlg.problemsToExport();
    ASSERT_EQ(card.size(), 100u);
    for (const Problem& p : card) {
        const auto operators = std::count_if(p.m_problem.begin(), p.m_problem.end(), [](wchar_t c) {
            return std::wstring(L"+-×÷").find(c) != std::wstring::npos;
        });
        EXPECT_EQ(operators, 1) << std::string(p.m_problem.begin(), p.m_problem.end());
    }
    EXPECT_EQ(dlg.pdfSheet().pages.size(), 2u); // one card, one key
    dlg.cardCheck()->setChecked(false);
    EXPECT_EQ(dlg.countSpin()->value(), 3);
}

// Without a school server a list file is read as 'school import' reads it;
// every pupil gets a named sheet, then the keys follow in the same order.
TEST(ExportDialogPdf, ClassSetFromAListFile)
{
    QTemporaryDir dir;
    MixedSettings s = quietSettings();
    Dialog dlg(&s, practiceSet());
    EXPECT_FALSE(dlg.classFileButton()->isEnabled());
    dlg.classCheck()->setChecked(true);
    EXPECT_EQ(dlg.fetched, 0);
    EXPECT_TRUE(dlg.classFileButton()->isEnabled());
    EXPECT_FALSE(dlg.classFileButton()->isHidden());

    dlg.chosen = dir.filePath(QStringLiteral("班.pdf"));
    dlg.accept(); // no list yet
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(dlg.told.size(), 1);
    EXPECT_EQ(dlg.told[0], QStringLiteral("请先选择班级名单。"));

    const auto listFile = [&](const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("名单.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    };
    EXPECT_FALSE(dlg.takeClassFile(listFile(QByteArray("姓名\n王小明\n") + QByteArray(300, 'x') + "\n")));
    EXPECT_TRUE(dlg.told.last().contains(QStringLiteral("第 3 行"))) << dlg.told.last().toStdString();
    EXPECT_FALSE(dlg.takeClassFile(dir.filePath(QStringLiteral("没有.csv"))));
    ASSERT_TRUE(dlg.takeClassFile(listFile("姓名,学号\n王小明,1\n李华,2\n张伟,3\n")));
    EXPECT_EQ(dlg.classFileLabel()->text(), QStringLiteral("名单.csv（3 人）"));

    dlg.chosenType = 2; // a class set is a PDF's
    const qsizetype toldBefore = dlg.told.size();
    dlg.chosen = dir.filePath(QStringLiteral("班.txt"));
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.told.size(), toldBefore + 1);
    EXPECT_FALSE(QFile::exists(dlg.chosen));

    dlg.chosenType = 3;
    dlg.chosen = dir.filePath(QStringLiteral("班.pdf"));
    const std::string pdf = written(dlg);
    ASSERT_EQ(pageCount(pdf), 6);
    EXPECT_TRUE(
        inOrder(squeezed(pageText(pdf)), {"王小明", "李华", "张伟", "（答案）王小明", "（答案）李华", "（答案）张伟"}));
    const auto problemsOn = [&pdf](int page) {
        const std::string text = squeezed(pageText(pdf, page, page));
        return text.substr(text.find("得分"));
    };
    EXPECT_NE(problemsOn(1), problemsOn(2)); // each pupil's own problems
}

// With a school server the classes are read once, when a class set is first
// wanted; a server that does not answer leaves the list file to choose.
TEST(ExportDialogPdf, ClassSetFromTheSchoolServer)
{
    MixedSettings s = quietSettings();
    Dialog dlg(&s, practiceSet());
    dlg.server = QList<SchoolClass>{{QStringLiteral("一(1)班"), {QStringLiteral("甲"), QStringLiteral("乙")}, {}, {}},
                                    {QStringLiteral("一(2)班"), {QStringLiteral("丙")}, {}, {}}};
    dlg.classCheck()->setChecked(true);
    dlg.classCheck()->setChecked(false);
    dlg.classCheck()->setChecked(true);
    EXPECT_EQ(dlg.fetched, 1);
    ASSERT_EQ(dlg.classCombo()->count(), 2);
    EXPECT_EQ(dlg.classCombo()->itemText(0), QStringLiteral("一(1)班（2 人）"));
    EXPECT_TRUE(dlg.classCombo()->isEnabled());
    EXPECT_TRUE(dlg.classFileButton()->isHidden());
    dlg.classCombo()->setCurrentIndex(1);
    const pdfsheet::Sheet sheet = dlg.pdfSheet();
    ASSERT_EQ(sheet.pages.size(), 2u);
    EXPECT_EQ(sheet.pages[0].pupil, QStringLiteral("丙"));

    Dialog offline(&s, practiceSet());
    offline.server = QList<SchoolClass>{};
    offline.serverAnswers = false;
    offline.classCheck()->setChecked(true);
    EXPECT_FALSE(offline.classFileButton()->isHidden());
    EXPECT_TRUE(offline.classFileButton()->isEnabled());
    EXPECT_EQ(offline.classFileLabel()->text(), QStringLiteral("连不上学校服务器"));
}

// After 打印 the status says the pages went to the printer and the dialog
// closes; a printer that takes nothing keeps it open with the reason.
TEST(ExportDialogPdf, PrintingConfirmsAndCloses)
{
    QTemporaryDir dir;
    MixedSettings s = quietSettings();
    Dialog dlg(&s, practiceSet());
    dlg.printFile = dir.filePath(QStringLiteral("printed.pdf"));
    ASSERT_TRUE(dlg.print());
    EXPECT_EQ(dlg.statusLabel()->text(), QString(50, u' ') + QStringLiteral("已送到打印机。"));
    EXPECT_TRUE(dlg.told.isEmpty());
    ASSERT_TRUE(waitFor([&dlg] { return dlg.result() == QDialog::Accepted; }));
    EXPECT_EQ(pageCount(dlg.printFile.toStdString()), 2);

    Dialog failing(&s, practiceSet());
    failing.printFile = dir.filePath(QStringLiteral("no-such-folder/printed.pdf"));
    EXPECT_FALSE(failing.print());
    ASSERT_EQ(failing.told.size(), 1);
    EXPECT_TRUE(failing.told[0].startsWith(QStringLiteral("无法打印"))) << failing.told[0].toStdString();
    EXPECT_FALSE(waitFor([&failing] { return failing.result() == QDialog::Accepted; }, 800));
    for (QPushButton* button : failing.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("打印")) {
            EXPECT_TRUE(button->isEnabled());
        }
    }
}
