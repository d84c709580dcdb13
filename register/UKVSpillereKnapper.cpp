// The team-table editor's buttons: rows added and removed, counters reset,
// the table saved under another name, and the close that always saves.
#include "UKVSpillere.h"

#include "UKVAddSpiller.h"
#include "app/Kavaro.h"
#include "frontpage/UKVForside.h"
#include "toolkit/Convert.h"
#include "toolkit/TextFile.h"

namespace kv {

QString NavnTegnFejl(const QString& navn)
{
    const QString tegn = tk::firstCharacterNot1252(navn);
    if (tegn.isEmpty())
        return {};
    return QStringLiteral("Tegnet \"%1\" kan ikke gemmes i holdfilen. Skriv navnet uden det.").arg(tegn);
}

bool TFKVSpillere::kanTilfoeje()
{
    if (AntalSpillere() < MaxHoldSpillere)
        return true;
    app_.runtime.dialogs().message(HoldetErFuldt);
    return false;
}

void TFKVSpillere::BtnAddSpillerClick()
{
    if (!kanTilfoeje())
        return;
    TFKVAddSpiller& dialog = *app_.FKVAddSpiller;
    dialog.FraForside = false;
    dialog.showFrom(*this);
}

void TFKVSpillere::BtnSletSpillerClick()
{
    const auto svar = app_.runtime.dialogs().input(
        QStringLiteral("Slet spiller"), QStringLiteral("Indtast spillernummer"), QString());
    if (!svar || svar->isEmpty())
        return;
    int32_t nummer = 0;
    if (!tk::TryStrToInt(*svar, nummer)) {
        app_.runtime.dialogs().message(QStringLiteral("Indtast et rigtigt tal"));
        return;
    }
    const int foer = AntalSpillere();
    SletSpillerRaekke(nummer);
    if (AntalSpillere() != foer)
        GemspillerTabel(HoldFil); // kept at once, as every change of the team
}

int TFKVSpillere::NyRaekke()
{
    const int r = appendPlayerRow(SGSpillere);
    SGSpillere.select(Kol::Navn, r);
    setFocusedControl(&SGSpillere);
    return r;
}

void TFKVSpillere::BtnNySpillerClick()
{
    // The new row is typed in with the calculation off: its empty cells are
    // no numbers yet. "Toggle beregning" starts it again.
    if (!kanTilfoeje())
        return;
    TiOpdaterRank.setEnabled(false);
    NyRaekke();
}

void TFKVSpillere::BtnResetKampeClick()
{
    if (!app_.runtime.dialogs().confirm(QStringLiteral("Vil du slette alle kamppoint for alle spillere ?!?")))
        return;
    const bool koerte = TiOpdaterRank.enabled();
    TiOpdaterRank.setEnabled(false);
    for (int r = 1; r <= AntalSpillere(); ++r)
        for (int c = Kol::V_S; c <= Kol::T_M; ++c)
            SGSpillere.setCell(c, r, QStringLiteral("0"));
    // Counters from zero: the results on the courts are no longer in them,
    // so a corrected result has nothing to take back.
    app_.FKVForside->bookings = {};
    app_.FKVForside->FornyRangliste();
    TiOpdaterRank.setEnabled(koerte);
}

void TFKVSpillere::BtnSpillereOKClick()
{
    tk::FileDialogOptions valg;
    valg.filter = QStringLiteral("SMF Spiller Fil|*.lsf");
    valg.defaultExtension = QStringLiteral("lsf");
    valg.fileName = HoldFil;
    const auto fil = app_.runtime.dialogs().saveFile(valg);
    if (!fil)
        return;
    GemspillerTabel(*fil);
    close();
}

void TFKVSpillere::BtnCloseClick()
{
    hide();
    app_.FKVForside->setEnabled(true);
    GemspillerTabel(HoldFil);
}

void TFKVSpillere::FormResize()
{
    // The table takes the window; the buttons stay below it.
    const tk::Rect vindue = rect();
    tk::Rect r = SGSpillere.rect();
    r.width = std::max(200, vindue.width - 2 * r.left - 16);
    r.height = std::max(100, vindue.height - r.top - 190);
    SGSpillere.setRect(r);
    const int y = r.top + r.height + 12;
    int x = r.left;
    for (tk::Button* b : { &BtnAddSpiller, &BtnSletSpiller, &BtnNySpiller, &BtnResetKampe }) {
        b->setRect({ x, y, 130, 33 });
        x += 138;
    }
    BtnSpillereOK.setRect({ r.left, y + 45, 130, 33 });
    BtnClose.setRect({ r.left + 138, y + 45, 160, 33 });
    RGRank.setRect({ x, y, 130, 72 });
    RGRankType.setRect({ x + 138, y, 150, 96 });
    BtnToggleTimer.setRect({ x + 296, y, 130, 33 });
    Label1.setRect({ x + 296, y + 45, 40, 16 });
    LblTimer.setRect({ x + 340, y + 45, 80, 16 });
}

} // namespace kv
