#include "ColumnSettingsDialog.h"

#include "platform/Units.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using column::DigitSlider;
using column::ColumnSettings;
using pebble::dluRect;

namespace {

constexpr int kKindX = 10, kFirstX = 62, kSecondX = 190;
constexpr int kCaptionWidth = 46, kSliderWidth = 66;

} // namespace

ColumnSettingsDialog::ColumnSettingsDialog(ColumnSettings* settings, QWidget* parent)
    : QDialog(parent), m_pSettings(settings), m_copy(settings->validated())
{
    setWindowTitle(QStringLiteral("竖式运算-出题"));
    setFont(pebble::makeFont(QStringLiteral("宋体"), 90));
    setFixedSize(dluRect(0, 0, 326, 214).size());

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(dluRect(5, 4, 316, 182));

    addLabel(QStringLiteral("出题数量："), kKindX, 14, 44);
    m_pCount = addSlider(kFirstX + 14, 10, 1, 100, m_copy.m_count);
    m_pCount->setGeometry(dluRect(kFirstX + 14, 10, 230, 18));
    m_pCount->setTickInterval(10);
    m_pCount->setPageStep(10);
    m_labels[m_pCount] = addNumberLabel(kFirstX - 4, 14, 16);
    connect(m_pCount, &QSlider::valueChanged, this, [this](int v) {
        m_copy.m_count = v;
        m_labels[m_pCount]->setNum(v);
    });
    m_labels[m_pCount]->setNum(m_copy.m_count);

    const ColumnSettings& s = m_copy;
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
    int y = 38;
    for (int i = 0; i < 5; ++i, y += 24) {
        m_pKinds[i] = addCheck(QString::fromUtf16(rows[i].kind), kKindX, y + 4, 46, rows[i].on);
        connect(m_pKinds[i], &QCheckBox::clicked, this, [this, i] { keepOneKind(m_pKinds[i]); });
        addDigitSlider(rows[i].first, QString::fromUtf16(rows[i].firstCaption), kFirstX, y);
        addDigitSlider(rows[i].second, QString::fromUtf16(rows[i].secondCaption), kSecondX, y);
    }

    m_pRandom = addCheck(QStringLiteral("位数随机："), kKindX, 166, 60, s.m_randomDigits);
    connect(m_pRandom, &QCheckBox::clicked, this, &ColumnSettingsDialog::enableDigitControls);
    m_pFillAll = addCheck(QStringLiteral("填写竖式运算的 部分 / 全部 过程"), 120, 166, 150, s.m_fillAll);
    enableDigitControls();

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setGeometry(dluRect(98, 193, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ColumnSettingsDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(dluRect(178, 193, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &ColumnSettingsDialog::reject);
    m_pNotebook = addLabel(QString(), 10, 196, 84);
    m_pNotebook->hide();
}

void ColumnSettingsDialog::showNotebookWaiting(int count)
{
    m_pNotebook->setText(QStringLiteral("错题本：%1 道").arg(count));
    m_pNotebook->show();
}

QLabel* ColumnSettingsDialog::addLabel(const QString& text, int x, int y, int w)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(dluRect(x, y, w, 8).adjusted(0, -3, 0, 3)); // a little air for CJK glyphs
    return label;
}

// A slider's number, right-aligned with some air before the slider's groove.
QLabel* ColumnSettingsDialog::addNumberLabel(int x, int y, int w)
{
    QLabel* label = addLabel(QString(), x, y, w);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setContentsMargins(0, 0, 4, 0);
    return label;
}

QCheckBox* ColumnSettingsDialog::addCheck(const QString& text, int x, int y, int w, bool on)
{
    auto* box = new QCheckBox(text, this);
    box->setGeometry(dluRect(x, y, w, 10).adjusted(0, -2, 20, 2));
    box->setChecked(on);
    return box;
}

QSlider* ColumnSettingsDialog::addSlider(int x, int y, int low, int high, int value)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setGeometry(dluRect(x, y, kSliderWidth, 18));
    slider->setRange(low, high);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setPageStep(1);
    slider->setValue(value);
    return slider;
}

// A caption, then the slider's number label as its buddy on the left, then the slider.
void ColumnSettingsDialog::addDigitSlider(DigitSlider which, const QString& caption, int x, int y)
{
    const auto [low, high] = column::sliderRange(which);
    QLabel* captionLabel = addLabel(caption, x, y + 4, kCaptionWidth);
    QSlider* slider = addSlider(x + kCaptionWidth + 12, y, low, high, column::digitField(m_copy, which));
    QLabel* value = addNumberLabel(x + kCaptionWidth, y + 4, 10);
    value->setNum(slider->value());
    m_sliders[which] = slider;
    m_labels[slider] = value;
    m_digitControls.insert(m_digitControls.end(), {captionLabel, value, slider});
    connect(slider, &QSlider::valueChanged, this, [this, which](int v) { digitMoved(which, v); });
}

// Moving one slider of a pair pulls its partner along; every slider and label
// then shows the copy again.
void ColumnSettingsDialog::digitMoved(DigitSlider which, int value)
{
    column::moveDigitSlider(m_copy, which, value);
    for (const auto& [slider, widget] : m_sliders) {
        const int v = column::digitField(m_copy, slider);
        if (widget->value() != v) {
            const QSignalBlocker block(widget);
            widget->setValue(v);
        }
        m_labels[widget]->setNum(v);
    }
}

void ColumnSettingsDialog::keepOneKind(QCheckBox* clicked)
{
    for (QCheckBox* box : m_pKinds)
        if (box->isChecked())
            return;
    clicked->setChecked(true);
}

void ColumnSettingsDialog::enableDigitControls()
{
    for (QWidget* w : m_digitControls)
        w->setEnabled(!m_pRandom->isChecked());
}

void ColumnSettingsDialog::accept()
{
    m_copy.m_add = m_pKinds[0]->isChecked();
    m_copy.m_subtract = m_pKinds[1]->isChecked();
    m_copy.m_multiply = m_pKinds[2]->isChecked();
    m_copy.m_divide = m_pKinds[3]->isChecked();
    m_copy.m_chain = m_pKinds[4]->isChecked();
    m_copy.m_randomDigits = m_pRandom->isChecked();
    m_copy.m_fillAll = m_pFillAll->isChecked();
    *m_pSettings = m_copy;
    QDialog::accept();
}
