#include "app/MenuScreen.h"
#include "app/NameBadge.h"
#include "app/PebblecountApp.h"
#include "app/MainWindow.h"
#include "app/ModuleHost.h"
#include "platform/SkinButton.h"
#include "platform/Units.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QThread>
#include "tests/support/WaitFor.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using pebble::test::waitFor;

// What the probe module was asked to do, in order.
std::vector<std::string> g_log;
int g_created = 0;

constexpr ModuleSpec kColumnLike{ModuleId::Column, SlideFrom::Left, SlideSchedule::Accelerating, SlideSchedule::Accelerating};

// A module with an answer edit that holds the keyboard and a return button.
class ProbeModule : public ModuleScreen {
public:
    explicit ProbeModule(QWidget* host) : ModuleScreen(kColumnLike, host)
    {
        ++g_created;
        m_pEdit = new QLineEdit(this);
        m_pReturn = new QPushButton(this);
        connect(m_pReturn, &QAbstractButton::clicked, this, [this] { returnToMenu(); });
    }
    void setUp() override
    {
        g_log.push_back("init");
        slideIn();
        m_pEdit->setFocus();
    }
    void returnToMenu() override
    {
        g_log.push_back("returnToMenu");
        ModuleScreen::returnToMenu();
    }
    QLineEdit* edit() const { return m_pEdit; }
    QPushButton* returnButton() const { return m_pReturn; }
    // Lets Escape go on, as a module that does not want it would.
    bool m_bPassEscape = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_bPassEscape && event->key() == Qt::Key_Escape)
            event->ignore();
        else
            ModuleScreen::keyPressEvent(event);
    }
    void stopTimers() override { g_log.push_back("stopTimers"); }
    void saveSettings() override { g_log.push_back("saveSettings"); }

private:
    QLineEdit* m_pEdit;
    QPushButton* m_pReturn;
};

void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        g_created = 0;
        theApp.m_nDisplayMode = 2;
        registerModule(kColumnLike.id, [](QWidget* host) { return new ProbeModule(host); });
        m_host = std::make_unique<MainWindow>();
        QObject::connect(m_host.get(), &MainWindow::finished, [this] { ++m_finished; });
        m_host->setUp();
    }
    void TearDown() override { m_host.reset(); }

    MenuScreen* menu() const { return m_host->m_pMenu; }
    SkinButton* columnButton() const { return menu()->button(1008); }

    QPointer<ModuleScreen> openColumnModule()
    {
        columnButton()->click();
        EXPECT_TRUE(waitFor([this] { return m_host->m_nActiveModule != -1; }));
        return m_host->slot(moduleNumber(kColumnLike.id));
    }

    std::unique_ptr<MainWindow> m_host;
    int m_finished = 0;
};

TEST_F(HostTest, StartsFullScreenWithTheMenuInTheContentRectangle)
{
    EXPECT_EQ(m_host->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(m_host->windowTitle(), QStringLiteral("卵石算盘"));
    EXPECT_EQ(menu()->geometry(), QRect(21, 49, 982, 700));
    EXPECT_EQ(m_host->m_nActiveModule, -1);
    EXPECT_EQ(menu()->hoverIndex(), 0);
    EXPECT_TRUE(theApp.m_bHostReady);
}

// The badge and 成长记录 are skinned like the module buttons, sized by their
// pictures, and sit in the menu's free corners without covering any of the
// eight buttons.
TEST_F(HostTest, BadgeAndRecordButtonStayClearOfTheModuleButtons)
{
    const QRect menuArea(QPoint(0, 0), menu()->size());
    for (QAbstractButton* extra : {static_cast<QAbstractButton*>(menu()->badge()), static_cast<QAbstractButton*>(menu()->progressButton())}) {
        SCOPED_TRACE(extra->toolTip().toStdString());
        EXPECT_EQ(extra->size(), QSize(164, 42));
        EXPECT_TRUE(menuArea.contains(extra->geometry()));
        for (const MenuButtonSpec& button : menuButtons())
            EXPECT_FALSE(extra->geometry().intersects(menu()->button(button.controlId)->geometry())) << button.controlId;
    }
    EXPECT_FALSE(menu()->badge()->geometry().intersects(menu()->progressButton()->geometry()));
    EXPECT_EQ(menu()->badge()->shownName(), QStringLiteral("小朋友"));
}

// Long names are set smaller, then cut at a whole character: never wider than
// the room beside the face, never half an emoji.
TEST_F(HostTest, BadgeFitsAnyName)
{
    NameBadge* badge = menu()->badge();
    const QString emoji = QStringLiteral("😀");
    const QString names[] = {QStringLiteral("小明"), QString(200, QChar(0x5B66)), emoji.repeated(100),
                             QString(200, QLatin1Char('W')), QStringLiteral("O'Brien \"&<b>小</b>"),
                             QStringLiteral("👨‍👩‍👧").repeated(25)};
    for (const QString& name : names) {
        SCOPED_TRACE(name.left(12).toStdString());
        badge->setName(name);
        const QString shown = badge->shownName();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_LE(QFontMetricsF(badge->shownFont()).horizontalAdvance(shown), badge->nameArea().width());
        EXPECT_EQ(QString::fromUtf8(shown.toUtf8()), shown) << "no half surrogate pair";
        EXPECT_GE(badge->shownFont().pixelSize(), 14);
        EXPECT_EQ(badge->name(), name);
    }
    badge->setName(QStringLiteral("小明"));
    EXPECT_EQ(badge->shownName(), QStringLiteral("小明"));
    EXPECT_EQ(badge->shownFont().pixelSize(), 20);
}

TEST_F(HostTest, ModuleSlidesInOverTheMenuAndHandsBackWhenItCloses)
{
    QPointer<ModuleScreen> module = openColumnModule();
    ASSERT_TRUE(module);
    EXPECT_EQ(theApp.m_nModule, 4);
    EXPECT_EQ(m_host->m_nActiveModule, 5);
    EXPECT_EQ(m_host->openModule(), module.data());
    // It came from the left the whole 1003 pixels and pushed the menu out on the right.
    EXPECT_EQ(module->geometry(), QRect(21, 49, 982, 700));
    EXPECT_EQ(menu()->pos(), QPoint(21 + 1003, 49));
    EXPECT_TRUE(module->isVisible());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FALSE(menu()->isEnabled());
    EXPECT_FALSE(columnButton()->isEnabled());

    // The main window's close button reaches the module first.
    m_host->OnCloseButton();
    EXPECT_EQ(g_log, (std::vector<std::string>{"init", "returnToMenu", "stopTimers", "saveSettings"}));
    EXPECT_EQ(m_host->slot(4), nullptr);
    EXPECT_EQ(m_host->m_nActiveModule, -1);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_TRUE(columnButton()->isEnabled());
    EXPECT_EQ(menu()->geometry(), QRect(21, 49, 982, 700));
    EXPECT_EQ(m_finished, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(module.isNull());

    // Pressed again, close ends the program.
    m_host->OnCloseButton();
    EXPECT_EQ(m_finished, 1);
}

TEST_F(HostTest, EscapeClosesTheModuleTheWayItsReturnButtonDoes)
{
    struct Case {
        const char* how;
        std::function<void(ProbeModule&)> act;
    };
    const Case cases[] = {
        {"return button", [](ProbeModule& m) { m.returnButton()->click(); }},
        {"Escape in the edit", [](ProbeModule& m) { pressKey(m.edit(), Qt::Key_Escape); }},
        {"Escape on the module", [](ProbeModule& m) { pressKey(&m, Qt::Key_Escape); }},
        {"Escape on the main window", [this](ProbeModule&) { pressKey(m_host.get(), Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        g_log.clear();
        QPointer<ModuleScreen> module = openColumnModule();
        ASSERT_TRUE(module) << c.how;
        c.act(static_cast<ProbeModule&>(*module));
        EXPECT_EQ(g_log, (std::vector<std::string>{"init", "returnToMenu", "stopTimers", "saveSettings"})) << c.how;
        EXPECT_EQ(m_host->openModule(), nullptr) << c.how;
        EXPECT_EQ(m_host->m_nActiveModule, -1) << c.how;
        EXPECT_TRUE(menu()->isVisible() && menu()->isEnabled() && columnButton()->isEnabled()) << c.how;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(module.isNull()) << c.how;
    }
    // Other keys stay with the module, and so does Escape where the module lets it go.
    QPointer<ModuleScreen> module = openColumnModule();
    auto* probe = static_cast<ProbeModule*>(module.data());
    pressKey(probe->edit(), Qt::Key_Return);
    probe->m_bPassEscape = true;
    pressKey(probe->edit(), Qt::Key_Escape);
    pressKey(m_host.get(), Qt::Key_Escape);
    EXPECT_EQ(m_host->openModule(), module.data());
    module->returnToMenu();
}

TEST_F(HostTest, MenuWorksFromTheKeyboard)
{
    auto focused = [] { return QApplication::focusWidget(); };
    ASSERT_TRUE(waitFor([&] { return focused() == menu()->button(1002); })) << "1002 holds the keyboard at first";

    // Top to bottom the buttons are 1008, 1002, 1004, 1009, 1005, 1010, 1011, 1006.
    struct Move {
        int key;
        int to;
        int hover;
    };
    const Move moves[] = {
        {Qt::Key_Down, 1004, 1},  {Qt::Key_Tab, 1009, 5}, {Qt::Key_Right, 1005, 2},
        {Qt::Key_Up, 1009, 5},    {Qt::Key_Backtab, 1004, 1}, {Qt::Key_Left, 1002, 0},
        {Qt::Key_Up, 1008, 4},    {Qt::Key_Up, 1006, 3},  {Qt::Key_Tab, 1008, 4},
    };
    for (const Move& move : moves) {
        pressKey(focused(), move.key);
        EXPECT_EQ(focused(), menu()->button(move.to)) << "key " << move.key << " to " << move.to;
        EXPECT_EQ(menu()->hoverIndex(), move.hover) << move.to;
    }

    // Enter and Space press the focused button; closing its module hands the keyboard back.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        ASSERT_EQ(focused(), columnButton());
        menu()->button(1002)->setFocus(); // the picture of another button shows
        columnButton()->setFocus();
        pressKey(focused(), key);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(focused(), &release);
        EXPECT_EQ(menu()->hoverIndex(), 4);
        ASSERT_TRUE(waitFor([this] { return m_host->m_nActiveModule == 5; })) << key;
        EXPECT_EQ(theApp.m_nModule, 4);
        EXPECT_EQ(menu()->hoverIndex(), 4) << "the buttons slid away under the mouse";
        m_host->openModule()->returnToMenu();
        EXPECT_TRUE(waitFor([&] { return focused() == columnButton(); })) << key;
    }
}

TEST_F(HostTest, SecondClickBeforeTheTimerFiresOpensTheModuleOnce)
{
    columnButton()->click();
    columnButton()->click();
    ASSERT_TRUE(waitFor([this] { return m_host->m_nActiveModule == 5; }));
    waitFor([] { return false; }, 50);
    EXPECT_EQ(g_created, 1);
    m_host->openModule()->returnToMenu();
}

TEST_F(HostTest, UnregisteredModuleShowsItsPictureAndOpensNothing)
{
    SkinButton* blocks = menu()->button(1009);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(blocks, &enter);
    EXPECT_EQ(menu()->hoverIndex(), 5);
    // Leaving a button keeps its picture.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(blocks, &leave);
    EXPECT_EQ(menu()->hoverIndex(), 5);

    blocks->click();
    waitFor([] { return false; }, 60);
    EXPECT_EQ(m_host->openModule(), nullptr);
    EXPECT_EQ(m_host->m_nActiveModule, -1);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(blocks->isEnabled());
}

TEST_F(HostTest, WindowModeMovesTheOpenModuleAndTheMenuComesBackThere)
{
    QPointer<ModuleScreen> module = openColumnModule();
    ASSERT_TRUE(module);
    m_host->OnToggle();
    EXPECT_EQ(theApp.m_nDisplayMode, 1);
    EXPECT_EQ(m_host->geometry(), QRect(21, 20, 981, 727));
    EXPECT_EQ(module->geometry(), QRect(0, 28, 981, 699));

    module->returnToMenu();
    EXPECT_EQ(menu()->geometry(), QRect(0, 28, 981, 699));
    EXPECT_TRUE(menu()->isVisible());

    m_host->OnToggle();
    EXPECT_EQ(theApp.m_nDisplayMode, 2);
    EXPECT_EQ(m_host->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(menu()->geometry(), QRect(21, 49, 981, 699));
}

TEST_F(HostTest, EscapeAndEnterDoNothing)
{
    for (QWidget* target : {static_cast<QWidget*>(m_host.get()), static_cast<QWidget*>(menu())})
        for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
        }
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_host->isVisible());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(m_host->m_pMenu, menu());
    EXPECT_EQ(m_finished, 0);
}

TEST_F(HostTest, WindowMenuCommandsAreGrayedByMode)
{
    struct State {
        bool restore, minimise, maximise;
    };
    auto state = [this] {
        return State{m_host->isCommandEnabled(MainWindow::kCmdRestore),
                     m_host->isCommandEnabled(MainWindow::kCmdMinimise),
                     m_host->isCommandEnabled(MainWindow::kCmdMaximise)};
    };
    auto expect = [&](State want, const char* when) {
        const State got = state();
        EXPECT_EQ(got.restore, want.restore) << when;
        EXPECT_EQ(got.minimise, want.minimise) << when;
        EXPECT_EQ(got.maximise, want.maximise) << when;
    };
    expect({true, true, false}, "full screen");
    m_host->OnSysCommand(MainWindow::kCmdRestore);
    expect({false, true, true}, "window");
    m_host->OnSysCommand(MainWindow::kCmdMinimise);
    EXPECT_EQ(theApp.m_nDisplayMode, -1);
    expect({false, false, true}, "minimised from the window");
    m_host->OnSysCommand(MainWindow::kCmdMaximise);
    EXPECT_EQ(theApp.m_nDisplayMode, 2);
    expect({true, true, false}, "back to full screen");
}

TEST_F(HostTest, AltF4WhileMinimisedRestoresThenCloses)
{
    QPointer<ModuleScreen> module = openColumnModule();
    ASSERT_TRUE(module);
    m_host->OnMinimize();
    EXPECT_EQ(theApp.m_nDisplayMode, -2);

    // The window manager's close acts as Alt+F4: the module goes, the window stays.
    m_host->close();
    EXPECT_EQ(theApp.m_nDisplayMode, 2);
    EXPECT_EQ(m_host->openModule(), nullptr);
    EXPECT_TRUE(m_host->isVisible());
    EXPECT_EQ(m_finished, 0);

    // Alt+F4 pressed wherever the keyboard is in the window ends the program.
    QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::sendEvent(menu(), &altF4);
    EXPECT_EQ(m_finished, 1);
    EXPECT_FALSE(m_host->isVisible());
}

} // namespace

namespace {

TEST(StartUp, StandardButtonsReadInChinese)
{
    theApp.loadTranslations();
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    QMessageBox box(QMessageBox::Question, QStringLiteral("重新开始"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("是")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("否")))
        << box.button(QMessageBox::No)->text().toStdString();
}

TEST(StartUp, FaceNamesOfTheScreensResolveToFacesWithTheirGlyphs)
{
    theApp.registerFonts();
    struct Case {
        const char16_t* face;
        char16_t glyph;
    };
    const Case cases[] = {
        {u"宋体", u'卵'},   {u"Pebble Cartoon", u'算'}, {u"Pebble Digits", u'8'},
        {u"Arial", u'A'},   {u"Times New Roman", u'A'}, {u"bradley Hand ITC", u'A'},
    };
    for (const Case& c : cases) {
        const QFont font = pebble::makeFont(QString::fromUtf16(c.face), 120);
        EXPECT_TRUE(QFontMetrics(font).inFont(QChar(c.glyph))) << QFontInfo(font).family().toStdString();
        EXPECT_FALSE(QFont::substitutes(QString::fromUtf16(c.face)).isEmpty());
    }
    // The Latin faces map onto their metric-compatible free faces.
    const QFont arial = pebble::makeFont(QStringLiteral("Arial"), 120);
    EXPECT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
    theApp.removeFonts();
}

} // namespace
