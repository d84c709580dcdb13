/*
 * Keeps the texts in rows that grow only when a non-empty text is written, apart from the column
 * and row counts. setCell raises the revision and signals cellChanged only for a real change.
 * editCell puts typed text through OnValidateEdit first, and a left press reaches select() by way
 * of cellAt().
 */
#include "StringGrid.h"

#include "Failure.h"

namespace tk {

const QString StringGrid::empty_;

void StringGrid::setColCount(int n)
{
    assign(cols_, std::max(n, 0));
}

void StringGrid::setRowCount(int n)
{
    n = std::max(n, 0);
    if (n == rows_)
        return;
    rows_ = n;
    ++revision_;
    // Dropped texts do not come back: raising the count again shows those rows empty.
    if (static_cast<int>(cells_.size()) > n)
        cells_.resize(n);
    changed();
}

void StringGrid::setCell(int col, int row, QString text)
{
    if (col < 0 || row < 0)
        throw IndexError(QStringLiteral("Gitterindeks uden for området (%1, %2)").arg(col).arg(row));
    if (row >= static_cast<int>(cells_.size())) {
        if (text.isEmpty())
            return;
        cells_.resize(row + 1);
    }
    auto& r = cells_[row];
    if (col >= static_cast<int>(r.size())) {
        if (text.isEmpty())
            return;
        r.resize(col + 1);
    }
    if (r[col] == text)
        return;
    r[col] = std::move(text);
    ++revision_;
    cellChanged(col, row);
}

bool StringGrid::editCell(int col, int row, QString text)
{
    if (text != cell(col, row) && OnValidateEdit && !OnValidateEdit(col, row, text))
        return false;
    setCell(col, row, std::move(text));
    return true;
}

void StringGrid::setDefaultColWidth(int w)
{
    assign(colWidth_, w);
}

void StringGrid::setDefaultRowHeight(int h)
{
    assign(rowHeight_, h);
}

void StringGrid::select(int col, int row)
{
    if (col == selCol_ && row == selRow_)
        return;
    // Both fields are set before changed() and OnSelectCell, so a handler reads the new cell from
    // col() and row().
    selCol_ = col;
    selRow_ = row;
    changed();
    fire(OnSelectCell);
}

} // namespace tk

namespace tk {

bool StringGrid::cellAt(int x, int y, int& col, int& row) const
{
    if (x < 0 || y < 0 || colWidth_ <= 0 || rowHeight_ <= 0)
        return false;
    // With cells of 64 by 24, the point (130, 50) gives column 2, row 2. The outputs are written
    // only on success.
    const int c = x / colWidth_, r = y / rowHeight_;
    if (c >= cols_ || r >= rows_)
        return false;
    col = c;
    row = r;
    return true;
}

void StringGrid::pressed(MouseButton button, ShiftState, int x, int y)
{
    int col = 0, row = 0;
    if (button == MouseButton::Left && cellAt(x, y, col, row) && col >= fixedCols_ && row >= fixedRows_)
        select(col, row);
}

} // namespace tk
