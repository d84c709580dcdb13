/*
 * Builds the window for the general settings and carries edits straight into the engine: a
 * control's handler copies its value to a field of FKVmain as soon as it changes, so the
 * generation settings count from the next round generated, with the window still open. Both ways
 * of closing run through btnCloseClick, which hands the engine to the two functions that write the
 * settings files. Handlers also run when code sets a control, which is why the start-up fill holds
 * an Udfyldning meanwhile.
 */
#include "UKVSettings.h"

#include "ExtraSettingsFile.h"
#include "SettingsFile.h"
#include "UKVMain.h"
#include "app/Kavaro.h"
#include "frontpage/UKVForside.h"
#include "toolkit/Convert.h"

namespace kv {

namespace {
constexpr uint32_t Sort = 0x000000, Gul = 0xFFFF00, Groen = 0x008000;
} // namespace

TFKVSettings::TFKVSettings(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVSettings"))
    , app_(app)
{
    setCaption(QStringLiteral("Generelle indstillinger"));
    setRect({ 0, 0, 356, 466 });
    setColor(Sort);
    setFontHeight(11);

    // Labels have no width of their own in the design: they reach to the
    // window's right edge.
    auto label = [](tk::Label& l, const QString& text, int left, int top) {
        l.setCaption(text);
        l.setRect({ left, top, 356 - 8 - left, 16 });
        l.setBold(true);
        l.setFontColor(Gul);
    };
    auto spin = [](tk::SpinEdit& s, tk::Rect r, int mn, int mx) {
        s.setRect(r);
        s.setRange(mn, mx);
        s.setValue(mn);
        s.setBold(true);
        s.setEditorEnabled(false); // arrows only
    };
    auto check = [](tk::CheckBox& c, const QString& text, tk::Rect r) {
        c.setCaption(text);
        c.setRect(r);
        c.setBold(true);
        c.setFontColor(Gul);
    };

    // The ranges 1..11, 2..4 and 0..3 fit in one byte, so LowByte passes these values on to the
    // engine unchanged.
    spin(SEantBaner, { 16, 16, 41, 22 }, 1, 11);
    label(LblAntBaner, QStringLiteral("Default antal baner: "), 72, 16);
    spin(seSejrPoint, { 16, 56, 41, 22 }, 2, 4);
    label(LblSejrPoint, QStringLiteral("Point for kamp sejr:"), 72, 56);
    spin(seBonus, { 16, 96, 41, 22 }, 0, 3);
    label(LblBonus, QStringLiteral("Bonus point for at slå højere rangeret spiller: "), 72, 96);
    spin(serepeatProp, { 16, 136, 41, 22 }, 0, 100);
    label(LblRepeat1, QStringLiteral("Procentsats for at vælge ny spiltype"), 72, 136);
    label(LblRepeat2, QStringLiteral("for en given spiller"), 72, 152);
    check(cbForetrukken, QStringLiteral("Forsøg at finde foretrukken makker"), { 24, 192, 225, 17 });
    check(cbRank, QStringLiteral("Brug ranking til at lave lige kampe"), { 24, 216, 225, 17 });
    // In the gap above the ranking group, with the generator's other switches.
    check(cbFordelOversiddere, QStringLiteral("Fordel oversiddere retfærdigt"), { 24, 236, 225, 17 });
    // Beside the close button: the one free row left.
    check(cbVarierMakkere, QStringLiteral("Varier makkere og modstandere"), { 144, 388, 200, 17 });

    rgRangliste.setCaption(QStringLiteral("Default Rangliste type"));
    // The order is bound to rgRanglisteClick: index plus 1 becomes RankType, so the first entry
    // gives 1 and the third gives 3. Moving an entry would change what the number means.
    rgRangliste.setItems({ QStringLiteral("Kamppoint"), QStringLiteral("Procent point (kapmpoint/antal kampe)"),
        QStringLiteral("Vægtet point (kvadratrod(kampoint)/antal kampe)") });
    rgRangliste.setRect({ 8, 256, 321, 105 });
    rgRangliste.setColor(Groen);
    rgRangliste.setBold(true);

    btnClose.setCaption(QStringLiteral("Luk indstillinger"));
    btnClose.setRect({ 16, 376, 121, 41 });
    btnClose.setBold(true);
    btnClose.setFontHeight(15);

    // Handlers last: the initial values above are no user's changes.
    SEantBaner.OnChange = [this] { SEantBanerChange(); };
    seSejrPoint.OnChange = [this] { seSejrPointChange(); };
    seBonus.OnChange = [this] { seBonusChange(); };
    serepeatProp.OnChange = [this] { serepeatPropChange(); };
    cbForetrukken.OnClick = [this] { cbForetrukkenClick(); };
    cbRank.OnClick = [this] { cbRankClick(); };
    cbFordelOversiddere.OnClick = [this] { cbFordelOversiddereClick(); };
    cbVarierMakkere.OnClick = [this] { cbVarierMakkereClick(); };
    rgRangliste.OnClick = [this] { rgRanglisteClick(); };
    btnClose.OnClick = [this] { btnCloseClick(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
}

void TFKVSettings::SEantBanerChange()
{
    app_.FKVmain->AntalBaner = tk::LowByte(SEantBaner.value());
}

void TFKVSettings::seSejrPointChange()
{
    app_.FKVmain->SejrPoint = tk::LowByte(seSejrPoint.value());
}

void TFKVSettings::seBonusChange()
{
    app_.FKVmain->RankBonus = tk::LowByte(seBonus.value());
}

void TFKVSettings::serepeatPropChange()
{
    // A change the user makes takes effect; the start-up fill does not.
    if (!udfylder_)
        app_.FKVmain->RepeatProp = serepeatProp.value();
}

void TFKVSettings::cbForetrukkenClick()
{
    app_.FKVmain->BrugForetrukken = cbForetrukken.checked();
}

// The generation can change BrugRank by itself, as visResultat copies the result's useRank back to
// it. The box is not touched there, so it keeps the user's own choice.
void TFKVSettings::cbRankClick()
{
    app_.FKVmain->BrugRank = cbRank.checked();
}

void TFKVSettings::cbFordelOversiddereClick()
{
    app_.FKVmain->FordelOversiddere = cbFordelOversiddere.checked();
}

void TFKVSettings::cbVarierMakkereClick()
{
    app_.FKVmain->VarierMakkere = cbVarierMakkere.checked();
}

// RankType counts from 1 while the front page's group takes the bare index: choosing the second
// entry gives RankType 2 and index 1 there.
void TFKVSettings::rgRanglisteClick()
{
    app_.FKVmain->RankType = rgRangliste.itemIndex() + 1;
    app_.FKVForside->RGRankType.setItemIndex(rgRangliste.itemIndex());
}

// The rank switch is taken from the box, not from BrugRank, which a generation may have
// overwritten. Hiding comes last, after both files are written.
void TFKVSettings::btnCloseClick()
{
    // A failed write throws here: the screen stays open with the values the
    // user set, and its opener stays disabled.
    SkrivIndstillinger(*app_.FKVmain, cbRank.checked());
    SkrivEkstraIndstillinger(*app_.FKVmain);
    hide();
}

// Permission to close is given after the writing, so an exception from it leaves before canClose
// is set here.
void TFKVSettings::FormCloseQuery(bool& canClose)
{
    btnCloseClick();
    canClose = true;
}

} // namespace kv
