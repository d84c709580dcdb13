/*
 * Builds the team-table editor, keeps its ranking columns up to date from a timer, and moves the
 * table between the grid and the team file. A tick copies the grid into plain rows, lets Rangering
 * work on the copy and writes three columns back; the grid's revision number and the ranking
 * settings decide whether a tick has work at all. Loading expects HoldFil to name the wanted file
 * before HentHold is called, and falls back to the name of the last loaded file when that fails.
 * The ranking settings come from the engine, while the ranking list and the front page are
 * refilled only on request.
 */
#include "UKVSpillere.h"

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"
#include "ranking/Rangering.h"
#include "ranking/UKVRangliste.h"
#include "register/TeamFile.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

TFKVSpillere::TFKVSpillere(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVSpillere"))
    , TiOpdaterRank(app.runtime, QStringLiteral("TiOpdaterRank"), 500)
    , app_(app)
{
    TiOpdaterRank.setCoarse(true); // it ticks all evening: no need to be punctual
    setCaption(QStringLiteral("Hold redigering"));
    SGSpillere.setColCount(19);
    SGSpillere.setRowCount(2);
    SGSpillere.setFixedRows(1);
    SGSpillere.setFixedCols(1);
    SGSpillere.setEditable(true);
    RGRankType.setCaption(QStringLiteral("Rank Type"));
    RGRankType.setItems({ QStringLiteral("Kun kamppoint"), QStringLiteral("Point/kampe"), QStringLiteral("Vægtet") });
    RGRankType.OnClick = [this] { RGRankTypeClick(); };
    RGRank.setCaption(QStringLiteral("Rank grundlag"));
    RGRank.setItems({ QStringLiteral("Indtastet"), QStringLiteral("Tilspillet") });
    // Tilspillet is the starting choice; opdaterRank reads index 0 as Indtastet and every other
    // index as Tilspillet.
    RGRank.setItemIndex(1);
    BtnToggleTimer.setCaption(QStringLiteral("Toggle beregning"));
    BtnToggleTimer.OnClick = [this] { BtnToggleTimerClick(); };
    Label1.setCaption(QStringLiteral("Timer:"));
    LblTimer.setCaption(QStringLiteral("Active"));
    TiOpdaterRank.OnTimer = [this] { TiOpdaterRankTimer(); };

    setMaximized(true);
    setTitleButtons(false);
    setRect({ 0, 0, 1024, 720 });
    SGSpillere.setRect({ 8, 8, 1000, 500 });
    SGSpillere.setDefaultRowHeight(20);
    struct Knap {
        tk::Button& knap;
        const char* tekst;
        void (TFKVSpillere::*handler)();
    };
    for (const Knap& k : std::initializer_list<Knap> {
             { BtnAddSpiller, "Tilføj Spiller", &TFKVSpillere::BtnAddSpillerClick },
             { BtnSletSpiller, "Slet Spiller", &TFKVSpillere::BtnSletSpillerClick },
             { BtnNySpiller, "Ny Spillerlinie", &TFKVSpillere::BtnNySpillerClick },
             { BtnResetKampe, "Reset kamppoint", &TFKVSpillere::BtnResetKampeClick },
             { BtnSpillereOK, "Gem Spillerliste", &TFKVSpillere::BtnSpillereOKClick },
         }) {
        k.knap.setCaption(QString::fromUtf8(k.tekst));
        k.knap.OnClick = [this, h = k.handler] { (this->*h)(); };
    }
    BtnClose.setCaption(QStringLiteral("Luk holdredigering"));
    // Every way of closing the editor saves the table.
    BtnClose.OnClick = [this] { close(); };
    OnClose = [this] { BtnCloseClick(); };
    OnResize = [this] { FormResize(); };
    // Lays the controls out once without waiting for a resize. FormResize takes left and top from
    // the grid's own rectangle, so the setRect of the grid has to come first.
    FormResize();
    // Only the name column is checked; an edit in another column is accepted here as typed.
    // Returning false refuses the edit after the message has been shown.
    SGSpillere.OnValidateEdit = [this](int col, int, const QString& tekst) {
        if (col != Kol::Navn)
            return true;
        const QString fejl = NavnTegnFejl(tekst);
        if (fejl.isEmpty())
            return true;
        app_.runtime.dialogs().message(fejl);
        return false;
    };
}

void TFKVSpillere::RGRankTypeClick()
{
    // The radio group counts from 0 and RankType from 1, so Vægtet, index 2, is stored as 3. The
    // ranking list has the same kind of group and takes the index unchanged.
    app_.FKVmain->RankType = RGRankType.itemIndex() + 1;
    app_.FKVRangliste->RGRankType.setItemIndex(RGRankType.itemIndex());
}

void TFKVSpillere::BtnToggleTimerClick()
{
    sidsteTik_.reset(); // the organiser acted: a failure is worth a new report
    // The state is read before it is flipped, so the caption tells the new state: a running timer
    // is stopped and shown as Inactive.
    const bool koerer = TiOpdaterRank.enabled();
    TiOpdaterRank.setEnabled(!koerer);
    LblTimer.setCaption(koerer ? QStringLiteral("Inactive") : QStringLiteral("Active"));
}

void TFKVSpillere::TiOpdaterRankTimer()
{
    if (tickerKoerer_)
        return; // the report of the tick before still waits for the user
    tickerKoerer_ = true;
    // Relies on deliver returning also when opdaterRank throws: an exception passing through here
    // would leave tickerKoerer_ set, and every later tick would be skipped.
    app_.runtime.deliver([this] { opdaterRank(); });
    tickerKoerer_ = false;
}

void TFKVSpillere::opdaterRank()
{
    const TFKVmain& engine = *app_.FKVmain;
    const RangeringsValg valg { RGRank.itemIndex() == 0 ? RankGrundlag::Indtastet : RankGrundlag::Tilspillet,
        engine.RankType, engine.AntalHerrer, engine.AntalDamer };
    TFKVRangliste& rangliste = *app_.FKVRangliste;
    // Taken before any cell is written, so that the comparison after the write-back can tell
    // whether this tick changed the table.
    const uint64_t revision = SGSpillere.revision();
    // A failed tick is skipped on the same table and settings even while OpdaterFlag is set; a
    // quiet one is run again in that case, to reach the refill at the end.
    if (sidsteTik_ && sidsteTik_->revision == revision && sidsteTik_->valg == valg
        && (sidsteTik_->fejlede || !rangliste.OpdaterFlag))
        return;
    sidsteTik_.reset();

    std::vector<QStringList> rows;
    rows.reserve(AntalSpillere());
    // Grid row 0 is the header, so player r lands in rows[r - 1]. Columns are copied from 0, which
    // lets the Kol constants index a copied row directly.
    for (int r = 1; r <= AntalSpillere(); ++r) {
        QStringList row;
        row.reserve(Kol::Man_M + 1);
        for (int c = 0; c <= Kol::Man_M; ++c)
            row << SGSpillere.cell(c, r);
        rows.push_back(row);
    }
    // A failure keeps what the tick wrote before it, as the table shows it.
    auto skrivTilbage = [&] {
        for (int r = 1; r <= AntalSpillere(); ++r)
            for (int c : { Kol::Rank, Kol::KP, Kol::FP })
                SGSpillere.setCell(c, r, rows[r - 1].value(c));
    };
    try {
        Rangering(rows, valg);
    } catch (...) {
        skrivTilbage();
        // The revision is read anew because the write-back may have raised it; with the number
        // from the start of the tick the next one would find a difference and report the same
        // failure again.
        sidsteTik_ = SidsteTik { SGSpillere.revision(), valg, true };
        throw;
    }
    skrivTilbage();
    if (SGSpillere.revision() == revision)
        sidsteTik_ = SidsteTik { revision, valg, false };
    if (rangliste.OpdaterFlag) {
        // The flag is cleared after the refill, so a refill that throws is tried again by a later
        // tick.
        rangliste.OpdaterRangliste();
        rangliste.OpdaterFlag = false;
        app_.FKVForside->VisRangliste();
    }
}

void TFKVSpillere::HentHold()
{
    const QString fil = HoldFil;
    try {
        // Reading and backup come first because both can throw; the grid is touched only when they
        // have succeeded.
        const TeamFileContent hold = readTeamFile(fil);
        // The backup holds the rows exactly as GemspillerTabel writes them.
        tk::writeTextLines(fil + QStringLiteral("bak"), teamFileLines(hold));
        // Nothing below can fail: the table changes as a whole.
        fillPlayerTable(SGSpillere, hold.players);
        KoenAntal = hold.genderCounts;
        savedTeamLines = teamFileLines(hold);
        indlaestHoldFil_ = fil;
    } catch (const tk::Failure&) {
        // The caller named the new file before the call; the table still
        // belongs to the previous one.
        HoldFil = indlaestHoldFil_;
        throw;
    }
}

void TFKVSpillere::GemspillerTabel(const QString& fileName)
{
    // The lines are built once, so savedTeamLines matches what was written. It is set after the
    // write, which leaves it alone when the write throws, and only for HoldFil: a copy saved under
    // another name says nothing about the open file.
    const QStringList linjer = spillere().fileLines();
    tk::writeTextLines(fileName, linjer);
    if (fileName == HoldFil)
        savedTeamLines = linjer;
}

void TFKVSpillere::SletSpillerRaekke(int k)
{
    removePlayerRow(SGSpillere, k);
}

} // namespace kv
