#include "RecordFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Journals that cannot go beside a record go to the data folder: one of
    // the tests' own, not the user's.
    // The child process of the kill tests keeps its parent's.
    const bool child = argc == 3 && QByteArray(argv[1]) == "--write-until-killed";
    QTemporaryDir data;
    if (!child)
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QCoreApplication app(argc, argv);
    // The child process of the kill test: writes a set until it is killed.
    if (child)
        return writeUntilKilled(QString::fromLocal8Bit(argv[2]));
    // The column module's own converter is tested with the module; here a
    // stand-in marks the rows it rewrote.
    record::registerStoredTextConverter(QString::fromLatin1(record::kColumn), [](record::StoredTexts& texts) {
        if (!texts.problem.startsWith(QLatin1String("code:")))
            return false;
        texts.problem = texts.problem.mid(5);
        texts.answer = texts.answer.mid(5);
        for (QString& given : texts.given)
            given = given.mid(5);
        return true;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
