#pragma once
// Reads written PDFs back with poppler's command-line tools, as a teacher's
// PDF reader would see them.
#include <cstdio>
#include <string>
#include <vector>

namespace pdftest {

inline std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

inline std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The text of pages first..last (0: to the end), laid out as on the page.
inline std::string pageText(const std::string& pdf, int first = 1, int last = 0)
{
    std::string command = "pdftotext -layout -f " + std::to_string(first);
    if (last > 0)
        command += " -l " + std::to_string(last);
    return run(command + " " + quoted(pdf) + " -");
}

// Text without any kind of space, so problems read the same however the
// columns were spaced.
inline std::string squeezed(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\n' || c == '\f' || c == '\t' || c == '\r')
            continue;
        if (text.compare(i, 3, "\xE2\x80\x87") == 0) { // figure space
            i += 2;
            continue;
        }
        if (text.compare(i, 2, "\xC2\xA0") == 0) { // no-break space
            i += 1;
            continue;
        }
        out += text[i];
    }
    return out;
}

// A problem as the sheet prints it: the true minus sign for "-".
inline std::string withTrueMinus(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\xE2\x88\x92") : std::string(1, c);
    return out;
}

inline std::string infoField(const std::string& pdf, const std::string& field)
{
    const std::string info = run("pdfinfo " + quoted(pdf));
    const std::size_t at = info.find(field + ":");
    if (at == std::string::npos)
        return {};
    const std::size_t start = info.find_first_not_of(' ', at + field.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

inline int pageCount(const std::string& pdf) { return std::atoi(infoField(pdf, "Pages").c_str()); }

// pdffonts' rows: each font's "emb sub uni" columns.
inline std::vector<std::string> fontRows(const std::string& pdf)
{
    const std::string table = run("pdffonts " + quoted(pdf));
    std::vector<std::string> rows;
    std::size_t line = table.find('\n', table.find("----"));
    while (line != std::string::npos && line + 1 < table.size()) {
        const std::size_t end = table.find('\n', line + 1);
        rows.push_back(table.substr(line + 1, end == std::string::npos ? std::string::npos : end - line - 1));
        line = end;
    }
    return rows;
}

// Whether every piece appears in text in the given order.
inline bool inOrder(const std::string& text, const std::vector<std::string>& pieces, std::string* missing = nullptr)
{
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = text.find(piece, at);
        if (found == std::string::npos) {
            if (missing)
                *missing = piece;
            return false;
        }
        at = found + piece.size();
    }
    return true;
}

} // namespace pdftest
