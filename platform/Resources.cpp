#include "Resources.h"

#include "PictureIds.h"
#include "ScaledPictures.h"
#include "platform/core/ProgramFiles.h"

#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <utility>

namespace pebble {

namespace {
QString g_libraryPath;
constexpr const char* kLibraryRoot = "/pictures";

// Decoded pictures by kind and id, shared by every screen: a redraw copies
// pixels instead of decoding a PNG again. Least recently used pictures go
// first once the budget is spent; a screen still holding one keeps it.
// About eight full-screen pictures at scale 1. Large pictures come back from
// their kept files (ScaledPictures.h) without decoding, so on a scaled screen
// the budget grows with the scale, not with the pixels.
constexpr int kPictureBudgetKb = 24 * 1024; // at scale 1
QMutex g_pictureLock;
QCache<QString, QImage>& pictureCache()
{
    static QCache<QString, QImage> cache(int(kPictureBudgetKb * std::max<qreal>(1.0, pictureScale())));
    return cache;
}

// Large pictures are shared apart from the cache while a screen holds them
// or used them in the last seconds, and then let go once their kept file
// (ScaledPictures.h) is on disk: mapping it again costs no decoding, and the
// pictures of modules closed a while ago take no memory. Those that could
// not be kept go to the cache.
constexpr qsizetype kLargePicture = 256 * 1024;
constexpr qint64 kLetGoAfterMs = 2000;

struct SharedPicture {
    QImage image;
    QString keptName; // its kept file's name; empty when it has none
    qint64 usedAt = 0;
};

QHash<QString, SharedPicture>& sharedPictures()
{
    static QHash<QString, SharedPicture> pictures;
    return pictures;
}

QSet<QString>& keptOnDisk()
{
    static QSet<QString> names;
    return names;
}

qint64 nowMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

// What the last decodeForScreen found, read under g_pictureLock.
QString g_decodedKeptName;
bool g_decodedFromKept = false;

void letGoOfUnused(qint64 now)
{
    static qint64 lastLook = 0;
    if (now - lastLook < kLetGoAfterMs / 2)
        return;
    lastLook = now;
    auto& shared = sharedPictures();
    for (auto it = shared.begin(); it != shared.end();) {
        SharedPicture& picture = it.value();
        if (!picture.image.isDetached() || now - picture.usedAt < kLetGoAfterMs) {
            ++it;
            continue;
        }
        if (picture.keptName.isEmpty() || !keptOnDisk().contains(picture.keptName)) {
            const qsizetype kb = picture.image.sizeInBytes() / 1024 + 1;
            pictureCache().insert(it.key(), new QImage(picture.image),
                                  int(qMin<qsizetype>(kb, pictureCache().maxCost())));
        }
        it = shared.erase(it);
    }
}

QImage cachedPicture(const QString& key, const std::function<QImage()>& decode)
{
    QMutexLocker lock(&g_pictureLock);
    const qint64 now = nowMs();
    letGoOfUnused(now);
    if (auto it = sharedPictures().find(key); it != sharedPictures().end()) {
        it->usedAt = now;
        return it->image;
    }
    if (const QImage* known = pictureCache().object(key))
        return *known;
    g_decodedKeptName.clear();
    g_decodedFromKept = false;
    const QImage image = decode();
    if (image.sizeInBytes() >= kLargePicture && !g_decodedKeptName.isEmpty()) {
        if (g_decodedFromKept)
            keptOnDisk().insert(g_decodedKeptName);
        sharedPictures().insert(key, {image, g_decodedKeptName, now});
        return image;
    }
    // A missing id is remembered too, so it is not looked for on every redraw.
    const qsizetype kb = image.sizeInBytes() / 1024 + 1;
    pictureCache().insert(key, new QImage(image), int(qMin<qsizetype>(kb, pictureCache().maxCost())));
    return image;
}

void forgetPictures()
{
    QMutexLocker lock(&g_pictureLock);
    pictureCache().clear();
    sharedPictures().clear();
    keptOnDisk().clear();
}

// Cursors hold pixmaps, which must go before the application does; the
// table itself stays until the very end, whichever goes first.
QHash<int, QCursor>& cursorCache()
{
    static auto* cache = new QHash<int, QCursor>;
    return *cache;
}

void forgetCursors() { cursorCache().clear(); }

void keepPending(); // pictures waiting to be kept on disk, written now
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
    openScaledPictures(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures"),
                       path, pictureScale());
    return true;
}

void unloadResourceLibrary()
{
    if (g_libraryPath.isEmpty())
        return;
    QResource::unregisterResource(g_libraryPath, QLatin1String(kLibraryRoot));
    g_libraryPath.clear();
    keepPending();
    closeScaledPictures();
    forgetPictures();
}

bool resourceLibraryLoaded() { return !g_libraryPath.isEmpty(); }

namespace {
// Kept pictures are written a little later, not while the first frame or a
// slide waits; what is left is written when the library closes or the
// application ends.
constexpr int kKeepAfterMs = 1000;
QList<std::pair<QString, QImage>> g_pendingKeeps;

void keepPending()
{
    const auto pending = std::exchange(g_pendingKeeps, {});
    for (const auto& [name, image] : pending)
        if (keepScaledPicture(name, image)) {
            QMutexLocker lock(&g_pictureLock);
            keptOnDisk().insert(name);
        }
}

void keepLater(const QString& name, const QImage& image)
{
    if (!QCoreApplication::instance()) { // under g_pictureLock, as every decode
        if (keepScaledPicture(name, image))
            keptOnDisk().insert(name);
        return;
    }
    static bool atExit = false;
    if (!std::exchange(atExit, true))
        qAddPostRoutine(keepPending);
    if (g_pendingKeeps.isEmpty())
        QTimer::singleShot(kKeepAfterMs, QCoreApplication::instance(), keepPending);
    g_pendingKeeps.append({name, image});
}

// The copy of a picture for the screen: drawn at scale 2 for ratios up to
// 2, at 3 above, and reduced once to exactly a fractional ratio (1.40625
// on a 1080-line screen), so that drawing it is a plain copy of pixels.
// A large library picture is kept on disk as it is handed out, and mapped
// from there the next time.
QImage decodeForScreen(const QString& stem, const QString& ext)
{
    const qreal ratio = pictureScale();
    const int drawn = ratio <= 1.0 ? 1 : ratio <= 2.0 ? 2 : 3;
    const QString keptName = stem.startsWith(QLatin1String(":/pictures/")) ? stem + QLatin1Char('.') + ext : QString();
    if (!keptName.isEmpty()) {
        g_decodedKeptName = keptName;
        QImage kept = keptScaledPicture(keptName);
        g_decodedFromKept = !kept.isNull();
        if (!kept.isNull())
            return kept;
    }
    int scale = drawn;
    QImage image;
    if (drawn > 1)
        image = QImage(QStringLiteral("%1@%2x.%3").arg(stem).arg(drawn).arg(ext));
    if (image.isNull()) {
        scale = 1;
        image = QImage(stem + QLatin1Char('.') + ext);
    }
    if (image.isNull())
        return image;
    if (qFuzzyCompare(ratio, qreal(scale))) {
        image.setDevicePixelRatio(scale);
    } else {
        const QSize units = image.size() / scale;
        image = image.scaled(QSize(qRound(units.width() * ratio), qRound(units.height() * ratio)),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    if (!keptName.isEmpty())
        keepLater(keptName, image);
    return image;
}

QImage decodeTyped(int id, const QString& kind)
{
    const QString ext = kind == QLatin1String("JPG") ? QStringLiteral("jpg") : QStringLiteral("png");
    QImage image = decodeForScreen(QStringLiteral(":/pictures/%1/%2").arg(kind).arg(id), ext);
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

QImage loadBitmap(int id)
{
    const QString stem = QStringLiteral(":/pictures/BITMAP/%1").arg(id);
    return cachedPicture(stem, [&] { return decodeForScreen(stem, QStringLiteral("bmp")); });
}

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
    const QImage image = decodeForScreen(QStringLiteral(":/own/CURSOR/%1").arg(id), QStringLiteral("png"));
    if (image.isNull())
        return QCursor(id == pics::CursorPointingHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The picture keeps its hot spot in units; the window system takes it in
    // the cursor picture's own pixels.
    const QStringList hot = image.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
    const qreal ratio = image.devicePixelRatio();
    const int hx = hot.size() == 2 ? qRound(hot[0].toInt() * ratio) : 0;
    const int hy = hot.size() == 2 ? qRound(hot[1].toInt() * ratio) : 0;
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

namespace {
QIcon* g_programIcon = nullptr;
} // namespace

QIcon programIcon()
{
    // Decoded once: the application and the main window both take it. Its
    // pixmaps go before the application does.
    if (!g_programIcon) {
        g_programIcon = new QIcon(QStringLiteral(":/own/ICON/%1.png").arg(pics::ProgramIcon));
        qAddPostRoutine([] {
            delete g_programIcon;
            g_programIcon = nullptr;
        });
    }
    return *g_programIcon;
}

qreal pictureScale() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

QSize unitSize(const QImage& image) { return image.deviceIndependentSize().toSize(); }

QImage screenImage(QSize units, QImage::Format format)
{
    const qreal ratio = pictureScale();
    QImage image(QSize(qCeil(units.width() * ratio), qCeil(units.height() * ratio)), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

void drawPart(QPainter& painter, QPointF target, const QImage& image, const QRectF& source)
{
    const qreal ratio = image.devicePixelRatio();
    painter.drawImage(target, image, QRectF(source.topLeft() * ratio, source.size() * ratio));
}

} // namespace pebble
