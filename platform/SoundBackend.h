#pragma once
#include <QString>

// The sound back end, a module of its own (libpebblecount-sound.so) that
// Sound.cpp loads at the first sound: Qt Multimedia brings the audio server's
// client, its codecs and Qt Network, over twenty libraries that a start-up
// would load for a sound that comes later, if at all.
namespace pebble {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Plays the file (a new sound replaces the playing one) without waiting.
    virtual void play(const QString& path, bool loop) = 0;
    virtual void stop() = 0;
    // volume 0..100 as the slider shows it.
    virtual void setLevel(bool enabled, int volume) = 0;
    // The file of the sound started last and not stopped since.
    virtual QString playing() const = 0;
};

} // namespace pebble

// What the module exports; the back end lives as long as the program.
extern "C" pebble::SoundBackend* pebbleSoundBackend();
using PebbleSoundBackendFunction = pebble::SoundBackend* (*)();
inline constexpr const char* kSoundBackendSymbol = "pebbleSoundBackend";
