#pragma once
#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// The column practice's controls used as a child uses them, by their names.
namespace column::test {

inline void press(QWidget* screen, const QString& name)
{
    auto* button = screen->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
}

inline void pressDigit(QWidget* screen, int digit) { press(screen, QStringLiteral("key%1").arg(digit)); }

} // namespace column::test
