/*
 * Tests the on-disk store that keeps pictures already scaled for the screen, so that they can be
 * read back instead of being scaled again. openScaledPictures chooses a set by root folder,
 * pictures file and scale; keepScaledPicture writes into that set and keptScaledPicture reads from
 * it, giving a null image when nothing usable is there. The fixture gives each test its own
 * temporary root and pictures file, and some tests open the store again to switch sets.
 */
#include "PictureIds.h"
#include "platform/ScaledPictures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// This is 45/32, which binary floating point holds exactly, so comparing ratios for equality meets
// no rounding error.
constexpr qreal kScale = 1.40625;
const QString kName = QStringLiteral(":/pictures/BITMAP/%1.bmp").arg(pics::MenuBackground);

// Large enough to be kept, with content that shows a shifted or swapped row.
QImage background(QImage::Format format = QImage::Format_RGB32)
{
    QImage image(420, 300, format);
    image.fill(QColor(0xF4, 0xEE, 0xDC));
    QPainter painter(&image);
    painter.fillRect(10, 20, 100, 50, QColor(200, 30, 40));
    painter.drawLine(0, 299, 419, 0);
    painter.end();
    // Set only after painting, because a painter scales its coordinates by the ratio: the
    // rectangle 100 wide would otherwise cover about 140 pixels.
    image.setDevicePixelRatio(kScale);
    return image;
}

class ScaledPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_library = m_dir.filePath(QStringLiteral("pictures.rcc"));
        // The pictures file has to exist before the store opens, since the set belongs to that
        // file as well as to the scale.
        writeFile(m_library, "pictures");
        m_root = m_dir.filePath(QStringLiteral("cache"));
        pebble::openScaledPictures(m_root, m_library, kScale);
    }
    // Runs before m_dir is destroyed, so the store is closed while its folder still exists.
    void TearDown() override { pebble::closeScaledPictures(); }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QStringList sets() const
    {
        // Set folders have an @ in their names, so other folders under the root are not counted.
        return QDir(m_root).entryList({QStringLiteral("*@*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QString keptFile() const
    {
        // The file name is kName without its leading colon and slash, with the other slash turned
        // into an underscore and .pixels added. The number has to agree with pics::MenuBackground.
        // Only the first set is looked at, so this suits tests that have a single one.
        return QDir(m_root).filePath(sets().value(0)) + QStringLiteral("/pictures_BITMAP_1084.bmp.pixels");
    }

    QTemporaryDir m_dir;
    QString m_library;
    QString m_root;
};

TEST_F(ScaledPicturesTest, KeptPictureComesBackPixelForPixel)
{
    // Both formats go under the same name, so the second replaces the first and the premultiplied
    // picture is the one left after the loop.
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage original = background(format);
        pebble::keepScaledPicture(kName, original);
        const QImage kept = pebble::keptScaledPicture(kName);
        ASSERT_FALSE(kept.isNull()) << format;
        EXPECT_EQ(kept, original) << format;
        EXPECT_EQ(kept.format(), format);
        EXPECT_DOUBLE_EQ(kept.devicePixelRatio(), kScale);
    }
    // Painting on a kept picture changes that copy only, never the file.
    QImage changed = pebble::keptScaledPicture(kName);
    changed.fill(Qt::black);
    EXPECT_EQ(pebble::keptScaledPicture(kName), background(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(ScaledPicturesTest, SmallPicturesAndOtherFormatsAreNotKept)
{
    QImage small = background().copy(0, 0, 40, 30);
    pebble::keepScaledPicture(kName, small);
    EXPECT_TRUE(pebble::keptScaledPicture(kName).isNull());
    pebble::keepScaledPicture(kName, background().convertToFormat(QImage::Format_RGB888));
    EXPECT_TRUE(pebble::keptScaledPicture(kName).isNull());
}

TEST_F(ScaledPicturesTest, DamagedFilesAreIgnoredAndReplaced)
{
    struct Damage {
        const char* what;
        std::function<void(QByteArray&)> apply;
    };
    // Single bytes of the header are changed here. Byte 8 is the low byte of the width: 420 is
    // 0x1A4, so 0xA5 makes it 421. Byte 15 is the high byte of the height, where 0x80 sets the
    // sign bit.
    const Damage damages[] = {
        {"one byte short", [](QByteArray& b) { b.chop(1); }},
        {"one byte long", [](QByteArray& b) { b.append('x'); }},
        {"header only", [](QByteArray& b) { b.truncate(64); }},
        {"empty", [](QByteArray& b) { b.clear(); }},
        {"other magic", [](QByteArray& b) { b[0] = 'X'; }},
        {"width beyond a line", [](QByteArray& b) { b[8] = char(0xA5); }}, // 421 pixels of 420
        {"negative height", [](QByteArray& b) { b[15] = char(0x80); }},
        {"unknown format", [](QByteArray& b) { b[20] = 99; }},
        {"other scale", [](QByteArray& b) { b[30] ^= 0x01; }},
    };
    for (const Damage& damage : damages) {
        // Starts each case from a good file, written over the one damaged in the pass before.
        // Without this, the appended byte of the second case would make up for the byte cut off in
        // the first.
        pebble::keepScaledPicture(kName, background());
        QFile file(keptFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << damage.what;
        QByteArray bytes = file.readAll();
        file.close();
        damage.apply(bytes);
        writeFile(keptFile(), bytes);
        EXPECT_TRUE(pebble::keptScaledPicture(kName).isNull()) << damage.what;
    }
    // A folder in the file's place is no picture either.
    QFile::remove(keptFile());
    ASSERT_TRUE(QDir().mkpath(keptFile()));
    EXPECT_TRUE(pebble::keptScaledPicture(kName).isNull());
}

TEST_F(ScaledPicturesTest, EachScaleHasItsSetAndANewPicturesFileReplacesThem)
{
    pebble::keepScaledPicture(kName, background());
    // Opening again switches to another set without a close in between.
    pebble::openScaledPictures(m_root, m_library, 2.0);     // the projector
    EXPECT_TRUE(pebble::keptScaledPicture(kName).isNull()); // not the other scale's
    QImage projector = background();
    projector.setDevicePixelRatio(2.0);
    pebble::keepScaledPicture(kName, projector);
    pebble::openScaledPictures(m_root, m_library, kScale); // the laptop again
    EXPECT_EQ(pebble::keptScaledPicture(kName), background());
    // One set for scale 1.40625 and one for 2.0, both made from the same pictures file.
    ASSERT_EQ(sets().size(), 2);
    const QString foreign = QDir(m_root).filePath(QStringLiteral("notes"));
    ASSERT_TRUE(QDir().mkpath(foreign));

    writeFile(m_library, "pictures, a newer version");
    pebble::openScaledPictures(m_root, m_library, kScale);
    EXPECT_TRUE(pebble::keptScaledPicture(kName).isNull()); // not the old version's
    pebble::keepScaledPicture(kName, background());
    EXPECT_FALSE(pebble::keptScaledPicture(kName).isNull());
    // Both sets made from the old pictures file are gone, the projector's too, although only the
    // laptop's scale was opened again.
    EXPECT_EQ(sets().size(), 1);
    EXPECT_TRUE(QDir(foreign).exists()); // not ours: left alone

    // An empty root turns the store off, so even the picture kept just above is no longer found.
    pebble::openScaledPictures(QString(), m_library, kScale); // off
    EXPECT_TRUE(pebble::keptScaledPicture(kName).isNull());
}

} // namespace
