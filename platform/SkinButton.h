#pragma once
#include <QAbstractButton>
#include <QImage>
#include <QRegion>
#include <array>

class QPainter;

// A skinned button's pictures by id in the library; 0 means "none". The mask
// picture's non-black pixels give the button's size and clickable outline.
// The caption (UTF-8) is what the pictures say, for screen readers; without
// one the button is named after its normal picture (pebble::skinCaption).
struct ButtonSkin {
    int normal = 0;
    int down = 0;
    int over = 0;
    int disabled = 0;
    int mask = 0;
    const char* caption = nullptr;
};

// A button drawn entirely from pictures of the resource library: normal,
// pressed and hover pictures, an optional disabled picture, and a mask picture
// whose non-black pixels give the button's size and clickable outline.
// It takes no keyboard focus unless given a focus policy; while it has the
// focus it shows a ring inside its outline.
class SkinButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SkinButton(QWidget* parent = nullptr);

    // Also names the button for screen readers after the skin's caption.
    void setSkin(const ButtonSkin& skin);

    // The same with pictures at hand (a screen's own pictures, or tests).
    void setSkinImages(const QImage& normal, const QImage& down, const QImage& over, const QImage& disabled = QImage(),
                       const QImage& mask = QImage());

    // The clickable outline in widget coordinates (whole rectangle without a mask).
    QRegion outline() const;

    QSize sizeHint() const override;

    // A command button that must not run twice from one quick double click
    // ("next", "undo"); keypad buttons keep counting both clicks.
    void setDoubleClickIsOneClick(bool on) { m_doubleClickIsOneClick = on; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    // With the keyboard on it, Return presses it as Space does.
    void keyPressEvent(QKeyEvent*) override;

private:
    enum Look {
        Normal,
        Down,
        Over,
        Disabled
    };
    const QImage& currentPicture() const;
    const QImage& picture(Look look) const;
    void paintFocusMark(QPainter& painter) const;

    mutable std::array<QImage, 4> m_pictures; // by Look, as given
    mutable std::array<int, 4> m_ids{};       // of looks still to be loaded
    // Cut along the mask when first shown: most buttons are never pressed,
    // and cutting every look at once delays the first frame of a screen.
    mutable std::array<QImage, 4> m_cut;
    QImage m_fineMask;
    QRegion m_maskOutline;
    bool m_hasMask = false;
    bool m_fineCut = false; // the pictures carry the outline in their alpha
    bool m_hovered = false;
    bool m_doubleClickIsOneClick = false;
    bool m_secondHalfOfDoubleClick = false;
};

namespace pebble {
// The pixels of a mask picture that are not black, as a region.
QRegion regionFromMask(const QImage& mask);
// The words a shared button picture shows (返回, 提示, a key's digit), by its
// normal picture's id; empty for pictures without a caption here.
QString skinCaption(int normalPicture);
} // namespace pebble
