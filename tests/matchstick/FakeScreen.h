/*
 * Stands in for the puzzle's screen in tests: counters and lists add up over the object's life,
 * while the flags hold just the latest value passed, so a test running several puzzles on one
 * object compares differences.
 */
#pragma once
#include "modules/matchstick/model/MatchPuzzle.h"

#include <string>
#include <vector>

// Records what the puzzle asks of its screen.
struct FakeScreen : matchstick::MatchPuzzleCallbacks {
    int redraws = 0;
    bool undo = false, redo = false, demonstration = true, nextLook = false;
    // Set to false before the call to have askRestart() decline; the question is counted either
    // way.
    bool answerRestart = true;
    int restartQuestions = 0;
    int levelRises = 0;
    int cheers = 0;
    std::vector<SoundId> sounds;
    std::vector<std::wstring> reports;

    void redraw() override { ++redraws; }
    void enableUndo(bool enable) override { undo = enable; }
    void enableRedo(bool enable) override { redo = enable; }
    void enableDemonstration(bool enable) override { demonstration = enable; }
    void showNextLook(bool next) override { nextLook = next; }
    bool askRestart() override
    {
        ++restartQuestions;
        return answerRestart;
    }
    void play(SoundId sound) override { sounds.push_back(sound); }
    void startLevelRise() override { ++levelRises; }
    void celebrateSolve() override { ++cheers; }
    void reportUnusableLevel(const std::wstring& message) override { reports.push_back(message); }
};

// Plays the demonstration's moves through the ordinary pick and drop.
inline void playSolution(matchstick::MatchPuzzle& puzzle)
{
    const auto moves = puzzle.solutionMoves();
    // Checked before each pick, so a solved puzzle is left untouched; otherwise moves needs an
    // entry for each k reached.
    for (int k = 0; k < puzzle.movesAllowed() && !puzzle.isSolved(); ++k) {
        puzzle.pickStick(moves[k].from);
        puzzle.dropStick(moves[k].to);
    }
}
