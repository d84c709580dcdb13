// The front page's layout: entry k of the recorded design rectangles always
// belongs to the same control, whatever order the members are declared in.
#include <QStringList>
#include <algorithm>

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

// Fonts follow the window's height as the rectangles do (its width when that
// shrinks more), from the design fonts recorded at creation (the page's own
// font, 11 px, for all of them), never below the readable minimum, and the
// same size gives the same fonts. The minimum (11 px) is the design's own
// font: a smaller window keeps it.
TEST(FrontPageLayout, FontsScaleWithTheHeightAndComeBack)
{
    TestProgram p;
    p.started();
    kv::TFKVForside& f = p.front();
    const std::vector<int> recorded(f.OrgFontHoejde.begin() + 1, f.OrgFontHoejde.begin() + 53);
    EXPECT_EQ(recorded, std::vector<int>(52, tk::Form::DesignFontPixels));
    // The recorded controls, then the check box placed by hand, then the
    // menu bar.
    auto fontsAt = [&](int w, int h) {
        f.resize(w, h);
        std::vector<int> out;
        for (tk::Control* c : f.layoutControls())
            out.push_back(c->appearance().fontHeight);
        out.push_back(f.CBSlagTr.appearance().fontHeight);
        out.push_back(f.menuFontHeight());
        return out;
    };
    struct Case {
        int width, height, font;
    };
    const Case cases[] = {
        { 1285, 805, 11 }, // design
        { 2570, 1610, 22 }, // a projector
        { 2570, 805, 11 }, // wider only: the height decides
        { 1600, 1000, 14 }, // 11 * 1.242
        { 1285, 700, 11 }, // 11 * 0.870 = 9.6: the minimum
        { 1285, 1000, 11 }, // taller only: the width decides
        { 1024, 768, 11 }, // 4:3: 11 * 0.797 (width) = 8.8: the minimum
        { 640, 400, kv::TFKVForside::MindsteFontHoejde }, // 5.5: the minimum
    };
    // The lists, memos and court grids show names: never below their own
    // minimum.
    std::vector<bool> names;
    for (tk::Control* c : f.layoutControls())
        names.push_back(QStringList { "LBHerrer", "LBDamer", "LBAktSpillere", "LBOversiddere", "SGRunde1", "SGRunde2",
            "SGRunde3", "SGRunde4", "MeHTotal", "MeDTotal", "LBKampe", "lbKampeTemp", "Memo1" }
                            .contains(c->name()));
    names.push_back(false);
    names.push_back(false);
    for (const Case& c : cases) {
        std::vector<int> expected;
        for (bool n : names)
            expected.push_back(n ? std::max(c.font, kv::TFKVForside::MindsteNavneFont) : c.font);
        EXPECT_EQ(fontsAt(c.width, c.height), expected) << c.width << 'x' << c.height;
    }
    EXPECT_EQ(f.CBSlagTr.rect(), (tk::Rect { 8, 4, 56, 8 })); // at 640 x 400, by hand

    // No drift on the way round.
    const std::vector<int> big = fontsAt(2570, 1610);
    fontsAt(700, 500);
    fontsAt(1900, 1200);
    EXPECT_EQ(fontsAt(2570, 1610), big);
    EXPECT_EQ(fontsAt(1285, 805), std::vector<int>(54, tk::Form::DesignFontPixels));
    EXPECT_EQ(f.LBSlagTr.appearance().fontHeight, tk::Form::DesignFontPixels);
}

} // namespace
