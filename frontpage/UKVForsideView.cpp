#include "UKVForsideView.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <algorithm>

#include "evening/EveningRounds.h"
#include "frontpage/UKVForside.h"
#include "toolkit/qt/Binding.h"
#include "toolkit/qt/FormView.h"
#include "toolkit/qt/GridLook.h"

namespace kv {

namespace {

// The court grids keep this far from the ranking panel, and from each other.
constexpr int CourtAreaMargin = 4;
constexpr int GridGap = 2;

// Where a round's grid goes: the rounds share the room below the player
// lists, left of the ranking panel and down to its foot, a quarter each, so
// that a round keeps its place as the evening's rounds are added. When a
// round's names would be cut in its quarter and the room is there, its
// courts take the height they need, laid in bands: the current round first,
// the others keeping at least one band. When the current round's names
// still would be cut, the others give up their rows' margins (rows just the
// text's height, titles without their margin) so that it gets what it
// needs, at its own least if no more. A grid of no courts keeps the model's
// rectangle (out of sight).
QRect courtGridRoom(const TFKVForside& forside, const tk::qt::FormView& page, const tk::StringGrid& grid)
{
    const tk::Rect& r = grid.rect();
    if (synligeBaner(grid) == 0)
        return { r.left, r.top, r.width, r.height };
    const tk::Rect& ranking = forside.PaHerre.rect();
    const int top = forside.lblBaneNr[0].rect().top;
    const int bottom = std::max(ranking.top + ranking.height, top + EveningRounds::Shown);
    const int slot = (bottom - top) / EveningRounds::Shown;
    const int right = std::max(ranking.left - CourtAreaMargin, r.left + 1);
    const int width = right - r.left;

    auto grids = const_cast<TFKVForside&>(forside).grids();
    std::array<int, EveningRounds::Shown> need {}, leastNeed {}, height {}, least {};
    bool quarters = true;
    for (size_t i = 0; i < grids.size(); ++i) {
        QWidget* widget = page.widgetOf(*grids[i]);
        if (!widget || !grids[i]->visible() || synligeBaner(*grids[i]) == 0)
            continue;
        need[i] = tk::qt::wholeTextHeight(*widget, width) + GridGap;
        leastNeed[i] = tk::qt::leastWholeTextHeight(*widget, width) + GridGap;
        height[i] = tk::qt::oneBandHeight(*widget, width) + GridGap;
        least[i] = std::min(tk::qt::leastOneBandHeight(*widget, width) + GridGap, height[i]);
        quarters = quarters && need[i] <= slot;
    }
    const size_t own = size_t(std::find(grids.begin(), grids.end(), &grid) - grids.begin());
    if (quarters)
        return { r.left, top + int(own) * slot, width, slot - GridGap };
    // Each shown grid has one band; the current round's grid grows to what
    // it needs, then the others as far as the room goes; what is left
    // makes every shown grid's rows taller alike.
    int left = bottom - top;
    int shown = 0;
    for (int h : height) {
        left -= h;
        shown += h > 0 ? 1 : 0;
    }
    auto grow = [&](size_t i) {
        const int more = std::clamp(need[i] - height[i], 0, std::max(left, 0));
        height[i] += more;
        left -= more;
    };
    const size_t current = size_t(std::find(grids.begin(), grids.end(), forside.AktGrid) - grids.begin());
    if (current < grids.size() && height[current] > 0) {
        int spare = 0;
        for (size_t i = 0; i < grids.size(); ++i)
            spare += i == current ? 0 : height[i] - least[i];
        int short_ = need[current] - height[current] - left;
        if (short_ > spare)
            short_ = leastNeed[current] - height[current] - left;
        if (short_ > 0 && short_ <= spare)
            for (size_t i = 0, wanted = size_t(short_); i < grids.size() && wanted > 0; ++i)
                if (i != current) {
                    const size_t give = std::min(wanted, size_t(height[i] - least[i]));
                    height[i] -= int(give);
                    left += int(give);
                    wanted -= give;
                }
        grow(current);
    }
    for (size_t i = 0; i < grids.size(); ++i)
        grow(i);
    int y = top;
    for (size_t i = 0; i < own; ++i)
        y += height[i] > 0 ? height[i] + std::max(left, 0) / std::max(shown, 1) : 0;
    return { r.left, y, width, height[own] + std::max(left, 0) / std::max(shown, 1) - GridGap };
}

} // namespace

std::unique_ptr<tk::qt::FormView> makeForsideView(TFKVForside& forside)
{
    auto view = std::make_unique<tk::qt::FormView>(forside);
    tk::qt::FormView& page = *view;
    for (tk::StringGrid* grid : forside.grids()) {
        QWidget* widget = page.widgetOf(*grid);
        // Court grids show no scroll bars: the layout sizes them to their
        // courts.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        // Each court's column carries its own title, so the row of court
        // labels above the first round is not shown.
        tk::qt::GridLook look;
        look.placement = [&forside, &page, grid] { return courtGridRoom(forside, page, *grid); };
        look.columnTitle = [&forside, grid](int col) { return forside.courtHeading(*grid, col); };
        look.lineBelowRow = 1; // rows 0 and 1 are one side, 2 and 3 the other
        look.bands = true;
        // A double click on a court's title opens the round's results.
        look.titleDoubleClicked = [&forside, grid, widget](int) {
            if (tk::qt::ControlBinding* binding = tk::qt::bindingOf(*widget))
                binding->runUserEvent([&forside, grid] { forside.courtTitleDblClick(*grid); });
        };
        tk::qt::setGridLook(*widget, std::move(look));
    }
    // The rounds share their room by what each holds: a change to one lays
    // out the others too, once at the event loop's next turn.
    std::vector<QPointer<QWidget>> courtWidgets;
    for (tk::StringGrid* grid : forside.grids())
        courtWidgets.emplace_back(page.widgetOf(*grid));
    for (tk::StringGrid* grid : forside.grids()) {
        auto layOutOthers = [courtWidgets, grid, &page] {
            for (const QPointer<QWidget>& widget : courtWidgets)
                if (widget && widget != page.widgetOf(*grid))
                    tk::qt::layOutGridSoon(*widget);
        };
        grid->cellChanged.connect([layOutOthers](int, int) { layOutOthers(); });
        grid->changed.connect(layOutOthers);
    }
    for (tk::Label& label : forside.lblBaneNr)
        if (tk::qt::ControlBinding* binding = tk::qt::bindingOf(*page.widgetOf(label)))
            binding->keepHidden();
    if (auto* soeg = qobject_cast<QLineEdit*>(page.widgetOf(forside.EdSoeg)))
        soeg->setPlaceholderText(QStringLiteral("Søg spiller (Ctrl+F)"));
    // imLogo is a picture control: it shows the logo the page holds,
    // stretched keeping its proportions.
    return view;
}

} // namespace kv
