#pragma once
#include "record/sync/SchoolConfig.h"
#include "record/sync/ServerConnection.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// One of the nine pictures of a picture password: its key (what the class
// login sheet and the server write) and its picture.
struct PasswordPicture {
    const char* key;
    const char* name; // in Chinese, for the button's accessible name
    int pictureId;
};
const QList<PasswordPicture>& passwordPictures();

// The pupil's sign-in after 我是…: the password from the class login sheet,
// typed, or for the youngest the picture password, three taps on nine
// pictures. The password is tried against the school server under the
// pupil's own login; the dialog closes only once the server took it.
class PupilSignIn : public QDialog {
    Q_OBJECT
public:
    PupilSignIn(QWidget* parent, SchoolConfig config, const QString& className, const QString& pupilName, QString role);

    // The password the server accepted.
    QString password() const { return m_accepted; }
    // What the dialog says under the pictures (a wrong password, a server away).
    QString message() const;

    void tapPicture(int index);
    void submitTyped(const QString& password);

signals:
    void checked(bool ok); // after each try

private:
    void check(const QString& password, bool pictures);
    void answer(ServerProblem problem, const QString& password, bool pictures);
    void setBusy(bool busy);

    SchoolConfig m_config;
    QString m_role;
    QStringList m_taps;
    QString m_accepted;
    QList<QPushButton*> m_pictures;
    QLineEdit* m_typed = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_taken = nullptr;
    QLabel* m_message = nullptr;
    bool m_busy = false;
};
