#include "NameBadge.h"

#include "PictureIds.h"
#include "platform/Units.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

namespace {
// The skins (tools/artgen/art_menu.cpp): the face icon takes the left 40
// units, the face's middle is 19 units down, a pressed face sits 3 lower.
constexpr qreal kNameLeft = 40, kNameRightMargin = 13, kFaceMiddle = 19, kPressedDrop = 3;
constexpr int kLargestPx = 20, kSmallestPx = 14;
const QColor kOutline(0xA0, 0x44, 0x00); // the skin's hue, its label outline

QFont labelFont(int pixelSize)
{
    QFont font;
    // The menu buttons' face, colour emoji for what it lacks (names often
    // have some); the friendly face where the first is missing.
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji"),
                      pebble::faceFamily(pebble::Face::Cartoon)});
    font.setWeight(QFont::Bold);
    font.setPixelSize(pixelSize);
    return font;
}
bool isColourFont(const QRawFont& font)
{
    for (const char* table : {"CBLC", "COLR", "sbix"})
        if (!font.fontTable(table).isEmpty())
            return true;
    return false;
}

// The letters' outlines as the text is laid out, without those of colour
// glyphs (emoji): they bring their own edges, and asking a colour font for
// an outline leaves its glyphs undrawn by the text drawn after.
QPainterPath outlineOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF toBaseline(0, -line.ascent());
    QPainterPath outline;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        if (isColourFont(raw))
            continue;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] + toBaseline));
    }
    return outline;
}
} // namespace

NameBadge::NameBadge(QWidget* parent) : SkinButton(parent)
{
    setSkin({.normal = pics::MenuBadgeNormal,
             .down = pics::MenuBadgeDown,
             .over = pics::MenuBadgeOver,
             .mask = pics::MenuRecordButtonMask});
    setFocusPolicy(Qt::StrongFocus);
    setName(QString());
}

QRectF NameBadge::nameArea() const
{
    return QRectF(kNameLeft, 0, width() - kNameLeft - kNameRightMargin, kFaceMiddle * 2);
}

void NameBadge::setName(const QString& name)
{
    m_name = name;
    // Before a child is chosen the badge asks who is learning.
    setAccessibleName(name.isEmpty() ? QStringLiteral("谁在学习？") : name);
    fitName();
    update();
}

void NameBadge::fitName()
{
    // A name pasted with line breaks or tabs is shown on one line.
    const QString line = m_name.simplified();
    const qreal room = nameArea().width();
    for (int px = kLargestPx; px >= kSmallestPx; --px) {
        m_font = labelFont(px);
        if (QFontMetricsF(m_font).horizontalAdvance(line) <= room) {
            m_shown = line;
            m_outline = outlineOf(m_shown, m_font);
            return;
        }
    }
    // Qt cuts at grapheme boundaries: no half emoji or lone accent.
    m_shown = QFontMetricsF(m_font).elidedText(line, Qt::ElideRight, room);
    m_outline = outlineOf(m_shown, m_font);
}

void NameBadge::paintEvent(QPaintEvent* event)
{
    SkinButton::paintEvent(event);
    if (m_shown.isEmpty())
        return;
    const QRectF area = nameArea().translated(0, isDown() ? kPressedDrop : 0);
    const QFontMetricsF metrics(m_font);
    const QPointF baseline(area.center().x() - metrics.horizontalAdvance(m_shown) / 2,
                           area.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    // Outlined like the labels the generator draws: a rounded rim, then the
    // white letters (drawn as text, so colour glyphs keep their colours).
    painter.strokePath(m_outline.translated(baseline), QPen(kOutline, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setFont(m_font);
    painter.setPen(Qt::white);
    painter.drawText(baseline, m_shown);
}
