#pragma once
#include <QMessageBox>
#include <QString>

class QWidget;

// Message boxes with the program's Chinese captions; standard buttons read in
// Chinese once the Qt translations are loaded at start-up.
namespace pebble {

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text, const QString& caption,
                                        QMessageBox::Icon icon = QMessageBox::Information,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

inline void showInfo(QWidget* parent, const QString& text)
{
    showMessage(parent, text, QStringLiteral("消息"), QMessageBox::Information);
}

inline void showHint(QWidget* parent, const QString& text)
{
    showMessage(parent, text, QStringLiteral("提示"), QMessageBox::Information);
}

// "Restart while a game is running?" shared by the games: Yes/No, No default.
bool askRestartGame(QWidget* parent);

} // namespace pebble
