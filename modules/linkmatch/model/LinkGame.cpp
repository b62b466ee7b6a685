/*
 * Runs a matching game in which lines join left dots to right dots, from dealing a board to
 * scoring it. newBoard draws pairs with distinct values and shuffle mixes them; m_key and
 * m_connections are both indexed by right row and hold a left row, so a line is right where the
 * two agree. startDrag, endDrag, hint and tick act only while m_mode is Playing. endBoard closes
 * play, then the result, review, score and finishBoard follow as steps handed to the callbacks.
 * Those steps capture this, so the game must outlive them.
 */
#include "modules/linkmatch/model/LinkGame.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace linkmatch {

namespace {

// An entry holds up to the next entry's firstLevel, the last one for all levels after it, so the
// table must stay in ascending order.
struct LevelEntry {
    int firstLevel;
    LevelRow row;
};

// Two levels to a row, one more in the row of levels 18-20.
constexpr LevelEntry kLevels[] = {
    {0, {2, 60, 1}},   {2, {2, 50, 1}},   {4, {3, 60, 1}},   {6, {3, 50, 1}},   {8, {4, 60, 2}},   {10, {4, 50, 2}},
    {12, {5, 60, 2}},  {14, {5, 50, 2}},  {16, {6, 60, 3}},  {18, {6, 50, 3}},  {21, {7, 50, 3}},  {23, {7, 40, 3}},
    {25, {8, 50, 4}},  {27, {8, 40, 4}},  {29, {9, 50, 4}},  {31, {9, 40, 4}},  {33, {10, 50, 5}}, {35, {10, 40, 5}},
    {37, {11, 40, 5}}, {39, {12, 40, 5}}, {41, {13, 45, 6}}, {43, {14, 50, 6}}, {45, {15, 50, 6}}, {47, {16, 55, 6}},
    {49, {17, 55, 7}}, {51, {18, 60, 7}}, {53, {19, 60, 7}}, {55, {20, 65, 7}}, {57, {20, 60, 7}},
};

std::wstring format(const wchar_t* format, auto... values)
{
    wchar_t buffer[32];
    std::swprintf(buffer, std::size(buffer), format, values...);
    return buffer;
}

const wchar_t* const kSpecialProducts[5][2] = {
    {L"4 × 25", L"100"}, {L"8 × 25", L"200"}, {L"4 × 125", L"500"}, {L"8 × 125", L"1000"}, {L"16 × 625", L"10000"},
};

const wchar_t* const kFractions[13][2] = {
    {L"1/2", L"0.5"},   {L"1/3", L"0.333…"}, {L"2/3", L"0.666…"}, {L"1/4", L"0.25"}, {L"3/4", L"0.75"},
    {L"1/5", L"0.2"},   {L"2/5", L"0.4"},    {L"3/5", L"0.6"},    {L"4/5", L"0.8"},  {L"1/8", L"0.125"},
    {L"3/8", L"0.375"}, {L"5/8", L"0.625"},  {L"7/8", L"0.875"},
};

Item product(int a, int b) { return {format(L"%d × %d", a, b), format(L"%d", a * b)}; }
Item square(int a) { return {format(L"%d^2", a), format(L"%d", a * a)}; }
Item powerOfTwo(int k) { return {format(L"2^%d", k), format(L"%g", static_cast<double>(1 << k))}; }

// Rows 0 to 8 give 1π to 9π, rows 9 to 14 the squares of 4 to 9 times π: r = 9 gives 16π and
// 50.24, r = 14 gives 81π and 254.34.
Item piMultiple(int r)
{
    const int a = r < 9 ? r + 1 : (r - 5) * (r - 5);
    return {a == 1 ? std::wstring(L"π") : format(L"%dπ", a), format(L"%g", a * 3.14)};
}

bool isTaken(const std::vector<std::wstring>& values, const std::wstring& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool kindHasNewValue(int kind, const std::vector<std::wstring>& taken)
{
    for (const Item& item : itemsOfKind(kind))
        if (!isTaken(taken, item.value))
            return true;
    return false;
}

} // namespace

// The last entry not above the level wins: level 20 falls in the entry of 18, with 6 pairs, 50
// seconds and 3 kinds. A level below 0 gets the first entry.
LevelRow levelFor(int level)
{
    LevelRow row = kLevels[0].row;
    for (const LevelEntry& entry : kLevels)
        if (level >= entry.firstLevel)
            row = entry.row;
    return row;
}

// Lists the items drawItem can return for the kind. The two must stay in step: makeItem redraws
// until a value is new, and could loop forever if this list promised a value drawItem cannot
// produce.
std::vector<Item> itemsOfKind(int kind)
{
    std::vector<Item> items;
    switch (kind) {
    case 0:
    case 1: {
        const int low = kind == 0 ? 1 : 6;
        const int count = kind == 0 ? 5 : 4;
        for (int a = low; a < low + count; ++a)
            for (int b = low; b < low + count; ++b)
                items.push_back(product(a, b));
        break;
    }
    case 2:
        for (const auto& special : kSpecialProducts)
            items.push_back({special[0], special[1]});
        break;
    case 3:
        for (int a = 11; a <= 19; ++a)
            items.push_back(square(a));
        break;
    case 4:
        for (const auto& fraction : kFractions)
            items.push_back({fraction[0], fraction[1]});
        break;
    case 5:
        for (int k = 2; k <= 10; ++k)
            items.push_back(powerOfTwo(k));
        break;
    case 6:
        for (int r = 0; r < 15; ++r)
            items.push_back(piMultiple(r));
        break;
    default:
        break;
    }
    return items;
}

Item drawItem(int kind, RandomSource& random)
{
    auto draw = [&](int n) { return random.next() % n; };
    switch (kind) {
    case 0: {
        // Drawn in its own statement because C++ leaves the order of argument evaluation open; the
        // random numbers then go to the same factors with any compiler.
        const int a = draw(5) + 1;
        return product(a, draw(5) + 1);
    }
    case 1: {
        const int a = draw(4) + 6;
        return product(a, draw(4) + 6);
    }
    case 2: {
        const auto& special = kSpecialProducts[draw(5)];
        return {special[0], special[1]};
    }
    case 3:
        return square(draw(9) + 11);
    case 4: {
        const auto& fraction = kFractions[draw(13)];
        return {fraction[0], fraction[1]};
    }
    case 5:
        return powerOfTwo(draw(9) + 2);
    case 6:
        return piMultiple(draw(15));
    default:
        return {};
    }
}

// Each row gets 16 plus an even share of 360, rounded down: 2 pairs give 196, 20 pairs give 34.
int rowPitch(int pairs) { return pairs > 0 ? (16 * pairs + 360) / pairs : 0; }

// Centres the rows on y = 350 whatever their number, but for rounding: 2 pairs stand at 252 and
// 448, 20 pairs run from 27 to 673.
int rowY(int pairs, int row)
{
    const int pitch = rowPitch(pairs);
    const int top = 170 - 8 * pairs + row * pitch;
    return top + pitch / 2;
}

LinkGame::LinkGame(LinkGameCallbacks& callbacks, RandomSource& random) : m_callbacks(callbacks), m_random(random) {}

namespace {
// Used alone when the time runs out or a hint draws the last line; after a drag endDrag adds one
// of the two below, making 1450 or 1500 ms.
constexpr int kBoardEndPauseMs = 1000;
// A line that completes the board is seen standing a moment before the board ends.
constexpr int kJoinFromLeftPauseMs = 450;
constexpr int kJoinFromRightPauseMs = 500;
} // namespace

void LinkGame::start()
{
    m_level = 0;
    m_score = kStartScore;
    m_dragRow = kNone;
    newBoard();
    m_callbacks.redraw(Redraw::All);
}

// ---------------------------------------------------------------- the board

void LinkGame::newBoard()
{
    const LevelRow row = levelFor(m_level);
    m_pairs = row.pairs;
    m_seconds = row.seconds;
    m_leftTexts.clear();
    m_rightTexts.clear();
    std::vector<std::wstring> values;
    for (int i = 0; i < m_pairs; ++i) {
        const int kind = row.kinds > 1 ? draw(row.kinds) : 0;
        const Item item = makeItem(kind, values);
        // Recorded so that makeItem refuses this value for later rows: 4 × 4 and 2^4 both give 16,
        // and equal values would leave an expression with two fitting answers but one key.
        values.push_back(item.value);
        m_leftTexts.push_back(item.expression);
        m_rightTexts.push_back(item.value);
    }
    layOutDots();
    m_connections.assign(m_pairs, kNone);
    m_rightCorrect.assign(m_pairs, false);
    m_leftCorrect.assign(m_pairs, false);
    m_hinted.assign(m_pairs, false);
    m_dragRow = kNone;

    m_callbacks.startCountdown();
    m_mode = Mode::Playing;
    m_callbacks.enableHint(true);
    shuffle();
    m_callbacks.boardStarted();
}

// Draws again until the value is new. A redraw picks a kind from 0 up to the last one tried, so
// kind 3 may become 0 to 3. The loop ends because values cannot run out: the largest board needs
// 20, while kinds 0 and 3 alone offer 14 + 9 different ones.
Item LinkGame::makeItem(int kind, const std::vector<std::wstring>& takenValues)
{
    Item item = drawItem(kind, m_random);
    while (isTaken(takenValues, item.value)) {
        kind = kind > 0 ? draw(kind + 1) : 0;
        // A kind whose every value is already on the board would be drawn
        // forever; the next kind with a value left takes its place.
        while (!kindHasNewValue(kind, takenValues))
            kind = (kind + 1) % kKindCount;
        item = drawItem(kind, m_random);
    }
    return item;
}

// First lets each pair trade sides by chance, so an expression may stand on the right, then mixes
// the right column alone. Each swap of right texts is repeated in m_key, which starts with every
// row its own partner; after swapping rows 0 and 1 it begins 1, 0, and right row 0 belongs to left
// row 1.
void LinkGame::shuffle()
{
    for (int i = 0; i < m_pairs; ++i)
        if (m_random.next() % 2 == 1)
            std::swap(m_leftTexts[i], m_rightTexts[i]);
    m_key.resize(m_pairs);
    for (int r = 0; r < m_pairs; ++r)
        m_key[r] = r;
    for (int t = 0; t < 2 * m_pairs; ++t) {
        const int a = draw(m_pairs);
        const int b = draw(m_pairs);
        if (a != b) {
            std::swap(m_rightTexts[a], m_rightTexts[b]);
            std::swap(m_key[a], m_key[b]);
        }
    }
}

void LinkGame::layOutDots()
{
    m_leftDots.clear();
    m_rightDots.clear();
    for (int i = 0; i < m_pairs; ++i) {
        m_leftDots.push_back({kLeftDotX, rowY(m_pairs, i)});
        m_rightDots.push_back({kRightDotX, rowY(m_pairs, i)});
    }
}

// ---------------------------------------------------------------- dots

namespace {
// Compares squared distances; a point exactly kDotHitRadius away misses. Where circles overlap the
// upper row wins.
int dotAt(const std::vector<Point>& dots, Point point)
{
    for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
        const int dx = point.x - dots[i].x;
        const int dy = point.y - dots[i].y;
        if (dx * dx + dy * dy < kDotHitRadius * kDotHitRadius)
            return i;
    }
    return kNone;
}
} // namespace

int LinkGame::leftDotAt(Point point) const { return dotAt(m_leftDots, point); }
int LinkGame::rightDotAt(Point point) const { return dotAt(m_rightDots, point); }

bool LinkGame::isLeftJoined(int row) const
{
    return std::find(m_connections.begin(), m_connections.end(), row) != m_connections.end();
}

bool LinkGame::anyHinted() const
{
    for (int r = 0; r < m_pairs; ++r)
        if (m_hinted[r] && m_connections[r] == m_key[r])
            return true;
    return false;
}

bool LinkGame::allJoined() const
{
    return std::none_of(m_connections.begin(), m_connections.end(), [](int c) { return c == kNone; });
}

Point LinkGame::dragDot() const
{
    if (!isDragging())
        return {};
    return m_dragFromLeft ? m_leftDots[m_dragRow] : m_rightDots[m_dragRow];
}

bool LinkGame::dragIsCorrect() const
{
    if (!isDragging())
        return false;
    return m_dragFromLeft ? m_leftCorrect[m_dragRow] : m_rightCorrect[m_dragRow];
}

// ---------------------------------------------------------------- dragging

bool LinkGame::startDrag(Point point)
{
    if (m_mode != Mode::Playing)
        return false;
    // The left column is tried first. A dot that already has a line gives it up and the drag is
    // anchored at the line's other end, so a line can be moved in one gesture; a free dot becomes
    // the anchor itself.
    if (const int left = leftDotAt(point); left != kNone) {
        const auto joined = std::find(m_connections.begin(), m_connections.end(), left);
        if (joined != m_connections.end()) {
            *joined = kNone; // the line comes off; its right end is in hand
            m_dragRow = static_cast<int>(joined - m_connections.begin());
            m_dragFromLeft = false;
            // The mark goes with the line: a pair taken apart and joined again by hand scores in
            // countScore.
            m_hinted[m_dragRow] = false;
            m_callbacks.lineTakenOff(left, m_dragRow);
        } else {
            m_dragRow = left;
            m_dragFromLeft = true;
        }
    } else if (const int right = rightDotAt(point); right != kNone) {
        if (m_connections[right] != kNone) {
            m_dragRow = m_connections[right];
            m_dragFromLeft = true;
            m_connections[right] = kNone;
            m_hinted[right] = false;
            m_callbacks.lineTakenOff(m_dragRow, right);
        } else {
            m_dragRow = right;
            m_dragFromLeft = false;
        }
    } else {
        return false;
    }
    m_callbacks.redraw(Redraw::All);
    return true;
}

void LinkGame::endDrag(Point point)
{
    if (m_mode != Mode::Playing || !isDragging())
        return;
    const int from = m_dragRow;
    m_dragRow = kNone;
    if (m_dragFromLeft) {
        const int right = rightDotAt(point);
        // A dot that already has a line is refused, which keeps each row in at most one line; the
        // drop then costs points like one that hits no dot.
        const bool free = right != kNone && m_connections[right] == kNone;
        dropLine(from, free ? right : kNone);
    } else {
        const int left = leftDotAt(point);
        const bool free = left != kNone && !isLeftJoined(left);
        dropLine(free ? left : kNone, free ? from : kNone);
    }
    if (allJoined())
        endBoard(kBoardEndPauseMs + (m_dragFromLeft ? kJoinFromLeftPauseMs : kJoinFromRightPauseMs));
}

// Joins left and right rows, or with kNone drops the line at a cost.
void LinkGame::dropLine(int leftRow, int rightRow)
{
    if (rightRow == kNone) {
        m_callbacks.play(SoundId::LineCancel, false);
        m_score -= 10;
        m_callbacks.redraw(Redraw::All);
        return;
    }
    m_connections[rightRow] = leftRow;
    m_callbacks.play(SoundId::LineDrop, false);
    m_callbacks.redraw(Redraw::All);
}

// Drops the line without the 10 points dropLine takes. A line lifted off a joined dot is not put
// back, since startDrag has already cleared its connection.
void LinkGame::cancelDrag()
{
    if (!isDragging())
        return;
    m_dragRow = kNone;
    m_callbacks.play(SoundId::LineCancel, false);
    m_callbacks.redraw(Redraw::All);
}

// With 60 seconds, ticks 1 to 60 bring the counter to 0 and tick 61 ends the board, unless a line
// is still in hand and has to be dropped first.
void LinkGame::tick()
{
    if (m_mode != Mode::Playing)
        return;
    if (m_seconds > 0) {
        --m_seconds;
        m_callbacks.redraw(Redraw::Status);
    } else if (isDragging()) {
        cancelDrag(); // the board ends at the next tick
    } else {
        endBoard(kBoardEndPauseMs);
    }
}

// ---------------------------------------------------------------- hints

int LinkGame::nextHintRow() const
{
    // Both ends must be open. A row whose partner is held by a wrong line is passed over, so the
    // result can be kNone while lines are still missing; once takeOffWrongLines has run, every
    // missed row qualifies.
    for (int r = 0; r < m_pairs; ++r)
        if (m_connections[r] == kNone && !isLeftJoined(m_key[r]))
            return r;
    return kNone;
}

void LinkGame::hint()
{
    if (m_mode != Mode::Playing)
        return;
    const int row = nextHintRow();
    if (row == kNone)
        return;
    // The countdown waits while the message is up, and while the hint is shown.
    m_callbacks.stopCountdown();
    if (m_score < 100) {
        m_callbacks.showMessage(kNoHintMessage);
        m_callbacks.startCountdown();
        return;
    }
    m_score -= 100;
    m_callbacks.redraw(Redraw::Status);
    m_callbacks.enableHint(false);
    demonstrate(row, true);
    // Queued behind the demonstration, whose steps join the line; allJoined asked right here could
    // come too early.
    m_callbacks.then([this] {
        if (allJoined())
            endBoard(kBoardEndPauseMs);
        else
            m_callbacks.startCountdown();
    });
}

// The pointer carries the line of right row rightRow from its partner.
void LinkGame::demonstrate(int rightRow, bool byHint)
{
    const int leftRow = m_key[rightRow];
    m_dragRow = kNone;
    m_callbacks.glidePointer(m_leftDots[leftRow], 10);
    m_callbacks.pause(500);
    // Sets the drag directly, as startDrag refuses outside Playing and the review uses this too.
    m_callbacks.then([this, leftRow] {
        m_dragRow = leftRow;
        m_dragFromLeft = true;
    });
    m_callbacks.glidePointer(m_rightDots[rightRow], 20);
    m_callbacks.then([this, leftRow, rightRow, byHint] {
        m_callbacks.play(SoundId::LineDrop, false);
        m_dragRow = kNone;
        m_connections[rightRow] = leftRow;
        m_hinted[rightRow] = byHint;
        m_callbacks.redraw(Redraw::All);
    });
    m_callbacks.pause(200);
    m_callbacks.then([this] { m_callbacks.endGlide(); });
}

// ---------------------------------------------------------------- end of a board

// The board takes no more moves at once; what it comes to is shown after lingerMs.
void LinkGame::endBoard(int lingerMs)
{
    if (m_mode != Mode::Playing)
        return;
    // Set before the pause, so drags, ticks, hints and restart are refused from here on and a
    // second endBoard does nothing.
    m_mode = Mode::Ending;
    m_dragRow = kNone;
    m_callbacks.clearHover();
    m_callbacks.stopCountdown();
    m_callbacks.pause(lingerMs);
    m_callbacks.then([this] { showBoardResult(); });
}

void LinkGame::showBoardResult()
{
    m_callbacks.boardEnding();
    int misses = 0;
    for (int r = 0; r < m_pairs; ++r)
        misses += m_connections[r] == m_key[r] ? 0 : 1;
    const bool perfect = misses == 0;
    // A board the hint helped to finish goes on to the next level, without
    // the cheer of one the child did alone.
    const bool helped = anyHinted();
    if (perfect) {
        // Flagged too, so the lines of a perfect board stay blue afterwards.
        m_rightCorrect.assign(m_pairs, true);
        m_leftCorrect.assign(m_pairs, true);
        if (!helped) {
            m_callbacks.play(SoundId::Win, false);
            m_callbacks.celebrate();
        }
    } else {
        for (int r = 0; r < m_pairs; ++r)
            if (m_connections[r] == m_key[r]) {
                m_rightCorrect[r] = true;
                m_leftCorrect[m_key[r]] = true;
            }
        takeOffWrongLines();
        m_callbacks.then([this, misses] {
            m_mode = Mode::Reviewing;
            reviewFrom(0, misses);
        });
    }
    // Scoring has to follow the review's demonstrations, which reviewFrom adds only while its own
    // step runs; the order relies on steps added by a running step being played ahead of this one.
    m_callbacks.then([this, perfect, helped, misses] { countScore(perfect, helped, misses); });
}

void LinkGame::takeOffWrongLines()
{
    for (int r = 0; r < m_pairs; ++r) {
        if (m_connections[r] == kNone || m_connections[r] == m_key[r])
            continue;
        m_callbacks.then([this, r] {
            m_connections[r] = kNone;
            m_callbacks.play(SoundId::LineCancel, false);
            m_callbacks.redraw(Redraw::All);
        });
        m_callbacks.pause(500);
    }
}

// Shows the missed answers one by one from the shown-th on, or all the rest
// at once when the child no longer watches.
void LinkGame::reviewFrom(int shown, int misses)
{
    // Interruption is asked anew before each answer. With 3 misses the calls run with shown 0, 1
    // and 2, and a last one with 3 does nothing; if interrupted at 1, copying m_key draws the
    // other two at once.
    const int row = shown < misses && !m_callbacks.reviewInterrupted() ? nextHintRow() : kNone;
    if (row != kNone) {
        demonstrate(row, false);
        m_callbacks.pause(200);
        m_callbacks.then([this, shown, misses] { reviewFrom(shown + 1, misses); });
    } else if (shown < misses) {
        m_connections = m_key;
        m_callbacks.endGlide();
        m_callbacks.redraw(Redraw::All);
    }
}

// The child's right pairs score; those the hint drew and the bonus of a
// board it helped with do not.
void LinkGame::countScore(bool perfect, bool helped, int misses)
{
    FactsFile facts;
    facts.load(m_factsPath);
    m_callbacks.fillReference(referenceRows(facts));

    int hintedRight = 0;
    for (int r = 0; r < m_pairs; ++r)
        hintedRight += m_hinted[r] && m_connections[r] == m_key[r] ? 1 : 0;
    // misses was counted before the review, which has filled in the missing lines by now. With 5
    // pairs, 1 missed and 1 drawn by the hint, 3 × 100 points are added.
    countUp(m_pairs - misses - hintedRight, 100, false, 60);
    if (perfect && !helped) {
        m_callbacks.then([this] {
            m_score += 100;
            m_callbacks.redraw(Redraw::Status);
        });
        m_callbacks.pause(500);
        // With 20 seconds left this adds 20 × 5 points. The number of steps is fixed at the call,
        // while the steps themselves bring m_seconds down to 0.
        countUp(m_seconds, 5, true, 10);
    }
    m_callbacks.then([this, perfect] { finishBoard(perfect); });
}

void LinkGame::countUp(int times, int points, bool secondsToo, int pauseMs)
{
    m_callbacks.then([this] { m_callbacks.play(SoundId::CountdownTick, true); });
    for (int i = 0; i < times; ++i) {
        m_callbacks.then([this, points, secondsToo] {
            m_score += points;
            if (secondsToo)
                --m_seconds;
            m_callbacks.redraw(Redraw::Status);
        });
        m_callbacks.pause(pauseMs);
    }
    m_callbacks.then([this] { m_callbacks.stopSound(); });
}

// A board with misses leaves m_level alone, so the next newBoard deals the same level again.
// boardEnded is called while m_level is still that of the finished board.
void LinkGame::finishBoard(bool perfect)
{
    m_mode = Mode::Over;
    m_callbacks.boardEnded(perfect);
    if (perfect) {
        m_callbacks.showNextLook(true);
        ++m_level;
    }
    m_callbacks.redraw(Redraw::All);
}

// ---------------------------------------------------------------- restart

void LinkGame::restart()
{
    // In these modes queued steps are still working on the board; a new one dealt now would be
    // changed by them.
    if (m_mode == Mode::Ending || m_mode == Mode::Reviewing)
        return;
    if (m_mode == Mode::Playing) {
        m_callbacks.stopCountdown();
        const bool yes = m_callbacks.askRestart();
        if (!yes) {
            m_callbacks.startCountdown();
            return;
        }
        // Giving up a running board resets the score but keeps the level; after a finished board
        // both carry over.
        m_score = kStartScore;
    }
    m_dragRow = kNone;
    newBoard();
    m_callbacks.clearReference();
    m_callbacks.showNextLook(false);
    m_callbacks.redraw(Redraw::All);
}

} // namespace linkmatch
