#pragma once
#include "record/sync/SchoolConfig.h"

#include <QString>

#include <functional>

class QMenu;
class SchoolSync;
namespace record {
class Recorder;
struct Profile;
} // namespace record

// With a school configured, the badge's menu offers class, then name, from
// the server's class lists. The lists are read in the background: the menu
// opens at once with the lists last read (or a waiting line) and fills in
// when they arrive; a server out of reach is said in the menu itself.
// chosen gets the class and the pupil's name.
QMenu* addPupilChoice(QMenu* menu, const SchoolConfig& config,
                      std::function<void(const QString& className, const QString& pupil)> chosen);

// Makes the pupil the child learning here: the local profile already linked
// to that pupil, else an unlinked one of the same name, else a new one; links
// it so its records go to the server under that pupil, and asks sync (when
// there is one) to send soon. With a school configured, a pupil this computer
// keeps no login for signs in first (PupilSignIn), and the login is kept in
// the user's school-pupils.ini. False with the reason in error; false with
// an empty error when the pupil closed the sign-in.
bool choosePupil(record::Recorder& recorder, SchoolSync* sync, const QString& className, const QString& pupil,
                 QString* error = nullptr);

// The name for the badge and the list of children: with the class added when
// another child on this computer has the same name (李雷·一(2)班).
QString shownPupilName(record::Recorder& recorder, const record::Profile& profile);
