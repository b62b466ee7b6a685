/*
 * Keeps the state of a game in which dealt cards and operator tiles are arranged into an
 * expression, and tells the view what to redraw, play and time. A deal opens a problem; items then
 * move either by pickUp and drop, with the item held in m_dragItem between the two, or in one step
 * by quickMove. Both ways end in checkExpression, which rebuilds the text, evaluates it and judges
 * the problem when it reaches the target. A false or true claim and a demonstration lead to the
 * other verdicts, and a judged problem accepts no more moves. Item access goes through the current
 * problem, so a deal has to come first.
 */
#include "CardGame.h"

#include "Solver.h"
#include "engine/Calculator.h"

#include <sstream>

namespace cards {

namespace {

// In the order of the tile item codes: item 62 gives index 2, "*". The operator string in sourceOf
// keeps the same order for places.
constexpr const wchar_t* kTileTexts[kTileCount] = {L"+", L"-", L"*", L"/", L"(", L")"};

// The item must be a card or a tile; kNothing would give a negative index, so callers skip empty
// slots first.
std::wstring itemText(int item)
{
    if (isCard(item))
        return std::to_wstring(cardValue(item));
    return kTileTexts[item - kFirstTileItem];
}

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void replaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The tile of an operator token, or the first of the card places holding a
// card of the token's value.
int sourceOf(const std::wstring& token, const std::array<int, kCardPlaceCount>& cards)
{
    static const std::wstring kOperators = L"+-*/()";
    // The position in the string is the offset of the tile's place: "(" is at 4 and gives place
    // 19.
    if (token.size() == 1 && kOperators.find(token[0]) != std::wstring::npos)
        return kFirstTile + static_cast<int>(kOperators.find(token[0]));
    // Tokens that are not operators must be numbers, since stoi throws for anything else.
    const int value = std::stoi(token);
    for (int i = 0; i < kCardPlaceCount; ++i)
        if (cards[i] != kNothing && cardValue(cards[i]) == value)
            return i;
    return kNothing;
}

} // namespace

CardGame::CardGame(CardGameView& view, RandomSource& random) : m_view(view), m_random(random)
{
    for (int i = 0; i < kDeckSize; ++i)
        m_deck[i] = i;
}

// Tiles are computed rather than stored, so they are never used up: place 17 gives item 62.
int CardGame::itemAt(int place) const
{
    if (!hasCurrentProblem() || place < 0 || place >= kPlaceCount)
        return kNothing;
    if (isTile(place))
        return kFirstTileItem + place - kFirstTile;
    if (isSlot(place))
        return current().expression[place - kFirstSlot];
    return current().cards[place];
}

// Gives write access to a card place or slot of the current problem. Tile places have no storage,
// and callers must rule them out before calling.
int& CardGame::holder(int place)
{
    return isSlot(place) ? mutableCurrent().expression[place - kFirstSlot] : mutableCurrent().cards[place];
}

int CardGame::firstEmptySlot() const
{
    for (int k = 0; k < kSlotCount; ++k)
        if (current().expression[k] == kNothing)
            return kFirstSlot + k;
    return kNothing;
}

int CardGame::firstEmptyCardPlace() const
{
    for (int i = 0; i < kCardPlaceCount; ++i)
        if (current().cards[i] == kNothing)
            return i;
    return kNothing;
}

void CardGame::newGame()
{
    if (isGameInProgress() && !m_view.askRestart())
        return;
    shuffle();
    startGame();
}

void CardGame::newGame(const std::array<int, kDeckSize>& deck)
{
    if (isGameInProgress() && !m_view.askRestart())
        return;
    m_deck = deck;
    startGame();
}

// Expects m_deck to be in its final order. The problem indexes go back to -1 so that deal, which
// increments first, opens problem 0.
void CardGame::startGame()
{
    m_seconds = m_moves = m_correct = m_wrong = m_shown = 0;
    m_cardsLeft = kDeckSize;
    m_lastProblem = m_currentProblem = kNothing;
    m_dragSource = m_dragItem = kNothing;
    m_problems.fill(CardProblem{});
    deal();
    m_view.showChanges(Panel::Score);
    m_view.startGameTimer(GameTimer::Clock, 1000);
}

void CardGame::shuffle()
{
    m_random.next(); // the first draw after seeding is thrown away
    // Starting from sorted order makes the result depend on the random draws alone, not on the
    // previous game's deck.
    for (int i = 0; i < kDeckSize; ++i)
        m_deck[i] = i;
    for (int i = 0; i < 100; ++i) {
        const int a = randomBelow(kDeckSize);
        const int b = randomBelow(kDeckSize);
        std::swap(m_deck[a], m_deck[b]);
    }
    // Each step fixes the last of the n remaining positions with a card drawn from those n, itself
    // included.
    for (int n = kDeckSize; n >= 1; --n)
        std::swap(m_deck[n - 1], m_deck[randomBelow(n)]);
}

void CardGame::deal()
{
    // The 52 cards run out after 13 deals, which also keeps m_lastProblem within the 13 problems.
    if (m_cardsLeft <= 0)
        return;
    m_view.stopGameTimer(GameTimer::DealPrompt);
    m_currentProblem = ++m_lastProblem;
    CardProblem& problem = mutableCurrent();
    for (int i = 0; i < kCardPlaceCount; ++i) {
        if (m_cardsLeft < kDeckSize - 4)
            m_view.play(SoundId::Deal); // the first deal of a game is silent
        // Cards come off the end of the deck, and dealtCard relies on this order: card 2 of
        // problem 1 is m_deck[45] in both.
        problem.cards[i] = m_deck[m_cardsLeft - 1];
        // The values stay with the problem while its cards move about, so the solver can still be
        // asked once the card places are empty.
        problem.values[i] = cardValue(problem.cards[i]);
        --m_cardsLeft;
    }
    checkExpression();
    m_view.showChanges(Panel::Table | Panel::List | Panel::Band);
}

void CardGame::selectProblem(int index)
{
    // Switching during a carry is refused because the item would then be put back into another
    // problem.
    if (index < 0 || index > m_lastProblem || isCarrying() || index == m_currentProblem)
        return;
    m_view.play(SoundId::CardPickUp);
    m_currentProblem = index;
    checkExpression();
    m_view.showChanges(Panel::Table | Panel::List | Panel::Band);
}

void CardGame::pickUp(int place)
{
    if (!isCurrentOpen() || isCarrying() || place < 0 || place >= kPlaceCount)
        return;
    if (isTile(place)) {
        m_view.play(SoundId::CardPickUp);
        m_dragSource = place;
        m_dragItem = itemAt(place);
        return;
    }
    int& held = holder(place);
    if (held == kNothing)
        return;
    m_view.play(SoundId::CardPickUp);
    m_dragSource = place;
    m_dragItem = held;
    // From here until drop or quickMoveCarried the card or tile exists only in m_dragItem.
    held = kNothing;
}

void CardGame::putDown(int place)
{
    m_view.play(SoundId::CardDropRight);
    // Putting an item back where it came from is free; pickUp emptied that place, so drop accepts
    // it as a target.
    if (place != m_dragSource && !m_demonstrating)
        ++m_moves;
    holder(place) = m_dragItem;
}

void CardGame::returnCarried()
{
    if (isTile(m_dragSource))
        return; // a tile taken from the tray simply vanishes
    if (isSlot(m_dragSource) && !isCard(m_dragItem)) {
        ++m_moves; // a tile taken out of the expression is thrown away
        return;
    }
    m_view.play(SoundId::CardDropWrong);
    holder(m_dragSource) = m_dragItem;
}

void CardGame::drop(int place)
{
    if (!isCarrying())
        return;
    // Card places take only cards, while slots take cards and tiles. A place of kNothing fails
    // both tests, so the item goes to returnCarried.
    const bool onCardPlace = isCardPlace(place) && current().cards[place] == kNothing && isCard(m_dragItem);
    const bool onSlot = isSlot(place) && current().expression[place - kFirstSlot] == kNothing;
    if (onCardPlace || onSlot)
        putDown(place);
    else
        returnCarried();
    // Cleared only now because putDown and returnCarried still read both fields.
    m_dragSource = m_dragItem = kNothing;
    checkExpression();
    m_view.showChanges(Panel::Score | Panel::Table | Panel::List | Panel::Band);
}

void CardGame::quickMove(int place)
{
    // While an item is carried its place is empty; moving other cards into it
    // now would leave the carried card nowhere to go back to.
    if (!isCurrentOpen() || isCarrying() || itemAt(place) == kNothing)
        return;
    if (isTile(place)) {
        if (const int slot = firstEmptySlot(); slot != kNothing) {
            m_view.play(SoundId::CardDropRight);
            holder(slot) = itemAt(place);
        }
    } else if (isCardPlace(place)) {
        if (const int slot = firstEmptySlot(); slot != kNothing) {
            m_view.play(SoundId::CardDropRight);
            holder(slot) = current().cards[place];
            mutableCurrent().cards[place] = kNothing;
        }
    } else {
        int& item = holder(place);
        if (isCard(item)) {
            m_view.play(SoundId::CardDropRight);
            // An empty card place exists here: a problem has four cards for four places, and this
            // one lies in a slot with nothing being carried.
            mutableCurrent().cards[firstEmptyCardPlace()] = item;
        }
        item = kNothing;
    }
    ++m_moves;
    checkExpression();
    m_view.showChanges(Panel::Score | Panel::Table | Panel::List | Panel::Band);
}

void CardGame::quickMoveCarried()
{
    if (!isCarrying())
        return;
    const int place = m_dragSource;
    // The item must be back in its place first, since quickMove refuses to run during a carry and
    // reads the item from there. A tile never left its place.
    if (!isTile(place))
        holder(place) = m_dragItem;
    m_dragSource = m_dragItem = kNothing;
    quickMove(place);
}

void CardGame::takeBackLast()
{
    if (!isCurrentOpen() || isCarrying())
        return;
    // Searches from slot 14 down to slot 4; quickMove then returns a card to a card place or
    // discards a tile, at the cost of one move.
    for (int place = kFirstTile - 1; place >= kFirstSlot; --place)
        if (itemAt(place) != kNothing) {
            quickMove(place);
            return;
        }
}

void CardGame::restore()
{
    if (!isCurrentOpen() || isCarrying())
        return;
    CardProblem& problem = mutableCurrent();
    bool moved = false;
    for (int i = 0; i < kCardPlaceCount; ++i) {
        // The dealt layout is read from the deck, which does not change during a game, so no copy
        // of it is needed.
        const int dealt = dealtCard(m_currentProblem, i);
        moved = moved || problem.cards[i] != dealt;
        problem.cards[i] = dealt;
    }
    if (moved)
        m_view.play(SoundId::Return);
    for (int& item : problem.expression) {
        // Each item cleared from the expression costs a move, just as taking it back singly would.
        if (item != kNothing)
            ++m_moves;
        item = kNothing;
    }
    m_result = L"0";
    m_view.showChanges(Panel::Score | Panel::Table | Panel::List | Panel::Band);
}

void CardGame::checkExpression()
{
    if (!hasCurrentProblem())
        return;
    CardProblem& problem = mutableCurrent();
    m_expression.clear();
    for (int item : problem.expression) {
        if (item == kNothing)
            continue;
        const std::wstring text = itemText(item);
        // Empty slots are skipped, so cards 3 and 8 count as neighbours even with a gap between
        // them and give "3_8", not "38".
        if (!m_expression.empty() && isDigit(m_expression.back()) && isDigit(text.front()))
            m_expression += L'_'; // two cards side by side never make one number
        m_expression += text;
    }
    try {
        m_result = Calculator().calculate(m_expression);
    } catch (const CalcError&) {
        m_result = L"?";
    }
    const bool allCardsUsed = problem.cards == std::array<int, kCardPlaceCount>{kNothing, kNothing, kNothing, kNothing};
    // Comparing texts is enough because calculate gives an exact value: 8/(3-8/3) yields "24" with
    // no rounding. The isOpen test keeps a problem from being judged again when it is selected
    // later.
    if (allCardsUsed && m_result == std::to_wstring(m_target) && problem.isOpen()) {
        problem.answers = answersFor(problem.values, m_target);
        problem.answerCount = static_cast<int>(problem.answers.size());
        if (m_demonstrating)
            judgeShown();
        else
            judgeRight();
    }
}

void CardGame::judgeRight()
{
    mutableCurrent().verdict = Verdict::Right;
    ++m_correct;
    m_view.problemJudged(m_currentProblem, false);
    m_view.stopGameTimer(GameTimer::Clock);
    m_view.beginCelebration();
    m_view.startGameTimer(GameTimer::Celebration, 10);
}

void CardGame::judgeShown()
{
    mutableCurrent().verdict = Verdict::Shown;
    ++m_shown;
    m_view.problemJudged(m_currentProblem, true);
    // The prompt to deal is pointless once the deck is empty; deal stops the timer again.
    if (m_cardsLeft > 0)
        m_view.startGameTimer(GameTimer::DealPrompt, 500);
}

std::vector<std::wstring> CardGame::solverAnswers(const std::array<int, kCardPlaceCount>& values, int target)
{
    std::vector<std::wstring> found(kSolverListSize);
    // The solver writes into the array by index, so it is sized to the full capacity first and
    // then cut to the number found.
    found.resize(findSolutions(values.data(), target, found.data(), kSolverListSize));
    return found;
}

std::vector<std::wstring> CardGame::answersFor(const std::array<int, kCardPlaceCount>& values, int target)
{
    std::vector<std::wstring> found = solverAnswers(values, target);
    for (auto& answer : found)
        answer = displayForm(answer, target);
    return found;
}

std::wstring CardGame::displayForm(const std::wstring& answer, int target)
{
    std::wstring text = answer;
    replaceAll(text, L"*", L"×");
    replaceAll(text, L"/", L"÷");
    return text + L" = " + std::to_wstring(target);
}

void CardGame::claimNoSolution()
{
    if (!isCurrentOpen() || isCarrying())
        return;
    try {
        CardProblem& problem = mutableCurrent();
        // The claim stands only when no expression reaches the target.
        problem.answers = answersFor(problem.values, m_target);
        problem.answerCount = static_cast<int>(problem.answers.size());
        if (problem.answerCount == 0) {
            // Must come before judgeRight, because restore does nothing once the problem is no
            // longer open.
            restore();
            judgeRight();
        } else {
            m_view.play(SoundId::WrongClaim);
            problem.verdict = Verdict::Wrong;
            ++m_wrong;
            m_view.problemJudged(m_currentProblem, false);
            if (m_cardsLeft > 0)
                m_view.startGameTimer(GameTimer::DealPrompt, 500);
        }
    } catch (const CalcError&) {
        // The problem stays as it was.
    }
    m_view.showChanges(Panel::Score | Panel::Table | Panel::List);
}

int CardGame::demonstrationSource(const std::wstring& token) const { return sourceOf(token, current().cards); }

std::vector<Carry> CardGame::startDemonstration()
{
    if (!isCurrentOpen() || isCarrying())
        return {};
    // Set before any judging so that checkExpression, run by the drop that completes the answer,
    // chooses judgeShown. It stays set until endDemonstration unless there is nothing to carry.
    m_demonstrating = true;
    restore();
    // The solver's own form is needed here, as sourceOf recognises "*" and "/" but not the display
    // signs.
    const std::vector<std::wstring> answers = solverAnswers(current().values, m_target);
    if (answers.empty()) {
        mutableCurrent().answerCount = 0;
        mutableCurrent().answers.clear();
        judgeShown();
        m_view.showChanges(Panel::Score | Panel::Table | Panel::List);
        m_demonstrating = false;
        return {};
    }
    return carriesFor(answers.front());
}

// Each token into the next slot, its item taken from where it lies once the
// items before it have gone.
std::vector<Carry> CardGame::carriesFor(const std::wstring& answer) const
{
    // Works on a copy, so planning leaves the problem untouched. With cards 3, 3, 8, 8, the answer
    // "8 / ( 3 - 8 / 3 )" takes its numbers from places 2, 0, 3 and 1 in turn.
    std::array<int, kCardPlaceCount> cards = current().cards;
    std::vector<Carry> carries;
    std::wistringstream tokens(answer);
    std::wstring token;
    for (int slot = kFirstSlot; tokens >> token && slot < kFirstTile; ++slot) {
        const int source = sourceOf(token, cards);
        if (source == kNothing)
            continue;
        // Emptying the place sends the next token of equal value to the other card; tiles can be
        // taken repeatedly.
        if (isCardPlace(source))
            cards[source] = kNothing;
        carries.push_back({source, slot});
    }
    return carries;
}

void CardGame::timerFired(GameTimer timer)
{
    if (timer != GameTimer::Clock)
        return;
    // Counting ends at 5999 seconds, which is 99 minutes and 59 seconds.
    if (++m_seconds >= 5999)
        m_view.stopGameTimer(GameTimer::Clock);
    m_view.showChanges(Panel::Score);
}

} // namespace cards
