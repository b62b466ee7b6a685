#pragma once
#include "app/ModuleId.h"
#include "app/ModuleRegistry.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

class ModuleHost;
class SkinButton;
class QKeyEvent;
class QTimer;
class NameBadge;
class QAbstractButton;
class SchoolSign;

// One button of the menu's column: a registered module's, or the web page's.
struct MenuEntry {
    std::optional<ModuleId> module; // none: the web page
    MenuButton button;
};

// The column from top to bottom (by the buttons' tops): the button of every
// registered module that has one, and the web page's.
std::vector<MenuEntry> menuEntries();

// The menu: a column of skinned buttons, one per module and one for the web
// page, and a large picture of the module under the mouse or the keyboard.
class MenuScreen : public QWidget {
    Q_OBJECT
public:
    // A child of parent, opening modules through host (usually the same window).
    MenuScreen(QWidget* parent, ModuleHost* host);
    ~MenuScreen() override;

    void setUp();
    // The module has slid in over the menu: the menu goes behind it.
    void moduleInPlace();
    // The module slid out: the menu and its button take input again.
    void moduleClosed(ModuleId id);

    // The large picture shown now (a picture id).
    int shownPicture() const { return m_shownPicture; }
    // The module's button in the column, or nullptr.
    SkinButton* button(ModuleId id) const;
    SkinButton* webPageButton() const;
    // 今日练习: above the column, first in the keyboard's round.
    SkinButton* dailyButton() const { return m_daily; }
    // Opens a module as its button would (成长记录 too). Asked while another
    // module is still sliding out, it opens once that one has gone.
    void openModule(ModuleId id);
    // Shows the current child's name on the badge.
    void refreshBadge();
    NameBadge* badge() const { return m_badge; }
    SkinButton* progressButton() const { return m_progress; }
    SchoolSign* schoolSign() const { return m_schoolSign; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class SlotAction {
        Module,
        WebPage,
        DailyPractice
    };
    struct Slot {
        MenuEntry entry;
        SlotAction action = SlotAction::Module;
        SkinButton* button = nullptr;
        QTimer* launchTimer = nullptr;
    };

    void createColumn();
    void pressButton(std::size_t index);
    void drawHoverPicture();
    void showPictureOf(std::size_t index);
    // Tab and the arrows go round the buttons, Enter and Space press them.
    bool navigateOrPress(std::size_t index, const QKeyEvent& key);
    void focusNeighbour(std::size_t index, int direction);
    void openHomepage();
    void launchModule(ModuleId id, QAbstractButton* button);
    QAbstractButton* buttonOpening(ModuleId id) const;
    void createRecordButtons();
    void addDailyButton();
    void startDailyPractice();

    ModuleHost* m_host;
    std::vector<Slot> m_column; // top to bottom: the order of Tab and the arrows
    // Painted straight from the shared pictures: a menu-sized back buffer
    // would only copy them once more (megabytes on a scaled screen).
    QImage m_background;
    QImage m_hoverPicture;
    int m_shownPicture = 0;
    QElapsedTimer m_click; // the click that launches a module, while its timer runs
    std::optional<ModuleId> m_waitingToOpen;
    bool m_launching = false;
    NameBadge* m_badge = nullptr;
    SkinButton* m_progress = nullptr;
    SkinButton* m_daily = nullptr;
    QAbstractButton* m_openedBy = nullptr; // the button of the module open now
    SchoolSign* m_schoolSign = nullptr;
};
