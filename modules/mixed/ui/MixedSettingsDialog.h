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

    QSlider* countSlider() const { return m_pCount; }
    QSlider* stepsSlider() const { return m_pSteps; }
    QSlider* decimalsSlider() const { return m_pDecimals; }
    QSlider* bracketsSlider() const { return m_pBrackets; }
    QLineEdit* rangeEdit() const { return m_pRange; }
    QLabel* limitLabel() const { return m_pLimit; }
    QLabel* valueLabel(QSlider* slider) const;
    QCheckBox* modeCheck() const { return m_pMode; }
    QCheckBox* operationCheck(int i) const { return m_pOps[i]; } // 0 add, 1 subtract, 2 multiply, 3 divide

    // "错题本：N 道" beside the buttons: the problems of this practice waiting in the child's notebook.
    void showNotebookWaiting(int count);
    QLabel* notebookLabel() const { return m_pNotebook; }

public slots:
    void accept() override;

protected:
    // Tells the user why the input was refused (a message box; tests override it).
    virtual void tell(const QString& text);

private:
    QSlider* addSlider(int x, int y, int labelX, int labelY, int low, int high, int value, QLabel** valueLabel);
    QLabel* addLabel(const QString& text, int x, int y, int w, int h);
    QCheckBox* addCheck(const QString& text, int x, int y, int w, int h, bool on);
    void onDecimalsMoved(int decimals);
    void keepOneOperation(QCheckBox* clicked);
    void refuseRange(const QString& message);

    mixed::MixedSettings* m_pSettings;
    QSlider *m_pCount, *m_pSteps, *m_pDecimals, *m_pBrackets;
    QLabel *m_pCountValue, *m_pStepsValue, *m_pDecimalsValue, *m_pBracketsValue;
    QLineEdit* m_pRange;
    QLabel* m_pLimit;
    QCheckBox* m_pMode;
    QCheckBox* m_pOps[4];
    QLabel* m_pNotebook = nullptr;
};
