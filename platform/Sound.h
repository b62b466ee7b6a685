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

// The computer's sound setting: off mutes every sound (they still "play",
// so screens behave the same); volume is 0..100, clamped.
struct SoundLevel {
    bool enabled = true;
    int volume = 100;
};
void setSoundLevel(SoundLevel level);
SoundLevel soundLevel();

// Names the program in the sound mixer (卵石算盘 and its icon) unless the
// environment already does; call before the first sound.
void nameSoundStream(const QString& name, const QString& iconName);

} // namespace pebble
