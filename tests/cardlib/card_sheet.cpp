#include "platform/cards/CardLibrary.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

// Lays every picture of the card library out on a felt-green sheet: the 52
// cards in four suit rows, then the table pictures in a fifth row.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pebble_card_sheet OUTPUT.png [scale]\n");
        return 2;
    }
    const int scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const cards::CardPainter cardPainter;
    const int w = cards::kCardWidth;
    const int h = cards::kCardHeight;
    constexpr int gap = 6;
    QImage sheet((13 * (w + gap) + gap) * scale, (5 * (h + gap) + gap) * scale, QImage::Format_RGB32);
    sheet.fill(QColor(0x1E, 0x6B, 0x3A));
    QPainter painter(&sheet);
    painter.scale(scale, scale);
    auto cell = [&](int column, int row) { return QPoint(gap + column * (w + gap), gap + row * (h + gap)); };
    for (int code = 0; code < cards::kCardCount; ++code) {
        const QPoint at = cell(code / 4, code % 4);
        cardPainter.draw(painter, at, code, cards::Side::FaceUp);
    }
    const int extras[]
        = {cards::kEmptyPlace, cards::kDeckBack,   cards::kEqualsBack, cards::kTilePlus,  cards::kTileMinus,
           cards::kTileTimes,  cards::kTileDivide, cards::kTileOpen,   cards::kTileClose, cards::kEmptyPlace};
    int column = 0;
    for (int code : extras) {
        const QPoint at = cell(column++, 4);
        cardPainter.draw(painter, at, code, code == cards::kEmptyPlace ? cards::Side::FaceUp : cards::Side::FaceDown);
    }
    // The highlight as the screen shows it: over an empty place.
    const QPoint last = cell(column - 1, 4);
    cardPainter.draw(painter, last, cards::kHighlight, cards::Side::FaceDown);
    painter.end();
    return sheet.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
