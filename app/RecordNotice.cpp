/*
 * Tells a message on a label laid over the program's main window. tell() looks up that window,
 * reuses the notice already parented to it or makes one, and showMessage() fills, places and shows
 * it and starts the timer that hides it again. While the notice is visible, an event filter on the
 * window places it anew after a resize and raises it over children added later.
 */
#include "RecordNotice.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace {

// The program's own window: the largest one shown that is not a dialog or
// a popup (the window buttons are windows of their own).
QWidget* programWindow()
{
    QWidget* chosen = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Qt::Popup is several bits, one of them shared with ordinary windows, so the whole mask
        // is compared; a plain test for non-zero would skip the main window too.
        if (!widget->isVisible() || qobject_cast<QDialog*>(widget) || (widget->windowFlags() & Qt::Popup) == Qt::Popup)
            continue;
        if (!chosen || widget->width() * widget->height() > chosen->width() * chosen->height())
            chosen = widget;
    }
    return chosen;
}

} // namespace

RecordNotice::RecordNotice(QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("recordNotice"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel#recordNotice { background: rgba(40, 40, 40, 215); color: white; "
                                 "border-radius: 8px; padding: 8px 16px; }"));
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
    hide();
}

void RecordNotice::tell(const QString& message)
{
    QWidget* window = programWindow();
    if (!window) {
        // Told before the window is up: said as soon as it is.
        QTimer::singleShot(500, qApp, [message] { tell(message); });
        return;
    }
    // The empty name matches any notice, so one label per window is reused and messages replace
    // each other instead of piling up.
    auto* notice = window->findChild<RecordNotice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice)
        notice = new RecordNotice(window);
    notice->showMessage(message);
}

void RecordNotice::showMessage(const QString& message)
{
    setText(message);
    setAccessibleName(message);
    place();
    show();
    raise();
    m_hide.start(kShownMs);
}

void RecordNotice::place()
{
    const QWidget* window = parentWidget();
    QFont font = this->font();
    // The font comes first because heightForWidth() depends on it. A window 768 high gives 19
    // pixels; small windows stop at 12.
    font.setPixelSize(std::max(12, window->height() / 40));
    setFont(font);
    const int width = window->width() * 2 / 3;
    setFixedWidth(width);
    const int height = heightForWidth(width);
    setFixedHeight(height);
    move((window->width() - width) / 2, window->height() - height - window->height() / 30);
}

bool RecordNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    else if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible())
        QTimer::singleShot(0, this, &QWidget::raise); // stays above a screen sliding in
    return QLabel::eventFilter(watched, event);
}
