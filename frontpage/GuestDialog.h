#pragma once
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/ValueControls.h"

namespace kv {

class Kavaro;

// "Gæst": a walk-in player in one step. Name and gender; "Tilføj" adds him
// to the team as "Ny Spiller" would, with the team's usual shares and no
// preferred partners, and makes him active. Opened from the front page,
// which waits meanwhile.
class GuestDialog : public tk::Form {
public:
    explicit GuestDialog(Kavaro& app);

    tk::Label LblNavn { this, QStringLiteral("LblNavn") };
    tk::Edit EdNavn { this, QStringLiteral("EdNavn") };
    tk::RadioGroup RGKoen { this, QStringLiteral("RGKoen") };
    tk::Button BtnTilfoej { this, QStringLiteral("BtnTilfoej") };
    tk::Button BtnFortryd { this, QStringLiteral("BtnFortryd") };

    static inline const QString VaelgKoen = QStringLiteral("Vælg, om gæsten er mand eller kvinde.");
    static inline const QString NavnForLangt = QStringLiteral("Et navn kan højst have %1 tegn.");

    // Shows the dialog empty over `opener`, the cursor in the name.
    void openFrom(tk::Form& opener);
    // Enter in the name adds the guest once a gender is chosen, else moves
    // on to the gender; choosing the gender moves on to "Tilføj".
    void EdNavnKeyPress(QChar& key);
    void BtnTilfoejClick();

private:
    Kavaro& app_;
};

} // namespace kv
