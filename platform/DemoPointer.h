#pragma once
#include <QLabel>

// The pointer a demonstration carries across a screen: a picture of one of
// the program's cursors, placed by the cursor's own hot spot, so the drawn
// hand points where the real mouse would. The real pointer is left alone, and
// the picture never takes mouse input.
class DemoPointer : public QLabel {
    Q_OBJECT
public:
    DemoPointer(QWidget* parent, int cursorId);

    void setCursorId(int cursorId);
    // Shows the picture with its hot spot on point (parent coordinates).
    void pointAt(QPoint point);
    QPoint hotSpot() const { return m_hotSpot; }

private:
    QPoint m_hotSpot;
};
