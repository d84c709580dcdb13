#include "UKVMain.h"

#include "app/Kavaro.h"
#include "engine/FairSitOuts.h"
#include "engine/RoundDraws.h"
#include "engine/RoundGenerator.h"
#include "engine/Variety.h"
#include "frontpage/UKVForside.h"
#include "ranking/MatchHistory.h"
#include "register/UKVSpillere.h"
#include "toolkit/Failure.h"

namespace kv {

namespace {

// Columns of the diagnostic grid: courts 1..11.
constexpr int Viste = 11;

const tk::StringGrid& spillere(TFKVmain& e)
{
    return e.app().FKVSpillere->SGSpillere;
}

// The team's match list, read anew for each generation (it grows only when
// the program closes, and it is small). A list that cannot be read leaves
// the season out rather than the round: the team's activation has reported
// that file already, and the evening is still balanced.
std::vector<history::Evening> kampliste(TFKVmain& e)
{
    try {
        return history::readMatchList(e.app().FKVForside->KamplisteFil());
    } catch (const tk::FileError& fejl) {
        e.MeDebug.add(QStringLiteral("Sæsonen ikke læst: ") + fejl.message());
        return {};
    }
}

// Fair sit-outs: the evening as the front page shows it, the season from the
// match list. The round being generated is left out: its own earlier draw
// must not count.
void oversidderHensyn(
    generation::RoundInput& in, const std::vector<EveningRound>& aftenen, const std::vector<history::Evening>& saeson)
{
    in.fairSitOuts = true;
    sitouts::setRecords(in, sitouts::sitOutsPerName(aftenen), sitouts::seasonSitOutsOwed(saeson));
}

// Variety: who played with and against whom on the evening so far and on the
// team's last evening in the match list.
void variation(
    generation::RoundInput& in, const std::vector<EveningRound>& aftenen, const std::vector<history::Evening>& saeson)
{
    variety::PairCounts iAften, sidst;
    iAften.add(variety::meetingsOf(aftenen));
    if (!saeson.empty())
        sidst.add(variety::meetingsOf(saeson.back()));
    in.variety = true;
    variety::setPairRecords(in, iAften, sidst);
}

// The checked players' rows of the player table, the previous round and the
// settings, as the generation reads them.
generation::RoundInput rundensInput(TFKVmain& e)
{
    const PlayerTable tabel(spillere(e));
    generation::RoundInput in;
    for (int i = 0; i < e.ClbSpillere.count(); ++i) {
        if (!e.ClbSpillere.checked(i))
            continue;
        // The cells as typed: the generation converts them where it uses them.
        const PlayerRow row = tabel.row(i + 1);
        generation::PlayerCells& p = in.players.emplace_back();
        p.nr = row.number();
        p.name = row.name();
        p.shares = { row.cell(Kol::ProcS), row.cell(Kol::ProcD), row.cell(Kol::ProcM) };
        p.partners = { row.cell(Kol::DMakker), row.cell(Kol::MMakker) };
        p.gender = row.gender();
        p.rank = row.cell(Kol::Rank);
    }
    in.previous = { e.ForrigeHAktivitet, e.ForrigeDAktivitet };
    in.current = { e.AktHAktivitet, e.AktDAktivitet };
    in.courts = e.app().FKVForside->freeCourts();
    in.randomValue = e.RandomValue;
    in.repeatPercent = e.RepeatProp;
    in.usePreferred = e.BrugForetrukken;
    in.useRank = e.BrugRank;
    in.genderCounts = e.app().FKVSpillere->KoenAntal;
    in.failures = e.DeadTotTaeller;
    if (e.FordelOversiddere || e.VarierMakkere) {
        const std::vector<EveningRound> aftenen = e.app().FKVForside->evening().otherRounds();
        const std::vector<history::Evening> saeson = kampliste(e);
        if (e.FordelOversiddere)
            oversidderHensyn(in, aftenen, saeson);
        if (e.VarierMakkere)
            variation(in, aftenen, saeson);
    }
    return in;
}

} // namespace

void TFKVmain::BtnGenererClick()
{
    const generation::RoundInput input = rundensInput(*this);
    generation::RoundResult resultat;
    try {
        generation::generateRound(input, app_.runtime.random(), resultat);
    } catch (...) {
        // A cell that is no number stops the generation; what was placed
        // until then stays, and TiDeadTot publishes it.
        visResultat(resultat);
        throw;
    }
    if (!resultat.refused.isEmpty()) {
        app_.runtime.dialogs().message(resultat.refused);
        return;
    }
    visResultat(resultat);
    if (resultat.completed)
        MeDebug.add(QStringLiteral("Runden er fuldført efter %1 mislykkede forsøg").arg(resultat.failures));
    if (resultat.gaveUp) {
        // No round can be made of these players. Nothing is published and
        // nothing drawn anew: timers run while the message waits, and every
        // player stays where he is, on a court placed by hand or in the
        // active list.
        TiDeadTot.stop();
        tiRegenerer.stop();
        app_.runtime.dialogs().message(resultat.noRound);
        MeDebug.add(QStringLiteral("uuuhhh"));
    }
    // Each attempt's last line comes after the lines of the attempts that
    // replaced it.
    const QString linje = QStringLiteral("DeadTot") + QString::number(DeadTotTaeller);
    for (int i = 0; i < resultat.attempts; ++i)
        MeDebug.add(linje);
}

void TFKVmain::visResultat(const generation::RoundResult& r)
{
    // Every attempt starts the publishing; a running TiDeadTot goes on.
    if (!TiDeadTot.enabled())
        TiDeadTot.start();
    BanePlan = r.plan;
    Memo1.setLines(r.sitOuts);
    AktHAktivitet = r.activities[generation::Men];
    AktDAktivitet = r.activities[generation::Women];
    AntalHerrer = static_cast<int16_t>(r.men);
    AntalDamer = static_cast<int16_t>(r.women);
    if (!r.passes.empty()) {
        const tk::StringGrid& tabel = spillere(*this);
        for (int c = 1; c <= Viste; ++c)
            for (int j = 1; j <= 4; ++j) {
                const int nr = r.finishedPlan[c][j];
                SGHal1.setCell(c, j, nr != 0 ? tabel.cell(Kol::Navn, nr) : QString());
            }
    }
    for (const QString& linje : r.debugLines)
        MeDebug.add(linje);
    if (r.regenerate)
        tiRegenerer.start();
    DeadTotTaeller = r.failures;
    BrugRank = r.useRank;
    attemptPasses_ = r.passes;
}

void TFKVmain::TiDeadTotTimer()
{
    if (DeadTotTaeller < 1000) {
        TFKVForside& forside = *app_.FKVForside;
        tk::StringGrid& grid = *forside.AktGrid;
        const tk::StringGrid& tabel = spillere(*this);
        auto fuld = [&grid](int col) {
            for (int row = 0; row < 4; ++row)
                if (grid.cell(col, row).isEmpty())
                    return false;
            return true;
        };

        // Courts placed by hand stand to the left; the generated ones follow,
        // on the free courts the generation was given.
        const int n = forside.SEBaner.value();
        int offset = 0;
        for (int col = 0; col < n; ++col)
            if (!baneTom(grid, col))
                ++offset;
        for (int c = 1; c <= n && c <= MaxBaner; ++c)
            for (int j = 1; j <= 4; ++j)
                if (const int nr = BanePlan[c][j])
                    grid.setCell(c + offset - 1, j - 1, tabel.cell(Kol::Navn, nr));
        for (const QString& navn : Memo1.lines())
            forside.LBOversiddere.add(navn);
        forside.rounds.currentRound().sitOuts = forside.LBOversiddere.items();
        forside.NulstilFoerGenerering = true;

        // A court with a free place (a single) moves to the last court shown.
        const int sidste = std::min<int>(AntalBaner, n) - 1;
        if (sidste >= 0 && fuld(sidste)) {
            int e = sidste - 1;
            while (e >= 0 && fuld(e))
                --e;
            if (e >= 0)
                for (int row = 0; row < 4; ++row) {
                    const QString venstre = grid.cell(e, row);
                    const QString hoejre = grid.cell(sidste, row);
                    grid.setCell(e, row, hoejre);
                    grid.setCell(sidste, row, venstre);
                }
        }
    }
    DeadTotTaeller = 0;
    TiDeadTot.stop();
}

void TFKVmain::publishWaitingRound()
{
    tiRegenerer.stop();
    if (TiDeadTot.enabled())
        TiDeadTotTimer();
}

void TFKVmain::dropWaitingRound()
{
    tiRegenerer.stop();
    TiDeadTot.stop();
    DeadTotTaeller = 0;
}

void TFKVmain::tiRegenererTimer()
{
    tiRegenerer.stop();
    // A round published meanwhile is drawn afresh as a second click on
    // "Generer Runde" would: its courts reset first, so that the new draw
    // takes their places instead of landing beside them.
    TFKVForside& forside = *app_.FKVForside;
    if (forside.NulstilFoerGenerering)
        forside.BtnGenererClick();
    else
        BtnGenerer.click();
}

int16_t TFKVmain::FindHSpiller(const QString& aktivitet, int32_t procent, int16_t antal)
{
    return static_cast<int16_t>(generation::drawPosition(
        app_.runtime.random(), antal, procent, [&](int k) { return ForrigeHAktivitet[k] == aktivitet; }));
}

int16_t TFKVmain::FindDSpiller(const QString& aktivitet, int32_t procent, int16_t antal)
{
    return static_cast<int16_t>(generation::drawPosition(
        app_.runtime.random(), antal, procent, [&](int k) { return ForrigeDAktivitet[k] == aktivitet; }));
}

} // namespace kv
