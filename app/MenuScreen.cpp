#include "MenuScreen.h"

#include "SchoolLink.h"
#include "SchoolSign.h"

#include "PebblecountApp.h"
#include "Homepage.h"
#include "ModuleHost.h"
#include "ShellGeometry.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ShellOpen.h"
#include "platform/SkinButton.h"
#include "app/NameBadge.h"
#include "app/ProfileMenu.h"
#include "record/Recorder.h"
#include "platform/Units.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <numeric>

namespace {
constexpr int kProgressModule = 8;
constexpr int kBackground = 1084;
constexpr int kButtonMask = 1085;
constexpr int kLaunchDelayMs = 10;
// The badge and 成长记录 (164 x 42, pictures of tools/artgen/art_menu.cpp):
// between the abacus and the title, and under the sun.
constexpr int kRecordButtonMask = 1295;
constexpr int kProgressNormal = 1296, kProgressPressed = 1297, kProgressHover = 1298;
constexpr QPoint kBadgeAt(198, 56);
constexpr QPoint kProgressAt(800, 136);
const QColor kBackdrop(0xF4, 0xEE, 0xDC);

// Indices of menuButtons() from top to bottom: the order of Tab and the arrows.
const std::array<std::size_t, 8>& topToBottom()
{
    static const std::array<std::size_t, 8> order = [] {
        std::array<std::size_t, 8> indices{};
        std::iota(indices.begin(), indices.end(), std::size_t(0));
        std::sort(indices.begin(), indices.end(),
                  [](std::size_t a, std::size_t b) { return menuButtons()[a].dluY < menuButtons()[b].dluY; });
        return indices;
    }();
    return order;
}
} // namespace

const std::array<MenuButtonSpec, 8>& menuButtons()
{
    static const std::array<MenuButtonSpec, 8> buttons{{
        {1002, 148, 1, 0, 1086, 1087, 1088, 0, 1082},
        {1004, 180, 2, 1, 1089, 1090, 1091, 1, 1083},
        {1005, 247, 3, 2, 1092, 1093, 1094, 2, 1081},
        {1006, 346, 0, -1, 1095, 1096, 1097, 3, 1250},
        {1008, 115, 4, 5, 1228, 1229, 1227, 4, 1230},
        {1009, 213, 5, 6, 1237, 1238, 1236, 5, 1239},
        {1010, 280, 6, 7, 1253, 1254, 1252, 6, 1259},
        {1011, 313, 7, 8, 1273, 1274, 1275, 7, 1272},
    }};
    return buttons;
}

MenuScreen::MenuScreen(QWidget* parent, ModuleHost* host) : QWidget(parent), m_pHost(host)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MenuScreen::~MenuScreen() = default;

void MenuScreen::setUp()
{
    const auto& specs = menuButtons();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const MenuButtonSpec& entry = specs[i];
        auto* button = new SkinButton(this);
        button->setGeometry(pebble::dluRect(7, entry.dluY, 124, 31));
        button->setSkin({.normal = entry.normal, .down = entry.down, .over = entry.over, .mask = kButtonMask});
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { onButtonClicked(int(i)); });
        m_buttons[i] = button;

        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(kLaunchDelayMs);
        connect(timer, &QTimer::timeout, this, [this, i] { launch(int(i)); });
        m_timers[i] = timer;
    }
    m_buttons[0]->setFocus(); // 1002
    createRecordButtons();

    setGeometry(menuFirstPlacement(m_pHost ? m_pHost->screenSize() : QSize(1024, 768)));
    m_nHover = 0;
    drawHoverPicture();
}

SkinButton* MenuScreen::button(int controlId) const
{
    const auto& specs = menuButtons();
    for (std::size_t i = 0; i < specs.size(); ++i)
        if (specs[i].controlId == controlId)
            return m_buttons[i];
    return nullptr;
}

bool MenuScreen::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), watched);
    if (found == m_buttons.end())
        return QWidget::eventFilter(watched, event);
    const std::size_t index = std::size_t(found - m_buttons.begin());
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::FocusIn:
        // The picture follows the last button entered or reached by the
        // keyboard, and stays when the mouse leaves. Buttons sliding under
        // a resting mouse, or the keyboard leaving a button as it is
        // disabled, do not count.
        if (!m_bLaunching && !(m_pHost && m_pHost->openModule()))
            showHoverPictureOf(index);
        break;
    case QEvent::KeyPress:
        if (onButtonKey(index, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool MenuScreen::onButtonKey(std::size_t index, const QKeyEvent& key)
{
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
        showHoverPictureOf(index);
        if (!key.isAutoRepeat())
            m_buttons[index]->animateClick();
        return true;
    case Qt::Key_Space:
        showHoverPictureOf(index);
        return false; // the button presses itself
    default:
        return false;
    }
}

void MenuScreen::focusNeighbour(std::size_t index, int direction)
{
    const auto& order = topToBottom();
    const int count = int(order.size());
    const int from = int(std::find(order.begin(), order.end(), index) - order.begin());
    for (int step = 1; step < count; ++step) {
        SkinButton* next = m_buttons[order[std::size_t(((from + direction * step) % count + count) % count)]];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void MenuScreen::showHoverPictureOf(std::size_t index)
{
    if (menuButtons()[index].hoverIndex == m_nHover)
        return;
    m_nHover = menuButtons()[index].hoverIndex;
    drawHoverPicture();
}

void MenuScreen::drawHoverPicture()
{
    if (m_background.isNull())
        m_background = pebble::loadBitmap(kBackground);
    int picture = menuButtons()[0].hoverPicture;
    for (const MenuButtonSpec& entry : menuButtons())
        if (entry.hoverIndex == m_nHover)
            picture = entry.hoverPicture;
    m_hoverPicture = pebble::loadBitmap(picture);
    repaint(theApp.m_rcMenuPicture);
}

void MenuScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, kBackdrop);
    const QRect background = area & QRect(QPoint(0, 0), pebble::unitSize(m_background));
    if (!background.isEmpty())
        pebble::drawPart(painter, background.topLeft(), m_background, background);
    const QRect& target = theApp.m_rcMenuPicture;
    const QRect hover = area & target & QRect(target.topLeft(), pebble::unitSize(m_hoverPicture));
    if (!hover.isEmpty())
        pebble::drawPart(painter, hover.topLeft(), m_hoverPicture, hover.translated(-target.topLeft()));
}

void MenuScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MenuScreen::onButtonClicked(int index)
{
    const MenuButtonSpec& entry = menuButtons()[std::size_t(index)];
    if (entry.moduleNumber == 0) {
        openHomepage();
        return;
    }
    theApp.m_nModule = entry.moduleNumber;
    m_click.start();
    m_timers[std::size_t(index)]->start(); // a second click restarts it
}

void MenuScreen::launch(int index)
{
    const MenuButtonSpec& entry = menuButtons()[std::size_t(index)];
    launchModule(entry.moduleNumber, entry.timerId, m_buttons[std::size_t(index)]);
}

void MenuScreen::openModule(int moduleNumber)
{
    for (std::size_t i = 0; i < menuButtons().size(); ++i)
        if (menuButtons()[i].moduleNumber == moduleNumber) {
            theApp.m_nModule = moduleNumber;
            launch(int(i));
            return;
        }
    launchModule(moduleNumber, -1, moduleNumber == kProgressModule ? m_pProgress : nullptr);
}

void MenuScreen::launchModule(int moduleNumber, int timerId, QAbstractButton* button)
{
    const ModuleFactory factory = moduleFactory(ModuleId(moduleNumber));
    if (!factory || !m_pHost || m_pHost->openModule())
        return;
    m_bLaunching = true;
    const auto launched = qScopeGuard([this] { m_bLaunching = false; });
    if (button)
        button->setEnabled(false);
    ModuleScreen* module = factory(parentWidget());
    if (!module) {
        if (button)
            button->setEnabled(true);
        return;
    }
    m_pHost->setSlot(moduleNumber, module);
    QPointer<ModuleScreen> opened(module);
    if (m_click.isValid())
        module->timeSlideFrom(m_click, kLaunchDelayMs);
    module->setUp();
    if (!opened || opened->isClosing())
        return; // it gave up during its own set-up
    setEnabled(false);
    hide();
    m_pHost->setActiveModule(timerId);
}

void MenuScreen::moduleClosed(int moduleNumber)
{
    setEnabled(true);
    refreshBadge();
    if (moduleNumber == kProgressModule && m_pProgress) {
        m_pProgress->setEnabled(true);
        m_pProgress->setFocus(Qt::OtherFocusReason);
    }
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (menuButtons()[i].moduleNumber == moduleNumber) {
            m_buttons[i]->setEnabled(true);
            // The keyboard is back where it left.
            m_buttons[i]->setFocus(Qt::OtherFocusReason);
        }
    }
}

void MenuScreen::openHomepage()
{
    const QString page = homepageAddress();
    pebble::shellOpen(QUrl(page), this, [this, page] {
        pebble::showInfo(this, QStringLiteral("无法打开网页“%1”。\n请检查电脑上是否装有网页浏览器。").arg(page));
    });
}

// The child's name badge (it opens the list of children) and 成长记录, drawn
// like the module buttons, in the free corners of the menu's picture so the
// eight buttons keep their places.
void MenuScreen::createRecordButtons()
{
    m_pBadge = new NameBadge(this);
    m_pBadge->move(kBadgeAt);
    m_pBadge->setShortcut(QKeySequence(Qt::Key_F2));
    m_pBadge->setToolTip(QStringLiteral("谁在学习？（F2）"));
    connect(m_pBadge, &QAbstractButton::clicked, this, [this] {
        showProfileMenu(this, m_pBadge->mapToGlobal(QPoint(0, m_pBadge->height())));
        refreshBadge();
    });
    m_pSchoolSign = new SchoolSign(this, schoolSync());
    // Above the badge's right end, in the sky: beside it the title begins.
    m_pSchoolSign->move(m_pBadge->geometry().right() - m_pSchoolSign->width() - 4, m_pBadge->y() - m_pSchoolSign->height() - 2);
    m_pProgress = new SkinButton(this);
    m_pProgress->setSkin({.normal = kProgressNormal, .down = kProgressPressed, .over = kProgressHover, .mask = kRecordButtonMask});
    m_pProgress->move(kProgressAt);
    m_pProgress->setFocusPolicy(Qt::StrongFocus);
    m_pProgress->setAccessibleName(QStringLiteral("成长记录"));
    m_pProgress->setShortcut(QKeySequence(Qt::Key_F3));
    m_pProgress->setToolTip(QStringLiteral("成长记录（F3）"));
    connect(m_pProgress, &QAbstractButton::clicked, this, [this] { openModule(kProgressModule); });
    refreshBadge();
}

void MenuScreen::refreshBadge()
{
    if (!m_pBadge)
        return;
    record::Recorder* recorder = record::Recorder::instance();
    m_pBadge->setName(recorder ? recorder->currentProfile().name : QStringLiteral("小朋友"));
}
