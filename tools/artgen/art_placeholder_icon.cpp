/*
 * Paints two ellipses, both centred on (32, 32), on a transparent canvas and ends the painter
 * before the sink gets the image.
 */
#include "ArtSink.h"

#include <QPainter>

// The program's icon: a pebble with a bead.
PEBBLE_ART(drawProgramIcon)
{
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x4F, 0xA3, 0xE0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(4, 8, 56, 48);
    p.setBrush(QColor(0xFF, 0xC8, 0x3D));
    p.drawEllipse(22, 22, 20, 20);
    p.end();
    sink.icon(128, icon);
}
