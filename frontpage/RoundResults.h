#pragma once
#include <QStringList>
#include <memory>
#include <vector>

#include "toolkit/Edit.h"
#include "toolkit/Form.h"

namespace kv {

class Kavaro;

// "Resultater for runden": every match of the current round in one window,
// a row per court with each side's sets in a box of its own, the result
// standing filled in. Tab and Enter go from box to box; "Gem" books every
// row that changed at once, "Annuller" (Escape) books nothing. A row left
// empty is a match not played yet. Opened from the front page, which waits
// meanwhile.
class RoundResults : public tk::Form {
public:
    explicit RoundResults(Kavaro& app);

    // One court's row. Its controls are made in the order Tab visits them.
    struct Row {
        Row(tk::Control* form, int n);
        tk::Label bane; // "Bane n"
        tk::Label type;
        tk::Label sideA;
        tk::Edit setA;
        tk::Label mod; // "–"
        tk::Edit setB;
        tk::Label sideB;
        int column = -1; // the court's column in the round's grid; -1 unused
        QStringList players; // as the court held them when the window opened
    };

    tk::Label LblHjaelp { this, QStringLiteral("LblHjaelp") };
    // Made before the buttons: the boxes come first as Tab goes round.
    std::vector<std::unique_ptr<Row>> rows;
    tk::Button BtnGem { this, QStringLiteral("BtnGem") };
    tk::Button BtnAnnuller { this, QStringLiteral("BtnAnnuller") };

    static inline const QString IngenKampe = QStringLiteral("Der er ingen kampe i den aktuelle runde.");
    static inline const QString EnSideMangler
        = QStringLiteral("Bane %1: skriv antal sæt for begge sider, eller lad begge felter stå tomme.");
    static inline const QString KanIkkeSlettes
        = QStringLiteral("Bane %1 har et bogført resultat. Det kan rettes, men ikke slettes.");
    static inline const QString BaneAendret
        = QStringLiteral("Bane %1 er ændret, mens vinduet var åbent. Luk vinduet og åbn det igen.");

    // Fills a row for every court of the current round where a match is
    // played (a player on each side) and shows the window over `opener`, the
    // cursor in the first box. With no such court it says so and stays
    // closed.
    void openFrom(tk::Form& opener);
    // The rows in use, in court order.
    std::vector<Row*> shownRows() const;
    // The boxes in the order Tab and Enter visit them.
    std::vector<tk::Edit*> boxes() const;

    // A key in a box: a digit 0 to 5 replaces its text, Enter goes on to the
    // next box (from the last one to "Gem"); other characters are not typed.
    void boxKeyPress(tk::Edit& box, QChar& key);
    // Books every row whose sets differ from the result standing, each as a
    // second quick result would (the booking standing is taken back first),
    // writes the team file once and closes. A row with one side only, or an
    // emptied booked row, books nothing at all: it is told and gets the
    // cursor.
    void BtnGemClick();

private:
    Kavaro& app_;
};

} // namespace kv
