/*
 * Checks the pictures, cursors, icons, fonts and sounds that the program loads while running
 * against the sizes and formats its screens count on. Bitmaps go by resource id through
 * pebble::loadBitmap, fonts and sounds are found through pebble::programFile, and the desktop
 * icons come from a folder fixed at build time. The expected values stand in tables, and each test
 * loads what it needs for itself, so the tests do not depend on their order.
 */
#include "PictureIds.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPixmap>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// The screens blit fixed rectangles and size their buttons from masks, so
// every picture must exist at the exact size they expect.

namespace {

struct Picture {
    int id;
    int width;
    int height;
};

// Gives one size to a whole group of ids, so the normal, down and over pictures of a button cannot
// drift apart in the table.
std::vector<Picture> withSize(std::initializer_list<int> ids, int width, int height)
{
    std::vector<Picture> out;
    for (int id : ids)
        out.push_back({id, width, height});
    return out;
}

// Builds the full table of expected sizes. A mask and the skins used with it must have equal sizes
// here, because a SkinButton takes its size from the mask.
std::vector<Picture> shellAndMenuBitmaps()
{
    using namespace pics;
    // The dialog unit notes fit a base unit of 6 by 13 pixels with fractions dropped: 124 * 6 / 4
    // = 186 and 31 * 13 / 8 = 50, then 77 * 6 / 4 = 115 and 21 * 13 / 8 = 34.
    std::vector<Picture> all = {
        {WindowBackgroundTile, 100, 100}, {WindowTitleStrip, 981, 28},
        {MenuBackground, 982, 700},  // the largest first placement
        {MenuButtonMask, 186, 50},   // 124 x 31 dialog units
        {ModuleButtonMask, 115, 34}, // 77 x 21 dialog units
    };
    auto add = [&](const std::vector<Picture>& more) { all.insert(all.end(), more.begin(), more.end()); };
    add(withSize({WindowCaptionButtonMask, WindowMinimiseNormal, WindowMinimiseDown, WindowMinimiseOver,
                  WindowToggleNormal, WindowToggleDown, WindowToggleOver, WindowCloseNormal, WindowCloseDown,
                  WindowCloseOver},
                 34, 26));
    add(withSize(
        {MenuButtonMixedNormal,     MenuButtonMixedDown,        MenuButtonMixedOver,         MenuButtonCardsNormal,
         MenuButtonCardsDown,       MenuButtonCardsOver,        MenuButtonEliminationNormal, MenuButtonEliminationDown,
         MenuButtonEliminationOver, MenuButtonWebNormal,        MenuButtonWebDown,           MenuButtonWebOver,
         MenuButtonColumnNormal,    MenuButtonColumnDown,       MenuButtonColumnOver,        MenuButtonMulBlocksNormal,
         MenuButtonMulBlocksDown,   MenuButtonMulBlocksOver,    MenuButtonLinkMatchNormal,   MenuButtonLinkMatchDown,
         MenuButtonLinkMatchOver,   MenuButtonMatchstickNormal, MenuButtonMatchstickDown,    MenuButtonMatchstickOver},
        186, 50));
    add(withSize({MenuPictureMixed, MenuPictureCards, MenuPictureElimination, MenuPictureWeb, MenuPictureColumn,
                  MenuPictureMulBlocks, MenuPictureLinkMatch, MenuPictureMatchstick},
                 719, 475));
    add(withSize({MenuBadgeNormal, MenuBadgeDown, MenuBadgeOver, MenuRecordButtonMask, MenuProgressNormal,
                  MenuProgressDown, MenuProgressOver},
                 164, 42)); // the name badge and 成长记录
    add(withSize({ModuleBackNormal, ModuleBackDown, ModuleBackOver, ModuleRestartNormal, ModuleRestartDown,
                  ModuleRestartOver, ModuleHintNormal, ModuleHintDown, ModuleHintOver},
                 115, 34));
    return all;
}

TEST(ArtLibrary, EveryShellAndMenuBitmapHasItsSize)
{
    // Checked first, so that a missing library is reported once and by name instead of as a
    // missing picture.
    ASSERT_TRUE(pebble::resourceLibraryLoaded()) << "pictures.rcc beside the program";
    for (const Picture& pic : shellAndMenuBitmaps()) {
        // Puts the id into every failure message of this round, since the checks below do not
        // print it.
        SCOPED_TRACE(pic.id);
        const QImage image = pebble::loadBitmap(pic.id);
        // An ASSERT leaves the whole test, so after one missing picture the rest of the table is
        // not looked at in that run.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(pic.width, pic.height));
        // This asks about the image format, not the pixels: a picture with an alpha channel fails
        // even if every pixel in it is opaque.
        EXPECT_FALSE(image.hasAlphaChannel()) << "bitmaps are opaque";
    }
}

// A mask is white where the button is and black outside; an inverted or
// blank mask would make its buttons unclickable.
TEST(ArtLibrary, MasksAreSolidInsideAndOpenAtTheCorners)
{
    for (int id :
         {pics::WindowCaptionButtonMask, pics::MenuButtonMask, pics::ModuleButtonMask, pics::MenuRecordButtonMask}) {
        SCOPED_TRACE(id);
        const QImage mask = pebble::loadBitmap(id);
        ASSERT_FALSE(mask.isNull());
        const QPoint centre(mask.width() / 2, mask.height() / 2);
        // Masking with 0xFFFFFF drops the alpha byte, so the colour alone is compared: opaque
        // white, 0xFFFFFFFF, becomes 0xFFFFFF, and opaque black becomes 0.
        EXPECT_EQ(mask.pixel(centre) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(mask.pixel(0, 0) & 0xFFFFFF, 0u);
        EXPECT_EQ(mask.pixel(mask.width() - 1, mask.height() - 1) & 0xFFFFFF, 0u);
    }
}

// The button built from a skin and its mask must show and click inside the
// drawn outline and leave the rounded corners to the background.
TEST(ArtLibrary, SkinnedButtonsTakeTheirOutlineFromTheMask)
{
    struct Skin {
        int normal, pressed, hover, mask;
    };
    using namespace pics;
    // One skin for each of the four masks, so every mask is tried on a real button.
    const Skin skins[] = {
        {WindowCloseNormal, WindowCloseDown, WindowCloseOver, WindowCaptionButtonMask},
        {MenuButtonMixedNormal, MenuButtonMixedDown, MenuButtonMixedOver, MenuButtonMask},
        {MenuBadgeNormal, MenuBadgeDown, MenuBadgeOver, MenuRecordButtonMask},
        {ModuleBackNormal, ModuleBackDown, ModuleBackOver, ModuleButtonMask},
    };
    for (const Skin& s : skins) {
        SCOPED_TRACE(s.normal);
        SkinButton button;
        // The skin has to be set before the size and outline are read. Nothing here resizes the
        // button, so both must come from this call.
        button.setSkin({.normal = s.normal, .down = s.pressed, .over = s.hover, .mask = s.mask});
        const QImage mask = pebble::loadBitmap(s.mask);
        EXPECT_EQ(button.size(), mask.size());
        EXPECT_TRUE(button.outline().contains(button.rect().center()));
        EXPECT_FALSE(button.outline().contains(QPoint(0, 0)));
        // The last pixel inside the button is one less than its size: for the 34 x 26 caption
        // button that is (33, 25).
        EXPECT_FALSE(button.outline().contains(QPoint(button.width() - 1, button.height() - 1)));
    }
}

TEST(ProgramResources, CursorsHaveTheirSizeAndAHotSpotInside)
{
    struct Cursor {
        int id;
        QPoint hotSpot;
    };
    // The pointing hand acts near its top edge, the open and closed hands near the middle of the
    // 32 x 32 picture. Redrawing a cursor means checking its point here as well.
    const Cursor cursors[]
        = {{pics::CursorPointingHand, {11, 1}}, {pics::CursorClosedHand, {16, 17}}, {pics::CursorOpenHand, {16, 16}}};
    for (const Cursor& c : cursors) {
        SCOPED_TRACE(c.id);
        const QCursor cursor = pebble::programCursor(c.id);
        // QCursor reports BitmapCursor when it was made from a picture, and the stock shape's own
        // value otherwise.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << "drawn by us, not a system fallback";
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        // The hot spot lies on the drawn hand, not on a transparent pixel far from it.
        const QImage image = cursor.pixmap().toImage();
        // Any alpha above 0 will do, so a hot spot on the soft edge of the drawing still passes.
        EXPECT_GT(qAlpha(image.pixel(c.hotSpot)), 0);
    }
}

TEST(ProgramResources, IconIsLargeEnoughForEveryUse)
{
    const QIcon icon = pebble::programIcon();
    ASSERT_FALSE(icon.isNull());
    // value(0) returns an invalid size when the list is empty, so an icon without sizes fails the
    // comparison instead of reading past the end. The 256 x 256 picture must be listed first.
    EXPECT_EQ(icon.availableSizes().value(0), QSize(256, 256));
}

// The private fonts are copied from system fonts; a wrong file would give the
// screens the wrong face under the expected name.
TEST(ProgramResources, DesktopIconsHaveEveryHicolorSizeAndAVectorForm)
{
    // QStringLiteral accepts string literals alone, so the build must define both macros with
    // their quotes.
    const QString folder = QStringLiteral(PEBBLE_ICON_DIR);
    const QString name = QStringLiteral(PEBBLE_APP_ID);
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // One arg(side) fills both places marked %2, so side 16 gives 16x16/apps under the icon
        // folder. A file that is missing or unreadable yields a null image of size 0 x 0 and fails
        // the check below.
        const QImage icon(QStringLiteral("%1/%2x%2/apps/%3.png").arg(folder).arg(side).arg(name));
        EXPECT_EQ(icon.size(), QSize(side, side)) << side;
    }
    QFile file(QStringLiteral("%1/scalable/apps/%2.svg").arg(folder, name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QXmlStreamReader svg(&file);
    int paths = 0, gradients = 0;
    bool sized = false;
    // The reader also reports its end after a parse error, so a malformed file ends the loop. The
    // hasError check afterwards tells that apart from a file read to its end.
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto tag = svg.name();
        // Once set, the flag stays set for later elements. The viewBox is compared as text, so the
        // same numbers with commas or other spacing would fail.
        sized |= tag == QLatin1String("svg")
            && svg.attributes().value(QLatin1String("viewBox")) == QLatin1String("0 0 256 256");
        paths += tag == QLatin1String("path");
        gradients += tag == QLatin1String("linearGradient") || tag == QLatin1String("radialGradient");
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_TRUE(sized);
    // Drawn as shapes, not one embedded picture.
    EXPECT_GT(paths, 20);
    EXPECT_GT(gradients, 5);
}

TEST(ProgramFiles, PrivateFontsBesideTheProgramAreTheRightFaces)
{
    const QDir folder(pebble::programFile(QStringLiteral("fonts")));
    QStringList families;
    // If no font is found the loop does not run and the list stays empty, so the search for the
    // two families below fails; an empty folder cannot pass.
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.ttf")}, QDir::Files)) {
        SCOPED_TRACE(file.fileName().toStdString());
        // addApplicationFont returns -1 for a file it cannot load.
        const int id = QFontDatabase::addApplicationFont(file.filePath());
        ASSERT_GE(id, 0);
        const QStringList own = QFontDatabase::applicationFontFamilies(id);
        ASSERT_FALSE(own.isEmpty());
        families.append(own.first());
        // Unregisters the font again, so that later tests in the same process do not find a family
        // that was added here.
        QFontDatabase::removeApplicationFont(id);
    }
    for (const char* start : {"DSEG7", "LXGW WenKai"})
        EXPECT_TRUE(std::any_of(families.begin(), families.end(), [&](const QString& f) {
            // The start of the name is enough, so a family with a variant or style after it also
            // matches.
            return f.startsWith(QLatin1String(start));
        })) << start;
}

// Every sound the screens play; a missing file would just be silent, so
// nothing else would notice.
TEST(ProgramFiles, EverySoundIsBesideTheProgramAsMonoPcm)
{
    const char* names[] = {"slipcome",
                           "slipgo",
                           "add",
                           "btndown",
                           "btnup",
                           "cancelline",
                           "clear",
                           "clear2",
                           "di",
                           "down",
                           "dropdown",
                           "dropline",
                           "dropright",
                           "dropwrong",
                           "error",
                           "exp_ready",
                           "hit1",
                           "hit2",
                           "hover",
                           "mousehot",
                           "outcard",
                           "pickup",
                           "rebound1",
                           "rebound2",
                           "return",
                           "select",
                           "stretchline",
                           "tada",
                           "win",
                           "wrong",
                           "voice/good",
                           "voice/goodjob",
                           "voice/verygood",
                           "voice/great",
                           "voice/excellent",
                           "voice/zhenbang",
                           "voice/comeon",
                           "voice/jiayou",
                           "voice/oh",
                           "voice/zuocuola"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The names carry no extension and may include a subfolder: "voice/good" becomes
        // wav/voice/good.wav.
        QFile file(pebble::programFile(QStringLiteral("wav/%1.wav").arg(QLatin1String(name))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // In the plain layout the header takes 44 bytes and the samples follow at once. A shorter
        // file gives fewer bytes and stops at the size check, before the fields are taken apart.
        const QByteArray header = file.read(44);
        ASSERT_EQ(header.size(), 44);
        EXPECT_EQ(header.left(4), "RIFF");
        EXPECT_EQ(header.mid(8, 8), "WAVEfmt ");
        // The format fields start at byte 20 and are read in file order, 2 + 2 + 4 + 4 + 2 + 2 =
        // 16 bytes. The byte rate and alignment are not checked, but must be read to reach the bit
        // depth.
        QDataStream in(header.mid(20));
        // QDataStream is big-endian unless told otherwise, and would read the PCM format number 1
        // as 256.
        in.setByteOrder(QDataStream::LittleEndian);
        quint16 format = 0, channels = 0, bits = 0;
        quint32 rate = 0, byteRate = 0;
        quint16 align = 0;
        in >> format >> channels >> rate >> byteRate >> align >> bits;
        EXPECT_EQ(format, 1) << "PCM";
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(rate, 22050u);
        EXPECT_EQ(bits, 16);
        // Ten milliseconds are 22050 / 100 = 220 samples of 2 bytes, so the file must be larger
        // than 44 + 440 = 484 bytes.
        EXPECT_GT(file.size(), 44 + 22050 / 100 * 2) << "at least 10 ms of sound";
    }
}

} // namespace
