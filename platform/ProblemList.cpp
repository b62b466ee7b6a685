/*
 * Keeps a read-only table that makes its cells on demand and tells the user's selection from the
 * program's. removeAllRows() and selectOnly() set m_selecting while they work, and the selection
 * handler stays silent during that time, so rowSelected is not emitted for their changes. Columns
 * must be added before rows are filled, because writing to a cell outside the table does nothing.
 */
#include "ProblemList.h"

#include <QHeaderView>

#include <algorithm>

ProblemList::ProblemList(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Keep the selected row clearly highlighted when focus moves to the answer edit.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_selecting)
            return;
        // Clearing the selection also arrives here; the row is then -1 and nothing is emitted.
        int row = firstSelectedRow();
        if (row >= 0)
            emit rowSelected(row);
    });
}

void ProblemList::addColumn(int column, const QString& title, int width)
{
    // Columns from this index on move one to the right, so later calls must use the new indexes.
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(title));
    setFixedColumnWidth(column, width);
}

void ProblemList::setFixedColumnWidth(int column, int width)
{
    // A width of 0 or less only hides the column; a positive one shows it again.
    setColumnHidden(column, width <= 0);
    if (width > 0)
        setColumnWidth(column, width);
}

void ProblemList::setGridLines(bool on) { setShowGrid(on); }

void ProblemList::setHeaderVisible(bool on) { horizontalHeader()->setVisible(on); }

void ProblemList::removeAllRows()
{
    // Removing rows also drops the selection, which must not pass for a choice of the user.
    // Columns and headings stay.
    m_selecting = true;
    setRowCount(0);
    m_selecting = false;
}

int ProblemList::insertTextRow(int row, const QString& text)
{
    // With 5 rows, 99 becomes 5 and appends, and -1 becomes 0; callers need the returned index,
    // not the one they passed.
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    setCellText(row, 0, text);
    return row;
}

QTableWidgetItem* ProblemList::cell(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QTableWidgetItem* it = item(row, column);
    // A new row has no items yet. The one made here lacks the editable flag, and setItem() gives
    // its ownership to the table.
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, it);
    }
    return it;
}

void ProblemList::setCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* it = cell(row, column))
        it->setText(text);
}

QString ProblemList::cellText(int row, int column) const
{
    // Reads without cell(), so a query creates no item; an unfilled cell gives an empty string.
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void ProblemList::setCellColor(int row, int column, const QColor& color)
{
    if (QTableWidgetItem* it = cell(row, column))
        it->setForeground(color);
}

void ProblemList::selectOnly(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_selecting = true;
    selectRow(row);
    // The row is already selected; NoUpdate moves the current cell to column 0 without changing
    // that selection.
    setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
    m_selecting = false;
    scrollToItem(item(row, 0) ? item(row, 0) : cell(row, 0), QAbstractItemView::EnsureVisible);
}

int ProblemList::firstSelectedRow() const
{
    const auto rows = selectionModel()->selectedRows();
    // The order of selectedRows() is not relied on: the lowest row wins, and -1 means none is
    // selected.
    int first = -1;
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}
