// The start / end / again button of both practices acts once per press the
// child means: not on the second half of a double click, a second click
// straight after, a held key's repeats, or a press while a right answer's
// tick is showing.
#include "app/PebblecountApp.h"
#include "modules/column/ui/ColumnPracticeScreen.h"
#include "modules/mixed/ui/MixedPracticeScreen.h"
#include "platform/core/PlayArea.h"
#include "tests/mixed_ui/PracticeControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using practice::SetState;

namespace {

enum class Practice {
    Mixed,
    Column
};
enum class Input {
    DoubleClick,
    TwoClicks100msApart,
    ReturnHeld,
    PressDuringTick
};

// One practice screen on a host of its own, with a set in a given state.
class Screen {
public:
    explicit Screen(Practice which) : m_which(which)
    {
        setConfigDir(m_config.path() + QLatin1Char('/'));
        m_host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        m_host.show();
        if (which == Practice::Mixed) {
            auto* screen = new MixedPracticeScreen(&m_host);
            screen->setOpensSettingsOnStart(false);
            screen->setUp();
            mixed::MixedSettings& s = screen->settings();
            s.m_count = 3;
            s.m_steps = 1;
            s.m_range = 20;
            s.m_subtract = s.m_multiply = s.m_divide = false;
            m_mixed = screen;
        } else {
            auto* screen = new ColumnPracticeScreen(&m_host);
            screen->setOpensSettingsOnStart(false);
            screen->setUp();
            column::ColumnSettings& s = screen->settings();
            s.m_count = 3;
            s.m_fillAll = true;
            s.m_subtract = s.m_multiply = s.m_divide = s.m_chain = false;
            m_column = screen;
        }
    }
    QWidget* screen() const { return m_mixed ? static_cast<QWidget*>(m_mixed) : m_column; }
    QAbstractButton* start() const { return screen()->findChild<QAbstractButton*>(QStringLiteral("start")); }
    SetState state() const { return m_mixed ? m_mixed->rules().state() : m_column->practice().state(); }

    // Brings the set to a state the way a program would (no presses), then
    // waits until a press would count again.
    void bringTo(SetState wanted)
    {
        while (state() != wanted)
            start()->click();
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    }
    // The current problem answered right: its tick shows for a second.
    void answerRight()
    {
        if (m_mixed) {
            m_mixed->answerEdit()->setText(QString::fromStdWString(m_mixed->rules().current()->answer));
            mixed::test::press(m_mixed, "submit");
            return;
        }
        const column::ColumnLayout& layout = m_column->practice().layout();
        for (const column::Cell& cell : layout.cells) {
            if (!cell.isAnswer())
                continue;
            QTest::mouseClick(m_column, Qt::LeftButton, {}, QPoint(cell.left + 3, cell.top + 3));
            const int index = int(&cell - layout.cells.data());
            mixed::test::press(m_column,
                               QStringLiteral("key%1").arg(QChar(layout.answer[std::size_t(index)])).toLatin1());
        }
        mixed::test::press(m_column, "check");
    }

private:
    Practice m_which;
    QTemporaryDir m_config;
    QWidget m_host;
    MixedPracticeScreen* m_mixed = nullptr;
    ColumnPracticeScreen* m_column = nullptr;
};

void send(QAbstractButton* button, Input input)
{
    const QPoint centre = button->rect().center();
    switch (input) {
    case Input::DoubleClick: // what the mouse sends: press, release, press, double click, release
        QTest::mouseClick(button, Qt::LeftButton, {}, centre);
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(button, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
        break;
    case Input::TwoClicks100msApart:
        QTest::mouseClick(button, Qt::LeftButton, {}, centre);
        QTest::qWait(100);
        QTest::mouseClick(button, Qt::LeftButton, {}, centre);
        break;
    case Input::ReturnHeld: {
        button->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 4; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
            QApplication::sendEvent(button, &press);
            QTest::qWait(30);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(button, &release);
        break;
    }
    case Input::PressDuringTick:
        QTest::mouseClick(button, Qt::LeftButton, {}, centre);
        break;
    }
}

struct Case {
    const char* name;
    Practice practice;
    SetState from; // what the button stands for: 开始, 结束, 再做一遍
    Input input;
    SetState after;
};

class SetButton : public ::testing::TestWithParam<Case> {};

TEST_P(SetButton, ActsOncePerMeantPress)
{
    const Case& c = GetParam();
    Screen s(c.practice);
    s.bringTo(c.from);
    if (c.input == Input::PressDuringTick)
        s.answerRight();
    send(s.start(), c.input);
    EXPECT_EQ(s.state(), c.after);
    // Once the interval is over, one click acts again.
    QTest::qWait(QApplication::doubleClickInterval() + 1100);
    const SetState before = s.state();
    QTest::mouseClick(s.start(), Qt::LeftButton, {}, s.start()->rect().center());
    EXPECT_NE(s.state(), before);
}

std::vector<Case> cases()
{
    const std::pair<Input, const char*> inputs[] = {{Input::DoubleClick, "DoubleClick"},
                                                    {Input::TwoClicks100msApart, "TwoClicks100msApart"},
                                                    {Input::ReturnHeld, "ReturnHeld"}};
    const std::tuple<SetState, SetState, const char*> meanings[] = {{SetState::NotStarted, SetState::Running, "Start"},
                                                                    {SetState::Running, SetState::Over, "End"},
                                                                    {SetState::Over, SetState::Running, "Again"}};
    std::vector<Case> list;
    static std::vector<std::string> names;
    names.reserve(64);
    for (auto [practice, practiceName] : {std::pair{Practice::Mixed, "Mixed"}, std::pair{Practice::Column, "Column"}}) {
        for (const auto& [from, after, meaning] : meanings)
            for (const auto& [input, inputName] : inputs) {
                names.push_back(std::string(practiceName) + meaning + inputName);
                list.push_back({names.back().c_str(), practice, from, input, after});
            }
        // 结束 pressed while the tick shows: the set goes on to its next problem.
        names.push_back(std::string(practiceName) + "EndPressDuringTick");
        list.push_back({names.back().c_str(), practice, SetState::Running, Input::PressDuringTick, SetState::Running});
    }
    return list;
}

INSTANTIATE_TEST_SUITE_P(BothPractices, SetButton, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
