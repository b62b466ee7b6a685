#include "platform/SoundBackend.h"

#include <QAudio>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

class EffectBackend final : public pebble::SoundBackend {
public:
    void play(const QString& path, bool loop) override
    {
        QSoundEffect* effect = effectFor(path);
        effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
        effect->play();
        m_playing = effect;
    }

    void stop() override
    {
        if (m_playing)
            m_playing->stop();
        m_playing = nullptr;
    }

    void setLevel(bool enabled, int volume) override
    {
        m_enabled = enabled;
        m_volume = volume;
        for (QSoundEffect* effect : std::as_const(m_effects))
            if (effect)
                applyLevel(effect);
    }

    QString playing() const override { return m_playing ? m_playing->source().toLocalFile() : QString(); }

private:
    void applyLevel(QSoundEffect* effect) const
    {
        // The slider's steps are heard as even steps: logarithmic to linear.
        effect->setVolume(
            float(QAudio::convertVolume(m_volume / 100.0, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale)));
        effect->setMuted(!m_enabled);
    }

    // Effects stay loaded once played, so a sound that repeats (every click
    // of a game) starts at once. They belong to the application and go with it.
    QSoundEffect* effectFor(const QString& path)
    {
        QPointer<QSoundEffect>& effect = m_effects[path];
        if (!effect) {
            effect = new QSoundEffect(QCoreApplication::instance());
            effect->setSource(QUrl::fromLocalFile(path));
            applyLevel(effect);
        }
        return effect;
    }

    QHash<QString, QPointer<QSoundEffect>> m_effects;
    QPointer<QSoundEffect> m_playing;
    bool m_enabled = true;
    int m_volume = 100;
};

} // namespace

extern "C" Q_DECL_EXPORT pebble::SoundBackend* pebbleSoundBackend()
{
    static EffectBackend backend;
    return &backend;
}
