#pragma once
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

// The contract between the main window and a learning module: a module is a
// child of the main window that slides in over the menu when it opens and
// slides out again when it closes.

enum class SlideFrom { Left, Right, Below, Above };
enum class SlideSchedule { Accelerating, Linear210, Linear230 };

struct ModuleSpec {
    int moduleNumber;  // 1..7, stored in theApp.m_nModule by the menu
    int timerId;       // the menu's launch timer id, kept in the host's m_nActiveModule
    SlideFrom from;
    SlideSchedule slideIn;
    SlideSchedule slideOut;
};

class CModuleDlg : public QWidget {
    Q_OBJECT
public:
    CModuleDlg(const ModuleSpec& moduleSpec, QWidget* host);
    ~CModuleDlg() override;

    const ModuleSpec& moduleSpec() const { return m_spec; }

    // Called by the menu right after construction: the module sets itself up
    // (reading its settings, building its screen) and ends with slideIn().
    virtual void OnInitDialog() = 0;

    // The return button, the main window's close button and Alt+F4 all end
    // here: stop timers, slide out, hand back to the menu, save and go away.
    virtual void OnCancel();

    bool isClosing() const { return m_closing; }

protected:
    // Called first by OnCancel.
    virtual void stopTimers() {}
    // Called once when the module is finally destroyed (settings are written here).
    virtual void saveSettings() {}
    // The last step of the module's own set-up: slide in over the menu.
    void slideIn();

private:
    ModuleSpec m_spec;
    bool m_closing = false;
};

using ModuleFactory = std::function<CModuleDlg*(QWidget* host)>;

// Modules announce themselves here; the menu opens the factory of a module
// number, and a button whose module is not registered opens nothing.
void registerModule(int moduleNumber, ModuleFactory factory);
ModuleFactory moduleFactory(int moduleNumber);

// The widths of the steps with which a slide covers distance pixels; they add
// up to exactly distance.
std::vector<int> slideSteps(SlideSchedule schedule, int distance);

// How far a module from the given side travels when it slides in over the
// menu (menu and host rectangles in screen coordinates, right/bottom exclusive).
int slideInDistance(SlideFrom from, const QRect& menu, const QRect& host);
// ... and when it slides out again from where it stands.
int slideOutDistance(SlideFrom from, const QRect& module, const QRect& host);

// One unit of travel towards the module's own side (a module from the left
// returns leftwards).
QPoint towardsSide(SlideFrom from);

// Moves module and menu together by the steps of the schedule, direction
// being each step's offset, drawing every frame on the screen. Input waits
// until the slide is over.
void runSlide(QWidget* host, QWidget* module, QWidget* menu, QPoint direction, SlideSchedule schedule,
              int distance);
