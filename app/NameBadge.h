#pragma once
#include "platform/SkinButton.h"

#include <QFont>
#include <QPainterPath>
#include <QString>

// The child's name badge on the menu: a skin of the art generator (a candy
// button with a child's face at the left) with the name written on it by the
// program in the menu's label face. A long name is first set smaller, then
// cut at a whole character with an ellipsis: never beyond the badge, never
// half a glyph.
class NameBadge : public SkinButton {
    Q_OBJECT
public:
    explicit NameBadge(QWidget* parent = nullptr);

    void setName(const QString& name);
    QString name() const { return m_name; }
    // What is written and in which font: the name as it fits.
    QString shownName() const { return m_shown; }
    QFont shownFont() const { return m_font; }
    // Where the name may go on the face at rest, in the badge's units.
    QRectF nameArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitName();

    QString m_name;
    QString m_shown;
    QFont m_font;
    QPainterPath m_outline; // the shown name's letters, their baseline at 0
};
