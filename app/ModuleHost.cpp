#include "ModuleHost.h"

#include "platform/Sound.h"
#include "platform/Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

namespace {

std::map<int, ModuleFactory>& factories()
{
    static std::map<int, ModuleFactory> map;
    return map;
}

// One step of a schedule: the width of the next step after travelled pixels.
struct StepRule {
    int s = 0;
    int k = 1;

    int next(SlideSchedule schedule, int travelled, int distance)
    {
        const int remaining = distance - travelled;
        switch (schedule) {
        case SlideSchedule::Accelerating:
            if (travelled <= 9) {
                s = 1;
            } else if (travelled < 150) {
                s += k;
                ++k;
            } else if (remaining < 150 && s > 1) {
                s -= k;
                --k;
            }
            break;
        case SlideSchedule::Linear210:
            if (travelled <= 9)
                s = 1;
            else if (travelled < 210)
                ++s;
            else if (remaining < 210 && s > 1)
                --s;
            break;
        case SlideSchedule::Linear230:
            if (travelled <= 14)
                s = 1;
            else if (travelled <= 230)
                ++s;
            else if (remaining <= 230 && s > 1)
                --s;
            break;
        }
        // Distances too short for the schedule's ramps would otherwise stall
        // or overshoot; the ones in use never get here.
        s = std::max(s, 1);
        return std::min(s, remaining);
    }
};

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

int rightOf(const QRect& r) { return r.x() + r.width(); }
int bottomOf(const QRect& r) { return r.y() + r.height(); }

ModuleHost* hostOf(const QWidget* module)
{
    return dynamic_cast<ModuleHost*>(module->parentWidget());
}

} // namespace

void registerModule(ModuleId id, ModuleFactory factory)
{
    factories()[moduleNumber(id)] = std::move(factory);
}

ModuleFactory moduleFactory(ModuleId id)
{
    auto it = factories().find(moduleNumber(id));
    return it == factories().end() ? ModuleFactory() : it->second;
}

std::vector<int> slideSteps(SlideSchedule schedule, int distance)
{
    std::vector<int> steps;
    StepRule rule;
    for (int travelled = 0; travelled < distance;) {
        const int step = rule.next(schedule, travelled, distance);
        steps.push_back(step);
        travelled += step;
    }
    return steps;
}

int slideInDistance(SlideFrom from, const QRect& menu, const QRect& host)
{
    switch (from) {
    case SlideFrom::Left: return rightOf(menu) - host.x();
    case SlideFrom::Right: return rightOf(host) - menu.x();
    case SlideFrom::Below: return bottomOf(host) - menu.y();
    case SlideFrom::Above: return bottomOf(menu) - host.y();
    }
    return 0;
}

int slideOutDistance(SlideFrom from, const QRect& module, const QRect& host)
{
    switch (from) {
    case SlideFrom::Left:
    case SlideFrom::Right: return rightOf(module) - host.x();
    case SlideFrom::Below: return bottomOf(host) - module.y();
    case SlideFrom::Above: return bottomOf(module) - host.y();
    }
    return 0;
}

QPoint towardsSide(SlideFrom from)
{
    switch (from) {
    case SlideFrom::Left: return {-1, 0};
    case SlideFrom::Right: return {1, 0};
    case SlideFrom::Below: return {0, 1};
    case SlideFrom::Above: return {0, -1};
    }
    return {};
}

FrameClock steadyFrameClock()
{
    QElapsedTimer started;
    started.start();
    return steadyFrameClock(started, 0);
}

FrameClock steadyFrameClock(const QElapsedTimer& started, qint64 dueMs)
{
    return {[started, dueMs] { return started.elapsed() - dueMs; }, [](qint64 ms) { QThread::msleep(ms); }};
}

void paceFrames(int count, int frameMs, const std::function<void(int frame)>& show, const FrameClock& clock)
{
    frameMs = std::max(frameMs, 1);
    auto waitUntil = [&](qint64 due) {
        const qint64 left = due - clock.now();
        if (left > 0)
            clock.sleepFor(left);
    };
    for (int frame = 0; frame < count; ++frame) {
        // Late: the frames whose time has passed are left out.
        const int due = int(std::clamp<qint64>(clock.now() / frameMs, 0, count - 1));
        frame = std::max(frame, due);
        show(frame);
        waitUntil(qint64(frame + 1) * frameMs);
    }
}

void showSlideFrame(QWidget* host, QWidget* module, QPoint modulePos, QWidget* menu, QPoint menuPos)
{
    // Moving marks just the uncovered and newly covered parts for painting;
    // they are painted and flushed now rather than when the event loop comes
    // round, which it does not during a slide. Input stays queued.
    module->move(modulePos);
    menu->move(menuPos);
    QCoreApplication::sendPostedEvents(host->window(), QEvent::UpdateRequest);
}

void runSlide(QWidget* host, QWidget* module, QWidget* menu, QPoint direction, SlideSchedule schedule,
              int distance, const FrameClock& clock)
{
    const std::vector<int> steps = slideSteps(schedule, distance);
    std::vector<int> travelled(steps.size());
    std::partial_sum(steps.begin(), steps.end(), travelled.begin());
    const QPoint moduleFrom = module->pos();
    const QPoint menuFrom = menu->pos();
    paceFrames(
        int(steps.size()), kSlideStepMs,
        [&](int frame) {
            const QPoint offset = direction * travelled[std::size_t(frame)];
            showSlideFrame(host, module, moduleFrom + offset, menu, menuFrom + offset);
        },
        clock);
}

ModuleScreen::ModuleScreen(const ModuleSpec& moduleSpec, QWidget* host) : QWidget(host), m_spec(moduleSpec) {}

ModuleScreen::~ModuleScreen() = default;

void ModuleScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    returnToMenu();
}

void ModuleScreen::slideIn()
{
    QWidget* host = parentWidget();
    QWidget* menu = hostOf(this) ? hostOf(this)->menuWidget() : nullptr;
    if (!menu) {
        // Without the main window (a screen on its own) there is nothing to push away.
        show();
        raise();
        return;
    }
    const qint64 setUpMs = m_click.isValid() ? m_click.elapsed() : 0;
    pebble::playSound(QStringLiteral("wav/slipcome.wav"));
    const int distance = slideInDistance(m_spec.from, globalRect(menu), globalRect(host));
    setGeometry(menu->geometry().translated(towardsSide(m_spec.from) * distance));
    show();
    raise();
    activateWindow();
    const FrameClock clock = m_click.isValid() ? steadyFrameClock(m_click, m_launchDelayMs) : steadyFrameClock();
    const qint64 steps = qint64(slideSteps(m_spec.slideIn, distance).size());
    runSlide(host, this, menu, -towardsSide(m_spec.from), m_spec.slideIn, distance, clock);
    if (m_click.isValid())
        pebble::reportTiming(QStringLiteral("slide-in of module %1: %2 ms from the click, designed %3 ms (set up after %4 ms)")
                                 .arg(moduleNumber(m_spec.id))
                                 .arg(m_click.elapsed())
                                 .arg(m_launchDelayMs + steps * kSlideStepMs)
                                 .arg(setUpMs));
}

void ModuleScreen::timeSlideFrom(const QElapsedTimer& click, int launchDelayMs)
{
    m_click = click;
    m_launchDelayMs = launchDelayMs;
}

void ModuleScreen::returnToMenu()
{
    if (m_closing)
        return;
    m_closing = true;
    stopTimers();

    ModuleHost* host = hostOf(this);
    QWidget* menu = host ? host->menuWidget() : nullptr;
    if (menu) {
        pebble::playSound(QStringLiteral("wav/slipgo.wav"));
        menu->show();
        const int distance = slideOutDistance(m_spec.from, globalRect(this), globalRect(parentWidget()));
        menu->setGeometry(geometry().translated(-towardsSide(m_spec.from) * distance));
        if (distance > 0)
            runSlide(parentWidget(), this, menu, towardsSide(m_spec.from), m_spec.slideOut, distance);
    }
    if (host)
        host->moduleClosed(this);
    saveSettings();
    hide();
    deleteLater();
}
