#include "MixedSettingsDialog.h"

#include "platform/MessageBox.h"
#include "platform/Units.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using mixed::MixedSettings;
using pebble::dluRect;

namespace {

QString q(const std::wstring& s) { return QString::fromStdWString(s); }

} // namespace

MixedSettingsDialog::MixedSettingsDialog(MixedSettings* settings, QWidget* parent) : QDialog(parent), m_pSettings(settings)
{
    setWindowTitle(QStringLiteral("四则混合运算-出题"));
    setFont(pebble::makeFont(QStringLiteral("宋体"), 90));
    setFixedSize(dluRect(0, 0, 247, 189).size());

    auto* group = new QGroupBox(this);
    group->setGeometry(dluRect(6, 3, 234, 160));

    const MixedSettings& s = *settings;
    m_pMode = addCheck(QStringLiteral("求等式 / 解方程："), 17, 23, 79, 10, s.m_computeMode);
    m_pOps[0] = addCheck(QStringLiteral("加法："), 115, 17, 40, 10, s.m_add);
    m_pOps[1] = addCheck(QStringLiteral("减法："), 180, 17, 40, 10, s.m_subtract);
    m_pOps[2] = addCheck(QStringLiteral("乘法："), 115, 31, 40, 10, s.m_multiply);
    m_pOps[3] = addCheck(QStringLiteral("除法："), 180, 31, 40, 10, s.m_divide);
    for (QCheckBox* box : m_pOps)
        connect(box, &QCheckBox::clicked, this, [this, box] { keepOneOperation(box); });

    addLabel(QStringLiteral("出题数量："), 37, 68, 41, 8);
    m_pCount = addSlider(95, 60, 81, 69, 1, 100, s.m_count, &m_pCountValue);
    addLabel(QStringLiteral("运算步数："), 37, 86, 41, 8);
    m_pSteps = addSlider(95, 79, 81, 87, 1, 100, s.m_steps, &m_pStepsValue);

    addLabel(QStringLiteral("数字范围："), 37, 105, 41, 8);
    addLabel(QStringLiteral("0   -   "), 82, 105, 16, 8);
    m_pRange = new QLineEdit(QString::number(s.m_range), this);
    m_pRange->setGeometry(dluRect(100, 103, 50, 14));
    m_pLimit = addLabel(QString(), 148, 105, 73, 8);
    m_pLimit->setGeometry(m_pLimit->geometry().adjusted(4, 0, 24, 0)); // room for the widest limit text

    addLabel(QStringLiteral("小数位数："), 37, 123, 41, 8);
    m_pDecimals = addSlider(95, 116, 81, 124, 0, 8, s.m_decimals, &m_pDecimalsValue);
    addLabel(QStringLiteral("括号级数："), 37, 141, 41, 8);
    m_pBrackets = addSlider(95, 134, 81, 142, 0, 2, s.m_bracketLevels, &m_pBracketsValue);
    connect(m_pDecimals, &QSlider::valueChanged, this, &MixedSettingsDialog::onDecimalsMoved);
    onDecimalsMoved(m_pDecimals->value());

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setGeometry(dluRect(67, 168, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &MixedSettingsDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(dluRect(131, 168, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &MixedSettingsDialog::reject);
    m_pNotebook = addLabel(QString(), 8, 171, 56, 8);
    m_pNotebook->hide();
}

void MixedSettingsDialog::showNotebookWaiting(int count)
{
    m_pNotebook->setText(QStringLiteral("错题本：%1 道").arg(count));
    m_pNotebook->show();
}

QLabel* MixedSettingsDialog::addLabel(const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, this);
    QRect rc = dluRect(x, y, w, h);
    label->setGeometry(rc.adjusted(0, -2, 0, 2)); // a little air for CJK glyphs
    return label;
}

QCheckBox* MixedSettingsDialog::addCheck(const QString& text, int x, int y, int w, int h, bool on)
{
    auto* box = new QCheckBox(text, this);
    box->setGeometry(dluRect(x, y, w, h).adjusted(0, -2, 20, 2));
    box->setChecked(on);
    return box;
}

// A trackbar with its value label standing on its left.
QSlider* MixedSettingsDialog::addSlider(int x, int y, int labelX, int labelY, int low, int high, int value, QLabel** valueLabel)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setGeometry(dluRect(x, y, 133, 18));
    slider->setRange(low, high);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(high - low > 20 ? 10 : 1);
    slider->setPageStep(high - low > 20 ? 10 : 1);
    // Right-aligned with some air, so "100" keeps clear of the first tick.
    *valueLabel = addLabel(QString(), labelX - 4, labelY, 18, 8);
    (*valueLabel)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*valueLabel)->setContentsMargins(0, 0, 4, 0);
    connect(slider, &QSlider::valueChanged, *valueLabel, qOverload<int>(&QLabel::setNum));
    slider->setValue(value);
    (*valueLabel)->setNum(slider->value());
    return slider;
}

QLabel* MixedSettingsDialog::valueLabel(QSlider* slider) const
{
    if (slider == m_pCount) return m_pCountValue;
    if (slider == m_pSteps) return m_pStepsValue;
    if (slider == m_pDecimals) return m_pDecimalsValue;
    if (slider == m_pBrackets) return m_pBracketsValue;
    return nullptr;
}

// Keeps the range within what the decimals allow (never raising it again).
void MixedSettingsDialog::onDecimalsMoved(int decimals)
{
    m_pLimit->setText(q(MixedSettings::rangeLimitLabel(decimals)));
    bool ok = false;
    int range = m_pRange->text().trimmed().toInt(&ok);
    if (!ok)
        return; // refused when the dialog is confirmed
    int bounded = std::clamp(range, 10, MixedSettings::maxRange(decimals));
    if (bounded != range)
        m_pRange->setText(QString::number(bounded));
}

void MixedSettingsDialog::keepOneOperation(QCheckBox* clicked)
{
    for (QCheckBox* box : m_pOps)
        if (box->isChecked())
            return;
    clicked->setChecked(true);
}

void MixedSettingsDialog::tell(const QString& text)
{
    pebble::showInfo(this, text);
}

void MixedSettingsDialog::refuseRange(const QString& message)
{
    tell(message);
    m_pRange->setFocus();
    m_pRange->selectAll();
}

void MixedSettingsDialog::accept()
{
    bool ok = false;
    int range = m_pRange->text().trimmed().toInt(&ok);
    if (!ok) {
        refuseRange(QStringLiteral("请输入一个整数。"));
        return;
    }
    int decimals = m_pDecimals->value();
    if (range < 10 || range > MixedSettings::maxRange(decimals)) {
        if (decimals == 8)
            m_pRange->setText(QStringLiteral("10"));
        refuseRange(q(MixedSettings::rangeLimitMessage(decimals)));
        return;
    }
    MixedSettings& s = *m_pSettings;
    s.m_count = m_pCount->value();
    s.m_steps = m_pSteps->value();
    s.m_range = range;
    s.m_decimals = decimals;
    s.m_bracketLevels = m_pBrackets->value();
    s.m_computeMode = m_pMode->isChecked();
    s.m_add = m_pOps[0]->isChecked();
    s.m_subtract = m_pOps[1]->isChecked();
    s.m_multiply = m_pOps[2]->isChecked();
    s.m_divide = m_pOps[3]->isChecked();
    QDialog::accept();
}
