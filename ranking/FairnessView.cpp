/*
 * Shows the window's fairness report as a sortable table above two bar charts. fill() rebuilds the
 * table when the view is made and whenever the window signals a changed report. After a fill or a
 * sort, followTable() reads the names in the table's order and hands the chart the matching report
 * rows. The chart keeps pointers to those rows, so replacing the report must always be followed by
 * a new fill.
 */
#include "ranking/FairnessView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "ranking/FairnessWindow.h"
#include "toolkit/DanishOrder.h"
#include "toolkit/qt/FormView.h"

namespace kv {

namespace {

using fairness::Column;

using fairness::Row;

// QString::number() writes a point whatever the locale and no thousands separators, so swapping
// that one character is enough: 12.5 becomes 12,5.
QString danskTal(double v, int decimaler)
{
    return QString::number(v, 'f', decimaler).replace(u'.', u',');
}

// Numbers sort as numbers, an empty cell before every number; names and
// other texts in Danish order; equal cells in team order, so that a table
// made anew keeps the order the organiser chose.
class Celle : public QTableWidgetItem {
public:
    Celle(const QString& text, std::optional<double> tal, int holdOrden)
        : QTableWidgetItem(text)
        , tal_(tal)
        , holdOrden_(holdOrden)
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // The unrounded numbers are compared, so 33.31 comes before 33.33 although both are shown as
    // 33,3. Text cells carry no number, tie here and go on to the Danish comparison. Qt swaps the
    // operands for a descending sort, which puts empty cells last and equal ones in reverse team
    // order.
    bool operator<(const QTableWidgetItem& other) const override
    {
        const auto* o = dynamic_cast<const Celle*>(&other);
        if (!o)
            return QTableWidgetItem::operator<(other);
        constexpr double Tom = -std::numeric_limits<double>::infinity();
        const double a = tal_.value_or(Tom), b = o->tal_.value_or(Tom);
        if (a != b)
            return a < b;
        if (const int t = tk::danishCompare(text(), other.text()))
            return t < 0;
        return holdOrden_ < o->holdOrden_;
    }

private:
    std::optional<double> tal_;
    int holdOrden_;
};

// The caller gets a new item and has to give it to a table, which then owns it. A missing number
// keeps both an empty text and an empty sort value, so it differs from a 0 in looks and in order.
QTableWidgetItem* celle(const Column& c, const Row& row, int holdOrden)
{
    if (c.format == Column::Format::Text)
        return new Celle(c.text(row), std::nullopt, holdOrden);
    const std::optional<double> v = c.number(row);
    QString tekst;
    if (v)
        tekst = c.format == Column::Format::Count ? danskTal(*v, 0) : danskTal(*v, 1);
    auto* item = new Celle(tekst, v, holdOrden);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Two bar charts, a group of bars per player in the table's order: the
// sit-outs of the evening and of the season, and the shares of single,
// double and mix wished, played this evening and played this season.
class FairnessChart : public QWidget {
public:
    explicit FairnessChart(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("GrafRetfaerdighed"));
    }

    // The width grows by one group per player: 10 players need 44 + 640 + 8 = 692 pixels.
    QSize minimumSizeHint() const override { return { Venstre + int(rows_.size()) * Gruppe + Margen, hoejde() }; }
    QSize sizeHint() const override { return minimumSizeHint(); }

    // The new minimum size is what makes the surrounding scroll area offer a scroll bar once the
    // players no longer fit. The rows are not copied and must outlive their use here.
    void setRows(std::vector<const Row*> rows)
    {
        rows_ = std::move(rows);
        setMinimumSize(minimumSizeHint());
        update();
    }

protected:
    // Draws from the top down, with y as the upper edge of the next part. The steps added to y
    // must match the sum in hoejde(), or the lower names are cut off.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        const int linje = fontMetrics().height();
        int y = Margen;
        titel(p, y, QStringLiteral("Sad over"),
            { { QStringLiteral("Aften"), AftenFarve }, { QStringLiteral("Sæson"), SaesonFarve } });
        y += linje + 6;
        oversiddere(p, QRect(Venstre, y, int(rows_.size()) * Gruppe, Soejle));
        y += Soejle + 2;
        navne(p, y);
        y += linje + 14;
        titel(p, y, QStringLiteral("Andele: ønske, aften, sæson"),
            { { QStringLiteral("Single"), SingleFarve }, { QStringLiteral("Double"), DoubleFarve },
                { QStringLiteral("Mix"), MixFarve } });
        y += linje + 6;
        andele(p, QRect(Venstre, y, int(rows_.size()) * Gruppe, Soejle));
        y += Soejle + 2;
        navne(p, y);
    }

private:
    // In pixels. A group of 64 leaves 8 free on each side, and the 48 between them divide evenly
    // into two bars of 24 or three of 16.
    static constexpr int Margen = 8, Venstre = 44, Gruppe = 64, Soejle = 90;
    // Colours without alpha bits; the QColor constructor for QRgb ignores alpha and makes them
    // opaque.
    static constexpr QRgb AftenFarve = 0xC0392B, SaesonFarve = 0xE8A29B;
    static constexpr QRgb SingleFarve = 0x2E86C1, DoubleFarve = 0x28B463, MixFarve = 0xF39C12;

    // Two charts of margin, heading, bars and names, plus the 14 between them. With a line height
    // of 16 that is 2 * 138 + 14 = 290.
    int hoejde() const
    {
        const int linje = fontMetrics().height();
        return 2 * (Margen + linje + 6 + Soejle + 2 + linje) + 14;
    }

    void titel(QPainter& p, int y, const QString& tekst, std::initializer_list<std::pair<QString, QRgb>> forklaring)
    {
        const QFontMetrics fm = fontMetrics();
        QFont fed = font();
        fed.setBold(true);
        p.setFont(fed);
        p.drawText(QPoint(Margen, y + fm.ascent()), tekst);
        // Measured in the bold font the heading was drawn with; the normal font's width could let
        // the first colour box run into the text.
        int x = Margen + QFontMetrics(fed).horizontalAdvance(tekst) + 16;
        p.setFont(font());
        for (const auto& [navn, farve] : forklaring) {
            p.fillRect(QRect(x, y + 2, fm.height() - 4, fm.height() - 4), QColor(farve));
            x += fm.height();
            p.drawText(QPoint(x, y + fm.ascent()), navn);
            x += fm.horizontalAdvance(navn) + 12;
        }
    }

    // An axis with its marks, from 0 at the bottom of `area` to `top`.
    void akse(QPainter& p, const QRect& area, int top, int trin, const QString& enhed)
    {
        const QFontMetrics fm = fontMetrics();
        // Both top and trin must be above 0: top divides, and a step of 0 would never end the
        // loop. When top is a multiple of trin, the last mark falls on top itself. In an area 90
        // high, 50 of 100 lies 45 above the bottom.
        for (int v = 0; v <= top; v += trin) {
            const int y = area.bottom() - area.height() * v / top;
            p.setPen(QColor(0xDDDDDD));
            p.drawLine(area.left(), y, area.left() + std::max(area.width(), 1), y);
            p.setPen(Qt::black);
            p.drawText(QRect(0, y - fm.height() / 2, Venstre - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                QString::number(v) + enhed);
        }
        p.drawLine(area.bottomLeft(), QPoint(area.left() + std::max(area.width(), 1), area.bottom()));
    }

    // Evening and season share one scale, so their bars can be compared directly. The maximum
    // starts at 1, which keeps the axis and the divisions below from a top of 0 when nobody has
    // sat out.
    void oversiddere(QPainter& p, const QRect& area)
    {
        int flest = 1;
        for (const Row* r : rows_)
            flest = std::max({ flest, r->evening.satOut, r->season.satOut });
        // Keeps the axis to about five steps of whole sit-outs, with top rounded up to a full
        // step. A maximum of 7 gives steps of 2 and a top of 8, and the bar for 7 is then 90 * 7 /
        // 8 = 78 pixels high.
        const int trin = std::max(1, int(std::ceil(flest / 5.0)));
        const int top = (flest + trin - 1) / trin * trin;
        akse(p, area, top, trin, QString());
        const int bredde = (Gruppe - 16) / 2;
        for (int i = 0; i < int(rows_.size()); ++i) {
            const int x = area.left() + i * Gruppe + 8;
            const int aften = area.height() * rows_[i]->evening.satOut / top;
            const int saeson = area.height() * rows_[i]->season.satOut / top;
            // The rectangle ends one pixel above area.bottom(), so the axis line stays visible,
            // and a count of 0 has no height and draws nothing.
            p.fillRect(QRect(x, area.bottom() - aften, bredde, aften), QColor(AftenFarve));
            p.fillRect(QRect(x + bredde, area.bottom() - saeson, bredde, saeson), QColor(SaesonFarve));
        }
    }

    // A bar of the three shares stacked, or its outline when there are none.
    void stak(QPainter& p, const QRect& bar, const std::array<std::optional<double>, 3>& andele)
    {
        // The first share speaks for all three, because share() and wishedShare() give a value for
        // every one of these kinds or for none. The outline is made one pixel smaller since
        // drawRect() draws its right and lower edges outside the rectangle's size.
        if (!andele[0]) {
            p.setPen(QColor(0xAAAAAA));
            p.drawRect(bar.adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            return;
        }
        const QRgb farver[] = { SingleFarve, DoubleFarve, MixFarve };
        double bund = 0;
        for (int k = 0; k < 3; ++k) {
            // Both edges are rounded from the running sum, so each part starts exactly where the
            // one below ends. Shares of 25, 50 and 25 in a height of 90 put the edges at 23, 68
            // and 90: parts of 23, 45 and 22 that still fill the bar.
            const int fra = bar.bottom() + 1 - int(std::lround(bar.height() * bund / 100));
            bund += *andele[k];
            const int til = bar.bottom() + 1 - int(std::lround(bar.height() * bund / 100));
            p.fillRect(QRect(bar.left(), til, bar.width(), fra - til), QColor(farver[k]));
        }
    }

    // Each player gets three bars side by side: wished, evening and season. The axis is fixed at 0
    // to 100, as the shares in a bar add up to 100.
    void andele(QPainter& p, const QRect& area)
    {
        akse(p, area, 100, 50, QStringLiteral(" %"));
        const int bredde = (Gruppe - 16) / 3;
        auto af = [](const fairness::Tally& t) {
            return std::array { t.share(MatchKind::Single), t.share(MatchKind::Double), t.share(MatchKind::Mix) };
        };
        for (int i = 0; i < int(rows_.size()); ++i) {
            const Row& r = *rows_[i];
            const int x = area.left() + i * Gruppe + 8;
            auto bar = [&](int n) { return QRect(x + n * bredde, area.top(), bredde - 2, area.height()); };
            stak(p, bar(0),
                { fairness::wishedShare(r.wish, MatchKind::Single), fairness::wishedShare(r.wish, MatchKind::Double),
                    fairness::wishedShare(r.wish, MatchKind::Mix) });
            stak(p, bar(1), af(r.evening));
            stak(p, bar(2), af(r.season));
        }
    }

    // Uses the same left edge and group width as the bars, which keeps each name under its own
    // player; longer names are shortened to fit.
    void navne(QPainter& p, int y)
    {
        const QFontMetrics fm = fontMetrics();
        for (int i = 0; i < int(rows_.size()); ++i) {
            const QString navn = fm.elidedText(rows_[i]->name, Qt::ElideRight, Gruppe - 4);
            p.drawText(QRect(Venstre + i * Gruppe, y, Gruppe, fm.height()), Qt::AlignHCenter | Qt::AlignTop, navn);
        }
    }

    // Not owned: they point into the window's report, in the table's current order.
    std::vector<const Row*> rows_;
};

// The table and the chart are made without a parent and get one when the splitter and the scroll
// area take them in. The window must outlive the view, whose destructor still uses it.
class FairnessView : public tk::qt::FormView {
public:
    FairnessView(FairnessWindow& window, QWidget* fallbackOwner)
        : tk::qt::FormView(window, fallbackOwner)
        , window_(window)
        , table_(new QTableWidget)
        , chart_(new FairnessChart)
    {
        QWidget& area = clientArea();
        auto* layout = new QVBoxLayout(&area);
        if (auto* oversigt = qobject_cast<QLabel*>(widgetOf(window.LblOversigt))) {
            oversigt->setWordWrap(true);
            oversigt->setToolTip(FairnessWindow::Forklaring);
            layout->addWidget(oversigt);
        }

        table_->setObjectName(QStringLiteral("TblRetfaerdighed"));
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        table_->verticalHeader()->hide();
        table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
        const std::vector<Column>& cols = fairness::columns();
        table_->setColumnCount(int(cols.size()));
        QStringList heads;
        for (const Column& c : cols)
            heads << (c.group.isEmpty() ? c.header : c.group + u'\n' + c.header);
        table_->setHorizontalHeaderLabels(heads);
        // Team order until a column's head is clicked.
        table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        // The table's model emits this after a sort has moved the rows, which is how a click on a
        // column's head reaches the chart.
        QObject::connect(table_->model(), &QAbstractItemModel::layoutChanged, this, [this] { followTable(); });

        // The chart scrolls sideways only: the table gives it its height.
        auto* scroll = new QScrollArea;
        scroll->setWidget(chart_);
        // Lets the chart widen with the view when there are few players, while its minimum size
        // still forces scrolling when there are many.
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* splitter = new QSplitter(Qt::Vertical);
        splitter->addWidget(table_);
        splitter->addWidget(scroll);
        // Extra height goes to the table; the chart's drawing has a fixed height and would gain
        // only white space.
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 0);
        layout->addWidget(splitter, 1);
        // In the window's font, now that the chart is in the window.
        scroll->setMinimumHeight(chart_->minimumSizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height()
            + 2 * scroll->frameWidth());

        auto* knapper = new QHBoxLayout;
        knapper->addStretch(1);
        for (tk::Button* b : { &window.BtnEksport, &window.BtnLuk })
            if (QWidget* w = widgetOf(*b))
                knapper->addWidget(w);
        layout->addLayout(knapper);

        // The signal tells of later changes only, so the report that is already there is filled in
        // by hand.
        connection_ = window.reportChanged.connect([this] { fill(); });
        fill();
    }
    // The connected function captures this view, so it must be gone from the signal before the
    // view is.
    ~FairnessView() override { window_.reportChanged.disconnect(connection_); }

private:
    void fill()
    {
        const fairness::Report& report = window_.report();
        const std::vector<Column>& cols = fairness::columns();
        // With sorting on, setting an item in the sorted column can move its row at once, and the
        // next setItem() for row r would then land on another player.
        table_->setSortingEnabled(false);
        table_->clearContents();
        table_->setRowCount(int(report.rows.size()));
        for (int r = 0; r < int(report.rows.size()); ++r)
            for (int c = 0; c < int(cols.size()); ++c)
                table_->setItem(r, c, celle(cols[c], report.rows[r], r));
        // Sorted again as the organiser last asked.
        table_->setSortingEnabled(true);
        table_->resizeColumnsToContents();
        // Called directly too, so that the chart lets go of the old report's rows whether or not
        // switching sorting on has announced a new layout.
        followTable();
    }

    // The chart shows the players in the table's order.
    void followTable()
    {
        const fairness::Report& report = window_.report();
        // Names can serve as keys because the report has one row per name and none with an empty
        // one. The table row number cannot be used, since after a sort it no longer matches the
        // report's order.
        QHash<QString, const Row*> byName;
        for (const Row& r : report.rows)
            byName.insert(r.name, &r);
        std::vector<const Row*> order;
        for (int r = 0; r < table_->rowCount(); ++r)
            if (const QTableWidgetItem* item = table_->item(r, 0))
                if (const Row* row = byName.value(item->text()))
                    order.push_back(row);
        chart_->setRows(std::move(order));
    }

    FairnessWindow& window_;
    QTableWidget* table_;
    FairnessChart* chart_;
    int connection_;
};

} // namespace

// The view class is local to this source, so callers handle it through its base class and own it
// through the returned pointer.
std::unique_ptr<tk::qt::FormView> makeFairnessView(FairnessWindow& window, QWidget* fallbackOwner)
{
    return std::make_unique<FairnessView>(window, fallbackOwner);
}

} // namespace kv
