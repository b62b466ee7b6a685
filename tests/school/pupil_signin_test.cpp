// 我是…'s sign-in: the pupil's own password or picture password, checked by
// the server, and the login kept for that user alone.
#include "SchoolTest.h"

#include "app/PupilSignIn.h"
#include "record/sync/ClassDirectory.h"
#include "record/sync/ClassList.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace schooltest {
namespace {

using PupilSignInTest = SchoolTest;

// Signs a pupil in through the dialog against the fixture's server, with wrong tries before the
// right one, and checks the file that keeps logins per profile. Picture passwords are keys joined
// by hyphens; pictureIndex turns a key into the position tapPicture takes, or -1 for a key the
// dialog does not have. Results arrive through the checked signal, so each attempt waits for it
// before the message is read. The credential tests need no server, only a temporary folder.
int pictureIndex(const QString& key)
{
    for (int i = 0; i < passwordPictures().size(); ++i)
        if (key == QLatin1String(passwordPictures()[i].key))
            return i;
    return -1;
}

// The server makes picture passwords of the keys the dialog shows.
TEST(PasswordPictures, TheDialogShowsTheServersNine)
{
    QStringList shown, made;
    for (const PasswordPicture& picture : passwordPictures())
        shown.append(QLatin1String(picture.key));
    for (const PasswordPictureName& picture : kPasswordPictures)
        made.append(QLatin1String(picture.key));
    // Order counts as well as the keys. A key known only to the server's table could end up in a
    // password that nobody can tap.
    EXPECT_EQ(shown, made);
}

TEST_F(PupilSignInTest, TakesOnlyThePupilsOwnPasswordAndSaysWhatIsWrongInChinese)
{
    const QString className = QStringLiteral("一(1)班");
    importClass(className, {QStringLiteral("李雷"), QStringLiteral("韩梅梅")}, ImportOptions{true});
    const PupilLogin li = loginOf(className, QStringLiteral("李雷"));
    const QStringList keys = li.password.split(QLatin1Char('-'));
    ASSERT_EQ(keys.size(), 3) << li.password.toStdString();
    QString classmate = loginOf(className, QStringLiteral("韩梅梅")).password;
    QString error;
    // Two pupils can be given the same pictures by chance; the classmate's password would then be
    // accepted below, so it is reset until it differs.
    while (classmate == li.password)
        classmate = resetPupilPassword(teacher, className, QStringLiteral("韩梅梅"), &error);

    // The listing names each pupil's login and that it signs in with pictures.
    QObject receiver;
    QList<SchoolClass> lists;
    fetchClassLists(server->roomConfig(database), &receiver,
                    [&](bool ok, const QList<SchoolClass>& read, const QString&) { lists = ok ? read : lists; });
    // Waits up to 500 × 20 ms, about 10 seconds; qWait runs the event loop, without which the
    // callback could not arrive.
    for (int i = 0; i < 500 && lists.isEmpty(); ++i)
        QTest::qWait(20);
    ASSERT_EQ(lists.size(), 1);
    // pupils, logins and picturePasswords run in parallel by index. For a missing name indexOf
    // gives -1, and value(-1) then yields an empty login and false, so the checks fail without
    // reading out of range.
    const qsizetype his = lists[0].pupils.indexOf(QStringLiteral("李雷"));
    EXPECT_EQ(lists[0].logins.value(his), li.login);
    EXPECT_TRUE(lists[0].picturePasswords.value(his));

    PupilSignIn dialog(nullptr, server->roomConfig(database), className, QStringLiteral("李雷"), li.login);
    QSignalSpy checked(&dialog, &PupilSignIn::checked);
    // No submit follows the taps: the last picture itself starts the check. wait() counts only
    // signals emitted after it begins, so the answer must come later than the tap. takeLast()
    // empties the spy for the next attempt.
    const auto tap = [&](const QStringList& pictures) {
        for (const QString& key : pictures) {
            EXPECT_GE(pictureIndex(key), 0) << key.toStdString();
            dialog.tapPicture(pictureIndex(key));
        }
        EXPECT_TRUE(checked.wait(10'000));
        return checked.takeLast().at(0).toBool();
    };
    // The attempt is stored as a function so that it runs in the loop, in table order, and not
    // while the table is built. The accepted one stands last because it finishes the dialog.
    struct Try {
        std::function<bool()> attempt;
        bool accepted;
        const char* says;
    };
    const Try tries[] = {
        // The right pictures in the wrong order, a classmate's pictures, a typed guess.
        {[&] {
             return tap({keys[2], keys[1], keys[0]});
         },
         false, "图片不对"},
        {[&] { return tap(classmate.split(QLatin1Char('-'))); }, false, "图片不对"},
        {[&] {
             // These are the right keys in the right order, but joined by spaces instead of
             // hyphens. Typed text must match the password itself, and the refusal speaks of a
             // password, not of pictures.
             dialog.submitTyped(keys.join(QLatin1Char(' ')));
             EXPECT_TRUE(checked.wait(10'000));
             return checked.takeLast().at(0).toBool();
         },
         false, "密码不对"},
        {[&] { return tap(keys); }, true, ""},
    };
    for (const Try& attempt : tries) {
        EXPECT_EQ(attempt.attempt(), attempt.accepted) << attempt.says;
        EXPECT_TRUE(dialog.message().contains(QString::fromUtf8(attempt.says))) << dialog.message().toStdString();
    }
    // Tapped pictures come back as the same hyphenated text the server gave out.
    EXPECT_EQ(dialog.password(), li.password);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // A server out of reach is not a wrong password.
    SchoolConfig away = server->roomConfig(database);
    away.host = QStringLiteral("127.0.0.1");
    away.port = 1;
    PupilSignIn offline(nullptr, away, className, QStringLiteral("李雷"), li.login);
    QSignalSpy offlineChecked(&offline, &PupilSignIn::checked);
    // The password is the right one, so only the connection can be the reason for the message.
    offline.submitTyped(li.password);
    ASSERT_TRUE(offlineChecked.wait(10'000));
    EXPECT_EQ(offline.message(), problemText(ServerProblem::Unreachable));
}

TEST(PupilCredentials, KeptForTheUserAloneOnePerProfile)
{
    QTemporaryDir folder;
    // The Config folder does not exist yet in the fresh temporary folder, so saving has to create
    // it.
    const QString file = folder.filePath(QStringLiteral("Config/school-pupils.ini"));
    // The quotes, semicolon and equals sign of this password have a meaning in INI files and must
    // be read back as plain characters.
    const PupilCredential li{QStringLiteral("一(1)班"), QStringLiteral("李雷"), QStringLiteral("pebblecount_pupil_7"),
                             QStringLiteral("x'y;z=\"1\"")};
    const PupilCredential han{QStringLiteral("一(2)班"), QStringLiteral("韩梅梅"),
                              QStringLiteral("pebblecount_pupil_9"), QStringLiteral("fish-star-car")};
    ASSERT_TRUE(savePupilCredential(file, QStringLiteral("a"), li));
    ASSERT_TRUE(savePupilCredential(file, QStringLiteral("b"), han));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The mask keeps the nine permission bits; 0600 lets the owner read and write, and gives group
    // and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    QHash<QString, PupilCredential> kept = readPupilCredentials(file);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[QStringLiteral("a")].password, li.password);
    EXPECT_EQ(kept[QStringLiteral("b")].className, han.className);

    // A new password replaces the old one; an empty role forgets the pupil.
    ASSERT_TRUE(
        savePupilCredential(file, QStringLiteral("a"), {li.className, li.pupilName, li.role, QStringLiteral("new")}));
    ASSERT_TRUE(savePupilCredential(file, QStringLiteral("b"), {}));
    kept = readPupilCredentials(file);
    EXPECT_EQ(kept.keys(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(kept[QStringLiteral("a")].password, QStringLiteral("new"));
    // Checked again after the rewrites, since a save that replaces the file could bring back wider
    // default permissions.
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
} // namespace schooltest
