#include "UKVForsideView.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

#include "evening/EveningRounds.h"
#include "frontpage/UKVForside.h"
#include "toolkit/qt/Binding.h"
#include "toolkit/qt/FormView.h"
#include "toolkit/qt/GridLook.h"

namespace kv {

namespace {

// The court grids keep this far from the ranking panel.
constexpr int CourtAreaMargin = 4;

// Where a round's grid goes: the rounds share the room below the player
// lists, left of the ranking panel and down to its foot, a quarter each, so
// that a round keeps its place as the evening's rounds are added. A grid of
// no courts keeps the model's rectangle (out of sight).
QRect courtGridRoom(const TFKVForside& forside, const tk::StringGrid& grid, int round)
{
    const tk::Rect& r = grid.rect();
    if (synligeBaner(grid) == 0)
        return { r.left, r.top, r.width, r.height };
    const tk::Rect& ranking = forside.PaHerre.rect();
    const int top = forside.lblBaneNr[0].rect().top;
    const int bottom = std::max(ranking.top + ranking.height, top + EveningRounds::Shown);
    const int slot = (bottom - top) / EveningRounds::Shown;
    const int right = std::max(ranking.left - CourtAreaMargin, r.left + 1);
    return { r.left, top + round * slot, right - r.left, slot - 2 };
}

} // namespace

std::unique_ptr<tk::qt::FormView> makeForsideView(TFKVForside& forside)
{
    auto view = std::make_unique<tk::qt::FormView>(forside);
    tk::qt::FormView& page = *view;
    int round = 0;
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
        look.placement = [&forside, grid, round] { return courtGridRoom(forside, *grid, round); };
        look.columnTitle = [&forside, grid](int col) { return forside.courtHeading(*grid, col); };
        look.lineBelowRow = 1; // rows 0 and 1 are one side, 2 and 3 the other
        tk::qt::setGridLook(*widget, std::move(look));
        // A double click on a court's title opens the round's results.
        if (auto* table = qobject_cast<QTableWidget*>(widget))
            QObject::connect(
                table->horizontalHeader(), &QHeaderView::sectionDoubleClicked, widget, [&forside, grid, widget](int) {
                    if (tk::qt::ControlBinding* binding = tk::qt::bindingOf(*widget))
                        binding->runUserEvent([&forside, grid] { forside.courtTitleDblClick(*grid); });
                });
        ++round;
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
