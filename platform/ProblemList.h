#pragma once
#include <QColor>
#include <QTableWidget>

// A report-style list: rows of text cells under columns of fixed widths, one
// selected row shown even without focus. A column of width 0 is hidden but
// keeps its cells, so screens can hold data beside what they show.
class ProblemList : public QTableWidget {
    Q_OBJECT
public:
    explicit ProblemList(QWidget* parent = nullptr);

    // Puts a column at index column with its heading and a width that stays.
    void addColumn(int column, const QString& title, int width);
    void setFixedColumnWidth(int column, int width);
    void setGridLines(bool on);
    void setHeaderVisible(bool on);

    void removeAllRows();
    // Appends or inserts a row whose first cell is text; returns its index.
    int insertTextRow(int row, const QString& text);
    void setCellText(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    void setCellColor(int row, int column, const QColor& color);

    // Selects the row (and only it) and scrolls it into view; selectionChanged
    // is not emitted for a selection made this way.
    void selectOnly(int row);
    int firstSelectedRow() const;

signals:
    // The user (mouse or keys) made row the selected one.
    void rowSelected(int row);

private:
    QTableWidgetItem* cell(int row, int column);
    bool m_selecting = false;
};
