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

    void InsertColumn(int column, const QString& title, int width);
    void SetColumnWidth(int column, int width);
    void SetGridLines(bool on);
    void SetHeaderVisible(bool on);

    int GetItemCount() const { return rowCount(); }
    void DeleteAllItems();
    // Appends or inserts a row whose first cell is text; returns its index.
    int InsertItem(int row, const QString& text);
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    void SetItemTextColor(int row, int column, const QColor& color);

    // Selects the row (and only it) and scrolls it into view; selectionChanged
    // is not emitted for a selection made this way.
    void SelectItem(int row);
    int GetFirstSelectedItem() const;

signals:
    // The user (mouse or keys) made row the selected one.
    void rowSelected(int row);

private:
    QTableWidgetItem* cell(int row, int column);
    bool m_bSelecting = false;
};
