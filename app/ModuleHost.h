#pragma once
#include "app/ModuleId.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

namespace pebble {
class Animation;
}
class ModuleScreen;

// The contract between the main window and a learning module: a module is a
// child of the main window that slides in over the menu when it opens and
// slides out again when it closes. Slides play from the event loop; while one
// runs, clicks and keys on the main window are swallowed and Escape lands it.

enum class SlideFrom {
    Left,
    Right,
    Below,
    Above
};
enum class SlideSchedule {
    Accelerating,
    Linear210,
    Linear230
};

struct ModuleInfo {
    ModuleId id;
    SlideFrom from;
    SlideSchedule slideIn;
    SlideSchedule slideOut;
};

// What the main window offers the menu and the modules. The menu opens
// modules through it; a module finds the menu it pushes away here and reports
// when it stands in place and when it has gone.
class ModuleHost {
public:
    virtual QSize screenSize() const = 0;
    // The menu, while it exists.
    virtual QWidget* menuWidget() const = 0;
    // The open module, from its set-up until it has slid out again. There is
    // never more than one.
    virtual ModuleScreen* openModule() const = 0;
    // The menu has made module and is about to set it up.
    virtual void moduleOpening(ModuleScreen* module) = 0;
    // The module has slid in and covers the content: the menu goes behind it.
    virtual void moduleInPlace(ModuleScreen* module) = 0;
    // The module has slid out: the menu and the module's button take input again.
    virtual void moduleClosed(ModuleScreen* module) = 0;

protected:
    ~ModuleHost() = default;
};

class ModuleScreen : public QWidget {
    Q_OBJECT
public:
    enum class Stage {
        SettingUp,
        SlidingIn,
        InPlace,
        SlidingOut,
        Closed
    };

    ModuleScreen(const ModuleInfo& moduleInfo, QWidget* host);
    ~ModuleScreen() override;

    const ModuleInfo& moduleInfo() const { return m_info; }

    // Called by the menu right after construction: the module sets itself up
    // (reading its settings, building its screen) and ends with slideIn().
    virtual void setUp() = 0;

    // The return button, the main window's close button and Alt+F4 all end
    // here: stop timers, slide out (from wherever a slide in has got to),
    // hand back to the menu, save and go away.
    virtual void returnToMenu();

    Stage stage() const { return m_stage; }
    bool isInPlace() const { return m_stage == Stage::InPlace; }
    bool isClosing() const { return m_stage == Stage::SlidingOut || m_stage == Stage::Closed; }
    // Brings a running slide to its end at once, as Escape does.
    void landSlide();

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
    // The last step of the module's own set-up: starts the slide in over the
    // menu and returns at once (without the main window the module simply shows).
    void slideIn();
    // Called once the module stands in place, soon after the slide in has
    // ended (at once without the main window): what must not start during
    // the slide, such as a settings dialog, starts here.
    virtual void afterSlideIn() {}

private:
    pebble::Animation& slide();
    void arrive(qint64 setUpMs, qint64 designedMs);
    // Places the menu beside the module for the way out and tells how far that is.
    int slideOutDistance(QWidget& menu, bool slidingIn);
    void finishClosing();

    ModuleInfo m_info;
    Stage m_stage = Stage::SettingUp;
    QPointer<pebble::Animation> m_slide;
    QPoint m_slideInStart;
    QElapsedTimer m_click;
    int m_launchDelayMs = 0;
};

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

// The time a step of every slide is on the screen.
constexpr int kSlideStepMs = 10;

// How a slide of frameCount frames, frame i due i * kSlideStepMs after the
// slide's designed start, begins when it begins lateMs after that start
// (negative: early): firstFrame is shown at once, the next waitMs later, the
// rest every kSlideStepMs. Frames already due are left out, so a slow set-up
// never stretches the whole: it still ends frameCount * kSlideStepMs after its
// designed start (or with its last frame shown at once, when later still).
struct SlideStart {
    int firstFrame;
    qint64 waitMs;
};
SlideStart slideStart(int frameCount, qint64 lateMs);

// One frame of a slide: moves module and menu to their places and puts on
// the screen at once what that changed, nothing else.
void showSlideFrame(QWidget* host, QWidget* module, QPoint modulePos, QWidget* menu, QPoint menuPos);

// Module and menu moving together by the steps of schedule, each step's
// offset being direction.
struct Slide {
    QWidget* host;
    QWidget* module;
    QWidget* menu;
    QPoint direction;
    SlideSchedule schedule;
    int distance;
};

// Queues the slide's frames on animation, one step every kSlideStepMs (late
// frames left out, as Animation does). lateness, asked as the slide begins,
// tells how many milliseconds after its designed start that is; none: on time.
void queueSlide(pebble::Animation& animation, const Slide& slide, std::function<qint64()> lateness = {});
