/*
 * Lets the user pick a player from the team and, as SletMode says, deletes that player or hands
 * the name to the edit dialog. The pick itself starts the action; there is no OK button. The box's
 * index also tells FormClose how the dialog ended: without a selection it enables the front page,
 * otherwise that is left to the delete branch or the edit dialog.
 */
#include "UKVSelSpiller.h"

#include "UKVSpillerRed.h"
#include "UKVSpillere.h"
#include "app/Kavaro.h"
#include "frontpage/UKVForside.h"
#include "toolkit/Failure.h"

namespace kv {

TFKVSelSpiller::TFKVSelSpiller(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVSelSpiller"))
    , app_(app)
{
    setCaption(QStringLiteral("Rediger spillerdata"));
    setTitleButtons(false);
    setCentred(true);
    setRect({ 0, 0, 300, 150 });
    Label1.setCaption(QStringLiteral("Vælg spiller i drop-down"));
    Label1.setRect({ 16, 14, 260, 16 });
    CBSpiller.setEditable(false);
    CBSpiller.setSorted(true);
    CBSpiller.setDropDownCount(16);
    CBSpiller.setRect({ 16, 36, 260, 24 });
    CBSpiller.OnChange = [this] { CBSpillerChange(); };
    BtnFortryd.setCaption(QStringLiteral("Fortryd"));
    BtnFortryd.setRect({ 16, 76, 100, 30 });
    BtnFortryd.OnClick = [this] { close(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
}

void TFKVSelSpiller::FormActivate()
{
    CBSpiller.clear();
    const TFKVSpillere& editor = *app_.FKVSpillere;
    for (int r = 1; r <= editor.AntalSpillere(); ++r)
        if (const QString& navn = editor.SGSpillere.cell(Kol::Navn, r); !navn.isEmpty())
            CBSpiller.add(navn);
    // FormClose reads a missing selection as a dialog left without a pick.
    CBSpiller.setItemIndex(-1);
}

void TFKVSelSpiller::CBSpillerChange()
{
    if (CBSpiller.itemIndex() < 0)
        return; // emptied by the activation
    const QString navn = CBSpiller.text();
    TFKVForside& forside = *app_.FKVForside;
    if (SletMode) {
        TFKVSpillere& editor = *app_.FKVSpillere;
        const int raekke = editor.RaekkeMedNavn(navn);
        if (app_.runtime.dialogs().confirm(
                QStringLiteral("Sikker på at du vil fjerne %1 fra listen?").arg(tk::excerpt(navn)))) {
            editor.SletSpillerRaekke(raekke);
            editor.GemspillerTabel(editor.HoldFil); // kept at once, as every change of the team
            tk::ListBox& aktive = forside.LBAktSpillere;
            // Lines with the name are blanked, not removed. The search starts afresh after each
            // change and ends when the name is gone.
            for (int i = aktive.indexOf(navn); i >= 0; i = aktive.indexOf(navn))
                aktive.setItem(i, QString());
        }
        // Done after a "no" as well, since FormClose leaves the front page disabled when a player
        // is selected.
        forside.setEnabled(true);
        close();
        return;
    }
    // Closed first: the edit dialog then belongs to the front page under it,
    // not to this dialog on its way out.
    close();
    TFKVSpillerRed& red = *app_.FKVSpillerRed;
    // Set before show(), because the edit dialog loads its controls from this name when it is
    // activated.
    red.SpillerNavn = navn;
    red.show();
}

void TFKVSelSpiller::FormClose()
{
    if (CBSpiller.itemIndex() < 0)
        app_.FKVForside->setEnabled(true); // left with "Fortryd"
}

} // namespace kv
