/*
 * Patches a finished PDF as plain text, guided by its last cross-reference table. finishPdf reads
 * that table into a CrossReference, scans the listed objects and collects insertions, all
 * positioned in the unedited input. CrossReference::apply then splices them in one pass and
 * rewrites the table, so read must have succeeded before object or apply is used. If the table
 * cannot be read or nothing needs adding, the input comes back as it was.
 */
#include "pdf/PdfFinish.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace pdfsheet {
namespace {

// The position counts in the original text, whatever else is inserted; the new text goes in front
// of the byte there.
struct Insertion {
    std::size_t at;
    std::string text;
};

// Leading zeros are fine: "0000000017" gives 17. Anything but digits after the spaces, or a number
// too big for long, gives nullopt.
std::optional<long> numberAfter(const std::string& text, std::size_t at)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + at)
        return std::nullopt;
    return value;
}

// "N 0 R" after key within [from, to); nullopt when absent.
std::optional<long> referenceAfter(const std::string& pdf, std::size_t from, std::size_t to, const char* key)
{
    const std::size_t at = pdf.find(key, from);
    if (at == std::string::npos || at >= to)
        return std::nullopt;
    std::size_t value = at + std::char_traits<char>::length(key);
    // The bracket is skipped for references held in an array: "/DescendantFonts [12 0 R]" gives
    // 12.
    while (value < to && (pdf[value] == ' ' || pdf[value] == '['))
        ++value;
    return numberAfter(pdf, value);
}

// A hexadecimal UTF-16 string, the form that holds any text.
std::string pdfText(const QString& text)
{
    std::string hex = "<FEFF";
    char digits[8];
    // Works on UTF-16 units, so a character beyond the basic plane is written as its two
    // surrogates, four digits each.
    for (const QChar c : text) {
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c.unicode()));
        hex += digits;
    }
    return hex + ">";
}

// The stored positions belong to the string given to read, so object and apply must get that same
// string, still unedited.
class CrossReference {
public:
    bool read(const std::string& pdf)
    {
        m_table = pdf.rfind("\nxref\n");
        if (m_table == std::string::npos)
            return false;
        // Six characters cover the marker with both newlines. The line that follows reads like "0
        // 25": first object number, then entry count.
        std::size_t at = m_table + 6;
        const long first = numberAfter(pdf, at).value_or(-1);
        at = pdf.find(' ', at);
        const long count = at == std::string::npos ? -1 : numberAfter(pdf, at).value_or(-1);
        at = pdf.find('\n', at);
        // The table has to start at object 0 because m_offsets is indexed by object number.
        if (first != 0 || count <= 0 || at == std::string::npos)
            return false;
        m_entries = at + 1;
        for (long i = 0; i < count; ++i) {
            // Entries are 20 bytes each, so entry 3 starts 60 bytes after m_entries.
            const std::size_t entry = m_entries + 20 * static_cast<std::size_t>(i);
            const auto offset = entry + 20 <= pdf.size() ? numberAfter(pdf, entry) : std::nullopt;
            if (!offset)
                return false;
            m_offsets.push_back(static_cast<std::size_t>(*offset));
        }
        return true;
    }
    // The text of object n from "n 0 obj" up to its "endobj".
    std::pair<std::size_t, std::size_t> object(const std::string& pdf, long n) const
    {
        // The pair {0, 0} means no such object; callers test for end == 0 or find that no match
        // lies before end. Object 0 is refused because it heads the free list.
        if (n <= 0 || n >= static_cast<long>(m_offsets.size()))
            return {0, 0};
        const std::size_t start = m_offsets[static_cast<std::size_t>(n)];
        const std::size_t end = pdf.find("endobj", start);
        return end == std::string::npos ? std::pair<std::size_t, std::size_t>{0, 0} : std::pair{start, end};
    }
    long count() const { return static_cast<long>(m_offsets.size()); }

    // Applies the insertions (sorted, all before the table) and moves every
    // offset and the table's own position to match.
    std::string apply(const std::string& pdf, std::vector<Insertion> insertions) const
    {
        std::sort(insertions.begin(), insertions.end(),
                  [](const Insertion& a, const Insertion& b) { return a.at < b.at; });
        // Adds up the insertions at or before an offset. With 7 characters inserted at 500, an
        // object at 400 stays and one at 900 moves to 907.
        auto moved = [&](std::size_t offset) {
            std::size_t shift = 0;
            for (const Insertion& i : insertions)
                if (i.at <= offset)
                    shift += i.text.size();
            return offset + shift;
        };
        std::string out;
        std::size_t copied = 0;
        for (const Insertion& i : insertions) {
            out.append(pdf, copied, i.at - copied);
            out += i.text;
            copied = i.at;
        }
        out.append(pdf, copied, m_entries - copied);
        char entry[32];
        for (std::size_t i = 0; i < m_offsets.size(); ++i) {
            // The type letter follows ten offset digits, a space, five generation digits and a
            // space, hence 17. A free entry's first number links to another free object and is no
            // file position, so it must not be shifted.
            const bool free = pdf.compare(m_entries + 20 * i + 17, 1, "f") == 0;
            // The space before the newline keeps the entry at 20 bytes.
            std::snprintf(entry, sizeof entry, "%010zu %05d %c \n", free ? m_offsets[i] : moved(m_offsets[i]),
                          free ? 65535 : 0, free ? 'f' : 'n');
            out += entry;
        }
        const std::size_t tail = m_entries + 20 * m_offsets.size();
        const std::size_t start = pdf.find("startxref", tail);
        if (start == std::string::npos)
            return pdf;
        out.append(pdf, tail, start - tail);
        // The table's position is that of the "x" in "xref", one past the newline held in m_table.
        out += "startxref\n" + std::to_string(moved(m_table + 1)) + "\n%%EOF\n";
        return out;
    }

private:
    std::size_t m_table = 0;   // the newline before "xref"
    std::size_t m_entries = 0; // the first entry
    std::vector<std::size_t> m_offsets;
};

// The subset tag ("QNAAAA+") of the font descriptor n refers to.
std::string subsetTag(const std::string& pdf, const CrossReference& xref, long descriptor)
{
    const auto [start, end] = xref.object(pdf, descriptor);
    const std::size_t name = pdf.find("/FontName /", start);
    if (name == std::string::npos || name >= end)
        return {};
    const std::size_t plus = pdf.find('+', name);
    const std::size_t tagStart = name + 11;
    // Accepts a tag of exactly six characters and a plus sign; a plus further on belongs to the
    // name itself.
    return plus != std::string::npos && plus == tagStart + 6 ? pdf.substr(tagStart, 7) : std::string();
}

// Where the name of /BaseFont starts in [start, end), when it has no tag yet.
std::optional<std::size_t> untaggedBaseFont(const std::string& pdf, std::size_t start, std::size_t end)
{
    const std::size_t key = pdf.find("/BaseFont /", start);
    if (key == std::string::npos || key >= end)
        return std::nullopt;
    const std::size_t name = key + 11;
    const std::size_t nameEnd = pdf.find_first_of(" \n\r/>", name);
    // A plus inside the name counts as a tag already there, so the name is not tagged twice.
    if (nameEnd == std::string::npos || pdf.find('+', name) < nameEnd)
        return std::nullopt;
    return name;
}

} // namespace

std::string finishPdf(std::string pdf, const QString& author)
{
    CrossReference xref;
    if (!xref.read(pdf))
        return pdf;
    std::vector<Insertion> insertions;
    std::map<long, std::string> cidTags; // descendant font -> tag
    // First pass: descendant fonts take the tag from their descriptor. Object 0 is never a real
    // object, so counting starts at 1.
    for (long n = 1; n < xref.count(); ++n) {
        const auto [start, end] = xref.object(pdf, n);
        if (end == 0 || pdf.find("/Subtype /CIDFontType", start) >= end)
            continue;
        const auto descriptor = referenceAfter(pdf, start, end, "/FontDescriptor");
        const std::string tag = descriptor ? subsetTag(pdf, xref, *descriptor) : std::string();
        const auto name = untaggedBaseFont(pdf, start, end);
        if (tag.empty() || !name)
            continue;
        cidTags[n] = tag;
        insertions.push_back({*name, tag});
    }
    // A second pass is needed because a Type0 font may come before its descendant in the
    // numbering. It gets a tag only if its descendant got one, which keeps the two names alike.
    for (long n = 1; n < xref.count(); ++n) {
        const auto [start, end] = xref.object(pdf, n);
        if (end == 0 || pdf.find("/Subtype /Type0", start) >= end)
            continue;
        const auto descendant = referenceAfter(pdf, start, end, "/DescendantFonts");
        const auto name = untaggedBaseFont(pdf, start, end);
        if (descendant && name && cidTags.count(*descendant))
            insertions.push_back({*name, cidTags[*descendant]});
    }
    const std::size_t trailer = pdf.rfind("trailer");
    const auto info = trailer == std::string::npos ? std::nullopt : referenceAfter(pdf, trailer, pdf.size(), "/Info");
    if (info) {
        const auto [start, end] = xref.object(pdf, *info);
        const std::size_t open = end ? pdf.find("<<", start) : std::string::npos;
        // An author already present is kept; otherwise the entry goes right after the dictionary's
        // opening brackets.
        if (open != std::string::npos && open < end && pdf.find("/Author", start) >= end)
            insertions.push_back({open + 2, "\n/Author " + pdfText(author)});
    }
    return insertions.empty() ? pdf : xref.apply(pdf, insertions);
}

} // namespace pdfsheet
