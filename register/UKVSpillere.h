#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "evening/PlayerTable.h"
#include "ranking/Rangering.h"
#include "toolkit/Form.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Timer.h"
#include "toolkit/ValueControls.h"

namespace kv {

class Kavaro;

// A name typed in the player dialogs has at most this many characters (a
// longer one read from a team file stays as it is).
inline constexpr int NavnLaengde = 30;

// Names are the key of every list, grid and result: a name that is empty
// or already another player's is refused with this message.
inline const QString NavnOptaget = QStringLiteral("Navn eksisterer allerede i databasen, prøv et nyt");

// Names are stored in Windows-1252: the message refusing a name with a
// character that code page cannot hold, or empty when every one fits.
QString NavnTegnFejl(const QString& navn);

// A team holds at most this many players: the lists of the front page and
// the generator number players in 8 bits. A team file with more is read
// whole (nothing stored is dropped), but no player is added to it.
inline constexpr int MaxHoldSpillere = 255;
inline const QString HoldetErFuldt
    = QStringLiteral("Et hold kan højst have %1 spillere. Slet en spiller, før du tilføjer en ny.")
          .arg(MaxHoldSpillere);

// The team-table editor: owner of the player table, the open team file and
// the gender counts of the last load.
class TFKVSpillere : public tk::Form {
public:
    explicit TFKVSpillere(Kavaro& app);

    tk::StringGrid SGSpillere { this, QStringLiteral("SGSpillere") };
    tk::RadioGroup RGRankType { this, QStringLiteral("RGRankType") };
    tk::RadioGroup RGRank { this, QStringLiteral("RGRank") };
    tk::Button BtnToggleTimer { this, QStringLiteral("BtnToggleTimer") };
    tk::Label Label1 { this, QStringLiteral("Label1") };
    tk::Label LblTimer { this, QStringLiteral("LblTimer") };
    tk::Button BtnAddSpiller { this, QStringLiteral("BtnAddSpiller") };
    tk::Button BtnSletSpiller { this, QStringLiteral("BtnSletSpiller") };
    tk::Button BtnNySpiller { this, QStringLiteral("BtnNySpiller") };
    tk::Button BtnResetKampe { this, QStringLiteral("BtnResetKampe") };
    tk::Button BtnSpillereOK { this, QStringLiteral("BtnSpillereOK") };
    tk::Button BtnClose { this, QStringLiteral("BtnClose") };
    tk::Timer TiOpdaterRank;

    QString HoldFil;
    // The team file's lines as last read from or written to HoldFil.
    QStringList savedTeamLines;
    std::array<int32_t, 3> KoenAntal {}; // entry 1 men, entry 2 women

    // Loads the team file named by HoldFil and writes its backup copy
    // (HoldFil + "bak"). The whole file is read before the table changes: a
    // failure (file missing or unreadable, a gender line that is no number,
    // a backup that cannot be written) throws and leaves the table,
    // KoenAntal and HoldFil as they were before the call.
    void HentHold();
    // Writes every player row to the file, 20 lines each. The file is
    // replaced as a whole: a failed write leaves the old file and throws.
    void GemspillerTabel(const QString& fileName);

    void RGRankTypeClick();
    void BtnToggleTimerClick();
    // The editor's buttons (UKVSpillereKnapper.cpp).
    void BtnAddSpillerClick();
    void BtnSletSpillerClick();
    void BtnNySpillerClick();
    void BtnResetKampeClick();
    void BtnSpillereOKClick();
    // Every close of the editor ends here: hidden, the front page enabled
    // and the table saved to HoldFil.
    void BtnCloseClick();
    void FormResize();
    // Appends an empty player row (columns 1..7 empty, 8..20 "0") and puts
    // the cursor in its name cell. Returns the new row.
    int NyRaekke();
    // Whether the team has room for one more player; when full, says so
    // (HoldetErFuldt) and returns false.
    bool kanTilfoeje();
    // Recomputes KP, FP and Rank of every player (ranking/Rangering.h). A
    // failing tick is reported at the event boundary; ticks that come while
    // that report waits for the user are skipped, so reports do not pile up,
    // and a table that failed is not reported again every half second: only
    // once its cells or the ranking settings changed, or the organiser
    // toggled the calculation. A tick that would change nothing (the table
    // and settings those of a tick that changed nothing) is skipped.
    void TiOpdaterRankTimer();

    // Removes player row k (1..n): the rows below move up one, and partner
    // numbers follow them, those naming the removed player becoming "0".
    // Any other k changes nothing.
    void SletSpillerRaekke(int k);

    // Number of player rows (the grid's rows less the header).
    int AntalSpillere() const { return spillere().count(); }
    // The last player row carrying the name (a player's number); 0 when
    // none does. An empty name names nobody.
    int RaekkeMedNavn(const QString& navn) const { return spillere().lastRowNamed(navn); }
    PlayerTable spillere() const { return PlayerTable(SGSpillere); }

    Kavaro& app() { return app_; }

private:
    Kavaro& app_;
    // HoldFil of the table as last loaded: a failed load puts it back.
    QString indlaestHoldFil_;
    bool tickerKoerer_ = false;
    // The table (by its revision) and settings a tick left behind when it
    // failed, or when it changed no cell. A tick on the same again would
    // only do the same: it is skipped, a failure without a new report, a
    // quiet tick unless the displays wait for a refill.
    struct SidsteTik {
        uint64_t revision;
        RangeringsValg valg;
        bool fejlede;
    };
    std::optional<SidsteTik> sidsteTik_;
    void opdaterRank();
};

} // namespace kv
