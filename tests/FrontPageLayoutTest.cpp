// The front page's layout: entry k of the recorded design rectangles always
// belongs to the same control, whatever order the members are declared in.
#include "TestProgram.h"

namespace {

TEST(FrontPageLayout, TheRecordedControlsAndTheirOrderArePinned)
{
    TestProgram p;
    p.create();
    QStringList names;
    for (tk::Control* c : p.front().layoutControls())
        names << c->name();
    QStringList expected { "Panel2", "Panel1", "Panel3", "BtnGenerer", "BtnClear", "Label5", "SEBaner", "RGAktRunde",
        "BtnNyRunde", "BtnGetResult", "btnClose" };
    for (int n = 1; n <= 11; ++n)
        expected << QStringLiteral("lblBaneNr%1").arg(n);
    expected << QStringList { "SGRunde1", "SGRunde2", "SGRunde3", "SGRunde4", "RGRankType", "PaHerre", "Label9",
        "LBKampe", "lbKampeTemp", "imLogo", "LT", "Button1", "Button2", "BtnSavePlan", "btnLoadPlan", "Edit1", "Memo1",
        "Label4", "LBOversiddere", "Label1", "Label2", "Label3", "LBHerrer", "LBDamer", "LBAktSpillere", "Label8",
        "Label6", "Label7", "MeHTotal", "MeDTotal" };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), 52);
}

// The layout depends on the window size only: the reference size gives the
// design rectangles, twice the size twice as much, and back again the same.
TEST(FrontPageLayout, RectanglesScaleWithTheWindowAndComeBack)
{
    TestProgram p;
    p.started();
    kv::TFKVForside& f = p.front();
    std::vector<tk::Rect> design; // as recorded at creation
    for (int k = 1; k <= 52; ++k)
        design.push_back({ f.OrgVenstre[k], f.OrgTop[k], f.OrgBredde[k], f.OrgHoejde[k] });
    EXPECT_EQ(design[0], (tk::Rect { 0, 0, 454, 366 }));
    EXPECT_EQ(design[51], (tk::Rect { 117, 40, 98, 641 }));
    auto layoutAt = [&](int w, int h) {
        f.resize(w, h);
        std::vector<tk::Rect> out;
        for (tk::Control* c : f.layoutControls())
            out.push_back(c->rect());
        return out;
    };
    // The current grid is sized by its courts; the rest keep their design.
    auto withoutAktGrid = [&](std::vector<tk::Rect> rects) {
        rects[22] = {};
        return rects;
    };
    EXPECT_EQ(withoutAktGrid(layoutAt(1285, 805)), withoutAktGrid(design));
    EXPECT_EQ(f.SGRunde1.defaultColWidth(), 75);
    const std::vector<tk::Rect> big = layoutAt(2570, 1610);
    for (size_t k = 0; k < design.size(); ++k) {
        if (k == 22)
            continue;
        const tk::Rect& d = design[k];
        EXPECT_EQ(big[k], (tk::Rect { 2 * d.left, 2 * d.top, 2 * d.width, 2 * d.height })) << k;
    }
    EXPECT_EQ(f.SGRunde1.defaultColWidth(), 150);
    EXPECT_EQ(f.LBSlagTr.rect(), (tk::Rect { 32, 56, 260, 266 }));
    layoutAt(1000, 700);
    EXPECT_EQ(layoutAt(2570, 1610), big);
}

} // namespace
