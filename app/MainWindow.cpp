#include "MainWindow.h"

#include "MenuScreen.h"
#include "PebblecountApp.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Timing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <malloc.h>

MainWindow* g_pHost = nullptr;

namespace {
constexpr int kWindowWidth = 981;
constexpr int kTitleHeight = 28;
constexpr int kStateSettleMs = 100;
// Shown wherever the background pictures are missing.
const QColor kBackdrop(0x2E, 0x5E, 0x8C);

bool windowMode(int displayMode) { return displayMode == 1 || displayMode == -1; }

// Slot order in which the close button looks for the open module.
constexpr int kCloseOrder[] = {4, 6, 1, 2, 3, 5, 7, 8};
} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowIcon(pebble::programIcon());
    setWindowTitle(QStringLiteral("卵石算盘"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the margins leaves the keyboard with the menu or the module.
    setFocusPolicy(Qt::NoFocus);
}

MainWindow::~MainWindow()
{
    if (g_pHost == this)
        g_pHost = nullptr;
}

void MainWindow::setUp()
{
    g_pHost = this;
    m_bDragArmed = false;
    m_nActiveModule = -1;
    enableCommandsFor(theApp.m_nDisplayMode);

    // Alt+F4 closes like the window manager's close, also where no window
    // manager offers it (and whichever of our widgets has the keyboard).
    qApp->installEventFilter(this);

    createCaptionButtons();
    applyWindowGeometry();
    placeCaptionButtons();

    m_pMenu = new MenuScreen(this, this);
    m_pMenu->setUp();
    m_pMenu->show();
    m_pMenu->raise();

    paintBackground();
    pebble::quitAfterFirstFrameIfAsked(this);
    pebble::watchEventGapsIfAsked();
    show();
    activateWindow();
    theApp.m_bHostReady = true;
}

void MainWindow::createCaptionButtons()
{
    struct Skin {
        SkinButton*& button;
        int normal, down, over;
        void (MainWindow::*action)();
    };
    const Skin skins[] = {
        {m_btnMinimize, 1101, 1102, 1103, &MainWindow::OnMinimize},
        {m_btnToggle, 1244, 1245, 1243, &MainWindow::OnToggle},
        {m_btnClose, 1057, 1058, 1059, &MainWindow::OnCloseButton},
    };
    for (const Skin& skin : skins) {
        skin.button = new SkinButton(this);
        skin.button->resize(kTitleHeight, kTitleHeight); // kept when the pictures are missing
        skin.button->setSkin({.normal = skin.normal, .down = skin.down, .over = skin.over, .mask = 1173});
        connect(skin.button, &QAbstractButton::clicked, this, skin.action);
    }
}

void MainWindow::placeCaptionButtons()
{
    const QSize button = m_btnClose->size();
    const int w = windowRectFor(theApp.m_nDisplayMode, screenSize()).width();
    m_btnClose->setGeometry(w - button.width(), 0, button.width(), button.height());
    m_btnToggle->setGeometry(w - 2 * button.width(), 0, button.width(), button.height());
    m_btnMinimize->setGeometry(w - 3 * button.width(), 0, button.width(), button.height());
    for (SkinButton* b : {m_btnMinimize, m_btnToggle, m_btnClose})
        b->raise();
}

QSize MainWindow::screenSize() const
{
    const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

QRect MainWindow::contentRect() const
{
    return contentRectFor(theApp.m_nDisplayMode, screenSize());
}

void MainWindow::applyWindowGeometry()
{
    const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    const QPoint origin = s ? s->geometry().topLeft() : QPoint();
    const int mode = theApp.m_nDisplayMode;
    setWindowState(windowMode(mode) ? Qt::WindowNoState : Qt::WindowFullScreen);
    // Also placed by hand: without a window manager nobody else does it.
    setGeometry(windowRectFor(mode, screenSize()).translated(origin));
}

void MainWindow::relayout()
{
    m_bRelayouting = true;
    applyWindowGeometry();
    placeCaptionButtons();
    const QRect content = contentRect();
    if (m_nActiveModule == -1 && m_pMenu)
        m_pMenu->setGeometry(content);
    if (ModuleScreen* module = openModule())
        module->setGeometry(content);
    m_bRelayouting = false;
}

void MainWindow::paintBackground()
{
    // Only the pictures are kept: the margins are painted straight from them,
    // so no screen-sized copy is made (at a large scale it costs time and memory).
    if (windowMode(theApp.m_nDisplayMode)) {
        m_titleStrip = pebble::loadBitmap(1246);
        m_backgroundTile = QImage();
    } else {
        m_backgroundTile = pebble::loadBitmap(1053);
        m_titleStrip = QImage();
    }
    repaint();
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), kBackdrop);
    if (!m_titleStrip.isNull())
        pebble::drawPart(painter, QPoint(0, 0), m_titleStrip, QRect(0, 0, kWindowWidth, kTitleHeight));
    // One brush for the whole area: tiles placed one by one would leave seams
    // where a fractional scale rounds their edges apart.
    if (!m_backgroundTile.isNull())
        painter.fillRect(event->rect(), QBrush(m_backgroundTile));
}

ModuleScreen* MainWindow::slot(int moduleNumber) const
{
    return moduleNumber >= 1 && moduleNumber < int(m_pModules.size()) ? m_pModules[moduleNumber].data() : nullptr;
}

void MainWindow::setSlot(int moduleNumber, ModuleScreen* module)
{
    if (moduleNumber >= 1 && moduleNumber < int(m_pModules.size()))
        m_pModules[moduleNumber] = module;
}

ModuleScreen* MainWindow::openModule() const
{
    for (int number : kCloseOrder)
        if (ModuleScreen* module = slot(number))
            return module;
    return nullptr;
}

QWidget* MainWindow::menuWidget() const { return m_pMenu; }

void MainWindow::setActiveModule(int timerId) { m_nActiveModule = timerId; }

void MainWindow::moduleClosed(ModuleScreen* module)
{
    for (auto& entry : m_pModules)
        if (entry == module)
            entry = nullptr;
    m_nActiveModule = -1;
    if (m_pMenu)
        m_pMenu->moduleClosed(moduleNumber(module->moduleSpec().id));
    // Once the module is gone, the memory of its pictures and buffers goes
    // back to the system rather than staying with the program (the pictures
    // are several times larger on a scaled screen).
    QTimer::singleShot(0, this, [] { malloc_trim(0); });
}

void MainWindow::enableCommandsFor(int displayMode)
{
    m_bRestoreEnabled = !windowMode(displayMode);
    m_bMaximiseEnabled = windowMode(displayMode);
    m_bMinimiseEnabled = true;
}

bool MainWindow::isCommandEnabled(int command) const
{
    switch (command) {
    case kCmdRestore: return m_bRestoreEnabled;
    case kCmdMaximise: return m_bMaximiseEnabled;
    case kCmdMinimise: return m_bMinimiseEnabled;
    default: return true;
    }
}

void MainWindow::OnSysCommand(int command)
{
    switch (command) {
    case kCmdMinimise:
        OnMinimize();
        break;
    case kCmdRestore:
    case kCmdMaximise:
        OnToggle();
        break;
    case kCmdClose:
        if (theApp.m_nDisplayMode < 0)
            restoreFromMinimised();
        OnCloseButton();
        break;
    default:
        break;
    }
}

void MainWindow::OnMinimize()
{
    m_bMinimiseEnabled = false;
    showMinimized();
    // Still on the screen where nothing minimises windows: the mode stays.
    if (theApp.m_nDisplayMode > 0)
        theApp.m_nDisplayMode = -theApp.m_nDisplayMode;
}

void MainWindow::OnToggle()
{
    // Painting waits rather than the window being taken off the screen: a
    // window manager gives an unmapped window the keyboard back without Qt
    // noticing, and the menu's focus mark would be lost.
    setUpdatesEnabled(false);
    // Full screen and minimised-from-full-screen go to the window, and back.
    theApp.m_nDisplayMode = (theApp.m_nDisplayMode == 2 || theApp.m_nDisplayMode == -2) ? 1 : 2;
    enableCommandsFor(theApp.m_nDisplayMode);
    relayout();
    show();
    setUpdatesEnabled(true);
    paintBackground();
}

void MainWindow::restoreFromMinimised()
{
    theApp.m_nDisplayMode = -theApp.m_nDisplayMode;
    enableCommandsFor(theApp.m_nDisplayMode);
    // Not hidden first: unmapping a window the window manager is bringing
    // back from the taskbar makes it drop it again.
    relayout();
    paintBackground();
    show();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Brought back from the taskbar: back to the mode it was minimised from.
    // Window managers pass through passing states while they minimise, so
    // the state is looked at once it has settled.
    if (event->type() == QEvent::WindowStateChange && theApp.m_bHostReady && !m_bRelayouting
        && theApp.m_nDisplayMode < 0)
        QTimer::singleShot(kStateSettleMs, this, [this] {
            if (!isMinimized() && theApp.m_nDisplayMode < 0)
                restoreFromMinimised();
        });
}

void MainWindow::OnCloseButton()
{
    if (ModuleScreen* module = openModule())
        module->returnToMenu();
    else
        OnCancel();
}

void MainWindow::OnCancel()
{
    if (m_bEnding)
        return;
    m_bEnding = true;
    close();
    emit finished();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_bEnding) {
        event->accept();
        return;
    }
    // The window manager's close is Alt+F4: it closes the open module first.
    event->ignore();
    OnSysCommand(kCmdClose);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier)) {
            OnSysCommand(kCmdClose);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // With the keyboard on the main window itself, Escape still reaches the
    // open module; otherwise keys never end or otherwise reach the main window.
    // (A module that lets Escape go would send it back here: it stops then.)
    if (event->key() == Qt::Key_Escape && !m_bForwardingEscape)
        if (ModuleScreen* module = openModule()) {
            m_bForwardingEscape = true;
            QCoreApplication::sendEvent(module, event);
            m_bForwardingEscape = false;
        }
    event->accept();
}

bool MainWindow::onTitleArea(const QPoint& pos) const
{
    return !contentRect().contains(pos);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (theApp.m_nDisplayMode == 1 && event->button() == Qt::LeftButton && onTitleArea(event->position().toPoint())) {
        m_bDragArmed = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (theApp.m_nDisplayMode == 1) {
        if (m_bDragArmed && !(windowHandle() && windowHandle()->startSystemMove()))
            m_bManualDrag = true; // no window manager to move it
        m_bDragArmed = false;
        if (m_bManualDrag && (event->buttons() & Qt::LeftButton))
            move(event->globalPosition().toPoint() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_bDragArmed = false;
    m_bManualDrag = false;
    QWidget::mouseReleaseEvent(event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (theApp.m_nDisplayMode == 1 && onTitleArea(event->position().toPoint()))
        OnToggle();
    QWidget::mouseDoubleClickEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The desktop gives a frameless window no window menu; this one stands in.
    if (!onTitleArea(event->pos()))
        return;
    QMenu menu(this);
    struct Item {
        const char16_t* text;
        int command;
    };
    const Item items[] = {{u"还原(&R)", kCmdRestore}, {u"最小化(&N)", kCmdMinimise}, {u"最大化(&X)", kCmdMaximise}};
    for (const Item& item : items) {
        QAction* action = menu.addAction(QString::fromUtf16(item.text));
        action->setEnabled(isCommandEnabled(item.command));
        action->setData(item.command);
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("关闭(&C)     Alt+F4"))->setData(int(kCmdClose));
    if (QAction* chosen = menu.exec(event->globalPos()))
        OnSysCommand(chosen->data().toInt());
}
