#pragma once
#include "toolkit/Form.h"
#include "toolkit/ValueControls.h"

namespace kv {

class Kavaro;

// "Generelle indstillinger": shows and edits the general settings; every
// close writes them to Kavaro.ini, and the fair sit-outs and the variety to
// KavaroEkstra.ini.
class TFKVSettings : public tk::Form {
public:
    explicit TFKVSettings(Kavaro& app);

    tk::Label LblAntBaner { this, QStringLiteral("Label1") };
    tk::SpinEdit SEantBaner { this, QStringLiteral("SEantBaner") };
    tk::Label LblSejrPoint { this, QStringLiteral("Label2") };
    tk::SpinEdit seSejrPoint { this, QStringLiteral("seSejrPoint") };
    tk::Label LblBonus { this, QStringLiteral("Label3") };
    tk::SpinEdit seBonus { this, QStringLiteral("seBonus") };
    tk::Label LblRepeat1 { this, QStringLiteral("Label4") };
    tk::Label LblRepeat2 { this, QStringLiteral("Label5") };
    tk::SpinEdit serepeatProp { this, QStringLiteral("serepeatProp") };
    tk::CheckBox cbForetrukken { this, QStringLiteral("cbForetrukken") };
    tk::CheckBox cbRank { this, QStringLiteral("cbRank") };
    tk::CheckBox cbFordelOversiddere { this, QStringLiteral("cbFordelOversiddere") };
    tk::CheckBox cbVarierMakkere { this, QStringLiteral("cbVarierMakkere") };
    tk::RadioGroup rgRangliste { this, QStringLiteral("rgRangliste") };
    tk::Button btnClose { this, QStringLiteral("btnClose") };

    void SEantBanerChange();
    void seSejrPointChange();
    void seBonusChange();
    void serepeatPropChange();
    void cbForetrukkenClick();
    void cbRankClick();
    void cbFordelOversiddereClick();
    void cbVarierMakkereClick();
    void rgRanglisteClick();
    void btnCloseClick();
    void FormCloseQuery(bool& canClose);

    // Held while the engine fills the controls at start-up. The repeat value
    // shown then is the engine's one limited to 0..100, not the user's
    // choice: it must not replace RepeatProp (a file value of 250 stays).
    class Udfyldning {
    public:
        explicit Udfyldning(TFKVSettings& s)
            : s_(s)
        {
            s_.udfylder_ = true;
        }
        ~Udfyldning() { s_.udfylder_ = false; }
        Udfyldning(const Udfyldning&) = delete;
        Udfyldning& operator=(const Udfyldning&) = delete;

    private:
        TFKVSettings& s_;
    };

private:
    Kavaro& app_;
    bool udfylder_ = false;
};

} // namespace kv
