// The front page's lists of men and women, and the engine's check list, as
// the player table holds them. The men's and women's lists hold only the
// players not taking part yet: a player is in one list of the page at a time.
#include <QSet>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "evening/Place.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"

namespace kv {

void TFKVForside::OpdaterSpillerListe()
{
    TFKVmain& e = *app_.FKVmain;
    const TFKVSpillere& editor = *app_.FKVSpillere;
    const tk::StringGrid& tabel = editor.SGSpillere;
    LBHerrer.clear();
    LBDamer.clear();
    e.ClbSpillere.clear();
    const QSet<QString> optaget = takingPart();
    int herrer = 0, damer = 0;
    for (int r = 1; r <= editor.AntalSpillere(); ++r) {
        const QString& navn = tabel.cell(Kol::Navn, r);
        const QString& koen = tabel.cell(Kol::Koen, r);
        if (!optaget.contains(navn))
            (koen == u"1" ? LBHerrer : LBDamer).add(navn);
        e.ClbSpillere.add(navn);
        if (koen == u"1")
            ++herrer;
        else if (koen == u"2")
            ++damer;
    }
    e.AntalHerrer = static_cast<int16_t>(herrer);
    e.AntalDamer = static_cast<int16_t>(damer);
}

QSet<QString> TFKVForside::takingPart() const
{
    QSet<QString> navne;
    for (const tk::ListBox* liste : { &LBAktSpillere, &LBOversiddere })
        for (const QString& navn : liste->items())
            navne.insert(navn);
    for (int c = 0; c < MaxViste; ++c)
        for (int row = 0; row < 4; ++row)
            if (const QString navn = Place::read(AktGrid->cell(c, row)).name(); !navn.isEmpty())
                navne.insert(navn);
    return navne;
}

void TFKVForside::removeTakingPartFromGenderLists()
{
    const QSet<QString> optaget = takingPart();
    for (tk::ListBox* liste : { &LBHerrer, &LBDamer })
        for (int i = liste->count() - 1; i >= 0; --i)
            if (optaget.contains(liste->item(i)))
                liste->removeAt(i);
}

void TFKVForside::addActive(const QString& navn)
{
    if (LBAktSpillere.indexOf(navn) < 0)
        LBAktSpillere.add(navn);
}

} // namespace kv
