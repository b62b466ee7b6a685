/*
 * Drives a real MainWindow with clicks, key events and window commands and checks what the menu,
 * the sliding module screens and the window modes do. The fixture puts a probe module behind the
 * column button; the probe writes its life-cycle calls to a shared log, which tests compare with
 * the expected order. Opening, sliding and deletion go on in the event loop, so the tests start an
 * action and then wait with waitFor until the host reports the state they want. The tests at the
 * end need no host window: they time a slide against its schedule and check the translations and
 * fonts set up at start.
 */
#include "PictureIds.h"
#include "app/MainWindow.h"
#include "app/MenuScreen.h"
#include "app/ModuleHost.h"
#include "app/ModuleRegistry.h"
#include "app/NameBadge.h"
#include "app/PebblecountApp.h"
#include "platform/SkinButton.h"
#include "platform/Units.h"

#include "platform/Animation.h"

#include "tests/support/WaitFor.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

using pebble::test::waitFor;

// What the probe modules were asked to do, in order.
std::vector<std::string> g_log;
// Counts probe constructions since SetUp, so a test can tell one opening from two even when only
// one module is left to see.
int g_created = 0;

// Carries the id of the real column practice, so the probe answers to the column button and
// inPlace(ModuleId::Column) recognises it.
constexpr ModuleInfo kColumnLike{ModuleId::Column, SlideFrom::Left, SlideSchedule::Accelerating,
                                 SlideSchedule::Accelerating};
// A second probe identity that comes from the other side, for the test in which one module follows
// another.
constexpr ModuleInfo kProgressLike{ModuleId::Progress, SlideFrom::Right, SlideSchedule::Linear210,
                                   SlideSchedule::Linear210};

// A module with an answer edit that holds the keyboard and a return button.
class ProbeModule : public ModuleScreen {
public:
    // The edit and the button are children of the probe, so Qt destroys them with it. The click
    // goes through the virtual returnToMenu(), which means that the button and a direct call leave
    // the same trace in the log.
    explicit ProbeModule(QWidget* host, const ModuleInfo& info = kColumnLike) : ModuleScreen(info, host)
    {
        ++g_created;
        m_edit = new QLineEdit(this);
        m_return = new QPushButton(this);
        connect(m_return, &QAbstractButton::clicked, this, [this] { returnToMenu(); });
    }
    void setUp() override
    {
        // Logged before the slide is started, so "init" comes first in the log whatever the slide
        // does.
        g_log.push_back("init");
        slideIn();
        // Takes the keyboard away from the menu; MenuWorksFromTheKeyboard relies on this when it
        // checks that closing the module gives the focus back.
        m_edit->setFocus();
    }
    void returnToMenu() override
    {
        // Logged before the base class begins to close, so this entry precedes the "stopTimers"
        // and "saveSettings" that closing brings about.
        g_log.push_back("returnToMenu");
        ModuleScreen::returnToMenu();
    }
    QLineEdit* edit() const { return m_edit; }
    QPushButton* returnButton() const { return m_return; }
    // Lets Escape go on, as a module that does not want it would.
    bool m_passEscape = false;

protected:
    // An ignored key event is passed on by Qt to the parent widget. With m_passEscape set, Escape
    // therefore climbs from the edit through the probe to the main window instead of being handled
    // by ModuleScreen.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_passEscape && event->key() == Qt::Key_Escape)
            event->ignore();
        else
            ModuleScreen::keyPressEvent(event);
    }
    // The three hooks only record that they were called; ModuleScreen decides when. The tests
    // expect stopTimers when closing begins, saveSettings once the module has slid out, and
    // afterSlideIn only after a slide in that landed.
    void stopTimers() override { g_log.push_back("stopTimers"); }
    void saveSettings() override { g_log.push_back("saveSettings"); }
    void afterSlideIn() override { g_log.push_back("afterSlideIn"); }

private:
    QLineEdit* m_edit;
    QPushButton* m_return;
};

// Delivers the press directly instead of posting it, so its effect can be checked on return. The
// target gets it whether or not it has the focus, and no release follows.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
}

// Keeps a module's registration (its menu button) with another factory.
void replaceFactory(ModuleId id, ModuleFactory factory)
{
    // Works on a copy, so everything but the factory stays as registered. The id must already be
    // registered, because the result is dereferenced at once.
    ModuleRegistration registration = *registeredModule(id);
    registration.factory = std::move(factory);
    // Registering an id again has to replace its entry, not add one: SetUp does this for the
    // column practice, and the menu is still expected to have just eight entries.
    registerModule(registration);
}

// The log of one whole visit: the first two entries come from opening, the last three from
// closing. A module closed before it has landed leaves out "afterSlideIn".
const std::vector<std::string> kOpenedAndClosed{"init", "afterSlideIn", "returnToMenu", "stopTimers", "saveSettings"};

// Gives each test a new window in which the column button opens a ProbeModule and the other
// registrations are the real ones. Tests may swap further factories after SetUp, since the host
// asks for the factory when a module is opened, not when the window is built.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log and the counter are globals and outlive a test, so they are cleared here;
        // m_finished is a member and starts at 0 with each fixture.
        g_log.clear();
        g_created = 0;
        registerAllModules();
        replaceFactory(kColumnLike.id, [](QWidget* host) { return new ProbeModule(host); });
        makeHost();
    }
    void TearDown() override
    {
        // The window goes first, then the real registrations come back: the registry outlives the
        // fixture, and a factory replaced by one test must not reach the next.
        m_host.reset();
        registerAllModules();
    }

    MenuScreen* menu() const { return m_host->menu(); }
    SkinButton* columnButton() const { return menu()->button(ModuleId::Column); }
    // False while nothing is open, while the module still moves, or when another module stands
    // there. The id matters when one module follows another and both are briefly candidates.
    bool inPlace(ModuleId id) const
    {
        ModuleScreen* module = m_host->openModule();
        return module && module->isInPlace() && module->moduleInfo().id == id;
    }
    // A module sliding out still counts as open, so a null result means that it has landed outside
    // and the host has let go of it.
    bool closed() const { return !m_host->openModule(); }

    // Clicks the column button and waits until its module has slid in and
    // has been told so.
    QPointer<ModuleScreen> openColumnModule()
    {
        // The click only asks for the module. The log is read after inPlace() has succeeded, when
        // it holds at least "init", so back() has an element to return. Landing alone is not
        // enough to wait for, because afterSlideIn follows it in a later turn of the event loop.
        columnButton()->click();
        EXPECT_TRUE(waitFor([this] { return inPlace(ModuleId::Column) && g_log.back() == "afterSlideIn"; }));
        // Handed out as a QPointer, which turns null when the module is destroyed, so callers can
        // check for that.
        return m_host->openModule();
    }
    void makeHost()
    {
        // The counter is connected before setUp(), so no early signal is missed. The connection
        // ends with the window, its sender, and m_finished keeps its count when a test makes a
        // second window.
        m_host = std::make_unique<MainWindow>();
        QObject::connect(m_host.get(), &MainWindow::finished, [this] { ++m_finished; });
        m_host->setUp();
    }
    // Clicks the column button and waits until its module is half way in.
    QPointer<ProbeModule> columnModuleMidSlide()
    {
        // The module travels from x = 21 - 1003 = -982 to 21. Past -400 it has covered at least
        // 583 of the 1003 pixels and still has some way to go, which leaves the test time to act
        // before it lands.
        columnButton()->click();
        EXPECT_TRUE(waitFor([this] {
            ModuleScreen* module = m_host->openModule();
            return module && module->stage() == ModuleScreen::Stage::SlidingIn && module->x() > -400;
        }));
        // The cast holds because SetUp's factory makes nothing but ProbeModules for this id. After
        // a failed wait the pointer may be null, which is why callers assert it first.
        return static_cast<ProbeModule*>(m_host->openModule());
    }

    std::unique_ptr<MainWindow> m_host;
    int m_finished = 0;
};

TEST_F(HostTest, StartsFullScreenWithTheMenuInTheContentRectangle)
{
    EXPECT_EQ(m_host->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(m_host->windowTitle(), QStringLiteral("卵石算盘"));
    // The menu is centred across the screen: 21 + 982 + 21 = 1024.
    EXPECT_EQ(menu()->geometry(), QRect(21, 49, 982, 700));
    EXPECT_EQ(m_host->openModule(), nullptr);
    EXPECT_EQ(menu()->shownPicture(), pics::MenuPictureMixed);
    EXPECT_TRUE(m_host->isVisible());
}

// The column holds a button for each registered module that asks for one,
// and the web page's at the foot, all in their places.
TEST_F(HostTest, TheColumnHoldsTheRegisteredModulesAndTheWebPage)
{
    struct Place {
        std::optional<ModuleId> module;
        int top;
    };
    // The tops are listed one by one because their distances vary from 52 to 55 pixels. With
    // buttons 50 high, that leaves gaps of 2 to 5 pixels.
    const Place places[] = {
        {ModuleId::Column, 186},     {ModuleId::Mixed, 240},       {ModuleId::Cards, 292},
        {ModuleId::MulBlocks, 346},  {ModuleId::Elimination, 401}, {ModuleId::LinkMatch, 455},
        {ModuleId::Matchstick, 508}, {std::nullopt, 562},
    };
    const std::vector<MenuEntry> entries = menuEntries();
    // Must stop the test on a mismatch, since the loop uses the index of an entry to read places.
    ASSERT_EQ(entries.size(), std::size(places));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].module, places[i].module) << i;
        SkinButton* button = places[i].module ? menu()->button(*places[i].module) : menu()->webPageButton();
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->geometry(), QRect(10, places[i].top, 186, 50)) << i;
    }
    EXPECT_EQ(menu()->button(ModuleId::Progress), nullptr) << "成长记录 has its own button";
}

// A screen reader names each button of the menu and the window as its
// picture reads; none is left without a name.
TEST_F(HostTest, EveryButtonOfTheMenuAndTheWindowHasAName)
{
    const std::pair<ModuleId, const char*> titles[] = {
        {ModuleId::Column, "列竖式计算"},     {ModuleId::Mixed, "四则混合运算"},   {ModuleId::Cards, "24点扑克牌"},
        {ModuleId::MulBlocks, "乘法方块"},    {ModuleId::Elimination, "等式消除"}, {ModuleId::LinkMatch, "记忆连连看"},
        {ModuleId::Matchstick, "火柴棒游戏"},
    };
    for (const auto& [id, title] : titles)
        EXPECT_EQ(menu()->button(id)->accessibleName(), QString::fromUtf8(title));
    EXPECT_EQ(menu()->webPageButton()->accessibleName(), QStringLiteral("访问网站"));
    // The search covers the whole tree of the window, so buttons outside the menu are checked too.
    // Either an accessible name or a visible text is enough.
    for (const QAbstractButton* button : m_host->findChildren<QAbstractButton*>())
        EXPECT_FALSE(button->accessibleName().isEmpty() && button->text().isEmpty()) << button->geometry().x();
}

// The badge and 成长记录 are skinned like the module buttons, sized by their
// pictures, and sit in the menu's free corners without covering any of the
// eight buttons.
TEST_F(HostTest, BadgeAndRecordButtonStayClearOfTheModuleButtons)
{
    // Starts at (0, 0) and not at the menu's own (21, 49), because the geometry of a child is
    // given in its parent's coordinates.
    const QRect menuArea(QPoint(0, 0), menu()->size());
    for (QAbstractButton* extra :
         {static_cast<QAbstractButton*>(menu()->badge()), static_cast<QAbstractButton*>(menu()->progressButton())}) {
        SCOPED_TRACE(extra->toolTip().toStdString());
        EXPECT_EQ(extra->size(), QSize(164, 42));
        EXPECT_TRUE(menuArea.contains(extra->geometry()));
        for (const MenuEntry& entry : menuEntries()) {
            SkinButton* button = entry.module ? menu()->button(*entry.module) : menu()->webPageButton();
            EXPECT_FALSE(extra->geometry().intersects(button->geometry())) << button->y();
        }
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
    // The names reach different limits: one that fits, wide text without spaces, 100 emoji of two
    // UTF-16 units each, where a cut at an odd index would split one, markup characters, and
    // families joined from several emoji.
    const QString names[] = {QStringLiteral("小明"),
                             QString(200, QChar(0x5B66)),
                             emoji.repeated(100),
                             QString(200, QLatin1Char('W')),
                             QStringLiteral("O'Brien \"&<b>小</b>"),
                             QStringLiteral("👨‍👩‍👧").repeated(25)};
    for (const QString& name : names) {
        SCOPED_TRACE(name.left(12).toStdString());
        badge->setName(name);
        const QString shown = badge->shownName();
        EXPECT_FALSE(shown.isEmpty());
        // Measured with the font the badge chose for this name, as the size changes from name to
        // name.
        EXPECT_LE(QFontMetricsF(badge->shownFont()).horizontalAdvance(shown), badge->nameArea().width());
        // Half a surrogate pair has no UTF-8 form and is replaced in the conversion, so a badly
        // cut string would not come back equal.
        EXPECT_EQ(QString::fromUtf8(shown.toUtf8()), shown) << "no half surrogate pair";
        // Shrinking ends at 14 pixels; what still does not fit is cut. The next check shows that
        // only the shown text is cut and name() keeps the whole.
        EXPECT_GE(badge->shownFont().pixelSize(), 14);
        EXPECT_EQ(badge->name(), name);
    }
    // A short name after the long ones must return to the full 20 pixels: the size is worked out
    // anew for each name and not carried over.
    badge->setName(QStringLiteral("小明"));
    EXPECT_EQ(badge->shownName(), QStringLiteral("小明"));
    EXPECT_EQ(badge->shownFont().pixelSize(), 20);
}

TEST_F(HostTest, ModuleSlidesInOverTheMenuAndHandsBackWhenItCloses)
{
    QPointer<ModuleScreen> module = openColumnModule();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->moduleInfo().id, ModuleId::Column);
    EXPECT_EQ(m_host->openModule(), module.data());
    // It came from the left the whole 1003 pixels and pushed the menu out on the right.
    EXPECT_EQ(module->geometry(), QRect(21, 49, 982, 700));
    // 21 + 1003 = 1024, the width of the screen, so the menu stands just past the right edge.
    EXPECT_EQ(menu()->pos(), QPoint(21 + 1003, 49));
    EXPECT_TRUE(module->isVisible());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FALSE(menu()->isEnabled());
    EXPECT_FALSE(columnButton()->isEnabled());

    // The main window's close button reaches the module first.
    m_host->closeModuleOrEnd();
    EXPECT_TRUE(menu()->isVisible()) << "the menu comes back with the slide";
    ASSERT_TRUE(waitFor([this] { return closed(); }));
    EXPECT_EQ(g_log, kOpenedAndClosed);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_TRUE(columnButton()->isEnabled());
    EXPECT_EQ(menu()->geometry(), QRect(21, 49, 982, 700));
    EXPECT_EQ(m_finished, 0);
    // An object released with deleteLater() goes only when its DeferredDelete event is delivered.
    // Sending these events here settles the matter before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(module.isNull());

    // Pressed again, close ends the program.
    m_host->closeModuleOrEnd();
    EXPECT_EQ(m_finished, 1);
}

TEST_F(HostTest, EscapeClosesTheModuleTheWayItsReturnButtonDoes)
{
    struct Case {
        const char* how;
        std::function<void(ProbeModule&)> act;
    };
    // The keys are sent to three different widgets. From the edit, Escape has to climb to the
    // module; from the main window, it has to be handed down to it.
    const Case cases[] = {
        {"return button", [](ProbeModule& m) { m.returnButton()->click(); }},
        {"Escape in the edit", [](ProbeModule& m) { pressKey(m.edit(), Qt::Key_Escape); }},
        {"Escape on the module", [](ProbeModule& m) { pressKey(&m, Qt::Key_Escape); }},
        {"Escape on the main window", [this](ProbeModule&) { pressKey(m_host.get(), Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        // The whole log is compared below, so the entries of the round before must go.
        g_log.clear();
        QPointer<ModuleScreen> module = openColumnModule();
        ASSERT_TRUE(module) << c.how;
        c.act(static_cast<ProbeModule&>(*module));
        ASSERT_TRUE(waitFor([this] { return closed(); })) << c.how;
        EXPECT_EQ(g_log, kOpenedAndClosed) << c.how;
        EXPECT_TRUE(menu()->isVisible() && menu()->isEnabled() && columnButton()->isEnabled()) << c.how;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(module.isNull()) << c.how;
    }
    // Other keys stay with the module, and so does Escape where the module lets it go.
    QPointer<ModuleScreen> module = openColumnModule();
    auto* probe = static_cast<ProbeModule*>(module.data());
    pressKey(probe->edit(), Qt::Key_Return);
    probe->m_passEscape = true;
    pressKey(probe->edit(), Qt::Key_Escape);
    pressKey(m_host.get(), Qt::Key_Escape);
    EXPECT_EQ(m_host->openModule(), module.data());
    // The test ends with this slide still running, and TearDown destroys the window in the middle
    // of it.
    module->returnToMenu();
}

TEST_F(HostTest, MenuWorksFromTheKeyboard)
{
    auto focused = [] { return QApplication::focusWidget(); };
    // The focus arrives only once the window has become active, which takes some turns of the
    // event loop.
    ASSERT_TRUE(waitFor([&] { return focused() == menu()->button(ModuleId::Mixed); }))
        << "the mixed practice holds the keyboard at first";

    // Top to bottom: 今日练习, column, mixed, cards, blocks, elimination, link game, matchsticks, web page.
    struct Move {
        int key;
        std::optional<ModuleId> to; // none: the web page, or 今日练习 with its picture
        int picture;
    };
    // The moves form a chain, each starting where the one before ended. Down, Right and Tab go
    // forward, Up, Left and Backtab go back, and both directions wrap round: Up from 今日练习 reaches
    // the web page, and Tab from there returns.
    const Move moves[] = {
        {Qt::Key_Down, ModuleId::Cards, pics::MenuPictureCards},
        {Qt::Key_Tab, ModuleId::MulBlocks, pics::MenuPictureMulBlocks},
        {Qt::Key_Right, ModuleId::Elimination, pics::MenuPictureElimination},
        {Qt::Key_Up, ModuleId::MulBlocks, pics::MenuPictureMulBlocks},
        {Qt::Key_Backtab, ModuleId::Cards, pics::MenuPictureCards},
        {Qt::Key_Left, ModuleId::Mixed, pics::MenuPictureMixed},
        {Qt::Key_Up, ModuleId::Column, pics::MenuPictureColumn},
        {Qt::Key_Up, std::nullopt, pics::MenuPictureDaily},
        {Qt::Key_Up, std::nullopt, pics::MenuPictureWeb},
        {Qt::Key_Tab, std::nullopt, pics::MenuPictureDaily},
        {Qt::Key_Tab, ModuleId::Column, pics::MenuPictureColumn},
    };
    for (const Move& move : moves) {
        pressKey(focused(), move.key);
        // Two buttons have no module id, so the expected picture tells them apart.
        SkinButton* to = move.to                     ? menu()->button(*move.to)
            : move.picture == pics::MenuPictureDaily ? menu()->dailyButton()
                                                     : menu()->webPageButton();
        EXPECT_EQ(focused(), to) << "key " << move.key << " to " << to->y();
        EXPECT_EQ(menu()->shownPicture(), move.picture) << to->y();
    }

    // Enter and Space press the focused button; closing its module hands the keyboard back.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Holds in the first round because the last move ended on the column button, and in later
        // rounds because closing the module gave the focus back.
        ASSERT_EQ(focused(), columnButton());
        menu()->button(ModuleId::Mixed)->setFocus(); // the picture of another button shows
        columnButton()->setFocus();
        pressKey(focused(), key);
        // Qt's buttons take Space as a click on its release, so the press alone would not do. The
        // module is created later from the event loop, so the focus is still on the button here.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(focused(), &release);
        EXPECT_EQ(menu()->shownPicture(), pics::MenuPictureColumn);
        ASSERT_TRUE(waitFor([this] { return inPlace(ModuleId::Column); })) << key;
        EXPECT_EQ(menu()->shownPicture(), pics::MenuPictureColumn) << "the buttons slid away under the mouse";
        m_host->openModule()->returnToMenu();
        EXPECT_TRUE(waitFor([&] { return focused() == columnButton(); })) << key;
    }
}

TEST_F(HostTest, SecondClickBeforeTheTimerFiresOpensTheModuleOnce)
{
    columnButton()->click();
    // No event is processed between the two clicks, so the second one arrives while the first
    // request is still pending.
    columnButton()->click();
    ASSERT_TRUE(waitFor([this] { return inPlace(ModuleId::Column); }));
    // A condition that is never true makes waitFor run the event loop for its whole timeout, long
    // enough for a second module to turn up if one had been asked for.
    waitFor([] { return false; }, 50);
    EXPECT_EQ(g_created, 1);
    m_host->openModule()->returnToMenu();
}

TEST_F(HostTest, ModuleThatMakesNoScreenShowsItsPictureAndOpensNothing)
{
    // A null result from a factory is allowed: the host then keeps the menu as it was, with its
    // button enabled for another click.
    replaceFactory(ModuleId::MulBlocks, [](QWidget*) { return nullptr; });
    SkinButton* blocks = menu()->button(ModuleId::MulBlocks);
    QEvent enter(QEvent::Enter);
    // Stands for the mouse moving onto the button, without depending on where the real pointer is.
    QCoreApplication::sendEvent(blocks, &enter);
    EXPECT_EQ(menu()->shownPicture(), pics::MenuPictureMulBlocks);
    // Leaving a button keeps its picture.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(blocks, &leave);
    EXPECT_EQ(menu()->shownPicture(), pics::MenuPictureMulBlocks);

    blocks->click();
    waitFor([] { return false; }, 60);
    EXPECT_EQ(m_host->openModule(), nullptr);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(blocks->isEnabled());
}

// The slide runs from the event loop: timers keep their time, and what is
// pressed on the window meanwhile is swallowed, not kept for later.
TEST_F(HostTest, TheSlideLeavesTheEventLoopRunningAndSwallowsInput)
{
    QElapsedTimer clock;
    clock.start();
    // Stays -1 until the timer has fired, so the check for 0 or more below tells a late timer from
    // one that never ran.
    qint64 timerAt = -1;
    QTimer::singleShot(60, [&] { timerAt = clock.elapsed(); });
    QPointer<ProbeModule> module = columnModuleMidSlide();
    ASSERT_TRUE(module);
    // The text is passed along because a line edit inserts the text of the event, not its key
    // code; without it the edit would stay empty even if the key got through.
    pressKey(module->edit(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    ASSERT_TRUE(waitFor([this] { return inPlace(ModuleId::Column); }));
    const qint64 landedAt = clock.elapsed();
    EXPECT_GE(timerAt, 0);
    EXPECT_LT(timerAt, landedAt) << "the timer waited for the slide";
    EXPECT_TRUE(module->edit()->text().isEmpty());
    EXPECT_EQ(module->geometry(), QRect(21, 49, 982, 700));
    EXPECT_FALSE(menu()->isVisible());

    pressKey(module->edit(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(module->edit()->text(), QStringLiteral("a")) << "keys arrive once it stands";
    module->returnToMenu();
    EXPECT_TRUE(waitFor([this] { return closed(); }));
}

// Escape during a slide lands it at once; it does not also close the module.
TEST_F(HostTest, EscapeLandsTheSlide)
{
    QPointer<ProbeModule> module = columnModuleMidSlide();
    ASSERT_TRUE(module);
    pressKey(module->edit(), Qt::Key_Escape);
    // Checked without waiting: Escape has to finish the slide within the key event itself. Only
    // afterSlideIn still comes from the event loop, hence the wait for the second log entry.
    EXPECT_TRUE(module->isInPlace());
    EXPECT_EQ(module->geometry(), QRect(21, 49, 982, 700));
    EXPECT_EQ(menu()->pos(), QPoint(21 + 1003, 49));
    EXPECT_FALSE(menu()->isVisible());
    ASSERT_TRUE(waitFor([] { return g_log.size() == 2; }));
    EXPECT_EQ(g_log, (std::vector<std::string>{"init", "afterSlideIn"}));

    module->returnToMenu();
    // Sliding out runs from 21 towards -982, so below -100 the module has clearly left its place
    // but not yet arrived.
    ASSERT_TRUE(waitFor([&module] { return module->x() < -100; }));
    pressKey(m_host.get(), Qt::Key_Escape);
    EXPECT_TRUE(closed());
    EXPECT_EQ(menu()->geometry(), QRect(21, 49, 982, 700));
}

// Closed half way in (the window manager's close), a module slides back from
// where it stood; the menu comes back whole and takes input again.
TEST_F(HostTest, ClosingDuringTheSlideInGoesBackFromWhereItStood)
{
    QPointer<ProbeModule> module = columnModuleMidSlide();
    ASSERT_TRUE(module);
    // With a module open, closing the window is turned into closing the module; m_finished stays 0
    // and the window remains.
    m_host->close();
    EXPECT_TRUE(module->isClosing());
    ASSERT_TRUE(waitFor([this] { return closed(); }));
    // "afterSlideIn" is absent because the module never landed, yet its timers are stopped and its
    // settings saved as in a full visit.
    EXPECT_EQ(g_log, (std::vector<std::string>{"init", "returnToMenu", "stopTimers", "saveSettings"}));
    EXPECT_EQ(menu()->geometry(), QRect(21, 49, 982, 700));
    EXPECT_TRUE(menu()->isVisible() && menu()->isEnabled() && columnButton()->isEnabled());
    EXPECT_EQ(m_finished, 0);

    // Closed again as the module slides out, the program ends once it has
    // landed and saved.
    g_log.clear();
    openColumnModule();
    m_host->openModule()->returnToMenu();
    m_host->close();
    // No wait here either: the second close has to land the slide, save and end the program before
    // it returns.
    EXPECT_TRUE(closed());
    EXPECT_EQ(g_log.back(), "saveSettings");
    EXPECT_EQ(m_finished, 1);
}

// The main window may go while a module slides: nothing is left to run.
TEST_F(HostTest, TheWindowMayGoMidSlide)
{
    QPointer<ProbeModule> module = columnModuleMidSlide();
    ASSERT_TRUE(module);
    // The module is destroyed along with the window, running slide included. The wait afterwards
    // gives any timer left behind the chance to fire and show itself.
    m_host.reset();
    EXPECT_TRUE(module.isNull());
    waitFor([] { return false; }, 100);

    makeHost();
    openColumnModule();
    m_host->openModule()->returnToMenu();
    EXPECT_TRUE(waitFor([this] { return m_host->openModule() && m_host->openModule()->x() < -100; }));
    m_host.reset();
    waitFor([] { return false; }, 100);
    // Settings are saved only once the slide out has landed, so a window destroyed before that
    // leaves "stopTimers" as the last entry.
    EXPECT_EQ(g_log.back(), "stopTimers") << "it went before it had landed";
}

// "练错题" on 成长记录 closes it and opens a practice: asked while 成长记录
// still slides out, the practice opens once it has gone.
TEST_F(HostTest, AModuleAskedForDuringASlideOutOpensAfterIt)
{
    replaceFactory(ModuleId::Progress, [](QWidget* host) { return new ProbeModule(host, kProgressLike); });
    menu()->progressButton()->click();
    ASSERT_TRUE(waitFor([this] { return inPlace(ModuleId::Progress); }));
    m_host->openModule()->returnToMenu();
    // 成长记录 is still the open module at this moment, so the request has to be kept until it has
    // gone. The count of 2 below shows that each module was made once.
    menu()->openModule(ModuleId::Column);
    ASSERT_TRUE(waitFor([this] { return inPlace(ModuleId::Column); }));
    EXPECT_EQ(g_created, 2);
    m_host->openModule()->returnToMenu();
    ASSERT_TRUE(waitFor([this] { return closed(); }));
    EXPECT_TRUE(menu()->progressButton()->isEnabled());
}

TEST_F(HostTest, WindowModeMovesTheOpenModuleAndTheMenuComesBackThere)
{
    QPointer<ModuleScreen> module = openColumnModule();
    ASSERT_TRUE(module);
    m_host->toggleFullScreen();
    EXPECT_EQ(m_host->displayMode(), DisplayMode::Window);
    EXPECT_EQ(m_host->geometry(), QRect(21, 20, 981, 727));
    // In window mode the content lies below a strip of 28 pixels: 727 - 28 = 699.
    EXPECT_EQ(module->geometry(), QRect(0, 28, 981, 699));

    module->returnToMenu();
    ASSERT_TRUE(waitFor([this] { return closed(); }));
    // The menu was hidden and pushed aside when the mode changed, yet it has to come back to the
    // window's place, not to the full-screen one it left.
    EXPECT_EQ(menu()->geometry(), QRect(0, 28, 981, 699));
    EXPECT_TRUE(menu()->isVisible());

    m_host->toggleFullScreen();
    EXPECT_EQ(m_host->displayMode(), DisplayMode::FullScreen);
    EXPECT_EQ(m_host->geometry(), QRect(0, 0, 1024, 768));
    // Only the position returns to that of the start; the size stays the 981 by 699 of window
    // mode, one pixel less each way than the first 982 by 700.
    EXPECT_EQ(menu()->geometry(), QRect(21, 49, 981, 699));
}

TEST_F(HostTest, EscapeAndEnterDoNothing)
{
    for (QWidget* target : {static_cast<QWidget*>(m_host.get()), static_cast<QWidget*>(menu())})
        for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
        }
    // Lets anything the keys may have posted take effect before the state is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_host->isVisible());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(m_host->openModule(), nullptr);
    EXPECT_EQ(m_finished, 0);
}

TEST_F(HostTest, WindowMenuCommandsAreGrayedByMode)
{
    struct State {
        bool restore, minimise, maximise;
    };
    auto state = [this] {
        return State{m_host->isCommandEnabled(WindowCommand::Restore),
                     m_host->isCommandEnabled(WindowCommand::Minimise),
                     m_host->isCommandEnabled(WindowCommand::Maximise)};
    };
    // Compares field by field, so a failure names the command that is wrong as well as the step.
    auto expect = [&](State want, const char* when) {
        const State got = state();
        EXPECT_EQ(got.restore, want.restore) << when;
        EXPECT_EQ(got.minimise, want.minimise) << when;
        EXPECT_EQ(got.maximise, want.maximise) << when;
    };
    expect({true, true, false}, "full screen");
    m_host->runWindowCommand(WindowCommand::Restore);
    expect({false, true, true}, "window");
    m_host->runWindowCommand(WindowCommand::Minimise);
    // The minimised mode remembers where it came from. From the window, Restore and Minimise are
    // both off and only Maximise is left, which leads to full screen.
    EXPECT_EQ(m_host->displayMode(), DisplayMode::MinimisedFromWindow);
    expect({false, false, true}, "minimised from the window");
    m_host->runWindowCommand(WindowCommand::Maximise);
    EXPECT_EQ(m_host->displayMode(), DisplayMode::FullScreen);
    expect({true, true, false}, "back to full screen");
}

TEST_F(HostTest, AltF4WhileMinimisedRestoresThenCloses)
{
    QPointer<ModuleScreen> module = openColumnModule();
    ASSERT_TRUE(module);
    m_host->minimise();
    EXPECT_EQ(m_host->displayMode(), DisplayMode::MinimisedFromFullScreen);

    // The window manager's close acts as Alt+F4: the module goes, the window stays.
    m_host->close();
    // The mode is back before close() returns, while the module still needs the event loop to
    // slide out.
    EXPECT_EQ(m_host->displayMode(), DisplayMode::FullScreen);
    EXPECT_TRUE(waitFor([this] { return closed(); }));
    EXPECT_TRUE(m_host->isVisible());
    EXPECT_EQ(m_finished, 0);

    // Alt+F4 pressed wherever the keyboard is in the window ends the program.
    QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    // Sent to the menu, not the window, to show that the shortcut works from a child widget. With
    // no module left open, it ends the program.
    QCoreApplication::sendEvent(menu(), &altF4);
    EXPECT_EQ(m_finished, 1);
    EXPECT_FALSE(m_host->isVisible());
}

} // namespace

namespace {

// A widget that takes drawMs to paint and notes where it was put and when.
class SlowWidget : public QWidget {
public:
    // Keeps a reference to the clock, so the test can start it after the widget has been built and
    // the times still count from that start.
    SlowWidget(QWidget* parent, int drawMs, const QElapsedTimer& clock)
        : QWidget(parent), m_drawMs(drawMs), m_clock(clock)
    {}
    std::vector<std::pair<int, qint64>> moves; // x, time

protected:
    // Each change of position counts as one frame of the slide, noted before the slow painting
    // that follows it.
    void moveEvent(QMoveEvent*) override { moves.emplace_back(x(), m_clock.elapsed()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::darkGreen);
        // Sleeps on the thread of the event loop, holding up the slide's timers just as costly
        // drawing would.
        QThread::msleep(m_drawMs);
    }

private:
    int m_drawMs;
    const QElapsedTimer& m_clock;
};

// Each frame of a slide is shown in its own time, never early: one that comes
// too late gives way to the one the clock has reached, the last always shows,
// and the slide never ends before its designed time.
TEST(SlideFrames, KeepTheirTimeWhateverTheDrawingCosts)
{
    const std::vector<int> steps = slideSteps(SlideSchedule::Accelerating, 1003);
    std::vector<int> travelled(steps.size());
    // Running totals turn the steps into distances from the start: travelled[k] is how far the
    // module has come at frame k, and the last one is 1003.
    std::partial_sum(steps.begin(), steps.end(), travelled.begin());
    for (int drawMs : {0, 13, 25}) {
        SCOPED_TRACE(drawMs);
        QWidget host;
        host.resize(1024, 768);
        QElapsedTimer clock;
        auto* module = new SlowWidget(&host, drawMs, clock);
        auto* menu = new QWidget(&host);
        module->setGeometry(21 - 1003, 49, 982, 700);
        menu->setGeometry(21, 49, 982, 700);
        host.show();
        QCoreApplication::processEvents();
        // Showing the host delivers the move from setGeometry() as well, which is not a frame of
        // the slide.
        module->moves.clear();

        pebble::Animation animation(&host);
        clock.start();
        queueSlide(animation, {&host, module, menu, QPoint(1, 0), SlideSchedule::Accelerating, 1003});
        ASSERT_TRUE(waitFor([&] { return !animation.running(); }));
        const qint64 took = clock.elapsed();

        ASSERT_FALSE(module->moves.empty());
        EXPECT_EQ(module->moves.back().first, 21);
        EXPECT_EQ(menu->x(), 21 + 1003);
        int previous = -1;
        for (const auto& [x, at] : module->moves) {
            // Turns the position back into a distance and looks up its frame: x = 21 gives 1003,
            // the end of the slide. A position not in the table was never designed.
            const auto found = std::find(travelled.begin(), travelled.end(), x - (21 - 1003));
            ASSERT_NE(found, travelled.end()) << x;
            const int frame = int(found - travelled.begin());
            // Frames may be skipped but not repeated or shown out of order.
            EXPECT_GT(frame, previous);
            // Frame k may not show before k steps have passed, so frame 0 may show at once.
            EXPECT_GE(at, qint64(frame) * kSlideStepMs) << "frame " << frame << " early";
            previous = frame;
        }
        // The slide lasts one step longer than the earliest time of its last frame, so that frame
        // too gets its full share.
        EXPECT_GE(took, qint64(steps.size()) * kSlideStepMs);
        // Frames must drop out only when drawing one takes longer than a step; with quicker
        // drawing the number shown is left open.
        if (drawMs > kSlideStepMs) {
            EXPECT_LT(module->moves.size(), steps.size()) << "late frames are left out";
        }
    }
}

TEST(StartUp, StandardButtonsReadInChinese)
{
    loadTranslations();
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    QMessageBox box(QMessageBox::Question, QStringLiteral("重新开始"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    // Looks for the word inside the text, since a button's label may also carry a shortcut letter.
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("是")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("否")))
        << box.button(QMessageBox::No)->text().toStdString();
}

TEST(StartUp, FaceNamesOfTheScreensResolveToFacesWithTheirGlyphs)
{
    // Registers the fonts for the whole application; removeFonts() at the end takes them back out.
    registerFonts();
    using pebble::Face;
    struct Case {
        Face face;
        char16_t glyph;
    };
    const Case cases[] = {
        {Face::Text, u'卵'}, {Face::Cartoon, u'算'}, {Face::Digits, u'8'}, {Face::Sans, u'A'}, {Face::Serif, u'A'},
    };
    for (const Case& c : cases) {
        const QFont font = pebble::makeFont(c.face, 120);
        // Asks the font that was really found, so a name that resolves to a face without the
        // character fails, and the message shows which family was used.
        EXPECT_TRUE(QFontMetrics(font).inFont(QChar(c.glyph))) << QFontInfo(font).family().toStdString();
        EXPECT_FALSE(QFont::substitutes(pebble::faceFamily(c.face)).isEmpty());
    }
    // The Latin faces map onto free faces of the same metrics.
    EXPECT_EQ(QFontInfo(pebble::makeFont(Face::Sans, 120)).family(), QStringLiteral("Liberation Sans"));
    // QFontInfo reports the family that was matched, whereas the QFont itself would just repeat
    // the name asked for.
    EXPECT_EQ(QFontInfo(pebble::makeFont(Face::Serif, 120)).family(), QStringLiteral("Liberation Serif"));
    removeFonts();
}

} // namespace
