/*
 * Shows or hides a small painted sign according to the state of a SchoolSync. follow() runs once
 * at construction and again on each of two signals, and sets both tooltip and visibility. The
 * painting depends on the widget's size alone.
 */
#include "SchoolSign.h"

#include "record/sync/SchoolSync.h"

#include <QPainter>
#include <QPainterPath>

SchoolSign::SchoolSign(QWidget* parent, SchoolSync* sync) : QWidget(parent), m_sync(sync)
{
    setFixedSize(26, 26);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
    // Leaving before the connections means follow(), which uses m_sync unchecked, is never reached
    // with a null one.
    if (!sync)
        return;
    connect(sync, &SchoolSync::stateChanged, this, &SchoolSign::follow);
    // The state can stay Failing while the error text differs, so each attempt refreshes the
    // tooltip too.
    connect(sync, &SchoolSync::attempted, this, &SchoolSign::follow);
    follow();
}

void SchoolSign::follow()
{
    const SyncState state = m_sync->state();
    const bool shown = state == SyncState::Failing || state == SyncState::SetAside;
    if (state == SyncState::Failing)
        setToolTip(QStringLiteral("%1\n学习记录先保存在这台电脑上，问题解决后会自动发送。")
                       .arg(m_sync->lastError().simplified()));
    else if (state == SyncState::SetAside)
        setToolTip(m_sync->lastError().simplified());
    setVisible(shown);
}

// A grey cloud with a small amber mark: noticed by a teacher, not alarming to a child.
void SchoolSign::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    QPainterPath cloud;
    cloud.addEllipse(QRectF(w * 0.08, h * 0.38, w * 0.42, h * 0.38));
    cloud.addEllipse(QRectF(w * 0.28, h * 0.18, w * 0.46, h * 0.5));
    cloud.addEllipse(QRectF(w * 0.5, h * 0.36, w * 0.42, h * 0.4));
    cloud.addRoundedRect(QRectF(w * 0.2, h * 0.5, w * 0.6, h * 0.26), h * 0.1, h * 0.1);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0x9A, 0xA5, 0xB1));
    // Merges the four overlapping shapes into one outline; otherwise the white pen would also draw
    // the edges inside the cloud.
    painter.drawPath(cloud.simplified());
    const QRectF dot(w * 0.56, h * 0.5, w * 0.42, h * 0.44);
    painter.setBrush(QColor(0xF2, 0x9E, 0x2E));
    painter.drawEllipse(dot);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    const qreal x = dot.center().x();
    painter.drawLine(QPointF(x, dot.top() + dot.height() * 0.25), QPointF(x, dot.top() + dot.height() * 0.55));
    // The round cap turns this single point into the dot of the exclamation mark, at about y 21.7
    // of 26, below a stroke that ends near 19.3.
    painter.drawPoint(QPointF(x, dot.top() + dot.height() * 0.76));
}
