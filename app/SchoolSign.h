#pragma once
#include <QWidget>

class SchoolSync;
enum class SyncState;

// A small sign beside the child's badge, shown only while the school server
// cannot be reached, refuses the login or set records aside; its tooltip
// says in Chinese what is wrong, as of the last attempt. The records wait on
// this computer meanwhile, so it asks for nothing.
class SchoolSign : public QWidget {
    Q_OBJECT
public:
    // Follows sync's state; with no sync (no school configured) it stays hidden.
    SchoolSign(QWidget* parent, SchoolSync* sync);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void follow();

    SchoolSync* m_sync;
};
