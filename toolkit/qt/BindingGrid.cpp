// String grids: a table without headers; fixed rows and columns are cells
// painted like a header that cannot be selected or edited.
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <optional>

#include "Binding.h"
#include "BindingKinds.h"
#include "GridLook.h"
#include "PointerRouter.h"
#include "toolkit/StringGrid.h"

namespace tk::qt {

namespace {

// Draws the cells as usual and a thicker line under the rows it is asked to.
class LineBelowRowDelegate : public QStyledItemDelegate {
public:
    LineBelowRowDelegate(std::function<bool(int viewRow)> lineBelow, QObject* parent)
        : QStyledItemDelegate(parent)
        , lineBelow_(std::move(lineBelow))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (lineBelow_(index.row()))
            painter->fillRect(QRect(option.rect.left(), option.rect.bottom() - 1, option.rect.width() + 1, 3),
                option.palette.color(QPalette::Active, QPalette::WindowText));
    }

private:
    std::function<bool(int)> lineBelow_;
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
            titles_.reset(); // a court's type may follow its names
            showCellOf(col, row);
            if (look_ && look_->bands)
                layOutSoon(); // a longer text may need another band, the titles another line
            else
                showTitles();
        });
        keepConnection([&grid = grid_, id] { grid.cellChanged.disconnect(id); });
        QObject::connect(&view_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            const std::optional<QPoint> cell = modelCell(item->column(), item->row());
            if (!cell)
                return;
            const int col = cell->x(), row = cell->y();
            const QString text = item->text();
            userChange([this, col, row, text] { grid_.editCell(col, row, text); });
            showCellOf(col, row); // a refused text gives way to the cell's own
        });
        QObject::connect(&view_, &QTableWidget::currentCellChanged, this, [this](int viewRow, int viewCol) {
            const std::optional<QPoint> cell = modelCell(viewCol, viewRow);
            const int col = cell ? cell->x() : -1, row = cell ? cell->y() : -1;
            if (cell && row >= grid_.fixedRows() && col >= grid_.fixedCols())
                userChange([this, col, row] { grid_.select(col, row); });
            else
                refresh(); // fixed cells are not selectable: back to the model's cell
        });
        QObject::connect(&view_, &QTableWidget::cellDoubleClicked, this, [this](int viewRow, int viewCol) {
            if (bands_ > 1 && viewRow % bandRows() == 0 && look_->titleDoubleClicked)
                if (const int col = viewRow / bandRows() * perBand() + viewCol; col < grid_.colCount())
                    look_->titleDoubleClicked(col);
        });
        QObject::connect(view_.horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int col) {
            if (look_ && look_->titleDoubleClicked)
                look_->titleDoubleClicked(col);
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
            view_.setItemDelegate(new LineBelowRowDelegate(
                [this](int viewRow) {
                    return bands_ > 1 ? viewRow % bandRows() == look_->lineBelowRow + 1
                                      : viewRow == look_->lineBelowRow;
                },
                &view_));
        for (int r = 0; r < view_.rowCount(); ++r)
            for (int c = 0; c < view_.columnCount(); ++c)
                if (QTableWidgetItem* item = view_.item(r, c))
                    item->setTextAlignment(Qt::AlignCenter);
        refresh();
    }

    // Lays the grid out at the event loop's next turn, once however often
    // asked before it: a round published sets 44 places one by one.
    void layOutSoon()
    {
        if (layoutPending_)
            return;
        layoutPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (layoutPending_)
                    refresh();
            },
            Qt::QueuedConnection);
    }

    // The height of `bands` bands of rows just tall enough for their text,
    // at a width of `width`; or, `least`, with rows of the text's height
    // and titles without their margin.
    int heightIn(int bands, int width, bool least = false) const
    {
        const int per = (grid_.colCount() + bands - 1) / bands;
        int titles = 0;
        if (look_ && look_->columnTitle) {
            const int lines = titleLines((width - 2 * view_.frameWidth()) / per);
            titles = least ? tightTitleHeight(lines) : titleHeight(lines);
        }
        const int row = least ? QFontMetrics(view_.font()).height() : textRowHeight();
        return 2 * view_.frameWidth() + bands * (titles + grid_.rowCount() * row);
    }

    // The fewest bands that show every text whole at `width`, or the most
    // there may be when none does.
    int bandsForWholeText(int width) const
    {
        const int most = look_ && look_->bands ? std::clamp(grid_.colCount(), 1, MostBands) : 1;
        const int widest = widestText() + CellPadding;
        for (int b = 1; b < most; ++b)
            if (widest <= (width - 2 * view_.frameWidth()) / ((grid_.colCount() + b - 1) / b))
                return b;
        return most;
    }

private:
    static constexpr int MostBands = 4;
    // What a cell's text needs beside its width: the item's margins and the
    // grid line.
    static constexpr int CellPadding = 8;

    bool folded() const { return bands_ > 1; }
    int perBand() const { return (grid_.colCount() + bands_ - 1) / bands_; }
    // A band's rows: its titles and the model's rows.
    int bandRows() const { return grid_.rowCount() + 1; }

    // The view's cell (column, row) of a model's cell.
    QPoint viewCell(int col, int row) const
    {
        if (!folded())
            return { col, row };
        return { col % perBand(), col / perBand() * bandRows() + 1 + row };
    }
    // The model's cell (column, row) a view's cell shows, if any.
    std::optional<QPoint> modelCell(int viewCol, int viewRow) const
    {
        if (!folded())
            return QPoint(viewCol, viewRow);
        const int col = viewRow / bandRows() * perBand() + viewCol, row = viewRow % bandRows() - 1;
        if (row < 0 || col >= grid_.colCount())
            return std::nullopt;
        return QPoint(col, row);
    }

    int textRowHeight() const { return QFontMetrics(view_.font()).height() + 2; }
    int widestText() const
    {
        int widest = 0;
        for (int c = 0; c < grid_.colCount(); ++c)
            for (int r = 0; r < grid_.rowCount(); ++r)
                widest = std::max(widest, names_.width(view_.font(), grid_.cell(c, r)));
        return widest;
    }
    QFont titleFont() const
    {
        QFont bold = view_.font();
        bold.setBold(true);
        return bold;
    }
    int titleHeight(int lines) const { return lines * QFontMetrics(titleFont()).lineSpacing() + 6; }
    int tightTitleHeight(int lines) const { return lines * QFontMetrics(titleFont()).lineSpacing() + 2; }
    // A band's titles' height: their margin given up first when the room is
    // short, so that the rows keep their text's height.
    int fittedTitleHeight(int lines) const
    {
        const int rows = bands_ * grid_.rowCount() * QFontMetrics(view_.font()).height();
        return std::clamp((placement().height() - 2 * view_.frameWidth() - rows) / bands_, tightTitleHeight(lines),
            titleHeight(lines));
    }
    // The lines of the titles in columns of `width`: one when every title
    // fits on one, else as many as the longest has.
    int titleLines(int width) const
    {
        const QFont font = titleFont();
        int lines = 1;
        bool oneLine = true;
        for (const QString& title : titles()) {
            oneLine = oneLine && titleWidths_.width(font, oneLineTitle(title)) + 8 <= width;
            lines = std::max(lines, int(title.count(u'\n')) + 1);
        }
        return oneLine ? 1 : lines;
    }

    // Asked as the grid is laid out: its titles are asked anew too.
    QRect placement() const override
    {
        titles_.reset();
        return look_ && look_->placement ? look_->placement() : ControlBinding::placement();
    }

    // The column titles as the look gives them, kept while the grid is laid
    // out: the other rounds' layouts measure them too.
    const std::vector<QString>& titles() const
    {
        if (!titles_ || int(titles_->size()) != grid_.colCount()) {
            titles_.emplace();
            for (int c = 0; c < grid_.colCount(); ++c)
                titles_->push_back(look_->columnTitle(c));
        }
        return *titles_;
    }

    // The model's own point in the cell under a point of the view: the
    // middle of that cell as the model lays it out.
    QPoint modelPoint(QPoint at) const
    {
        if (!look_)
            return at;
        const int viewCol = view_.columnAt(at.x()), viewRow = view_.rowAt(at.y());
        const std::optional<QPoint> cell = viewCol < 0 || viewRow < 0 ? std::nullopt : modelCell(viewCol, viewRow);
        if (!cell)
            return { -1, -1 };
        const int w = grid_.defaultColWidth(), h = grid_.defaultRowHeight();
        return { cell->x() * w + w / 2, cell->y() * h + h / 2 };
    }

    // The column titles may follow the cells: asked again at every change.
    // A title of two lines shows on one, its lines joined, when every title
    // fits its column so.
    void showTitles()
    {
        if (!look_ || !look_->columnTitle)
            return;
        const QSignalBlocker block(&view_);
        const QFont bold = titleFont();
        const int cols = grid_.colCount();
        const int lines = titleLines(view_.columnWidth(0));
        for (int c = 0; c < cols; ++c) {
            QString title = titles()[size_t(c)];
            if (lines == 1)
                title = oneLineTitle(title);
            QTableWidgetItem* item = nullptr;
            if (folded()) {
                const QPoint at = viewCell(c, -1);
                item = view_.item(at.y(), at.x());
            } else {
                item = view_.horizontalHeaderItem(c);
                if (!item) {
                    item = new QTableWidgetItem;
                    view_.setHorizontalHeaderItem(c, item);
                }
            }
            if (item && item->text() != title)
                item->setText(title);
        }
        QHeaderView* header = view_.horizontalHeader();
        if (header->font() != bold)
            header->setFont(bold);
        const int height = fittedTitleHeight(lines);
        if (titleHeight_ != height || (!folded() && header->height() != height)) {
            titleHeight_ = height;
            if (!folded())
                header->setFixedHeight(height);
            showCellSizes();
        }
    }

    // The look's bands, titles and cell sizes, from the widget's rectangle.
    void showLook()
    {
        const QRect room = placement();
        int bands = bandsForWholeText(room.width());
        while (bands > 1 && heightIn(bands, room.width(), true) > room.height())
            --bands;
        if (bands != bands_) {
            bands_ = bands;
            showAllCells();
        }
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
        for (int c = 0; c < cols; ++c)
            if (view_.columnWidth(c) != share(width, cols, c))
                view_.setColumnWidth(c, share(width, cols, c));
        auto setRowHeight = [this](int r, int h) {
            if (view_.rowHeight(r) != h)
                view_.setRowHeight(r, h);
        };
        if (folded()) {
            // Each band's titles keep their height; the rows share the rest.
            const int titles = look_->columnTitle ? std::max(titleHeight_, 0) : 0;
            const int places = bands_ * grid_.rowCount();
            const int height = room.height() - frame - bands_ * titles;
            for (int r = 0, place = 0; r < rows; ++r)
                setRowHeight(r, r % bandRows() == 0 ? titles : share(height, places, place++));
            return;
        }
        const int height = room.height() - frame - (look_->columnTitle ? header->height() : 0);
        for (int r = 0; r < rows; ++r)
            setRowHeight(r, share(height, rows, r));
    }

    // Every cell anew, in the bands the look has now.
    void showAllCells()
    {
        const QSignalBlocker block(&view_);
        view_.clearContents();
        const int rows = grid_.rowCount(), cols = grid_.colCount();
        view_.setRowCount(folded() ? bands_ * bandRows() : rows);
        view_.setColumnCount(folded() ? perBand() : cols);
        view_.horizontalHeader()->setVisible(!folded() && look_->columnTitle);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                showCell(c, r);
        if (!folded())
            return;
        // The bands' titles, and the places past the last column, which
        // show nothing.
        for (int r = 0; r < view_.rowCount(); ++r)
            for (int c = 0; c < view_.columnCount(); ++c) {
                if (view_.item(r, c))
                    continue;
                auto* item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled);
                if (r % bandRows() == 0) {
                    item->setBackground(view_.palette().button());
                    item->setFont(titleFont());
                    item->setTextAlignment(Qt::AlignCenter);
                } else {
                    item->setFlags(Qt::NoItemFlags);
                }
                view_.setItem(r, c, item);
            }
        titleHeight_ = -1;
    }

    void showModel() override
    {
        layoutPending_ = false;
        showTextWhenDisabled();
        const int rows = grid_.rowCount(), cols = grid_.colCount();
        const bool fixedChanged = grid_.fixedRows() != shownFixedRows_ || grid_.fixedCols() != shownFixedCols_
            || grid_.editable() != shownEditable_;
        if (look_ && look_->bands) {
            // The view's cells need not match the model's: laid out anew.
            if (rows != shownRows_ || cols != shownCols_ || fixedChanged) {
                shownRows_ = rows;
                shownCols_ = cols;
                shownFixedRows_ = grid_.fixedRows();
                shownFixedCols_ = grid_.fixedCols();
                shownEditable_ = grid_.editable();
                bands_ = 1;
                showAllCells();
            }
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    showCellOf(c, r);
        } else if (rows != view_.rowCount() || cols != view_.columnCount() || fixedChanged) {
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
        if (row >= grid_.fixedRows() && col >= grid_.fixedCols() && row < rows && col < cols) {
            const QPoint at = viewCell(col, row);
            if (view_.currentRow() != at.y() || view_.currentColumn() != at.x())
                view_.setCurrentCell(at.y(), at.x());
        }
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
        if (col >= grid_.colCount() || row >= grid_.rowCount())
            return; // out of sight
        const QPoint at = viewCell(col, row);
        if (at.x() >= view_.columnCount() || at.y() >= view_.rowCount())
            return;
        const QSignalBlocker block(&view_);
        showCell(col, row);
    }

    void showCell(int col, int row)
    {
        const QPoint at = viewCell(col, row);
        QTableWidgetItem* item = view_.item(at.y(), at.x());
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
            view_.setItem(at.y(), at.x(), item);
        }
        if (item->text() != grid_.cell(col, row))
            item->setText(grid_.cell(col, row));
    }

    StringGrid& grid_;
    QTableWidget& view_;
    int shownFixedRows_ = -1, shownFixedCols_ = -1;
    bool shownEditable_ = false;
    int shownColWidth_ = -1, shownRowHeight_ = -1;
    int shownRows_ = -1, shownCols_ = -1;
    int bands_ = 1;
    int titleHeight_ = -1;
    bool layoutPending_ = false;
    std::optional<GridLook> look_;

    // The widths of texts in a font, kept: a layout measures every name and
    // title of the four rounds, and most of them have not changed.
    class TextWidths {
    public:
        int width(const QFont& font, const QString& text) const
        {
            if (font != font_ || widths_.size() > 4096) {
                widths_.clear();
                font_ = font;
            }
            if (const auto it = widths_.constFind(text); it != widths_.cend())
                return *it;
            const int w = QFontMetrics(font).horizontalAdvance(text);
            widths_.insert(text, w);
            return w;
        }

    private:
        mutable QFont font_;
        mutable QHash<QString, int> widths_;
    };
    TextWidths names_, titleWidths_;
    mutable std::optional<std::vector<QString>> titles_;
};

} // namespace

void setGridLook(QWidget& widget, GridLook look)
{
    if (auto* binding = dynamic_cast<StringGridBinding*>(bindingOf(widget)))
        binding->setLook(std::move(look));
}

int wholeTextHeight(QWidget& widget, int width)
{
    auto* binding = dynamic_cast<StringGridBinding*>(bindingOf(widget));
    return binding ? binding->heightIn(binding->bandsForWholeText(width), width) : widget.height();
}

int oneBandHeight(QWidget& widget, int width)
{
    auto* binding = dynamic_cast<StringGridBinding*>(bindingOf(widget));
    return binding ? binding->heightIn(1, width) : widget.height();
}

int leastWholeTextHeight(QWidget& widget, int width)
{
    auto* binding = dynamic_cast<StringGridBinding*>(bindingOf(widget));
    return binding ? binding->heightIn(binding->bandsForWholeText(width), width, true) : widget.height();
}

int leastOneBandHeight(QWidget& widget, int width)
{
    auto* binding = dynamic_cast<StringGridBinding*>(bindingOf(widget));
    return binding ? binding->heightIn(1, width, true) : widget.height();
}

void layOutGridSoon(QWidget& widget)
{
    if (auto* binding = dynamic_cast<StringGridBinding*>(bindingOf(widget)))
        binding->layOutSoon();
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
