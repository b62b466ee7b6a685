#include "pdf/PageWriter.h"

#include "modules/mixed/model/Worksheet.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "pdf/PdfFinish.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace pdfsheet {
namespace {

const QMarginsF kMarginsMm(15, 15, 15, 15);
const QColor kSoftInk(90, 90, 90);

QString q(const std::wstring& text) { return QString::fromStdWString(text); }

// The product line with the homepage, over a thin rule.
void drawProductLine(QPainter& p, const QString& homepage)
{
    p.setFont(sheetFont(8));
    p.setPen(kSoftInk);
    p.drawText(QRectF(0, 0, kBodyWidth, 45), Qt::AlignCenter | Qt::TextSingleLine,
               q(mixed::kProductLine) + QStringLiteral("  ") + homepage);
    p.setPen(QPen(kSoftInk, 2));
    p.drawLine(QPointF(0, 55), QPointF(kBodyWidth, 55));
}

// "姓名 ____ 班级 ____ 日期 ____ 用时 ____ 得分 ____" across the page, the
// blanks drawn as lines long enough to write on.
void drawNameLine(QPainter& p)
{
    struct Field {
        const char16_t* label;
        double weight;
    };
    static constexpr Field kFields[] = {{u"姓名", 4}, {u"班级", 3}, {u"日期", 3}, {u"用时", 2}, {u"得分", 2}};
    constexpr double kLabelGap = 15, kFieldGap = 50, kTop = 190, kHeight = 60;
    const QFont font = sheetFont(11);
    const QFontMetricsF metrics(font);
    double labels = 0, weights = 0;
    for (const Field& f : kFields) {
        labels += metrics.horizontalAdvance(QString::fromUtf16(f.label)) + kLabelGap;
        weights += f.weight;
    }
    const double lineRoom = kBodyWidth - labels - kFieldGap * (std::size(kFields) - 1);
    p.setFont(font);
    double x = 0;
    for (const Field& f : kFields) {
        const QString label = QString::fromUtf16(f.label);
        const double labelWidth = metrics.horizontalAdvance(label);
        p.setPen(Qt::black);
        p.drawText(QRectF(x, kTop, labelWidth + 1, kHeight), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                   label);
        x += labelWidth + kLabelGap;
        const double line = lineRoom * f.weight / weights;
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(x, kTop + kHeight - 4), QPointF(x + line, kTop + kHeight - 4));
        x += line + kFieldGap;
    }
}

void drawHeader(QPainter& p, const Sheet& sheet, const Page& page)
{
    drawProductLine(p, sheet.homepage);
    p.setFont(sheetFont(16, true));
    p.setPen(Qt::black);
    const QString title = page.key ? sheet.title + QStringLiteral("（答案）") : sheet.title;
    p.drawText(QRectF(0, 75, kBodyWidth, 90), Qt::AlignCenter | Qt::TextSingleLine, title);
    if (sheet.nameLine)
        drawNameLine(p);
}

void drawFooter(QPainter& p, int page, int pages)
{
    p.setFont(sheetFont(9));
    p.setPen(kSoftInk);
    p.drawText(QRectF(0, kPageHeight - 50, kBodyWidth, 50), Qt::AlignCenter | Qt::TextSingleLine,
               QStringLiteral("%1 / %2").arg(page).arg(pages));
}

} // namespace

QFont sheetFont(double points, bool bold)
{
    QFont font;
    // LXGW WenKai, not Noto CJK: Noto shares some glyphs with the Kangxi
    // radicals, and a PDF reader would then copy "日期" as "⽇期".
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("LXGW WenKai")});
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 25.4 / 72 * kUnitsPerMm))));
    font.setBold(bold);
    // Measured and drawn alike on every device: no hinting of the outlines.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool drawSheet(QPagedPaintDevice& device, const Sheet& sheet)
{
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF room = device.pageLayout().paintRect(QPageLayout::Millimeter);
    const double fit
        = std::min({1.0, room.width() * kUnitsPerMm / kBodyWidth, room.height() * kUnitsPerMm / kPageHeight});
    const double deviceUnits = device.logicalDpiX() / 25.4 / kUnitsPerMm;
    const int pages = static_cast<int>(sheet.pages.size());
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        p.save();
        p.scale(deviceUnits, deviceUnits);
        p.translate((room.width() * kUnitsPerMm - kBodyWidth * fit) / 2, 0); // a wider page keeps it centred
        p.scale(fit, fit);
        drawHeader(p, sheet, sheet.pages[i]);
        p.save();
        if (sheet.pages[i].draw)
            sheet.pages[i].draw(p);
        p.restore();
        drawFooter(p, i + 1, pages);
        p.restore();
    }
    return p.end();
}

std::string pdfBytes(const Sheet& sheet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(sheet.title);
        writer.setCreator(q(mixed::kProductLine));
        if (!drawSheet(writer, sheet))
            return {};
    }
    const QByteArray& data = buffer.data();
    return finishPdf(std::string(data.constData(), static_cast<std::size_t>(data.size())), q(mixed::kPdfAuthor));
}

std::wstring writePdf(const Sheet& sheet, const std::filesystem::path& file)
{
    const mixed::ExportResult result = mixed::detail::guarded(file, [&] {
        const std::string bytes = pdfBytes(sheet);
        if (bytes.empty())
            return mixed::detail::failure(file, L"无法生成 PDF 页面");
        return mixed::detail::writeFileAtomically(file, bytes);
    });
    return result.m_ok ? std::wstring() : result.m_error;
}

// ---- the companion's application object ------------------------------------

struct GuiSession::Impl {
    int argc = 1;
    char name[16] = "pebblecount-cli";
    char* argv[2] = {name, nullptr};
    QtMessageHandler previous = nullptr;
    QGuiApplication* app = nullptr;
};

namespace {
// Qt's own notices (a missing runtime folder, font fallbacks) mean nothing to
// a teacher at a terminal; only real errors go through.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    (void)context;
}
} // namespace

GuiSession::GuiSession()
{
    if (QGuiApplication::instance())
        return;
    m_impl = new Impl;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    m_impl->previous = qInstallMessageHandler(quietHandler);
    m_impl->app = new QGuiApplication(m_impl->argc, m_impl->argv);
}

GuiSession::~GuiSession()
{
    if (!m_impl)
        return;
    delete m_impl->app;
    qInstallMessageHandler(m_impl->previous);
    delete m_impl;
}

} // namespace pdfsheet
