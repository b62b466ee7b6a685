#include "ScaledPictures.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtMath>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pebble {

namespace {
struct Header {
    char magic[8];
    qint32 width;
    qint32 height;
    qint32 bytesPerLine;
    qint32 format;
    double scale;
    char reserved[32];
};
static_assert(sizeof(Header) == 64, "the pixels start 64 bytes in, aligned for any format we keep");

constexpr char kMagic[8] = {'P', 'E', 'B', 'P', 'I', 'X', '1', '\n'};
// Buttons and marks decode in no time; backgrounds and large pictures are worth a file.
constexpr qsizetype kSmallestKept = 256 * 1024;
// Every large picture at 1.40625 takes about 65 MB; at scale 3 they would take
// several times that, and are then kept only up to this.
constexpr qint64 kLargestSet = 128LL * 1024 * 1024;
constexpr int kLargestSide = 16384;

QString g_set;       // the folder of the current set; empty when keeping is off
QString g_cacheRoot; // where the sets live
qreal g_scale = 0;
bool g_setPrepared = false;
qint64 g_setBytes = 0;

bool keptFormat(int format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

QString fileFor(const QString& name)
{
    QString flat = name;
    flat.remove(QRegularExpression(QStringLiteral("^:/+")));
    flat.replace(QLatin1Char('/'), QLatin1Char('_'));
    return g_set + QLatin1Char('/') + flat + QStringLiteral(".pixels");
}

// The set's folder made, and the sets of any other pictures file removed
// (those of other scales stay: a laptop goes to a projector and back).
bool prepareSet()
{
    if (g_setPrepared)
        return true;
    if (!QDir().mkpath(g_set))
        return false;
    const QString own = QFileInfo(g_set).fileName();
    const QString ownPictures = own.section(QLatin1Char('@'), 0, 0);
    const QRegularExpression ours(QStringLiteral("^\\d+-\\d+@[0-9.]+$"));
    for (const QFileInfo& entry : QDir(g_cacheRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (ours.match(entry.fileName()).hasMatch() && entry.fileName().section(QLatin1Char('@'), 0, 0) != ownPictures)
            QDir(entry.filePath()).removeRecursively();
    g_setBytes = 0;
    for (const QFileInfo& kept : QDir(g_set).entryInfoList(QDir::Files))
        g_setBytes += kept.size();
    g_setPrepared = true;
    return true;
}

struct Mapping {
    void* address;
    size_t length;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

bool validHeader(const Header& header, off_t fileSize)
{
    return std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && keptFormat(header.format) && header.width > 0
        && header.width <= kLargestSide && header.height > 0 && header.height <= kLargestSide
        && header.bytesPerLine >= header.width * 4 && header.bytesPerLine % 4 == 0
        && qFuzzyCompare(header.scale, g_scale)
        && fileSize == off_t(sizeof(Header)) + off_t(header.bytesPerLine) * header.height;
}
} // namespace

void openScaledPictures(const QString& folder, const QString& libraryPath, qreal scale)
{
    closeScaledPictures();
    const QFileInfo library(libraryPath);
    if (folder.isEmpty() || !library.isFile())
        return;
    g_cacheRoot = QDir::cleanPath(folder);
    g_set = g_cacheRoot
        + QStringLiteral("/%1-%2@%3")
              .arg(library.size())
              .arg(library.lastModified().toSecsSinceEpoch())
              .arg(QString::number(scale, 'f', 5));
    g_scale = scale;
}

void closeScaledPictures()
{
    g_set.clear();
    g_cacheRoot.clear();
    g_scale = 0;
    g_setPrepared = false;
    g_setBytes = 0;
}

QImage keptScaledPicture(const QString& name)
{
    if (g_set.isEmpty())
        return {};
    const int fd = ::open(QFile::encodeName(fileFor(name)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat status {};
    void* address = MAP_FAILED;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > off_t(sizeof(Header)))
        address = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (address == MAP_FAILED)
        return {};
    const auto* header = static_cast<const Header*>(address);
    if (!validHeader(*header, status.st_size)) {
        munmap(address, size_t(status.st_size));
        return {};
    }
    // Kept files are only ever replaced whole (written aside, then renamed),
    // so the mapped pixels stay as they are while the picture lives.
    QImage image(static_cast<const uchar*>(address) + sizeof(Header), header->width, header->height,
                 header->bytesPerLine, QImage::Format(header->format), unmap,
                 new Mapping{address, size_t(status.st_size)});
    image.setDevicePixelRatio(header->scale);
    return image;
}

bool keepScaledPicture(const QString& name, const QImage& image)
{
    if (g_set.isEmpty() || !qFuzzyCompare(image.devicePixelRatio(), g_scale) || image.sizeInBytes() < kSmallestKept
        || !keptFormat(image.format()) || image.width() > kLargestSide || image.height() > kLargestSide || !prepareSet()
        || g_setBytes + image.sizeInBytes() > kLargestSet)
        return false;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = image.width();
    header.height = image.height();
    header.bytesPerLine = int(image.bytesPerLine());
    header.format = int(image.format());
    header.scale = g_scale;
    // A file that cannot be written only means the picture is reduced again next time.
    QSaveFile file(fileFor(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    if (!file.commit())
        return false;
    g_setBytes += qint64(sizeof header) + image.sizeInBytes();
    return true;
}

} // namespace pebble
