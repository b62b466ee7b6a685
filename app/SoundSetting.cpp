/*
 * Moves the sound level between the settings files, the running sounds and a menu. At start
 * applySoundSetting() reads the files and hands the level on; a menu choice goes to the sounds
 * first and then to the user's file. The level held by the sounds is the shared state that both
 * menu groups start from.
 */
#include "SoundSetting.h"

#include "DisplayScale.h"
#include "platform/Resources.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <algorithm>
#include <optional>

namespace {
const QString kEnabledKey = QStringLiteral("sound/enabled");
const QString kVolumeKey = QStringLiteral("sound/volume");
constexpr int kVolumeSteps[] = {25, 50, 75, 100};

std::optional<bool> readBool(const QVariant& value)
{
    // QVariant::toBool() would take a word such as "maybe" for true; here it counts as absent, as
    // does a missing key, and the next file is asked.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<int> readVolume(const QVariant& value)
{
    bool ok = false;
    const int volume = value.toString().trimmed().toInt(&ok);
    // A number out of range is still an answer: 150 becomes 100 and -5 becomes 0. Only text that
    // is no whole number falls through to the next file.
    return ok ? std::optional<int>(std::clamp(volume, 0, 100)) : std::nullopt;
}

QString userFile(const QString& configDir) { return QDir(configDir).filePath(QStringLiteral("pebblecount.ini")); }
} // namespace

pebble::SoundLevel readSoundLevel(const QStringList& files)
{
    std::optional<bool> enabled;
    std::optional<int> volume;
    for (const QString& file : readableSettingsFiles(files)) {
        const QSettings settings(file, QSettings::IniFormat);
        // The two keys are settled separately, so enabled may come from one file and volume from a
        // later one.
        if (!enabled)
            enabled = readBool(settings.value(kEnabledKey));
        if (!volume)
            volume = readVolume(settings.value(kVolumeKey));
    }
    pebble::SoundLevel level;
    level.enabled = enabled.value_or(level.enabled);
    level.volume = volume.value_or(level.volume);
    return level;
}

bool writeSoundLevel(const QString& configDir, pebble::SoundLevel level)
{
    const QString file = userFile(configDir);
    // Never through a pipe or over a folder or an oversized file of that name.
    if (QFileInfo::exists(file) && readableSettingsFiles(QStringList{file}).isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(kEnabledKey, level.enabled);
    settings.setValue(kVolumeKey, std::clamp(level.volume, 0, 100));
    // Writes now rather than at destruction, so that status() can report a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void applySoundSetting(const QString& configDir)
{
    pebble::setSoundLevel(readSoundLevel(
        settingsFiles(configDir, systemSettingsFile(), pebble::programFile(QStringLiteral("pebblecount.ini")))));
}

void addSoundMenu(QMenu* menu, const QString& configDir)
{
    QMenu* sound = menu->addMenu(QStringLiteral("声音"));
    const pebble::SoundLevel now = pebble::soundLevel();
    // configDir is captured by value because the menu actions run long after this function has
    // returned. If the file cannot be written, the choice still holds for this run.
    auto choose = [configDir](pebble::SoundLevel level) {
        pebble::setSoundLevel(level);
        writeSoundLevel(configDir, level);
        if (level.enabled)
            pebble::playSound(SoundId::ButtonDown); // heard at the new volume
    };
    auto* onOff = new QActionGroup(sound);
    for (const bool enabled : {true, false}) {
        QAction* action = sound->addAction(enabled ? QStringLiteral("开") : QStringLiteral("关"));
        action->setCheckable(true);
        action->setChecked(now.enabled == enabled);
        onOff->addAction(action);
        QObject::connect(action, &QAction::triggered, sound, [choose, enabled] {
            // Read again at the click, since the volume may have changed after the menu was built
            // and would otherwise be set back.
            pebble::SoundLevel level = pebble::soundLevel();
            level.enabled = enabled;
            choose(level);
        });
    }
    sound->addSeparator();
    auto* volumes = new QActionGroup(sound);
    for (const int volume : kVolumeSteps) {
        QAction* action = sound->addAction(QStringLiteral("音量 %1%").arg(volume));
        action->setCheckable(true);
        // A volume from the file that is no step, such as 60, leaves all of them unchecked.
        action->setChecked(now.volume == volume);
        volumes->addAction(action);
        // Picking a volume also turns the sound on.
        QObject::connect(action, &QAction::triggered, sound,
                         [choose, volume] { choose({.enabled = true, .volume = volume}); });
    }
}
