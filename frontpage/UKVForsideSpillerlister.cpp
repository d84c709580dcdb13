// The front page's lists of men and women, and the engine's check list, as
// the player table holds them.
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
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
    int herrer = 0, damer = 0;
    for (int r = 1; r <= editor.AntalSpillere(); ++r) {
        const QString& navn = tabel.cell(Kol::Navn, r);
        const QString& koen = tabel.cell(Kol::Koen, r);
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

} // namespace kv
