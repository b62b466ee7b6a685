#pragma once
#include "ModuleHost.h"
#include "ShellGeometry.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>

class MenuScreen;
class SkinButton;

// The program's main window: full screen (or a 981 x 727 window), a
// background, three caption buttons, and the menu or one open module in the
// content rectangle.
class MainWindow : public QWidget, public ModuleHost {
    Q_OBJECT
public:
    // Commands of the window menu, as numbered by the menu they come from.
    enum SysCommand { kCmdMinimise = 32, kCmdRestore = 48, kCmdMaximise = 64, kCmdClose = 0xF060 };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Builds the window and the menu and shows it full screen.
    void setUp();

    MenuScreen* m_pMenu = nullptr;
    int m_nActiveModule = -1; // launch timer id of the open module, -1 while the menu shows

    // The module slots, by module number 1..7.
    ModuleScreen* slot(int moduleNumber) const;

    // What the menu and the modules use of the main window.
    QSize screenSize() const override;
    QWidget* menuWidget() const override;
    ModuleScreen* openModule() const override;
    void setSlot(int moduleNumber, ModuleScreen* module) override;
    void setActiveModule(int timerId) override;
    void moduleClosed(ModuleScreen* module) override;

    QRect contentRect() const;

    // Buttons and window menu commands.
    void OnSysCommand(int command);
    bool isCommandEnabled(int command) const;
    void OnMinimize();
    void OnToggle();
    void OnCloseButton();
    // Ends the program.
    void OnCancel();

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
    void createCaptionButtons();
    void placeCaptionButtons();
    void relayout();
    void paintBackground();
    void applyWindowGeometry();
    void enableCommandsFor(int displayMode);
    void restoreFromMinimised();
    bool onTitleArea(const QPoint& pos) const;

    SkinButton* m_btnMinimize = nullptr;
    SkinButton* m_btnToggle = nullptr;
    SkinButton* m_btnClose = nullptr;
    std::array<QPointer<ModuleScreen>, 9> m_pModules; // 1..7 the modules, 8 the progress screen
    QImage m_backgroundTile; // full screen: the pattern around the content
    QImage m_titleStrip;     // window mode: the caption strip
    bool m_bDragArmed = false;
    bool m_bManualDrag = false;
    QPoint m_dragOffset;
    bool m_bEnding = false;
    bool m_bForwardingEscape = false;
    bool m_bRelayouting = false;
    bool m_bRestoreEnabled = true;
    bool m_bMinimiseEnabled = true;
    bool m_bMaximiseEnabled = false;
};

// The main window, from the start of its set-up on.
extern MainWindow* g_pHost;
