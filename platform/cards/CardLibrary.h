#pragma once
#include "platform/cards/CardCodes.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <array>
#include <vector>

class QPainter;

// The program's own card pictures for the 24 card game: the 52 playing cards,
// the empty place, the deck back, the "=" background, the six operator tiles
// and the hover highlight, all 71 x 96 pixels.
//
// Usage, as the card game screen does it:
//   const cards::CardPainter cardPainter;                  // draws every picture once
//   cardPainter.draw(painter, at, code, cards::Side::FaceUp);  // a card
//   cardPainter.draw(painter, at, cards::kDeckBack, cards::Side::FaceDown);

namespace cards {

constexpr int kCardWidth = 71;
constexpr int kCardHeight = 96;

// Picture codes besides the playing cards 0-51 (see CardCodes.h).
constexpr int kEmptyPlace = 52; // soft outline of a free place on the table
constexpr int kDeckBack = 57;   // back of the cards in the deck pile
constexpr int kEqualsBack = 59; // plain tile behind the "=" and the target
constexpr int kTilePlus = 60;   // 60 +, 61 -, 62 x, 63 /, 64 (, 65 )
constexpr int kTileMinus = 61;
constexpr int kTileTimes = 62;
constexpr int kTileDivide = 63;
constexpr int kTileOpen = 64;
constexpr int kTileClose = 65;
constexpr int kHighlight = 67; // frame over the free place under a carried item

// The side a picture is drawn with. Face up shows the playing cards and the
// empty place; face down shows the table's pictures (the empty place, deck
// back, "=" background, operator tiles, highlight) and, for a playing card,
// the deck back.
enum class Side {
    FaceUp,
    FaceDown
};

// Centres of the suit pips of an ace or number card (value 1-10), in card
// pixels, in the classic arrangement; pips in the lower half are drawn upside
// down. Empty for court cards and values out of range.
std::vector<QPointF> pipCentres(int value);

// Height of those pips in card pixels: the ace's large one, slightly smaller
// ones on the crowded nine and ten.
qreal pipSize(int value);

// Draws every picture once when made and keeps them while it lives: draw()
// only copies one.
class CardPainter {
public:
    CardPainter();

    static constexpr QSize cardSize() { return {kCardWidth, kCardHeight}; }

    // Draws one picture at its natural size with its top-left corner at `at`.
    // The rounded corners are filled with `background` when it is opaque;
    // leave it invalid (QColor()) or transparent so the table shows through.
    // Returns false and draws nothing for an unknown code or a side the
    // picture does not have.
    bool draw(QPainter& painter, QPoint at, int code, Side side, QColor background = QColor()) const;

private:
    const QImage* pictureFor(int code, Side side) const;

    // By code; codes the game never asks for (53-56, 58, 66) stay null.
    std::array<QImage, kHighlight + 1> m_pictures;
};

} // namespace cards
