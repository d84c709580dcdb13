/*
 * Builds the engine screen, loads the settings into it and hands control to the front page.
 * FormCreate reads the settings, the TiStart tick copies them to the settings screen and clicks
 * BtnForside, and that click starts TiOpen, whose tick passes the court count and ranking type to
 * the other screens. The settings are fields of the form itself, so the steps share them and must
 * run in this order. The remaining handlers tick players in the list or forward clicks.
 */
#include "UKVMain.h"

#include <QFileInfo>

#include "app/Kavaro.h"
#include "engine/ExtraSettingsFile.h"
#include "engine/SettingsFile.h"
#include "engine/UKVSettings.h"
#include "evening/PlayerTable.h"
#include "frontpage/UKVForside.h"
#include "ranking/UKVRangliste.h"
#include "register/UKVSpillere.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"

namespace kv {

// The timers take the runtime from the parameter because app_ is declared after them and is not
// yet bound when they are built.
TFKVmain::TFKVmain(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVmain"))
    , TiStart(app.runtime, QStringLiteral("TiStart"), 10, true)
    , TiOpen(app.runtime, QStringLiteral("TiOpen"), 100)
    , TiClose(app.runtime, QStringLiteral("TiClose"), 120)
    , TiDeadTot(app.runtime, QStringLiteral("TiDeadTot"), 1000)
    , tiRegenerer(app.runtime, QStringLiteral("tiRegenerer"), 10)
    , app_(app)
{
    setCaption(QStringLiteral("Kavaro motor"));
    setRect({ 192, 107, 928, 573 });
    BtnGenerer.setCaption(QStringLiteral("Generer Runde"));
    BtnForside.setCaption(QStringLiteral("Forside"));
    BtnSpillere.setCaption(QStringLiteral("Rediger spillere"));
    Button1.setCaption(QStringLiteral("Button1"));
    Button2.setCaption(QStringLiteral("Button2"));
    BitBtn1.setCaption(QStringLiteral("BitBtn1"));
    BitBtn1.setVisible(false);
    SESpiller.setRange(0, 30);
    SESpiller.setValue(15);
    SEbaner.setValue(6);
    MeDebug.add(QStringLiteral("MeDebug"));
    SGHal1.setColCount(12);
    meNytHold.setLines(newTeamTemplate());

    ClbSpillere.setRect({ 8, 8, 161, 505 });
    BtnGenerer.setRect({ 184, 8, 121, 33 });
    BtnForside.setRect({ 184, 48, 121, 33 });
    BtnSpillere.setRect({ 184, 88, 121, 33 });
    Button1.setRect({ 184, 128, 121, 25 });
    Button2.setRect({ 184, 160, 121, 25 });
    BitBtn1.setRect({ 184, 192, 121, 25 });
    SESpiller.setRect({ 184, 232, 57, 22 });
    SEbaner.setRect({ 248, 232, 57, 22 });
    SGHal1.setRect({ 320, 8, 593, 129 });
    MeDebug.setRect({ 320, 144, 289, 369 });
    Memo1.setRect({ 616, 144, 145, 185 });
    meNytHold.setRect({ 768, 144, 145, 185 });
    meNytHold.setVisible(false);

    // Handlers are attached after the initial values, so setting SESpiller to 15 and SEbaner to 6
    // above runs neither change handler. The lambdas hold this, so the form must stay at its
    // address while they can be called.
    OnCreate = [this] { FormCreate(); };
    TiStart.OnTimer = [this] { TiStartTimer(); };
    TiOpen.OnTimer = [this] { TiOpenTimer(); };
    TiClose.OnTimer = [this] { TiCloseTimer(); };
    TiDeadTot.OnTimer = [this] { TiDeadTotTimer(); };
    tiRegenerer.OnTimer = [this] { tiRegenererTimer(); };
    BtnGenerer.OnClick = [this] { BtnGenererClick(); };
    BtnForside.OnClick = [this] { BtnForsideClick(); };
    BtnSpillere.OnClick = [this] { BtnSpillereClick(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    SESpiller.OnChange = [this] { SESpillerChange(); };
    SEbaner.OnChange = [this] { SEbanerChange(); };
}

void TFKVmain::FormCreate()
{
    ProgramMappe = app_.programFolder;
    ClbSpillere.clear();
    Startet = false;
    LaesEkstraIndstillinger(*this); // reports nothing: it cannot stop the next line
    // Last, so that a bad settings file (reported at the event boundary,
    // and the start goes on) skips nothing else of the creation.
    LaesIndstillinger(*this);
}

void TFKVmain::TiStartTimer()
{
    // Stopping first makes the tick a single one, even if a later step throws.
    TiStart.stop();
    DeadTotTaeller = 0;
    app_.runtime.random().seedFromClock();
    // The failure count and the random seed are renewed on every tick; the filling below happens
    // once, since a repeat would add the player names again.
    if (Startet)
        return;
    const tk::StringGrid& tabel = app_.FKVSpillere->SGSpillere;
    // Row 0 is passed over, so the names start from table row 1.
    for (int r = 1; r < tabel.rowCount(); ++r)
        ClbSpillere.add(tabel.cell(1, r));
    // Set before the settings are copied: if a change handler below throws, another tick does not
    // fill the list twice.
    Startet = true;

    // Each value is limited to its control's range; where the shown value
    // changes, the settings screen's handler writes it back into the engine
    // (RepeatProp excepted).
    {
        TFKVSettings& s = *app_.FKVSettings;
        // Lives until the end of this block, so it is destroyed before the front page is opened.
        TFKVSettings::Udfyldning udfyldning(s);
        s.SEantBaner.setValue(AntalBaner);
        s.rgRangliste.setItemIndex(RankTypeIndex());
        s.seBonus.setValue(RankBonus);
        s.seSejrPoint.setValue(SejrPoint);
        s.serepeatProp.setValue(RepeatProp);
        s.cbForetrukken.setChecked(BrugForetrukken);
        s.cbRank.setChecked(BrugRank);
        s.cbFordelOversiddere.setChecked(FordelOversiddere);
        s.cbVarierMakkere.setChecked(VarierMakkere);
    }
    // Comes after the copying because write-backs from the settings screen may have changed
    // AntalBaner or RankType, which TiOpenTimer then passes on.
    BtnForside.click();
}

void TFKVmain::BtnForsideClick()
{
    app_.FKVForside->show();
    TiOpen.start();
    hide();
}

void TFKVmain::TiOpenTimer()
{
    // Off first: a failure in a change handler below must not make the
    // hand-over repeat every 100 ms.
    TiOpen.stop();
    TFKVForside& forside = *app_.FKVForside;
    forside.SEBaner.setValue(AntalBaner);
    // The index is worked out afresh for each selector, so a RankType changed by one handler
    // reaches the next. RankType 3 gives index 2; 0 or less gives -1, no item.
    app_.FKVSpillere->RGRankType.setItemIndex(RankTypeIndex());
    app_.FKVRangliste->RGRankType.setItemIndex(RankTypeIndex());
    forside.RGRankType.setItemIndex(RankTypeIndex());
    hide();
    forside.TilpasLayout();
}

void TFKVmain::TiCloseTimer()
{
    close();
}

void TFKVmain::BtnSpillereClick()
{
    app_.FKVSpillere->show();
}

void TFKVmain::Button2Click()
{
    // Clicks the front page's own button, so that button's handler runs instead of a direct call
    // to BtnGenererClick.
    app_.FKVForside->BtnGenerer.click();
}

void TFKVmain::Button1Click()
{
    for (int i = 1; i <= 24; ++i)
        ClbSpillere.setChecked(i, true);
}

void TFKVmain::BitBtn1Click()
{
    for (int i = 0; i <= 20; ++i)
        ClbSpillere.setChecked(i, true);
}

void TFKVmain::SESpillerChange()
{
    // Only adds ticks: going from 15 down to 10 sets indexes 1 to 10 again and leaves 11 to 15
    // ticked. At 0 the loop does not run.
    for (int i = 1; i <= SESpiller.value(); ++i)
        ClbSpillere.setChecked(i, true);
}

void TFKVmain::SEbanerChange()
{
    AntalBaner = tk::LowByte(SEbaner.value());
}

} // namespace kv
