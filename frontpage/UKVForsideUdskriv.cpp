// "Udskriv runde": the current round as the court board shows it, on paper.
#include "CourtBoard.h"
#include "RoundSheet.h"
#include "UKVForside.h"
#include "app/Kavaro.h"

namespace kv {

void TFKVForside::menuUdskrivRundeClick()
{
    const RoundSheet sheet = roundSheet(app_.Banetavle->content(), QDate::currentDate());
    if (sheet.courts.empty()) {
        app_.runtime.dialogs().message(IngenRundeAtUdskrive);
        return;
    }
    printRequested(sheet);
}

} // namespace kv
