/*
 * Edits one player's name, split between the match types and preferred partners. The opener sets
 * SpillerNavn and shows the dialog; FormActivate then finds the row and loads the controls. Both
 * buttons go through close(): FormCloseQuery may refuse, and FormClose writes the row, saves the
 * team and carries a new name over to the front page. fortryder_ makes both skip checking and
 * storing, and SpillerRaekke 0 means that no row is being edited.
 */
#include "UKVSpillerRed.h"

#include "UKVSpillere.h"
#include "app/Kavaro.h"
#include "evening/Place.h"
#include "frontpage/UKVForside.h"
#include "toolkit/Convert.h"

namespace kv {

namespace {
constexpr uint32_t Groen = 0x008000, Roed = 0xFF0000;

// Selects the entry naming the player numbered by a partner cell, else the
// first entry, "(ingen)": a player without a partner keeps none.
void vaelgMakker(tk::ComboBox& cb, const TFKVSpillere& editor, const QString& makkerCelle)
{
    // The cell holds a row number. In a team of 12, "5" gives the name in row 5, while "0" or "13"
    // gives no name and so "(ingen)".
    const int nummer = tk::StrToInt(makkerCelle);
    const QString navn
        = nummer >= 1 && nummer <= editor.AntalSpillere() ? editor.SGSpillere.cell(Kol::Navn, nummer) : QString();
    const int i = navn.isEmpty() ? -1 : cb.indexOf(navn);
    // Entry 0 is "(ingen)", so a partner is a hit from 1 up. A partner who is not in this box, for
    // example because of gender, gives -1 and falls back to 0.
    cb.setItemIndex(i >= 1 ? i : 0);
}

// The partner chosen: 0 for "(ingen)", else the last row carrying the name.
QString valgtMakker(const tk::ComboBox& cb, const TFKVSpillere& editor)
{
    return QString::number(cb.itemIndex() <= 0 ? 0 : editor.RaekkeMedNavn(cb.text()));
}

} // namespace

TFKVSpillerRed::TFKVSpillerRed(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVSpillerRed"))
    , app_(app)
{
    setCaption(QStringLiteral("Rediger spillerdata"));
    setTitleButtons(false);
    setCentred(true);
    setRect({ 0, 0, 420, 420 });
    Label8.setCaption(QStringLiteral("Spillerdata for "));
    Label8.setRect({ 16, 14, 100, 16 });
    LblSpiller.setRect({ 120, 14, 280, 16 });
    LblSpiller.setBold(true);
    lblNytNavn.setCaption(QStringLiteral("Nyt Navn"));
    lblNytNavn.setRect({ 16, 44, 100, 16 });
    EdNytNavn.setRect({ 120, 40, 220, 24 });

    Panel1.setCaption(QStringLiteral("Fordeling af kamptype"));
    Panel1.setCaptionAtTop(true);
    Panel1.setRect({ 16, 76, 388, 150 });
    // One line per match type; handler is the method its bar calls on a change.
    struct Linje {
        tk::Label& tekst;
        const char* navn;
        tk::ScrollBar& bar;
        int min;
        tk::Label& vaerdi;
        void (TFKVSpillerRed::*handler)();
    };
    int y = 28;
    for (const Linje& l :
        std::initializer_list<Linje> { { Label1, "Single", ScSingle, 0, LblSingle, &TFKVSpillerRed::ScSingleChange },
            { Label2, "Double", ScDouble, 0, LblDouble, &TFKVSpillerRed::ScDoubleChange },
            { Label3, "Mix", ScMix, 5, LblMix, &TFKVSpillerRed::ScMixChange } }) {
        l.tekst.setCaption(QString::fromUtf8(l.navn));
        l.tekst.setRect({ 10, y, 60, 16 });
        l.bar.setRect({ 76, y, 220, 17 });
        l.bar.setRange(l.min, 90);
        l.bar.setSteps(5, 5);
        l.vaerdi.setRect({ 306, y, 60, 16 });
        // The method pointer is copied into the lambda because l is gone once the loop is over.
        l.bar.OnChange = [this, h = l.handler] { (this->*h)(); };
        y += 30;
    }
    // After three lines y is 28 + 3 * 30 = 118, which puts the total at 126.
    Label9.setCaption(QStringLiteral("Total (skal være 100):"));
    Label9.setRect({ 10, y + 8, 200, 16 });
    LblTot.setRect({ 306, y + 8, 60, 16 });

    Panel2.setCaption(QStringLiteral("Foretrukken makker"));
    Panel2.setCaptionAtTop(true);
    Panel2.setRect({ 16, 236, 388, 92 });
    Label4.setCaption(QStringLiteral("Double"));
    Label4.setRect({ 10, 28, 60, 16 });
    CBDouble.setRect({ 76, 24, 220, 24 });
    CBDouble.setEditable(false);
    Label5.setCaption(QStringLiteral("Mix"));
    Label5.setRect({ 10, 60, 60, 16 });
    CBMix.setRect({ 76, 56, 220, 24 });
    CBMix.setEditable(false);

    BtnOk.setCaption(QStringLiteral("Data OK"));
    BtnOk.setRect({ 16, 344, 120, 33 });
    // Nothing is stored here: closing runs the checks in FormCloseQuery and, if they pass, the
    // storing in FormClose.
    BtnOk.OnClick = [this] { close(); };
    BtnCancel.setCaption(QStringLiteral("Fortryd"));
    BtnCancel.setRect({ 284, 344, 120, 33 });
    BtnCancel.OnClick = [this] {
        // The flag must stand while close() runs the two handlers, and be lowered afterwards, or
        // the next edit would be neither checked nor stored.
        fortryder_ = true;
        close();
        fortryder_ = false;
    };
    OnActivate = [this] { FormActivate(); };
    OnCloseQuery = [this](bool& kanLukke) { FormCloseQuery(kanLukke); };
    OnClose = [this] { FormClose(); };
    OnCreate = [this] { SpillerRaekke = 0; };
    // Brings the labels, the total and the OK button in line with the bars before a player is
    // loaded.
    ScSingleChange();
    ScDoubleChange();
    ScMixChange();
}

void TFKVSpillerRed::FormActivate()
{
    // Without a name there is no player to load, and the controls stay as they are.
    if (SpillerNavn.isEmpty())
        return;
    const TFKVSpillere& editor = *app_.FKVSpillere;
    const tk::StringGrid& tabel = editor.SGSpillere;
    CBDouble.clear();
    CBMix.clear();
    // "(ingen)" must go in first: vaelgMakker and valgtMakker both count on it being entry 0.
    CBDouble.add(IngenMakker);
    CBMix.add(IngenMakker);
    LblSpiller.setCaption(SpillerNavn);
    // A longer name from the team file is shown whole, and kept unless edited.
    EdNytNavn.setMaxLength(std::max<int>(NavnLaengde, SpillerNavn.size()));
    EdNytNavn.setText(SpillerNavn);
    SpillerRaekke = editor.RaekkeMedNavn(SpillerNavn);
    const QString koen = tabel.cell(Kol::Koen, SpillerRaekke);
    for (int r = 1; r <= editor.AntalSpillere(); ++r) {
        const QString& navn = tabel.cell(Kol::Navn, r);
        // Nobody can be their own partner, so the player's row is left out. Of the rest, the same
        // gender goes to the double box and the others to the mixed box.
        if (r != SpillerRaekke && !navn.isEmpty())
            (tabel.cell(Kol::Koen, r) == koen ? CBDouble : CBMix).add(navn);
    }
    // Must follow the filling, since the partner is looked up among the entries of the box.
    vaelgMakker(CBDouble, editor, tabel.cell(Kol::DMakker, SpillerRaekke));
    vaelgMakker(CBMix, editor, tabel.cell(Kol::MMakker, SpillerRaekke));
    ScSingle.setPosition(tk::StrToInt(tabel.cell(Kol::ProcS, SpillerRaekke)));
    ScDouble.setPosition(tk::StrToInt(tabel.cell(Kol::ProcD, SpillerRaekke)));
    ScMix.setPosition(tk::StrToInt(tabel.cell(Kol::ProcM, SpillerRaekke)));
    // Every label, also of a bar that kept its position.
    ScSingleChange();
    ScDoubleChange();
    ScMixChange();
}

// Shows one bar's value and works out the total of all three. OK is open at exactly 100, for
// example 0 + 70 + 30; at 95 or 105 the panel is red.
void TFKVSpillerRed::visFordeling(tk::ScrollBar& bar, tk::Label& lbl)
{
    lbl.setCaption(QStringLiteral("%1 %").arg(bar.position()));
    LblTot.setCaption(QStringLiteral("%1 %").arg(ScSingle.position() + ScDouble.position() + ScMix.position()));
    // FormCloseQuery compares the same caption, so a change to the text of the total must be made
    // in both places.
    const bool hundrede = LblTot.caption() == u"100 %";
    Panel1.setColor(hundrede ? Groen : Roed);
    BtnOk.setEnabled(hundrede);
}

void TFKVSpillerRed::ScSingleChange()
{
    visFordeling(ScSingle, LblSingle);
}

void TFKVSpillerRed::ScDoubleChange()
{
    visFordeling(ScDouble, LblDouble);
}

void TFKVSpillerRed::ScMixChange()
{
    visFordeling(ScMix, LblMix);
}

// Decides whether the dialog may close: each failed check clears kanLukke and gives its own
// message, and the dialog stays open with the input as it was.
void TFKVSpillerRed::FormCloseQuery(bool& kanLukke)
{
    if (fortryder_)
        return; // nothing is stored: nothing to check
    tk::Dialogs& dialogs = app_.runtime.dialogs();
    // Checked here too, because the disabled OK button stops no more than its own click.
    if (LblTot.caption() != u"100 %") {
        kanLukke = false;
        dialogs.message(QStringLiteral("Ret fordeling af kamptype så total = 100"));
        return;
    }
    // FormClose stores nothing without a row, so the name needs no check.
    if (SpillerRaekke == 0)
        return;
    // The name is the player's key in every list and grid: it must stay
    // one of its own, and one the team file can hold.
    const QString navn = EdNytNavn.text();
    // 0 means that the name is free. The player's own row is no clash, so an unchanged name
    // passes.
    const int andenRaekke = app_.FKVSpillere->RaekkeMedNavn(navn);
    if (navn.isEmpty() || (andenRaekke != 0 && andenRaekke != SpillerRaekke)) {
        kanLukke = false;
        dialogs.message(NavnOptaget);
        return;
    }
    if (const QString fejl = NavnTegnFejl(navn); !fejl.isEmpty()) {
        kanLukke = false;
        dialogs.message(fejl);
    }
}

// Stores the edit unless it was cancelled or no row is loaded. It relies on FormCloseQuery for a
// valid name and split and does not check them again.
void TFKVSpillerRed::FormClose()
{
    TFKVForside& forside = *app_.FKVForside;
    if (SpillerRaekke != 0 && !fortryder_) {
        TFKVSpillere& editor = *app_.FKVSpillere;
        tk::StringGrid& tabel = editor.SGSpillere;
        const int r = SpillerRaekke;
        // Read before the cell is overwritten: the old name is needed below to find the player
        // elsewhere.
        const QString gammel = tabel.cell(Kol::Navn, r);
        const QString ny = EdNytNavn.text();
        tabel.setCell(Kol::Navn, r, ny);
        tabel.setCell(Kol::ProcS, r, QString::number(ScSingle.position()));
        tabel.setCell(Kol::ProcD, r, QString::number(ScDouble.position()));
        tabel.setCell(Kol::ProcM, r, QString::number(ScMix.position()));
        // The chosen names go back into the table as row numbers, "0" for no partner.
        tabel.setCell(Kol::DMakker, r, valgtMakker(CBDouble, editor));
        tabel.setCell(Kol::MMakker, r, valgtMakker(CBMix, editor));
        editor.GemspillerTabel(editor.HoldFil);
        // An empty old name would match blank lines in the lists, and an unchanged one would keep
        // the loops below finding the line they had just set.
        if (!gammel.isEmpty() && gammel != ny) {
            // In a sorted list a renamed line moves: look it up afresh.
            for (tk::ListBox* lb : { &forside.LBAktSpillere, &forside.LBOversiddere })
                for (int i = lb->indexOf(gammel); i >= 0; i = lb->indexOf(gammel))
                    lb->setItem(i, ny);
            // A booking is taken back by name, so it must carry the new one to find the player's
            // row again.
            forside.bookings.rename(gammel, ny);
            forside.renameOnCourts(gammel, ny);
            forside.FornyRangliste(); // the ranking lists show names too
        }
    }
    // Reached after a cancel as well: the front page has been disabled since the player was
    // picked.
    hide();
    forside.setEnabled(true);
}

} // namespace kv
