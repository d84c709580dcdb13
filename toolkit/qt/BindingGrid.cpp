// String grids: a table without headers; fixed rows and columns are cells
// painted like a header that cannot be selected or edited.
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <optional>

#include "Binding.h"
#include "BindingKinds.h"
#include "GridLook.h"
#include "PointerRouter.h"
#include "toolkit/StringGrid.h"

namespace tk::qt {

namespace {

// Draws the cells as usual and a thicker line under one row.
class LineBelowRowDelegate : public QStyledItemDelegate {
public:
    LineBelowRowDelegate(int row, QObject* parent)
        : QStyledItemDelegate(parent)
        , row_(row)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.row() == row_)
            painter->fillRect(QRect(option.rect.left(), option.rect.bottom() - 1, option.rect.width() + 1, 3),
                option.palette.color(QPalette::Active, QPalette::WindowText));
    }

private:
    int row_;
};

// A column title's lines on one line, empty ones left out.
QString oneLineTitle(const QString& title)
{
    return title.split(u'\n', Qt::SkipEmptyParts).join(QStringLiteral(" · "));
}

// Splits `total` pixels into `parts` sizes that differ by one at most.
int share(int total, int parts, int i)
{
    return total * (i + 1) / parts - total * i / parts;
}

class StringGridBinding : public ControlBinding {
public:
    StringGridBinding(StringGrid& model, QTableWidget& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Base)
        , grid_(model)
        , view_(widget)
    {
        const int id = grid_.cellChanged.connect([this](int col, int row) {
            showCellOf(col, row);
            showTitles();
        });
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
        new PointerRouter(*this, grid_, view_, runtime, {}, [this](QPoint at) { return modelPoint(at); });
    }

    void setLook(GridLook look)
    {
        look_ = std::move(look);
        QHeaderView* header = view_.horizontalHeader();
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setVisible(bool(look_->columnTitle));
        if (look_->lineBelowRow >= 0)
            view_.setItemDelegate(new LineBelowRowDelegate(look_->lineBelowRow, &view_));
        for (int r = 0; r < view_.rowCount(); ++r)
            for (int c = 0; c < view_.columnCount(); ++c)
                if (QTableWidgetItem* item = view_.item(r, c))
                    item->setTextAlignment(Qt::AlignCenter);
        refresh();
    }

private:
    QRect placement() const override
    {
        return look_ && look_->placement ? look_->placement() : ControlBinding::placement();
    }

    // The model's own point in the cell under a point of the view: the
    // middle of that cell as the model lays it out.
    QPoint modelPoint(QPoint at) const
    {
        if (!look_)
            return at;
        const int col = view_.columnAt(at.x()), row = view_.rowAt(at.y());
        if (col < 0 || row < 0)
            return { -1, -1 };
        const int w = grid_.defaultColWidth(), h = grid_.defaultRowHeight();
        return { col * w + w / 2, row * h + h / 2 };
    }

    // The column titles may follow the cells: asked again at every change.
    // A title of two lines shows on one, its lines joined, when every title
    // fits its column so.
    void showTitles()
    {
        if (!look_ || !look_->columnTitle)
            return;
        const QSignalBlocker block(&view_);
        QFont bold = view_.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int cols = view_.columnCount();
        QStringList titles;
        bool oneLine = true;
        for (int c = 0; c < cols; ++c) {
            titles << look_->columnTitle(c);
            const QString joined = oneLineTitle(titles.back());
            oneLine = oneLine && metrics.horizontalAdvance(joined) + 8 <= view_.columnWidth(c);
        }
        int lines = 1;
        for (QString& title : titles) {
            if (oneLine)
                title = oneLineTitle(title);
            lines = std::max(lines, int(title.count(u'\n')) + 1);
        }
        for (int c = 0; c < cols; ++c) {
            QTableWidgetItem* item = view_.horizontalHeaderItem(c);
            if (!item) {
                item = new QTableWidgetItem;
                view_.setHorizontalHeaderItem(c, item);
            }
            if (item->text() != titles[c])
                item->setText(titles[c]);
        }
        QHeaderView* header = view_.horizontalHeader();
        if (header->font() != bold)
            header->setFont(bold);
        const int height = lines * metrics.lineSpacing() + 6;
        if (header->height() != height) {
            header->setFixedHeight(height);
            showCellSizes();
        }
    }

    // The look's titles and cell sizes, from the widget's rectangle.
    void showLook()
    {
        showCellSizes();
        showTitles(); // after the sizes: whether a title fits on one line
    }

    void showCellSizes()
    {
        const int cols = view_.columnCount(), rows = view_.rowCount();
        const QHeaderView* header = view_.horizontalHeader();
        const QRect room = placement();
        const int frame = 2 * view_.frameWidth();
        const int width = room.width() - frame;
        const int height = room.height() - frame - (look_->columnTitle ? header->height() : 0);
        for (int c = 0; c < cols; ++c)
            if (view_.columnWidth(c) != share(width, cols, c))
                view_.setColumnWidth(c, share(width, cols, c));
        for (int r = 0; r < rows; ++r)
            if (view_.rowHeight(r) != share(height, rows, r))
                view_.setRowHeight(r, share(height, rows, r));
    }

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
        if (look_)
            showLook();
        else if (shownColWidth_ != grid_.defaultColWidth()) {
            for (int c = 0; c < cols; ++c)
                view_.setColumnWidth(c, grid_.defaultColWidth());
            shownColWidth_ = grid_.defaultColWidth();
        }
        if (!look_ && shownRowHeight_ != grid_.defaultRowHeight()) {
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
            if (look_)
                item->setTextAlignment(Qt::AlignCenter);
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
    std::optional<GridLook> look_;
};

} // namespace

void setGridLook(QWidget& widget, GridLook look)
{
    if (auto* binding = dynamic_cast<StringGridBinding*>(bindingOf(widget)))
        binding->setLook(std::move(look));
}

void refreshGridLook(QWidget& widget)
{
    if (ControlBinding* binding = bindingOf(widget))
        binding->refresh();
}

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
