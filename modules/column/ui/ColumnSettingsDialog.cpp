/*
 * Builds a fixed-size dialog of check boxes and sliders for choosing problem kinds, their number
 * and their digit lengths. Slider moves go into m_copy at once, while the check boxes are read in
 * accept, which then assigns the whole copy to the caller's record. Digit sliders are found
 * through m_sliders and their numbers through m_labels, both filled by addDigitSlider during
 * construction. A moved slider goes through the model's pair rule first, and the widgets are then
 * refreshed from the copy.
 */
#include "ColumnSettingsDialog.h"

#include "platform/ControlNames.h"
#include "platform/Units.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using column::ColumnSettings;
using column::DigitSlider;

namespace {

// Where the rows of kinds and their digit sliders stand: the kinds' check
// boxes on the left, then two columns of caption, number and slider.
constexpr int kKindLeft = 15;
// Five rows start at 61, 100, 139, 178 and 217; the last sliders end at 246, above the check boxes
// at 269.
constexpr int kRowTop = 61, kRowStep = 39;
constexpr int kTextDrop = 7; // a row's texts stand this far below its sliders' top
struct SliderColumn {
    int caption, number, slider;
};
// The parts of a row abut: caption 93 + 69 = 162, number 162 + 15 = 177, slider from 180 to 279,
// just before the second column's caption at 285.
constexpr SliderColumn kFirstColumn{93, 162, 180};
constexpr SliderColumn kSecondColumn{285, 354, 372};
constexpr int kCaptionWidth = 69, kNumberWidth = 15, kSliderWidth = 99;
constexpr int kTextHeight = 13, kSliderHeight = 29, kCheckHeight = 16;

} // namespace

// The record is read here and written in accept, so the pointer must not be null and must outlive
// the dialog, which does not own it.
ColumnSettingsDialog::ColumnSettingsDialog(ColumnSettings* settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_copy(settings->validated())
{
    setWindowTitle(QStringLiteral("竖式运算-出题"));
    setFont(pebble::makeFont(pebble::Face::Text, 90));
    setFixedSize(489, 347);

    // A sibling of the controls, not their parent, so all coordinates stay the dialog's. Created
    // first, it lies beneath them.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(7, 6, 474, 295);

    addLabel(QStringLiteral("出题数量："), QRect(kKindLeft, 22, 66, kTextHeight));
    m_countSlider = addSlider(QRect(114, 16, 345, kSliderHeight), 1, 100, m_copy.m_count);
    m_countSlider->setTickInterval(10);
    m_countSlider->setPageStep(10);
    m_labels[m_countSlider] = addNumberLabel(QRect(87, 22, 24, kTextHeight));
    // The count has no partner slider, so it goes straight into the copy without digitMoved.
    connect(m_countSlider, &QSlider::valueChanged, this, [this](int v) {
        m_copy.m_count = v;
        m_labels[m_countSlider]->setNum(v);
    });
    // addSlider set the value before the connection existed, so the first number has to be written
    // by hand.
    m_labels[m_countSlider]->setNum(m_copy.m_count);

    const ColumnSettings& s = m_copy;
    // The order of these rows is fixed: accept and kindCheck address the check boxes by the same
    // indexes 0 to 4.
    const struct {
        const char16_t* kind;
        bool on;
        DigitSlider first, second;
        const char16_t *firstCaption, *secondCaption;
    } rows[] = {
        {u"加法：", s.m_add, DigitSlider::Addend1, DigitSlider::Addend2, u"被加数位数", u"加数位数"},
        {u"减法：", s.m_subtract, DigitSlider::Minuend, DigitSlider::Subtrahend, u"被减数位数", u"减数位数"},
        {u"乘法：", s.m_multiply, DigitSlider::Multiplicand, DigitSlider::Multiplier, u"被乘数位数", u"乘数位数"},
        {u"除法：", s.m_divide, DigitSlider::Dividend, DigitSlider::Divisor, u"被除数位数", u"除数位数"},
        {u"连加法：", s.m_chain, DigitSlider::ChainCount, DigitSlider::ChainDigits, u"加数个数", u"加数位数"},
    };
    int y = kRowTop;
    for (int i = 0; i < 5; ++i, y += kRowStep) {
        m_kindChecks[i]
            = addCheck(QString::fromUtf16(rows[i].kind), QRect(kKindLeft, y + kTextDrop, 69, kCheckHeight), rows[i].on);
        // The clicked signal comes from the user, not from setChecked, so keepOneKind can tick a
        // box again without calling itself.
        connect(m_kindChecks[i], &QCheckBox::clicked, this, [this, i] { keepOneKind(m_kindChecks[i]); });
        addDigitSlider(rows[i].first, QString::fromUtf16(rows[i].firstCaption), kFirstColumn.caption,
                       kFirstColumn.number, kFirstColumn.slider, y);
        addDigitSlider(rows[i].second, QString::fromUtf16(rows[i].secondCaption), kSecondColumn.caption,
                       kSecondColumn.number, kSecondColumn.slider, y);
    }

    m_randomCheck = addCheck(QStringLiteral("位数随机："), QRect(kKindLeft, 269, 90, kCheckHeight), s.m_randomDigits);
    connect(m_randomCheck, &QCheckBox::clicked, this, &ColumnSettingsDialog::enableDigitControls);
    m_fillAllCheck
        = addCheck(QStringLiteral("填写竖式运算的 部分 / 全部 过程"), QRect(180, 269, 225, kCheckHeight), s.m_fillAll);
    // Needs the filled m_digitControls and m_randomCheck, so it follows both. A record with random
    // digits on thus opens with its digit sliders already gray.
    enableDigitControls();

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setGeometry(147, 313, 75, 22);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ColumnSettingsDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(267, 313, 75, 22);
    connect(cancel, &QPushButton::clicked, this, &ColumnSettingsDialog::reject);
    // Ends at 15 + 126 = 141, left of the button at 147. It stays hidden until showNotebookWaiting
    // gives it a count.
    m_notebookLabel = addLabel(QString(), QRect(kKindLeft, 318, 126, kTextHeight));
    m_notebookLabel->hide();
    pebble::nameControlsByTheirLabels(this);
}

void ColumnSettingsDialog::showNotebookWaiting(int count)
{
    m_notebookLabel->setText(QStringLiteral("错题本：%1 道").arg(count));
    m_notebookLabel->show();
}

QLabel* ColumnSettingsDialog::addLabel(const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, this);
    // A text 13 high gets 19 pixels, three more above and below, so it keeps its centre line.
    label->setGeometry(place.adjusted(0, -3, 0, 3)); // a little air for CJK glyphs
    return label;
}

// A slider's number, right-aligned with some air before the slider's groove.
QLabel* ColumnSettingsDialog::addNumberLabel(const QRect& place)
{
    QLabel* label = addLabel(QString(), place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setContentsMargins(0, 0, 4, 0);
    return label;
}

QCheckBox* ColumnSettingsDialog::addCheck(const QString& text, const QRect& place, bool on)
{
    auto* box = new QCheckBox(text, this);
    box->setGeometry(place.adjusted(0, -2, 20, 2));
    box->setChecked(on);
    return box;
}

QSlider* ColumnSettingsDialog::addSlider(const QRect& place, int low, int high, int value)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setGeometry(place);
    // The range must precede the value, because a slider clamps to its current range: with Qt's
    // default of 0 to 99, a count of 100 would become 99.
    slider->setRange(low, high);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setPageStep(1);
    slider->setValue(value);
    return slider;
}

// A caption, then the slider's number label as its buddy on the left, then
// the slider; top is the slider's.
void ColumnSettingsDialog::addDigitSlider(DigitSlider which, const QString& caption, int captionLeft, int numberLeft,
                                          int sliderLeft, int top)
{
    const auto [low, high] = column::sliderRange(which);
    const int textTop = top + kTextDrop;
    QLabel* captionLabel = addLabel(caption, QRect(captionLeft, textTop, kCaptionWidth, kTextHeight));
    QSlider* slider
        = addSlider(QRect(sliderLeft, top, kSliderWidth, kSliderHeight), low, high, column::digitField(m_copy, which));
    QLabel* value = addNumberLabel(QRect(numberLeft, textTop, kNumberWidth, kTextHeight));
    // Taken from the slider, not the copy, so the label shows the value after clamping to the
    // range.
    value->setNum(slider->value());
    m_sliders[which] = slider;
    m_labels[slider] = value;
    // The count slider is not in this list, so it stays usable when the digit counts are random.
    m_digitControls.insert(m_digitControls.end(), {captionLabel, value, slider});
    connect(slider, &QSlider::valueChanged, this, [this, which](int v) { digitMoved(which, v); });
}

// Moving one slider of a pair pulls its partner along; every slider and label
// then shows the copy again.
void ColumnSettingsDialog::digitMoved(DigitSlider which, int value)
{
    // The rule may change the partner's field as well as this one, so the loop below compares all
    // digit sliders with the copy instead of updating just the moved one.
    column::moveDigitSlider(m_copy, which, value);
    for (const auto& [slider, widget] : m_sliders) {
        const int v = column::digitField(m_copy, slider);
        if (widget->value() != v) {
            // Without the blocker, setting the partner would emit valueChanged and enter
            // digitMoved again in the middle of this loop. The blocked signal is also why the
            // labels are set here directly.
            const QSignalBlocker block(widget);
            widget->setValue(v);
        }
        m_labels[widget]->setNum(v);
    }
}

// Runs after the click has changed the box. If 加法 was the last kind ticked and is clicked off, no
// box is checked and it is ticked again, so a set has at least one kind to draw from.
void ColumnSettingsDialog::keepOneKind(QCheckBox* clicked)
{
    for (QCheckBox* box : m_kindChecks)
        if (box->isChecked())
            return;
    clicked->setChecked(true);
}

// Graying leaves the numbers in the copy alone, so they are still stored and come back when random
// digits are switched off.
void ColumnSettingsDialog::enableDigitControls()
{
    for (QWidget* w : m_digitControls)
        w->setEnabled(!m_randomCheck->isChecked());
}

void ColumnSettingsDialog::accept()
{
    // The count and digit lengths are already in the copy from the slider signals; just the check
    // boxes remain to be collected.
    m_copy.m_add = m_kindChecks[0]->isChecked();
    m_copy.m_subtract = m_kindChecks[1]->isChecked();
    m_copy.m_multiply = m_kindChecks[2]->isChecked();
    m_copy.m_divide = m_kindChecks[3]->isChecked();
    m_copy.m_chain = m_kindChecks[4]->isChecked();
    m_copy.m_randomDigits = m_randomCheck->isChecked();
    m_copy.m_fillAll = m_fillAllCheck->isChecked();
    *m_settings = m_copy;
    // Comes after the record is written, because it closes the dialog and reports acceptance, upon
    // which the caller may read the settings.
    QDialog::accept();
}
