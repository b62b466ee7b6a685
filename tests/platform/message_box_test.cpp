/*
 * Tests the program's modal message boxes from inside the event loops those boxes run. Each test
 * first queues a check with whenShown and then calls the blocking function that opens the box. The
 * queued callback finds the active box, inspects it and clicks a button, and that click lets the
 * blocking call return.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs check on the message box as soon as it shows, then presses answer.
void whenShown(std::function<void(QMessageBox&)> check, QMessageBox::StandardButton answer)
{
    // The timer fires once an event loop runs, here the one the modal box starts, so it has to be
    // queued before the box opens. check and answer are copied because whenShown has returned by
    // then.
    QTimer::singleShot(0, [check, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        check(*box);
        box->button(answer)->click();
    });
}

TEST(MessageBox, RestartQuestionDefaultsToNo)
{
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        whenShown(
            [](QMessageBox& box) {
                EXPECT_EQ(box.windowTitle(), QStringLiteral("重新开始"));
                EXPECT_EQ(box.text(), QStringLiteral("游戏正在进行中，真的要重新开始吗？"));
                EXPECT_EQ(box.icon(), QMessageBox::Question);
                EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
                // Enter presses the default button, so a hasty Enter must not throw the running
                // game away.
                EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::No));
            },
            answer);
        EXPECT_EQ(pebble::askRestartGame(nullptr), answer == QMessageBox::Yes);
    }
}

TEST(MessageBox, InformationAndHintsCarryTheirCaptions)
{
    struct Case {
        void (*show)(QWidget*, const QString&);
        const char16_t* caption;
    };
    const Case cases[] = {{pebble::showInfo, u"消息"}, {pebble::showHint, u"提示"}};
    for (const Case& c : cases) {
        // Capturing c by reference works because c.show blocks until the box is answered, within
        // the same pass of the loop.
        whenShown(
            [&](QMessageBox& box) {
                EXPECT_EQ(box.windowTitle(), QString::fromUtf16(c.caption));
                EXPECT_EQ(box.text(), QStringLiteral("答对了"));
                EXPECT_EQ(box.icon(), QMessageBox::Information);
                EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
            },
            QMessageBox::Ok);
        c.show(nullptr, QStringLiteral("答对了"));
    }
}

// A child's name such as "<b>明</b>" is shown as typed, never read as markup
// that would hide the brackets and swallow the line breaks.
TEST(MessageBox, TextIsShownAsTyped)
{
    whenShown(
        [](QMessageBox& box) {
            // Qt itself gives the text label inside a QMessageBox this object name, so the lookup
            // depends on Qt keeping it.
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        },
        QMessageBox::Ok);
    pebble::showInfo(nullptr, QStringLiteral("真的要删除“<b>明</b>”吗？\n5 次练习"));
}

// The text keeps clear of the box's right edge, short or wrapped, as it does
// of the icon on its left.
TEST(MessageBox, TextKeepsClearOfTheRightEdge)
{
    const QString texts[] = {
        QStringLiteral("游戏正在进行中，真的要重新开始吗？"),
        QStringLiteral("请输入10 - 100,000,000之间的整数!"),
        QString(QStringLiteral("这是一段很长的提示文字，用来看换行以后的每一行是否也离右边框有足够的距离。"))
            .repeated(3),
    };
    for (const QString& text : texts) {
        whenShown(
            [&](QMessageBox& box) {
                const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                const QRect inside = label->contentsRect();
                const int textLeft = inside.left() + label->indent();
                // The label may be wider than its text, so the gap is measured from where the text
                // ends. Text 200 wide starting at 10 ends at 210; the long text is wider than the
                // label once wrapped, so its end is capped at the label's right edge.
                const int textRight = std::min(inside.right(), textLeft + label->fontMetrics().horizontalAdvance(text));
                const int gap = box.width() - label->mapTo(&box, QPoint(textRight, 0)).x();
                EXPECT_GE(gap, 20) << text.toStdString();
            },
            QMessageBox::Ok);
        pebble::showInfo(nullptr, text);
    }
}

} // namespace
