#pragma once
#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// The mixed practice's controls used as a child uses them, by their names.
namespace mixed::test {

inline void press(QWidget* screen, const char* name)
{
    auto* button = screen->findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// A key per character ("0".."9" and "."), after 清除.
inline void typeOnKeypad(QWidget* screen, const QString& text)
{
    press(screen, "keyClear");
    for (QChar c : text) {
        const QString key = c == u'.' ? QStringLiteral("keyPoint") : QStringLiteral("key") + c;
        press(screen, key.toLatin1().constData());
    }
}

} // namespace mixed::test
