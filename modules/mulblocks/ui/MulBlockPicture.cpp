/*
 * Renders the state of a game into one picture held in memory, from the background up to the
 * message text. Each call of Draw paints everything anew, so nothing of the previous frame has to
 * be erased; MaskRegion separately turns a repaint mask into the part of the picture to show. The
 * board layers come first, clipped to the board, and the panel texts follow. Two stores that
 * outlive a frame save work: block faces by face, ink and digit, and panel texts by a string key.
 * The game is only read.
 */
#include "MulBlockPicture.h"

#include "platform/Resources.h"
#include "platform/Units.h"

#include <QPainter>
#include <algorithm>

using namespace mulblocks;

namespace {

// Right and bottom are exclusive: Ltrb(760, 122, 965, 172) is 205 wide and 50 high.
QRect Ltrb(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

QString FromWide(const std::wstring& text) { return QString::fromStdWString(text); }

const QColor kPanelGreen(0, 128, 0);
const QColor kHistoryGrey(100, 100, 100);

// The face is a direct index without a range check, so it must lie in 0-7 and the table must keep
// the order of the face constants.
QColor FaceColour(int face)
{
    static const QColor colours[] = {{220, 220, 220}, {255, 89, 0},    {220, 200, 0},   {255, 89, 0},
                                     {255, 130, 47},  {255, 159, 96},  {255, 187, 142}, {255, 222, 200}};
    return colours[face];
}

} // namespace

// Character i switches area i, so "1010" gives the board and the equation panel. A short mask
// leaves the remaining areas out, and characters past the fourth are ignored.
QRegion MulBlockPicture::MaskRegion(const std::string& mask)
{
    const QRect areas[] = {BoardRect(), StatusRect(), EquationRect(), MessageRect()};
    QRegion region;
    for (size_t i = 0; i < std::size(areas) && i < mask.size(); ++i)
        if (mask[i] == '1')
            region += areas[i];
    return region;
}

MulBlockPicture::MulBlockPicture()
    : m_background(pebble::loadBitmap(1232)),
      m_picture(pebble::screenImage(QSize(kWidth, kHeight), QImage::Format_RGB32)),
      m_fontDigit(pebble::makeFont(QStringLiteral("Arial"), 400)),
      m_fontPanel(pebble::makeFont(QStringLiteral("Pebble Cartoon"), 200)),
      m_fontBig(pebble::makeFont(QStringLiteral("Pebble Cartoon"), 760)),
      m_fontMessage(pebble::makeFont(QStringLiteral("Pebble Cartoon"), 160))
{
    // A background that could not be loaded stays null, and Draw then paints a plain colour
    // instead.
    if (!m_background.isNull())
        m_background = m_background.convertToFormat(QImage::Format_RGB32);
    m_picture.fill(QColor(0xF4, 0xEE, 0xDC));
}

// A rounded block with its digit, made the first time it is needed.
const QImage& MulBlockPicture::BlockFace(int face, int ink, int digit)
{
    // A reference into the store, so what is painted below remains for later calls. The indexes
    // are unchecked; DrawBlocks skips values outside 0-9 before it calls.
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
    painter.setBrush(FaceColour(face));
    // The pen is one pixel wide and centred on the path; the half-pixel inset keeps the outline
    // inside the 60-pixel square.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kBlockSize - 1, kBlockSize - 1), 2.5, 2.5);
    QColor colour = Qt::black;
    if (ink == kGreen)
        colour = QColor(0, 178, 0);
    else if (ink == kFaded)
        colour = QColor(200, 200, 200);
    else if (ink == kVanishInk) {
        // Turns the face back into the block state: state 4 gives grey 120 and state 8 gives 240,
        // so the digit pales as the block disappears.
        const int grey = 30 * (face - kVanish4 + kVanishFirst);
        colour = QColor(grey, grey, grey);
    }
    painter.setPen(colour);
    painter.setFont(m_fontDigit);
    painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, QString::number(digit));
    return image;
}

void MulBlockPicture::Draw(const MulBlockGame& game)
{
    QPainter painter(&m_picture);
    if (m_background.isNull())
        painter.fillRect(QRect(0, 0, kWidth, kHeight), QColor(0xF4, 0xEE, 0xDC));
    else
        painter.drawImage(0, 0, m_background);

    // Blocks and the big texts stay on the board, also while they shake.
    painter.setClipRect(BoardRect());
    DrawBlocks(painter, game);
    DrawLevelComplete(painter, game);
    DrawGameOver(painter, game);
    // The panels lie outside the board and would stay invisible under its clip.
    painter.setClipping(false);

    DrawStatus(painter, game);
    DrawEquations(painter, game);
    // Drawn after the equations because its rising text passes over their panel.
    DrawLifeChange(painter, game);
    DrawMessage(painter, game);
}

void MulBlockPicture::DrawBlocks(QPainter& painter, const MulBlockGame& game)
{
    const bool shaking = game.LevelCompleteFrame() > 0;
    const bool equationReady = !game.EquationLine(0).empty();
    for (const MulBlock& block : game.Blocks()) {
        if (block.state == kGone || block.value < 0 || block.value > 9)
            continue;
        // Game over takes precedence over the target colour, and the vanishing ink set below
        // replaces both.
        int ink = game.IsGameOver() ? kFaded : block.target ? kGreen : kBlack;
        int face = kGrey;
        // Falling and vanishing blocks keep this position. A block waiting at y = -60 lands at
        // -52, where the board's clip hides it.
        QPoint at(kBoardEdge + block.column * kBlockSize, kBoardEdge + block.y);
        if (block.state == kNormal || block.state == kSelected) {
            if (block.state == kSelected)
                face = equationReady ? kOrange : kGold;
            // At rest the place comes from the row (row 12 gives 8 + 120 = 128); x and y count
            // only while the level-complete animation moves the blocks.
            at = shaking ? QPoint(kBoardEdge + block.x, kBoardEdge + block.y)
                         : QPoint(kBoardEdge + block.column * kBlockSize, kBoardEdge + (block.row - kFirstRow) * kBlockSize);
        } else if (block.state >= kVanishFirst && block.state <= kVanishLast) {
            face = kVanish4 + block.state - kVanishFirst;
            ink = kVanishInk;
        }
        painter.drawImage(at, BlockFace(face, ink, block.value));
    }
}

void MulBlockPicture::DrawLevelComplete(QPainter& painter, const MulBlockGame& game) const
{
    // Once every level is cleared the congratulation stays where it came to
    // rest, so the child knows why the board takes no more moves.
    const int k = game.AllLevelsCleared() ? kShakeFrames + 1 : game.LevelCompleteFrame();
    if (k <= 0)
        return;
    painter.setFont(m_fontBig);
    painter.setPen(QColor(250, 0, 0));
    if (game.Level() < kLevelCount - 1 && !game.AllLevelsCleared()) {
        const QString text = QStringLiteral("第 %1 关\n完成啦！").arg(game.Level() + 1);
        // Only the right edge moves, so the centre travels 4.5 pixels a frame: at k = 66 the box
        // spans 8 to 603, about mid-board. The first boxes are narrower than the text, hence
        // TextDontClip.
        painter.drawText(Ltrb(8, 178, 9 * (k + 1), 608), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
    } else {
        // Comes down from above: k = 1 gives -198, and the resting value k = 201 gives 121.
        const int top = static_cast<int>(k * 1.6 - 200);
        painter.drawText(Ltrb(8, top, 608, 808), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("恭喜你！\n通过了\n所有关卡！"));
    }
}

void MulBlockPicture::DrawGameOver(QPainter& painter, const MulBlockGame& game) const
{
    const int g = game.GameOverFrame();
    if (g <= 0)
        return;
    // Centred on one line in a box whose bottom comes down 20 pixels a frame.
    const int centreY = (8 + 20 * g - 20) / 2;
    painter.setFont(m_fontBig);
    painter.setPen(Qt::black);
    // The centre works out at 10g - 6, so it falls 10 pixels a frame: 4 at frame 1, 294 at frame
    // 30.
    painter.drawText(QRect(8, centreY - 100, 600, 200), Qt::AlignCenter | Qt::TextSingleLine,
                     QStringLiteral("游戏结束"));
}

void MulBlockPicture::DrawPanelText(QPainter& painter, const QRect& rect, int flags, const QFont& font,
                                    const QColor& colour, const QString& text)
{
    if (text.isEmpty())
        return;
    // The position is left out, so equal texts in boxes of equal size share one picture. Of the
    // font only the pixel size counts, so fonts used here must differ in it.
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
        // Measured from the box's corner, with two spare pixels around for strokes that overrun.
        // The top-left may be negative; it is kept as the offset and added back when the picture
        // is drawn.
        const QRect bounds = QFontMetrics(font).boundingRect(local, flags, text).adjusted(-2, -2, 2, 2);
        TextPicture picture{pebble::screenImage(bounds.size(), QImage::Format_ARGB32_Premultiplied), bounds.topLeft()};
        picture.image.fill(Qt::transparent);
        QPainter textPainter(&picture.image);
        textPainter.setFont(font);
        textPainter.setPen(colour);
        textPainter.drawText(local.translated(-bounds.topLeft()), flags | Qt::TextDontClip, text);
        // Ends before the insertion, since copying a QImage that is still being painted on makes a
        // deep copy.
        textPainter.end();
        it = m_texts.insert(key, picture);
    }
    painter.drawImage(rect.topLeft() + it->offset, it->image);
}

void MulBlockPicture::DrawStatus(QPainter& painter, const MulBlockGame& game)
{
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // Red starts at exactly 100, the price of a hint.
    DrawPanelText(painter, Ltrb(760, 122, 965, 172), flags, m_fontPanel,
                  game.Life() > 100 ? kPanelGreen : QColor(255, 0, 0), QString::number(game.Life()));
    DrawPanelText(painter, Ltrb(802, 94, 965, 127), flags, m_fontPanel, kPanelGreen,
                  QString::number(game.ShownLevelNumber()));
    DrawPanelText(painter, Ltrb(760, 157, 965, 207), flags, m_fontPanel, kPanelGreen,
                  QStringLiteral("%1/%2").arg(game.TargetsCleared()).arg(game.Goal()));
}

void MulBlockPicture::DrawEquations(QPainter& painter, const MulBlockGame& game)
{
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    DrawPanelText(painter, Ltrb(618, 213, 973, 241), flags, m_fontPanel, kPanelGreen, FromWide(game.SelectedDigits()));
    // The sliding lines stay inside their panel.
    painter.setClipRect(Ltrb(618, 241, 973, 493));
    // At scroll 0 the nine lines of 28 pixels fill the panel exactly (241 to 493); 14 scroll steps
    // shift them by one line.
    const int top = 241 + 2 * game.HistoryScroll();
    for (int i = 0; i < kEquationLines; ++i)
        DrawPanelText(painter, QRect(618, top + 28 * i, 355, 28), flags, m_fontPanel,
                      i == 0 ? kPanelGreen : kHistoryGrey, FromWide(game.EquationLine(i)));
    // Otherwise the life change and the message, drawn next, would be cut to this panel.
    painter.setClipping(false);
}

void MulBlockPicture::DrawLifeChange(QPainter& painter, const MulBlockGame& game)
{
    const int f = game.LifeChangeFrame();
    const QString text = FromWide(game.LifeChange());
    if (f <= 0 || text.isEmpty())
        return;
    // The box grows upwards with the frame; the text rises centred in it.
    const QRect box = Ltrb(818, 213 + 2 * (14 - f), 973, 269);
    // The centre rises one pixel a frame, from 253 at frame 1 to 194 at frame 60. The fixed height
    // of 40 keeps the text's key the same, so one stored picture serves the whole flight.
    const QRect line(box.left(), box.center().y() - 20, box.width(), 40);
    DrawPanelText(painter, line, Qt::AlignCenter | Qt::TextSingleLine, m_fontPanel,
                  text.startsWith(QLatin1Char('-')) ? QColor(255, 0, 0) : QColor(0, 255, 0), text);
}

void MulBlockPicture::DrawMessage(QPainter& painter, const MulBlockGame& game)
{
    // A few pixels below the panel's top, clear of its rim.
    DrawPanelText(painter, Ltrb(618, 504, 973, 608), Qt::AlignHCenter | Qt::AlignTop, m_fontMessage, kPanelGreen,
                  FromWide(game.Message()));
}
