// Check-in from phones: the switch in the player menu, the status line
// that shows the address phones open, and the results the players report
// for their courts.
#include "UKVForside.h"
#include "app/Kavaro.h"
#include "checkin/PhoneLink.h"
#include "engine/ExtraSettingsFile.h"
#include "ranking/ResultBooking.h"
#include "register/UKVSpillere.h"
#include "toolkit/Failure.h"

namespace kv {

// Acts on the switch as it now stands: unchecked closes the listener and clears the status line,
// checked opens it and shows the address it returns.
void TFKVForside::menuTjekIndMobilClick()
{
    if (!menuTjekIndMobil.checked()) {
        stopTjekIndMobil();
        return;
    }
    try {
        // If open throws, visMobilAdresse is never reached, so the catch has only the switch to
        // put back.
        visMobilAdresse(app_.mobil->open(LaesMobilPort()));
    } catch (...) {
        // The switch shows what is true: nobody listens.
        menuTjekIndMobil.setChecked(false);
        // Passed on so that the caller still learns why opening failed.
        throw;
    }
}

// Works whether or not app_.mobil is set: the switch and the status line are reset either way.
void TFKVForside::stopTjekIndMobil()
{
    if (app_.mobil)
        app_.mobil->close();
    menuTjekIndMobil.setChecked(false);
    visMobilAdresse({});
}

void TFKVForside::btnKopierMobilClick()
{
    if (!mobilAdresse_.isEmpty())
        copyRequested(mobilAdresse_);
}

// An empty address hides both label and button. The bare address is kept apart from the caption,
// so that copying leaves out the title text.
void TFKVForside::visMobilAdresse(const QString& adresse)
{
    mobilAdresse_ = adresse;
    lblMobil.setCaption(adresse.isEmpty() ? QString() : MobilTitel.arg(adresse));
    lblMobil.setVisible(!adresse.isEmpty());
    btnKopierMobil.setVisible(!adresse.isEmpty());
}

// Null when the grid belongs to no round, the phones sent nothing for this court, or their booking
// no longer matches it.
const PhoneResults::CourtState* TFKVForside::phoneState(const tk::StringGrid& grid, int col) const
{
    const int runde = roundOfGrid(grid);
    if (runde < 0)
        return nullptr;
    const Court bane = readCourt(grid, col);
    const PhoneResults::CourtState* state = phoneResults.find(phoneCourtOf(runde, bane));
    // A result the phones booked counts only while the court shows it (the
    // courts may have been reset and drawn again with the same names).
    if (state && state->booked && !state->side[0] && !state->side[1]
        && !(bane.booked() && *state->booked == SetsResult { bane.result(Side::A), bane.result(Side::B) }))
        return nullptr;
    return state;
}

QString TFKVForside::phoneMark(const tk::StringGrid& grid, int col) const
{
    return PhoneResults::mark(phoneState(grid, col));
}

// Each check refuses before anything is changed; only an agreed result books the court.
TFKVForside::MobilSvar TFKVForside::resultatFraMobil(
    const QString& navn, int runde, int baneNr, const SetsResult& saet, bool bekraeft)
{
    auto nej = [](const QString& hvorfor) { return MobilSvar { false, hvorfor }; };
    // Rounds count from 1 here but from 0 in AktRundeIndex(): at index 2 only runde 3 passes.
    if (runde != AktRundeIndex() + 1)
        return nej(QStringLiteral("Resultatet hører til runde %1, men nu er det runde %2. Det kan ikke bogføres.")
                       .arg(runde)
                       .arg(AktRundeIndex() + 1));
    // baneMed gives 0 for a name on no court, which makes kolonne -1; a player on court 3 gets
    // kolonne 2 and must have sent baneNr 3.
    const int kolonne = baneMed(navn) - 1;
    if (kolonne < 0 || kolonne + 1 != baneNr)
        return nej(QStringLiteral("%1 spiller ikke på bane %2 i denne runde.").arg(navn).arg(baneNr));
    tk::StringGrid& grid = *AktGrid;
    const Court bane = readCourt(grid, kolonne);
    if (bane.names(Side::A).isEmpty() || bane.names(Side::B).isEmpty())
        return nej(QStringLiteral("Der er ingen kamp på bane %1.").arg(baneNr));
    if (!erResultat(saet.a) || !erResultat(saet.b))
        return nej(IkkeEtResultat.arg(tk::excerpt(erResultat(saet.a) ? saet.b : saet.a)));
    const PhoneResults::CourtState* state = phoneState(grid, kolonne);
    if (bane.booked() && !(state && state->booked))
        return nej(
            QStringLiteral("Arrangøren har bogført resultatet på bane %1. Spørg arrangøren, hvis det skal rettes.")
                .arg(baneNr));
    const PhoneCourt hvor = phoneCourtOf(AktRundeIndex(), bane);
    // baneMed has already found the name on this court, so a player not in rows 0 or 1 stands on
    // side B.
    Side side = Side::B;
    for (int row = 0; row < 2; ++row)
        if (hvor.places[row] == navn)
            side = Side::A;
    const PhoneResults::Outcome svar
        = bekraeft ? phoneResults.confirm(hvor, side, navn, saet) : phoneResults.report(hvor, side, navn, saet);
    const QString kamp = PhoneResults::matchText(bane, saet);
    MobilSvar ud;
    switch (svar.answer) {
    case PhoneResults::Answer::Refused:
        return nej(svar.refusal);
    case PhoneResults::Answer::Waiting:
        ud = { true, QStringLiteral("Sendt: %1. En spiller fra den anden side skal bekræfte det.").arg(kamp) };
        break;
    case PhoneResults::Answer::Disputed:
        // Still a positive answer: the report was taken, but nothing is booked.
        ud = { true,
            QStringLiteral(
                "Sendt: %1. Den anden side har sendt et andet resultat: ret det sammen, eller spørg arrangøren.")
                .arg(kamp) };
        break;
    case PhoneResults::Answer::Agreed: {
        // As the round's results window books a row: the booking standing
        // is taken back first.
        bookAndMarkCourt(grid, kolonne, saet.a, saet.b);
        // Must follow the booking: bookCourt makes phoneResults forget this court, which would
        // wipe a record made earlier.
        phoneResults.booked(hvor, saet);
        // bookAndMarkCourt changes only the player table, the bookings and the grid, so the file
        // and ranking are renewed here.
        app_.FKVSpillere->GemspillerTabel(app_.FKVSpillere->HoldFil);
        FornyRangliste();
        ud = { true, QStringLiteral("Bogført: %1.").arg(kamp) };
        break;
    }
    }
    // The court's title shows what the phones said.
    grid.changed();
    return ud;
}

} // namespace kv
