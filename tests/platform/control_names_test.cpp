#include "platform/ControlNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>
#include <gtest/gtest.h>

// A form's controls are named by the label before them in their row; a label
// that shows a value, or one in another row, names nothing.
TEST(ControlNames, ControlsTakeTheWordsOfTheLabelBeforeThem)
{
    QWidget form;
    auto place = [&form](QWidget* widget, QRect at) {
        widget->setParent(&form);
        widget->setGeometry(at);
        return widget;
    };
    place(new QLabel(QStringLiteral("出题数量：")), QRect(55, 110, 61, 13));
    place(new QLabel(QStringLiteral("10")), QRect(115, 112, 27, 13));
    auto* count = place(new QSlider(Qt::Horizontal), QRect(142, 97, 199, 29));
    place(new QLabel(QStringLiteral("数字范围：")), QRect(55, 170, 61, 13));
    place(new QLabel(QStringLiteral("0   -   ")), QRect(123, 170, 24, 13));
    auto* range = place(new QLineEdit, QRect(150, 167, 75, 22));
    auto* alone = place(new QSlider(Qt::Horizontal), QRect(142, 300, 199, 29));
    auto* named = place(new QLineEdit, QRect(150, 110, 75, 22));
    named->setAccessibleName(QStringLiteral("已有名字"));

    pebble::nameControlsByTheirLabels(&form);
    EXPECT_EQ(count->accessibleName(), QStringLiteral("出题数量"));
    EXPECT_EQ(range->accessibleName(), QStringLiteral("数字范围"));
    EXPECT_EQ(alone->accessibleName(), QString());
    EXPECT_EQ(named->accessibleName(), QStringLiteral("已有名字"));
}
