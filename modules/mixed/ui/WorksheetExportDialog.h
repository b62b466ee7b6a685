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
    WorksheetExportDialog(mixed::MixedSettings* settings, std::vector<mixed::Problem> problems,
                          QWidget* parent = nullptr);

    QButtonGroup* numberingGroup() const { return m_numbering; }
    QButtonGroup* blankGroup() const { return m_blank; }
    QButtonGroup* answerGroup() const { return m_answer; }
    QSlider* perLineSlider() const { return m_perLine; }
    QLabel* perLineLabel() const { return m_perLineValue; }
    QCheckBox* openCheck() const { return m_open; }
    QLabel* statusLabel() const { return m_status; }
    QProgressBar* progressBar() const { return m_progress; }

    // Writes the worksheet to path as a document (fileType 1), a text file (2)
    // or a PDF (3). On failure the user is told why and false is returned.
    bool exportTo(const QString& path, int fileType);

    // "打印": the PDF's pages, through the print dialog. Without a printer
    // the user is told so. True when the pages went to the printer.
    bool print();

public slots:
    // "导出": the file is written at once; the dialog closes a moment later.
    void accept() override;
    void reject() override;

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
    QButtonGroup* addRadioGroup(const QString& title, const QRect& box, const QStringList& texts, const QRect& button,
                                int selected);
    void storeChoices();
    void showProgress(int position, const QString& statusLabel);
    void finishExport(const QString& path);
    void setButtonsEnabled(bool enabled);

    mixed::MixedSettings* m_settings;
    std::vector<mixed::Problem> m_problems;
    QButtonGroup *m_numbering, *m_blank, *m_answer;
    QSlider* m_perLine;
    QLabel* m_perLineValue;
    QCheckBox* m_open;
    QLabel* m_status;
    QProgressBar* m_progress;
    bool m_finishing = false; // written; "导出完成！" stands before the dialog closes
};
