#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>


class ModuleHost;
class SkinButton;
class QKeyEvent;
class QTimer;
class NameBadge;
class QAbstractButton;
class SchoolSign;

// One button of the menu: which module it opens (0 for the web page button),
// the launch timer id the host keeps while the module is open, and pictures.
struct MenuButtonSpec {
    int controlId;
    int dluY;          // top in dialog units; all sit at x = 7
    int moduleNumber;  // 0: the web page
    int timerId;
    int normal, down, over;
    int hoverIndex;
    int hoverPicture;
};

// The eight buttons, in the order of the menu's members.
const std::array<MenuButtonSpec, 8>& menuButtons();

// The menu: a column of skinned buttons, one per module and one for the web
// page, and a large picture of the module under the mouse or the keyboard.
class MenuScreen : public QWidget {
    Q_OBJECT
public:
    // A child of parent, opening modules through host (usually the same window).
    MenuScreen(QWidget* parent, ModuleHost* host);
    ~MenuScreen() override;

    void setUp();
    // The module slid out: the menu and its button take input again.
    void moduleClosed(int moduleNumber);

    int hoverIndex() const { return m_nHover; }
    SkinButton* button(int controlId) const;
    // Opens a module by its number, as its button would (8: the progress screen).
    void openModule(int moduleNumber);
    // Shows the current child's name on the badge.
    void refreshBadge();
    NameBadge* badge() const { return m_pBadge; }
    SkinButton* progressButton() const { return m_pProgress; }
    SchoolSign* schoolSign() const { return m_pSchoolSign; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onButtonClicked(int index);
    void launch(int index);
    void drawHoverPicture();
    void showHoverPictureOf(std::size_t index);
    // Tab and the arrows go round the buttons, Enter and Space press them.
    bool onButtonKey(std::size_t index, const QKeyEvent& key);
    void focusNeighbour(std::size_t index, int direction);
    void openHomepage();
    void launchModule(int moduleNumber, int timerId, QAbstractButton* button);
    void createRecordButtons();

    ModuleHost* m_pHost;
    std::array<SkinButton*, 8> m_buttons{};
    std::array<QTimer*, 8> m_timers{};
    // Painted straight from the shared pictures: a menu-sized back buffer
    // would only copy them once more (megabytes on a scaled screen).
    QImage m_background;
    QImage m_hoverPicture;
    QElapsedTimer m_click; // the last click on a module's button
    int m_nHover = 0;
    bool m_bLaunching = false;
    NameBadge* m_pBadge = nullptr;
    SkinButton* m_pProgress = nullptr;
    SchoolSign* m_pSchoolSign = nullptr;
};
