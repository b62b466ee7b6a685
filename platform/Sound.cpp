#include "Sound.h"

#include "Resources.h"

#include <QAudio>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>

namespace pebble {

namespace {

// Effects stay loaded once played, so a sound that repeats (every click of a
// game) starts at once. They belong to the application and go with it.
QHash<QString, QPointer<QSoundEffect>>& loadedEffects()
{
    static QHash<QString, QPointer<QSoundEffect>> effects;
    return effects;
}

QPointer<QSoundEffect>& playing()
{
    static QPointer<QSoundEffect> effect;
    return effect;
}

SoundLevel& currentLevel()
{
    static SoundLevel level;
    return level;
}

void applyLevel(QSoundEffect* effect)
{
    const SoundLevel& level = currentLevel();
    // The slider's steps are heard as even steps: logarithmic to linear.
    effect->setVolume(
        float(QAudio::convertVolume(level.volume / 100.0, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale)));
    effect->setMuted(!level.enabled);
}

QSoundEffect* effectFor(const QString& path)
{
    QPointer<QSoundEffect>& effect = loadedEffects()[path];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
        applyLevel(effect);
    }
    return effect;
}

} // namespace

QString soundFilePath(const QString& name)
{
    QString rel = name;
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
    stopSound();
    const QString path = soundFilePath(name);
    if (path.isEmpty() || !QCoreApplication::instance())
        return;
    QSoundEffect* effect = effectFor(path);
    effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect->play();
    playing() = effect;
}

void setSoundLevel(SoundLevel level)
{
    level.volume = std::clamp(level.volume, 0, 100);
    currentLevel() = level;
    for (QSoundEffect* effect : std::as_const(loadedEffects()))
        if (effect)
            applyLevel(effect);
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
    const QSoundEffect* effect = playing();
    return effect ? effect->source().toLocalFile() : QString();
}

void stopSound()
{
    if (QSoundEffect* effect = playing()) {
        effect->stop();
        playing() = nullptr;
    }
}

} // namespace pebble
