#include "Sound.h"

#include "Resources.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace pebble {

namespace {
std::unique_ptr<QSoundEffect>& current()
{
    static std::unique_ptr<QSoundEffect> effect;
    return effect;
}
}

QString soundFilePath(const QString& name)
{
    QString rel = name;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.startsWith(QLatin1String("./")))
        rel.remove(0, 2);
    if (!rel.contains(QLatin1Char('/')))
        rel.prepend(QLatin1String("wav/"));
    const QString path = besideProgram(rel);
    return QFileInfo(path).isFile() ? path : QString();
}

void playSound(const QString& name, bool loop)
{
    stopSound();
    const QString path = soundFilePath(name);
    if (path.isEmpty())
        return;
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect->play();
    current() = std::move(effect);
}

void stopSound()
{
    if (auto& effect = current()) {
        effect->stop();
        effect.reset();
    }
}

} // namespace pebble
