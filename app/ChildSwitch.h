#pragma once
#include "record/RecordTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class MenuScreen;
class ModuleHost;
namespace record {
class Recorder;
}

// Another copy of the program may remove the child this one shows. This copy
// then says so, back on the menu (never in the middle of a set), and goes on
// with another child.
struct ChildReplaced {
    record::Profile removed;
    record::Profile now;
};

// When the current child has been removed from the record, makes another one
// current: the one used last, else the first, else a new "小朋友". Nothing
// while the child is there or the record cannot be read.
std::optional<ChildReplaced> replaceRemovedChild(record::Recorder& recorder);

// The short notice naming both children.
QString replacedNotice(const ChildReplaced& replaced);

// Watches for the current child's removal on the menu's behalf: a report
// refused for it, and each return to the menu. The notice does not wait for
// an answer.
class ChildSwitch : public QObject {
    Q_OBJECT
public:
    // The menu shows the notice and the new name; host tells whether a
    // module is open over it.
    ChildSwitch(MenuScreen* menu, const ModuleHost* host);

    // Back on the menu: is the shown child still there?
    void checkShownChild();

private:
    QPointer<MenuScreen> m_menu;
    const ModuleHost* m_host;
};
