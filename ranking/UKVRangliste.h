#pragma once
#include "toolkit/Form.h"
#include "toolkit/ValueControls.h"

namespace kv {

class Kavaro;

// "Aktuel rangliste": kept hidden; its selector and refill request take part
// in keeping the ranking lists current.
class TFKVRangliste : public tk::Form {
public:
    explicit TFKVRangliste(Kavaro& app);

    tk::Panel PaHerre { this, QStringLiteral("PaHerre") };
    tk::Label Label6 { &PaHerre, QStringLiteral("Label6") };
    tk::Label Label7 { &PaHerre, QStringLiteral("Label7") };
    tk::Memo MeHTotal { &PaHerre, QStringLiteral("MeHTotal") };
    tk::Memo MeDTotal { &PaHerre, QStringLiteral("MeDTotal") };
    tk::Button BtnTilbage { this, QStringLiteral("BtnTilbage") };
    tk::RadioGroup RGRankType { this, QStringLiteral("RGRankType") };

    bool OpdaterFlag = false;

    // Refills MeHTotal and MeDTotal, the values as this window's selector
    // chooses.
    void OpdaterRangliste();
    void RGRankTypeClick();
    void BtnTilbageClick();

private:
    Kavaro& app_;
};

} // namespace kv
