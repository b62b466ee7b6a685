// 我是…'s sign-in: the pupil's own password or picture password, checked by
// the server, and the login kept for that user alone.
#include "PupilLogins.h"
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

int pictureIndex(const char* key)
{
    for (int i = 0; i < passwordPictures().size(); ++i)
        if (qstrcmp(passwordPictures()[i].key, key) == 0)
            return i;
    return -1;
}

TEST_F(PupilSignInTest, TakesOnlyThePupilsOwnPasswordAndSaysWhatIsWrongInChinese)
{
    QString error;
    ASSERT_EQ(
        importClassList(teacher, QStringLiteral("一(1)班"), {QStringLiteral("李雷"), QStringLiteral("韩梅梅")}, &error),
        2);
    const QString li = makePupilLogin(server, database, QStringLiteral("一(1)班"), QStringLiteral("李雷"),
                                      QStringLiteral("apple-cat-sun"));
    makePupilLogin(server, database, QStringLiteral("一(1)班"), QStringLiteral("韩梅梅"),
                   QStringLiteral("fish-star-car"));
    listPupilIds(server, database);

    // The listing names each pupil's login.
    QObject receiver;
    QList<SchoolClass> lists;
    fetchClassLists(server->pupilConfig(database), &receiver,
                    [&](bool ok, const QList<SchoolClass>& read, const QString&) { lists = ok ? read : lists; });
    for (int i = 0; i < 500 && lists.isEmpty(); ++i)
        QTest::qWait(20);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].logins.value(lists[0].pupils.indexOf(QStringLiteral("李雷"))), li);

    PupilSignIn dialog(nullptr, server->pupilConfig(database), QStringLiteral("一(1)班"), QStringLiteral("李雷"), li);
    QSignalSpy checked(&dialog, &PupilSignIn::checked);
    const auto tap = [&](std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            dialog.tapPicture(pictureIndex(key));
        EXPECT_TRUE(checked.wait(10'000));
        return checked.takeLast().at(0).toBool();
    };
    struct Try {
        std::function<bool()> attempt;
        bool accepted;
        const char* says;
    };
    const Try tries[] = {
        // The right pictures in the wrong order, a classmate's pictures, a typed guess.
        {[&] {
             return tap({"apple", "sun", "cat"});
         },
         false, "图片不对"},
        {[&] {
             return tap({"fish", "star", "car"});
         },
         false, "图片不对"},
        {[&] {
             dialog.submitTyped(QStringLiteral("apple cat sun"));
             EXPECT_TRUE(checked.wait(10'000));
             return checked.takeLast().at(0).toBool();
         },
         false, "密码不对"},
        {[&] {
             return tap({"apple", "cat", "sun"});
         },
         true, ""},
    };
    for (const Try& attempt : tries) {
        EXPECT_EQ(attempt.attempt(), attempt.accepted) << attempt.says;
        EXPECT_TRUE(dialog.message().contains(QString::fromUtf8(attempt.says))) << dialog.message().toStdString();
    }
    EXPECT_EQ(dialog.password(), QStringLiteral("apple-cat-sun"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // A server out of reach is not a wrong password.
    SchoolConfig away = server->pupilConfig(database);
    away.host = QStringLiteral("127.0.0.1");
    away.port = 1;
    PupilSignIn offline(nullptr, away, QStringLiteral("一(1)班"), QStringLiteral("李雷"), li);
    QSignalSpy offlineChecked(&offline, &PupilSignIn::checked);
    offline.submitTyped(QStringLiteral("apple-cat-sun"));
    ASSERT_TRUE(offlineChecked.wait(10'000));
    EXPECT_EQ(offline.message(), problemText(ServerProblem::Unreachable));
}

TEST(PupilCredentials, KeptForTheUserAloneOnePerProfile)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Config/school-pupils.ini"));
    const PupilCredential li{QStringLiteral("一(1)班"), QStringLiteral("李雷"), QStringLiteral("pebblecount_pupil_7"),
                             QStringLiteral("x'y;z=\"1\"")};
    const PupilCredential han{QStringLiteral("一(2)班"), QStringLiteral("韩梅梅"),
                              QStringLiteral("pebblecount_pupil_9"), QStringLiteral("fish-star-car")};
    ASSERT_TRUE(savePupilCredential(file, QStringLiteral("a"), li));
    ASSERT_TRUE(savePupilCredential(file, QStringLiteral("b"), han));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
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
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
} // namespace schooltest
