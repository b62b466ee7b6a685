#pragma once
#include "modules/column/model/ColumnSettings.h"

#include <QDialog>
#include <map>

class QCheckBox;
class QLabel;
class QSlider;

// "竖式运算-出题": which kinds of problem, how many and how long. Works on a
// copy of the practice screen's record and writes it back only on "确定".
class ColumnSettingsDialog : public QDialog {
    Q_OBJECT
public:
    ColumnSettingsDialog(column::ColumnSettings* settings, QWidget* parent = nullptr);

    QSlider* countSlider() const { return m_countSlider; }
    QSlider* digitSlider(column::DigitSlider which) const { return m_sliders.at(which); }
    QLabel* valueLabel(QSlider* slider) const { return m_labels.at(slider); }
    QCheckBox* kindCheck(int i) const { return m_kindChecks[i]; } // 0 add, 1 subtract, 2 multiply, 3 divide, 4 chain
    QCheckBox* randomCheck() const { return m_randomCheck; }
    QCheckBox* fillAllCheck() const { return m_fillAllCheck; }

    // "错题本：N 道" beside the buttons: the problems of this practice waiting in the child's notebook.
    void showNotebookWaiting(int count);
    QLabel* notebookLabel() const { return m_notebookLabel; }

public slots:
    void accept() override;

private:
    QSlider* addSlider(const QRect& place, int low, int high, int value);
    void addDigitSlider(column::DigitSlider which, const QString& caption, int captionLeft, int numberLeft,
                        int sliderLeft, int top);
    QLabel* addLabel(const QString& text, const QRect& place);
    QLabel* addNumberLabel(const QRect& place);
    QCheckBox* addCheck(const QString& text, const QRect& place, bool on);
    void digitMoved(column::DigitSlider which, int value);
    void keepOneKind(QCheckBox* clicked);
    void enableDigitControls();

    column::ColumnSettings* m_settings;
    column::ColumnSettings m_copy;
    QSlider* m_countSlider;
    std::map<column::DigitSlider, QSlider*> m_sliders;
    std::map<QSlider*, QLabel*> m_labels;
    std::vector<QWidget*> m_digitControls; // what random digit counts grays
    QCheckBox* m_kindChecks[5];
    QCheckBox* m_randomCheck;
    QCheckBox* m_fillAllCheck;
    QLabel* m_notebookLabel = nullptr;
};
