/*
 * Turns a set of problems into a .docx file, which is a zip package of XML parts. exportDocument
 * gets the laid-out text from detail::buildWorksheetText, splitParagraphs cuts it at the line
 * ends, and paragraphXml turns each piece into WordprocessingML with tab stops and underlined
 * answers. The other builders return parts that refer to each other by part name and relationship
 * id, so those strings must agree between functions. pack zips the parts in memory and
 * detail::writeFileAtomically saves the result, so the target is not touched until the package is
 * complete.
 */
#include "modules/mixed/model/Worksheet.h"
#include "modules/mixed/model/WorksheetFile.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <zip.h>

namespace mixed {
namespace {

using detail::toUtf8;

// A4 with 3.17 cm side margins leaves the 14.66 cm line the tab stops divide.
constexpr int kPageWidth = 11906, kPageHeight = 16838, kMarginTopBottom = 1440, kMarginSide = 1797;
// The page width less both margins is 11906 - 2 × 1797 = 8312 twentieths of a point, or 14.66 cm.
// Change them together, or the tab stops no longer divide the line evenly.
constexpr double kLineCentimetres = 14.66;

// Works on single UTF-8 bytes: those of a multi-byte character are all 0x80 or above, so none can
// be mistaken for the four ASCII characters replaced here.
std::string escapeXml(const std::wstring& text)
{
    std::string out;
    for (char c : toUtf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The preserve attribute keeps leading, trailing and repeated spaces, which the blanks are made
// of. Empty text gives no run, so callers can flush without checking.
std::string textRun(const std::wstring& text, bool underline)
{
    if (text.empty())
        return {};
    return std::string("<w:r>") + (underline ? "<w:rPr><w:u w:val=\"single\"/></w:rPr>" : "")
        + "<w:t xml:space=\"preserve\">" + escapeXml(text) + "</w:t></w:r>";
}

// Twentieths of a point for a length in centimetres.
int twips(double centimetres) { return static_cast<int>(std::lround(centimetres / 2.54 * 72 * 20)); }

struct Paragraph {
    std::wstring text;
    bool heading = false; // bold and centred
    bool newPage = false; // starts on a new page
};

// One paragraph: its properties, then its runs with tabs and the answers
// marked "#answer$" underlined between underlined spaces.
std::string paragraphXml(const Paragraph& p, int perLine)
{
    // A line of n problems holds n - 1 tabs, so a short last line gets only the stops it uses.
    const int tabs = static_cast<int>(std::count(p.text.begin(), p.text.end(), L'\t'));
    // The schema fixes the order of these properties: page break, tabs, alignment, then run
    // properties. Keep to it when adding one, or a strict reader may reject the document.
    std::string xml = "<w:p><w:pPr>";
    if (p.newPage)
        xml += "<w:pageBreakBefore/>";
    if (tabs > 0) {
        xml += "<w:tabs>";
        // Stop j lies at j / perLine of the line: with 2 per line the only stop is at 7.33 cm, and
        // 7.33 / 2.54 × 1440 = 4155.6 is rounded to 4156.
        for (int j = 1; j <= tabs; ++j)
            xml += "<w:tab w:val=\"left\" w:pos=\"" + std::to_string(twips(j * kLineCentimetres / perLine)) + "\"/>";
        xml += "</w:tabs>";
    }
    if (p.heading)
        xml += "<w:jc w:val=\"center\"/><w:rPr><w:b/></w:rPr>";
    xml += "</w:pPr>";
    // Headings leave here as a single run, so "#", "$" and tabs have no special meaning in them.
    if (p.heading)
        return xml + "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + escapeXml(p.text)
            + "</w:t></w:r></w:p>";

    std::wstring plain;
    auto flush = [&] {
        xml += textRun(plain, false);
        plain.clear();
    };
    for (std::size_t i = 0; i < p.text.size(); ++i) {
        const wchar_t c = p.text[i];
        // A "#" is a mark only when a "$" follows it in the same paragraph; otherwise end stays
        // npos and the "#" is printed as text.
        const std::size_t end = c == L'#' ? p.text.find(L'$', i + 1) : std::wstring::npos;
        if (end != std::wstring::npos) {
            // The text gathered so far must go out first to keep the order. Then "#34$" becomes
            // one underlined run " 34 ", and i moves to the "$" so that the marks themselves are
            // not printed.
            flush();
            xml += textRun(L" " + p.text.substr(i + 1, end - i - 1) + L" ", true);
            i = end;
        } else if (c == L'\t') {
            flush();
            xml += "<w:r><w:tab/></w:r>";
        } else {
            plain += c;
        }
    }
    flush();
    return xml + "</w:p>";
}

// Empty pieces are kept and become the sheet's blank lines: "A\r\n\r\nB" gives "A", "" and "B".
// Headings are found by exact comparison with the constants buildWorksheetText writes, so each
// must stand alone on its line.
std::vector<Paragraph> splitParagraphs(const std::wstring& text)
{
    std::vector<Paragraph> paragraphs;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(L"\r\n", start);
        Paragraph p{text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start)};
        if (p.text == detail::kTitle) {
            p.heading = true;
        } else if (p.text == detail::kAnswersHeading) {
            p.heading = true;
            p.newPage = true;
        }
        paragraphs.push_back(std::move(p));
        if (end == std::wstring::npos)
            break;
        start = end + 2;
    }
    return paragraphs;
}

const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* kWordNamespaces = " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
                              " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// The section properties must come last in the body. Their rIdHeader and rIdFooter have to match
// the ids in documentRelsXml, which lead to the header and footer parts.
std::string documentXml(const std::vector<Paragraph>& paragraphs, int perLine)
{
    std::string body;
    for (const Paragraph& p : paragraphs)
        body += paragraphXml(p, perLine);
    return std::string(kXmlDeclaration) + "<w:document" + kWordNamespaces + "><w:body>" + body
        + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>"
          "<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>"
          "<w:pgSz w:w=\""
        + std::to_string(kPageWidth) + "\" w:h=\"" + std::to_string(kPageHeight)
        + "\"/>"
          "<w:pgMar w:top=\""
        + std::to_string(kMarginTopBottom) + "\" w:right=\"" + std::to_string(kMarginSide) + "\" w:bottom=\""
        + std::to_string(kMarginTopBottom) + "\" w:left=\"" + std::to_string(kMarginSide)
        + "\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
}

std::string headerXml(const std::wstring& webAddress)
{
    return std::string(kXmlDeclaration) + "<w:hdr" + kWordNamespaces
        + "><w:p><w:pPr><w:pStyle w:val=\"Header\"/></w:pPr>"
        + textRun(std::wstring(kProductLine) + L"  " + webAddress, false) + "</w:p></w:hdr>";
}

// The page number is a PAGE field spelled out in runs: begin, instruction, separate, stored
// result, end. The "1" is only the stored result, which a word processor replaces with the number
// of each page.
std::string footerXml()
{
    return std::string(kXmlDeclaration) + "<w:ftr" + kWordNamespaces
        + "><w:p><w:pPr><w:pStyle w:val=\"Footer\"/><w:jc w:val=\"center\"/></w:pPr>"
          "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
          "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r>"
          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
          "<w:r><w:t>1</w:t></w:r>"
          "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:ftr>";
}

// Every run 12 pt; Chinese in 宋体 (substituted where it is not installed),
// Latin text and digits in Times New Roman.
std::string stylesXml()
{
    // w:sz counts half points: 24 is 12 pt, and the 18 of header and footer is 9 pt. Body
    // paragraphs name no style and so take Normal, the default one; headerXml and footerXml refer
    // to the other two by their styleId.
    return std::string(kXmlDeclaration) + "<w:styles" + kWordNamespaces
        + "><w:docDefaults><w:rPrDefault><w:rPr>"
          "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:eastAsia=\"宋体\" w:cs=\"Times New "
          "Roman\"/>"
          "<w:kern w:val=\"2\"/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/>"
          "<w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\" w:bidi=\"ar-SA\"/>"
          "</w:rPr></w:rPrDefault></w:docDefaults>"
          "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
          "w:val=\"Normal\"/><w:qFormat/></w:style>"
          "<w:style w:type=\"paragraph\" w:styleId=\"Header\"><w:name w:val=\"header\"/><w:basedOn w:val=\"Normal\"/>"
          "<w:pPr><w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" w:space=\"1\" w:color=\"auto\"/></w:pBdr>"
          "<w:jc w:val=\"center\"/></w:pPr><w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr></w:style>"
          "<w:style w:type=\"paragraph\" w:styleId=\"Footer\"><w:name w:val=\"footer\"/><w:basedOn w:val=\"Normal\"/>"
          "<w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr></w:style>"
          "</w:styles>";
}

std::string settingsXml()
{
    return std::string(kXmlDeclaration) + "<w:settings" + kWordNamespaces
        + "><w:view w:val=\"print\"/><w:zoom w:percent=\"100\"/><w:defaultTabStop w:val=\"420\"/>"
          "<w:characterSpacingControl w:val=\"compressPunctuation\"/></w:settings>";
}

// The extension default covers the .rels parts; the other parts each have an override under their
// absolute name. A part added in exportDocument needs one here too, or it counts as generic XML.
std::string contentTypesXml()
{
    const std::string wordml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    return std::string(kXmlDeclaration)
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\""
        + wordml
        + "document.main+xml\"/>"
          "<Override PartName=\"/word/styles.xml\" ContentType=\""
        + wordml
        + "styles+xml\"/>"
          "<Override PartName=\"/word/settings.xml\" ContentType=\""
        + wordml
        + "settings+xml\"/>"
          "<Override PartName=\"/word/header1.xml\" ContentType=\""
        + wordml
        + "header+xml\"/>"
          "<Override PartName=\"/word/footer1.xml\" ContentType=\""
        + wordml
        + "footer+xml\"/>"
          "<Override PartName=\"/docProps/core.xml\" "
          "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
          "<Override PartName=\"/docProps/app.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
          "</Types>";
}

// A reader starts from these relationships to find the main document and the property parts.
// Targets are relative to the package root.
std::string packageRelsXml()
{
    const std::string rel = "http://schemas.openxmlformats.org/";
    return std::string(kXmlDeclaration)
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\""
        + rel
        + "officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
          "<Relationship Id=\"rId2\" Type=\""
        + rel
        + "package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
          "<Relationship Id=\"rId3\" Type=\""
        + rel
        + "officeDocument/2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
          "</Relationships>";
}

// Targets here are relative to word/, the folder of the document part, so "styles.xml" means
// word/styles.xml.
std::string documentRelsXml()
{
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    return std::string(kXmlDeclaration)
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rIdStyles\" Type=\""
        + rel
        + "styles\" Target=\"styles.xml\"/>"
          "<Relationship Id=\"rIdSettings\" Type=\""
        + rel
        + "settings\" Target=\"settings.xml\"/>"
          "<Relationship Id=\"rIdHeader\" Type=\""
        + rel
        + "header\" Target=\"header1.xml\"/>"
          "<Relationship Id=\"rIdFooter\" Type=\""
        + rel
        + "footer\" Target=\"footer1.xml\"/>"
          "</Relationships>";
}

std::string coreXml()
{
    char now[32];
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    // The format below ends in "Z", which is right only for UTC, hence gmtime_r and not local
    // time. It yields 20 characters and a terminator, which fit the buffer.
    gmtime_r(&t, &utc);
    std::strftime(now, sizeof now, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(kXmlDeclaration)
        + "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
          " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\""
          " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
          "<dc:title>"
        + escapeXml(detail::kTitle) + "</dc:title><dc:creator>" + escapeXml(L"卵石算盘")
        + "</dc:creator>"
          "<dcterms:created xsi:type=\"dcterms:W3CDTF\">"
        + now
        + "</dcterms:created>"
          "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">"
        + now
        + "</dcterms:modified>"
          "</cp:coreProperties>";
}

std::string appXml()
{
    return std::string(kXmlDeclaration)
        + "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
          "<Application>"
        + escapeXml(L"卵石算盘") + "</Application></Properties>";
}

struct ZipSourceDeleter {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

// Packs the parts into a zip archive held in memory.
bool pack(const std::vector<std::pair<const char*, std::string>>& parts, std::string& archive)
{
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, ZipSourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!buffer)
        return false;
    // Now there are two references: one for buffer, one for the archive to take over. Without the
    // second, zip_close would free the source before the finished bytes are read back below.
    zip_source_keep(buffer.get()); // the archive releases its reference on close
    zip_t* zip = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    if (!zip) {
        // A failed open takes nothing over, so the extra reference is dropped here and buffer
        // drops the other.
        zip_source_free(buffer.get());
        return false;
    }
    for (const auto& [name, data] : parts) {
        // libzip neither copies nor frees data (the 0) and reads it only in zip_close, so parts
        // must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        if (!source || zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes source over only when it succeeds; after a failure it still has
            // to be freed here. A null source is ignored.
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    // The archive is written into buffer only at this point. A failed close leaves zip allocated,
    // so it must be discarded.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return false;
    }
    zip_stat_t stat;
    if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0)
        return false;
    archive.resize(stat.size);
    const zip_int64_t read = zip_source_read(buffer.get(), archive.data(), stat.size);
    zip_source_close(buffer.get());
    // A short read or the error value -1 gives false, so a truncated archive does not count as
    // packed.
    return read == static_cast<zip_int64_t>(stat.size);
}

} // namespace

ExportResult exportDocument(const std::vector<Problem>& problems, const WorksheetOptions& options,
                            const std::filesystem::path& file, const ExportProgress& progress,
                            const std::wstring& webAddress)
{
    return detail::guarded(file, [&] {
        detail::report(progress, 20, L"正在进行预转换...");
        // true asks for the "#answer$" marks that paragraphXml underlines. The empty progress
        // keeps the builder silent, as its own positions start at 10 and would move the bar back
        // from 20.
        const std::wstring text = detail::buildWorksheetText(problems, options, true, {});
        detail::report(progress, 40, L"正在设置文档格式...");
        const std::vector<Paragraph> paragraphs = splitParagraphs(text);
        std::vector<std::pair<const char*, std::string>> parts = {
            {"[Content_Types].xml", contentTypesXml()},
            {"_rels/.rels", packageRelsXml()},
            {"word/document.xml", documentXml(paragraphs, std::clamp(options.m_perLine, 1, 10))},
            {"word/_rels/document.xml.rels", documentRelsXml()},
            {"word/styles.xml", stylesXml()},
            {"word/settings.xml", settingsXml()},
            {"word/header1.xml", headerXml(webAddress)},
            {"word/footer1.xml", footerXml()},
            {"docProps/core.xml", coreXml()},
            {"docProps/app.xml", appXml()},
        };
        detail::report(progress, 97, L"正在保存文档...");
        std::string archive;
        if (!pack(parts, archive))
            return detail::failure(file, L"内存不足");
        return detail::writeFileAtomically(file, archive);
    });
}

} // namespace mixed
