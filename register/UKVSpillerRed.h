#pragma once
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/ListBox.h"
#include "toolkit/ValueControls.h"

namespace kv {

class Kavaro;

// "Rediger spillerdata": name, wished split and partners of one player.
// "Data OK" stores what the dialog shows, and a new name follows the player
// into the front page's lists and the round grids; "Fortryd" stores nothing.
class TFKVSpillerRed : public tk::Form {
public:
    explicit TFKVSpillerRed(Kavaro& app);

    tk::Label Label8 { this, QStringLiteral("Label8") };
    tk::Label LblSpiller { this, QStringLiteral("LblSpiller") };
    tk::Label lblNytNavn { this, QStringLiteral("lblNytNavn") };
    tk::Edit EdNytNavn { this, QStringLiteral("EdNytNavn") };
    tk::Panel Panel1 { this, QStringLiteral("Panel1") };
    tk::Panel Panel2 { this, QStringLiteral("Panel2") };
    tk::Button BtnOk { this, QStringLiteral("BtnOk") };
    tk::Button BtnCancel { this, QStringLiteral("BtnCancel") };
    tk::Label Label1 { &Panel1, QStringLiteral("Label1") };
    tk::Label Label2 { &Panel1, QStringLiteral("Label2") };
    tk::Label Label3 { &Panel1, QStringLiteral("Label3") };
    tk::ScrollBar ScSingle { &Panel1, QStringLiteral("ScSingle") };
    tk::ScrollBar ScDouble { &Panel1, QStringLiteral("ScDouble") };
    tk::ScrollBar ScMix { &Panel1, QStringLiteral("ScMix") };
    tk::Label LblSingle { &Panel1, QStringLiteral("LblSingle") };
    tk::Label LblDouble { &Panel1, QStringLiteral("LblDouble") };
    tk::Label LblMix { &Panel1, QStringLiteral("LblMix") };
    tk::Label Label9 { &Panel1, QStringLiteral("Label9") };
    tk::Label LblTot { &Panel1, QStringLiteral("LblTot") };
    tk::Label Label4 { &Panel2, QStringLiteral("Label4") };
    tk::Label Label5 { &Panel2, QStringLiteral("Label5") };
    tk::ComboBox CBDouble { &Panel2, QStringLiteral("CBDouble") };
    tk::ComboBox CBMix { &Panel2, QStringLiteral("CBMix") };

    // The player being edited, by name (set by the select dialog) and by
    // table row (0: no row carries the name, and closing stores nothing).
    QString SpillerNavn;
    int SpillerRaekke = 0;
    // The first entry of both partner lists: no partner (stored as 0).
    static inline const QString IngenMakker = QStringLiteral("(ingen)");

    void FormActivate();
    void ScSingleChange();
    void ScDoubleChange();
    void ScMixChange();
    void FormCloseQuery(bool& kanLukke);
    void FormClose();

private:
    void visFordeling(tk::ScrollBar& bar, tk::Label& lbl);
    // Set while "Fortryd" closes the dialog.
    bool fortryder_ = false;
    Kavaro& app_;
};

} // namespace kv
