/*
 * Holds the rules and state of the matching game and steers the screen through callbacks. Start or
 * Restart lays out a board with NewBoard; drags and hints then add lines until every right row is
 * joined or Tick runs out of seconds, and EndBoard judges, reviews and scores it. m_connections
 * and m_key are both indexed by right row and hold left rows, so a line is right when the two
 * entries are equal. m_nDragRow is kNone unless a line is in hand, and m_bDragFromLeft tells which
 * column its fixed end is in.
 */
#include "modules/linkmatch/model/LinkGame.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace linkmatch {

namespace {

// A row holds from firstLevel up to the next entry's firstLevel, so the table must stay in
// ascending order.
struct LevelEntry {
    int firstLevel;
    LevelRow row;
};

// Two levels to a row, one more in the row of levels 18-20.
constexpr LevelEntry kLevels[] = {
    {0, {2, 60, 1}},   {2, {2, 50, 1}},   {4, {3, 60, 1}},   {6, {3, 50, 1}},   {8, {4, 60, 2}},
    {10, {4, 50, 2}},  {12, {5, 60, 2}},  {14, {5, 50, 2}},  {16, {6, 60, 3}},  {18, {6, 50, 3}},
    {21, {7, 50, 3}},  {23, {7, 40, 3}},  {25, {8, 50, 4}},  {27, {8, 40, 4}},  {29, {9, 50, 4}},
    {31, {9, 40, 4}},  {33, {10, 50, 5}}, {35, {10, 40, 5}}, {37, {11, 40, 5}}, {39, {12, 40, 5}},
    {41, {13, 45, 6}}, {43, {14, 50, 6}}, {45, {15, 50, 6}}, {47, {16, 55, 6}}, {49, {17, 55, 7}},
    {51, {18, 60, 7}}, {53, {19, 60, 7}}, {55, {20, 65, 7}}, {57, {20, 60, 7}},
};

std::wstring Format(const wchar_t* format, auto... values)
{
    wchar_t buffer[32];
    std::swprintf(buffer, std::size(buffer), format, values...);
    return buffer;
}

const wchar_t* const kSpecialProducts[5][2] = {
    {L"4 × 25", L"100"}, {L"8 × 25", L"200"}, {L"4 × 125", L"500"}, {L"8 × 125", L"1000"}, {L"16 × 625", L"10000"},
};

const wchar_t* const kFractions[13][2] = {
    {L"1/2", L"0.5"},   {L"1/3", L"0.333…"}, {L"2/3", L"0.666…"}, {L"1/4", L"0.25"},  {L"3/4", L"0.75"},
    {L"1/5", L"0.2"},   {L"2/5", L"0.4"},    {L"3/5", L"0.6"},    {L"4/5", L"0.8"},   {L"1/8", L"0.125"},
    {L"3/8", L"0.375"}, {L"5/8", L"0.625"},  {L"7/8", L"0.875"},
};

Item Product(int a, int b) { return {Format(L"%d × %d", a, b), Format(L"%d", a * b)}; }
Item Square(int a) { return {Format(L"%d^2", a), Format(L"%d", a * a)}; }
Item PowerOfTwo(int k) { return {Format(L"2^%d", k), Format(L"%g", static_cast<double>(1 << k))}; }

// r from 0 to 8 gives 1π to 9π; from 9 on the factor is a square, so r = 9 gives (9 - 5)² = 16π
// and r = 14 gives 81π, with the value 254.34.
Item PiMultiple(int r)
{
    const int a = r < 9 ? r + 1 : (r - 5) * (r - 5);
    return {a == 1 ? std::wstring(L"π") : Format(L"%dπ", a), Format(L"%g", a * 3.14)};
}

bool Taken(const std::vector<std::wstring>& values, const std::wstring& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool KindHasNewValue(int kind, const std::vector<std::wstring>& taken)
{
    for (const Item& item : ItemsOfKind(kind))
        if (!Taken(taken, item.value))
            return true;
    return false;
}

} // namespace

// Keeps the last entry whose firstLevel isn't above the level: 20 passes the entry for 18 but not
// the one for 21, so it gets 6 pairs and 50 seconds.
LevelRow LevelFor(int level)
{
    LevelRow row = kLevels[0].row;
    for (const LevelEntry& entry : kLevels)
        if (level >= entry.firstLevel)
            row = entry.row;
    return row;
}

// Must list the same items DrawItem can produce. MakeItem relies on this list to say whether a
// kind still has an unused value, and a value listed here but not drawn there could keep it
// drawing without end.
std::vector<Item> ItemsOfKind(int kind)
{
    std::vector<Item> items;
    switch (kind) {
    case 0:
    case 1: {
        const int low = kind == 0 ? 1 : 6;
        const int count = kind == 0 ? 5 : 4;
        for (int a = low; a < low + count; ++a)
            for (int b = low; b < low + count; ++b)
                items.push_back(Product(a, b));
        break;
    }
    case 2:
        for (const auto& special : kSpecialProducts)
            items.push_back({special[0], special[1]});
        break;
    case 3:
        for (int a = 11; a <= 19; ++a)
            items.push_back(Square(a));
        break;
    case 4:
        for (const auto& fraction : kFractions)
            items.push_back({fraction[0], fraction[1]});
        break;
    case 5:
        for (int k = 2; k <= 10; ++k)
            items.push_back(PowerOfTwo(k));
        break;
    case 6:
        for (int r = 0; r < 15; ++r)
            items.push_back(PiMultiple(r));
        break;
    default:
        break;
    }
    return items;
}

Item DrawItem(int kind, RandomSource& random)
{
    auto draw = [&](int n) { return random.next() % n; };
    switch (kind) {
    case 0: {
        // The first factor is drawn into a variable because C++ leaves the order of argument
        // evaluation open; this way the same random sequence gives the same expression.
        const int a = draw(5) + 1;
        return Product(a, draw(5) + 1);
    }
    case 1: {
        const int a = draw(4) + 6;
        return Product(a, draw(4) + 6);
    }
    case 2: {
        const auto& special = kSpecialProducts[draw(5)];
        return {special[0], special[1]};
    }
    case 3: return Square(draw(9) + 11);
    case 4: {
        const auto& fraction = kFractions[draw(13)];
        return {fraction[0], fraction[1]};
    }
    case 5: return PowerOfTwo(draw(9) + 2);
    case 6: return PiMultiple(draw(15));
    default: return {};
    }
}

// Shares 360 pixels plus 16 for each pair among the rows, rounding down: 2 pairs give 392 / 2 =
// 196, 20 pairs give 680 / 20 = 34.
int RowPitch(int pairs)
{
    return pairs > 0 ? (16 * pairs + 360) / pairs : 0;
}

// The block of rows is centred near y = 350. For 2 pairs it starts at 170 - 16 = 154, so the dots
// lie at 154 + 98 = 252 and at 448.
int RowY(int pairs, int row)
{
    const int pitch = RowPitch(pairs);
    const int top = 170 - 8 * pairs + row * pitch;
    return top + pitch / 2;
}

LinkGame::LinkGame(LinkGameCallbacks& callbacks, RandomSource& random) : m_callbacks(callbacks), m_random(random) {}

void LinkGame::Start()
{
    m_nLevel = 0;
    m_nScore = kStartScore;
    m_nDragRow = kNone;
    NewBoard();
    m_callbacks.Repaint(false);
}

// ---------------------------------------------------------------- the board

void LinkGame::NewBoard()
{
    const LevelRow row = LevelFor(m_nLevel);
    m_nPairs = row.pairs;
    m_nSeconds = row.seconds;
    m_leftTexts.clear();
    m_rightTexts.clear();
    std::vector<std::wstring> values;
    for (int i = 0; i < m_nPairs; ++i) {
        const int kind = row.kinds > 1 ? Draw(row.kinds) : 0;
        // The values used so far are passed on so that no two pairs on the board share one; 1 × 4
        // and 2 × 2 together would give a question two right answers.
        const Item item = MakeItem(kind, values);
        values.push_back(item.value);
        m_leftTexts.push_back(item.expression);
        m_rightTexts.push_back(item.value);
    }
    LayOutDots();
    m_connections.assign(m_nPairs, kNone);
    m_rightCorrect.assign(m_nPairs, false);
    m_leftCorrect.assign(m_nPairs, false);
    m_nDragRow = kNone;

    m_callbacks.StartCountdown();
    m_mode = Mode::Playing;
    m_bHintUsed = false;
    m_callbacks.EnableHint(true);
    Shuffle();
    m_callbacks.BoardStarted();
}

// Draws until the value is new to the board. A repeat picks again among kind 0 up to the current
// kind, and the inner loop may then move past the level's own kinds. It ends because the kinds
// together have more distinct values than the 20 pairs of the largest board.
Item LinkGame::MakeItem(int kind, const std::vector<std::wstring>& takenValues)
{
    Item item = DrawItem(kind, m_random);
    while (Taken(takenValues, item.value)) {
        kind = kind > 0 ? Draw(kind + 1) : 0;
        // A kind whose every value is already on the board would be drawn
        // forever; the next kind with a value left takes its place.
        while (!KindHasNewValue(kind, takenValues))
            kind = (kind + 1) % kKindCount;
        item = DrawItem(kind, m_random);
    }
    return item;
}

void LinkGame::Shuffle()
{
    // Within a pair the expression and the value may change sides. This has to come before the
    // right column is mixed, while both texts still share index i.
    for (int i = 0; i < m_nPairs; ++i)
        if (m_random.next() % 2 == 1)
            std::swap(m_leftTexts[i], m_rightTexts[i]);
    m_key.resize(m_nPairs);
    for (int r = 0; r < m_nPairs; ++r)
        m_key[r] = r;
    // Text and key move together, so m_key[r] stays the left row that belongs to right row r. With
    // 2 pairs and one swap the key becomes {1, 0}.
    for (int t = 0; t < 2 * m_nPairs; ++t) {
        const int a = Draw(m_nPairs);
        const int b = Draw(m_nPairs);
        if (a != b) {
            std::swap(m_rightTexts[a], m_rightTexts[b]);
            std::swap(m_key[a], m_key[b]);
        }
    }
}

void LinkGame::LayOutDots()
{
    m_leftDots.clear();
    m_rightDots.clear();
    for (int i = 0; i < m_nPairs; ++i) {
        m_leftDots.push_back({kLeftDotX, RowY(m_nPairs, i)});
        m_rightDots.push_back({kRightDotX, RowY(m_nPairs, i)});
    }
}

// ---------------------------------------------------------------- dots

namespace {
int DotAt(const std::vector<Point>& dots, Point point)
{
    for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
        const int dx = point.x - dots[i].x;
        const int dy = point.y - dots[i].y;
        // Compares squared distances, so no root is needed: an offset of (3, 5) gives 34 < 36 and
        // hits, (0, 6) gives 36 and misses.
        if (dx * dx + dy * dy < kDotHitRadius * kDotHitRadius)
            return i;
    }
    return kNone;
}
} // namespace

int LinkGame::LeftDotAt(Point point) const { return DotAt(m_leftDots, point); }
int LinkGame::RightDotAt(Point point) const { return DotAt(m_rightDots, point); }

// Searches by value, since lines are stored by right row. Callers must not pass kNone, which would
// match an unjoined entry.
bool LinkGame::IsLeftJoined(int row) const
{
    return std::find(m_connections.begin(), m_connections.end(), row) != m_connections.end();
}

bool LinkGame::AllJoined() const
{
    return std::none_of(m_connections.begin(), m_connections.end(), [](int c) { return c == kNone; });
}

Point LinkGame::DragDot() const
{
    if (!IsDragging())
        return {};
    return m_bDragFromLeft ? m_leftDots[m_nDragRow] : m_rightDots[m_nDragRow];
}

bool LinkGame::DragIsCorrect() const
{
    if (!IsDragging())
        return false;
    return m_bDragFromLeft ? m_leftCorrect[m_nDragRow] : m_rightCorrect[m_nDragRow];
}

// ---------------------------------------------------------------- dragging

bool LinkGame::StartDrag(Point point)
{
    if (m_mode != Mode::Playing)
        return false;
    // Pressing a dot that already has a line picks that end up: the line is removed and hangs from
    // its other end. Letting go on the same dot joins it again at no cost.
    if (const int left = LeftDotAt(point); left != kNone) {
        const auto joined = std::find(m_connections.begin(), m_connections.end(), left);
        if (joined != m_connections.end()) {
            *joined = kNone; // the line comes off; its right end is in hand
            m_nDragRow = static_cast<int>(joined - m_connections.begin());
            m_bDragFromLeft = false;
        } else {
            m_nDragRow = left;
            m_bDragFromLeft = true;
        }
    } else if (const int right = RightDotAt(point); right != kNone) {
        if (m_connections[right] != kNone) {
            m_nDragRow = m_connections[right];
            m_bDragFromLeft = true;
            m_connections[right] = kNone;
        } else {
            m_nDragRow = right;
            m_bDragFromLeft = false;
        }
    } else {
        return false;
    }
    m_callbacks.Repaint(false);
    return true;
}

void LinkGame::EndDrag(Point point)
{
    if (m_mode != Mode::Playing || !IsDragging())
        return;
    const int from = m_nDragRow;
    m_nDragRow = kNone;
    if (m_bDragFromLeft) {
        const int right = RightDotAt(point);
        // A dot that already has a line counts as a miss, just like empty space, and costs the 10
        // points.
        const bool free = right != kNone && m_connections[right] == kNone;
        EndDragHere(from, free ? right : kNone, 450);
    } else {
        const int left = LeftDotAt(point);
        const bool free = left != kNone && !IsLeftJoined(left);
        EndDragHere(free ? left : kNone, free ? from : kNone, 500);
    }
    if (AllJoined())
        EndBoard();
}

// Joins left and right rows, or with kNone drops the line at a cost.
void LinkGame::EndDragHere(int leftRow, int rightRow, int pauseMs)
{
    if (rightRow == kNone) {
        m_callbacks.Play(sound::kCancel, false);
        m_nScore -= 10;
        m_callbacks.Repaint(false);
        return;
    }
    m_connections[rightRow] = leftRow;
    m_callbacks.Play(sound::kDrop, false);
    m_callbacks.Repaint(false);
    m_callbacks.Pause(pauseMs);
}

// Drops the line without the 10 points EndDrag takes. If it was picked up from a joined pair, that
// pair stays apart.
void LinkGame::CancelDrag()
{
    if (!IsDragging())
        return;
    m_nDragRow = kNone;
    m_callbacks.Play(sound::kCancel, false);
    m_callbacks.Repaint(false);
}

void LinkGame::Tick()
{
    if (m_mode != Mode::Playing)
        return;
    // Zero is shown for a full tick: 60 seconds reach 0 on tick 60 and the board ends on tick 61,
    // or 62 if a line is in hand.
    if (m_nSeconds > 0) {
        --m_nSeconds;
        m_callbacks.Repaint(true);
    } else if (IsDragging()) {
        CancelDrag(); // the board ends at the next tick
    } else {
        m_callbacks.StopCountdown();
        EndBoard();
    }
}

// ---------------------------------------------------------------- hints

int LinkGame::NextHintRow() const
{
    // A row qualifies when both its ends are free, so a wrong line can block it: with key {1, 0}
    // and right row 0 joined to left row 0, right row 1 has no free partner and the result is
    // kNone.
    for (int r = 0; r < m_nPairs; ++r)
        if (m_connections[r] == kNone && !IsLeftJoined(m_key[r]))
            return r;
    return kNone;
}

void LinkGame::Hint()
{
    if (m_mode != Mode::Playing)
        return;
    const int row = NextHintRow();
    if (row == kNone)
        return;
    // Checked after the search, so nothing is paid when there is no row to show. Exactly 100
    // points is enough and leaves 0.
    if (m_nScore > 99) {
        m_nScore -= 100;
        m_callbacks.Repaint(true);
    } else {
        // The countdown waits while the message is up.
        m_callbacks.StopCountdown();
        m_callbacks.ShowMessage(kNoHintMessage);
        m_callbacks.StartCountdown();
        return;
    }
    m_bHintUsed = true;
    m_callbacks.EnableHint(false);
    RunHint(row);
    if (AllJoined())
        EndBoard();
}

void LinkGame::RunHint(int rightRow)
{
    const int leftRow = m_key[rightRow];
    // With no line in hand the pointer first travels to the left dot alone; setting m_nDragRow
    // afterwards makes the second glide pull a line.
    m_nDragRow = kNone;
    m_callbacks.GlidePointer(m_leftDots[leftRow], 10);
    m_callbacks.Pause(500);
    m_nDragRow = leftRow;
    m_bDragFromLeft = true;
    m_callbacks.GlidePointer(m_rightDots[rightRow], 20);
    m_callbacks.Play(sound::kDrop, false);
    m_nDragRow = kNone;
    m_connections[rightRow] = leftRow;
    m_callbacks.Repaint(false);
    m_callbacks.Pause(200);
    m_callbacks.EndGlide();
}

// ---------------------------------------------------------------- end of a board

void LinkGame::EndBoard()
{
    if (m_mode != Mode::Playing)
        return;
    m_nDragRow = kNone;
    m_callbacks.ClearHover();
    m_callbacks.StopCountdown();
    m_callbacks.Pause(1000);
    m_callbacks.BoardEnding();

    bool perfect = true;
    for (int r = 0; r < m_nPairs; ++r)
        perfect = perfect && m_connections[r] == m_key[r];
    int misses = 0;
    if (perfect) {
        // Flagged too, so the lines of a perfect board stay blue afterwards.
        m_rightCorrect.assign(m_nPairs, true);
        m_leftCorrect.assign(m_nPairs, true);
        m_callbacks.Play(sound::kWin, false);
        m_callbacks.Celebrate();
    } else {
        for (int r = 0; r < m_nPairs; ++r) {
            if (m_connections[r] == m_key[r]) {
                m_rightCorrect[r] = true;
                m_leftCorrect[m_key[r]] = true;
                continue;
            }
            ++misses;
            if (m_connections[r] != kNone) {
                m_connections[r] = kNone;
                m_callbacks.Play(sound::kCancel, false);
                m_callbacks.Repaint(false);
                m_callbacks.Pause(500);
            }
        }
        // Switched after the wrong lines are gone. The lines that remain are right, so both ends
        // of each missed pair are free and Review can show every one.
        m_mode = Mode::Reviewing;
        Review(misses);
    }

    FactsFile facts;
    facts.Load(m_strFactsPath);
    m_callbacks.FillReference(ReferenceRows(facts));

    // Each right pair earns 100, and a perfect board 100 more plus 5 for each second left: 2 pairs
    // with 30 seconds left bring 200 + 100 + 150 = 450. Pairs shown by Review earn nothing, as
    // misses was counted before it ran.
    CountUp(m_nPairs - misses, 100, false, 60);
    if (perfect) {
        m_nScore += 100;
        m_callbacks.Repaint(true);
        m_callbacks.Pause(500);
        CountUp(m_nSeconds, 5, true, 10);
    }
    m_mode = Mode::Over;
    // Told before the level goes up, so the listener still sees the level just played.
    m_callbacks.BoardEnded(perfect);
    if (perfect) {
        m_callbacks.SetNextLook(true);
        ++m_nLevel;
    }
    m_callbacks.Repaint(false);
}

void LinkGame::Review(int misses)
{
    int shown = 0;
    while (shown < misses && !m_callbacks.ReviewInterrupted()) {
        const int row = NextHintRow();
        if (row == kNone)
            break;
        RunHint(row);
        ++shown;
        m_callbacks.Pause(200);
    }
    if (shown < misses) {
        m_connections = m_key;
        m_callbacks.EndGlide();
        m_callbacks.Repaint(false);
    }
}

// times is a copy, so passing m_nSeconds works even though the loop counts that member down to 0.
void LinkGame::CountUp(int times, int points, bool secondsToo, int pauseMs)
{
    m_callbacks.Play(sound::kCount, true);
    for (int i = 0; i < times; ++i) {
        m_nScore += points;
        if (secondsToo)
            --m_nSeconds;
        m_callbacks.Repaint(true);
        m_callbacks.Pause(pauseMs);
    }
    m_callbacks.StopSound();
}

// ---------------------------------------------------------------- restart

void LinkGame::Restart()
{
    if (m_mode == Mode::Reviewing)
        return;
    if (m_mode == Mode::Playing) {
        m_callbacks.StopCountdown();
        const bool yes = m_callbacks.AskRestart();
        if (!yes) {
            m_callbacks.StartCountdown();
            return;
        }
        // Giving up a running board resets the score but keeps the level; after a finished board
        // the score carries over.
        m_nScore = kStartScore;
    }
    m_nDragRow = kNone;
    NewBoard();
    m_callbacks.ClearReference();
    m_callbacks.SetNextLook(false);
    m_callbacks.Repaint(false);
}

} // namespace linkmatch
