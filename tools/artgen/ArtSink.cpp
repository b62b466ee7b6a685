/*
 * Writes the drawn pictures into an output folder, lists them in two .qrc files and keeps track of
 * whether the run went well. Each picture method notes its id and kind, then passes a converted
 * image to save(), which turns away repeats, writes the file and queues its path for finish(). So
 * finish() belongs after the last picture, or later ones are missing from the lists. A failure is
 * printed and clears m_ok, which no method sets again, while drawing goes on. matchesTable() gives
 * a separate verdict and leaves m_ok alone.
 */
#include "ArtSink.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {
// The switch has no default, so compilers that check enum switches can point out a kind added
// later; the "?" after it keeps the messages printable for such a value.
const char* kindName(pics::Kind kind)
{
    switch (kind) {
    case pics::Kind::Bitmap:
        return "bitmap";
    case pics::Kind::Png:
        return "png";
    case pics::Kind::Jpg:
        return "jpg";
    case pics::Kind::Cursor:
        return "cursor";
    case pics::Kind::Icon:
        return "icon";
    }
    return "?";
}

// Null when the table has no such id; otherwise the pointer leads into pics::kAll itself and is
// not owned by the caller.
const pics::Picture* listed(int id)
{
    for (const pics::Picture& picture : pics::kAll)
        if (picture.id == id)
            return &picture;
    return nullptr;
}
} // namespace

ArtSink::ArtSink(QString outDir, QString iconName, int scale)
    : m_outDir(std::move(outDir)), m_iconName(std::move(iconName)), m_scale(scale)
{}

// Noted before anything is skipped at this scale, so every run holds the
// same set against the table.
void ArtSink::note(int id, pics::Kind kind)
{
    // emplace() leaves an existing entry alone, so the first kind stays on record and a later,
    // different one is reported against it. The same id with the same kind passes here; save()
    // catches that by its path.
    const auto [it, added] = m_drawn.emplace(id, kind);
    if (!added && it->second != kind) {
        std::fprintf(stderr, "artgen: picture %d is drawn both as %s and as %s\n", id, kindName(it->second),
                     kindName(kind));
        m_ok = false;
    }
}

bool ArtSink::matchesTable() const
{
    bool matches = true;
    // Neither loop stops at the first difference, so one run prints them all. This one finds
    // unlisted ids and wrong kinds; only the walk over the table below can find ids that were
    // never drawn.
    for (const auto& [id, kind] : m_drawn) {
        const pics::Picture* picture = listed(id);
        if (!picture) {
            std::fprintf(stderr, "artgen: picture %d (%s) is drawn but not listed in tools/artgen/pictures.tsv\n", id,
                         kindName(kind));
            matches = false;
        } else if (picture->kind != kind) {
            std::fprintf(stderr, "artgen: %s (%d) is drawn as %s but listed as %s in tools/artgen/pictures.tsv\n",
                         picture->name, id, kindName(kind), kindName(picture->kind));
            matches = false;
        }
    }
    for (const pics::Picture& picture : pics::kAll)
        if (!m_drawn.contains(picture.id)) {
            std::fprintf(stderr, "artgen: %s (%d, %s) is listed in tools/artgen/pictures.tsv but never drawn\n",
                         picture.name, picture.id, kindName(picture.kind));
            matches = false;
        }
    return matches;
}

QString ArtSink::suffix() const { return m_scale > 1 ? QStringLiteral("@%1x").arg(m_scale) : QString(); }

void ArtSink::save(const QString& group, const QString& relative, const QImage& image, const char* format)
{
    // Two drawing functions claiming one id would leave one picture silently lost.
    const QString key = group + QLatin1Char('/') + relative;
    // The key is claimed before the file is written, so the first drawing keeps the path even if
    // saving it fails, and the second one never overwrites it.
    if (!m_saved.insert(key).second) {
        std::fprintf(stderr, "artgen: %s is drawn twice\n", qPrintable(key));
        m_ok = false;
        return;
    }
    const QString path = m_outDir + QLatin1Char('/') + group + QLatin1Char('/') + relative;
    // A folder that can't be made needs no check of its own, because the save below then fails and
    // is reported.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Returning here keeps the path out of the lists, so a .qrc never names a picture this run
    // failed to write.
    if (image.isNull() || !image.save(path, format)) {
        std::fprintf(stderr, "artgen: could not save %s\n", qPrintable(path));
        m_ok = false;
        return;
    }
    (group == QLatin1String("own") ? m_own : m_library).push_back(relative);
}

void ArtSink::bitmap(int id, const QImage& image)
{
    note(id, pics::Kind::Bitmap);
    // Opaque pictures are stored as plain 24-bit bitmaps, which rcc packs with
    // zstd: as small as PNG for our flat art, and several times faster to
    // open (the menu's pictures are decoded before the program's first frame).
    save(QStringLiteral("pictures"), QStringLiteral("BITMAP/%1%2.bmp").arg(id).arg(suffix()),
         image.convertToFormat(QImage::Format_RGB32), "BMP");
}

void ArtSink::png(int id, const QImage& image)
{
    note(id, pics::Kind::Png);
    // PNG keeps straight alpha, hence ARGB32 and not the premultiplied format the canvases use.
    save(QStringLiteral("pictures"), QStringLiteral("PNG/%1%2.png").arg(id).arg(suffix()),
         image.convertToFormat(QImage::Format_ARGB32), "PNG");
}

void ArtSink::jpg(int id, const QImage& image)
{
    note(id, pics::Kind::Jpg);
    // JPEG has no alpha channel, so the picture is made opaque before it is encoded.
    save(QStringLiteral("pictures"), QStringLiteral("JPG/%1%2.jpg").arg(id).arg(suffix()),
         image.convertToFormat(QImage::Format_RGB32), "JPG");
}

void ArtSink::cursor(int id, const QImage& image, QPoint hotspot)
{
    note(id, pics::Kind::Cursor);
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    // The hotspot travels inside the PNG as a text entry such as "4,2". It is written as passed
    // in, without multiplying by m_scale.
    copy.setText(QStringLiteral("hotspot"), QStringLiteral("%1,%2").arg(hotspot.x()).arg(hotspot.y()));
    save(QStringLiteral("own"), QStringLiteral("CURSOR/%1%2.png").arg(id).arg(suffix()), copy, "PNG");
}

void ArtSink::icon(int id, const QImage& image)
{
    note(id, pics::Kind::Icon);
    // The desktop takes the icon at its own size: one copy is enough.
    if (m_scale > 1)
        return;
    save(QStringLiteral("own"), QStringLiteral("ICON/%1.png").arg(id), image.convertToFormat(QImage::Format_ARGB32),
         "PNG");
}

bool ArtSink::writeList(const QString& name, const char* prefix, const char* folder, const std::vector<QString>& files)
{
    QFile list(m_outDir + QLatin1Char('/') + name + suffix() + QStringLiteral(".qrc"));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The stream is declared after the file and so destroyed before it, which flushes the buffered
    // text while the file is still open.
    QTextStream out(&list);
    out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"" << prefix << "\">\n";
    // The alias drops the folder: pictures/BITMAP/120.bmp is found as :/BITMAP/120.bmp, since its
    // prefix is "/".
    for (const QString& f : files)
        out << "  <file alias=\"" << f << "\">" << folder << "/" << f << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    return true;
}

void ArtSink::desktopIcon(const QImage& large, const QString& svg)
{
    // Drawn once, by the run at scale 1: the runs at other scales go side by side.
    if (m_scale > 1)
        return;
    const QString hicolor = m_outDir + QStringLiteral("/icons/hicolor/");
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = hicolor + QStringLiteral("%1x%1/apps").arg(side);
        // Each size is reduced from the large picture, not from the size before it, so blur does
        // not build up. A size that fails is reported and the others are still made.
        const QImage image = large.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(folder)
            || !image.save(folder + QLatin1Char('/') + m_iconName + QStringLiteral(".png"), "PNG")) {
            std::fprintf(stderr, "artgen: could not save the %d px icon in %s\n", side, qPrintable(folder));
            m_ok = false;
        }
    }
    QDir().mkpath(hicolor + QStringLiteral("scalable/apps"));
    QFile file(hicolor + QStringLiteral("scalable/apps/") + m_iconName + QStringLiteral(".svg"));
    // write() may only fill a buffer; flush() brings out errors such as a full disk while they can
    // still be reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "artgen: could not save %s\n", qPrintable(file.fileName()));
        m_ok = false;
    }
}

bool ArtSink::finish()
{
    // File paths in a .qrc are relative to it; the prefix keeps the resource
    // paths free of the folder name.
    if (!writeList(QStringLiteral("pictures"), "/", "pictures", m_library))
        m_ok = false;
    // Tried even when the first list failed, so both errors count in one run.
    if (!writeList(QStringLiteral("own"), "/own", "own", m_own))
        m_ok = false;
    return m_ok;
}
