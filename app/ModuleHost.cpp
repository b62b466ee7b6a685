#include "ModuleHost.h"

#include "CMainDlg.h"
#include "CtallyfoxDlg.h"
#include "platform/Sound.h"

#include <QThread>
#include <map>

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

CtallyfoxDlg* hostOf(const QWidget* module)
{
    return qobject_cast<CtallyfoxDlg*>(module->parentWidget());
}

} // namespace

void registerModule(int moduleNumber, ModuleFactory factory)
{
    factories()[moduleNumber] = std::move(factory);
}

ModuleFactory moduleFactory(int moduleNumber)
{
    auto it = factories().find(moduleNumber);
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

void runSlide(QWidget* host, QWidget* module, QWidget* menu, QPoint direction, SlideSchedule schedule,
              int distance)
{
    for (int step : slideSteps(schedule, distance)) {
        module->move(module->pos() + direction * step);
        menu->move(menu->pos() + direction * step);
        // Painted and flushed at once; queued input is handled after the slide.
        host->repaint();
        QThread::msleep(10);
    }
}

CModuleDlg::CModuleDlg(const ModuleSpec& moduleSpec, QWidget* host) : QWidget(host), m_spec(moduleSpec) {}

CModuleDlg::~CModuleDlg() = default;

void CModuleDlg::slideIn()
{
    CtallyfoxDlg* host = hostOf(this);
    QWidget* menu = host ? host->m_pMainDlg : nullptr;
    if (!menu) {
        // Without the main window (a screen on its own) there is nothing to push away.
        show();
        raise();
        return;
    }
    pebble::playSound(QStringLiteral("wav/slipcome.wav"));
    const int distance = slideInDistance(m_spec.from, globalRect(menu), globalRect(host));
    setGeometry(menu->geometry().translated(towardsSide(m_spec.from) * distance));
    show();
    raise();
    activateWindow();
    runSlide(host, this, menu, -towardsSide(m_spec.from), m_spec.slideIn, distance);
}

void CModuleDlg::OnCancel()
{
    if (m_closing)
        return;
    m_closing = true;
    stopTimers();

    CtallyfoxDlg* host = hostOf(this);
    CMainDlg* menu = host ? host->m_pMainDlg : nullptr;
    if (menu) {
        pebble::playSound(QStringLiteral("wav/slipgo.wav"));
        menu->show();
        const int distance = slideOutDistance(m_spec.from, globalRect(this), globalRect(host));
        menu->setGeometry(geometry().translated(-towardsSide(m_spec.from) * distance));
        if (distance > 0)
            runSlide(host, this, menu, towardsSide(m_spec.from), m_spec.slideOut, distance);
        menu->moduleClosed(m_spec.moduleNumber);
    }
    if (host)
        host->moduleClosed(this);
    saveSettings();
    hide();
    deleteLater();
}
