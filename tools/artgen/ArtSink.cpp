#include "ArtSink.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

ArtSink::ArtSink(QString outDir, QString iconName) : m_outDir(std::move(outDir)), m_iconName(std::move(iconName)) {}

void ArtSink::save(const QString& group, const QString& relative, const QImage& image, const char* format)
{
    // Two drawing functions claiming one id would leave one picture silently lost.
    const QString key = group + QLatin1Char('/') + relative;
    if (!m_saved.insert(key).second) {
        std::fprintf(stderr, "artgen: %s is drawn twice\n", qPrintable(key));
        m_ok = false;
        return;
    }
    const QString path = m_outDir + QLatin1Char('/') + group + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.isNull() || !image.save(path, format)) {
        std::fprintf(stderr, "artgen: could not save %s\n", qPrintable(path));
        m_ok = false;
        return;
    }
    (group == QLatin1String("own") ? m_own : m_library).push_back(relative);
}

void ArtSink::bitmap(int id, const QImage& image)
{
    save(QStringLiteral("pictures"), QStringLiteral("BITMAP/%1.png").arg(id),
         image.convertToFormat(QImage::Format_RGB32), "PNG");
}

void ArtSink::png(int id, const QImage& image)
{
    save(QStringLiteral("pictures"), QStringLiteral("PNG/%1.png").arg(id),
         image.convertToFormat(QImage::Format_ARGB32), "PNG");
}

void ArtSink::jpg(int id, const QImage& image)
{
    save(QStringLiteral("pictures"), QStringLiteral("JPG/%1.jpg").arg(id),
         image.convertToFormat(QImage::Format_RGB32), "JPG");
}

void ArtSink::cursor(int id, const QImage& image, QPoint hotspot)
{
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    copy.setText(QStringLiteral("hotspot"), QStringLiteral("%1,%2").arg(hotspot.x()).arg(hotspot.y()));
    save(QStringLiteral("own"), QStringLiteral("CURSOR/%1.png").arg(id), copy, "PNG");
}

void ArtSink::icon(int id, const QImage& image)
{
    save(QStringLiteral("own"), QStringLiteral("ICON/%1.png").arg(id),
         image.convertToFormat(QImage::Format_ARGB32), "PNG");
}

void ArtSink::desktopIcon(const QImage& large, const QString& svg)
{
    const QString hicolor = m_outDir + QStringLiteral("/icons/hicolor/");
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = hicolor + QStringLiteral("%1x%1/apps").arg(side);
        const QImage image = large.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(folder) || !image.save(folder + QLatin1Char('/') + m_iconName + QStringLiteral(".png"), "PNG")) {
            std::fprintf(stderr, "artgen: could not save the %d px icon in %s\n", side, qPrintable(folder));
            m_ok = false;
        }
    }
    QDir().mkpath(hicolor + QStringLiteral("scalable/apps"));
    QFile file(hicolor + QStringLiteral("scalable/apps/") + m_iconName + QStringLiteral(".svg"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "artgen: could not save %s\n", qPrintable(file.fileName()));
        m_ok = false;
    }
}

bool ArtSink::finish()
{
    // File paths in a .qrc are relative to it; the prefix keeps the resource
    // paths free of the folder name.
    QFile lib(m_outDir + QStringLiteral("/pictures.qrc"));
    if (lib.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&lib);
        out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
        for (const QString& f : m_library)
            out << "  <file alias=\"" << f << "\">pictures/" << f << "</file>\n";
        out << "</qresource>\n</RCC>\n";
    } else {
        m_ok = false;
    }
    QFile own(m_outDir + QStringLiteral("/own.qrc"));
    if (own.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&own);
        out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/own\">\n";
        for (const QString& f : m_own)
            out << "  <file alias=\"" << f << "\">own/" << f << "</file>\n";
        out << "</qresource>\n</RCC>\n";
    } else {
        m_ok = false;
    }
    return m_ok;
}
