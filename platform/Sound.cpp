/*
 * Turns sound names into files under wav/ and hands them to a back end module, which is loaded
 * only once there is a file to play. The level is kept here rather than in the module, so it can
 * be set before any sound and is passed on at load. Stopping, changing the level and asking what
 * plays reach the back end only if it is already loaded.
 */
#include "Sound.h"

#include "Resources.h"
#include "SoundBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>

namespace pebble {

namespace {

SoundLevel& currentLevel()
{
    static SoundLevel level;
    return level;
}

// The back end, loaded at the first sound; nullptr when no module loads (a
// sound then plays nothing, as on a machine without audio).
SoundBackend* loadBackend()
{
    const QString name = QStringLiteral("libpebblecount-sound.so");
    for (const QString& dir : {QCoreApplication::applicationDirPath(), QStringLiteral(PEBBLE_SOUND_MODULE_DIR)}) {
        // QLibrary does not unload the module when this object goes out of scope, so the back
        // end's code stays usable after the return.
        QLibrary module(dir + QLatin1Char('/') + name);
        if (auto make = reinterpret_cast<PebbleSoundBackendFunction>(module.resolve(kSoundBackendSymbol))) {
            SoundBackend* backend = make();
            backend->setLevel(currentLevel().enabled, currentLevel().volume);
            return backend;
        }
    }
    qWarning("no sound: %s", qPrintable(name));
    return nullptr;
}

SoundBackend* backend(bool load)
{
    static SoundBackend* loaded = nullptr;
    static bool tried = false;
    if (!tried && load) {
        // Set before the attempt, so a failed search is not repeated at each later sound.
        tried = true;
        loaded = loadBackend();
    }
    return loaded;
}

} // namespace

QString soundFilePath(const QString& name)
{
    QString rel = name;
    // Backslashes go first so that the prefix tests below see one form: ".\voice\x.wav" becomes
    // "wav/voice/x.wav".
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.startsWith(QLatin1String("./")))
        rel.remove(0, 2);
    if (!QDir::isAbsolutePath(rel) && !rel.startsWith(QLatin1String("wav/")))
        rel.prepend(QLatin1String("wav/"));
    const QString path = programFile(rel);
    return QFileInfo(path).isFile() ? path : QString();
}

void playSound(SoundId id, bool loop)
{
    const std::string_view file = soundFile(id);
    playSound(QString::fromLatin1(file.data(), qsizetype(file.size())), loop);
}

void playSound(const QString& name, bool loop)
{
    // Comes before the path check, so asking for a missing file still ends the sound that is
    // playing.
    stopSound();
    const QString path = soundFilePath(name);
    if (path.isEmpty() || !QCoreApplication::instance())
        return;
    if (SoundBackend* sound = backend(true))
        sound->play(path, loop);
}

void setSoundLevel(SoundLevel level)
{
    level.volume = std::clamp(level.volume, 0, 100);
    currentLevel() = level;
    // With no back end yet, storing the level is enough, as loadBackend() reads it.
    if (SoundBackend* sound = backend(false))
        sound->setLevel(level.enabled, level.volume);
}

SoundLevel soundLevel() { return currentLevel(); }

void nameSoundStream(const QString& name, const QString& iconName)
{
    // The audio backend names its connection itself; the OVERRIDE_ keys win
    // over that name (plain PULSE_PROP_ keys would not).
    if (!qEnvironmentVariableIsSet("PULSE_PROP_OVERRIDE_application.name"))
        qputenv("PULSE_PROP_OVERRIDE_application.name", name.toUtf8());
    if (!qEnvironmentVariableIsSet("PULSE_PROP_OVERRIDE_application.icon_name"))
        qputenv("PULSE_PROP_OVERRIDE_application.icon_name", iconName.toUtf8());
}

QString playingSound()
{
    const SoundBackend* sound = backend(false);
    return sound ? sound->playing() : QString();
}

void stopSound()
{
    if (SoundBackend* sound = backend(false))
        sound->stop();
}

} // namespace pebble
