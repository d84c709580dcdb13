#pragma once
#include <QSet>
#include <algorithm>
#include <array>
#include <cstdint>

#include "evening/Bookings.h"
#include "evening/Evening.h"
#include "evening/EveningRounds.h"
#include "evening/MatchKind.h"
#include "evening/PhoneResults.h"
#include "evening/SavedEvening.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/ListBox.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Timer.h"
#include "toolkit/ValueControls.h"

namespace kv {

class Kavaro;
struct RoundSheet;

// The front page: the window the organiser works in on a club evening.
class TFKVForside : public tk::Form {
public:
    explicit TFKVForside(Kavaro& app);

    // Controls placed directly on the page come first, in the page's order;
    // the panels' own controls follow their panel.
    tk::Panel Panel2 { this, QStringLiteral("Panel2") };
    tk::Panel Panel1 { this, QStringLiteral("Panel1") };
    tk::Panel Panel3 { this, QStringLiteral("Panel3") };
    tk::Button BtnGenerer { this, QStringLiteral("BtnGenerer") };
    tk::Button BtnClear { this, QStringLiteral("BtnClear") };
    tk::Label Label5 { this, QStringLiteral("Label5") };
    tk::SpinEdit SEBaner { this, QStringLiteral("SEBaner") };
    tk::RadioGroup RGAktRunde { this, QStringLiteral("RGAktRunde") };
    tk::Button BtnNyRunde { this, QStringLiteral("BtnNyRunde") };
    tk::Button BtnGetResult { this, QStringLiteral("BtnGetResult") };
    tk::Button btnClose { this, QStringLiteral("btnClose") };
    std::array<tk::Label, 11> lblBaneNr { {
        { this, QStringLiteral("lblBaneNr1") },
        { this, QStringLiteral("lblBaneNr2") },
        { this, QStringLiteral("lblBaneNr3") },
        { this, QStringLiteral("lblBaneNr4") },
        { this, QStringLiteral("lblBaneNr5") },
        { this, QStringLiteral("lblBaneNr6") },
        { this, QStringLiteral("lblBaneNr7") },
        { this, QStringLiteral("lblBaneNr8") },
        { this, QStringLiteral("lblBaneNr9") },
        { this, QStringLiteral("lblBaneNr10") },
        { this, QStringLiteral("lblBaneNr11") },
    } };
    tk::StringGrid SGRunde1 { this, QStringLiteral("SGRunde1") };
    tk::StringGrid SGRunde2 { this, QStringLiteral("SGRunde2") };
    tk::StringGrid SGRunde3 { this, QStringLiteral("SGRunde3") };
    tk::StringGrid SGRunde4 { this, QStringLiteral("SGRunde4") };
    tk::RadioGroup RGRankType { this, QStringLiteral("RGRankType") };
    tk::Panel PaHerre { this, QStringLiteral("PaHerre") };
    tk::Label Label9 { this, QStringLiteral("Label9") };
    tk::ListBox LBKampe { this, QStringLiteral("LBKampe") };
    tk::Memo lbKampeTemp { this, QStringLiteral("lbKampeTemp") };
    tk::Image imLogo { this, QStringLiteral("imLogo") };
    // Hidden at design and never shown.
    tk::Label LT { this, QStringLiteral("LT") };
    tk::Button Button1 { this, QStringLiteral("Button1") };
    tk::Button Button2 { this, QStringLiteral("Button2") };
    tk::Button BtnSavePlan { this, QStringLiteral("BtnSavePlan") };
    tk::Button btnLoadPlan { this, QStringLiteral("btnLoadPlan") };
    tk::Edit Edit1 { this, QStringLiteral("Edit1") };
    tk::Memo Memo1 { this, QStringLiteral("Memo1") };
    // The status line while phones can check in: the address, and a button
    // that copies it.
    tk::Label lblMobil { this, QStringLiteral("lblMobil") };
    tk::Button btnKopierMobil { this, QStringLiteral("btnKopierMobil") };

    tk::Label Label1 { &Panel2, QStringLiteral("Label1") };
    tk::Label Label2 { &Panel2, QStringLiteral("Label2") };
    tk::Label Label3 { &Panel2, QStringLiteral("Label3") };
    // Above the men's and women's lists: shows only the names holding it.
    tk::Edit EdSoeg { &Panel2, QStringLiteral("EdSoeg") };
    tk::ListBox LBHerrer { &Panel2, QStringLiteral("LBHerrer") };
    tk::ListBox LBDamer { &Panel2, QStringLiteral("LBDamer") };
    tk::ListBox LBAktSpillere { &Panel2, QStringLiteral("LBAktSpillere") };
    tk::Label Label4 { &Panel1, QStringLiteral("Label4") };
    tk::ListBox LBOversiddere { &Panel1, QStringLiteral("LBOversiddere") };
    tk::CheckBox CBSlagTr { &Panel3, QStringLiteral("CBSlagTr") };
    tk::ListBox LBSlagTr { &Panel3, QStringLiteral("LBSlagTr") };
    tk::Label Label8 { &PaHerre, QStringLiteral("Label8") };
    tk::Label Label6 { &PaHerre, QStringLiteral("Label6") };
    tk::Label Label7 { &PaHerre, QStringLiteral("Label7") };
    tk::Memo MeHTotal { &PaHerre, QStringLiteral("MeHTotal") };
    tk::Memo MeDTotal { &PaHerre, QStringLiteral("MeDTotal") };

    // MainMenu1. Entries whose work comes later stay disabled until then.
    tk::MenuItem Hold1 { this, QStringLiteral("Hold1") };
    tk::MenuItem menuHentHold { &Hold1, QStringLiteral("menuHentHold") };
    tk::MenuItem NytHold1 { &Hold1, QStringLiteral("NytHold1") };
    tk::MenuItem menuSletHold { &Hold1, QStringLiteral("menuSletHold") };
    tk::MenuItem menuRedHold { &Hold1, QStringLiteral("menuRedHold") };
    tk::MenuItem Spiller1 { this, QStringLiteral("Spiller1") };
    tk::MenuItem menuNySpiller { &Spiller1, QStringLiteral("menuNySpiller") };
    // A walk-in guest: name and gender, made active at once.
    tk::MenuItem menuGaest { &Spiller1, QStringLiteral("menuGaest") };
    tk::MenuItem menuSoegSpiller { &Spiller1, QStringLiteral("menuSoegSpiller") };
    tk::MenuItem menuRedSpiller { &Spiller1, QStringLiteral("menuRedSpiller") };
    tk::MenuItem menuSletSpiller { &Spiller1, QStringLiteral("menuSletSpiller") };
    tk::MenuItem MenuResPts { &Spiller1, QStringLiteral("MenuResPts") };
    tk::MenuItem menuRetfaerdighed { &Spiller1, QStringLiteral("menuRetfaerdighed") };
    // Players check in from their phones while this switch is on.
    tk::MenuItem menuTjekIndMobil { &Spiller1, QStringLiteral("menuTjekIndMobil") };
    tk::MenuItem Runde1 { this, QStringLiteral("Runde1") };
    tk::MenuItem HentRunde1 { &Runde1, QStringLiteral("HentRunde1") };
    tk::MenuItem MenuGemRunde { &Runde1, QStringLiteral("MenuGemRunde") };
    tk::MenuItem menuUdskrivRunde { &Runde1, QStringLiteral("menuUdskrivRunde") };
    // The court board for the hall's big screen (CourtBoard.h).
    tk::MenuItem menuBanetavle { &Runde1, QStringLiteral("menuBanetavle") };
    // Every result of the current round in one window (RoundResults.h).
    tk::MenuItem menuResultater { &Runde1, QStringLiteral("menuResultater") };
    tk::MenuItem Indstillinger1 { this, QStringLiteral("Indstillinger1") };
    tk::MenuItem menuSettings { &Indstillinger1, QStringLiteral("menuSettings") };
    tk::MenuItem Hjaelp1 { this, QStringLiteral("Hjaelp1") };
    tk::MenuItem menuVejledning { &Hjaelp1, QStringLiteral("menuVejledning") };
    tk::MenuItem menuOmKavaro { &Hjaelp1, QStringLiteral("menuOmKavaro") };

    // What the page asks of the windows around it. The program's view
    // answers; a page without a view asks nobody.
    tk::Signal<> guideRequested;
    tk::Signal<const RoundSheet&> printRequested;
    tk::Signal<const QString&> copyRequested;

    tk::Timer tiFirstStart;

    // State of the evening.
    tk::StringGrid* AktGrid = &SGRunde1;
    bool ManuelPlacering = false;
    bool AktivTilBane = true;
    bool NulstilFoerGenerering = false;
    std::array<QString, 51> ManuelleSpillere; // slots 1..50
    // Every round of the evening: its places, the courts it shows and the
    // sit-out list it was last published with (who sat out a round is who
    // is in its list and not on one of its courts). The four court grids
    // show a window of them, the current round's grid `AktGrid`; what the
    // grids change is written through to the round they show.
    EveningRounds rounds;
    // The number of rounds created this evening.
    int AntalRunder() const { return rounds.count(); }
    // What the results standing on the courts added to the counters, so
    // that a corrected result replaces the one before.
    EveningBookings bookings;
    // What the players' phones reported for the courts, until booked.
    PhoneResults phoneResults;
    // Index of the current round in the evening (0 for "Runde 1").
    int AktRundeIndex() const { return rounds.current(); }
    // The round a grid shows, -1 for none.
    int roundOfGrid(const tk::StringGrid& grid) const;
    // Who sits out the current round: the live list for the evening's last
    // round, else the list the round was published with, less the names
    // on its courts.
    QStringList currentSitOuts() const;
    // The title over a court of a round's grid: "Bane n" and, on a second
    // line, its type once the court is complete (empty until then).
    QString courtHeading(const tk::StringGrid& grid, int col) const;
    // The evening's rounds as the page holds them: their shown courts and
    // the sit-out lists they were published with.
    Evening evening() const;
    // Design rectangles and font pixel heights of the recorded controls,
    // entries 1..70.
    std::array<int16_t, 71> OrgVenstre {}, OrgTop {}, OrgBredde {}, OrgHoejde {};
    std::array<int16_t, 71> OrgFontHoejde {};
    // The smallest font the layout gives: menus, buttons and labels stay
    // readable in a small window.
    static constexpr int MindsteFontHoejde = 11;
    // Names (the lists, the courts, the ranking and the match history) are
    // never drawn smaller: they are read from a step or two away.
    static constexpr int MindsteNavneFont = 11;
    int16_t OrgCelleBredde = 75, OrgCelleHoejde = 20;

    void FormCreate();
    void FormResize();
    void FormActivate();
    void FormClose();
    void TilpasLayout();
    // Courts and rounds.
    void SEBanerChange();
    // The court reset. It takes back the bookings of the courts it clears,
    // so that the counters hold only results standing on a court.
    void BtnClearClick();
    // "Nulstil Baner" itself: a round with booked results is cleared only
    // when the organiser agrees.
    void BtnClearButtonClick();
    static inline const QString NulstilBookedeBaner
        = QStringLiteral("Runden har bogførte resultater. Nulstil banerne og tag resultaterne tilbage?");
    static inline const QString BookedCourtCountRefused
        = QStringLiteral("Runden har bogførte resultater. Antallet af baner kan ikke ændres.");
    // A renamed player keeps his places in every round.
    void renameOnCourts(const QString& oldName, const QString& newName);
    void BtnNyRundeClick();
    void RGAktRundeClick();
    void RGRankTypeClick();
    // The ranking lists: VisRangliste refills MeHTotal and MeDTotal, the
    // values as this page's selector chooses; FornyRangliste has every list
    // refilled at the next ranking tick without changing the ranking type.
    void VisRangliste();
    void FornyRangliste();
    // The player lists.
    void OpdaterSpillerListe();
    // Who takes part this round: the active and sit-out lists and the names
    // on the current round's courts. They stand in neither gender list.
    QSet<QString> takingPart() const;
    void removeTakingPartFromGenderLists();
    // Into the active list, unless the name stands there already.
    void addActive(const QString& navn);
    // Generation and the match type of a court.
    void BtnGenererClick();
    void BestemKampType(int kolonne, QString& tekst);
    // The kind of a court of the current round by result entry's rule.
    MatchKind courtKind(int kolonne);
    // Whether a shown court of the current round holds a booked result.
    bool hasBookedResults() const;
    // Why "Generer Runde" refuses such a round.
    static inline const QString BookedRoundRefused = QStringLiteral(
        "Runden har bogførte resultater og kan ikke genereres igen. Brug \"Ny Runde\" til en ny runde.");
    // The courts a generation fills: the courts shown, and no more than the
    // engine's court count, less those placed by hand (packed to the left).
    // Publishing puts the generated courts after them, so every one is shown.
    int freeCourts() const;
    // Teams (UKVForsideHold.cpp): every team read starts a fresh evening.
    void AktiverHold();
    // Before another team (or a game plan) takes the page: the file
    // `nytHold` is read through (a failure throws and changes nothing), then
    // the evening on the courts goes to the open team's match list as
    // closing would write it, and leaves the page so that it is written
    // once. False when the list could not be written and the organiser
    // chose to stay.
    bool keepEveningBeforeAnotherTeam(const QString& nytHold);
    static inline const QString SkiftUdenKampliste
        = QStringLiteral("\n\nKamplisten kunne ikke gemmes. Vil du skifte hold uden at gemme den?");
    static inline const QString StiTegnFejl
        = QStringLiteral("Tegnet \"%1\" i \"%2\" kan ikke gemmes i programmets filer. Vælg et navn uden det.");
    // What the empty active list says while no team is open.
    static inline const QString IngenHoldHint
        = QStringLiteral("Åbn et hold med Hold → Hent Hold, eller opret et med Hold → Nyt Hold");
    static inline const QString SidsteHoldVaekHint
        = QStringLiteral("Holdet \"%1\" fra sidste gang findes ikke længere. ");
    static inline const QString HoldetFindes = QStringLiteral("Holdet \"%1\" findes allerede. Vil du åbne det?");
    // The open team's name: its file name without folder and extension.
    QString Holdnavn() const;
    void menuHentHoldClick();
    void NytHold1Click();
    void menuSletHoldClick();
    void menuRedHoldClick();
    // The player menu: add, edit or delete one player, reset the counters.
    void menuNySpillerClick();
    void menuRedSpillerClick();
    void menuSletSpillerClick();
    void MenuResPtsClick();
    // How the draw treated each player, evening and season.
    void menuRetfaerdighedClick();
    // The match list (UKVForsideKampliste.cpp): GemKampliste appends the
    // evening's rounds, HentKampliste reads the history into LBKampe.
    QString KamplisteFil() const;
    void GemKampliste();
    void HentKampliste();
    void FormCloseQuery(bool& kanLukke);
    // The game plan (UKVForsideSpilplan.cpp).
    void GemRunder();
    void HentRunder();
    // Back to one round with every court empty (UKVForsideBaner.cpp): a new
    // team, or a game plan read in.
    void NulstilRunder();
    // A round's grid showing `baner` courts, its places kept.
    void sizeCourtGrid(tk::StringGrid& grid, int baner);
    // Crash safety (UKVForsideGenskab.cpp). The recovery file of the open
    // team, beside its match list.
    QString recoveryFile() const;
    SavedEvening savedEvening() const;
    void restoreEvening(const SavedEvening& aften);
    // After every event: the evening written to the recovery file when it
    // changed since it was last written.
    void keepRecoveryCurrent();
    // At a team's activation: its recovery file offered back, or its
    // evening written to the match list; a damaged one is set aside.
    void offerRecovery();
    // The evening is in the match list: no recovery file is needed.
    void eveningInMatchList();
    static inline const QString GenskabAftenen
        = QStringLiteral("Kavaro blev ikke lukket korrekt. Genskab aftenen fra %1?");
    static inline const QString GenskabUmulig
        = QStringLiteral("\n\nAftenen kan ikke sikres mod nedbrud, før filen kan skrives.");
    static inline const QString GenskabUlaeselig = QStringLiteral("Genskabelsesfilen \"%1\" kan ikke læses.");
    static inline const QString GenskabLagtTilSide = QStringLiteral(" Den er lagt til side som \"%1\".");
    // Start, close and the engine screen (UKVForsideHold.cpp).
    void tiFirstStartTimer();
    void Label1DblClick();
    QString LastSessionFil() const;
    // Leaving the front page.
    void btnCloseClick();
    void menuSettingsClick();
    // Help (UKVForsideHjaelp.cpp): the guide is the view's to show; "Om
    // Kavaro" names the version, the licence and where the files are kept.
    void menuOmKavaroClick();
    QString OmKavaroTekst() const;
    // The current round on paper (UKVForsideUdskriv.cpp), or why not.
    void menuUdskrivRundeClick();
    static inline const QString IngenRundeAtUdskrive = QStringLiteral("Der er ingen runde at udskrive.");

    // Check-in from phones (UKVForsideMobil.cpp). The switch starts and
    // stops the listening; another team or the program's end stops it too.
    void menuTjekIndMobilClick();
    void btnKopierMobilClick();
    void stopTjekIndMobil();
    // The address phones open, empty while the switch is off.
    QString mobilAdresse() const { return mobilAdresse_; }
    // A phone's check-in and pause, by the rules of a double click from the
    // men's or women's list and of a drag back. Empty when done, else why
    // not (in Danish, for the player).
    QString tjekIndFraMobil(const QString& navn);
    QString pauseFraMobil(const QString& navn);
    // Where a name stands this round: the number of the court (1..11), 0
    // for none.
    int baneMed(const QString& navn) const;
    static inline const QString MobilTitel = QStringLiteral("Tjek ind med mobil: %1");
    // A phone's result for its player's court in the current round (round
    // number `runde`, court number `bane`, as the phone showed them): the
    // player's side reports it, or with `bekraeft` agrees with the other
    // side's report, which books it as the result window would. `ok` with
    // what happened, or not with why not (in Danish, for the player).
    struct MobilSvar {
        bool ok = false;
        QString besked;
    };
    MobilSvar resultatFraMobil(const QString& navn, int runde, int bane, const SetsResult& saet, bool bekraeft);
    // The phones' word on a court of a round's grid, as its title shows it
    // ("mobil: 2–1 venter"); empty when they have none.
    QString phoneMark(const tk::StringGrid& grid, int col) const;
    // The phones' state of a court of the current round while it stands:
    // a result they booked counts while the court shows it.
    const PhoneResults::CourtState* phoneState(const tk::StringGrid& grid, int col) const;

    // Counts and search (UKVForsideLister.cpp). Each list's heading counts
    // its names; the search box filters the men's and women's lists as it is
    // typed, Enter makes a single match active, Escape empties it.
    void showListCounts();
    void EdSoegChange();
    void EdSoegKeyPress(QChar& key);
    void menuSoegSpillerClick();
    // A walk-in guest (GuestDialog.h): added to the team by the add-player
    // dialog's own steps, with the team's usual shares, and made active.
    // False, the reason told, when the team cannot take him.
    bool addGuest(const QString& navn, bool mand);
    void menuGaestClick();
    // The guest's shares of single, double and mix: the team's medians,
    // scaled to 100; the add-player dialog's 20/50/30 when they do not do.
    std::array<int, 3> guestShares() const;

    // Set by the add-player dialog: the next activation refills nothing.
    bool SpringOpdatering = false;

    // The controls TilpasLayout places, in the order they were recorded.
    std::vector<tk::Control*> layoutControls();

    std::array<tk::StringGrid*, 4> grids() { return { &SGRunde1, &SGRunde2, &SGRunde3, &SGRunde4 }; }
    Kavaro& app() { return app_; }

    // Manual placement (UKVForsidePlacering.cpp): moves between the lists
    // and onto the current round's courts by dragging and double clicks.
    // The four court grids share the grid handlers; `grid` is the one whose
    // event it is.
    void forbindPlacering();
    void LBHerrerMouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void LBHerrerDragOver(tk::Control& source, int x, int y, bool& accept);
    void LBDamerDragOver(tk::Control& source, int x, int y, bool& accept);
    void LBAktSpillereDragOver(tk::Control& source, int x, int y, bool& accept);
    void LBHerrerDragDrop(tk::Control& source, int x, int y);
    void LBDamerDragDrop(tk::Control& source, int x, int y);
    void LBAktSpillereDragDrop(tk::Control& source, int x, int y);
    void SGRunde1MouseDown(tk::StringGrid& grid, tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void SGRunde1DragOver(tk::StringGrid& grid, tk::Control& source, int x, int y, bool& accept);
    void SGRunde1DragDrop(tk::StringGrid& grid, tk::Control& source, int x, int y);
    void LBHerrerDblClick();
    void LBDamerDblClick();
    void LBAktSpillereDblClick();
    void LBSlagTrDblClick();
    // Result entry (UKVForsideResultater.cpp): "Resultater" asks court by
    // court; a right click books a win for the side clicked at once.
    void BtnGetResultClick();
    void IndtastResultater();
    void IndtastBaneResultat(tk::StringGrid& grid, int kolonne);
    void HurtigResultat(tk::StringGrid& grid, int x, int y);
    // Books a court of the current round, or books it again: the counters
    // of the booking standing on it are taken back first. A booked court
    // without a booking of this evening only shows the new result.
    void bookCourt(tk::StringGrid& grid, int kolonne, const QString& resultatA, const QString& resultatB);
    // Books the court as bookCourt does and marks its players' places
    // "name: sets".
    void bookAndMarkCourt(tk::StringGrid& grid, int kolonne, const QString& resultatA, const QString& resultatB);
    // The current round's results in one window: from the menu, or a double
    // click on a court's title in the current round's grid.
    void menuResultaterClick();
    void courtTitleDblClick(tk::StringGrid& grid);
    // Where a right click on the current court goes: HurtigResultat, or a
    // test's observer put in its place.
    std::function<void(tk::StringGrid& grid, int x, int y)> OnHurtigResultat;

private:
    void lavMenu();
    void visMobilAdresse(const QString& adresse);
    // Into the active list from the men's or women's list, and back.
    void tilAktive(tk::ListBox& fra, int i);
    QString mobilAdresse_;
    std::optional<SavedEvening> lastRecovery_; // as last written, or the evening's start
    bool recoveryFailing_ = false;
    bool recoveryWritten_ = false; // this evening's recovery file exists
    qint64 matchListSizeAtStart_ = 0;
    // Shows which round is current: its grid white and taking input, the
    // other created ones silver and taking none.
    void visAktuelRunde();
    // The grids loaded with the rounds of the window from the current
    // round: all of them when `reload`, else those whose round changed.
    void showRoundWindow(bool reload = false);
    void gridCellChanged(int gridIndex, int col, int row);
    void gridChanged(int gridIndex);
    // Takes back the bookings on a round's courts 0..count-1.
    void takeBackBookings(int round, int count);
    int shownFirst_ = 0; // the round the first grid shows
    // The sit-out list shows the current round's own, as it stands.
    void showSitOuts();
    bool loadingGrids_ = false; // grids written from the rounds, not by a handler
    int courtCountBefore_ = 0; // the court count last applied
    bool courtCountRefused_ = false; // the spin edit being set back

    Kavaro& app_;
};

} // namespace kv
