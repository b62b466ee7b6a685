/*
 * Writes short generated WAV tones into temporary folders, plays them through the pebble sound
 * functions and checks the path reported as playing. The last test also looks at the QSoundEffect
 * objects behind those functions, which it finds as children of the application object, so a
 * QCoreApplication must exist before it runs. The playing sound and the level outlive a single
 * test, so each test ends by stopping the sound, and the one that changes the level puts the
 * default back.
 */
#include "platform/Sound.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A short 16-bit mono tone.
void writeTone(const QString& path, int hz)
{
    const int rate = 22050;
    // A quarter of a second: 22050 / 4 gives 5512 samples, or 11024 bytes of data.
    const int samples = rate / 4;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // RIFF counts the bytes after this field: 36 of header and two for each sample, here 11060.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // The stream writes each value at the width of its type, so the casts fix the layout of the
    // 16-byte format block: PCM, one channel, the rate, bytes per second, bytes per frame, bits
    // per sample.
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
    // Checked before any event is processed, so the path must be set by the call itself and not by
    // a later signal.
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
    // The event loops above take about 250 ms in all, which leaves a slow machine plenty of room.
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

// The computer's setting reaches the sounds loaded before it and after it.
TEST(Sound, TheLevelMutesAndSetsTheVolumeOfEverySound)
{
    QTemporaryDir dir;
    const QString before = dir.filePath("before.wav");
    const QString after = dir.filePath("after.wav");
    writeTone(before, 440);
    writeTone(after, 660);
    // Matches on the local path of the source and gives nullptr when no effect was loaded for it.
    auto effectOf = [](const QString& path) {
        for (QSoundEffect* effect : QCoreApplication::instance()->findChildren<QSoundEffect*>())
            if (effect->source().toLocalFile() == path)
                return effect;
        return static_cast<QSoundEffect*>(nullptr);
    };

    pebble::playSound(before);
    pebble::setSoundLevel({.enabled = false, .volume = 150});
    EXPECT_EQ(pebble::soundLevel().volume, 100) << "clamped";
    pebble::playSound(after);
    for (const QString& path : {before, after}) {
        const QSoundEffect* effect = effectOf(path);
        // Ends the test when an effect is missing; the checks further down use the pointers
        // without asking again.
        ASSERT_NE(effect, nullptr) << qPrintable(path);
        EXPECT_TRUE(effect->isMuted()) << qPrintable(path);
        EXPECT_FLOAT_EQ(effect->volume(), 1.0f) << qPrintable(path);
    }

    pebble::setSoundLevel({.enabled = true, .volume = 50});
    for (const QString& path : {before, after}) {
        const QSoundEffect* effect = effectOf(path);
        EXPECT_FALSE(effect->isMuted()) << qPrintable(path);
        EXPECT_GT(effect->volume(), 0.0f);
        // With volume 50 a linear mapping would give exactly 0.5 and fail here.
        EXPECT_LT(effect->volume(), 0.5f) << "half as loud to the ear is less than half the amplitude";
    }
    pebble::setSoundLevel({.enabled = true, .volume = 0});
    EXPECT_FLOAT_EQ(effectOf(before)->volume(), 0.0f);
    pebble::stopSound();
    pebble::setSoundLevel({});
}
