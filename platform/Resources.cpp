#include "Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QResource>

namespace pebble {

namespace {
QString g_libraryPath;
constexpr const char* kLibraryRoot = "/tallypix";
}

QString programDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString besideProgram(const QString& relativePath)
{
    QString rel = relativePath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.startsWith(QLatin1String("./")))
        rel.remove(0, 2);
    return QDir(programDir()).filePath(rel);
}

bool loadResourceLibrary(const QString& path)
{
    if (!g_libraryPath.isEmpty())
        unloadResourceLibrary();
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
}

bool resourceLibraryLoaded() { return !g_libraryPath.isEmpty(); }

QImage loadBitmap(int id)
{
    return QImage(QStringLiteral(":/tallypix/BITMAP/%1.png").arg(id));
}

QImage loadImage(int id, const char* type)
{
    const QString kind = QString::fromLatin1(type).toUpper();
    const QString ext = kind == QLatin1String("JPG") ? QStringLiteral("jpg") : QStringLiteral("png");
    QImage image(QStringLiteral(":/tallypix/%1/%2.%3").arg(kind).arg(id).arg(ext));
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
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
    QImage image = loadImage(id, "PNG");
    prepareAlpha(image);
    return image;
}

QCursor programCursor(int id)
{
    const QImage image(QStringLiteral(":/own/CURSOR/%1.png").arg(id));
    if (image.isNull())
        return QCursor(id == 154 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QStringList hot = image.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
    const int hx = hot.size() == 2 ? hot[0].toInt() : 0;
    const int hy = hot.size() == 2 ? hot[1].toInt() : 0;
    return QCursor(QPixmap::fromImage(image), hx, hy);
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/own/ICON/128.png"));
}

} // namespace pebble
