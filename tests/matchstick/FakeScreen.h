/*
 * Lets the matchstick puzzle run without a window: callbacks keep the latest state, count calls or
 * collect texts, and the restart question gets a preset answer. The helper below solves a puzzle
 * through the same calls a player's moves use.
 */
#pragma once
#include "modules/matchstick/model/MatchPuzzle.h"

#include <string>
#include <vector>

// Records what the puzzle asks of its screen.
struct FakeScreen : matchstick::MatchPuzzleCallbacks {
    int repaints = 0;
    bool undo = false, redo = false, demonstration = true, nextLook = false;
    bool answerRestart = true;
    int restartQuestions = 0;
    int levelRises = 0;
    int cheers = 0;
    std::vector<std::wstring> sounds;
    std::vector<std::wstring> reports;

    void Repaint() override { ++repaints; }
    void EnableUndo(bool enable) override { undo = enable; }
    void EnableRedo(bool enable) override { redo = enable; }
    void EnableDemonstration(bool enable) override { demonstration = enable; }
    void ShowNextLook(bool next) override { nextLook = next; }
    bool AskRestart() override
    {
        ++restartQuestions;
        return answerRestart;
    }
    void Play(const std::wstring& sound) override { sounds.push_back(sound); }
    void StartLevelRise() override { ++levelRises; }
    void CelebrateSolve() override { ++cheers; }
    void ReportUnusableLevel(const std::wstring& message) override { reports.push_back(message); }
};

// Plays the demonstration's moves through the ordinary pick and drop.
inline void PlaySolution(matchstick::MatchPuzzle& puzzle)
{
    // Fetched once, before the first pick, so the loop follows a single list.
    const auto moves = puzzle.SolutionMoves();
    // Bounded by the moves allowed, not the list's size, so the list needs that many entries
    // unless the puzzle is solved sooner.
    for (int k = 0; k < puzzle.MovesAllowed() && !puzzle.IsSolved(); ++k) {
        puzzle.PickStick(moves[k].from);
        puzzle.DropStick(moves[k].to);
    }
}
