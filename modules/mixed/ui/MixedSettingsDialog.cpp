/*
 * Builds the form for the settings that problems are made from, filling it from the record passed
 * in and writing back to that record in one go. Each slider updates its own value label; moving
 * the decimals slider also rewrites the limit text and pulls the typed range back into bounds, and
 * the operation boxes keep at least one of themselves ticked. Confirming checks the range once
 * more, since it can be typed after the sliders are set. Until that check passes the record stays
 * as it was, so cancelling needs no undo.
 */
#include "MixedSettingsDialog.h"

#include "platform/ControlNames.h"
#include "platform/MessageBox.h"
#include "platform/Units.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using mixed::MixedSettings;

namespace {

QString q(const std::wstring& s) { return QString::fromStdWString(s); }

} // namespace

// The record is kept by pointer and written in accept, so it must outlive the dialog. The controls
// are placed at fixed pixel positions, which fit the fixed window size set here.
MixedSettingsDialog::MixedSettingsDialog(MixedSettings* settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("四则混合运算-出题"));
    setFont(pebble::makeFont(pebble::Face::Text, 90));
    setFixedSize(370, 307);

    auto* group = new QGroupBox(this);
    group->setGeometry(9, 4, 351, 260);

    const MixedSettings& s = *settings;
    m_modeCheck = addCheck(QStringLiteral("求等式 / 解方程："), QRect(25, 37, 118, 16), s.m_computeMode);
    m_operationChecks[0] = addCheck(QStringLiteral("加法："), QRect(172, 27, 60, 16), s.m_add);
    m_operationChecks[1] = addCheck(QStringLiteral("减法："), QRect(270, 27, 60, 16), s.m_subtract);
    m_operationChecks[2] = addCheck(QStringLiteral("乘法："), QRect(172, 50, 60, 16), s.m_multiply);
    m_operationChecks[3] = addCheck(QStringLiteral("除法："), QRect(270, 50, 60, 16), s.m_divide);
    // Listens to clicked and not toggled: setChecked does not emit clicked, so keepOneOperation
    // can tick a box again without calling itself.
    for (QCheckBox* box : m_operationChecks)
        connect(box, &QCheckBox::clicked, this, [this, box] { keepOneOperation(box); });

    addLabel(QStringLiteral("出题数量："), QRect(55, 110, 61, 13));
    m_countSlider = addSlider(QRect(142, 97, 199, 29), QRect(115, 112, 27, 13), 1, 100, s.m_count, &m_countValue);
    addLabel(QStringLiteral("运算步数："), QRect(55, 139, 61, 13));
    m_stepsSlider = addSlider(QRect(142, 128, 199, 29), QRect(115, 141, 27, 13), 1, 100, s.m_steps, &m_stepsValue);

    addLabel(QStringLiteral("数字范围："), QRect(55, 170, 61, 13));
    addLabel(QStringLiteral("0   -   "), QRect(123, 170, 24, 13));
    m_rangeEdit = new QLineEdit(QString::number(s.m_range), this);
    m_rangeEdit->setGeometry(150, 167, 75, 22);
    // addLabel only widens the height; the next line moves the left edge from 222 to 226, just
    // past the range edit, which covers 150 to 224, and makes the label 129 wide.
    m_limitLabel = addLabel(QString(), QRect(222, 170, 109, 13));
    m_limitLabel->setGeometry(m_limitLabel->geometry().adjusted(4, 0, 24, 0)); // room for the widest limit text

    addLabel(QStringLiteral("小数位数："), QRect(55, 199, 61, 13));
    m_decimalsSlider
        = addSlider(QRect(142, 188, 199, 29), QRect(115, 201, 27, 13), 0, 8, s.m_decimals, &m_decimalsValue);
    addLabel(QStringLiteral("括号级数："), QRect(55, 229, 61, 13));
    m_bracketsSlider
        = addSlider(QRect(142, 217, 199, 29), QRect(115, 230, 27, 13), 0, 2, s.m_bracketLevels, &m_bracketsValue);
    // Connected after the range edit and the limit label exist, as the slot uses both. The slider
    // already has its value by now, so the slot is called once by hand to fill in the limit and
    // bound the stored range.
    connect(m_decimalsSlider, &QSlider::valueChanged, this, &MixedSettingsDialog::boundRangeByDecimals);
    boundRangeByDecimals(m_decimalsSlider->value());

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setGeometry(100, 273, 75, 22);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &MixedSettingsDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(196, 273, 75, 22);
    connect(cancel, &QPushButton::clicked, this, &MixedSettingsDialog::reject);
    m_notebookLabel = addLabel(QString(), QRect(12, 277, 84, 13));
    m_notebookLabel->hide();
    pebble::nameControlsByTheirLabels(this);
}

// The label stays hidden until this is called, and then shows the count it is given, zero
// included.
void MixedSettingsDialog::showNotebookWaiting(int count)
{
    m_notebookLabel->setText(QStringLiteral("错题本：%1 道").arg(count));
    m_notebookLabel->show();
}

QLabel* MixedSettingsDialog::addLabel(const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(place.adjusted(0, -2, 0, 2)); // a little air for CJK glyphs
    return label;
}

// Makes the box 20 pixels wider and 4 taller than the given place, so the caption has room beyond
// the nominal rectangle.
QCheckBox* MixedSettingsDialog::addCheck(const QString& text, const QRect& place, bool on)
{
    auto* box = new QCheckBox(text, this);
    box->setGeometry(place.adjusted(0, -2, 20, 2));
    box->setChecked(on);
    return box;
}

// A trackbar with its value label standing on its left.
QSlider* MixedSettingsDialog::addSlider(const QRect& place, const QRect& valuePlace, int low, int high, int value,
                                        QLabel** valueLabel)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setGeometry(place);
    slider->setRange(low, high);
    slider->setTickPosition(QSlider::TicksBelow);
    // Wide ranges get a tick and a page step of ten, narrow ones of one: 1 to 100 spans 99 and
    // takes ten, 0 to 8 takes one.
    slider->setTickInterval(high - low > 20 ? 10 : 1);
    slider->setPageStep(high - low > 20 ? 10 : 1);
    // Right-aligned with some air, so "100" keeps clear of the first tick.
    *valueLabel = addLabel(QString(), valuePlace);
    (*valueLabel)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*valueLabel)->setContentsMargins(0, 0, 4, 0);
    connect(slider, &QSlider::valueChanged, *valueLabel, qOverload<int>(&QLabel::setNum));
    // The slider clamps the value to its range, so a stored 150 on a 1 to 100 slider becomes 100.
    // A value equal to the current one emits no signal, so the label is then set directly from
    // what the slider really holds.
    slider->setValue(value);
    (*valueLabel)->setNum(slider->value());
    return slider;
}

// Pairs a slider with the label that shows its value; a slider that is not one of these four gives
// nullptr.
QLabel* MixedSettingsDialog::valueLabel(QSlider* slider) const
{
    if (slider == m_countSlider)
        return m_countValue;
    if (slider == m_stepsSlider)
        return m_stepsValue;
    if (slider == m_decimalsSlider)
        return m_decimalsValue;
    if (slider == m_bracketsSlider)
        return m_bracketsValue;
    return nullptr;
}

// Keeps the range within what the decimals allow (never raising it again).
void MixedSettingsDialog::boundRangeByDecimals(int decimals)
{
    m_limitLabel->setText(q(MixedSettings::rangeLimitLabel(decimals)));
    bool ok = false;
    int range = m_rangeEdit->text().trimmed().toInt(&ok);
    if (!ok)
        return; // refused when the dialog is confirmed
    // The lower bound is ten for any number of decimals, so a 5 in the edit becomes 10. The text
    // is rewritten only when the value changed, which leaves the cursor alone otherwise.
    int bounded = std::clamp(range, 10, MixedSettings::maxRange(decimals));
    if (bounded != range)
        m_rangeEdit->setText(QString::number(bounded));
}

// Runs after the click has taken effect: if no box is ticked any more, the one just cleared is
// ticked again, so the last operation cannot be switched off.
void MixedSettingsDialog::keepOneOperation(QCheckBox* clicked)
{
    for (QCheckBox* box : m_operationChecks)
        if (box->isChecked())
            return;
    clicked->setChecked(true);
}

void MixedSettingsDialog::tell(const QString& text) { pebble::showInfo(this, text); }

// Leaves the dialog open with the whole range text selected, so the next digits typed replace it.
void MixedSettingsDialog::refuseRange(const QString& message)
{
    tell(message);
    m_rangeEdit->setFocus();
    m_rangeEdit->selectAll();
}

// Closes the dialog only when the range is valid; both refusals return before the record is
// touched.
void MixedSettingsDialog::accept()
{
    bool ok = false;
    int range = m_rangeEdit->text().trimmed().toInt(&ok);
    // toInt fails for empty text, for "12.5" and for numbers too large for an int.
    if (!ok) {
        refuseRange(QStringLiteral("请输入一个整数。"));
        return;
    }
    int decimals = m_decimalsSlider->value();
    if (range < 10 || range > MixedSettings::maxRange(decimals)) {
        // With eight decimals the edit is reset to 10 before the message; otherwise the typed
        // number stays for correcting.
        if (decimals == 8)
            m_rangeEdit->setText(QStringLiteral("10"));
        refuseRange(q(MixedSettings::rangeLimitMessage(decimals)));
        return;
    }
    MixedSettings& s = *m_settings;
    s.m_count = m_countSlider->value();
    s.m_steps = m_stepsSlider->value();
    s.m_range = range;
    s.m_decimals = decimals;
    s.m_bracketLevels = m_bracketsSlider->value();
    s.m_computeMode = m_modeCheck->isChecked();
    s.m_add = m_operationChecks[0]->isChecked();
    s.m_subtract = m_operationChecks[1]->isChecked();
    s.m_multiply = m_operationChecks[2]->isChecked();
    s.m_divide = m_operationChecks[3]->isChecked();
    QDialog::accept();
}
