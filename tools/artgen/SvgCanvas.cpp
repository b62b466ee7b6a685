/*
 * Turns QPainter calls into the text of an SVG document. The canvas presents itself to QPainter as
 * a 96 dpi device and hands over its paint engine, which keeps the latest painter state and writes
 * each shape or image as one group of markup. Gradients and clip paths collect in one string and
 * the drawn groups in another; document() joins the two, definitions first. State must therefore
 * reach the engine before the drawing that uses it, and the text is read after painting has ended.
 */
#include "SvgCanvas.h"

#include <QBuffer>
#include <QGradient>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <climits>

namespace {

// Six significant digits with a dot as the decimal sign whatever the locale, as SVG requires:
// 719.123456 becomes 719.123.
QString number(qreal v) { return QString::number(v, 'g', 6); }

QString colourAttributes(const char* what, const QColor& c)
{
    QString out = QStringLiteral(" %1=\"%2\"").arg(QLatin1String(what), c.name(QColor::HexRgb));
    // HexRgb leaves the alpha out, so a translucent colour needs its own attribute: alpha 70 of
    // 255 gives an opacity of 0.27451.
    if (c.alpha() != 255)
        out += QStringLiteral(" %1-opacity=\"%2\"").arg(QLatin1String(what), number(c.alphaF()));
    return out;
}

// SVG takes the six affine terms in the order QTransform names them, so a move by (10, 20) reads
// matrix(1 0 0 1 10 20). The perspective terms have no place in it.
QString matrix(const QTransform& t)
{
    return QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
        .arg(number(t.m11()), number(t.m12()), number(t.m21()), number(t.m22()), number(t.dx()), number(t.dy()));
}

QString pathData(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
            break;
        // Qt stores a cubic curve as three elements: this one holds the first control point, and
        // the two data elements after it hold the second control point and the end.
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
            // Steps over the two data elements already used; the loop's own increment then moves
            // on to the next command.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d;
}

} // namespace

// Claiming AllFeatures makes QPainter pass gradients, transforms and opacity through as they are
// instead of emulating them. Shapes without an override here, such as ellipses, arrive as paths or
// polygons through QPaintEngine's defaults.
class SvgEngine : public QPaintEngine {
public:
    SvgEngine() : QPaintEngine(AllFeatures) {}

    // Clears nothing: what a second painter draws on the same canvas is added after the first
    // one's drawing.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged as changed are copied; the others keep the value from an earlier
        // call.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyBrushOrigin)
            m_brushOrigin = state.brushOrigin();
        // Has to come before the two clip cases below, because clipTo() maps the new clip through
        // m_transform.
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyOpacity)
            m_opacity = state.opacity();
        // Switching clipping off and on leaves m_clip and m_clipId alone, so a definition already
        // written can be used again.
        if (dirty & DirtyClipEnabled)
            m_clipOn = state.isClipEnabled();
        if (dirty & DirtyClipRegion)
            clipTo(state.clipOperation(), [&] {
                QPainterPath p;
                p.addRegion(state.clipRegion());
                return p;
            }());
        if (dirty & DirtyClipPath)
            clipTo(state.clipOperation(), state.clipPath());
    }

    void drawPath(const QPainterPath& path) override
    {
        const QString fill = paint("fill", m_brush);
        // SVG fills by the nonzero rule unless told otherwise, so only the odd-even rule is
        // spelled out.
        const QString rule = path.fillRule() == Qt::OddEvenFill ? QStringLiteral(" fill-rule=\"evenodd\"") : QString();
        element(QStringLiteral("<path d=\"%1\"%2%3%4/>").arg(pathData(path), fill, rule, stroke()));
    }

    // Needs at least one point, since the first is read before the loop. A polyline stays open and
    // unfilled whatever the brush; the other modes are closed and go through drawPath().
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            element(QStringLiteral("<path d=\"%1\" fill=\"none\"%2/>").arg(pathData(path), stroke()));
            return;
        }
        path.closeSubpath();
        drawPath(path);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The source rectangle is rounded outward to whole pixels: one starting at x 0.5 and 10
        // wide is cut from 0 to 11. With preserveAspectRatio off, the cut then stretches to fill
        // the target exactly.
        image.copy(sr.toAlignedRect()).save(&buffer, "PNG");
        element(QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                               "preserveAspectRatio=\"none\" href=\"data:image/png;base64,%5\"/>")
                    .arg(number(r.x()), number(r.y()), number(r.width()), number(r.height()),
                         QString::fromLatin1(png.toBase64())));
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override
    {
        drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
    }

    QString document(QSize size) const
    {
        // The size fills %1 and %2 in both places, so one SVG unit is one canvas pixel. The two
        // long strings go in with a single arg() call, which does not search the inserted text for
        // further place markers.
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                              "viewBox=\"0 0 %1 %2\">\n<defs>\n%3</defs>\n%4</svg>\n")
            .arg(size.width())
            .arg(size.height())
            .arg(m_defs, m_body);
    }

private:
    template <typename Path> void clipTo(Qt::ClipOperation operation, const Path& logical)
    {
        // Kept in device coordinates: the transform may change before the next drawing.
        const QPainterPath device = m_transform.map(logical);
        if (operation == Qt::NoClip)
            m_clip = QPainterPath();
        else if (operation == Qt::IntersectClip && !m_clip.isEmpty())
            m_clip = m_clip.intersected(device);
        else
            m_clip = device;
        m_clipOn = operation != Qt::NoClip;
        // An empty id makes the next clipped element write a new definition; a clip that nothing
        // is drawn under never gets one.
        m_clipId.clear();
    }

    // One drawn element, in logical coordinates under the current transform,
    // inside the current clip (device coordinates), at the current opacity.
    void element(const QString& drawn)
    {
        QString group = QStringLiteral("<g");
        if (m_clipOn && !m_clip.isEmpty()) {
            if (m_clipId.isEmpty()) {
                m_clipId = QStringLiteral("clip%1").arg(++m_ids);
                m_defs += QStringLiteral("<clipPath id=\"%1\"><path d=\"%2\"/></clipPath>\n")
                              .arg(m_clipId, pathData(m_clip));
            }
            group += QStringLiteral(" clip-path=\"url(#%1)\"").arg(m_clipId);
        }
        if (m_opacity < 1)
            group += QStringLiteral(" opacity=\"%1\"").arg(number(m_opacity));
        // The transform sits on an inner group because a clip path follows the transform of the
        // element that names it, and m_clip is already in device coordinates. With a move by 100,
        // a clip mapped to x 100 would land at 200 if both were on one group.
        const QString inner = m_transform.isIdentity()
            ? drawn
            : QStringLiteral("<g transform=\"%1\">%2</g>").arg(matrix(m_transform), drawn);
        m_body += group + QLatin1Char('>') + inner + QStringLiteral("</g>\n");
    }

    QString stroke()
    {
        if (m_pen.style() == Qt::NoPen)
            return QString();
        QString out = paint("stroke", m_pen.brush());
        // Qt draws a pen of width 0 as a thin line, whereas an SVG stroke of width 0 paints
        // nothing, hence the 1.
        out += QStringLiteral(" stroke-width=\"%1\"").arg(number(m_pen.widthF() > 0 ? m_pen.widthF() : 1));
        // Cap and join are written for every visible pen, since QPen starts with square and bevel
        // but SVG with butt and miter.
        const char* cap = m_pen.capStyle() == Qt::RoundCap ? "round"
            : m_pen.capStyle() == Qt::SquareCap            ? "square"
                                                           : "butt";
        const char* join = m_pen.joinStyle() == Qt::RoundJoin ? "round"
            : m_pen.joinStyle() == Qt::BevelJoin              ? "bevel"
                                                              : "miter";
        out += QStringLiteral(" stroke-linecap=\"%1\" stroke-linejoin=\"%2\"")
                   .arg(QLatin1String(cap), QLatin1String(join));
        if (m_pen.joinStyle() == Qt::MiterJoin || m_pen.joinStyle() == Qt::SvgMiterJoin)
            out += QStringLiteral(" stroke-miterlimit=\"%1\"").arg(number(m_pen.miterLimit()));
        return out;
    }

    // A fill or stroke attribute for a brush; gradients become definitions.
    QString paint(const char* what, const QBrush& brush)
    {
        switch (brush.style()) {
        // Must be written out: a shape without a fill attribute is filled black in SVG.
        case Qt::NoBrush:
            return QStringLiteral(" %1=\"none\"").arg(QLatin1String(what));
        case Qt::LinearGradientPattern:
        case Qt::RadialGradientPattern:
            return QStringLiteral(" %1=\"url(#%2)\"")
                .arg(QLatin1String(what), gradient(*brush.gradient(), brush.transform()));
        // Solid brushes come here, and so does any style without a case above, which is reduced to
        // the brush's plain colour.
        default:
            return colourAttributes(what, brush.color());
        }
    }

    // Adds a new definition on each call, even for a brush seen before, and returns the id that
    // paint() refers to.
    QString gradient(const QGradient& g, const QTransform& brushTransform)
    {
        const QString id = QStringLiteral("grad%1").arg(++m_ids);
        QString attributes = g.coordinateMode() == QGradient::ObjectBoundingMode
            ? QStringLiteral(" gradientUnits=\"objectBoundingBox\"")
            : QStringLiteral(" gradientUnits=\"userSpaceOnUse\"");
        // The brush's own transform applies first and the origin shifts the result: with a scale
        // of 2 and an origin at x 10, x 5 goes to 10 and then to 20. The other order would give
        // 30.
        const QTransform t = brushTransform * QTransform::fromTranslate(m_brushOrigin.x(), m_brushOrigin.y());
        if (!t.isIdentity())
            attributes += QStringLiteral(" gradientTransform=\"%1\"").arg(matrix(t));
        // Pad spread is SVG's default and needs no attribute.
        if (g.spread() == QGradient::ReflectSpread)
            attributes += QStringLiteral(" spreadMethod=\"reflect\"");
        else if (g.spread() == QGradient::RepeatSpread)
            attributes += QStringLiteral(" spreadMethod=\"repeat\"");
        QString tag;
        // paint() sends only linear and radial gradients here, which is what makes the cast in the
        // else branch valid. A further gradient type needs its own branch.
        if (g.type() == QGradient::LinearGradient) {
            const auto& l = static_cast<const QLinearGradient&>(g);
            tag = QStringLiteral("linearGradient");
            attributes += QStringLiteral(" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"")
                              .arg(number(l.start().x()), number(l.start().y()), number(l.finalStop().x()),
                                   number(l.finalStop().y()));
        } else {
            const auto& r = static_cast<const QRadialGradient&>(g);
            tag = QStringLiteral("radialGradient");
            attributes += QStringLiteral(" cx=\"%1\" cy=\"%2\" r=\"%3\" fx=\"%4\" fy=\"%5\"")
                              .arg(number(r.center().x()), number(r.center().y()), number(r.radius()),
                                   number(r.focalPoint().x()), number(r.focalPoint().y()));
        }
        QString stops;
        for (const QGradientStop& stop : g.stops()) {
            stops
                += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\"").arg(number(stop.first), stop.second.name());
            if (stop.second.alpha() != 255)
                stops += QStringLiteral(" stop-opacity=\"%1\"").arg(number(stop.second.alphaF()));
            stops += QStringLiteral("/>");
        }
        m_defs += QStringLiteral("<%1 id=\"%2\"%3>%4</%1>\n").arg(tag, id, attributes, stops);
        return id;
    }

    // The painter's state as last reported, kept between drawings because unchanged values are not
    // sent again.
    QPen m_pen;
    QBrush m_brush;
    QPointF m_brushOrigin;
    QTransform m_transform;
    qreal m_opacity = 1;
    bool m_clipOn = false;
    // In device coordinates, unlike the shapes, which are recorded in logical ones.
    QPainterPath m_clip;
    // Empty until the current clip has been written to m_defs.
    QString m_clipId;
    // One counter for gradients and clips together, so the ids may run grad1, clip2, grad3.
    int m_ids = 0;
    QString m_defs;
    QString m_body;
};

SvgCanvas::SvgCanvas(QSize size) : m_size(size), m_engine(std::make_unique<SvgEngine>()) {}

// Defined here because destroying the unique_ptr needs the complete SvgEngine, which the header
// only declares.
SvgCanvas::~SvgCanvas() = default;

// The canvas keeps ownership, so it has to outlive any painter working on it.
QPaintEngine* SvgCanvas::paintEngine() const { return m_engine.get(); }

QString SvgCanvas::svg() const { return m_engine->document(m_size); }

int SvgCanvas::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Pixels to millimetres at 96 to the inch: 256 pixels are 67.7 mm, reported as 68.
        return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / 96);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        // A depth of 32 bits has more colours than an int can hold, so the largest int stands for
        // them.
        return INT_MAX;
    case PdmDevicePixelRatioScaled:
        // Qt passes a fractional ratio as an int multiplied by this scale; the bare scale means
        // 1.0 and must agree with PdmDevicePixelRatio above.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
