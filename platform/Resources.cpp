#include "Resources.h"

#include "platform/core/ProgramFiles.h"

#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPixmap>
#include <QResource>

#include <functional>

namespace pebble {

namespace {
QString g_libraryPath;
constexpr const char* kLibraryRoot = "/pictures";

// Decoded pictures by kind and id, shared by every screen: a redraw copies
// pixels instead of decoding a PNG again. Least recently used pictures go
// first once the budget is spent; a screen still holding one keeps it.
constexpr int kPictureBudgetKb = 48 * 1024; // far above any one screen's pictures
QMutex g_pictureLock;
QCache<QString, QImage>& pictureCache()
{
    static QCache<QString, QImage> cache(kPictureBudgetKb);
    return cache;
}

QImage cachedPicture(const QString& key, const std::function<QImage()>& decode)
{
    QMutexLocker lock(&g_pictureLock);
    if (const QImage* known = pictureCache().object(key))
        return *known;
    const QImage image = decode();
    // A missing id is remembered too, so it is not looked for on every redraw.
    const qsizetype kb = image.sizeInBytes() / 1024 + 1;
    pictureCache().insert(key, new QImage(image), int(qMin<qsizetype>(kb, kPictureBudgetKb)));
    return image;
}

void forgetPictures()
{
    QMutexLocker lock(&g_pictureLock);
    pictureCache().clear();
}

// Cursors hold pixmaps, which must go before the application does; the
// table itself stays until the very end, whichever goes first.
QHash<int, QCursor>& cursorCache()
{
    static auto* cache = new QHash<int, QCursor>;
    return *cache;
}

void forgetCursors() { cursorCache().clear(); }
} // namespace

QString programDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const std::string dir = runningProgramDir();
    return dir.empty() ? QDir::currentPath() : QString::fromStdString(dir);
}

QString programFile(const QString& relativePath)
{
    QString rel = relativePath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.startsWith(QLatin1String("./")))
        rel.remove(0, 2);
    return QString::fromStdString(findProgramFile(programDir().toStdString(), rel.toStdString()));
}

bool loadResourceLibrary(const QString& path)
{
    if (!g_libraryPath.isEmpty())
        unloadResourceLibrary();
    forgetPictures();
    if (!QFileInfo(path).isFile() || !QResource::registerResource(path, QLatin1String(kLibraryRoot)))
        return false;
    g_libraryPath = path;
    return true;
}

void unloadResourceLibrary()
{
    if (g_libraryPath.isEmpty())
        return;
    QResource::unregisterResource(g_libraryPath, QLatin1String(kLibraryRoot));
    g_libraryPath.clear();
    forgetPictures();
}

bool resourceLibraryLoaded() { return !g_libraryPath.isEmpty(); }

QImage loadBitmap(int id)
{
    const QString path = QStringLiteral(":/pictures/BITMAP/%1.png").arg(id);
    return cachedPicture(path, [&] { return QImage(path); });
}

namespace {
QImage decodeTyped(int id, const QString& kind)
{
    const QString ext = kind == QLatin1String("JPG") ? QStringLiteral("jpg") : QStringLiteral("png");
    QImage image(QStringLiteral(":/pictures/%1/%2.%3").arg(kind).arg(id).arg(ext));
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

QImage loadImage(int id, const char* type)
{
    const QString kind = QString::fromLatin1(type).toUpper();
    return cachedPicture(kind + QLatin1Char('/') + QString::number(id), [&] { return decodeTyped(id, kind); });
}

void prepareAlpha(QImage& image)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            line[x] = qRgba(qRed(p) * a / 255, qGreen(p) * a / 255, qBlue(p) * a / 255, a);
        }
    }
    // Same bytes, now read as premultiplied so QPainter blends them as they are.
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage loadAlphaPng(int id)
{
    // Kept apart from the plain "PNG" picture, which a screen may want as it is.
    return cachedPicture(QStringLiteral("ALPHA/%1").arg(id), [&] {
        QImage image = decodeTyped(id, QStringLiteral("PNG"));
        prepareAlpha(image);
        return image;
    });
}

namespace {
QCursor decodeCursor(int id)
{
    const QImage image(QStringLiteral(":/own/CURSOR/%1.png").arg(id));
    if (image.isNull())
        return QCursor(id == 154 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QStringList hot = image.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
    const int hx = hot.size() == 2 ? hot[0].toInt() : 0;
    const int hy = hot.size() == 2 ? hot[1].toInt() : 0;
    return QCursor(QPixmap::fromImage(image), hx, hy);
}
} // namespace

QCursor programCursor(int id)
{
    // One cursor object per id: the window system then makes its cursor once too.
    auto& cache = cursorCache();
    auto it = cache.constFind(id);
    if (it != cache.constEnd())
        return *it;
    if (cache.isEmpty())
        qAddPostRoutine(forgetCursors);
    return *cache.insert(id, decodeCursor(id));
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/own/ICON/128.png"));
}

} // namespace pebble
