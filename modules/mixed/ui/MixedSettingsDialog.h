#pragma once
#include "modules/mixed/model/MixedSettings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

// "四则混合运算-出题": how problems are made. Works on the practice screen's
// record and changes it only when "确定" accepts valid input.
class MixedSettingsDialog : public QDialog {
    Q_OBJECT
public:
    MixedSettingsDialog(mixed::MixedSettings* settings, QWidget* parent = nullptr);

    QSlider* countSlider() const { return m_countSlider; }
    QSlider* stepsSlider() const { return m_stepsSlider; }
    QSlider* decimalsSlider() const { return m_decimalsSlider; }
    QSlider* bracketsSlider() const { return m_bracketsSlider; }
    QLineEdit* rangeEdit() const { return m_rangeEdit; }
    QLabel* limitLabel() const { return m_limitLabel; }
    QLabel* valueLabel(QSlider* slider) const;
    QCheckBox* modeCheck() const { return m_modeCheck; }
    QCheckBox* operationCheck(int i) const { return m_operationChecks[i]; } // 0 add, 1 subtract, 2 multiply, 3 divide

    // "错题本：N 道" beside the buttons: the problems of this practice waiting in the child's notebook.
    void showNotebookWaiting(int count);
    QLabel* notebookLabel() const { return m_notebookLabel; }

public slots:
    void accept() override;

protected:
    // Tells the user why the input was refused (a message box; tests override it).
    virtual void tell(const QString& text);

private:
    QSlider* addSlider(const QRect& place, const QRect& valuePlace, int low, int high, int value, QLabel** valueLabel);
    QLabel* addLabel(const QString& text, const QRect& place);
    QCheckBox* addCheck(const QString& text, const QRect& place, bool on);
    void boundRangeByDecimals(int decimals);
    void keepOneOperation(QCheckBox* clicked);
    void refuseRange(const QString& message);

    mixed::MixedSettings* m_settings;
    QSlider *m_countSlider, *m_stepsSlider, *m_decimalsSlider, *m_bracketsSlider;
    QLabel *m_countValue, *m_stepsValue, *m_decimalsValue, *m_bracketsValue;
    QLineEdit* m_rangeEdit;
    QLabel* m_limitLabel;
    QCheckBox* m_modeCheck;
    QCheckBox* m_operationChecks[4];
    QLabel* m_notebookLabel = nullptr;
};
