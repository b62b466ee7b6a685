/*
 * Exports worksheets as word-processing documents and inspects the result as a zip archive of XML
 * parts. A helper class writes a document to a temporary file, loads its entries into memory and
 * deletes the file, after which the tests search the raw XML or the plain text taken out of a
 * paragraph. They cover package structure, headings, tab stops, underlined answers, header and
 * footer. The web address, progress reports and a failing write are tested by calling the export
 * directly.
 */
#include "WorksheetFixture.h"
#include "modules/mixed/model/Worksheet.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <zip.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

using namespace mixed;
namespace fs = std::filesystem;

namespace {

using worksheet_fixture::kProblems;

// Sets only the four choices these tests vary; the other options keep the defaults of
// WorksheetOptions.
WorksheetOptions sheetOptions(int numbering, int blank, int answers, int perLine)
{
    WorksheetOptions o;
    o.m_numbering = numbering;
    o.m_blankStyle = blank;
    o.m_answerStyle = answers;
    o.m_perLine = perLine;
    return o;
}

// The full expected contents: the package test checks the number of entries as well as each name,
// so a part added to the export must be added here too.
const char* const kParts[] = {
    "[Content_Types].xml", "_rels/.rels",       "word/document.xml", "word/_rels/document.xml.rels",
    "word/styles.xml",     "word/settings.xml", "word/header1.xml",  "word/footer1.xml",
    "docProps/core.xml",   "docProps/app.xml",
};

// Every part of a written document, by name.
class Document {
public:
    // Checks with EXPECT because the fatal ASSERT macros return from the function and can't be
    // used in a constructor. If the archive can't be opened, the part map stays empty and later
    // lookups give empty strings.
    Document(const std::vector<Problem>& problems, const WorksheetOptions& options)
    {
        // The process id keeps test programs running side by side from sharing a file. Documents
        // built one after another can reuse the name, since each constructor removes its file at
        // the end.
        const fs::path file = fs::temp_directory_path() / ("pebble_doc_" + std::to_string(::getpid()) + ".docx");
        const ExportResult result = exportDocument(problems, options, file);
        EXPECT_TRUE(result.m_ok);
        int error = 0;
        zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &error);
        EXPECT_NE(zip, nullptr) << "not a zip archive";
        for (zip_int64_t i = 0; zip && i < zip_get_num_entries(zip, 0); ++i) {
            zip_stat_t stat;
            zip_stat_index(zip, i, 0, &stat);
            // The size in the entry's stat is the uncompressed one, which is what zip_fread
            // delivers, so one read of that length takes in the part.
            std::string data(stat.size, '\0');
            zip_file_t* entry = zip_fopen_index(zip, i, 0);
            zip_fread(entry, data.data(), stat.size);
            zip_fclose(entry);
            m_parts[stat.name] = data;
        }
        if (zip)
            zip_close(zip);
        fs::remove(file);
    }

    const std::string& part(const std::string& name) const
    {
        // The function returns a reference, so the empty result for an unknown name has to outlive
        // the call.
        static const std::string none;
        const auto it = m_parts.find(name);
        return it == m_parts.end() ? none : it->second;
    }
    std::size_t partCount() const { return m_parts.size(); }

    // The XML of the first paragraph of the body whose text contains text.
    std::string paragraphWith(const std::string& text) const
    {
        const std::string& body = part("word/document.xml");
        for (std::size_t at = body.find("<w:p>"); at != std::string::npos; at = body.find("<w:p>", at + 1)) {
            // The 6 is the length of the closing tag, which keeps that tag in the result. Only
            // paragraphs opened by a bare tag without attributes are found.
            const std::string paragraph = body.substr(at, body.find("</w:p>", at) + 6 - at);
            if (paragraphText(paragraph).find(text) != std::string::npos)
                return paragraph;
        }
        return {};
    }

    // The text of a paragraph: its w:t contents, a tab written as "\t".
    static std::string paragraphText(const std::string& paragraph)
    {
        std::string text;
        // The second alternative matches just the bare tab element. A tab stop definition carries
        // attributes, so it adds nothing to the text.
        static const std::regex piece("<w:t[^>]*>([^<]*)</w:t>|<w:tab/>");
        for (std::sregex_iterator it(paragraph.begin(), paragraph.end(), piece), end; it != end; ++it)
            text += (*it)[0].str() == "<w:tab/>" ? "\t" : (*it)[1].str();
        // The ampersand is decoded last. Done first, it would turn an escaped "&amp;lt;" into
        // "&lt;", and the next replacement would wrongly make that "<".
        for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
            for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
                text.replace(at, std::string(entity).size(), c);
        return text;
    }

private:
    std::map<std::string, std::string> m_parts;
};

std::vector<int> tabStops(const std::string& paragraph)
{
    std::vector<int> stops;
    // Reads the positions of left-aligned stops in the order they stand in the paragraph.
    static const std::regex stop("<w:tab w:val=\"left\" w:pos=\"([0-9]+)\"/>");
    for (std::sregex_iterator it(paragraph.begin(), paragraph.end(), stop), end; it != end; ++it)
        stops.push_back(std::stoi((*it)[1].str()));
    return stops;
}

TEST(WorksheetDocument, IsACompletePackageOfWellFormedParts)
{
    const Document doc(kProblems, sheetOptions(4, 1, 2, 2));
    EXPECT_EQ(doc.partCount(), std::size(kParts));
    for (const char* name : kParts) {
        const std::string& xml = doc.part(name);
        ASSERT_FALSE(xml.empty()) << name;
        QXmlStreamReader reader(QByteArray::fromStdString(xml));
        // The reader reports its end on a syntax error as well, so the loop stops on a malformed
        // part and hasError tells the two apart.
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << name << ": " << reader.errorString().toStdString();
    }
    // "<1>" numbering survives as text.
    EXPECT_NE(doc.paragraphWith("<1>  2 × 23 ÷ 2 = _____ \t<2>  "), "");
}

TEST(WorksheetDocument, TitleAndAnswersHeadingAreBoldAndCentredAnswersOnANewPage)
{
    // Answer style 1 lists the bare answers under their heading, which is why the last check looks
    // for several answers in a single paragraph.
    const Document doc(kProblems, sheetOptions(1, 2, 1, 2));
    const std::string title = doc.paragraphWith("四则混合运算试题");
    EXPECT_NE(title.find("<w:jc w:val=\"center\"/>"), std::string::npos);
    EXPECT_NE(title.find("<w:b/>"), std::string::npos);
    EXPECT_EQ(title.find("pageBreakBefore"), std::string::npos);

    const std::string heading = doc.paragraphWith("答  案");
    EXPECT_NE(heading.find("<w:jc w:val=\"center\"/>"), std::string::npos);
    EXPECT_NE(heading.find("<w:b/>"), std::string::npos);
    EXPECT_NE(heading.find("<w:pageBreakBefore/>"), std::string::npos);

    const std::string problem = doc.paragraphWith("1、 2 × 23");
    EXPECT_EQ(problem.find("<w:b/>"), std::string::npos);
    EXPECT_EQ(problem.find("<w:jc"), std::string::npos);
    EXPECT_NE(doc.paragraphWith("1、 23;    2、 34;    3、 66.2;"), "");
}

TEST(WorksheetDocument, LeftTabStopsDivideTheLineByTheProblemsPerLine)
{
    // The text width of 14.66 cm is about 8311 twentieths of a point. A third of it is 2770.4 and
    // two thirds 5540.8, rounded to 2770 and 5541. N problems need N - 1 stops, so one per line
    // has none, and the last line of five problems at three per line holds two and needs one.
    const struct {
        int perLine;
        const char* lineStart;
        std::vector<int> stops; // j × 14.66 / N cm in twentieths of a point
    } cases[] = {
        {1, "1、 2 × 23", {}},
        {2, "1、 2 × 23", {4156}},
        {3, "1、 2 × 23", {2770, 5541}},
        {3, "4、 (     ) × 3", {2770}}, // the short last line
        {5, "1、 2 × 23", {1662, 3324, 4987, 6649}},
    };
    for (const auto& c : cases) {
        const Document doc(kProblems, sheetOptions(1, 2, 0, c.perLine));
        EXPECT_EQ(tabStops(doc.paragraphWith(c.lineStart)), c.stops) << c.perLine << " " << c.lineStart;
    }
}

TEST(WorksheetDocument, UnderscoreAnswersAreUnderlinedBetweenUnderlinedSpaces)
{
    const Document doc(kProblems, sheetOptions(1, 1, 2, 2));
    const std::string& body = doc.part("word/document.xml");
    // The answer and a space on each side must share one underlined run, so that the line extends
    // past the digits.
    for (const char* answer : {"23", "34", "66.2", "5", "15"})
        EXPECT_NE(body.find(std::string("<w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\"> ")
                            + answer + " </w:t></w:r>"),
                  std::string::npos)
            << answer;
    EXPECT_EQ(body.find('#'), std::string::npos);
    EXPECT_EQ(body.find('$'), std::string::npos);
    EXPECT_NE(doc.paragraphWith("5、 7 + 8 =  15  "), ""); // "_15_" in the text file
    // The blanks of the problems are plain underscores, not underlined.
    EXPECT_EQ(doc.paragraphWith("5、 7 + 8 = _____ ").find("<w:u "), std::string::npos);

    // With bracket blanks the answers stand between parentheses, so no underline may appear
    // anywhere in the body.
    const Document brackets(kProblems, sheetOptions(1, 2, 2, 2));
    EXPECT_EQ(brackets.part("word/document.xml").find("<w:u "), std::string::npos);
}

TEST(WorksheetDocument, HeaderFooterFontsAndPrintLayout)
{
    const Document doc(kProblems, sheetOptions(1, 2, 2, 2));
    EXPECT_EQ(Document::paragraphText(doc.part("word/header1.xml")),
              "卵石算盘（小学数学学习软件）  https://www.pebblecount.com/Pebblecount/pebblecount.html");
    const std::string& footer = doc.part("word/footer1.xml");
    // The page number is a field that the word processor fills in, so the test looks for its
    // instruction and not for a digit.
    EXPECT_NE(footer.find("<w:instrText xml:space=\"preserve\"> PAGE </w:instrText>"), std::string::npos);
    EXPECT_NE(footer.find("<w:fldChar w:fldCharType=\"begin\"/>"), std::string::npos);
    EXPECT_NE(footer.find("<w:jc w:val=\"center\"/>"), std::string::npos);
    EXPECT_NE(doc.part("word/settings.xml").find("<w:view w:val=\"print\"/>"), std::string::npos);
    const std::string& styles = doc.part("word/styles.xml");
    // This attribute counts half points, hence 24.
    EXPECT_NE(styles.find("<w:sz w:val=\"24\"/>"), std::string::npos); // 12 pt
    EXPECT_NE(styles.find("w:eastAsia=\"宋体\""), std::string::npos);
    const std::string& rels = doc.part("word/_rels/document.xml.rels");
    // The header and footer parts take effect only through a relationship from the main document,
    // so their presence in the archive isn't enough.
    EXPECT_NE(rels.find("Target=\"header1.xml\""), std::string::npos);
    EXPECT_NE(rels.find("Target=\"footer1.xml\""), std::string::npos);
}

TEST(WorksheetDocument, TheWebAddressIsAParameter)
{
    const fs::path file = fs::temp_directory_path() / ("pebble_doc_web_" + std::to_string(::getpid()) + ".docx");
    // The empty braces pass no progress callback. The address contains an ampersand on purpose, as
    // it must be escaped to keep the header well-formed.
    ASSERT_TRUE(exportDocument(kProblems, sheetOptions(1, 2, 2, 2), file, {}, L"https://example.org/a?b=1&c=2").m_ok);
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat(zip, "word/header1.xml", 0, &stat), 0);
    std::string xml(stat.size, '\0');
    zip_file_t* entry = zip_fopen(zip, "word/header1.xml", 0);
    zip_fread(entry, xml.data(), stat.size);
    zip_fclose(entry);
    zip_close(zip);
    fs::remove(file);
    EXPECT_NE(xml.find("  https://example.org/a?b=1&amp;c=2"), std::string::npos);
}

TEST(WorksheetDocument, ReportsProgressUpToSaving)
{
    std::vector<std::pair<int, std::wstring>> reports;
    const fs::path file = fs::temp_directory_path() / ("pebble_doc_progress_" + std::to_string(::getpid()) + ".docx");
    ASSERT_TRUE(exportDocument(kProblems, sheetOptions(1, 2, 2, 2), file, [&](int position, const std::wstring& label) {
                    reports.emplace_back(position, label);
                }).m_ok);
    fs::remove(file);
    ASSERT_FALSE(reports.empty());
    // Positions may repeat but not go back, and each label starts with 50 spaces of padding.
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_TRUE(reports[i].second.starts_with(std::wstring(50, L' ')));
        if (i > 0) {
            EXPECT_GE(reports[i].first, reports[i - 1].first);
        }
    }
    // Saving is reported at 97 here, while the text export reports it at 90.
    EXPECT_EQ(reports.back(), std::make_pair(97, std::wstring(50, L' ') + L"正在保存文档..."));
}

TEST(WorksheetDocument, AFailedWriteLeavesNoFile)
{
    // The parent folder doesn't exist, and the export has to report that instead of creating it.
    const fs::path file = fs::temp_directory_path() / "pebble no such folder" / "w.docx";
    const ExportResult result = exportDocument(kProblems, sheetOptions(1, 2, 2, 2), file);
    EXPECT_FALSE(result.m_ok);
    EXPECT_NE(result.m_error.find(L"文件夹不存在"), std::wstring::npos);
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
