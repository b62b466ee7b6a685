#pragma once
#include "platform/core/SoundId.h"

#include <string>

// What the two practices (mixed arithmetic and column arithmetic) share: the
// state of a set, a problem's verdict, their timers and what their rules ask
// of a screen. The screens turn states into words and pictures, the learning
// record into the values it stores; nothing decides by a caption.
namespace practice {

// The set the start button stands for.
enum class SetState {
    NotStarted, // no set yet, or the running one is dropped for a new one
    Running,
    Over, // every problem done, or the child ended the set
};

// One problem of a set.
enum class Verdict {
    Open,  // not answered, or a wrong answer taken back
    Wrong, // answered wrong, open for another try
    Right,
    Shown, // its answer was shown: asked for, or the set ended first
};

// Still waiting for an answer.
constexpr bool isOpen(Verdict verdict) { return verdict == Verdict::Open || verdict == Verdict::Wrong; }
// Its answer stands on the screen.
constexpr bool answerKnown(Verdict verdict) { return verdict == Verdict::Right || verdict == Verdict::Shown; }

enum class Timer {
    Advance, // once, a while after a right answer: on to the next open problem
    Clock,   // every second while a set runs
};
constexpr int kTimerIntervalMs = 1000; // the advance's wait and the clock's tick
constexpr int kClockLimit = 5999;      // 99:59

inline const std::wstring kMsgAnswerSeen = L"不能做看过答案的题目！";

// What the rules of either practice ask of their screen. Each practice's own
// view adds what only it has (the mixed answer edit, the column edit box).
class View {
public:
    virtual ~View() = default;
    // The set's state changed: the start button shows it, the record follows it.
    virtual void stateChanged(SetState state) = 0;
    // The whole list was replaced, or one row's verdict or answer changed.
    virtual void rowsReset() = 0;
    virtual void rowChanged(int row) = 0;
    // Select the row in the list and scroll it into view (without reporting back).
    virtual void showSelectedRow(int row) = 0;
    virtual void playSound(SoundId sound) = 0;
    virtual void startTimer(Timer timer, int milliseconds) = 0;
    virtual void stopTimer(Timer timer) = 0;
    virtual void showMessage(const std::wstring& text) = 0;
};

} // namespace practice
