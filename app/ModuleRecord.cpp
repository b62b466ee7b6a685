#include "ModuleRecord.h"

#include "PebblecountApp.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace records {

namespace {

QString qtPath(const std::filesystem::path& file)
{
    return QString::fromStdString(file.string());
}

bool recordFits(int module, std::size_t size)
{
    return module >= 0 && size <= kRecordStride - 2;
}

} // namespace

bool ReadModuleRecord(const std::filesystem::path& file, int module, void* block, std::size_t size)
{
    if (!recordFits(module, size))
        return false;
    QFile in(qtPath(file));
    if (!in.open(QIODevice::ReadOnly) || !in.seek(qint64(module) * kRecordStride))
        return false;
    const QByteArray marker = in.read(2);
    if (marker.size() < 2 || (marker[0] == 0 && marker[1] == 0))
        return false;
    // A file that ends early fills only the front of the block.
    const QByteArray data = in.read(qint64(size));
    std::memcpy(block, data.constData(), std::size_t(data.size()));
    return true;
}

bool WriteModuleRecord(const std::filesystem::path& file, int module, const void* block, std::size_t size)
{
    if (!recordFits(module, size))
        return false;
    // The whole file is rewritten beside the old one and renamed over it, so a
    // crash or a full disk leaves either the old file or the new one.
    QByteArray contents;
    QFile old(qtPath(file));
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return false;
        contents = old.readAll();
        old.close();
    }
    const qsizetype offset = qsizetype(module) * qsizetype(kRecordStride);
    const qsizetype needed = std::max<qsizetype>(qsizetype(kFileSize), offset + 2 + qsizetype(size));
    if (contents.size() < needed)
        contents.append(QByteArray(needed - contents.size(), '\0'));

    contents[offset] = char(kMarker & 0xFF);
    contents[offset + 1] = char(kMarker >> 8);
    if (size > 0)
        std::memcpy(contents.data() + offset + 2, block, size);

    QSaveFile out(qtPath(file));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(contents) != contents.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::filesystem::path settingsFilePath()
{
    if (theApp.m_strConfigDir.isEmpty())
        return {};
    return std::filesystem::path((theApp.m_strConfigDir + QStringLiteral("001.cfg")).toStdString());
}

bool ReadModuleRecord(int module, void* block, std::size_t size)
{
    const auto file = settingsFilePath();
    return !file.empty() && ReadModuleRecord(file, module, block, size);
}

bool WriteModuleRecord(int module, const void* block, std::size_t size)
{
    const auto file = settingsFilePath();
    return !file.empty() && WriteModuleRecord(file, module, block, size);
}

} // namespace records
