/*
 * Lays out the worksheet as text and exports it as a text file. buildWorksheetText writes the
 * title, the problems with blanks and, if wanted, the answers; both exports use it, and its
 * document flag changes only how underlined answers are marked. exportText then converts the text
 * to the locale's encoding, or to UTF-8 where that fails, and saves it. The "\r\n" line ends, tabs
 * and "#answer$" marks are also what the document writer parses, so a change to them must be made
 * on both sides.
 */
#include "modules/mixed/model/Worksheet.h"
#include "modules/mixed/model/WorksheetFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace mixed {
namespace detail {

std::wstring numberingPrefix(int style, int i)
{
    static constexpr const wchar_t* formats[] = {L"", L"%d、 ", L"%d.  ", L"(%d)  ", L"<%d>  "};
    wchar_t buffer[32];
    // The clamp keeps the index inside formats: style 7 is treated as 4. An int takes at most 11
    // characters, so every format fits the buffer.
    std::swprintf(buffer, std::size(buffer), formats[std::clamp(style, 0, 4)], i);
    return buffer;
}

namespace {

// The blank's room in characters: more for a wider range and more decimals.
int blankWidth(const WorksheetOptions& options)
{
    // Uses the natural logarithm, cut to a whole number: range 50 without decimals gives 3 + 0 + 2
    // = 5, range 100 with 2 decimals 4 + 2 + 2 = 8. The lower limit of 1 keeps the logarithm
    // defined and not negative.
    return static_cast<int>(std::log(static_cast<double>(std::max(options.m_range, 1)))) + options.m_decimals + 2;
}

} // namespace

std::wstring blankText(const WorksheetOptions& options)
{
    const int k = blankWidth(options);
    switch (options.m_blankStyle) {
    case 0:
        return std::wstring(k, L' ');
    case 1:
        return std::wstring(k, L'_');
    default:
        return L"(" + std::wstring(k, L' ') + L")";
    }
}

std::wstring filledBlank(const WorksheetOptions& options, const std::wstring& answer, bool document)
{
    switch (options.m_blankStyle) {
    case 0:
        return answer;
    case 1:
        return document ? L"#" + answer + L"$" : L"_" + answer + L"_";
    default:
        return L"( " + answer + L" )";
    }
}

} // namespace detail

namespace {

using detail::blankText;
using detail::filledBlank;
using detail::numberingPrefix;

void replaceQuestionMarks(std::wstring& text, const std::wstring& by, std::size_t from = 0)
{
    // The search goes on behind the inserted text, so a "?" inside by would not be replaced again
    // and again.
    for (std::size_t at = text.find(L'?', from); at != std::wstring::npos; at = text.find(L'?', at + by.size()))
        text.replace(at, 1, by);
}

// Appends the problems as laid out on the sheet: N to a line, a tab between
// them, a blank line after each full line, nothing after the last problem.
void appendProblemLines(std::wstring& text, const std::vector<Problem>& problems, const WorksheetOptions& options,
                        const std::wstring* filledAnswers, const ExportProgress& progress, int base, int span,
                        const wchar_t* status)
{
    const int count = static_cast<int>(problems.size());
    const int perLine = std::clamp(options.m_perLine, 1, 10);
    for (int i = 1; i <= count; ++i) {
        std::wstring item = numberingPrefix(options.m_numbering, i) + problems[i - 1].m_problem;
        if (filledAnswers)
            replaceQuestionMarks(item, filledAnswers[i - 1]);
        // The full-line test comes first, so it also applies to the last problem: with 2 per line,
        // problem 4 of 4 ends in a blank line, while problem 5 of 5 ends in nothing.
        if (i % perLine == 0)
            text += item + L"\r\n\r\n";
        else if (i == count)
            text += item;
        else
            text += item + L"\t";
        // Positions run from base to just below base + span: with base 10, span 50 and 100
        // problems, from 10 to 59. count is at least 1 inside the loop, so the division is
        // defined.
        detail::report(progress, (i - 1) * span / count + base, status);
    }
}

// The locale's character encoding, as the user's environment sets it.
std::string localeCodeset()
{
    std::string codeset;
    // The empty name reads the locale from the environment without changing the program's own. The
    // codeset is copied into a string before freelocale, because the returned text belongs to the
    // locale.
    if (locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t(0))) {
        codeset = nl_langinfo_l(CODESET, locale);
        freelocale(locale);
    } else {
        codeset = nl_langinfo(CODESET);
    }
    return codeset;
}

bool isUtf8(std::string name)
{
    // Ignoring case and hyphens makes "UTF-8" and "utf8" equal. tolower needs the unsigned char,
    // as a negative value is undefined for it.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::erase(name, '-');
    return name == "utf8";
}

// text in the encoding; false when the encoding is unknown or cannot hold
// every character.
bool encode(const std::wstring& text, const std::string& encoding, std::string& out)
{
    iconv_t cd = iconv_open(encoding.c_str(), "WCHAR_T");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(wchar_t);
    out.assign(text.size() * 4 + 16, '\0');
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            continue;
        // E2BIG only means that out is full; any other error, such as a character the encoding
        // lacks, ends the conversion.
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        // resize may move the bytes, so outPtr is rebuilt from its offset. iconv has already
        // advanced in and inLeft, so the next call goes on where this one stopped.
        const std::size_t used = outPtr - out.data();
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = out.size() - used;
    }
    // Encodings with shift states need a closing sequence, which this call without input writes.
    ok = ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    out.resize(outPtr - out.data());
    iconv_close(cd);
    return ok;
}

} // namespace

namespace detail {

std::wstring buildWorksheetText(const std::vector<Problem>& problems, const WorksheetOptions& options, bool document,
                                const ExportProgress& progress)
{
    std::wstring text = std::wstring(kTitle) + L"\r\n\r\n";
    appendProblemLines(text, problems, options, nullptr, progress, 10, 50, L"正在写入题目...");
    replaceQuestionMarks(text, blankText(options));

    if (options.m_answerStyle == 0)
        return text;
    // The last problem may lack a line end, so these breaks put the heading on a line of its own,
    // where splitParagraphs can recognise it.
    text += std::wstring(L"\r\n\r\n\r\n") + kAnswersHeading + L"\r\n\r\n";
    const int count = static_cast<int>(problems.size());
    if (options.m_answerStyle == 1) {
        for (int i = 1; i <= count; ++i) {
            text += numberingPrefix(options.m_numbering, i) + problems[i - 1].m_answer + L";    ";
            report(progress, (i - 1) * 30 / count + 60, L"正在写入答案...");
        }
    } else {
        std::vector<std::wstring> filled;
        for (const Problem& p : problems)
            filled.push_back(filledBlank(options, p.m_answer, document));
        // Starts again from the problems, which still have their "?", because those in text have
        // already become blanks.
        appendProblemLines(text, problems, options, filled.data(), progress, 60, 30, L"正在写入答案...");
    }
    return text;
}

} // namespace detail

WorksheetOptions WorksheetOptions::fromSettings(const MixedSettings& settings)
{
    WorksheetOptions o;
    o.m_numbering = settings.m_numbering;
    o.m_blankStyle = settings.m_blankStyle;
    o.m_answerStyle = settings.m_answerStyle;
    o.m_perLine = settings.m_perLine;
    o.m_range = settings.m_range;
    o.m_decimals = settings.m_decimals;
    return o;
}

std::wstring statusLabel(const std::wstring& message) { return std::wstring(50, L' ') + message; }

std::wstring worksheetText(const std::vector<Problem>& problems, const WorksheetOptions& options)
{
    return detail::buildWorksheetText(problems, options, false, {});
}

ExportResult exportText(const std::vector<Problem>& problems, const WorksheetOptions& options,
                        const std::filesystem::path& file, const ExportProgress& progress, const std::string& encoding)
{
    return detail::guarded(file, [&] {
        detail::report(progress, 10, L"正在创建文档...");
        const std::wstring text = detail::buildWorksheetText(problems, options, false, progress);
        detail::report(progress, 90, L"正在保存文档...");

        const std::string codeset = encoding.empty() ? localeCodeset() : encoding;
        std::string bytes;
        // encode may leave part of the text in bytes when it fails; the assignment replaces it. An
        // ASCII locale always ends up here, as it cannot hold the Chinese title.
        if (isUtf8(codeset) || !encode(text, codeset, bytes))
            bytes = detail::toUtf8(text);
        return detail::writeFileAtomically(file, bytes);
    });
}

} // namespace mixed
