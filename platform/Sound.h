#pragma once
#include <QString>

// Short wave sounds from the wav folder beside the program, played without
// waiting. A new sound replaces the one playing; a missing file or a machine
// without an audio device plays nothing.
namespace pebble {

// Accepts the program's own spellings: ".\\wav\\x.wav", "wav/x.wav" or "x.wav"
// (a bare name is looked up in wav/).
void playSound(const QString& name, bool loop = false);
void stopSound();

// The file of the sound started last and not stopped since; empty when none.
QString playingSound();

// Where a name resolves to; empty when the file does not exist.
QString soundFilePath(const QString& name);

} // namespace pebble
