/*
 * Shows the menu, a column of buttons with a large picture beside it, and starts modules from it.
 * A module button's click passes through pressButton and a short timer to launchModule, which
 * builds the module, announces it to the host and sets it up. When the module closes, the host
 * calls moduleClosed, which gives the button and the keyboard back. Slots are addressed by their
 * index in the column, with the daily practice at the head. The large picture stands still while a
 * module is launching or open.
 */
#include "MenuScreen.h"

#include "SchoolLink.h"
#include "SchoolSign.h"

#include "Homepage.h"
#include "ModuleHost.h"
#include "PictureIds.h"
#include "ShellGeometry.h"
#include "app/DailyPractice.h"
#include "app/NameBadge.h"
#include "app/ProfileMenu.h"
#include "app/PupilChoice.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ShellOpen.h"
#include "platform/SkinButton.h"
#include "platform/Units.h"
#include "record/Recorder.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {
constexpr int kLaunchDelayMs = 10;
// The column's buttons: all alike in size, one above the other at the left.
constexpr int kButtonLeft = 10;
// The column ends at 10 + 186 = 196, two units left of the badge at 198.
constexpr QSize kButtonSize(186, 50);
// The framed area of the background where the large picture goes.
constexpr QRect kPictureArea = pebble::ltrb(229, 187, 948, 662);
// The keyboard and the large picture start on the mixed practice.
constexpr ModuleId kFirstChoice = ModuleId::Mixed;
// The badge and 成长记录 (164 x 42, pictures of tools/artgen/art_menu.cpp):
// between the abacus and the title, and under the sun.
constexpr QPoint kBadgeAt(198, 56);
// With a height of 42 it ends at 178, nine units above the picture area's top at 187.
constexpr QPoint kProgressAt(800, 136);
const QColor kBackdrop(0xF4, 0xEE, 0xDC);

// 今日练习 heads the column, a button's height above the first module.
const MenuButton kDailyButton{
    .top = 132,
    .skin = {.normal = pics::MenuButtonDailyNormal,
             .down = pics::MenuButtonDailyDown,
             .over = pics::MenuButtonDailyOver,
             .caption = "今日练习"},
    .picture = pics::MenuPictureDaily,
};

const MenuButton kWebPageButton{
    .top = 562,
    .skin = {.normal = pics::MenuButtonWebNormal,
             .down = pics::MenuButtonWebDown,
             .over = pics::MenuButtonWebOver,
             .caption = "访问网站"},
    .picture = pics::MenuPictureWeb,
};
} // namespace

// The daily practice is not among these; createColumn puts it first, whatever its top. Entries
// with equal tops keep the order they were added in, so the web page would follow a module that is
// also at 562.
std::vector<MenuEntry> menuEntries()
{
    std::vector<MenuEntry> entries;
    for (const auto& [id, registration] : registeredModules())
        if (registration.menuButton)
            entries.push_back({id, *registration.menuButton});
    entries.push_back({std::nullopt, kWebPageButton});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MenuEntry& a, const MenuEntry& b) { return a.button.top < b.button.top; });
    return entries;
}

MenuScreen::MenuScreen(QWidget* parent, ModuleHost* host) : QWidget(parent), m_host(host)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("菜单"));
}

MenuScreen::~MenuScreen() = default;

void MenuScreen::setUp()
{
    createColumn();
    createRecordButtons();
    setGeometry(menuFirstPlacement(m_host ? m_host->screenSize() : QSize(1024, 768)));
    // Without a mixed practice the front slot is taken. That is the daily practice, which
    // createColumn adds unconditionally, so front() has something to return.
    const auto first = std::find_if(m_column.begin(), m_column.end(),
                                    [](const Slot& slot) { return slot.entry.module == kFirstChoice; });
    const Slot& start = first != m_column.end() ? *first : m_column.front();
    start.button->setFocus();
    m_shownPicture = start.entry.button.picture;
    drawHoverPicture();
}

void MenuScreen::createColumn()
{
    addDailyButton();
    for (const MenuEntry& entry : menuEntries()) {
        // The handlers keep the slot's index rather than a reference, because the vector may move
        // its slots as it grows.
        const std::size_t index = m_column.size();
        auto* button = new SkinButton(this);
        button->setGeometry(QRect(QPoint(kButtonLeft, entry.button.top), kButtonSize));
        ButtonSkin skin = entry.button.skin;
        skin.mask = pics::MenuButtonMask;
        button->setSkin(skin);
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, index] { pressButton(index); });

        QTimer* timer = nullptr;
        if (entry.module) {
            timer = new QTimer(this);
            timer->setSingleShot(true);
            timer->setInterval(kLaunchDelayMs);
            connect(timer, &QTimer::timeout, this,
                    [this, index, id = *entry.module] { launchModule(id, m_column[index].button); });
        }
        m_column.push_back({entry, entry.module ? SlotAction::Module : SlotAction::WebPage, button, timer});
    }
}

void MenuScreen::addDailyButton()
{
    // The column is still empty, so this is slot 0. Its entry has no module id, so button() never
    // returns it.
    const std::size_t index = m_column.size();
    m_daily = new SkinButton(this);
    m_daily->setGeometry(QRect(QPoint(kButtonLeft, kDailyButton.top), kButtonSize));
    ButtonSkin skin = kDailyButton.skin;
    skin.mask = pics::MenuButtonMask;
    m_daily->setSkin(skin);
    m_daily->setFocusPolicy(Qt::StrongFocus);
    m_daily->setAccessibleName(QStringLiteral("今日练习"));
    m_daily->setToolTip(QStringLiteral("今日练习：大约5分钟，每天一颗星星"));
    m_daily->installEventFilter(this);
    connect(m_daily, &QAbstractButton::clicked, this, [this, index] { pressButton(index); });
    m_column.push_back({{std::nullopt, kDailyButton}, SlotAction::DailyPractice, m_daily, nullptr});
}

// The set is made now, from the record as it stands; its practice then
// opens as a module button would open it.
void MenuScreen::startDailyPractice()
{
    if (m_host && m_host->openModule())
        return;
    // The clock starts only once the practice is chosen, so the time spent making the set is not
    // counted in the slide. m_daily goes along as the opener: it is disabled now and gets the
    // keyboard back later, in place of the module's own button.
    daily::start(this, [this](ModuleId id) {
        m_click.start();
        launchModule(id, m_daily);
    });
}

SkinButton* MenuScreen::button(ModuleId id) const
{
    for (const Slot& slot : m_column)
        if (slot.entry.module == id)
            return slot.button;
    return nullptr;
}

SkinButton* MenuScreen::webPageButton() const
{
    for (const Slot& slot : m_column)
        if (slot.action == SlotAction::WebPage)
            return slot.button;
    return nullptr;
}

bool MenuScreen::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find_if(m_column.begin(), m_column.end(),
                                    [watched](const Slot& slot) { return slot.button == watched; });
    if (found == m_column.end())
        return QWidget::eventFilter(watched, event);
    const std::size_t index = std::size_t(found - m_column.begin());
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::FocusIn:
        // The picture follows the last button entered or reached by the
        // keyboard, and stays when the mouse leaves. Buttons sliding under
        // a resting mouse, or the keyboard leaving a button as it is
        // disabled, do not count.
        if (!m_launching && !(m_host && m_host->openModule()))
            showPictureOf(index);
        break;
    case QEvent::KeyPress:
        // True swallows the key, so neither Qt's focus chain nor the button sees it; Tab therefore
        // stays within the column.
        if (navigateOrPress(index, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool MenuScreen::navigateOrPress(std::size_t index, const QKeyEvent& key)
{
    // Shift is not tested, since Shift+Tab arrives as Key_Backtab and must still move the focus.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Down:
    case Qt::Key_Right:
        focusNeighbour(index, 1);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Left:
        focusNeighbour(index, -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        showPictureOf(index);
        // Enter held down is swallowed without pressing the button again.
        if (!key.isAutoRepeat())
            m_column[index].button->animateClick();
        return true;
    case Qt::Key_Space:
        showPictureOf(index);
        return false; // the button presses itself
    default:
        return false;
    }
}

void MenuScreen::focusNeighbour(std::size_t index, int direction)
{
    const int count = int(m_column.size());
    for (int step = 1; step < count; ++step) {
        // Adding count before the second remainder keeps the index from going negative: with 10
        // slots, one step up from slot 0 gives -1, then 9. The loop stops short of a full circle,
        // so with no other usable button the focus stays where it is.
        SkinButton* next = m_column[std::size_t(((int(index) + direction * step) % count + count) % count)].button;
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void MenuScreen::showPictureOf(std::size_t index)
{
    const int picture = m_column[index].entry.button.picture;
    if (picture == m_shownPicture)
        return;
    m_shownPicture = picture;
    drawHoverPicture();
}

void MenuScreen::drawHoverPicture()
{
    // Loaded once and kept; if loading failed, it is tried again with the next picture.
    if (m_background.isNull())
        m_background = pebble::loadBitmap(pics::MenuBackground);
    m_hoverPicture = pebble::loadBitmap(m_shownPicture);
    repaint(kPictureArea);
}

void MenuScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // Qt does not clear a widget with WA_OpaquePaintEvent, so the whole area is filled first. The
    // colour remains wherever a picture is missing or too small.
    painter.fillRect(area, kBackdrop);
    const QRect background = area & QRect(QPoint(0, 0), pebble::unitSize(m_background));
    if (!background.isEmpty())
        pebble::drawPart(painter, background.topLeft(), m_background, background);
    // Cut to the dirty area, the frame and the picture's own size, then moved into the picture's
    // coordinates: a dirty area starting at (300, 200) is drawn from (71, 13) of the picture.
    const QRect hover = area & kPictureArea & QRect(kPictureArea.topLeft(), pebble::unitSize(m_hoverPicture));
    if (!hover.isEmpty())
        pebble::drawPart(painter, hover.topLeft(), m_hoverPicture, hover.translated(-kPictureArea.topLeft()));
}

void MenuScreen::keyPressEvent(QKeyEvent* event)
{
    // Accepted here, Escape does not climb to the main window, which would pass it on to an open
    // module.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MenuScreen::pressButton(std::size_t index)
{
    const Slot& slot = m_column[index];
    if (slot.action == SlotAction::WebPage) {
        openHomepage();
        return;
    }
    if (slot.action == SlotAction::DailyPractice) {
        startDailyPractice();
        return;
    }
    // Started at the click, the clock also covers the timer's wait and the building of the module.
    // Only module slots get this far; the others have no timer.
    m_click.start();
    slot.launchTimer->start(); // a second click restarts it
}

void MenuScreen::openModule(ModuleId id)
{
    // Not launched by a click: the slide is timed from its own start.
    m_click.invalidate();
    // One request waits at a time, a later one replacing it, until moduleClosed opens it. If the
    // open module is not closing, launchModule drops the request instead.
    if (m_host && m_host->openModule() && m_host->openModule()->isClosing()) {
        m_waitingToOpen = id;
        return;
    }
    launchModule(id, buttonOpening(id));
}

QAbstractButton* MenuScreen::buttonOpening(ModuleId id) const
{
    // 成长记录 stands outside the column, so button() cannot find it. The result is null for a module
    // without a menu button, which the callers allow for.
    if (id == ModuleId::Progress)
        return m_progress;
    return button(id);
}

void MenuScreen::launchModule(ModuleId id, QAbstractButton* button)
{
    const ModuleRegistration* registration = registeredModule(id);
    if (!registration || !registration->factory || !m_host || m_host->openModule())
        return;
    // Disabling the focused button makes Qt move the focus on, and that FocusIn would change the
    // large picture. The flag prevents this until the host reports the new module as open, and the
    // scope guard clears it on every way out.
    m_launching = true;
    const auto launched = qScopeGuard([this] { m_launching = false; });
    if (button)
        button->setEnabled(false);
    m_openedBy = button;
    // The module becomes a sibling of the menu, not its child, so moduleInPlace can hide and
    // disable the menu without touching it.
    ModuleScreen* module = registration->factory(parentWidget());
    if (!module) {
        if (button)
            button->setEnabled(true);
        return;
    }
    // The host is told before setUp, so openModule() already returns the module while it sets
    // itself up, and a second launch in that time is refused.
    m_host->moduleOpening(module);
    if (m_click.isValid())
        module->timeSlideFrom(m_click, kLaunchDelayMs);
    module->setUp();
}

// Called through the host. moduleClosed enables the menu again but does not show it.
void MenuScreen::moduleInPlace()
{
    setEnabled(false);
    hide();
}

void MenuScreen::moduleClosed(ModuleId id)
{
    // The menu is enabled before the button: inside a disabled parent the button would stay
    // disabled and could not take the keyboard.
    setEnabled(true);
    refreshBadge();
    // The button that launched the module goes before the module's own, so after a daily practice
    // the keyboard returns to 今日练习.
    QAbstractButton* opener = std::exchange(m_openedBy, nullptr);
    if (QAbstractButton* button = opener ? opener : buttonOpening(id)) {
        button->setEnabled(true);
        // The keyboard is back where it left.
        button->setFocus(Qt::OtherFocusReason);
    }
    // The request is cleared as it is taken, so it opens once. Opening waits for the event loop,
    // when the host's own moduleClosed has finished.
    if (const std::optional<ModuleId> next = std::exchange(m_waitingToOpen, std::nullopt))
        QTimer::singleShot(0, this, [this, id = *next] { openModule(id); });
}

void MenuScreen::openHomepage()
{
    const QString page = homepageAddress();
    // The callback holds its own copy of the address, so it does not depend on this function still
    // running.
    pebble::shellOpen(QUrl(page), this, [this, page] {
        pebble::showInfo(this, QStringLiteral("无法打开网页“%1”。\n请检查电脑上是否装有网页浏览器。").arg(page));
    });
}

// The child's name badge (it opens the list of children) and 成长记录, drawn
// like the module buttons, in the free corners of the menu's picture, clear
// of the column.
void MenuScreen::createRecordButtons()
{
    m_badge = new NameBadge(this);
    m_badge->move(kBadgeAt);
    m_badge->setShortcut(QKeySequence(Qt::Key_F2));
    m_badge->setToolTip(QStringLiteral("谁在学习？（F2）"));
    connect(m_badge, &QAbstractButton::clicked, this, [this] {
        showProfileMenu(this, m_badge->mapToGlobal(QPoint(0, m_badge->height())));
        refreshBadge();
    });
    m_schoolSign = new SchoolSign(this, schoolSync());
    // Above the badge's right end, in the sky: beside it the title begins.
    m_schoolSign->move(m_badge->geometry().right() - m_schoolSign->width() - 4,
                       m_badge->y() - m_schoolSign->height() - 2);
    m_progress = new SkinButton(this);
    m_progress->setSkin({.normal = pics::MenuProgressNormal,
                         .down = pics::MenuProgressDown,
                         .over = pics::MenuProgressOver,
                         .mask = pics::MenuRecordButtonMask});
    m_progress->move(kProgressAt);
    m_progress->setFocusPolicy(Qt::StrongFocus);
    m_progress->setAccessibleName(QStringLiteral("成长记录"));
    m_progress->setShortcut(QKeySequence(Qt::Key_F3));
    m_progress->setToolTip(QStringLiteral("成长记录（F3）"));
    // Unlike the column's module buttons this goes straight to openModule: there is no launch
    // delay, and a click while another module is closing waits its turn.
    connect(m_progress, &QAbstractButton::clicked, this, [this] { openModule(ModuleId::Progress); });
    refreshBadge();
}

void MenuScreen::refreshBadge()
{
    if (!m_badge)
        return;
    record::Recorder* recorder = record::Recorder::instance();
    // Without a recorder the badge shows a general name, and the tooltip and description carry no
    // grade.
    m_badge->setName(recorder ? shownPupilName(*recorder, recorder->currentProfile()) : QStringLiteral("小朋友"));
    // The grade goes with the name for a parent and a screen reader.
    const auto grade = recorder ? childGrade(*recorder, recorder->currentProfile().uuid) : std::nullopt;
    m_badge->setToolTip(grade ? QStringLiteral("谁在学习？%1（F2）").arg(record::gradeText(*grade))
                              : QStringLiteral("谁在学习？（F2）"));
    m_badge->setAccessibleDescription(grade ? record::gradeText(*grade) : QString());
}
