#include "UKVMain.h"

#include <cmath>

#include "app/Kavaro.h"
#include "engine/RoundAttempt.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "toolkit/Convert.h"

namespace kv {

namespace {

// Columns of the diagnostic grid and of the rank check: courts 1..11.
constexpr int Viste = 11;

const tk::StringGrid& spillere(TFKVmain& e)
{
    return e.app().FKVSpillere->SGSpillere;
}

void kopierTilHal(TFKVmain& e)
{
    const tk::StringGrid& tabel = spillere(e);
    for (int c = 1; c <= Viste; ++c)
        for (int j = 1; j <= 4; ++j) {
            const int nr = e.BanePlan[c][j];
            e.SGHal1.setCell(c, j, nr != 0 ? tabel.cell(Kol::Navn, nr) : QString());
        }
}

// Compares the two sides of every shown court, each rank scaled by the size
// of the player's gender group in the team. A player of another gender code
// than 1 or 2, or of a gender the team had none of when loaded, adds nothing.
void tjekRank(TFKVmain& e)
{
    const tk::StringGrid& tabel = spillere(e);
    const auto& koenAntal = e.app().FKVSpillere->KoenAntal;
    for (int c = 1; c <= Viste; ++c) {
        float a = 0, b = 0;
        for (int j = 1; j <= 4; ++j) {
            const int nr = e.BanePlan[c][j];
            if (nr == 0)
                continue;
            const int32_t rank = tk::StrToInt(tabel.cell(Kol::Rank, nr));
            const int32_t koen = tk::StrToInt(tabel.cell(Kol::Koen, nr));
            if ((koen != 1 && koen != 2) || koenAntal[koen] <= 0)
                continue;
            float& side = j <= 2 ? a : b;
            side = static_cast<float>(static_cast<double>(side) + static_cast<double>(rank) / koenAntal[koen]);
        }
        if (std::abs(static_cast<double>(a) - static_cast<double>(b)) > 0.3 && e.app().runtime.random().below(3) == 1) {
            e.tiRegenerer.start();
            e.MeDebug.add(QStringLiteral("RankError"));
            return;
        }
    }
}

} // namespace

void TFKVmain::BtnGenererClick()
{
    // The team is read once: nothing changes it between the attempts.
    generation::Team hold;
    const QString afvist = hold.load(*this);
    if (!afvist.isEmpty()) {
        app_.runtime.dialogs().message(afvist);
        return;
    }
    attemptPasses_.clear();
    // A failed attempt is followed at once by a new one; each attempt's last
    // line ("DeadTot") comes after the lines of the attempts that followed it.
    int forsoeg = 0;
    for (;;) {
        ++forsoeg;
        int gennemloeb = 0;
        {
            generation::Attempt attempt(*this, hold);
            gennemloeb = attempt.run();
        }
        attemptPasses_.push_back(gennemloeb);
        kopierTilHal(*this);
        if (BrugRank)
            tjekRank(*this);
        if (gennemloeb <= generation::PassesKept)
            break;
        ++DeadTotTaeller;
        if (DeadTotTaeller > 100 - 2 * (AntalHerrer + AntalDamer))
            BrugRank = false;
        if (DeadTotTaeller > generation::FailuresBeforeGivingUp) {
            app_.runtime.dialogs().message(
                QStringLiteral("Kunne ikke generere runder, prøv at lave en bane manuelt og kør program igen"));
            app_.FKVForside->BtnClearClick();
            TiDeadTot.stop();
            MeDebug.add(QStringLiteral("uuuhhh"));
            break;
        }
    }
    const QString linje = QStringLiteral("DeadTot") + QString::number(DeadTotTaeller);
    for (int i = 0; i < forsoeg; ++i)
        MeDebug.add(linje);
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
        auto tom = [&grid](int col) {
            for (int row = 0; row < 4; ++row)
                if (!grid.cell(col, row).isEmpty())
                    return false;
            return true;
        };

        // Courts placed by hand stand to the left; the generated ones follow.
        const int n = forside.SEBaner.value();
        int offset = 0;
        for (int col = 0; col < n; ++col)
            if (!tom(col))
                ++offset;
        for (int c = 1; c <= n && c <= MaxBaner; ++c)
            for (int j = 1; j <= 4; ++j)
                if (const int nr = BanePlan[c][j])
                    grid.setCell(c + offset - 1, j - 1, tabel.cell(Kol::Navn, nr));
        for (const QString& navn : Memo1.lines())
            forside.LBOversiddere.add(navn);
        forside.NulstilFoerGenerering = true;

        // A court with a free place (a single) moves to the last court.
        const int sidste = AntalBaner - 1;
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

void TFKVmain::tiRegenererTimer()
{
    tiRegenerer.stop();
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
