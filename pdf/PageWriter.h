#pragma once
#include <QFont>
#include <QRectF>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// Printable sheets: A4 portrait pages with 15 mm margins, each with the
// product line and homepage, the sheet's title, a name line to fill in and a
// footer "n / m". The same drawing goes to a PDF file or to a printer.
// Drawing units are tenths of a millimetre from the top-left of the margins.
namespace pdfsheet {

constexpr double kUnitsPerMm = 10;
constexpr double kBodyWidth = 1800; // A4 less two 15 mm margins
constexpr double kPageHeight = 2670;
constexpr double kHeaderHeight = 300; // product line, title, name line
constexpr double kFooterHeight = 80;
// Where a page's own content goes, below the header and above the footer.
constexpr QRectF kBody(0, kHeaderHeight, kBodyWidth, kPageHeight - kHeaderHeight - kFooterHeight);

// The sheets' type face: Latin and digits clear like the screens' sans face,
// Chinese in the program's friendly Kai face; sizes in points.
QFont sheetFont(double points, bool bold = false);

// One page: whether it belongs to the answer key, and how its body is drawn
// (inside kBody, in the units above).
struct Page {
    bool key = false;
    std::function<void(QPainter&)> draw;
    QString pupil{}; // written into the name line; on a key page it follows the title
};

struct Sheet {
    QString title;    // "四则混合运算试题"; key pages add "（答案）"
    QString homepage; // the address the .docx header carries too
    std::vector<Page> pages;
    bool nameLine = true;         // the line a child fills in; a teacher's report has none
    QString subtitle{};           // under the title, on the problem pages only
    bool parentSignature = false; // a 家长签字 field at the end of the name line
    // The key on pages of its own kind: no name line, numbered apart
    // ("答案 1 / 2"), and every pupil's pages numbered on their own, so a
    // child's copy never reads "1 / 4".
    bool keyApart = false;
};

// Draws every page of sheet on device (a QPdfWriter or a QPrinter), which
// must not be painting yet. Sets A4, portrait and the margins; a printer
// whose margins are wider gets the page scaled down to fit. False when the
// device cannot be painted on.
bool drawSheet(QPagedPaintDevice& device, const Sheet& sheet);

// The sheet as the bytes of a PDF file with its title and author set and its
// fonts embedded as subsets.
std::string pdfBytes(const Sheet& sheet);

// Writes the sheet as a PDF with pebble::saveFileSafely: the old file stays
// whole unless the new one is complete. Empty on success, otherwise the
// reason in Chinese, ready for the user ("无法保存文件“…”：…。").
std::wstring writePdf(const Sheet& sheet, const std::filesystem::path& file);

// The companion has no application object: makes an offscreen one when
// none exists (QT_QPA_PLATFORM is left alone when set), for as long as the
// returned guard lives.
class GuiSession {
public:
    GuiSession();
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

private:
    struct Impl;
    Impl* m_impl = nullptr;
};

} // namespace pdfsheet
