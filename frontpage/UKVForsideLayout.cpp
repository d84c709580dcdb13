// The front page's layout: the design rectangles recorded at creation and
// scaled with the window.
#include <algorithm>
#include <cmath>

#include "UKVForside.h"

namespace kv {

namespace {

bool showsNames(tk::Control& c)
{
    return dynamic_cast<tk::ListBox*>(&c) || dynamic_cast<tk::Memo*>(&c) || dynamic_cast<tk::StringGrid*>(&c);
}

} // namespace

std::vector<tk::Control*> TFKVForside::layoutControls()
{
    // Those placed directly on the page first, then those of Panel1, Panel2
    // and PaHerre. Panel3's two controls are not recorded.
    std::vector<tk::Control*> out { &Panel2, &Panel1, &Panel3, &BtnGenerer, &BtnClear, &Label5, &SEBaner, &RGAktRunde,
        &BtnNyRunde, &BtnGetResult, &btnClose };
    for (tk::Label& l : lblBaneNr)
        out.push_back(&l);
    for (tk::Control* c : std::initializer_list<tk::Control*> { &SGRunde1, &SGRunde2, &SGRunde3, &SGRunde4, &RGRankType,
             &PaHerre, &Label9, &LBKampe, &lbKampeTemp, &imLogo, &LT, &Button1, &Button2, &BtnSavePlan, &btnLoadPlan,
             &Edit1, &Memo1, // page
             &Label4, &LBOversiddere, // Panel1
             &Label1, &Label2, &Label3, &LBHerrer, &LBDamer, &LBAktSpillere, // Panel2
             &Label8, &Label6, &Label7, &MeHTotal, &MeDTotal }) // PaHerre
        out.push_back(c);
    return out;
}

void TFKVForside::FormCreate()
{
    int k = 1;
    for (tk::Control* c : layoutControls()) {
        if (k >= static_cast<int>(OrgVenstre.size()))
            break;
        OrgVenstre[k] = static_cast<int16_t>(c->rect().left);
        OrgTop[k] = static_cast<int16_t>(c->rect().top);
        OrgBredde[k] = static_cast<int16_t>(c->rect().width);
        OrgHoejde[k] = static_cast<int16_t>(c->rect().height);
        const int font = c->appearance().fontHeight;
        OrgFontHoejde[k] = static_cast<int16_t>(font > 0 ? font : designFontPixels());
        ++k;
    }
    OrgCelleBredde = static_cast<int16_t>(SGRunde1.defaultColWidth());
    OrgCelleHoejde = static_cast<int16_t>(SGRunde1.defaultRowHeight());
    tiFirstStart.start(); // reopens the last team once every screen exists
}

void TFKVForside::FormResize()
{
    TilpasLayout();
}

void TFKVForside::TilpasLayout()
{
    const float fx = static_cast<float>(rect().width) / 1285.0f;
    const float fy = static_cast<float>(rect().height) / 805.0f;
    auto scale = [](int v, float f) { return static_cast<int>(std::nearbyint(static_cast<float>(v) * f)); };
    // Fonts scale as the heights do, so that a text fills its control as at
    // design; less in a window narrower than the design's proportions (a 4:3
    // projector), where the widths shrink more and would cut the texts.
    const float ff = std::min(fx, fy);
    auto font = [&](int design) { return std::max(scale(design, ff), MindsteFontHoejde); };
    // Each round of the evening keeps the courts it shows, the current one
    // too (after a round switch the court count may stand at another
    // round's): a resize must neither hide a court that was played nor show
    // the names an earlier draw left beyond the courts. Grids of rounds not
    // yet begun keep their design.
    loadingGrids_ = true;
    int k = 1;
    for (tk::Control* c : layoutControls()) {
        if (k >= static_cast<int>(OrgVenstre.size()))
            break;
        c->setRect(
            { scale(OrgVenstre[k], fx), scale(OrgTop[k], fy), scale(OrgBredde[k], fx), scale(OrgHoejde[k], fy) });
        c->setFontHeight(showsNames(*c) ? std::max(font(OrgFontHoejde[k]), MindsteNavneFont) : font(OrgFontHoejde[k]));
        ++k;
    }
    // In a window narrower than the design's proportions the fonts keep the
    // readable minimum while the widths shrink: the buttons beside "Aktuel
    // Runde" and the ranking type grow to the left as their font grew, into
    // the room beside them (the panels' edge, the top of the buttons'
    // column).
    auto growLeft = [&](tk::Control& c, int leftmost) {
        const float grown
            = static_cast<float>(c.appearance().fontHeight) / (static_cast<float>(designFontPixels()) * fx);
        tk::Rect r = c.rect();
        if (grown <= 1.0f)
            return;
        const int right = r.left + r.width;
        r.left = std::max(right - static_cast<int>(std::ceil(static_cast<float>(r.width) * grown)), leftmost);
        r.width = right - r.left;
        c.setRect(r);
    };
    const int panelsRight = Panel1.rect().left + Panel1.rect().width;
    growLeft(BtnNyRunde, panelsRight + 2);
    growLeft(BtnGetResult, panelsRight + 2);
    growLeft(RGRankType, panelsRight + 8);
    // Panel3's own two controls are placed by hand.
    CBSlagTr.setRect({ scale(16, fx), scale(8, fy), scale(113, fx), scale(17, fy) });
    CBSlagTr.setFontHeight(font(designFontPixels()));
    LBSlagTr.setRect({ scale(16, fx), scale(28, fy), scale(130, fx), scale(133, fy) });
    LBSlagTr.setFontHeight(std::max(font(designFontPixels()), MindsteNavneFont));
    // The search box over the men's and women's lists.
    EdSoeg.setRect({ scale(21, fx), scale(24, fy), scale(271, fx), scale(24, fy) });
    EdSoeg.setFontHeight(std::max(font(designFontPixels()), MindsteNavneFont));
    // The check-in status line, below the courts.
    lblMobil.setRect({ scale(8, fx), scale(738, fy), scale(690, fx), scale(24, fy) });
    lblMobil.setFontHeight(font(16));
    btnKopierMobil.setRect({ scale(704, fx), scale(736, fy), scale(120, fx), scale(28, fy) });
    btnKopierMobil.setFontHeight(font(designFontPixels()));
    // The menu bar reads as the buttons do.
    setMenuFontHeight(font(designFontPixels()));
    for (tk::StringGrid* g : grids()) {
        g->setDefaultColWidth(scale(OrgCelleBredde, fx));
        g->setDefaultRowHeight(scale(OrgCelleHoejde, fy));
    }
    for (int i = 0; i < EveningRounds::Shown; ++i)
        if (const int r = shownFirst_ + i; r < rounds.count())
            sizeCourtGrid(*grids()[size_t(i)], rounds.at(r).courts);
    loadingGrids_ = false;
}

} // namespace kv
