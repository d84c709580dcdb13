/*
 * Runs the dialog that adds one player to the team table. Each handler checks its step, locks it
 * and shows the next, from name through gender and partners to the split. BtnOKClick then writes a
 * new row, saves the team file and adds the name to the lists of the engine and the front page. It
 * ends in BtnCancelClick, which puts the controls back to the first step for the next player.
 */
#include "UKVAddSpiller.h"

#include "UKVSpillere.h"
#include "app/Kavaro.h"
#include "engine/RoundAttempt.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"

namespace kv {

static_assert(MaxHoldSpillere == generation::MaxSpillerNr, "every player of a full team can be placed on a court");

namespace {
constexpr uint32_t Groen = 0x008000, Roed = 0xFF0000;
} // namespace

TFKVAddSpiller::TFKVAddSpiller(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVAddSpiller"))
    , TiKoenKlik(app.runtime, QStringLiteral("TiKoenKlik"), 10)
    , app_(app)
{
    setCaption(QStringLiteral("Tilføj spiller"));
    setTitleButtons(false);
    setCentred(true);
    setRect({ 0, 0, 430, 480 });

    Label1.setCaption(QStringLiteral("Navn"));
    Label1.setRect({ 16, 18, 40, 16 });
    EdNavn.setRect({ 64, 14, 220, 24 });
    EdNavn.setMaxLength(NavnLaengde);
    EdNavn.OnKeyPress = [this](QChar& key) { EdNavnKeyPress(key); };
    RGKoen.setCaption(QStringLiteral("Køn"));
    RGKoen.setItems({ QStringLiteral("Mand"), QStringLiteral("Kvinde") });
    RGKoen.setColumns(2);
    RGKoen.setRect({ 16, 50, 268, 44 });
    RGKoen.OnClick = [this] { RGKoenClick(); };

    PaMakker.setCaption(QStringLiteral("Foretrukken makker"));
    PaMakker.setCaptionAtTop(true);
    PaMakker.setRect({ 16, 104, 398, 92 });
    Label2.setCaption(QStringLiteral("Double"));
    Label2.setRect({ 10, 28, 60, 16 });
    CBDouble.setRect({ 76, 24, 220, 24 });
    CBDouble.OnChange = [this] { CBDoubleChange(); };
    Label3.setCaption(QStringLiteral("Mix"));
    Label3.setRect({ 10, 60, 60, 16 });
    CBMix.setRect({ 76, 56, 220, 24 });
    CBMix.OnChange = [this] { CBMixChange(); };

    PaSpilProcent.setCaption(QStringLiteral("Ønsket spilfordeling i procent - sum skal være 100"));
    PaSpilProcent.setCaptionAtTop(true);
    PaSpilProcent.setRect({ 16, 206, 398, 170 });
    // One line of the split panel. The total has no bar, so its pointer is null and it gets just
    // the two labels.
    struct Linje {
        tk::Label& tekst;
        const char* navn;
        tk::ScrollBar* bar;
        tk::Label& vaerdi;
    };
    int y = 32;
    for (const Linje& l : std::initializer_list<Linje> { { Label4, "Single", &ScSingle, LblSingle },
             { Label5, "Double ", &ScDouble, LblDouble }, { Label6, "Mix", &ScMix, LblMix },
             { Label7, "Total spilprocent", nullptr, LblSum } }) {
        l.tekst.setCaption(QString::fromUtf8(l.navn));
        l.tekst.setRect({ 10, y, 110, 16 });
        l.vaerdi.setRect({ 330, y, 60, 16 });
        if (l.bar) {
            tk::ScrollBar& bar = *l.bar;
            bar.setRect({ 124, y, 196, 17 });
            bar.setRange(5, 90);
            bar.setSteps(5, 10);
            bar.OnChange = [this, &bar] { ScSingleChange(bar); };
        }
        y += l.bar ? 30 : 0;
    }
    // The starting split already gives 20 + 50 + 30 = 100, the sum BtnOK needs. BtnCancelClick
    // sets the same three values, so change them together.
    ScSingle.setPosition(20);
    ScDouble.setPosition(50);
    ScMix.setPosition(30);

    BtnOK.setCaption(QStringLiteral("Spiller OK"));
    BtnOK.setRect({ 16, 400, 130, 33 });
    BtnOK.OnClick = [this] { BtnOKClick(); };
    BtnCancel.setCaption(QStringLiteral("Fortryd"));
    BtnCancel.setRect({ 284, 400, 130, 33 });
    BtnCancel.OnClick = [this] { BtnCancelClick(); };
    TiKoenKlik.OnTimer = [this] { TiKoenKlikTimer(); };
    OnCloseQuery = [this](bool& kanLukke) { FormCloseQuery(kanLukke); };

    // What belongs to the later steps stays hidden until the handler of the step before shows it.
    for (tk::Control* c :
        std::initializer_list<tk::Control*> { &RGKoen, &PaMakker, &CBDouble, &CBMix, &PaSpilProcent, &BtnOK })
        c->hide();
}

// Acts on Enter alone. A refused name keeps the dialog at this step; an accepted one opens the
// gender choice.
void TFKVAddSpiller::EdNavnKeyPress(QChar& key)
{
    if (key != u'\r')
        return;
    const TFKVSpillere& editor = *app_.FKVSpillere;
    const QString navn = EdNavn.text();
    // Names are the key of every list, grid and result: an empty one or one
    // already on the team is no name.
    if (navn.isEmpty() || editor.RaekkeMedNavn(navn) > 0) {
        EdNavn.setText(QString());
        app_.runtime.dialogs().message(NavnOptaget);
        setFocusedControl(&EdNavn);
        return;
    }
    // Unlike a name already taken, this text stays in the field so that it can be corrected.
    if (const QString fejl = NavnTegnFejl(navn); !fejl.isEmpty()) {
        app_.runtime.dialogs().message(fejl);
        setFocusedControl(&EdNavn);
        return;
    }
    RGKoen.show();
    setFocusedControl(&RGKoen);
    // Locked because BtnOKClick stores the text without checking it again.
    EdNavn.setEnabled(false);
}

void TFKVAddSpiller::RGKoenClick()
{
    if (RGKoen.itemIndex() < 0)
        return; // the reset
    // The partner boxes are filled by TiKoenKlikTimer, not here.
    TiKoenKlik.start();
    PaMakker.show();
    CBDouble.show();
    // The contents of the partner boxes depend on the gender, so it must not change after this
    // step.
    RGKoen.setEnabled(false);
}

// Sorts the team into the two partner boxes: players of the new player's gender go to the double
// box, the others to the mixed box. For a new man, koen is "1", so a row with "2" lands in CBMix.
void TFKVAddSpiller::TiKoenKlikTimer()
{
    // Stopped at once, so that one gender click gives one fill.
    TiKoenKlik.stop();
    CBDouble.clear();
    CBMix.clear();
    const QString koen = RGKoen.itemIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2");
    const TFKVSpillere& editor = *app_.FKVSpillere;
    for (int r = 1; r <= editor.AntalSpillere(); ++r) {
        const QString& navn = editor.SGSpillere.cell(Kol::Navn, r);
        if (!navn.isEmpty())
            (editor.SGSpillere.cell(Kol::Koen, r) == koen ? CBDouble : CBMix).add(navn);
    }
    // Nothing is preselected: the next step opens when the user changes the box.
    CBDouble.setItemIndex(-1);
    CBMix.setItemIndex(-1);
}

// Only the first change of a box's text moves on; the box is then locked.
void TFKVAddSpiller::CBDoubleChange()
{
    if (!CBDouble.enabled() || !CBDouble.visible())
        return;
    CBDouble.setEnabled(false);
    CBMix.show();
}

// Ends the partner steps in the same way as CBDoubleChange: the first change locks the box, and
// the split and the OK button appear together.
void TFKVAddSpiller::CBMixChange()
{
    if (!CBMix.enabled() || !CBMix.visible())
        return;
    CBMix.setEnabled(false);
    PaSpilProcent.show();
    BtnOK.show();
}

// Shared by the three bars; the name of the bar that moved picks its label. The total is taken
// from all three: moving Single from 20 to 25 beside 50 and 30 gives 105, so the panel turns red
// and OK is disabled until another bar gives up 5.
void TFKVAddSpiller::ScSingleChange(tk::ScrollBar& bar)
{
    tk::Label& lbl = bar.name() == u"ScSingle" ? LblSingle : bar.name() == u"ScDouble" ? LblDouble : LblMix;
    lbl.setCaption(QStringLiteral("%1 %").arg(bar.position()));
    const int sum = ScSingle.position() + ScDouble.position() + ScMix.position();
    LblSum.setCaption(QStringLiteral("%1 %").arg(sum));
    PaSpilProcent.setColor(sum == 100 ? Groen : Roed);
    BtnOK.setEnabled(sum == 100);
}

void TFKVAddSpiller::BtnOKClick()
{
    TFKVSpillere& editor = *app_.FKVSpillere;
    // The team may have filled up while the dialog was open (the editor
    // appends rows too); the dialog stays as it is.
    if (!editor.kanTilfoeje())
        return;
    tk::StringGrid& tabel = editor.SGSpillere;
    const bool koerte = editor.TiOpdaterRank.enabled();
    // The ranking timer is held while the new row is being filled in.
    editor.TiOpdaterRank.stop();
    const int r = editor.NyRaekke();
    const QString navn = EdNavn.text();
    const bool mand = RGKoen.itemIndex() == 0;
    tabel.setCell(Kol::Nr, r, QString::number(r));
    tabel.setCell(Kol::Navn, r, navn);
    tabel.setCell(Kol::ProcS, r, QString::number(ScSingle.position()));
    tabel.setCell(Kol::ProcD, r, QString::number(ScDouble.position()));
    tabel.setCell(Kol::ProcM, r, QString::number(ScMix.position()));
    for (int c : { Kol::Man_S, Kol::Man_D, Kol::Man_M })
        tabel.setCell(c, r, QStringLiteral("999"));
    // Partner cells hold row numbers, not names: a partner in row 7 is stored as "7".
    tabel.setCell(Kol::DMakker, r, QString::number(editor.RaekkeMedNavn(CBDouble.text())));
    tabel.setCell(Kol::MMakker, r, QString::number(editor.RaekkeMedNavn(CBMix.text())));
    tabel.setCell(Kol::Koen, r, mand ? QStringLiteral("1") : QStringLiteral("2"));
    editor.TiOpdaterRank.setEnabled(koerte);
    // Saved after the last cell is set, so the file gets the complete row.
    editor.GemspillerTabel(editor.HoldFil);
    TFKVForside& forside = *app_.FKVForside;
    forside.FornyRangliste();
    editor.TiOpdaterRank.start();
    app_.FKVmain->ClbSpillere.add(navn);
    (mand ? forside.LBHerrer : forside.LBDamer).add(navn);
    // Resets and hides the dialog; the row just saved is not undone by it.
    BtnCancelClick();
}

void TFKVAddSpiller::BtnCancelClick()
{
    app_.FKVForside->SpringOpdatering = true;
    // A gender click just before would otherwise fill the boxes after they have been reset.
    TiKoenKlik.stop();
    BtnOK.hide();
    EdNavn.setText(QString());
    EdNavn.setEnabled(true);
    // RGKoenClick returns at once for -1, so the reset does not start the timer again.
    RGKoen.setItemIndex(-1);
    RGKoen.hide();
    RGKoen.setEnabled(true);
    PaMakker.hide();
    // A box locked by a choice is emptied and hidden before it is unlocked. Its change handler
    // wants it both enabled and visible, and so does not take the reset for a new choice.
    for (tk::ComboBox* cb : { &CBDouble, &CBMix }) {
        cb->setItemIndex(-1);
        cb->setText(QString());
        cb->hide();
        cb->setEnabled(true);
    }
    PaSpilProcent.hide();
    ScSingle.setPosition(20);
    ScDouble.setPosition(50);
    ScMix.setPosition(30);
    hide();
    (FraForside ? static_cast<tk::Form&>(*app_.FKVForside) : *app_.FKVSpillere).setEnabled(true);
}

// The close is not refused. The window beneath is found by asking whether the editor is visible,
// not from FraForside as in BtnCancelClick.
void TFKVAddSpiller::FormCloseQuery(bool&)
{
    // Closed another way: hidden as it stands, the window beneath enabled.
    TFKVSpillere& editor = *app_.FKVSpillere;
    (editor.visible() ? static_cast<tk::Form&>(editor) : *app_.FKVForside).setEnabled(true);
}

} // namespace kv
