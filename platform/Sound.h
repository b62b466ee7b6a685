#pragma once
#include "platform/core/SoundId.h"

#include <QString>

// Short wave sounds from the wav folder beside the program, played without
// waiting. A new sound replaces the one playing; a missing file or a machine
// without an audio device plays nothing.
namespace pebble {

void playSound(SoundId id, bool loop = false);
// A file by its name under wav/ ("x.wav", "voice/x.wav"; "wav/x.wav" also).
void playSound(const QString& name, bool loop = false);
void stopSound();

// The file of the sound started last and not stopped since; empty when none.
QString playingSound();

// Where a name resolves to; empty when the file does not exist.
QString soundFilePath(const QString& name);

} // namespace pebble
