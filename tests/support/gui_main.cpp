#include "platform/Resources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Test programs are built beside the program, so they find its companions
// (picture library, sounds, fonts) as it does; run them with a real QApplication.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pictures reduced for a scaled screen are kept in a cache of the tests' own.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    pebble::loadResourceLibrary(pebble::programFile(QStringLiteral("pictures.rcc")));
    return RUN_ALL_TESTS();
}
