#pragma once
#include <cstdint>
#include <vector>

#include "Control.h"

namespace tk {

// Grid of text cells. A cell never written reads as empty; a cell written
// beyond the shown columns or rows is kept (out of sight) without harm.
// Reducing the row count drops the rows beyond it.
class StringGrid : public Control {
public:
    using Control::Control;

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    void setColCount(int n);
    void setRowCount(int n);
    // Fixed rows and columns are header cells: not selectable, not editable.
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    void setFixedCols(int n) { assign(fixedCols_, n); }
    void setFixedRows(int n) { assign(fixedRows_, n); }

    const QString& cell(int col, int row) const
    {
        if (row < 0 || col < 0 || row >= static_cast<int>(cells_.size()))
            return empty_;
        const auto& r = cells_[row];
        return col < static_cast<int>(r.size()) ? r[col] : empty_;
    }
    // The text is taken by value: a caller may pass another cell of this
    // grid (grid.setCell(c, r, grid.cell(c2, r2))), and a row that grows
    // here would leave a reference to that cell dangling.
    void setCell(int col, int row, QString text);
    // Goes up with every change of a cell's text or of the row count: the
    // same revision, the same cells.
    uint64_t revision() const { return revision_; }
    // A user's typed text for a cell: OnValidateEdit may refuse it (it tells
    // the user why), and the cell keeps its text. Code's setCell is never
    // refused.
    std::function<bool(int col, int row, const QString& text)> OnValidateEdit;
    bool editCell(int col, int row, QString text);

    // Column width and row height in pixels (all columns and rows alike
    // unless set one by one).
    int defaultColWidth() const { return colWidth_; }
    int defaultRowHeight() const { return rowHeight_; }
    void setDefaultColWidth(int w);
    void setDefaultRowHeight(int h);

    // The cell under a point of the client area: each column takes its
    // width and each row its height, grid line included. False outside the
    // cells.
    bool cellAt(int x, int y, int& col, int& row) const;

    // Selected cell.
    int col() const { return selCol_; }
    int row() const { return selRow_; }
    void select(int col, int row);

    // Cells take typing.
    bool editable() const { return editable_; }
    void setEditable(bool e) { assign(editable_, e); }
    bool gridLines() const { return gridLines_; }
    void setGridLines(bool g) { assign(gridLines_, g); }

    // Tells the views which cell changed (changed() covers everything else).
    Signal<int, int> cellChanged;
    Handler OnSelectCell;

protected:
    // A left press selects the cell under the pointer (not a fixed one).
    void pressed(MouseButton button, ShiftState shift, int x, int y) override;

private:
    int cols_ = 5, rows_ = 5;
    int colWidth_ = 64, rowHeight_ = 24;
    int selCol_ = 0, selRow_ = 0;
    int fixedCols_ = 0, fixedRows_ = 0;
    bool editable_ = false;
    bool gridLines_ = true;
    std::vector<std::vector<QString>> cells_;
    uint64_t revision_ = 0;
    static const QString empty_;
};

} // namespace tk
