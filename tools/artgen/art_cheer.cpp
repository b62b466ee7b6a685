#include "ArtSink.h"
#include "ArtStyle.h"

// The short cheer a right answer gets on screen (platform/Cheer): the word
// of praise and the star its burst throws out.
namespace {

using namespace art;

// "真棒！" in the menu title's manner: red letters in a thick white rim
// with a soft shadow, so it reads on paper, chalkboard and cream alike.
void addPraiseWord(ArtSink& sink)
{
    QImage img = clearCanvas({240, 96});
    QPainter p(&img);
    smooth(p);
    TextStyle style;
    style.fill = pal::titleRed;
    style.outline = Qt::white;
    style.outlineWidth = 9;
    style.shadow = QColor(0x40, 0x2A, 0x10, 110);
    style.shadowOffset = {0, 4};
    drawFittedText(p, QRectF(6, 4, 228, 84), QStringLiteral("真棒！"), friendlyFont(72), 72, style);
    p.end();
    sink.png(pics::CheerPraiseWord, img);
}

// A golden star with a faint glow round it.
void addBurstStar(ArtSink& sink)
{
    QImage img = clearCanvas({44, 44});
    QPainter p(&img);
    smooth(p);
    QRadialGradient glow(QPointF(22, 22), 21);
    glow.setColorAt(0, QColor(0xFF, 0xF4, 0xB0, 150));
    glow.setColorAt(1, QColor(0xFF, 0xF4, 0xB0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(22, 22), 21, 21);
    drawStar(p, {22, 22}, 15, pal::sun, 0);
    p.end();
    sink.png(pics::CheerStar, img);
}

} // namespace

PEBBLE_ART(drawCheerArt)
{
    addPraiseWord(sink);
    addBurstStar(sink);
}
