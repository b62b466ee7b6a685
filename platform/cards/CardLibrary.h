#pragma once
#include <QColor>
#include <QPointF>
#include <vector>

class QPainter;

// The program's own card pictures for the 24 card game: the 52 playing cards,
// the empty place, the deck back, the "=" background, the six operator tiles
// and the hover highlight, all 71 x 96 pixels. Every picture is drawn once by
// cdtInit and cached; cdtDraw only copies it.
//
// Usage, as the card game screen does it:
//   int w = 0, h = 0;
//   cdtInit(&w, &h);                                      // 71 x 96
//   cdtDraw(painter, x, y, code, cards::kFaceUp, QColor()); // a card
//   cdtDraw(painter, x, y, cards::kDeckBack, cards::kFaceDown, QColor());
//   cdtTerm();                                            // when the screen closes

namespace cards {

constexpr int kCardWidth = 71;
constexpr int kCardHeight = 96;

// Drawing modes.
constexpr int kFaceUp = 0;
constexpr int kFaceDown = 1;

// Picture codes besides the playing cards 0-51. A playing card's value is
// code / 4 + 1 (1 ace ... 13 king) and its suit code % 4 (see Suit).
constexpr int kCardCount = 52;
constexpr int kEmptyPlace = 52;   // soft outline of a free place on the table
constexpr int kDeckBack = 57;     // back of the cards in the deck pile
constexpr int kEqualsBack = 59;   // plain tile behind the "=" and the target
constexpr int kTilePlus = 60;     // 60 +, 61 -, 62 x, 63 /, 64 (, 65 )
constexpr int kTileMinus = 61;
constexpr int kTileTimes = 62;
constexpr int kTileDivide = 63;
constexpr int kTileOpen = 64;
constexpr int kTileClose = 65;
constexpr int kHighlight = 67;    // frame over the free place under a carried item

enum class Suit { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

constexpr int cardValue(int code) { return code / 4 + 1; }
constexpr Suit cardSuit(int code) { return static_cast<Suit>(code % 4); }
constexpr bool isRedSuit(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

// Centres of the suit pips of an ace or number card (value 1-10), in card
// pixels, in the classic arrangement; pips in the lower half are drawn upside
// down. Empty for court cards and values out of range.
std::vector<QPointF> pipCentres(int value);

// Height of those pips in card pixels: the ace's large one, slightly smaller
// ones on the crowded nine and ten.
qreal pipSize(int value);

} // namespace cards

// Draws all pictures and reports their size (71 x 96). Either pointer may be
// null. Calling it again while the pictures exist only reports the size.
bool cdtInit(int* width, int* height);

// Draws one picture at its natural size with its top-left corner at (x, y).
// Mode kFaceUp shows the playing cards 0-51 and the empty place 52; kFaceDown
// shows the pictures 52-67 (empty place, deck back, "=" background, operator
// tiles, highlight) and, for a playing card, the deck back. The rounded corners are
// filled with `background` when it is opaque; leave it invalid (QColor()) or
// transparent so the table shows through. Returns false and draws nothing for
// an unknown code or mode, or before cdtInit.
bool cdtDraw(QPainter& painter, int x, int y, int code, int mode, QColor background = QColor());

// Frees the cached pictures; cdtDraw draws nothing until the next cdtInit.
void cdtTerm();
