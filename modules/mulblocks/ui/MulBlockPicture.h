#pragma once
#include "modules/mulblocks/model/MulBlockGame.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QHash>
#include <array>
#include <string>

// Draws the whole picture of the multiplication block game: background,
// blocks, the level-complete and game-over texts and the three panels. The
// game redraws it a few hundred times per elimination, so the background and
// every block face are made once and only copied afterwards.
class MulBlockPicture {
public:
    static constexpr int kWidth = 981;
    static constexpr int kHeight = 699;

    // The four areas a repaint names, in the order of the mask characters.
    static QRect BoardRect() { return QRect(8, 8, 600, 600); }
    static QRect StatusRect() { return QRect(760, 94, 205, 123); }
    static QRect EquationRect() { return QRect(618, 213, 355, 280); }
    static QRect MessageRect() { return QRect(618, 500, 355, 108); }
    static QRegion MaskRegion(const std::string& mask);

    // Loads background 1232 and makes the fonts.
    MulBlockPicture();

    // Redraws everything into the picture.
    void Draw(const mulblocks::MulBlockGame& game);
    const QImage& Image() const { return m_picture; }

private:
    enum Face { kGrey, kOrange, kGold, kVanish4, kFaceCount = kVanish4 + 5 };
    enum Ink { kBlack, kGreen, kFaded, kVanishInk, kInkCount };

    const QImage& BlockFace(int face, int ink, int digit);
    void DrawBlocks(QPainter& painter, const mulblocks::MulBlockGame& game);
    void DrawLevelComplete(QPainter& painter, const mulblocks::MulBlockGame& game) const;
    void DrawGameOver(QPainter& painter, const mulblocks::MulBlockGame& game) const;
    void DrawStatus(QPainter& painter, const mulblocks::MulBlockGame& game);
    void DrawEquations(QPainter& painter, const mulblocks::MulBlockGame& game);
    void DrawLifeChange(QPainter& painter, const mulblocks::MulBlockGame& game);
    void DrawMessage(QPainter& painter, const mulblocks::MulBlockGame& game);

    // Panel texts change seldom but are drawn every frame: each is laid out
    // once into a small picture of its own.
    struct TextPicture {
        QImage image;
        QPoint offset; // from the top-left of the text's rectangle
    };
    void DrawPanelText(QPainter& painter, const QRect& rect, int flags, const QFont& font, const QColor& colour,
                       const QString& text);

    QImage m_background; // 1232
    QImage m_picture;
    QFont m_fontDigit, m_fontPanel, m_fontBig, m_fontMessage;
    // Faces are made on first use: brush x ink x digit.
    std::array<std::array<std::array<QImage, 10>, kInkCount>, kFaceCount> m_faces;
    QHash<QString, TextPicture> m_texts;
};
