// pebblecount-cli record add: a set worked on paper, entered into the learning
// record as the program records a practised set.
#include "CliCommand.h"
#include "CliOptions.h"
#include "learning_common.h"

#include "engine/Calculator.h"
#include "modules/column/model/ColumnText.h"
#include "modules/mixed/model/ProblemGenerator.h"

#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <iostream>

// Takes a worked set from standard input, one tab-separated line per problem, and stores it as a
// single session. judge turns a line into a Judged: mixedProblem or columnProblem, chosen by
// --module, rewrites the problem and works out its answer, and the given answer is held against
// that. The results gather in input order, and the record store is opened after the last line has
// passed, so one refused line keeps the whole set out. write then builds the session with its
// items and hands them over in one call.
int runRecordAdd(const std::vector<std::string>& args);

namespace {

// One accepted line. judge returns it after all four fields have passed, so write can use the
// members without checking them again.
struct Judged {
    QString problem; // as the record writes it
    QString answer;  // the right answer
    QString given;
    bool right = false;
    // Finite and 0 or more, which judge makes sure of before write multiplies it into
    // milliseconds.
    double seconds = 0;
    // The moment the answer was given, so the end of the work on this problem; write subtracts
    // seconds to find where it began.
    QDateTime at;
};

// A problem's tokens (numbers, operators, brackets, "=", "?"), each in the
// form the practices write; nothing for any other character.
std::optional<std::vector<std::wstring>> tokens(const std::wstring& text)
{
    std::vector<std::wstring> list;
    for (std::size_t i = 0; i < text.size();) {
        const wchar_t c = text[i];
        // Both the ordinary and the full-width space are dropped, but they still end a number: "1
        // 2" gives two tokens, "12" gives one.
        if (c == L' ' || c == L'\u3000') {
            ++i;
            continue;
        }
        if ((c >= L'0' && c <= L'9') || c == L'.') {
            const std::size_t start = i;
            // Takes the longest run of digits and points without judging its shape, so "1.2.3"
            // leaves here as one token and is left to the later steps to refuse.
            while (i < text.size() && ((text[i] >= L'0' && text[i] <= L'9') || text[i] == L'.'))
                ++i;
            list.push_back(text.substr(start, i - start));
            continue;
        }
        // The first string of a pair is a set of spellings, the second the one form they become:
        // "3*4", "3x4" and "3×4" all give the tokens 3, × and 4.
        static const std::pair<std::wstring_view, const wchar_t*> kSymbols[] = {
            {L"+＋", L"+"}, {L"-−－", L"-"}, {L"×*xX", L"×"}, {L"÷/", L"÷"},  {L"(（", L"("},
            {L")）", L")"}, {L"[［", L"["},  {L"]］", L"]"},  {L"=＝", L"="}, {L"?？", L"?"},
        };
        const auto symbol = std::find_if(std::begin(kSymbols), std::end(kSymbols),
                                         [c](const auto& s) { return s.first.find(c) != std::wstring_view::npos; });
        if (symbol == std::end(kSymbols))
            return std::nullopt;
        list.emplace_back(symbol->second);
        ++i;
    }
    return list;
}

// Joins the tokens from "from" up to but not including "to", with one space between neighbours and
// none at the ends; an empty range gives an empty text.
std::wstring joined(const std::vector<std::wstring>& list, std::size_t from, std::size_t to)
{
    std::wstring text;
    for (std::size_t i = from; i < to; ++i)
        text += (text.empty() ? L"" : L" ") + list[i];
    return text;
}

// The calculator reads round brackets only.
std::wstring calculable(std::wstring text)
{
    // Swaps character for character, so the nesting stays as it was: "[ ( 1 + 2 ) × 3 ]" becomes
    // "( ( 1 + 2 ) × 3 )".
    for (wchar_t& c : text)
        c = c == L'[' ? L'(' : c == L']' ? L')' : c;
    return text;
}

// The result is text, which fits compares as it stands. A CalcError goes through to the caller, so
// a call belongs inside a try block.
std::wstring exact(const std::wstring& text) { return Calculator::calculate(calculable(text)); }

// Puts value in the place of the first "?". A negative value gets brackets so that its sign does
// not run into an operator: "5 - ?" with -3 becomes "5 - ( -3 )". A side without a blank comes
// back unchanged, which lets fits treat both sides alike.
std::wstring withValue(const std::wstring& side, const std::wstring& value)
{
    std::wstring text = side;
    const std::size_t blank = text.find(L'?');
    if (blank != std::wstring::npos)
        text.replace(blank, 1, value.starts_with(L'-') ? L"( " + value + L" )" : value);
    return text;
}

// Both sides equal with value in the blank, as the calculator works them.
bool fits(const std::wstring& left, const std::wstring& right, const std::wstring& value)
{
    // An error on either side, for instance from the value just put in, counts as not fitting
    // instead of ending the command.
    try {
        return exact(withValue(left, value)) == exact(withValue(right, value));
    } catch (const CalcError&) {
        return false;
    }
}

// The blank's value. An expression with one blank in it is a ratio of two
// linear functions of the blank, which three values of it determine; the
// cross-ratio then gives the value that makes it equal the other side.
std::optional<std::wstring> solve(const std::wstring& blankSide, const std::wstring& other)
{
    // The side without the blank is worked first: if the calculator refuses it, there is nothing
    // to solve for.
    double target = 0;
    try {
        target = Calculator::calculateValue(calculable(other));
    } catch (const CalcError&) {
        return std::nullopt;
    }
    std::vector<std::pair<double, double>> points;
    // Tries 2, 5, 8 and so on up to 38 until three samples have a value. A sample that cannot be
    // evaluated is passed over, so one bad spot in the expression does not stop the search.
    for (int x = 2; x < 40 && points.size() < 3; x += 3) {
        double y = 0;
        if (Calculator::tryEvaluateValue(
                [&] {
                    std::wstring t = calculable(withValue(blankSide, std::to_wstring(x)));
                    Calculator::normalize(t);
                    return t;
                }(),
                y))
            points.emplace_back(x, y);
    }
    if (points.size() < 3)
        return std::nullopt;
    const auto [x1, y1] = points[0];
    const auto [x2, y2] = points[1];
    const auto [x3, y3] = points[2];
    double x = 0;
    // Here the division for k below would be by zero, and the third sample is already the value
    // sought.
    if (target == y3) {
        x = x3;
    } else {
        // For "24 ÷ ? = 6" the samples 2, 5, 8 give 12, 4.8, 3. Then k = (-6 × 1.8) / (3 × -7.2) =
        // 0.5, the denominator is -3 - 0.5 × 3 = -4.5, and x = (-6 - 12) / -4.5 = 4.
        const double k = (target - y1) * (y2 - y3) / ((target - y3) * (y2 - y1));
        const double denominator = (x2 - x3) - k * (x2 - x1);
        // k is not finite when the first two samples give the same value, so the blank has no
        // usable effect; a zero denominator means that no finite value reaches the target.
        if (!std::isfinite(k) || denominator == 0)
            return std::nullopt;
        x = (x1 * (x2 - x3) - k * x3 * (x2 - x1)) / denominator;
    }
    // A blank that works out below zero is refused here, although valueOf lets a negative result
    // through.
    if (!std::isfinite(x) || x < 0)
        return std::nullopt;
    // x is a rounded double and rests on the ratio form being true of this expression, so its
    // written form has to pass the calculator's own comparison before it counts as the answer.
    const std::wstring value = mixed::formatNumber(x);
    return fits(blankSide, other, value) ? std::optional(value) : std::nullopt;
}

// The value of an expression as the practice writes an answer ("66.2").
std::optional<std::wstring> valueOf(const std::wstring& expression)
{
    try {
        // Putting value in a bare "?" makes fits compare the expression with its own written
        // answer; a result that the written form does not match is refused.
        const std::wstring value = mixed::formatNumber(Calculator::calculateValue(calculable(expression)));
        return fits(expression, L"?", value) ? std::optional(value) : std::nullopt;
    } catch (const CalcError&) {
        return std::nullopt;
    }
}

// A mixed practice row: its text as the practice writes it and its answer.
std::optional<std::pair<std::wstring, std::wstring>> mixedProblem(const std::wstring& text, std::string& why)
{
    const auto list = tokens(text);
    const auto count = [&](const wchar_t* t) { return list ? std::count(list->begin(), list->end(), t) : 0; };
    // Exactly one "=" means the search below finds it and the two sides are unambiguous; exactly
    // one "?" means the blank lies on one side, as solve needs.
    if (!list || count(L"=") != 1 || count(L"?") != 1) {
        why = "not a problem of the mixed practice (one \"=\" and one \"?\")";
        return std::nullopt;
    }
    const std::size_t equals = std::size_t(std::find(list->begin(), list->end(), L"=") - list->begin());
    const std::wstring left = joined(*list, 0, equals), right = joined(*list, equals + 1, list->size());
    const bool blankLeft = left.find(L'?') != std::wstring::npos;
    // With "?" alone on the right the left side is simply worked out. Any other place goes through
    // solve, also a lone "?" on the left: "? = 3 + 4" is solved to 7.
    const auto value = right == L"?" ? valueOf(left) : solve(blankLeft ? left : right, blankLeft ? right : left);
    if (!value) {
        why = "the calculator cannot work this problem out";
        return std::nullopt;
    }
    // The space at the end is part of the text as recorded; joined itself leaves none there.
    return std::pair{joined(*list, 0, list->size()) + L" ", *value};
}

// Rewrites the text through column::writtenProblem and tokens, then asks column::writtenAnswer for
// the answer. An unreadable character, an equals sign, a blank or a bracket leaves written empty,
// and so does an empty text; all of them meet in the one refusal below, as does a problem without
// an answer.
std::optional<std::pair<std::wstring, std::wstring>> columnProblem(const std::wstring& text, std::string& why)
{
    const auto list = tokens(column::writtenProblem(text));
    const bool plain = list && std::none_of(list->begin(), list->end(), [](const std::wstring& t) {
                           return t == L"=" || t == L"?" || t == L"(" || t == L")" || t == L"[" || t == L"]";
                       });
    const std::wstring written = plain ? joined(*list, 0, list->size()) : std::wstring();
    const std::wstring answer = written.empty() ? std::wstring() : column::writtenAnswer(written);
    if (answer.empty()) {
        why = "not a problem of the column practice";
        return std::nullopt;
    }
    return std::pair{written, answer};
}

// "12", "-3", "66.2": what a child writes in the blank.
bool isNumberText(std::wstring_view text)
{
    // One minus is allowed, at the front. A second one is neither digit nor point, so the length
    // comparison at the end refuses "--3" and "1-2"; a lone "-" fails for want of a digit.
    if (text.starts_with(L'-'))
        text.remove_prefix(1);
    const auto digits = std::count_if(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    const auto points = std::count(text.begin(), text.end(), L'.');
    return digits > 0 && points <= 1 && std::size_t(digits + points) == text.size();
}

// One line "problem<TAB>given<TAB>seconds<TAB>time", or why it is refused.
std::optional<Judged> judge(const std::string& line, bool mixedModule, std::string& why)
{
    // Empty fields are kept by split, so a line with a missing answer still has four fields and
    // gets its own message further down.
    const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
    if (fields.size() != 4) {
        why = "needs 4 fields separated by tabs (problem, given answer, seconds, time), not "
            + std::to_string(fields.size());
        return std::nullopt;
    }
    const std::wstring text = fields[0].trimmed().toStdWString();
    const auto problem = mixedModule ? mixedProblem(text, why) : columnProblem(text, why);
    if (!problem)
        return std::nullopt;
    Judged judged;
    judged.problem = QString::fromStdWString(problem->first);
    judged.answer = QString::fromStdWString(problem->second);
    judged.given = fields[1].trimmed();
    if (judged.given.isEmpty()) {
        why = "no given answer";
        return std::nullopt;
    }
    std::wstring given = judged.given.toStdWString();
    if (mixedModule) {
        if (!isNumberText(given)) {
            why = "the given answer is no number: '" + judged.given.toStdString() + "'";
            return std::nullopt;
        }
        const std::size_t equals = problem->first.find(L'=');
        // The given number goes into the blank and both sides are compared, so another spelling of
        // the right value, such as "3.750" for 3.75, is right too.
        judged.right
            = fits(problem->first.substr(0, equals), problem->first.substr(equals + 1), judged.given.toStdWString());
    } else {
        // A column answer is compared as text after trimming; another spelling of the same value
        // counts as wrong.
        judged.right = given == problem->second;
    }
    bool number = false;
    judged.seconds = fields[2].trimmed().toDouble(&number);
    if (!number || !std::isfinite(judged.seconds) || judged.seconds < 0) {
        why = "seconds must be a number of 0 or more, not '" + fields[2].trimmed().toStdString() + "'";
        return std::nullopt;
    }
    // Qt takes a time without an offset as local time; write converts it to UTC for the record.
    judged.at = QDateTime::fromString(fields[3].trimmed(), Qt::ISODateWithMs);
    if (!judged.at.isValid()) {
        why = "not an ISO time (YYYY-MM-DDTHH:MM:SS): '" + fields[3].trimmed().toStdString() + "'";
        return std::nullopt;
    }
    return judged;
}

// The set as the practice reports one: every problem judged, its misses in
// the notebook, the share right at the first try as its score.
bool write(record::RecordStore& store, const record::Profile& child, const QString& module,
           const std::vector<Judged>& set)
{
    // set must not be empty: front() needs an element, and the score below divides by the size.
    QDateTime first = set.front().at, last = set.front().at;
    for (const Judged& j : set) {
        // The session begins at the earliest start of a problem, whatever the order of the lines:
        // 30 seconds ending at 10:00:30 put it at 10:00:00 or before.
        first = std::min(first, j.at.addMSecs(-qint64(j.seconds * 1000)));
        last = std::max(last, j.at);
    }
    const record::SessionStart start{
        QUuid::createUuid(), child.uuid, child.name, module, QStringLiteral("纸上练习 %1题").arg(set.size()),
        first.toUTC()};
    std::vector<record::ItemResult> items;
    int right = 0;
    for (const Judged& j : set) {
        record::ItemResult item;
        item.uuid = QUuid::createUuid();
        item.sessionUuid = start.uuid;
        // Numbered from 1 in input order, taken from the size before this item is added.
        item.seq = item.number = int(items.size()) + 1;
        item.problem = j.problem;
        item.answer = j.answer;
        // A right answer written otherwise ("3.750") is the answer.
        item.given = {j.right ? j.answer : j.given};
        item.verdict = QLatin1String(j.right ? record::kRight : record::kWrong);
        item.seconds = j.seconds;
        item.answeredAt = j.at.toUTC();
        item.notebook = true;
        right += j.right ? 1 : 0;
        items.push_back(item);
    }
    // Whole-number division cuts the score down: 2 right of 3 gives 66.
    const record::SessionEnd end{start.uuid, last.toUTC(), QStringLiteral("finished"), right * 100 / int(set.size()),
                                 -1};
    return store.recordSet(start, items, end);
}

} // namespace

int runRecordAdd(const std::vector<std::string>& args)
{
    std::optional<std::string> profile, module, database;
    CliOptions options("record add");
    options.value({"--profile"}, [&](const std::string& v) { profile = v; })
        .value({"--module"},
               [&](const std::string& v) {
                   module = v;
                   if (v != record::kMixed && v != record::kColumn)
                       options.fail("--module must be mixed or column, not '" + v + "'");
               })
        .value({"--database"}, [&](const std::string& v) { database = v; });
    if (!options.parse(args))
        return kCliBadInput;
    if (!profile || !module) {
        options.fail("--profile NAME and --module mixed|column are needed");
        return kCliBadInput;
    }
    std::vector<Judged> set;
    // Reading goes on after a refused line, so one run names every bad line and not just the
    // first.
    bool bad = false;
    std::string line;
    // number also counts the blank lines skipped below, so the messages match the line numbers an
    // editor shows.
    for (int number = 1; std::getline(std::cin, line); ++number) {
        // getline leaves the carriage return of a CRLF file at the end of the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (QString::fromUtf8(line).trimmed().isEmpty())
            continue;
        std::string why;
        if (auto judged = judge(line, *module == record::kMixed, why)) {
            set.push_back(*judged);
            continue;
        }
        std::fprintf(stderr, "pebblecount-cli record add: line %d: %s\n", number, why.c_str());
        bad = true;
    }
    if (bad) {
        std::fprintf(stderr, "pebblecount-cli record add: nothing was recorded\n");
        return kCliBadInput;
    }
    if (set.empty()) {
        options.fail("no problems on standard input");
        return kCliBadInput;
    }
    // Declared before store so that it is destroyed after it: the store closes while the
    // application object still exists.
    const auto app = cli::sqlApplication();
    const QString path = database ? QString::fromLocal8Bit(database->c_str()) : cli::defaultRecordPath();
    record::RecordStore store(record::StoreConfig::sqliteFile(path));
    const record::OpenResult opened = store.open();
    if (opened != record::OpenResult::Ok) {
        std::fprintf(stderr, "pebblecount-cli record add: cannot write '%s': %s\n", cli::local(path).c_str(),
                     cli::local(record::describe(opened, store)).c_str());
        return kCliWriteFailure;
    }
    const QString name = QString::fromLocal8Bit(profile->c_str());
    // A name not found below keeps this new uuid. A profile with exactly that name takes its
    // place, so the set joins the child's existing record; with duplicates the first one wins.
    record::Profile child{0, QUuid::createUuid(), name};
    for (const record::Profile& p : store.profiles())
        if (p.name == name) {
            child = p;
            break;
        }
    if (!write(store, child, QString::fromStdString(*module), set)) {
        std::fprintf(stderr, "pebblecount-cli record add: cannot write '%s': %s\n", cli::local(path).c_str(),
                     cli::local(store.lastError()).c_str());
        return kCliWriteFailure;
    }
    const auto right = std::count_if(set.begin(), set.end(), [](const Judged& j) { return j.right; });
    std::printf("recorded %zu problems for %s: %ld right, %ld wrong\n", set.size(), name.toUtf8().constData(),
                long(right), long(set.size()) - long(right));
    return 0;
}
