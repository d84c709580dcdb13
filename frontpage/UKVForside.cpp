/*
 * Builds the evening's main window and ties its lists, round grids and ranking to the rest of the
 * program. The constructor gives the controls their starting values, fills in the menu, attaches
 * the handlers and then connects the change signals, by which edits in a grid or in the sit-out
 * list reach the rounds object. Handlers such as menuSettingsClick hand over to other windows
 * through app_. The ranking type is shared: the selector here passes its index on to FKVmain and
 * to the player editor's selector, and the rankings shown are built from the editor's player
 * table.
 */
#include "UKVForside.h"

#include <cmath>

#include "CourtBoard.h"
#include "KavaroLogo.h"
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "engine/UKVSettings.h"
#include "ranking/FairnessWindow.h"
#include "ranking/Ranglister.h"
#include "register/UKVSpillere.h"

namespace kv {

namespace {
constexpr uint32_t Hvid = 0xFFFFFF, Sort = 0x000000, Groen = 0x008000, Soelv = 0xC0C0C0;
} // namespace

TFKVForside::TFKVForside(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVForside"))
    , tiFirstStart(app.runtime, QStringLiteral("tiFirstStart"), 100)
    , app_(app)
{
    setCaption(QStringLiteral("Kavaro"));
    setRect({ 0, 0, 1292, 775 });
    setMaximized(true);
    setColor(Groen);

    // Labels are bold and white unless told otherwise; those above the courts and in the ranking
    // pass Sort instead.
    auto label = [](tk::Label& l, const QString& text, tk::Rect r, bool bold = true, uint32_t farve = Hvid) {
        l.setCaption(text);
        l.setRect(r);
        l.setBold(bold);
        l.setFontColor(farve);
    };
    auto button = [](tk::Button& b, const QString& text, tk::Rect r, bool enabled) {
        b.setCaption(text);
        b.setRect(r);
        b.setEnabled(enabled);
    };

    Panel2.setRect({ 0, 0, 454, 366 });
    Panel2.setColor(Sort);
    // The headings are wide enough for their counts.
    label(Label1, QStringLiteral("Herrer"), { 21, 2, 130, 16 });
    label(Label2, QStringLiteral("Damer"), { 162, 2, 130, 16 });
    label(Label3, QStringLiteral("Aktive spillere"), { 306, 2, 130, 16 });
    // The search box spans both lists below it: 21 + 271 = 292, which is also the right edge of
    // LBDamer, 162 + 130.
    EdSoeg.setRect({ 21, 24, 271, 24 });
    LBHerrer.setRect({ 21, 52, 130, 301 });
    LBHerrer.setColor(0xBDD6DF);
    LBDamer.setRect({ 162, 52, 130, 301 });
    LBDamer.setColor(0xEFB8B8);
    LBAktSpillere.setRect({ 306, 28, 130, 325 });
    LBAktSpillere.setColor(0x99F7A5);
    for (tk::ListBox* l : { &LBHerrer, &LBDamer, &LBAktSpillere })
        l->setSorted(true);
    LBHerrer.setMultiSelect(true);
    LBDamer.setMultiSelect(true);
    // Several players are moved at once, as one is.
    LBAktSpillere.setMultiSelect(true);

    Panel1.setRect({ 458, 0, 159, 177 });
    Panel1.setColor(Sort);
    label(Label4, QStringLiteral("Sidder over"), { 16, 2, 130, 16 });
    LBOversiddere.setRect({ 16, 28, 130, 133 });
    Panel3.setRect({ 458, 184, 159, 181 });
    Panel3.setColor(Sort);
    label(CBSlagTr, QStringLiteral("Slagtræning"), { 16, 8, 113, 17 });
    LBSlagTr.setRect({ 16, 28, 130, 133 });

    button(BtnGenerer, QStringLiteral("Generer Runde"), { 653, 61, 120, 25 }, false);
    button(BtnClear, QStringLiteral("Nulstil Baner"), { 653, 91, 120, 25 }, false);
    label(Label5, QStringLiteral("Antal Baner:"), { 644, 143, 72, 16 }, false);
    SEBaner.setRect({ 730, 134, 51, 26 });
    // The upper limit matches the eleven court labels made below; raising it calls for more of
    // them in lblBaneNr.
    SEBaner.setRange(0, 11);
    RGAktRunde.setRect({ 707, 185, 92, 79 });
    RGAktRunde.setCaption(QStringLiteral("Aktuel Runde"));
    RGAktRunde.setItems({ QStringLiteral("Runde 1") });
    RGAktRunde.setItemIndex(0);
    button(BtnNyRunde, QStringLiteral("Ny Runde"), { 636, 195, 65, 30 }, false);
    button(BtnGetResult, QStringLiteral("Resultater"), { 636, 235, 65, 30 }, false);
    button(btnClose, QStringLiteral("Luk Program"), { 653, 296, 120, 40 }, true);
    btnClose.setBold(true);
    // Label n starts at 16 + 76 * (n - 1), so "Bane 1" is at 16 and "Bane 11" at 776. The step
    // goes with the grids' column width of 75 set below, so the two should change together.
    // Two-digit numbers get a wider label.
    for (int n = 1; n <= 11; ++n)
        label(lblBaneNr[n - 1], QStringLiteral("Bane %1").arg(n), { 16 + 76 * (n - 1), 379, n >= 10 ? 48 : 41, 13 },
            true, Sort);

    const int gridTop[4] = { 392, 480, 568, 657 };
    int i = 0;
    // gridTop has four entries, so grids() must not give more than four. Only the first grid is
    // shown at the start, in white; the others wait hidden in grey.
    for (tk::StringGrid* g : grids()) {
        g->setRect({ 0, gridTop[i], i == 1 ? 792 : 799, 72 });
        g->setRowCount(4);
        g->setColCount(1);
        g->setDefaultColWidth(75);
        g->setDefaultRowHeight(20);
        g->setBold(true);
        g->setColor(i == 0 ? Hvid : Soelv);
        g->setVisible(i == 0);
        ++i;
    }

    RGRankType.setRect({ 837, 2, 220, 33 });
    RGRankType.setCaption(QStringLiteral("Ranking type"));
    RGRankType.setColumns(3);
    RGRankType.setItems({ QStringLiteral("Kamppoint"), QStringLiteral("Procent"), QStringLiteral("Vægtet") });
    // Index 1 is "Procent". It is set before OnClick is attached, so no handler runs while the
    // window is being built.
    RGRankType.setItemIndex(1);
    PaHerre.setRect({ 832, 43, 227, 689 });
    PaHerre.setColor(0x80FF80);
    label(Label8, QStringLiteral("Rangliste"), { 72, 8, 73, 16 }, true, Sort);
    label(Label6, QStringLiteral("Herrer"), { 8, 24, 45, 16 }, true, Sort);
    label(Label7, QStringLiteral("Damer"), { 120, 24, 45, 16 }, true, Sort);
    MeHTotal.setRect({ 7, 40, 97, 641 });
    MeDTotal.setRect({ 117, 40, 98, 641 });
    // The memos only show text: VisRangliste replaces their lines as a whole, so nothing typed
    // here could be kept.
    for (tk::Memo* m : { &MeHTotal, &MeDTotal }) {
        m->setColor(Sort);
        m->setFontColor(0xFFFF00);
        m->setReadOnly(true);
    }
    label(Label9, QStringLiteral("Tidligere kampe:"), { 1072, 16, 119, 16 });
    LBKampe.setRect({ 1064, 43, 193, 518 });
    lbKampeTemp.setRect({ 1088, 80, 185, 89 });
    lbKampeTemp.setVisible(false);
    imLogo.setRect({ 1072, 576, 185, 145 });
    imLogo.setPicture(kavaroLogoJpeg());
    // Saving and fetching rounds is wired to the menu entries MenuGemRunde and HentRunde1 below,
    // not to the two plan buttons hidden here.
    for (tk::Control* c :
        std::initializer_list<tk::Control*> { &LT, &Button1, &Button2, &BtnSavePlan, &btnLoadPlan, &Edit1, &Memo1 })
        c->setVisible(false);
    lblMobil.setRect({ 8, 738, 690, 24 });
    lblMobil.setVisible(false);
    lblMobil.setBold(true);
    lblMobil.setFontColor(0xFFFFFF);
    btnKopierMobil.setCaption(QStringLiteral("Kopiér adresse"));
    btnKopierMobil.setMnemonic(u'K');
    btnKopierMobil.setRect({ 704, 736, 120, 28 });
    btnKopierMobil.setVisible(false);
    BtnSavePlan.setCaption(QStringLiteral("Gem Runder"));
    btnLoadPlan.setCaption(QStringLiteral("Hent Runder"));

    lavMenu();
    // The window starts without a team, the same state in which lavMenu leaves the player entries
    // disabled.
    LBAktSpillere.setHint(IngenHoldHint);

    // Handlers are attached after the starting values are in place. Attached earlier, a call such
    // as setItemIndex could run one that reaches for other windows through app_.
    OnCreate = [this] { FormCreate(); };
    OnResize = [this] { FormResize(); };
    OnActivate = [this] { FormActivate(); };
    // The answer goes back through the reference, so FormCloseQuery can change whether the window
    // may close.
    OnCloseQuery = [this](bool& kanLukke) { FormCloseQuery(kanLukke); };
    OnClose = [this] { FormClose(); };
    SEBaner.OnChange = [this] { SEBanerChange(); };
    BtnClear.OnClick = [this] { BtnClearButtonClick(); };
    BtnNyRunde.OnClick = [this] { BtnNyRundeClick(); };
    RGAktRunde.OnClick = [this] { RGAktRundeClick(); };
    RGRankType.OnClick = [this] { RGRankTypeClick(); };
    BtnGenerer.OnClick = [this] { BtnGenererClick(); };
    BtnGetResult.OnClick = [this] { BtnGetResultClick(); };
    btnClose.OnClick = [this] { btnCloseClick(); };
    menuSettings.OnClick = [this] { menuSettingsClick(); };
    menuHentHold.OnClick = [this] { menuHentHoldClick(); };
    NytHold1.OnClick = [this] { NytHold1Click(); };
    menuSletHold.OnClick = [this] { menuSletHoldClick(); };
    menuRedHold.OnClick = [this] { menuRedHoldClick(); };
    menuNySpiller.OnClick = [this] { menuNySpillerClick(); };
    menuRedSpiller.OnClick = [this] { menuRedSpillerClick(); };
    menuSletSpiller.OnClick = [this] { menuSletSpillerClick(); };
    MenuResPts.OnClick = [this] { MenuResPtsClick(); };
    menuRetfaerdighed.OnClick = [this] { menuRetfaerdighedClick(); };
    menuTjekIndMobil.setCheckable(true);
    menuTjekIndMobil.OnClick = [this] { menuTjekIndMobilClick(); };
    btnKopierMobil.OnClick = [this] { btnKopierMobilClick(); };
    MenuGemRunde.OnClick = [this] { GemRunder(); };
    HentRunde1.OnClick = [this] { HentRunder(); };
    menuBanetavle.OnClick = [this] { app_.Banetavle->open(); };
    menuUdskrivRunde.OnClick = [this] { menuUdskrivRundeClick(); };
    menuResultater.OnClick = [this] { menuResultaterClick(); };
    menuGaest.OnClick = [this] { menuGaestClick(); };
    menuSoegSpiller.OnClick = [this] { menuSoegSpillerClick(); };
    EdSoeg.OnChange = [this] { EdSoegChange(); };
    EdSoeg.OnKeyPress = [this](QChar& key) { EdSoegKeyPress(key); };
    menuVejledning.OnClick = [this] { guideRequested(); };
    menuOmKavaro.OnClick = [this] { menuOmKavaroClick(); };
    tiFirstStart.OnTimer = [this] { tiFirstStartTimer(); };
    Label1.OnDblClick = [this] { Label1DblClick(); };
    forbindPlacering();
    // The grids write through to the rounds they show.
    rounds.currentRound().courts = synligeBaner(SGRunde1);
    // Connected only after the current round has taken its courts from SGRunde1, so grid and round
    // agree before the first change arrives. The index is captured by value, which tells the
    // shared handlers which grid was edited.
    for (int i = 0; i < EveningRounds::Shown; ++i) {
        grids()[size_t(i)]->cellChanged.connect([this, i](int col, int row) { gridCellChanged(i, col, row); });
        grids()[size_t(i)]->changed.connect([this, i] { gridChanged(i); });
    }
    // The sit-out list is the current round's: each round keeps its own.
    LBOversiddere.changed.connect([this] {
        // While loadingGrids_ is set, changes to the list stay out of the round. Without this,
        // refilling the list during a load could overwrite the round's own sit-outs with a partial
        // list.
        if (!loadingGrids_)
            rounds.currentRound().sitOuts = LBOversiddere.items();
    });
    // The headings count their lists after every change; "Gæst" is there
    // when "Ny Spiller" is.
    for (tk::Control* c : std::initializer_list<tk::Control*> { &LBHerrer, &LBDamer, &LBAktSpillere, &LBOversiddere })
        c->changed.connect([this] { showListCounts(); });
    // lavMenu has disabled both entries, so they already agree when this link starts to keep them
    // together.
    menuNySpiller.changed.connect([this] { menuGaest.setEnabled(menuNySpiller.enabled()); });
    // The signals fire only on later changes, so the first counts have to be put in by hand.
    showListCounts();
}

// Sets up the whole menu from one table, so that an entry's caption, starting state, Alt letter
// and shortcut are changed in one place. It must run before the link that lets "Gæst" follow "Ny
// Spiller", as it sets the starting state of both.
void TFKVForside::lavMenu()
{
    // The item is held by reference, so the loop below sets up the form's own menu items; the
    // table itself is gone when the method returns.
    struct Punkt {
        tk::MenuItem& item;
        const char* tekst;
        bool enabled;
        char16_t alt; // the letter Alt reaches
        const char* tast = ""; // its shortcut
    };
    // The player entries and the team editor wait for a team; a game plan
    // is saved once a round was generated. Shortcuts follow desktop habits.
    const Punkt punkter[] = {
        { Hold1, "Hold", true, u'H' },
        { menuHentHold, "Hent Hold", true, u'H', "Ctrl+O" },
        { NytHold1, "Nyt Hold", true, u'N', "Ctrl+N" },
        { menuSletHold, "Slet Hold", true, u'S' },
        { menuRedHold, "Rediger Holdliste", false, u'R' },
        { Spiller1, "Spiller", true, u'S' },
        { menuNySpiller, "Ny Spiller", false, u'N' },
        { menuGaest, "Gæst", false, u'G', "Ctrl+Shift+N" },
        { menuSoegSpiller, "Søg spiller", true, u'p', "Ctrl+F" },
        { menuRedSpiller, "Rediger Spiller", false, u'R' },
        { menuSletSpiller, "Slet Spiller", false, u'S' },
        { MenuResPts, "Reset Ranglistepionts", false, u'e' },
        { menuRetfaerdighed, "Retfærdighed", false, u'f' },
        { menuTjekIndMobil, "Tjek ind med mobil", false, u'T' },
        { Runde1, "Runde", true, u'R' },
        { HentRunde1, "Hent Runde", true, u'H' },
        { MenuGemRunde, "Gem Runde", false, u'G', "Ctrl+S" },
        { menuUdskrivRunde, "Udskriv runde", true, u'U', "Ctrl+P" },
        { menuBanetavle, "Banetavle", true, u'B', "F11" },
        { menuResultater, "Resultater for runden", true, u'R', "Ctrl+E" },
        { Indstillinger1, "Indstillinger", true, u'I' },
        { menuSettings, "Generelle indstillinger", true, u'G' },
        { Hjaelp1, "Hjælp", true, u'J' },
        { menuVejledning, "Vejledning", true, u'V', "F1" },
        { menuOmKavaro, "Om Kavaro", true, u'O' },
    };
    // Captions hold Danish letters and are read as UTF-8; as Latin-1, "Gæst" would come out as
    // "GÃ¦st". The shortcuts are plain ASCII, so Latin-1 is enough. Alt letters must differ within
    // a menu: "Søg spiller" has p because "Slet Spiller" has S, and "Hjælp" has J because "Hold"
    // has H.
    for (const Punkt& p : punkter) {
        p.item.setCaption(QString::fromUtf8(p.tekst));
        p.item.setEnabled(p.enabled);
        p.item.setMnemonic(QChar(p.alt));
        p.item.setShortcut(QString::fromLatin1(p.tast));
    }
    // These buttons share the window with the menu, so their shortcuts must not repeat one from
    // the table above; the same keys on two controls would be ambiguous.
    BtnGenerer.setShortcut(QStringLiteral("Ctrl+G"));
    BtnNyRunde.setShortcut(QStringLiteral("Ctrl+R"));
    btnClose.setShortcut(QStringLiteral("Ctrl+Q"));
}

void TFKVForside::btnCloseClick()
{
    close();
}

void TFKVForside::menuSettingsClick()
{
    app_.FKVSettings->showFrom(*this);
}

void TFKVForside::menuRetfaerdighedClick()
{
    app_.fairness->openFrom(*this);
}

// The selector counts from 0 and RankType from 1, so "Procent", index 1, is stored as 2. RankType
// is set before the player editor's selector is moved, so whatever that move starts already finds
// the new type.
void TFKVForside::RGRankTypeClick()
{
    app_.FKVmain->RankType = RGRankType.itemIndex() + 1;
    app_.FKVSpillere->RGRankType.setItemIndex(RGRankType.itemIndex());
}

// Both lists come from the same player table, "1" selecting the lines for the Herrer memo and "2"
// those for the Damer memo. The table is read as it stands, so it must be up to date before this
// is called.
void TFKVForside::VisRangliste()
{
    const tk::StringGrid& spillere = app_.FKVSpillere->SGSpillere;
    MeHTotal.setLines(RanglisteLinjer(spillere, QStringLiteral("1"), RGRankType.itemIndex()));
    MeDTotal.setLines(RanglisteLinjer(spillere, QStringLiteral("2"), RGRankType.itemIndex()));
}

void TFKVForside::FornyRangliste()
{
    // Moving the selector away and back runs the chain of selectors down to
    // the ranking window, whose handler asks for the refill.
    const int v = RGRankType.itemIndex();
    // The detour has to be another valid index: from 0 it goes to 1 and back, from 1 to 0 and
    // back, from 2 to 1 and back.
    RGRankType.setItemIndex(v == 0 ? 1 : v - 1);
    RGRankType.setItemIndex(v);
    // Called directly as well, so that RankType and the player editor's selector end up matching
    // v, the type the user had chosen.
    RGRankTypeClick();
}

} // namespace kv
