#pragma once
#include <QWidget>

class SchoolSync;
enum class SyncState;

// A small sign beside the child's badge, shown only while the school server
// cannot be reached or refuses; its tooltip tells the last error. The
// records wait on this computer meanwhile, so it asks for nothing.
class SchoolSign : public QWidget {
    Q_OBJECT
public:
    // Follows sync's state; with no sync (no school configured) it stays hidden.
    SchoolSign(QWidget* parent, SchoolSync* sync);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void follow(SyncState state);

    SchoolSync* m_sync;
};
