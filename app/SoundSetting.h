#pragma once
#include "platform/Sound.h"

#include <QStringList>

class QMenu;

// The [sound] group of pebblecount.ini: enabled=true|false, volume=0..100.
// Each key is taken from the first readable file that has it (the settings
// folder's, the computer's, the program's); a value that is no boolean or
// no number is passed over.
pebble::SoundLevel readSoundLevel(const QStringList& files);

// Writes the level to the settings folder's pebblecount.ini, keeping its
// other keys. False when the file cannot be written (or is not a regular
// file that may be read).
bool writeSoundLevel(const QString& configDir, pebble::SoundLevel level);

// Reads the level of this computer and hands it to the sounds.
void applySoundSetting(const QString& configDir);

// 声音: on/off and a few volume steps; a choice is heard at once and kept.
void addSoundMenu(QMenu* menu, const QString& configDir);
