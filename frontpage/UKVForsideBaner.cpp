// Courts and rounds of the front page: the court count, the court reset,
// new rounds and the round switch.
#include "UKVForside.h"
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "evening/Place.h"
#include "frontpage/BoardModel.h"
#include "frontpage/CourtBoard.h"

namespace kv {

QString TFKVForside::courtHeading(const tk::StringGrid& grid, int col) const
{
    const QString type
        = courtType(readCourt(grid, col), [this](const QString& name) { return app_.Banetavle->genderOf(name); });
    return QStringLiteral("Bane %1\n%2").arg(col + 1).arg(type);
}

void TFKVForside::SEBanerChange()
{
    const int v = SEBaner.value();
    BtnClearClick();
    app_.FKVmain->AntalBaner = static_cast<uint8_t>(v);
    sizeCourtGrid(*AktGrid, v);
    for (tk::Label& l : lblBaneNr)
        l.hide();
    for (int n = 0; n < v && n < 11; ++n)
        lblBaneNr[n].show();
}

void TFKVForside::sizeCourtGrid(tk::StringGrid& grid, int baner)
{
    grid.setColCount(std::max(baner, 1));
    tk::Rect r = grid.rect();
    r.width = baner * (grid.defaultColWidth() + 1) + 3;
    r.height = (grid.defaultRowHeight() + 1) * 4 + 3;
    grid.setRect(r);
}

void TFKVForside::NulstilRunder()
{
    // One round with every court empty, hidden columns too: no name of the
    // evening before comes back into play.
    ManuelPlacering = false;
    AktivTilBane = true;
    NulstilFoerGenerering = false;
    for (QString& slot : ManuelleSpillere)
        slot.clear();
    for (QStringList& liste : RundeOversiddere)
        liste.clear();
    bookings = {};
    for (tk::StringGrid* g : grids())
        for (int c = 0; c < 11; ++c)
            for (int row = 0; row < 4; ++row)
                g->setCell(c, row, QString());
    AktGrid = &SGRunde1;
    AntalRunder = 1;
    RGAktRunde.setItems({});
    RGAktRunde.addItem(QStringLiteral("Runde 1"));
    RGAktRunde.setItemIndex(0);
    RGAktRundeClick();
    for (tk::StringGrid* g : { &SGRunde2, &SGRunde3, &SGRunde4 })
        g->hide();
    BtnNyRunde.setEnabled(false);
}

void TFKVForside::BtnClearClick()
{
    ManuelPlacering = false;
    AktivTilBane = true;
    for (int slot = 1; slot <= 50; ++slot) {
        if (!ManuelleSpillere[slot].isEmpty()) {
            // A name stands in the active list once, however it got there.
            if (LBAktSpillere.indexOf(ManuelleSpillere[slot]) < 0)
                LBAktSpillere.add(ManuelleSpillere[slot]);
            ManuelleSpillere[slot].clear();
        }
    }
    const int v = SEBaner.value();
    bookings.forgetCourts(AktRundeIndex(), v);
    for (int c = 0; c < v; ++c) {
        for (int row = 0; row < 4; ++row) {
            const QString navn = Place::read(AktGrid->cell(c, row)).name();
            if (!navn.isEmpty() && LBAktSpillere.indexOf(navn) < 0 && LBDamer.indexOf(navn) < 0
                && LBHerrer.indexOf(navn) < 0)
                LBAktSpillere.add(navn);
            AktGrid->setCell(c, row, QString());
        }
    }
    NulstilFoerGenerering = false;
    LBOversiddere.clear();
}

} // namespace kv

namespace kv {

namespace {
constexpr uint32_t Hvid = 0xFFFFFF, Soelv = 0xC0C0C0;
} // namespace

void TFKVForside::visAktuelRunde()
{
    for (tk::StringGrid* g : grids()) {
        const bool aktuel = g == AktGrid;
        if (aktuel)
            g->show(); // a grid once shown stays shown
        g->setColor(aktuel ? Hvid : Soelv);
        g->setEnabled(aktuel);
    }
}

void TFKVForside::RGAktRundeClick()
{
    const int i = RGAktRunde.itemIndex();
    if (i >= 0 && i < MaxRunder) {
        AktGrid = grids()[i];
        visAktuelRunde();
    }
    // The round generated last steers the next generation, also when the
    // organiser only looks at an older round.
    TFKVmain& e = *app_.FKVmain;
    e.ForrigeHAktivitet = e.AktHAktivitet;
    e.ForrigeDAktivitet = e.AktDAktivitet;
    if (i >= 0 && AntalRunder == i + 1 && AntalRunder < MaxRunder)
        BtnNyRunde.setEnabled(true);
}

int TFKVForside::AktRundeIndex() const
{
    const tk::StringGrid* g[] = { &SGRunde1, &SGRunde2, &SGRunde3, &SGRunde4 };
    return int(std::find(std::begin(g), std::end(g), AktGrid) - std::begin(g));
}

Evening TFKVForside::evening() const
{
    return readEvening({ &SGRunde1, &SGRunde2, &SGRunde3, &SGRunde4 }, RundeOversiddere, AntalRunder, AktRundeIndex());
}

void TFKVForside::BtnNyRundeClick()
{
    if (AntalRunder < MaxRunder) {
        RGAktRunde.addItem(QStringLiteral("Runde %1").arg(AntalRunder + 1));
        RGAktRunde.setItemIndex(AntalRunder); // the round switch
        ++AntalRunder;
        BtnClearClick();
        SEBanerChange();
    }
    if (AntalRunder == MaxRunder)
        BtnNyRunde.setEnabled(false);
}

void TFKVForside::FormActivate()
{
    if (SpringOpdatering) {
        SpringOpdatering = false;
        return;
    }
    OpdaterSpillerListe();
}

} // namespace kv
