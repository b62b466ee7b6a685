#include "MessageBox.h"

#include <QLabel>

namespace pebble {

namespace {
// Qt sets the text right against the box's own margin; this much more keeps
// the last character clear of the frame.
constexpr int kTextRightRoom = 12;
} // namespace

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text, const QString& caption,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    // Texts carry children's names and file names as typed: "<b>" is letters.
    box.setTextFormat(Qt::PlainText);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QMargins margins = label->contentsMargins();
        margins.setRight(margins.right() + kTextRightRoom);
        label->setContentsMargins(margins);
    }
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool askRestartGame(QWidget* parent)
{
    return showMessage(parent, QStringLiteral("游戏正在进行中，真的要重新开始吗？"), QStringLiteral("重新开始"),
                       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace pebble
