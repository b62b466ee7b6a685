/*
 * Wraps a table widget as a read-only list with single-row selection. Cells are created only when
 * something is written to them, through cell(). Changes of selection reach rowSelected through one
 * handler, which m_bSelecting silences while the code itself clears or selects rows.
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
        if (m_bSelecting)
            return;
        // Clearing the selection also lands here; it gives -1 and no signal.
        int row = GetFirstSelectedItem();
        if (row >= 0)
            emit rowSelected(row);
    });
}

void ProblemList::InsertColumn(int column, const QString& title, int width)
{
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(title));
    SetColumnWidth(column, width);
}

void ProblemList::SetColumnWidth(int column, int width)
{
    // A hidden column keeps its items, so its text can still be read and written.
    setColumnHidden(column, width <= 0);
    if (width > 0)
        setColumnWidth(column, width);
}

void ProblemList::SetGridLines(bool on) { setShowGrid(on); }

void ProblemList::SetHeaderVisible(bool on) { horizontalHeader()->setVisible(on); }

void ProblemList::DeleteAllItems()
{
    // Removing the selected row changes the selection, which must not be reported as the user's
    // choice.
    m_bSelecting = true;
    setRowCount(0);
    m_bSelecting = false;
}

int ProblemList::InsertItem(int row, const QString& text)
{
    // Out-of-range positions are pulled in: -1 inserts at the top, and anything past the end
    // appends. Callers should use the returned index.
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    SetItemText(row, 0, text);
    return row;
}

// Returns the cell's item, creating it on first use, or null when the position is outside the
// table. The table owns the new item, whose flags leave out editing.
QTableWidgetItem* ProblemList::cell(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, it);
    }
    return it;
}

void ProblemList::SetItemText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* it = cell(row, column))
        it->setText(text);
}

QString ProblemList::GetItemText(int row, int column) const
{
    // Reading creates nothing; a cell never written gives an empty string.
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void ProblemList::SetItemTextColor(int row, int column, const QColor& color)
{
    if (QTableWidgetItem* it = cell(row, column))
        it->setForeground(color);
}

void ProblemList::SelectItem(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_bSelecting = true;
    selectRow(row);
    // Moves the current cell along, so that arrow keys continue from this row, without touching
    // the selection just made.
    setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
    m_bSelecting = false;
    // Scrolling needs an item, so cell() makes one if the first column was never filled.
    scrollToItem(item(row, 0) ? item(row, 0) : cell(row, 0), QAbstractItemView::EnsureVisible);
}

int ProblemList::GetFirstSelectedItem() const
{
    const auto rows = selectionModel()->selectedRows();
    int first = -1;
    // The order of selectedRows() is not relied on; the lowest row wins, and -1 means none is
    // selected.
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}
