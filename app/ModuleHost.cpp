#include "ModuleHost.h"

#include "ModuleRegistry.h"

#include "platform/Animation.h"
#include "platform/Sound.h"
#include "platform/Timing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// One step of a schedule: the width of the next step after travelled pixels.
struct StepRule {
    // Both values carry over from step to step, so each slide needs a fresh StepRule.
    int s = 0;
    int k = 1;

    int next(SlideSchedule schedule, int travelled, int distance)
    {
        const int remaining = distance - travelled;
        switch (schedule) {
        // Starts with ten steps of 1, then the growth itself grows: 2, 4, 7, 11, up to 46 once 150
        // pixels are passed. That width holds until fewer than 150 remain, then shrinks 36, 27,
        // 19, 12, 6, 1.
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
        // The width changes by 1 a step: ten steps of 1, then 2, 3 and so on to 20, where 219
        // pixels are covered. It stays there until fewer than 210 remain.
        case SlideSchedule::Linear210:
            if (travelled <= 9)
                s = 1;
            else if (travelled < 210)
                ++s;
            else if (remaining < 210 && s > 1)
                --s;
            break;
        // As above with fifteen steps of 1 at the start and limits that include 230, which gives a
        // top width of 21.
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
        // The cap makes the last step land exactly on the distance.
        return std::min(s, remaining);
    }
};

QRect globalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

int rightOf(const QRect& r) { return r.x() + r.width(); }
int bottomOf(const QRect& r) { return r.y() + r.height(); }

ModuleHost* hostOf(const QWidget* module) { return dynamic_cast<ModuleHost*>(module->parentWidget()); }

} // namespace

std::vector<int> slideSteps(SlideSchedule schedule, int distance)
{
    std::vector<int> steps;
    StepRule rule;
    // Each step is at least 1 and at most what remains, so the loop ends exactly at distance. Zero
    // or a negative distance gives no steps.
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
    case SlideFrom::Left:
        return rightOf(menu) - host.x();
    case SlideFrom::Right:
        return rightOf(host) - menu.x();
    case SlideFrom::Below:
        return bottomOf(host) - menu.y();
    case SlideFrom::Above:
        return bottomOf(menu) - host.y();
    }
    return 0;
}

int slideOutDistance(SlideFrom from, const QRect& module, const QRect& host)
{
    switch (from) {
    case SlideFrom::Left:
    case SlideFrom::Right:
        return rightOf(module) - host.x();
    case SlideFrom::Below:
        return bottomOf(host) - module.y();
    case SlideFrom::Above:
        return bottomOf(module) - host.y();
    }
    return 0;
}

QPoint towardsSide(SlideFrom from)
{
    switch (from) {
    case SlideFrom::Left:
        return {-1, 0};
    case SlideFrom::Right:
        return {1, 0};
    case SlideFrom::Below:
        return {0, 1};
    case SlideFrom::Above:
        return {0, -1};
    }
    return {};
}

SlideStart slideStart(int frameCount, qint64 lateMs)
{
    const int last = std::max(frameCount - 1, 0);
    const int first = int(std::clamp<qint64>(lateMs / kSlideStepMs, 0, last));
    return {first, std::max<qint64>(qint64(first + 1) * kSlideStepMs - lateMs, 0)};
}

void showSlideFrame(QWidget* host, QWidget* module, QPoint modulePos, QWidget* menu, QPoint menuPos)
{
    // Moving marks just the uncovered and newly covered parts for painting;
    // they are painted and flushed within the frame, so what the screen shows
    // keeps to the frame's time however long drawing takes.
    module->move(modulePos);
    menu->move(menuPos);
    QCoreApplication::sendPostedEvents(host->window(), QEvent::UpdateRequest);
}

void queueSlide(pebble::Animation& animation, const Slide& slide, std::function<qint64()> lateness)
{
    const std::vector<int> steps = slideSteps(slide.schedule, slide.distance);
    if (steps.empty())
        return;
    std::vector<int> travelled(steps.size());
    std::partial_sum(steps.begin(), steps.end(), travelled.begin());
    // Where the two stand is taken as the slide begins, not when it is queued.
    animation.then([&animation, slide, travelled, lateness] {
        const QPointer<QWidget> module(slide.module);
        const QPointer<QWidget> menu(slide.menu);
        const QPoint moduleFrom = module->pos();
        const QPoint menuFrom = menu->pos();
        const auto show = [=](int frame) {
            if (!module || !menu)
                return;
            const QPoint offset = slide.direction * travelled[std::size_t(frame)];
            showSlideFrame(slide.host, module, moduleFrom + offset, menu, menuFrom + offset);
        };
        const int count = int(travelled.size());
        const SlideStart start = slideStart(count, lateness ? lateness() : 0);
        show(start.firstFrame);
        animation.wait(int(start.waitMs));
        const int next = start.firstFrame + 1;
        animation.frames(count - next, kSlideStepMs, [show, next](int frame) { show(frame + next); });
    });
}

namespace {
// A screen reader names the screen as the menu names its button.
QString screenName(ModuleId id)
{
    const ModuleRegistration* registration = registeredModule(id);
    if (registration && registration->menuButton && registration->menuButton->skin.caption)
        return QString::fromUtf8(registration->menuButton->skin.caption);
    return id == ModuleId::Progress ? QStringLiteral("成长记录") : QString();
}
} // namespace

ModuleScreen::ModuleScreen(const ModuleInfo& moduleInfo, QWidget* host) : QWidget(host), m_info(moduleInfo)
{
    setAccessibleName(screenName(moduleInfo.id));
}

// The slide belongs to the main window (it swallows input there), not to the
// module: it goes with the module all the same.
ModuleScreen::~ModuleScreen() { delete m_slide.data(); }

pebble::Animation& ModuleScreen::slide()
{
    if (!m_slide)
        m_slide = new pebble::Animation(parentWidget());
    return *m_slide;
}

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
        m_stage = Stage::InPlace;
        afterSlideIn();
        return;
    }
    m_stage = Stage::SlidingIn;
    const qint64 setUpMs = m_click.isValid() ? m_click.elapsed() : 0;
    pebble::playSound(SoundId::ModuleComes);
    const int distance = slideInDistance(m_info.from, globalRect(menu), globalRect(host));
    setGeometry(menu->geometry().translated(towardsSide(m_info.from) * distance));
    m_slideInStart = pos();
    show();
    raise();
    activateWindow();
    std::function<qint64()> lateness;
    if (m_click.isValid())
        lateness = [click = m_click, delayMs = m_launchDelayMs] { return click.elapsed() - delayMs; };
    queueSlide(slide(), {host, this, menu, -towardsSide(m_info.from), m_info.slideIn, distance}, lateness);
    const qint64 designedMs = m_launchDelayMs + qint64(slideSteps(m_info.slideIn, distance).size()) * kSlideStepMs;
    slide().then([this, setUpMs, designedMs] { arrive(setUpMs, designedMs); });
}

void ModuleScreen::arrive(qint64 setUpMs, qint64 designedMs)
{
    m_stage = Stage::InPlace;
    if (m_click.isValid())
        pebble::reportTiming(
            QStringLiteral("slide-in of module %1: %2 ms from the click, designed %3 ms (set up after %4 ms)")
                .arg(moduleNumber(m_info.id))
                .arg(m_click.elapsed())
                .arg(designedMs)
                .arg(setUpMs));
    if (ModuleHost* host = hostOf(this))
        host->moduleInPlace(this);
    // Out of the slide's own step, so that what starts here (a dialog, a new
    // animation) runs from the event loop like anything else.
    QTimer::singleShot(0, this, [this] {
        if (m_stage == Stage::InPlace)
            afterSlideIn();
    });
}

void ModuleScreen::timeSlideFrom(const QElapsedTimer& click, int launchDelayMs)
{
    // Has to be set before OnInitDialog(), since slideIn() reads it there.
    m_click = click;
    m_launchDelayMs = launchDelayMs;
}

void ModuleScreen::landSlide()
{
    if (m_slide)
        m_slide->finish();
}

void ModuleScreen::returnToMenu()
{
    if (isClosing())
        return;
    const Stage stage = std::exchange(m_stage, Stage::SlidingOut);
    stopTimers();
    // A slide in still running stops where it stands; the way out starts there.
    if (m_slide)
        m_slide->stop();

    ModuleHost* host = hostOf(this);
    QWidget* menu = host && stage != Stage::SettingUp ? host->menuWidget() : nullptr;
    const int distance = menu ? slideOutDistance(*menu, stage == Stage::SlidingIn) : 0;
    if (distance <= 0) {
        finishClosing();
        return;
    }
    pebble::playSound(SoundId::ModuleGoes);
    queueSlide(slide(), {parentWidget(), this, menu, towardsSide(m_info.from), m_info.slideOut, distance});
    slide().then([this] { finishClosing(); });
}

int ModuleScreen::slideOutDistance(QWidget& menu, bool slidingIn)
{
    // Stopped on its way in: back the way it came, the menu still beside it.
    if (slidingIn)
        return (pos() - m_slideInStart).manhattanLength();
    menu.show();
    const int distance = ::slideOutDistance(m_info.from, globalRect(this), globalRect(parentWidget()));
    menu.setGeometry(geometry().translated(-towardsSide(m_info.from) * distance));
    return distance;
}

void ModuleScreen::finishClosing()
{
    m_stage = Stage::Closed;
    if (ModuleHost* host = hostOf(this))
        host->moduleClosed(this);
    saveSettings();
    hide();
    deleteLater();
}
