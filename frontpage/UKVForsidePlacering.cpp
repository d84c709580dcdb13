// Manual placement on the front page: players moved by hand between the
// lists of men, women, active players, sit-outs and stroke training, and
// onto and between the places of the current round's courts.
#include <cmath>
#include <functional>
#include <optional>

#include "UKVForside.h"
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "evening/Place.h"
#include "register/UKVSpillere.h"

namespace kv {

namespace {

struct Celle {
    int col = 0, row = 0;
};

// The place a drop at (x, y) lands on. The position is divided by the cell
// size without counting the grid lines, so a drop near the bottom or right
// edge can come out past the last row or past the courts in play: such a
// drop lands on no place rather than on one out of sight.
std::optional<Celle> dropCelle(const tk::StringGrid& grid, int baner, int x, int y)
{
    const int bredde = grid.defaultColWidth(), hoejde = grid.defaultRowHeight();
    if (bredde <= 0 || hoejde <= 0)
        return std::nullopt;
    // nearbyint rounds halves to even (the default rounding mode).
    const double col = std::nearbyint(static_cast<double>(x) / bredde - 0.499);
    const double row = std::nearbyint(static_cast<double>(y) / hoejde - 0.499);
    if (col < 0 || row < 0 || row >= 4 || row >= grid.rowCount() || col >= baner || col >= grid.colCount())
        return std::nullopt;
    return Celle { static_cast<int>(col), static_cast<int>(row) };
}

// The list a drop onto one of the three lists takes an entry from: any list
// but the sit-out list, and only while it has a current entry.
tk::ListBox* listeKilde(tk::Control& source, const tk::ListBox& oversiddere)
{
    auto* liste = dynamic_cast<tk::ListBox*>(&source);
    if (!liste || liste == &oversiddere || liste->itemIndex() < 0)
        return nullptr;
    return liste;
}

// The lines a drag from `fra` carries, in list order: every selected line
// of a multi-select list when the current line is one of them, else the
// current line.
std::vector<int> trukneLinjer(const tk::ListBox& fra)
{
    std::vector<int> linjer;
    const int aktuel = fra.itemIndex();
    if (aktuel < 0)
        return linjer;
    if (fra.multiSelect() && fra.selected(aktuel)) {
        for (int i = 0; i < fra.count(); ++i)
            if (fra.selected(i))
                linjer.push_back(i);
    } else {
        linjer.push_back(aktuel);
    }
    return linjer;
}

// Whether the name takes part in the evening: active, or placed on a court
// by hand (a name placed by hand has left the active list).
bool deltager(const TFKVForside& forside, const QString& navn)
{
    return forside.LBAktSpillere.indexOf(navn) >= 0
        || std::find(forside.ManuelleSpillere.begin() + 1, forside.ManuelleSpillere.end(), navn)
        != forside.ManuelleSpillere.end();
}

// Moves line i of `fra` into another list `til`. No list takes a name it
// holds already: such a name only leaves `fra`. An entry of the
// stroke-training list is a mark, not a player: it goes, and its name joins
// `til` only when the player stands nowhere yet (neither taking part nor in
// the men's or women's list), so that nobody is both active and waiting to
// be chosen, or active twice.
void flytLinje(TFKVForside& forside, tk::ListBox& fra, int i, tk::ListBox& til)
{
    const QString navn = fra.item(i);
    const bool markering = &fra == &forside.LBSlagTr;
    const bool staarAndetSteds = markering
        && (deltager(forside, navn) || forside.LBHerrer.indexOf(navn) >= 0 || forside.LBDamer.indexOf(navn) >= 0);
    if (til.indexOf(navn) < 0 && !staarAndetSteds)
        til.add(navn);
    fra.removeAt(i);
}

// Moves the lines a drag from `fra` carries into `til`, each by the rule for
// one: a name `afvises` refuses stays where it was. A list dropped on itself
// stays as it was.
void flytTrukne(
    TFKVForside& forside, tk::ListBox& fra, tk::ListBox& til, const std::function<bool(const QString&)>& afvises = {})
{
    if (&fra == &til)
        return;
    const std::vector<int> linjer = trukneLinjer(fra);
    // From the bottom up, so that the lines above keep their index.
    for (auto it = linjer.rbegin(); it != linjer.rend(); ++it)
        if (!afvises || !afvises(fra.item(*it)))
            flytLinje(forside, fra, *it, til);
}

// Whether a row of the player table carries this name with this gender code.
bool harKoen(const TFKVSpillere& hold, const QString& navn, const QString& koen)
{
    const PlayerTable spillere = hold.spillere();
    for (int nr : spillere.rowsNamed(navn))
        if (spillere.row(nr).gender() == koen)
            return true;
    return false;
}

// What every drop target takes: a list or a court grid, whatever it holds;
// the drop decides whether anything changes.
bool kanSlippes(TFKVForside& forside, tk::Control& source)
{
    if (dynamic_cast<tk::ListBox*>(&source))
        return true;
    for (tk::StringGrid* g : forside.grids())
        if (&source == g)
            return true;
    return false;
}

// Whether a court grid takes drops: only the current round's, and not while
// a round drawn waits to be shown. That round is written onto the courts
// when its second has passed, beside the courts placed by hand as they then
// stand: a name put on a court meanwhile could stand there twice, and a
// court moved could be written over.
bool banerTagerImod(TFKVForside& forside, const tk::StringGrid& grid)
{
    return &grid == forside.AktGrid && !forside.app().FKVmain->TiDeadTot.enabled();
}

} // namespace

void TFKVForside::forbindPlacering()
{
    for (tk::ListBox* l : { &LBDamer, &LBAktSpillere, &LBOversiddere, &LBSlagTr })
        l->setDragMode(tk::DragMode::Automatic);

    LBHerrer.OnMouseDown = [this](tk::MouseButton b, tk::ShiftState s, int x, int y) { LBHerrerMouseDown(b, s, x, y); };
    LBHerrer.OnDragOver = [this](tk::Control& src, int x, int y, bool& ok) { LBHerrerDragOver(src, x, y, ok); };
    LBDamer.OnDragOver = [this](tk::Control& src, int x, int y, bool& ok) { LBDamerDragOver(src, x, y, ok); };
    LBAktSpillere.OnDragOver
        = [this](tk::Control& src, int x, int y, bool& ok) { LBAktSpillereDragOver(src, x, y, ok); };
    LBHerrer.OnDragDrop = [this](tk::Control& src, int x, int y) { LBHerrerDragDrop(src, x, y); };
    LBDamer.OnDragDrop = [this](tk::Control& src, int x, int y) { LBDamerDragDrop(src, x, y); };
    LBAktSpillere.OnDragDrop = [this](tk::Control& src, int x, int y) { LBAktSpillereDragDrop(src, x, y); };
    LBHerrer.OnDblClick = [this] { LBHerrerDblClick(); };
    LBDamer.OnDblClick = [this] { LBDamerDblClick(); };
    LBAktSpillere.OnDblClick = [this] { LBAktSpillereDblClick(); };
    LBSlagTr.OnDblClick = [this] { LBSlagTrDblClick(); };

    for (tk::StringGrid* g : grids()) {
        g->OnMouseDown
            = [this, g](tk::MouseButton b, tk::ShiftState s, int x, int y) { SGRunde1MouseDown(*g, b, s, x, y); };
        g->OnDragOver = [this, g](tk::Control& src, int x, int y, bool& ok) { SGRunde1DragOver(*g, src, x, y, ok); };
        g->OnDragDrop = [this, g](tk::Control& src, int x, int y) { SGRunde1DragDrop(*g, src, x, y); };
    }
    OnHurtigResultat = [this](tk::StringGrid& grid, int x, int y) { HurtigResultat(grid, x, y); };
}

void TFKVForside::LBHerrerMouseDown(tk::MouseButton button, tk::ShiftState, int x, int y)
{
    // Unlike the other lists, a press below the last man drags nothing.
    if (button == tk::MouseButton::Left && LBHerrer.itemAtPos(x, y) >= 0)
        LBHerrer.beginDrag();
}

void TFKVForside::LBHerrerDragOver(tk::Control& source, int, int, bool& accept)
{
    accept = kanSlippes(*this, source);
}

void TFKVForside::LBDamerDragOver(tk::Control& source, int, int, bool& accept)
{
    accept = kanSlippes(*this, source);
}

void TFKVForside::LBAktSpillereDragOver(tk::Control& source, int, int, bool& accept)
{
    accept = kanSlippes(*this, source);
}

void TFKVForside::LBHerrerDragDrop(tk::Control& source, int, int)
{
    tk::ListBox* fra = listeKilde(source, LBOversiddere);
    if (!fra)
        return;
    flytTrukne(*this, *fra, LBHerrer,
        [this](const QString& navn) { return harKoen(*app_.FKVSpillere, navn, QStringLiteral("2")); });
}

void TFKVForside::LBDamerDragDrop(tk::Control& source, int, int)
{
    tk::ListBox* fra = listeKilde(source, LBOversiddere);
    if (!fra)
        return;
    flytTrukne(*this, *fra, LBDamer,
        [this](const QString& navn) { return harKoen(*app_.FKVSpillere, navn, QStringLiteral("1")); });
}

void TFKVForside::LBAktSpillereDragDrop(tk::Control& source, int, int)
{
    tk::ListBox* fra = listeKilde(source, LBOversiddere);
    if (!fra)
        return;
    flytTrukne(*this, *fra, LBAktSpillere);
    BtnGenerer.setEnabled(true);
}

void TFKVForside::SGRunde1DragOver(tk::StringGrid& grid, tk::Control& source, int, int, bool& accept)
{
    // Only the current round's courts take drops.
    accept = banerTagerImod(*this, grid) && kanSlippes(*this, source);
}

void TFKVForside::SGRunde1DragDrop(tk::StringGrid& grid, tk::Control& source, int x, int y)
{
    if (!banerTagerImod(*this, grid))
        return;
    const std::optional<Celle> maal = dropCelle(grid, SEBaner.value(), x, y);
    if (!maal)
        return;
    const QString tekst = grid.cell(maal->col, maal->row);

    if (&source == &grid) {
        // The dragged place is the grid's selected cell: moved onto an empty
        // place, swapped with an occupied one.
        const int col = grid.col(), row = grid.row();
        if (col == maal->col && row == maal->row)
            return;
        const QString trukket = grid.cell(col, row);
        grid.setCell(maal->col, maal->row, trukket);
        grid.setCell(col, row, tekst);
        return;
    }
    if (&source == &LBOversiddere) {
        const int i = LBOversiddere.itemIndex();
        // Nobody stands on two places of a round.
        if (i < 0 || baneMed(Place::read(LBOversiddere.item(i)).name()) > 0)
            return;
        grid.setCell(maal->col, maal->row, LBOversiddere.item(i));
        // The player from the place sits out in the entry's position.
        if (tekst.isEmpty())
            LBOversiddere.removeAt(i);
        else
            LBOversiddere.setItem(i, tekst);
        ManuelPlacering = true;
        return;
    }
    if (&source == &LBAktSpillere && AktivTilBane) {
        if (!tekst.isEmpty())
            return;
        // The player pressed takes the place dropped on; players dragged
        // with him take the court's free places after it, in row order (two
        // dropped on a side's first place make that side's pair).
        // Nobody stands on two places of a round, or on one while he sits
        // it out: such a player stays active.
        QStringList navne;
        for (int i : trukneLinjer(LBAktSpillere)) {
            const QString navn = LBAktSpillere.item(i);
            if (baneMed(navn) > 0 || LBOversiddere.indexOf(navn) >= 0)
                continue;
            if (i == LBAktSpillere.itemIndex())
                navne.prepend(navn);
            else
                navne.append(navn);
        }
        const int rows = std::min(grid.rowCount(), 4);
        for (int step = 0; step < rows && !navne.isEmpty(); ++step) {
            const int row = (maal->row + step) % rows;
            if (!grid.cell(maal->col, row).isEmpty())
                continue;
            // With every slot taken the player stays active: a name placed
            // without a slot would not come back at the court reset.
            int slot = 1;
            while (slot <= 50 && !ManuelleSpillere[slot].isEmpty())
                ++slot;
            if (slot > 50)
                return;
            const QString navn = navne.takeFirst();
            grid.setCell(maal->col, row, navn);
            LBAktSpillere.removeAt(LBAktSpillere.indexOf(navn));
            ManuelleSpillere[slot] = navn;
            ManuelPlacering = true;
        }
    }
}

void TFKVForside::SGRunde1MouseDown(tk::StringGrid& grid, tk::MouseButton button, tk::ShiftState, int x, int y)
{
    if (&grid != AktGrid)
        return;
    // A left press has already selected the place under the pointer.
    if (button == tk::MouseButton::Left)
        grid.beginDrag();
    else if (button == tk::MouseButton::Right && OnHurtigResultat)
        OnHurtigResultat(grid, x, y);
}

void TFKVForside::LBHerrerDblClick()
{
    if (LBHerrer.itemIndex() >= 0)
        tilAktive(LBHerrer, LBHerrer.itemIndex());
}

void TFKVForside::LBDamerDblClick()
{
    if (LBDamer.itemIndex() >= 0)
        tilAktive(LBDamer, LBDamer.itemIndex());
}

void TFKVForside::tilAktive(tk::ListBox& fra, int i)
{
    flytLinje(*this, fra, i, LBAktSpillere);
    BtnGenerer.setEnabled(true);
}

QString TFKVForside::tjekIndFraMobil(const QString& navn)
{
    for (tk::ListBox* liste : { &LBHerrer, &LBDamer })
        if (const int i = liste->indexOf(navn); i >= 0) {
            tilAktive(*liste, i);
            return {};
        }
    if (app_.FKVSpillere->spillere().rowsNamed(navn).empty())
        return QStringLiteral("%1 er ikke på holdet.").arg(navn);
    if (LBAktSpillere.indexOf(navn) >= 0)
        return QStringLiteral("%1 er allerede tjekket ind.").arg(navn);
    if (const int bane = baneMed(navn))
        return QStringLiteral("%1 spiller allerede på bane %2.").arg(navn).arg(bane);
    if (LBOversiddere.indexOf(navn) >= 0)
        return QStringLiteral("%1 sidder over i denne runde og er allerede med.").arg(navn);
    return QStringLiteral("%1 kan ikke tjekkes ind lige nu.").arg(navn);
}

QString TFKVForside::pauseFraMobil(const QString& navn)
{
    if (const int i = LBAktSpillere.indexOf(navn); i >= 0) {
        // Back to the list of the player's gender, as a drag back takes it:
        // a man to the men, anyone else to the women.
        const bool mand = harKoen(*app_.FKVSpillere, navn, QStringLiteral("1"));
        flytLinje(*this, LBAktSpillere, i, mand ? LBHerrer : LBDamer);
        return {};
    }
    if (app_.FKVSpillere->spillere().rowsNamed(navn).empty())
        return QStringLiteral("%1 er ikke på holdet.").arg(navn);
    if (const int bane = baneMed(navn))
        return QStringLiteral("%1 spiller på bane %2 i denne runde. Spørg arrangøren.").arg(navn).arg(bane);
    if (LBOversiddere.indexOf(navn) >= 0)
        return QStringLiteral("%1 sidder over i denne runde. Spørg arrangøren.").arg(navn);
    return QStringLiteral("%1 er ikke tjekket ind.").arg(navn);
}

int TFKVForside::baneMed(const QString& navn) const
{
    for (int c = 0; c < std::min(synligeBaner(*AktGrid), MaxViste); ++c)
        for (int row = 0; row < 4; ++row)
            if (Place::read(AktGrid->cell(c, row)).name() == navn)
                return c + 1;
    return 0;
}

void TFKVForside::LBAktSpillereDblClick()
{
    // Marked for stroke training; the player stays active.
    if (LBAktSpillere.itemIndex() >= 0)
        LBSlagTr.add(LBAktSpillere.item(LBAktSpillere.itemIndex()));
}

void TFKVForside::LBSlagTrDblClick()
{
    if (LBSlagTr.itemIndex() >= 0)
        LBSlagTr.removeAt(LBSlagTr.itemIndex());
}

} // namespace kv
