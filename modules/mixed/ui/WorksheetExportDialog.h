#pragma once
#include "modules/mixed/model/MixedSettings.h"
#include "modules/mixed/model/ProblemGenerator.h"
#include "pdf/MixedSheet.h"
#include "record/sync/ClassDirectory.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QButtonGroup;
class QPrinter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;

// Where worksheets go until one is saved: the desktop, else the documents
// folder, else the home folder (never the program's working folder).
QString defaultExportFolder();

// "四则混合运算-导出题目": writes the current problem set as a worksheet
// (a Word document, a text file or a printable PDF) in the chosen numbering,
// blank and answer styles, or prints the PDF's pages. The choices and the
// last file are remembered in the settings record. The set may be made
// longer (up to 500, the problems added made from the settings); a PDF or a
// print may have a title and subtitle, a number of problems a page and of
// columns, be a 口算 card, carry a 家长签字 field, and be a class set: a
// sheet for every pupil of a class (from the school server when one is
// configured, else from a CSV list) with problems of its own, then the keys.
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
    QLineEdit* titleEdit() const { return m_title; }
    QLineEdit* subtitleEdit() const { return m_subtitle; }
    QSpinBox* countSpin() const { return m_count; }
    QSpinBox* perPageSpin() const { return m_perPage; }
    QSpinBox* columnsSpin() const { return m_columns; }
    QCheckBox* cardCheck() const { return m_card; }
    QCheckBox* signatureCheck() const { return m_signature; }
    QCheckBox* classCheck() const { return m_classSet; }
    QComboBox* classCombo() const { return m_classes; }
    QPushButton* classFileButton() const { return m_classFile; }
    QLabel* classFileLabel() const { return m_classFileName; }

    // The problems the sheet holds: the practice's set, cut to the chosen
    // count or made longer from the settings (one-step problems for a card).
    std::vector<mixed::Problem> problemsToExport() const;
    // What the PDF and the printer get, the class set's pupils included.
    pdfsheet::Sheet pdfSheet() const;

    // Writes the worksheet to path as a document (fileType 1), a text file (2)
    // or a PDF (3). On failure the user is told why and false is returned.
    bool exportTo(const QString& path, int fileType);

    // "打印": the PDF's pages, through the print dialog. Without a printer
    // the user is told so. True when the pages went to the printer: the
    // status then says so and the dialog closes a moment later.
    bool print();

    // "选择名单…": reads a class list (as 'school import' reads it); false
    // after telling what is wrong.
    bool takeClassFile(const QString& path);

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
    // The class lists come from the school server when one is configured.
    virtual bool hasClassServer() const;
    using ClassesRead = std::function<void(bool ok, const QList<SchoolClass>& lists, const QString& error)>;
    virtual void fetchClasses(const ClassesRead& done);
    virtual QString chooseClassFile();

private:
    QButtonGroup* addRadioGroup(const QString& title, const QRect& box, const QStringList& texts, const QRect& button,
                                int selected);
    void storeChoices();
    void showProgress(int position, const QString& statusLabel);
    void finishExport(const QString& path);
    void setButtonsEnabled(bool enabled);
    void addPdfChoices(int top);
    void addClassChoice(int top);
    void classSetToggled(bool on);
    void showClasses(bool ok, const QList<SchoolClass>& lists);
    void cardToggled(bool on);
    void closeSoon(const QString& message, const std::function<void()>& then);
    QStringList classPupils() const;
    bool classSetReady(int fileType);
    pdfsheet::MixedLayout pdfLayout() const;
    std::vector<mixed::Problem> freshProblems(std::uint32_t seed, int count) const;

    mixed::MixedSettings* m_settings;
    std::vector<mixed::Problem> m_problems;
    QButtonGroup *m_numbering, *m_blank, *m_answer;
    QSlider* m_perLine;
    QLabel* m_perLineValue;
    QCheckBox* m_open;
    QLabel* m_status;
    QProgressBar* m_progress;
    QLineEdit *m_title, *m_subtitle;
    QSpinBox *m_count, *m_perPage, *m_columns;
    QCheckBox *m_card, *m_signature, *m_classSet;
    QComboBox* m_classes;
    QPushButton* m_classFile;
    QLabel* m_classFileName;
    QList<SchoolClass> m_schoolClasses;
    QStringList m_filePupils;
    bool m_classesAsked = false;
    std::uint32_t m_seed = 0; // problems added to the set, and each pupil's (+ n), alike in export and print
    bool m_finishing = false; // written; "导出完成！" stands before the dialog closes
};
