#include "platform/Sound.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A short 16-bit mono tone.
void writeTone(const QString& path, int hz)
{
    const int rate = 22050;
    const int samples = rate / 4;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(8000 * std::sin(2 * M_PI * hz * i / rate));
}

void runEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

// Whatever audio the machine has (none, on a build server), playing never
// blocks, fails loudly or crashes.
TEST(Sound, ANewSoundReplacesThePlayingOneAndStopEndsIt)
{
    QTemporaryDir dir;
    const QString low = dir.filePath("low.wav");
    const QString high = dir.filePath("high.wav");
    writeTone(low, 440);
    writeTone(high, 880);

    QElapsedTimer timer;
    timer.start();
    pebble::playSound(low, true);
    EXPECT_EQ(pebble::playingSound(), low);
    runEventsFor(100);
    pebble::playSound(high);
    EXPECT_EQ(pebble::playingSound(), high);
    runEventsFor(100);
    pebble::playSound(low);
    EXPECT_EQ(pebble::playingSound(), low);
    pebble::stopSound();
    EXPECT_TRUE(pebble::playingSound().isEmpty());
    runEventsFor(50);
    EXPECT_LT(timer.elapsed(), 5000) << "playing must not wait for the sound";
}

TEST(Sound, AMissingFilePlaysNothingAndStopsTheCurrentOne)
{
    QTemporaryDir dir;
    const QString tone = dir.filePath("tone.wav");
    writeTone(tone, 660);
    pebble::playSound(tone, true);
    pebble::playSound(QStringLiteral(".\\wav\\no-such-sound.wav"));
    EXPECT_TRUE(pebble::playingSound().isEmpty());
    EXPECT_TRUE(pebble::soundFilePath(QStringLiteral("no-such-sound.wav")).isEmpty());
    pebble::stopSound();
}

} // namespace
