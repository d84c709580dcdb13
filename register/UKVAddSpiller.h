#pragma once
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/ListBox.h"
#include "toolkit/Timer.h"
#include "toolkit/ValueControls.h"

namespace kv {

class Kavaro;

// "Tilføj spiller": one new player, step by step. Each step shows the next
// group of controls and locks the one before: name (Enter), gender, double
// partner, mixed partner, wished split, "Spiller OK".
class TFKVAddSpiller : public tk::Form {
public:
    explicit TFKVAddSpiller(Kavaro& app);

    tk::Label Label1 { this, QStringLiteral("Label1") };
    tk::Edit EdNavn { this, QStringLiteral("EdNavn") };
    tk::RadioGroup RGKoen { this, QStringLiteral("RGKoen") };
    tk::Panel PaMakker { this, QStringLiteral("PaMakker") };
    tk::Panel PaSpilProcent { this, QStringLiteral("PaSpilProcent") };
    tk::Button BtnOK { this, QStringLiteral("BtnOK") };
    tk::Button BtnCancel { this, QStringLiteral("BtnCancel") };
    tk::Label Label2 { &PaMakker, QStringLiteral("Label2") };
    tk::Label Label3 { &PaMakker, QStringLiteral("Label3") };
    tk::ComboBox CBDouble { &PaMakker, QStringLiteral("CBDouble") };
    tk::ComboBox CBMix { &PaMakker, QStringLiteral("CBMix") };
    tk::Label Label4 { &PaSpilProcent, QStringLiteral("Label4") };
    tk::Label Label5 { &PaSpilProcent, QStringLiteral("Label5") };
    tk::Label Label6 { &PaSpilProcent, QStringLiteral("Label6") };
    tk::Label Label7 { &PaSpilProcent, QStringLiteral("Label7") };
    tk::ScrollBar ScSingle { &PaSpilProcent, QStringLiteral("ScSingle") };
    tk::ScrollBar ScDouble { &PaSpilProcent, QStringLiteral("ScDouble") };
    tk::ScrollBar ScMix { &PaSpilProcent, QStringLiteral("ScMix") };
    tk::Label LblSingle { &PaSpilProcent, QStringLiteral("LblSingle") };
    tk::Label LblDouble { &PaSpilProcent, QStringLiteral("LblDouble") };
    tk::Label LblMix { &PaSpilProcent, QStringLiteral("LblMix") };
    tk::Label LblSum { &PaSpilProcent, QStringLiteral("LblSum") };
    tk::Timer TiKoenKlik;

    // Opened from the front page (true) or from the team-table editor.
    bool FraForside = false;

    void EdNavnKeyPress(QChar& key);
    void RGKoenClick();
    void TiKoenKlikTimer();
    void CBDoubleChange();
    void CBMixChange();
    void ScSingleChange(tk::ScrollBar& bar);
    void BtnOKClick();
    // Back to the starting state from any step, and hidden.
    void BtnCancelClick();
    void FormCloseQuery(bool& kanLukke);

private:
    Kavaro& app_;
};

} // namespace kv
