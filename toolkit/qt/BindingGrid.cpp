// String grids: a table without headers; fixed rows and columns are cells
// painted like a header that cannot be selected or edited.
#include <QHeaderView>
#include <QPalette>
#include <QTableWidget>

#include "Binding.h"
#include "BindingKinds.h"
#include "PointerRouter.h"
#include "toolkit/StringGrid.h"

namespace tk::qt {

namespace {

class StringGridBinding : public ControlBinding {
public:
    StringGridBinding(StringGrid& model, QTableWidget& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Base)
        , grid_(model)
        , view_(widget)
    {
        const int id = grid_.cellChanged.connect([this](int col, int row) { showCellOf(col, row); });
        keepConnection([&grid = grid_, id] { grid.cellChanged.disconnect(id); });
        QObject::connect(&view_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            const int col = item->column(), row = item->row();
            const QString text = item->text();
            userChange([this, col, row, text] { grid_.editCell(col, row, text); });
            showCellOf(col, row); // a refused text gives way to the cell's own
        });
        QObject::connect(&view_, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
            if (row >= grid_.fixedRows() && col >= grid_.fixedCols())
                userChange([this, col, row] { grid_.select(col, row); });
            else
                refresh(); // fixed cells are not selectable: back to the model's cell
        });
        new PointerRouter(*this, grid_, view_, runtime);
    }

private:
    void showModel() override
    {
        showTextWhenDisabled();
        const int rows = grid_.rowCount(), cols = grid_.colCount();
        const bool fixedChanged = grid_.fixedRows() != shownFixedRows_ || grid_.fixedCols() != shownFixedCols_
            || grid_.editable() != shownEditable_;
        if (rows != view_.rowCount() || cols != view_.columnCount() || fixedChanged) {
            if (fixedChanged)
                view_.clearContents(); // every cell anew, with its new flags
            const int oldRows = fixedChanged ? 0 : view_.rowCount(), oldCols = fixedChanged ? 0 : view_.columnCount();
            view_.setRowCount(rows);
            view_.setColumnCount(cols);
            shownFixedRows_ = grid_.fixedRows();
            shownFixedCols_ = grid_.fixedCols();
            shownEditable_ = grid_.editable();
            // Only cells that came into view; the rest are kept current by
            // cellChanged.
            for (int r = 0; r < rows; ++r)
                for (int c = (r < oldRows ? oldCols : 0); c < cols; ++c)
                    showCell(c, r);
            shownColWidth_ = shownRowHeight_ = -1;
        }
        if (shownColWidth_ != grid_.defaultColWidth()) {
            for (int c = 0; c < cols; ++c)
                view_.setColumnWidth(c, grid_.defaultColWidth());
            shownColWidth_ = grid_.defaultColWidth();
        }
        if (shownRowHeight_ != grid_.defaultRowHeight()) {
            for (int r = 0; r < rows; ++r)
                view_.setRowHeight(r, grid_.defaultRowHeight());
            shownRowHeight_ = grid_.defaultRowHeight();
        }
        view_.setEditTriggers(grid_.editable() ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed
                                               : QAbstractItemView::NoEditTriggers);
        view_.setShowGrid(grid_.gridLines());
        const int row = grid_.row(), col = grid_.col();
        if (row >= grid_.fixedRows() && col >= grid_.fixedCols() && row < rows && col < cols
            && (view_.currentRow() != row || view_.currentColumn() != col))
            view_.setCurrentCell(row, col);
    }

    // A grid that takes no input (an older round) is still read: its names
    // keep their colour instead of the style's grey, which vanishes on a
    // silver grid.
    void showTextWhenDisabled()
    {
        QPalette palette = view_.palette();
        const QColor text = palette.color(QPalette::Active, QPalette::Text);
        if (palette.color(QPalette::Disabled, QPalette::Text) == text)
            return;
        palette.setColor(QPalette::Disabled, QPalette::Text, text);
        view_.setPalette(palette);
    }

    void showCellOf(int col, int row)
    {
        if (col >= view_.columnCount() || row >= view_.rowCount())
            return; // out of sight
        const QSignalBlocker block(&view_);
        showCell(col, row);
    }

    void showCell(int col, int row)
    {
        QTableWidgetItem* item = view_.item(row, col);
        if (!item) {
            item = new QTableWidgetItem;
            const bool fixed = row < grid_.fixedRows() || col < grid_.fixedCols();
            if (fixed) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(view_.palette().button());
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable
                    | (grid_.editable() ? Qt::ItemIsEditable : Qt::NoItemFlags));
            }
            view_.setItem(row, col, item);
        }
        if (item->text() != grid_.cell(col, row))
            item->setText(grid_.cell(col, row));
    }

    StringGrid& grid_;
    QTableWidget& view_;
    int shownFixedRows_ = -1, shownFixedCols_ = -1;
    bool shownEditable_ = false;
    int shownColWidth_ = -1, shownRowHeight_ = -1;
};

} // namespace

QWidget* createStringGrid(StringGrid& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QTableWidget(&parent);
    for (QHeaderView* header : { widget->horizontalHeader(), widget->verticalHeader() }) {
        header->hide();
        header->setMinimumSectionSize(0);
    }
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    widget->setSelectionBehavior(QAbstractItemView::SelectItems);
    widget->setWordWrap(false);
    (new StringGridBinding(model, *widget, runtime))->refresh();
    return widget;
}

} // namespace tk::qt
