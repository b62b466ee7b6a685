#pragma once
#include <QPoint>

class QWidget;

// The children on this computer: pick one, add, rename or remove (removal
// asks first and says how many records go with it).
void showProfileMenu(QWidget* parent, QPoint at);
