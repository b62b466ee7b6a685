#pragma once
#include "modules/mulblocks/model/MulBlockGame.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <array>

// Draws the whole picture of the multiplication block game: background,
// blocks, the level-complete and game-over texts and the three panels. The
// game redraws it a few hundred times per elimination, so the background and
// every block face are made once and only copied afterwards.
class MulBlockPicture {
public:
    // The four areas a repaint names.
    static QRect boardRect() { return QRect(8, 8, 600, 600); }
    static QRect statusRect() { return QRect(760, 94, 205, 123); }
    static QRect equationRect() { return QRect(618, 213, 355, 280); }
    static QRect messageRect() { return QRect(618, 500, 355, 108); }
    static QRegion regionOf(mulblocks::Parts parts);

    // Loads the background and makes the fonts.
    MulBlockPicture();

    // Redraws everything into the picture.
    void draw(const mulblocks::MulBlockGame& game);
    const QImage& image() const { return m_picture; }

private:
    enum Face {
        kGrey,
        kOrange,
        kGold,
        kVanishing,
        kFaceCount = kVanishing + mulblocks::kVanishSteps
    };
    enum Ink {
        kBlack,
        kGreen,
        kFaded,
        kVanishInk,
        kInkCount
    };

    const QImage& blockFace(int face, int ink, int digit);
    void drawBlocks(QPainter& painter, const mulblocks::MulBlockGame& game);
    void drawLevelComplete(QPainter& painter, const mulblocks::MulBlockGame& game) const;
    void drawGameOver(QPainter& painter, const mulblocks::MulBlockGame& game) const;
    void drawStatus(QPainter& painter, const mulblocks::MulBlockGame& game);
    void drawEquations(QPainter& painter, const mulblocks::MulBlockGame& game);
    void drawLifeChange(QPainter& painter, const mulblocks::MulBlockGame& game);
    void drawMessage(QPainter& painter, const mulblocks::MulBlockGame& game);

    // Panel texts change seldom but are drawn every frame: each is laid out
    // once into a small picture of its own.
    struct TextPicture {
        QImage image;
        QPoint offset; // from the top-left of the text's rectangle
    };
    void drawPanelText(QPainter& painter, const QRect& rect, int flags, const QFont& font, const QColor& colour,
                       const QString& text);

    QImage m_background;
    QImage m_picture;
    QFont m_digitFont, m_panelFont, m_bigFont, m_messageFont;
    // Faces are made on first use: brush x ink x digit.
    std::array<std::array<std::array<QImage, 10>, kInkCount>, kFaceCount> m_faces;
    QHash<QString, TextPicture> m_texts;
};
