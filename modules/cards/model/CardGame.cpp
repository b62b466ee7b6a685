#include "CardGame.h"

#include "Solver.h"
#include "engine/Calculator.h"

#include <sstream>

namespace cards {

namespace {

constexpr const wchar_t* kTileTexts[kTileCount] = {L"+", L"-", L"*", L"/", L"(", L")"};

std::wstring ItemText(int item)
{
    if (IsCard(item))
        return std::to_wstring(CardValue(item));
    return kTileTexts[item - kFirstTileItem];
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

void ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

CardGame::CardGame(CardGameCallbacks& callbacks, RandomSource& random)
    : m_callbacks(callbacks), m_random(random)
{
    for (int i = 0; i < kDeckSize; ++i)
        m_deck[i] = i;
}

int CardGame::ItemAt(int place) const
{
    if (!HasCurrentProblem() || place < 0 || place >= kPlaceCount)
        return kNothing;
    if (IsTile(place))
        return kFirstTileItem + place - kFirstTile;
    if (IsSlot(place))
        return Current().expression[place - kFirstSlot];
    return Current().cards[place];
}

int& CardGame::Slot(int place)
{
    return IsSlot(place) ? Cur().expression[place - kFirstSlot] : Cur().cards[place];
}

int CardGame::FirstEmptySlot() const
{
    for (int k = 0; k < kSlotCount; ++k)
        if (Current().expression[k] == kNothing)
            return kFirstSlot + k;
    return kNothing;
}

int CardGame::FirstEmptyCardPlace() const
{
    for (int i = 0; i < kCardPlaceCount; ++i)
        if (Current().cards[i] == kNothing)
            return i;
    return kNothing;
}

void CardGame::NewGame()
{
    if (IsGameInProgress() && !m_callbacks.AskRestart())
        return;
    Shuffle();
    StartGame();
}

void CardGame::NewGame(const std::array<int, kDeckSize>& deck)
{
    if (IsGameInProgress() && !m_callbacks.AskRestart())
        return;
    m_deck = deck;
    StartGame();
}

void CardGame::StartGame()
{
    m_nSeconds = m_nMoves = m_nCorrect = m_nWrong = 0;
    m_nCardsLeft = kDeckSize;
    m_nLastProblem = m_nCurrentProblem = kNothing;
    m_nDragSource = m_nDragItem = kNothing;
    m_problems.fill(CardProblem{});
    Deal();
    m_callbacks.Repaint("100000");
    m_callbacks.StartTimer(kClockTimer, 1000);
}

void CardGame::Shuffle()
{
    m_random.next(); // the first draw after seeding is thrown away
    for (int i = 0; i < kDeckSize; ++i)
        m_deck[i] = i;
    for (int i = 0; i < 100; ++i) {
        const int a = Draw(kDeckSize);
        const int b = Draw(kDeckSize);
        std::swap(m_deck[a], m_deck[b]);
    }
    for (int n = kDeckSize; n >= 1; --n)
        std::swap(m_deck[n - 1], m_deck[Draw(n)]);
}

void CardGame::Deal()
{
    if (m_nCardsLeft <= 0)
        return;
    m_callbacks.StopTimer(kDealPromptTimer);
    m_nCurrentProblem = ++m_nLastProblem;
    CardProblem& problem = Cur();
    for (int i = 0; i < kCardPlaceCount; ++i) {
        if (m_nCardsLeft < kDeckSize - 4)
            m_callbacks.Play(sound::kDeal); // the first deal of a game is silent
        problem.cards[i] = m_deck[m_nCardsLeft - 1];
        problem.values[i] = CardValue(problem.cards[i]);
        --m_nCardsLeft;
    }
    CheckExpression();
    m_callbacks.Repaint("011100");
}

void CardGame::SelectProblem(int index)
{
    if (index < 0 || index > m_nLastProblem || IsCarrying() || index == m_nCurrentProblem)
        return;
    m_callbacks.Play(sound::kPickUp);
    m_nCurrentProblem = index;
    CheckExpression();
    m_callbacks.Repaint("011100");
}

void CardGame::PickUp(int place)
{
    if (!IsCurrentOpen() || IsCarrying() || place < 0 || place >= kPlaceCount)
        return;
    if (IsTile(place)) {
        m_callbacks.Play(sound::kPickUp);
        m_nDragSource = place;
        m_nDragItem = ItemAt(place);
        return;
    }
    int& held = Slot(place);
    if (held == kNothing)
        return;
    m_callbacks.Play(sound::kPickUp);
    m_nDragSource = place;
    m_nDragItem = held;
    held = kNothing;
}

void CardGame::PutDown(int place)
{
    m_callbacks.Play(sound::kDropRight);
    if (place != m_nDragSource)
        ++m_nMoves;
    Slot(place) = m_nDragItem;
}

void CardGame::ReturnCarried()
{
    if (IsTile(m_nDragSource))
        return; // a tile taken from the tray simply vanishes
    if (IsSlot(m_nDragSource) && !IsCard(m_nDragItem)) {
        ++m_nMoves; // a tile taken out of the expression is thrown away
        return;
    }
    m_callbacks.Play(sound::kDropWrong);
    Slot(m_nDragSource) = m_nDragItem;
}

void CardGame::Drop(int place)
{
    if (!IsCarrying())
        return;
    const bool onCardPlace = IsCardPlace(place) && Cur().cards[place] == kNothing && IsCard(m_nDragItem);
    const bool onSlot = IsSlot(place) && Cur().expression[place - kFirstSlot] == kNothing;
    if (onCardPlace || onSlot)
        PutDown(place);
    else
        ReturnCarried();
    m_nDragSource = m_nDragItem = kNothing;
    CheckExpression();
    m_callbacks.Repaint("111100");
}

void CardGame::QuickMove(int place)
{
    // While an item is carried its place is empty; moving other cards into it
    // now would leave the carried card nowhere to go back to.
    if (!IsCurrentOpen() || IsCarrying() || ItemAt(place) == kNothing)
        return;
    if (IsTile(place)) {
        if (const int slot = FirstEmptySlot(); slot != kNothing) {
            m_callbacks.Play(sound::kDropRight);
            Slot(slot) = ItemAt(place);
        }
    } else if (IsCardPlace(place)) {
        if (const int slot = FirstEmptySlot(); slot != kNothing) {
            m_callbacks.Play(sound::kDropRight);
            Slot(slot) = Cur().cards[place];
            Cur().cards[place] = kNothing;
        }
    } else {
        int& item = Slot(place);
        if (IsCard(item)) {
            m_callbacks.Play(sound::kDropRight);
            Cur().cards[FirstEmptyCardPlace()] = item;
        }
        item = kNothing;
    }
    ++m_nMoves;
    CheckExpression();
    m_callbacks.Repaint("111100");
}

void CardGame::Restore()
{
    if (!IsCurrentOpen() || IsCarrying())
        return;
    CardProblem& problem = Cur();
    bool moved = false;
    for (int i = 0; i < kCardPlaceCount; ++i) {
        const int dealt = DealtCard(m_nCurrentProblem, i);
        moved = moved || problem.cards[i] != dealt;
        problem.cards[i] = dealt;
    }
    if (moved)
        m_callbacks.Play(sound::kReturn);
    for (int& item : problem.expression) {
        if (item != kNothing)
            ++m_nMoves;
        item = kNothing;
    }
    m_strResult = L"0";
    m_callbacks.Repaint("111100");
}

void CardGame::CheckExpression()
{
    if (!HasCurrentProblem())
        return;
    CardProblem& problem = Cur();
    m_strExpression.clear();
    for (int item : problem.expression) {
        if (item == kNothing)
            continue;
        const std::wstring text = ItemText(item);
        if (!m_strExpression.empty() && IsDigit(m_strExpression.back()) && IsDigit(text.front()))
            m_strExpression += L'_'; // two cards side by side never make one number
        m_strExpression += text;
    }
    try {
        m_strResult = Calculator().Calculate(m_strExpression);
    } catch (const CalcError&) {
        m_strResult = L"?";
    }
    const bool allCardsUsed = problem.cards == std::array<int, kCardPlaceCount>{kNothing, kNothing, kNothing, kNothing};
    if (allCardsUsed && m_strResult == std::to_wstring(m_nTarget) && problem.IsOpen()) {
        problem.answers = AnswersFor(problem.values, m_nTarget);
        problem.answerCount = static_cast<int>(problem.answers.size());
        JudgeRight();
    }
}

void CardGame::JudgeRight()
{
    Cur().verdict = 1;
    ++m_nCorrect;
    m_callbacks.ProblemJudged(m_nCurrentProblem, m_bDemonstrating);
    m_callbacks.StopTimer(kClockTimer);
    m_callbacks.BeginCelebration();
    m_callbacks.StartTimer(kCelebrationTimer, 10);
}

std::vector<std::wstring> CardGame::SolverAnswers(const std::array<int, kCardPlaceCount>& values, int target)
{
    std::vector<std::wstring> found(kSolverListSize);
    const int count = FindSolutions(values.data(), target, found.data(), kSolverListSize);
    found.resize(count);
    if (found.empty())
        found = FindReachingAnswers(values.data(), target);
    return found;
}

std::vector<std::wstring> CardGame::AnswersFor(const std::array<int, kCardPlaceCount>& values, int target)
{
    std::vector<std::wstring> found = SolverAnswers(values, target);
    for (auto& answer : found)
        answer = DisplayForm(answer, target);
    return found;
}

std::wstring CardGame::DisplayForm(const std::wstring& answer, int target)
{
    std::wstring text = answer;
    ReplaceAll(text, L"*", L"×");
    ReplaceAll(text, L"/", L"÷");
    return text + L" = " + std::to_wstring(target);
}

void CardGame::ClaimNoSolution()
{
    if (!IsCurrentOpen() || IsCarrying())
        return;
    try {
        CardProblem& problem = Cur();
        // The claim stands only when no expression at all reaches the target,
        // not merely when every reaching one is too trivial to list.
        problem.answers = AnswersFor(problem.values, m_nTarget);
        problem.answerCount = static_cast<int>(problem.answers.size());
        if (problem.answerCount == 0) {
            Restore();
            JudgeRight();
        } else {
            m_callbacks.Play(sound::kWrongClaim);
            problem.verdict = -1;
            ++m_nWrong;
            m_callbacks.ProblemJudged(m_nCurrentProblem, false);
            if (m_nCardsLeft > 0)
                m_callbacks.StartTimer(kDealPromptTimer, 500);
        }
    } catch (const CalcError&) {
        // The problem stays as it was.
    }
    m_callbacks.Repaint("111000");
}

int CardGame::DemonstrationSource(const std::wstring& token) const
{
    static const std::wstring kOperators = L"+-*/()";
    if (token.size() == 1 && kOperators.find(token[0]) != std::wstring::npos)
        return kFirstTile + static_cast<int>(kOperators.find(token[0]));
    const int value = std::stoi(token);
    for (int i = 0; i < kCardPlaceCount; ++i)
        if (Current().cards[i] != kNothing && CardValue(Current().cards[i]) == value)
            return i;
    return kNothing;
}

void CardGame::PlayDemonstration()
{
    if (!IsCurrentOpen() || IsCarrying())
        return;
    m_bDemonstrating = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_bDemonstrating};
    Restore();
    const std::vector<std::wstring> answers = SolverAnswers(Current().values, m_nTarget);
    if (answers.empty()) {
        Cur().answerCount = 0;
        Cur().answers.clear();
        Restore();
        JudgeRight();
        m_callbacks.Repaint("111000");
        return;
    }
    std::wistringstream tokens(answers.front());
    std::wstring token;
    for (int slot = kFirstSlot; tokens >> token && slot < kFirstTile; ++slot) {
        const int source = DemonstrationSource(token);
        if (source == kNothing)
            continue;
        PickUp(source);
        m_callbacks.AnimateCarry(source, slot);
        Drop(slot);
        m_callbacks.Pause(400);
    }
}

void CardGame::OnTimer(int id)
{
    if (id != kClockTimer)
        return;
    if (++m_nSeconds >= 5999)
        m_callbacks.StopTimer(kClockTimer);
    m_callbacks.Repaint("100000");
}

} // namespace cards
