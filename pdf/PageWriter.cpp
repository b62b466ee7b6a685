/*
 * Turns a Sheet, a list of pages that each carry their own drawing function, into a PDF file or
 * into painting on any paged device. writePdf calls pdfBytes, which runs drawSheet on an in-memory
 * PDF writer and passes the bytes through finishPdf before they are written out. drawSheet sets up
 * one coordinate system for each page, so headers, page bodies and footers all work in the same
 * page units whatever the device's resolution. Text is set in sheetFont, whose sizes are in those
 * units too. Fonts need a running Qt application object, which GuiSession supplies where none
 * exists yet.
 */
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
#include <vector>

namespace pdfsheet {
namespace {

// Left, top, right and bottom; the painter's origin is the corner inside these margins, so page
// coordinates start at 0 there.
const QMarginsF kMarginsMm(15, 15, 15, 15);
const QColor kSoftInk(90, 90, 90);
// Text boxes place the text only: a box as tall as the Latin face would cut
// the glyphs that come from the Chinese one.
constexpr int kUnclipped = Qt::TextSingleLine | Qt::TextDontClip;

QString q(const std::wstring& text) { return QString::fromStdWString(text); }

// The product line with the homepage, over a thin rule.
void drawProductLine(QPainter& p, const QString& homepage)
{
    p.setFont(sheetFont(8));
    p.setPen(kSoftInk);
    p.drawText(QRectF(0, 0, kBodyWidth, 45), kUnclipped | Qt::AlignCenter,
               q(mixed::kProductLine) + QStringLiteral("  ") + homepage);
    p.setPen(QPen(kSoftInk, 2));
    p.drawLine(QPointF(0, 55), QPointF(kBodyWidth, 55));
}

// "姓名 ____ 班级 ____ 日期 ____ 用时 ____ 得分 ____" across the page, the
// blanks drawn as lines long enough to write on; a pupil's name stands on
// its line already.
void drawNameLine(QPainter& p, const QString& pupil, bool parentSignature)
{
    // The weight is a field's share of the length left for writing lines, not a width in itself.
    struct Field {
        const char16_t* label;
        double weight;
    };
    std::vector<Field> fields = {{u"姓名", 4}, {u"班级", 3}, {u"日期", 3}, {u"用时", 2}, {u"得分", 2}};
    if (parentSignature)
        fields.push_back({u"家长签字", 3});
    constexpr double kLabelGap = 15, kTop = 190, kHeight = 60;
    // Six fields need five gaps and five need four, so the gap narrows with the signature: 5 x 35
    // = 175 against 4 x 50 = 200, which leaves the writing lines a little more room.
    const double fieldGap = parentSignature ? 35 : 50;
    const QFont font = sheetFont(11);
    const QFontMetricsF metrics(font);
    double labels = 0, weights = 0;
    for (const Field& f : fields) {
        labels += metrics.horizontalAdvance(QString::fromUtf16(f.label)) + kLabelGap;
        weights += f.weight;
    }
    // What the labels and the gaps between fields leave is shared out by weight, so the row ends
    // at the body's right edge. Without the signature the weights add up to 14: a room of 1400
    // would give lines of 400, 300, 300, 200 and 200.
    const double lineRoom = kBodyWidth - labels - fieldGap * static_cast<double>(fields.size() - 1);
    p.setFont(font);
    double x = 0;
    for (const Field& f : fields) {
        const QString label = QString::fromUtf16(f.label);
        const double labelWidth = metrics.horizontalAdvance(label);
        // Set again for each field, because the pen for the previous field's line is 3 wide.
        p.setPen(Qt::black);
        p.drawText(QRectF(x, kTop, labelWidth + 1, kHeight), kUnclipped | Qt::AlignLeft | Qt::AlignBottom, label);
        x += labelWidth + kLabelGap;
        const double line = lineRoom * f.weight / weights;
        // This compares pointers, not text, and matches the first field alone.
        if (f.label == fields.front().label && !pupil.isEmpty())
            p.drawText(QRectF(x + 10, kTop, line - 10, kHeight - 8), kUnclipped | Qt::AlignLeft | Qt::AlignBottom,
                       pupil);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(x, kTop + kHeight - 4), QPointF(x + line, kTop + kHeight - 4));
        x += line + fieldGap;
    }
}

// A key page adds the answer mark and then the pupil's name if there is one; a problem page has
// the bare title, as its pupil stands on the name line.
QString pageTitle(const Sheet& sheet, const Page& page)
{
    if (!page.key)
        return sheet.title;
    const QString title = sheet.title + QStringLiteral("（答案）");
    return page.pupil.isEmpty() ? title : title + QStringLiteral("  ") + page.pupil;
}

void drawHeader(QPainter& p, const Sheet& sheet, const Page& page)
{
    drawProductLine(p, sheet.homepage);
    p.setFont(sheetFont(16, true));
    p.setPen(Qt::black);
    const bool subtitle = !page.key && !sheet.subtitle.isEmpty();
    // With a subtitle the title's box is 65 to 135 and the subtitle's 135 to 180; without one the
    // title is centred in 75 to 165. Both end above the name line, which starts at 190.
    p.drawText(QRectF(0, subtitle ? 65 : 75, kBodyWidth, subtitle ? 70 : 90), kUnclipped | Qt::AlignCenter,
               pageTitle(sheet, page));
    if (subtitle) {
        p.setFont(sheetFont(10));
        p.drawText(QRectF(0, 135, kBodyWidth, 45), kUnclipped | Qt::AlignCenter, sheet.subtitle);
    }
    // A key kept apart has no name line; a key that runs on with the sheet has one like any other
    // page.
    if (sheet.nameLine && !(page.key && sheet.keyApart))
        drawNameLine(p, page.pupil, sheet.parentSignature);
}

void drawFooter(QPainter& p, const QString& text)
{
    p.setFont(sheetFont(9));
    p.setPen(kSoftInk);
    p.drawText(QRectF(0, kPageHeight - 50, kBodyWidth, 50), kUnclipped | Qt::AlignCenter, text);
}

// "n / m" over the whole sheet, or, with the key apart, over each run of
// pages of one kind and one pupil.
std::vector<QString> footers(const Sheet& sheet)
{
    // Runs are of neighbouring pages, so the order of the pages matters. With the key apart, two
    // pupils with two problem pages and one key page each get 1 / 2, 2 / 2, 1 / 2, 2 / 2, then 答案
    // 1 / 1 twice.
    const std::size_t count = sheet.pages.size();
    std::vector<QString> out(count);
    auto sameRun = [&](std::size_t a, std::size_t b) {
        return !sheet.keyApart
            || (sheet.pages[a].key == sheet.pages[b].key && sheet.pages[a].pupil == sheet.pages[b].pupil);
    };
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        while (end < count && sameRun(first, end))
            ++end;
        for (std::size_t i = first; i < end; ++i) {
            const QString number = QStringLiteral("%1 / %2").arg(i - first + 1).arg(end - first);
            out[i] = sheet.keyApart && sheet.pages[i].key ? QStringLiteral("答案 ") + number : number;
        }
        first = end;
    }
    return out;
}

} // namespace

QFont sheetFont(double points, bool bold)
{
    QFont font;
    // LXGW WenKai, not Noto CJK: Noto shares some glyphs with the Kangxi
    // radicals, and a PDF reader would then copy "日期" as "⽇期".
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("LXGW WenKai")});
    // A point is 25.4 / 72 mm, turned here into page units. Pixels rather than points keep the
    // device's resolution out of the size, since the painter's scale already accounts for it. Qt
    // takes whole pixel sizes above 0 only, hence the rounding and the floor of 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 25.4 / 72 * kUnitsPerMm))));
    font.setBold(bold);
    // Measured and drawn alike on every device: no hinting of the outlines.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool drawSheet(QPagedPaintDevice& device, const Sheet& sheet)
{
    // Orientation and margins come before the painter begins, so that the first page already has
    // them.
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF room = device.pageLayout().paintRect(QPageLayout::Millimeter);
    // Only ever shrinks: a printable area nine tenths as wide as the body gives 0.9, a larger one
    // stays at 1. The tighter of width and height decides, so proportions are kept.
    const double fit
        = std::min({1.0, room.width() * kUnitsPerMm / kBodyWidth, room.height() * kUnitsPerMm / kPageHeight});
    // Device dots per page unit: dots per inch over 25.4 is dots per mm, divided by the units in a
    // mm.
    const double deviceUnits = device.logicalDpiX() / 25.4 / kUnitsPerMm;
    const std::vector<QString> numbers = footers(sheet);
    for (std::size_t i = 0; i < sheet.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        // The outer save undoes the scaling after each page, which would otherwise multiply from
        // page to page; the inner one keeps a page's own pen, font or transform from reaching the
        // footer.
        p.save();
        p.scale(deviceUnits, deviceUnits);
        p.translate((room.width() * kUnitsPerMm - kBodyWidth * fit) / 2, 0); // a wider page keeps it centred
        p.scale(fit, fit);
        drawHeader(p, sheet, sheet.pages[i]);
        p.save();
        // A page without a drawing function still gets its header and footer.
        if (sheet.pages[i].draw)
            sheet.pages[i].draw(p);
        p.restore();
        drawFooter(p, numbers[i]);
        p.restore();
    }
    return p.end();
}

// Returns an empty string when the drawing fails, which writePdf takes as its sign of failure.
std::string pdfBytes(const Sheet& sheet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block, so it is finished with the buffer before the bytes
        // are read.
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

// Returns the error text, or an empty string on success.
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
    // QGuiApplication keeps referring to argc and argv for its whole life, so they are stored here
    // beside it rather than on the constructor's stack.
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
    // An application that already runs is used as it is: Qt allows only one, and the destructor
    // then has nothing to undo.
    if (QGuiApplication::instance())
        return;
    m_impl = new Impl;
    // Must be set before the application is constructed, since that is when Qt picks its platform.
    // A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed first, so that notices from the application's own start are filtered too.
    m_impl->previous = qInstallMessageHandler(quietHandler);
    m_impl->app = new QGuiApplication(m_impl->argc, m_impl->argv);
}

GuiSession::~GuiSession()
{
    if (!m_impl)
        return;
    // The application goes first: its closing notices still meet the quiet handler, and the argv
    // it refers to is freed only afterwards with m_impl.
    delete m_impl->app;
    qInstallMessageHandler(m_impl->previous);
    delete m_impl;
}

} // namespace pdfsheet
