/*
 * Paints one complete frame of the game into an off-screen picture, which the screen then copies
 * to the window. draw() reads the game's state, wipes the last frame with the background and
 * layers blocks, big board texts and panel texts over it. Two caches, one of block faces and one
 * of panel texts, fill up during drawing and outlive the frame, so later frames mostly copy
 * images. regionOf() tells the window which areas to repaint; it does not narrow what draw()
 * paints.
 */
#include "MulBlockPicture.h"

#include "PictureIds.h"
#include "platform/Resources.h"
#include "platform/Units.h"
#include "platform/core/PlayArea.h"

#include <QPainter>
#include <algorithm>

using namespace mulblocks;

namespace {

using pebble::ltrb;

QString fromWide(const std::wstring& text) { return QString::fromStdWString(text); }

const QColor kPanelGreen(0, 128, 0);
const QColor kHistoryGrey(100, 100, 100);

// The table follows the Face enum: 0 grey, 1 orange, 2 gold, and from 3 the vanishing steps, each
// paler than the one before. Only 0 to 7 are valid, so a new face or step needs its own entry
// here.
QColor faceColour(int face)
{
    static const QColor colours[] = {{220, 220, 220}, {255, 89, 0},   {220, 200, 0},   {255, 89, 0},
                                     {255, 130, 47},  {255, 159, 96}, {255, 187, 142}, {255, 222, 200}};
    return colours[face];
}

} // namespace

// Joins the rectangles of the parts that are set; none set gives an empty region. The status and
// equation rectangles share rows 213 to 216, which the union counts once.
QRegion MulBlockPicture::regionOf(Parts parts)
{
    const std::pair<Part, QRect> areas[] = {{Part::Board, boardRect()},
                                            {Part::Status, statusRect()},
                                            {Part::Equation, equationRect()},
                                            {Part::Message, messageRect()}};
    QRegion region;
    for (const auto& [part, rect] : areas)
        if (parts.has(part))
            region += rect;
    return region;
}

MulBlockPicture::MulBlockPicture()
    : m_background(pebble::loadBitmap(pics::MulBlocksBackground)),
      m_picture(pebble::screenImage(QSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight), QImage::Format_RGB32)),
      m_digitFont(pebble::makeFont(pebble::Face::Sans, 400)), m_panelFont(pebble::makeFont(pebble::Face::Cartoon, 200)),
      m_bigFont(pebble::makeFont(pebble::Face::Cartoon, 760)),
      m_messageFont(pebble::makeFont(pebble::Face::Cartoon, 160))
{
    // A bitmap that did not load stays null, and draw() fills with a plain colour instead.
    // Converting to the picture's own format here spares each frame a pixel conversion.
    if (!m_background.isNull())
        m_background = m_background.convertToFormat(QImage::Format_RGB32);
    m_picture.fill(QColor(0xF4, 0xEE, 0xDC));
}

// A rounded block with its digit, made the first time it is needed.
const QImage& MulBlockPicture::blockFace(int face, int ink, int digit)
{
    // A null image marks a face not made yet. Slots are never cleared, so the returned reference
    // holds as long as this object.
    QImage& image = m_faces[face][ink][digit];
    if (!image.isNull())
        return image;
    // At the screen's pixels, so the digit stays sharp when the program is scaled.
    const QRect square(0, 0, kBlockSize, kBlockSize);
    image = pebble::screenImage(square.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(faceColour(face));
    // The half-pixel inset keeps the one-pixel outline wholly inside the image; drawn from 0 to
    // kBlockSize, half of it would be cut off.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kBlockSize - 1, kBlockSize - 1), 2.5, 2.5);
    QColor colour = Qt::black;
    if (ink == kGreen)
        colour = QColor(0, 178, 0);
    else if (ink == kFaded)
        colour = QColor(200, 200, 200);
    else if (ink == kVanishInk) {
        // Step 0 gives 120 and step 4 gives 240; step 5 would give 270, past QColor's limit of
        // 255.
        const int grey = 30 * (face - kVanishing + 4); // lighter with each step
        colour = QColor(grey, grey, grey);
    }
    painter.setPen(colour);
    painter.setFont(m_digitFont);
    painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, QString::number(digit));
    return image;
}

void MulBlockPicture::draw(const MulBlockGame& game)
{
    QPainter painter(&m_picture);
    if (m_background.isNull())
        painter.fillRect(QRect(0, 0, pebble::kPlayAreaWidth, pebble::kPlayAreaHeight), QColor(0xF4, 0xEE, 0xDC));
    else
        painter.drawImage(0, 0, m_background);

    // Blocks and the big texts stay on the board, also while they shake.
    painter.setClipRect(boardRect());
    drawBlocks(painter, game);
    drawLevelComplete(painter, game);
    drawGameOver(painter, game);
    // The panels lie outside the board and would be clipped away.
    painter.setClipping(false);

    drawStatus(painter, game);
    drawEquations(painter, game);
    // Comes after the equations because its text rises over them and the selected digits.
    drawLifeChange(painter, game);
    drawMessage(painter, game);
}

void MulBlockPicture::drawBlocks(QPainter& painter, const MulBlockGame& game)
{
    const bool shaking = game.levelCompleteFrame() > 0;
    const bool equationReady = !game.equationLine(0).empty();
    for (const MulBlock& block : game.blocks()) {
        // Values outside 0 to 9 have no slot in m_faces, so this test also guards the index passed
        // to blockFace().
        if (block.state == BlockState::Gone || block.value < 0 || block.value > 9)
            continue;
        int ink = game.isGameOver() ? kFaded : block.target ? kGreen : kBlack;
        int face = kGrey;
        // The place for a block in motion: its column, but its own pixel height. Vanishing blocks
        // keep it too; normal and selected ones replace it below.
        QPoint at(kBoardEdge + block.column * kBlockSize, kBoardEdge + block.y);
        if (block.state == BlockState::Normal || block.state == BlockState::Selected) {
            if (block.state == BlockState::Selected)
                face = equationReady ? kOrange : kGold;
            // During the level-complete shake blocks use their own pixel offsets, otherwise the
            // grid decides: row kFirstRow + 2 lies two blocks below the board's top.
            at = shaking
                ? QPoint(kBoardEdge + block.x, kBoardEdge + block.y)
                : QPoint(kBoardEdge + block.column * kBlockSize, kBoardEdge + (block.row - kFirstRow) * kBlockSize);
        } else if (block.state == BlockState::Vanishing) {
            face = kVanishing + block.vanishStep;
            ink = kVanishInk;
        }
        painter.drawImage(at, blockFace(face, ink, block.value));
    }
}

void MulBlockPicture::drawLevelComplete(QPainter& painter, const MulBlockGame& game) const
{
    // Once every level is cleared the congratulation stays where it came to
    // rest, so the child knows why the board takes no more moves.
    const int k = game.allLevelsCleared() ? kShakeFrames + 1 : game.levelCompleteFrame();
    if (k <= 0)
        return;
    painter.setFont(m_bigFont);
    painter.setPen(QColor(250, 0, 0));
    // level() counts from 0. The box's right edge moves 9 pixels a frame, so its centre slides
    // right by 4.5; the text overhangs the narrow early box, hence TextDontClip.
    if (game.level() < kLevelCount - 1 && !game.allLevelsCleared()) {
        const QString text = QStringLiteral("第 %1 关\n完成啦！").arg(game.level() + 1);
        painter.drawText(ltrb(8, 178, 9 * (k + 1), 608), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
    } else {
        // Comes down 1.6 pixels a frame: frame 50 puts the top at -120, frame 125 at 0.
        const int top = static_cast<int>(k * 1.6 - 200);
        painter.drawText(ltrb(8, top, 608, 808), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("恭喜你！\n通过了\n所有关卡！"));
    }
}

// The text's middle works out as 10 * g - 6, so it falls 10 pixels a frame: 4 at frame 1, 94 at
// frame 10.
void MulBlockPicture::drawGameOver(QPainter& painter, const MulBlockGame& game) const
{
    const int g = game.gameOverFrame();
    if (g <= 0)
        return;
    // Centred on one line in a box whose bottom comes down 20 pixels a frame.
    const int centreY = (8 + 20 * g - 20) / 2;
    painter.setFont(m_bigFont);
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, centreY - 100, 600, 200), Qt::AlignCenter | Qt::TextSingleLine,
                     QStringLiteral("游戏结束"));
}

void MulBlockPicture::drawPanelText(QPainter& painter, const QRect& rect, int flags, const QFont& font,
                                    const QColor& colour, const QString& text)
{
    if (text.isEmpty())
        return;
    // The position is left out, so a sliding line reuses its picture. The font's face is left out
    // too, which relies on both fonts passed in being Cartoon.
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6")
                            .arg(font.pixelSize())
                            .arg(colour.rgba())
                            .arg(flags)
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(text);
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        if (m_texts.size() > 500)
            m_texts.clear(); // the life points make a new text every frame
        const QRect local(QPoint(0, 0), rect.size());
        // The text may be larger than its box, which makes the offset negative. The margin of 2
        // keeps glyph edges from being cut.
        const QRect bounds = QFontMetrics(font).boundingRect(local, flags, text).adjusted(-2, -2, 2, 2);
        TextPicture picture{pebble::screenImage(bounds.size(), QImage::Format_ARGB32_Premultiplied), bounds.topLeft()};
        picture.image.fill(Qt::transparent);
        QPainter textPainter(&picture.image);
        textPainter.setFont(font);
        textPainter.setPen(colour);
        textPainter.drawText(local.translated(-bounds.topLeft()), flags | Qt::TextDontClip, text);
        // Painting must end before the picture goes into the hash, or copying the image would
        // duplicate its pixels instead of sharing them.
        textPainter.end();
        it = m_texts.insert(key, picture);
    }
    painter.drawImage(rect.topLeft() + it->offset, it->image);
}

void MulBlockPicture::drawStatus(QPainter& painter, const MulBlockGame& game)
{
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    drawPanelText(painter, ltrb(760, 122, 965, 172), flags, m_panelFont,
                  game.life() > 100 ? kPanelGreen : QColor(255, 0, 0), QString::number(game.life()));
    drawPanelText(painter, ltrb(802, 94, 965, 127), flags, m_panelFont, kPanelGreen,
                  QString::number(game.shownLevelNumber()));
    // This box overlaps the life box from 157 to 172; the text pictures are transparent around the
    // glyphs, so neither wipes the other.
    drawPanelText(painter, ltrb(760, 157, 965, 207), flags, m_panelFont, kPanelGreen,
                  QStringLiteral("%1/%2").arg(game.targetsCleared()).arg(game.goal()));
}

void MulBlockPicture::drawEquations(QPainter& painter, const MulBlockGame& game)
{
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    drawPanelText(painter, ltrb(618, 213, 973, 241), flags, m_panelFont, kPanelGreen, fromWide(game.selectedDigits()));
    // The sliding lines stay inside their panel.
    painter.setClipRect(ltrb(618, 241, 973, 493));
    // One scroll unit is 2 pixels, so 14 units make one line of 28. The panel's 252 pixels hold
    // nine lines.
    const int top = 241 + 2 * game.historyScroll();
    for (int i = 0; i < kEquationLines; ++i)
        drawPanelText(painter, QRect(618, top + 28 * i, 355, 28), flags, m_panelFont,
                      i == 0 ? kPanelGreen : kHistoryGrey, fromWide(game.equationLine(i)));
    painter.setClipping(false);
}

void MulBlockPicture::drawLifeChange(QPainter& painter, const MulBlockGame& game)
{
    const int f = game.lifeChangeFrame();
    const QString text = fromWide(game.lifeChange());
    if (f <= 0 || text.isEmpty())
        return;
    // The box grows upwards with the frame; the text rises centred in it.
    const QRect box = ltrb(818, 213 + 2 * (14 - f), 973, 269);
    // The box's top rises 2 pixels a frame while its bottom stays, so the centre, and the text,
    // rise by 1.
    const QRect line(box.left(), box.center().y() - 20, box.width(), 40);
    drawPanelText(painter, line, Qt::AlignCenter | Qt::TextSingleLine, m_panelFont,
                  text.startsWith(QLatin1Char('-')) ? QColor(255, 0, 0) : QColor(0, 255, 0), text);
}

// An empty message draws nothing, and the fresh background has already wiped the old one.
void MulBlockPicture::drawMessage(QPainter& painter, const MulBlockGame& game)
{
    // A few pixels below the panel's top, clear of its rim.
    drawPanelText(painter, ltrb(618, 504, 973, 608), Qt::AlignHCenter | Qt::AlignTop, m_messageFont, kPanelGreen,
                  fromWide(game.message()));
}
