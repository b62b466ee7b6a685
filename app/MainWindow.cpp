#include "MainWindow.h"

#include "ChildSwitch.h"
#include "DisplayScale.h"
#include "MenuScreen.h"
#include "PictureIds.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Timing.h"
#include "platform/core/PlayArea.h"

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

namespace {
using pebble::kTitleHeight;
using pebble::kWindowWidth;
constexpr int kStateSettleMs = 100;
// Shown wherever the background pictures are missing.
const QColor kBackdrop(0x2E, 0x5E, 0x8C);
} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowIcon(pebble::programIcon());
    setWindowTitle(QStringLiteral("卵石算盘"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the margins leaves the keyboard with the menu or the module.
    setFocusPolicy(Qt::NoFocus);
}

MainWindow::~MainWindow() = default;

void MainWindow::setUp()
{
    m_dragArmed = false;

    // Alt+F4 closes like the window manager's close, also where no window
    // manager offers it (and whichever of our widgets has the keyboard).
    qApp->installEventFilter(this);

    createCaptionButtons();
    // Not the window's own screen(): before it is shown that is whichever
    // monitor holds (0, 0), not the one it is meant for.
    m_screen = screenToOpenOn();
    followScreens();
    applyWindowGeometry();
    placeCaptionButtons();

    m_menu = new MenuScreen(this, this);
    m_menu->setUp();
    m_childSwitch = new ChildSwitch(m_menu, this);
    m_menu->show();
    m_menu->raise();

    paintBackground();
    pebble::quitAfterFirstFrameIfAsked(this);
    pebble::watchEventGapsIfAsked();
    show();
    activateWindow();
}

void MainWindow::followScreens()
{
    // A monitor plugged in, taken away or set to another size: the window
    // goes where it is meant to be, at that monitor's size. Once the events
    // have settled: the screen's factor is set on the same signals.
    auto replace = [this] { m_replaceTimer.start(); };
    m_replaceTimer.setSingleShot(true);
    m_replaceTimer.setInterval(0);
    connect(&m_replaceTimer, &QTimer::timeout, this, &MainWindow::followScreenChange);
    auto watch = [this, replace](QScreen* screen) { connect(screen, &QScreen::geometryChanged, this, replace); };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [watch, replace](QScreen* screen) {
        watch(screen);
        replace();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, replace);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, replace);
}

void MainWindow::followScreenChange()
{
    // Full screen goes to the primary monitor; a window stays on the
    // monitor it was taken to while that is there.
    if (!isWindowed(m_displayMode) || !m_screen)
        m_screen = screenToOpenOn();
    if (isMinimised(m_displayMode))
        return; // placed when it comes back
    relayout();
    paintBackground();
}

void MainWindow::createCaptionButtons()
{
    struct Caption {
        SkinButton*& button;
        ButtonSkin skin;
        void (MainWindow::*action)();
    };
    const Caption captions[] = {
        {m_minimiseButton,
         {pics::WindowMinimiseNormal, pics::WindowMinimiseDown, pics::WindowMinimiseOver},
         &MainWindow::minimise},
        {m_toggleButton,
         {pics::WindowToggleNormal, pics::WindowToggleDown, pics::WindowToggleOver},
         &MainWindow::toggleFullScreen},
        {m_closeButton,
         {pics::WindowCloseNormal, pics::WindowCloseDown, pics::WindowCloseOver},
         &MainWindow::closeModuleOrEnd},
    };
    for (const Caption& caption : captions) {
        caption.button = new SkinButton(this);
        caption.button->resize(kTitleHeight, kTitleHeight); // kept when the pictures are missing
        ButtonSkin skin = caption.skin;
        skin.mask = pics::WindowCaptionButtonMask;
        caption.button->setSkin(skin);
        connect(caption.button, &QAbstractButton::clicked, this, caption.action);
    }
}

void MainWindow::placeCaptionButtons()
{
    const QSize button = m_closeButton->size();
    const int w = windowRectFor(m_displayMode, screenSize()).width();
    m_closeButton->setGeometry(w - button.width(), 0, button.width(), button.height());
    m_toggleButton->setGeometry(w - 2 * button.width(), 0, button.width(), button.height());
    m_minimiseButton->setGeometry(w - 3 * button.width(), 0, button.width(), button.height());
    for (SkinButton* b : {m_minimiseButton, m_toggleButton, m_closeButton})
        b->raise();
}

QSize MainWindow::screenSize() const
{
    const QScreen* s = m_screen ? m_screen.data() : screenToOpenOn();
    return s ? s->geometry().size() : QSize(1024, 768);
}

QRect MainWindow::contentRect() const { return contentRectFor(m_displayMode, screenSize()); }

void MainWindow::applyWindowGeometry()
{
    if (!m_screen)
        m_screen = screenToOpenOn();
    if (m_screen && screen() != m_screen)
        setScreen(m_screen);
    const QPoint origin = m_screen ? m_screen->geometry().topLeft() : QPoint();
    setWindowState(isWindowed(m_displayMode) ? Qt::WindowNoState : Qt::WindowFullScreen);
    // Also placed by hand: without a window manager nobody else does it.
    setGeometry(windowRectFor(m_displayMode, screenSize()).translated(origin));
}

void MainWindow::relayout()
{
    m_relayouting = true;
    applyWindowGeometry();
    placeCaptionButtons();
    const QRect content = contentRect();
    // Behind an open module the menu keeps its place: the module's slide out
    // places it anew.
    if (ModuleScreen* module = openModule())
        module->setGeometry(content);
    else if (m_menu)
        m_menu->setGeometry(content);
    m_relayouting = false;
}

void MainWindow::paintBackground()
{
    // Only the pictures are kept: the margins are painted straight from them,
    // so no screen-sized copy is made (at a large scale it costs time and memory).
    if (isWindowed(m_displayMode)) {
        m_titleStrip = pebble::loadBitmap(pics::WindowTitleStrip);
        m_backgroundTile = QImage();
    } else {
        m_backgroundTile = pebble::loadBitmap(pics::WindowBackgroundTile);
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

ModuleScreen* MainWindow::openModule() const { return m_module; }

QWidget* MainWindow::menuWidget() const { return m_menu; }

void MainWindow::moduleOpening(ModuleScreen* module) { m_module = module; }

void MainWindow::moduleInPlace(ModuleScreen*)
{
    if (m_menu)
        m_menu->moduleInPlace();
}

void MainWindow::moduleClosed(ModuleScreen* module)
{
    if (m_module == module)
        m_module = nullptr;
    // A child removed by another copy meanwhile is told of here, not in the set.
    if (m_childSwitch && !m_module)
        m_childSwitch->checkShownChild();
    if (m_menu)
        m_menu->moduleClosed(module->moduleInfo().id);
    // Once the module is gone, the memory of its pictures and buffers goes
    // back to the system rather than staying with the program (the pictures
    // are several times larger on a scaled screen).
    QTimer::singleShot(0, this, [] { malloc_trim(0); });
}

bool MainWindow::isCommandEnabled(WindowCommand command) const
{
    switch (command) {
    case WindowCommand::Restore:
        return !isWindowed(m_displayMode);
    case WindowCommand::Maximise:
        return isWindowed(m_displayMode);
    case WindowCommand::Minimise:
        return m_minimiseEnabled;
    case WindowCommand::Close:
        return true;
    }
    return true;
}

void MainWindow::runWindowCommand(WindowCommand command)
{
    switch (command) {
    case WindowCommand::Minimise:
        minimise();
        break;
    case WindowCommand::Restore:
    case WindowCommand::Maximise:
        toggleFullScreen();
        break;
    case WindowCommand::Close:
        if (isMinimised(m_displayMode))
            restoreFromMinimised();
        closeModuleOrEnd();
        break;
    }
}

void MainWindow::setDisplayMode(DisplayMode mode)
{
    m_displayMode = mode;
    m_minimiseEnabled = !isMinimised(mode);
}

void MainWindow::minimise()
{
    showMinimized();
    // Still on the screen where nothing minimises windows: the mode stays.
    setDisplayMode(minimisedFrom(m_displayMode));
}

void MainWindow::toggleFullScreen()
{
    // Painting waits rather than the window being taken off the screen: a
    // window manager gives an unmapped window the keyboard back without Qt
    // noticing, and the menu's focus mark would be lost.
    setUpdatesEnabled(false);
    // Full screen on the monitor the window was taken to.
    if (isWindowed(m_displayMode) && windowHandle() && windowHandle()->screen())
        m_screen = windowHandle()->screen();
    // Full screen and minimised-from-full-screen go to the window, and back.
    setDisplayMode(isWindowed(m_displayMode) ? DisplayMode::FullScreen : DisplayMode::Window);
    relayout();
    show();
    setUpdatesEnabled(true);
    paintBackground();
}

void MainWindow::restoreFromMinimised()
{
    setDisplayMode(restoredFrom(m_displayMode));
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
    if (event->type() == QEvent::WindowStateChange && !m_relayouting && isMinimised(m_displayMode))
        QTimer::singleShot(kStateSettleMs, this, [this] {
            if (!isMinimized() && isMinimised(m_displayMode))
                restoreFromMinimised();
        });
}

void MainWindow::closeModuleOrEnd()
{
    ModuleScreen* module = openModule();
    if (module && !module->isClosing()) {
        module->returnToMenu();
        return;
    }
    // A module on its way out lands first, so that it saves its settings.
    if (module)
        module->landSlide();
    endProgram();
}

void MainWindow::endProgram()
{
    if (m_ending)
        return;
    m_ending = true;
    close();
    emit finished();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    // The window manager's close is Alt+F4: it closes the open module first.
    event->ignore();
    runWindowCommand(WindowCommand::Close);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier)) {
            runWindowCommand(WindowCommand::Close);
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
    if (event->key() == Qt::Key_Escape && !m_forwardingEscape)
        if (ModuleScreen* module = openModule()) {
            m_forwardingEscape = true;
            QCoreApplication::sendEvent(module, event);
            m_forwardingEscape = false;
        }
    event->accept();
}

bool MainWindow::onTitleArea(const QPoint& pos) const { return !contentRect().contains(pos); }

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (m_displayMode == DisplayMode::Window && event->button() == Qt::LeftButton
        && onTitleArea(event->position().toPoint())) {
        m_dragArmed = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_displayMode == DisplayMode::Window) {
        if (m_dragArmed && !(windowHandle() && windowHandle()->startSystemMove()))
            m_manualDrag = true; // no window manager to move it
        m_dragArmed = false;
        if (m_manualDrag && (event->buttons() & Qt::LeftButton))
            move(event->globalPosition().toPoint() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragArmed = false;
    m_manualDrag = false;
    QWidget::mouseReleaseEvent(event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_displayMode == DisplayMode::Window && onTitleArea(event->position().toPoint()))
        toggleFullScreen();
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
        WindowCommand command;
    };
    const Item items[] = {{u"还原(&R)", WindowCommand::Restore},
                          {u"最小化(&N)", WindowCommand::Minimise},
                          {u"最大化(&X)", WindowCommand::Maximise}};
    for (const Item& item : items) {
        QAction* action = menu.addAction(QString::fromUtf16(item.text));
        action->setEnabled(isCommandEnabled(item.command));
        action->setData(int(item.command));
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("关闭(&C)     Alt+F4"))->setData(int(WindowCommand::Close));
    if (QAction* chosen = menu.exec(event->globalPos()))
        runWindowCommand(WindowCommand(chosen->data().toInt()));
}
