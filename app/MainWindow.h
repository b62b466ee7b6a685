#pragma once
#include "ModuleHost.h"
#include "ShellGeometry.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class ChildSwitch;
class MenuScreen;
class QScreen;
class SkinButton;

// The commands of the window menu (the caption's context menu), which the
// window manager's close and Alt+F4 use as well.
enum class WindowCommand {
    Restore,
    Minimise,
    Maximise,
    Close
};

// The program's main window: full screen (or a window the size of the play
// area and its title strip), a background, three caption buttons, and the
// menu or one open module in the content rectangle.
class MainWindow : public QWidget, public ModuleHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Builds the window and the menu and shows it full screen.
    void setUp();

    MenuScreen* menu() const { return m_menu; }
    DisplayMode displayMode() const { return m_displayMode; }
    QRect contentRect() const;

    // What the menu and the modules use of the main window.
    QSize screenSize() const override;
    QWidget* menuWidget() const override;
    ModuleScreen* openModule() const override;
    void moduleOpening(ModuleScreen* module) override;
    void moduleInPlace(ModuleScreen* module) override;
    void moduleClosed(ModuleScreen* module) override;

    void runWindowCommand(WindowCommand command);
    bool isCommandEnabled(WindowCommand command) const;
    // The caption buttons.
    void minimise();
    void toggleFullScreen();
    // Closes the open module; with none open, ends the program.
    void closeModuleOrEnd();
    void endProgram();

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    void followScreens();
    void followScreenChange();
    void createCaptionButtons();
    void placeCaptionButtons();
    void relayout();
    void paintBackground();
    void applyWindowGeometry();
    void setDisplayMode(DisplayMode mode);
    void restoreFromMinimised();
    bool onTitleArea(const QPoint& pos) const;

    MenuScreen* m_menu = nullptr;
    ChildSwitch* m_childSwitch = nullptr;
    QPointer<QScreen> m_screen; // the monitor the window is on
    QTimer m_replaceTimer;
    QPointer<ModuleScreen> m_module;
    DisplayMode m_displayMode = DisplayMode::FullScreen;
    SkinButton* m_minimiseButton = nullptr;
    SkinButton* m_toggleButton = nullptr;
    SkinButton* m_closeButton = nullptr;
    QImage m_backgroundTile; // full screen: the pattern around the content
    QImage m_titleStrip;     // window mode: the caption strip
    bool m_dragArmed = false;
    bool m_manualDrag = false;
    QPoint m_dragOffset;
    bool m_ending = false;
    bool m_forwardingEscape = false;
    bool m_relayouting = false;
    bool m_minimiseEnabled = true;
};
