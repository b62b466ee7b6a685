#pragma once
#include "app/ModuleId.h"

#include <QElapsedTimer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class ModuleScreen;

// The contract between the main window and a learning module: a module is a
// child of the main window that slides in over the menu when it opens and
// slides out again when it closes.

enum class SlideFrom { Left, Right, Below, Above };
enum class SlideSchedule { Accelerating, Linear210, Linear230 };

struct ModuleSpec {
    ModuleId id;
    SlideFrom from;
    SlideSchedule slideIn;
    SlideSchedule slideOut;
};

// What the main window offers the menu and the modules. The menu opens
// modules through it; a module finds the menu it pushes away here and reports
// back when it has gone, and the host hands the keyboard back to the menu.
class ModuleHost {
public:
    virtual QSize screenSize() const = 0;
    // The menu, while it exists.
    virtual QWidget* menuWidget() const = 0;
    // The open module, if any.
    virtual ModuleScreen* openModule() const = 0;
    // Puts a module into its slot (by module number 1..7) before its set-up runs.
    virtual void setSlot(int moduleNumber, ModuleScreen* module) = 0;
    // The module has slid in: the menu's launch timer id of it, -1 for none.
    virtual void setActiveModule(int timerId) = 0;
    // Called by a module once it has slid out: clears its slot and gives
    // the menu and the module's button back.
    virtual void moduleClosed(ModuleScreen* module) = 0;

protected:
    ~ModuleHost() = default;
};

class ModuleScreen : public QWidget {
    Q_OBJECT
public:
    ModuleScreen(const ModuleSpec& moduleSpec, QWidget* host);
    ~ModuleScreen() override;

    const ModuleSpec& moduleSpec() const { return m_spec; }

    // Called by the menu right after construction: the module sets itself up
    // (reading its settings, building its screen) and ends with slideIn().
    virtual void setUp() = 0;

    // The return button, the main window's close button and Alt+F4 all end
    // here: stop timers, slide out, hand back to the menu, save and go away.
    virtual void returnToMenu();

    bool isClosing() const { return m_closing; }

    // The slide in is timed from the click that launched the module (its
    // set-up then takes from the first steps, not from the whole): elapsed
    // runs from the click, launchDelayMs is the designed wait before the slide.
    void timeSlideFrom(const QElapsedTimer& click, int launchDelayMs);

protected:
    // Escape does what the return button does, wherever the keyboard is in
    // the module; a module that reacts to Escape differently takes it first.
    void keyPressEvent(QKeyEvent* event) override;

    // Called first by returnToMenu.
    virtual void stopTimers() {}
    // Called once when the module is finally destroyed (settings are written here).
    virtual void saveSettings() {}
    // The last step of the module's own set-up: slide in over the menu.
    void slideIn();

private:
    ModuleSpec m_spec;
    bool m_closing = false;
    QElapsedTimer m_click;
    int m_launchDelayMs = 0;
};

using ModuleFactory = std::function<ModuleScreen*(QWidget* host)>;

// Modules announce themselves here; the menu opens the factory of a module
// number, and a button whose module is not registered opens nothing.
void registerModule(ModuleId id, ModuleFactory factory);
ModuleFactory moduleFactory(ModuleId id);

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

// The clock of an animation: milliseconds since it was due to start (the
// call may come later), and a wait.
struct FrameClock {
    std::function<qint64()> now;
    std::function<void(qint64 ms)> sleepFor;
};
// Due to start now, or dueMs after the moment started was started.
FrameClock steadyFrameClock();
FrameClock steadyFrameClock(const QElapsedTimer& started, qint64 dueMs);

// Shows frames 0 .. count - 1, frame i at i * frameMs on the clock, and
// returns at count * frameMs: the waits are shortened by the drawing time, and
// a frame that comes too late gives way to the one the clock has reached
// (the last one is always shown), so slow drawing never stretches the whole.
void paceFrames(int count, int frameMs, const std::function<void(int frame)>& show, const FrameClock& clock);

// One frame of a slide: moves module and menu to their places and puts on
// the screen at once what that changed, nothing else.
void showSlideFrame(QWidget* host, QWidget* module, QPoint modulePos, QWidget* menu, QPoint menuPos);

// The time a step of every slide is on the screen.
constexpr int kSlideStepMs = 10;

// Moves module and menu together by the steps of the schedule, direction
// being each step's offset, one step every kSlideStepMs by the clock. Input
// waits until the slide is over.
void runSlide(QWidget* host, QWidget* module, QWidget* menu, QPoint direction, SlideSchedule schedule,
              int distance, const FrameClock& clock = steadyFrameClock());
