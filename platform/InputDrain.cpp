/*
 * Runs a blocking move, then processes the pending events under a temporary application-wide
 * filter that swallows user input for one window. A depth count leaves this to the outermost move,
 * and a flag turns away moves requested by the events being processed.
 */
#include "platform/InputDrain.h"

#include "platform/UserInput.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace pebble {

namespace {

class QueuedInputEater : public QObject {
public:
    explicit QueuedInputEater(QWidget* window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets an event through; true drops it.
        if (event->type() == QEvent::MouseMove || !isUserInput(event->type()))
            return false;
        if (auto* widget = qobject_cast<QWidget*>(watched))
            return widget->window() == m_window;
        // Native input reaches the QWindow before any widget, so it has to be stopped here too.
        if (auto* handle = qobject_cast<QWindow*>(watched))
            return handle == m_window->windowHandle();
        return false;
    }

private:
    QWidget* m_window;
};

int s_depth = 0;
bool s_draining = false;

} // namespace

void runBlockingMove(QWidget* screen, const std::function<void()>& move)
{
    if (s_draining)
        return;
    ++s_depth;
    move();
    --s_depth;
    if (s_depth > 0)
        return;
    QueuedInputEater eater(screen->window());
    QCoreApplication::instance()->installEventFilter(&eater);
    s_draining = true;
    QCoreApplication::processEvents();
    s_draining = false;
    QCoreApplication::instance()->removeEventFilter(&eater);
}

} // namespace pebble
