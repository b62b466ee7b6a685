#pragma once
#include "modules/mixed/model/MixedSettings.h"
#include "modules/mixed/model/ProblemGenerator.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QPrinter;
class QCheckBox;
class QLabel;
class QProgressBar;
class QSlider;

// Where worksheets go until one is saved: the desktop, else the documents
// folder, else the home folder (never the program's working folder).
QString defaultExportFolder();

// "四则混合运算-导出题目": writes the current problem set as a worksheet
// (a Word document, a text file or a printable PDF) in the chosen numbering,
// blank and answer styles, or prints the PDF's pages. The choices and the
// last file are remembered in the settings record.
class WorksheetExportDialog : public QDialog {
    Q_OBJECT
public:
    WorksheetExportDialog(mixed::MixedSettings* settings, std::vector<mixed::Problem> problems, QWidget* parent = nullptr);

    QButtonGroup* numberingGroup() const { return m_pNumbering; }
    QButtonGroup* blankGroup() const { return m_pBlank; }
    QButtonGroup* answerGroup() const { return m_pAnswer; }
    QSlider* perLineSlider() const { return m_pPerLine; }
    QLabel* perLineLabel() const { return m_pPerLineValue; }
    QCheckBox* openCheck() const { return m_pOpen; }
    QLabel* statusLabel() const { return m_pStatus; }
    QProgressBar* progressBar() const { return m_pProgress; }

    // Writes the worksheet to path as a document (fileType 1), a text file (2)
    // or a PDF (3). On failure the user is told why and false is returned.
    bool exportTo(const QString& path, int fileType);

    // "打印": the PDF's pages, through the print dialog. Without a printer
    // the user is told so. True when the pages went to the printer.
    bool print();

public slots:
    void accept() override; // "导出"

protected:
    // The save dialog; returns the chosen path (empty when cancelled) and its file type.
    virtual QString chooseFile(int* fileType);
    // The print dialog on printer; false when cancelled. Only asked when a
    // printer exists (hasPrinter).
    virtual bool choosePrinter(QPrinter& printer);
    virtual bool hasPrinter() const;
    virtual void tell(const QString& text);
    virtual void openExported(const QString& path);

private:
    QButtonGroup* addRadioGroup(const QString& title, QRect groupDlu, const QStringList& texts, int x, int selected);
    void storeChoices();
    void showProgress(int position, const QString& statusLabel);

    mixed::MixedSettings* m_pSettings;
    std::vector<mixed::Problem> m_problems;
    QButtonGroup *m_pNumbering, *m_pBlank, *m_pAnswer;
    QSlider* m_pPerLine;
    QLabel* m_pPerLineValue;
    QCheckBox* m_pOpen;
    QLabel* m_pStatus;
    QProgressBar* m_pProgress;
};
