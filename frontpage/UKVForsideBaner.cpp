// Courts and rounds of the front page: the court count, the court reset,
// new rounds and the round switch.
#include "UKVForside.h"
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "evening/Place.h"
#include "frontpage/BoardModel.h"
#include "frontpage/CourtBoard.h"
#include "ranking/ResultBooking.h"
#include "register/UKVSpillere.h"

namespace kv {

// The phones' mark, when there is one, makes a third line. Court numbers count from 1, so column 0
// is titled "Bane 1".
QString TFKVForside::courtHeading(const tk::StringGrid& grid, int col) const
{
    const QString type
        = courtType(readCourt(grid, col), [this](const QString& name) { return app_.Banetavle->genderOf(name); });
    const QString mark = phoneMark(grid, col);
    return QStringLiteral("Bane %1\n%2").arg(col + 1).arg(type) + (mark.isEmpty() ? QString() : u'\n' + mark);
}

void TFKVForside::SEBanerChange()
{
    // Setting the spin edit back can raise this handler again. That nested call would find the old
    // count unchanged, pass the check below and reset the very courts the refusal protects.
    if (courtCountRefused_)
        return;
    const int v = SEBaner.value();
    // Fewer courts would reset the courts and lose the results booked on
    // them, as a new draw would.
    if (v != courtCountBefore_ && hasBookedResults()) {
        courtCountRefused_ = true;
        SEBaner.setValue(courtCountBefore_);
        courtCountRefused_ = false;
        app_.runtime.dialogs().message(BookedCourtCountRefused);
        return;
    }
    courtCountBefore_ = v;
    // Runs while AktGrid still holds the places, so the names return to the lists before the grid
    // is resized.
    BtnClearClick();
    app_.FKVmain->AntalBaner = static_cast<uint8_t>(v);
    sizeCourtGrid(*AktGrid, v);
    rounds.currentRound().courts = v;
    for (tk::Label& l : lblBaneNr)
        l.hide();
    // Label n belongs to court n + 1. The bound of 11 is the size of lblBaneNr, whatever the spin
    // edit allows.
    for (int n = 0; n < v && n < 11; ++n)
        lblBaneNr[n].show();
}

void TFKVForside::sizeCourtGrid(tk::StringGrid& grid, int baner)
{
    // The grid keeps one column even for 0 courts, but the width is then only 3. With cells of 75
    // by 20, 5 courts give a width of 5 * 76 + 3 = 383 and a height of 21 * 4 + 3 = 87.
    grid.setColCount(std::max(baner, 1));
    tk::Rect r = grid.rect();
    r.width = baner * (grid.defaultColWidth() + 1) + 3;
    r.height = (grid.defaultRowHeight() + 1) * 4 + 3;
    grid.setRect(r);
}

void TFKVForside::NulstilRunder()
{
    // One round with every court empty, hidden columns too: no name of the
    // evening before comes back into play, nor a draw of it still waiting.
    app_.FKVmain->dropWaitingRound();
    ManuelPlacering = false;
    AktivTilBane = true;
    NulstilFoerGenerering = false;
    for (QString& slot : ManuelleSpillere)
        slot.clear();
    // The bookings are dropped without being taken back, so the players' counters keep what the
    // evening gave them.
    bookings = {};
    phoneResults.clear();
    rounds.clear();
    rounds.currentRound().courts = synligeBaner(SGRunde1);
    RGAktRunde.setItems({});
    RGAktRunde.addItem(QStringLiteral("Runde 1"));
    RGAktRunde.setItemIndex(0);
    RGAktRundeClick();
    // A full reload is needed: the grids may show the same round numbers as before, and those
    // would be skipped although their contents are gone.
    showRoundWindow(true);
    // Must come after RGAktRundeClick, which enables the button whenever the last round is the
    // current one, as it is here.
    BtnNyRunde.setEnabled(false);
}

void TFKVForside::BtnClearButtonClick()
{
    if (hasBookedResults() && !app_.runtime.dialogs().confirm(NulstilBookedeBaner))
        return;
    BtnClearClick();
}

void TFKVForside::BtnClearClick()
{
    ManuelPlacering = false;
    AktivTilBane = true;
    // Players placed by hand go back first, so the pass over the courts below finds them in the
    // active list and does not add them twice. Slot 0 is not used.
    for (int slot = 1; slot <= 50; ++slot) {
        if (!ManuelleSpillere[slot].isEmpty()) {
            // A name stands in the active list once, however it got there.
            if (LBAktSpillere.indexOf(ManuelleSpillere[slot]) < 0)
                LBAktSpillere.add(ManuelleSpillere[slot]);
            ManuelleSpillere[slot].clear();
        }
    }
    const int v = SEBaner.value();
    takeBackBookings(AktRundeIndex(), v);
    for (int c = 0; c < v; ++c) {
        for (int row = 0; row < 4; ++row) {
            // Place::read separates the name from whatever else the cell holds, so a place marked
            // with sets still gives back the plain name.
            const QString navn = Place::read(AktGrid->cell(c, row)).name();
            if (!navn.isEmpty() && LBAktSpillere.indexOf(navn) < 0 && LBDamer.indexOf(navn) < 0
                && LBHerrer.indexOf(navn) < 0)
                LBAktSpillere.add(navn);
            // Outside loading, a changed cell is also written to the round behind the grid, so
            // this empties the round too.
            AktGrid->setCell(c, row, QString());
        }
    }
    NulstilFoerGenerering = false;
    LBOversiddere.clear();
}

void TFKVForside::takeBackBookings(int round, int count)
{
    bool tagetTilbage = false;
    for (int court = 0; court < count; ++court)
        if (const CourtBooking* booking = bookings.find(round, court)) {
            takeBack(app_.FKVSpillere->SGSpillere, *booking);
            tagetTilbage = true;
        }
    // Forgetting the bookings along with taking them back keeps a second reset from subtracting
    // the same results again.
    bookings.forgetCourts(round, count);
    if (!tagetTilbage)
        return;
    // As after a booking: the team file and the ranking follow.
    app_.FKVSpillere->GemspillerTabel(app_.FKVSpillere->HoldFil);
    FornyRangliste();
}

void TFKVForside::renameOnCourts(const QString& oldName, const QString& newName)
{
    // Works on the rounds themselves, since the grids show only some of them, and covers each
    // round's columns whether shown or not.
    for (int r = 0; r < rounds.count(); ++r) {
        RoundCourts& round = rounds.at(r);
        for (int c = 0; c < round.columns(); ++c)
            for (int row = 0; row < 4; ++row) {
                const Place plads = Place::read(round.place(c, row));
                if (plads.name() == oldName)
                    round.setPlace(c, row, plads.renamedText(newName));
            }
    }
    // The round numbers have not changed, only their texts, so nothing would be redrawn without
    // the reload.
    showRoundWindow(true);
}

} // namespace kv

namespace kv {

namespace {
constexpr uint32_t Hvid = 0xFFFFFF, Soelv = 0xC0C0C0;
} // namespace

void TFKVForside::visAktuelRunde()
{
    for (tk::StringGrid* g : grids()) {
        const bool aktuel = g == AktGrid;
        if (aktuel)
            g->show(); // a grid once shown stays shown
        g->setColor(aktuel ? Hvid : Soelv);
        g->setEnabled(aktuel);
    }
}

void TFKVForside::showRoundWindow(bool reload)
{
    const int first = rounds.firstShown();
    const auto g = grids();
    // Keeps gridCellChanged from writing back. shownFirst_ is still the old window here: moving
    // from round 0 to 1, the first grid's new cells would otherwise overwrite round 0.
    loadingGrids_ = true;
    for (int i = 0; i < EveningRounds::Shown; ++i) {
        const int before = shownFirst_ + i, now = first + i;
        // A round number that stays put is skipped, even if that round was only just created;
        // visAktuelRunde then shows its grid.
        if (!reload && before == now)
            continue;
        tk::StringGrid& grid = *g[size_t(i)];
        const bool exists = now < rounds.count();
        static const RoundCourts none;
        const RoundCourts& round = exists ? rounds.at(now) : none;
        // The columns the grid's previous round used. If that was 14 and the new round has 9, at
        // least 14 are written, so no old name is left behind in a hidden column.
        const int wasColumns = before < rounds.count() && before != now ? rounds.at(before).columns() : 0;
        const int columns = std::max({ wasColumns, round.columns(), MaxViste + 1 });
        for (int c = 0; c < columns; ++c)
            for (int row = 0; row < 4; ++row)
                grid.setCell(c, row, round.place(c, row));
        if (exists) {
            sizeCourtGrid(grid, round.courts);
            grid.show();
        } else {
            grid.hide();
        }
    }
    // Moved only after the loop, which works out from it what each grid showed before.
    shownFirst_ = first;
    loadingGrids_ = false;
}

void TFKVForside::gridCellChanged(int gridIndex, int col, int row)
{
    if (loadingGrids_)
        return;
    // With shownFirst_ at 2, grid 1 stands for round index 3. A grid without a round writes
    // nothing.
    const int r = shownFirst_ + gridIndex;
    if (r < rounds.count())
        rounds.at(r).setPlace(col, row, grids()[size_t(gridIndex)]->cell(col, row));
}

void TFKVForside::gridChanged(int gridIndex)
{
    if (loadingGrids_)
        return;
    const int r = shownFirst_ + gridIndex;
    if (r < rounds.count())
        rounds.at(r).courts = synligeBaner(*grids()[size_t(gridIndex)]);
}

int TFKVForside::roundOfGrid(const tk::StringGrid& grid) const
{
    const tk::StringGrid* g[] = { &SGRunde1, &SGRunde2, &SGRunde3, &SGRunde4 };
    // Compares addresses, not contents. An unknown grid gives the index past the end, which the
    // next check turns into -1.
    const int i = int(std::find(std::begin(g), std::end(g), &grid) - std::begin(g));
    if (i >= EveningRounds::Shown || shownFirst_ + i >= rounds.count())
        return -1;
    return shownFirst_ + i;
}

void TFKVForside::RGAktRundeClick()
{
    const int i = RGAktRunde.itemIndex();
    // A draw waiting for its second belongs to the round it was made for.
    if (i != rounds.current())
        app_.FKVmain->publishWaitingRound();
    if (i >= 0 && i < rounds.count()) {
        // Read before setCurrent. Clicking the round already current must not refill the sit-out
        // list, which may have changed since it was published.
        const bool switched = i != rounds.current();
        rounds.setCurrent(i);
        showRoundWindow();
        // Valid only after showRoundWindow, which brings shownFirst_ up to date with the new
        // current round.
        AktGrid = grids()[size_t(i - shownFirst_)];
        visAktuelRunde();
        if (switched)
            showSitOuts();
    }
    // The round generated last steers the next generation, also when the
    // organiser only looks at an older round.
    TFKVmain& e = *app_.FKVmain;
    e.ForrigeHAktivitet = e.AktHAktivitet;
    e.ForrigeDAktivitet = e.AktDAktivitet;
    if (i >= 0 && AntalRunder() == i + 1)
        BtnNyRunde.setEnabled(true);
}

void TFKVForside::showSitOuts()
{
    loadingGrids_ = true;
    LBOversiddere.clear();
    for (const QString& navn : rounds.currentRound().sitOuts)
        LBOversiddere.add(navn);
    loadingGrids_ = false;
}

QStringList TFKVForside::currentSitOuts() const
{
    if (AktRundeIndex() == AntalRunder() - 1)
        return LBOversiddere.items();
    const RoundCourts& round = rounds.currentRound();
    QStringList paaBane;
    // played takes the round's number, which counts from 1, not its index.
    for (const Court& court : round.played(AktRundeIndex() + 1).courts)
        paaBane += court.players();
    QStringList sadOver;
    // If A, B and C were published as sitting out and B has since been placed on a court, A and C
    // remain.
    for (const QString& navn : round.sitOuts)
        if (!paaBane.contains(navn))
            sadOver << navn;
    return sadOver;
}

Evening TFKVForside::evening() const
{
    return rounds.evening();
}

void TFKVForside::BtnNyRundeClick()
{
    // The new round comes after the last, whichever round is looked at;
    // a draw still waiting goes to the round it was made for first.
    app_.FKVmain->publishWaitingRound();
    const int ny = rounds.add();
    RGAktRunde.addItem(QStringLiteral("Runde %1").arg(ny + 1));
    // The switch has to come before the reset: it moves AktGrid and the current round to the new
    // one, so the clearing below leaves the previous round's courts and bookings alone.
    RGAktRunde.setItemIndex(ny); // the round switch
    BtnClearClick();
    // Called directly because the spin edit has not moved; it sizes the new round's grid and
    // stores its court count.
    SEBanerChange();
}

void TFKVForside::FormActivate()
{
    if (SpringOpdatering) {
        // The flag covers a single activation; the next one refills the lists again.
        SpringOpdatering = false;
        return;
    }
    OpdaterSpillerListe();
}

} // namespace kv
