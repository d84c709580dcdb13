/*
 * Keeps what the two sides of a court have reported from their phones until the result is booked.
 * report stores a side's sets and compares them with the other side's; confirm checks that the
 * other side's report still stands and then goes through report, so agreement is found in one
 * place. The caller books the result after Agreed and then calls booked. State is kept by round
 * and column but holds only for the names it was made with.
 */
#include "evening/PhoneResults.h"

#include "evening/Place.h"

namespace kv {

namespace {

Side other(Side s)
{
    return s == Side::A ? Side::B : Side::A;
}

} // namespace

PhoneCourt phoneCourtOf(int round, const Court& court)
{
    PhoneCourt where { round, court.number - 1, {} };
    // Only names are kept, so a result written into a cell, as in "Anna: 2", does not make the
    // players look changed.
    for (const QString& place : court.places)
        where.places << Place::read(place).name();
    return where;
}

PhoneResults::CourtState& PhoneResults::stateFor(const PhoneCourt& where)
{
    CourtState& state = courts_[{ where.round, where.court }];
    if (state.places != where.places)
        state = CourtState { where.places, {}, {} };
    return state;
}

const PhoneResults::CourtState* PhoneResults::find(const PhoneCourt& where) const
{
    const auto it = courts_.find({ where.round, where.court });
    return it == courts_.end() || it->second.places != where.places ? nullptr : &it->second;
}

PhoneResults::Outcome PhoneResults::report(
    const PhoneCourt& where, Side side, const QString& by, const SetsResult& sets)
{
    CourtState& state = stateFor(where);
    state.side[int(side)] = Report { by, sets };
    const std::optional<Report>& theirs = state.of(other(side));
    if (!theirs)
        return { Answer::Waiting, {} };
    return { theirs->sets == sets ? Answer::Agreed : Answer::Disputed, {} };
}

PhoneResults::Outcome PhoneResults::confirm(
    const PhoneCourt& where, Side side, const QString& by, const SetsResult& sets)
{
    const CourtState* state = find(where);
    const std::optional<Report> none;
    const std::optional<Report>& theirs = state ? state->of(other(side)) : none;
    if (!theirs)
        return { Answer::Refused, state && state->of(side) ? EgenSide : IntetAtBekraefte };
    if (theirs->sets != sets)
        return { Answer::Refused, ResultatAendret };
    return report(where, side, by, sets);
}

void PhoneResults::booked(const PhoneCourt& where, const SetsResult& sets)
{
    // Replacing the entry also clears both sides' reports, which mark would otherwise show before
    // the booked result.
    courts_[{ where.round, where.court }] = CourtState { where.places, {}, sets };
}

void PhoneResults::forget(int round, int court)
{
    courts_.erase({ round, court });
}

QString PhoneResults::scoreText(const SetsResult& sets)
{
    return sets.a + QStringLiteral("–") + sets.b;
}

QString PhoneResults::matchText(const Court& court, const SetsResult& sets)
{
    const QString og = QStringLiteral(" og ");
    // One arg call fills in the four texts together, so a name holding "%1" is not itself
    // replaced.
    return QStringLiteral("%1 %2 – %3 %4")
        .arg(court.names(Side::A).join(og), sets.a, sets.b, court.names(Side::B).join(og));
}

QString PhoneResults::mark(const CourtState* state)
{
    if (!state)
        return {};
    // A dispute is tested first, since the loop below would show only one side's version.
    if (state->disputed())
        return QStringLiteral("mobil uenige: %1 / %2")
            .arg(scoreText(state->side[0]->sets), scoreText(state->side[1]->sets));
    for (const std::optional<Report>& r : state->side)
        if (r)
            return QStringLiteral("mobil: %1 venter").arg(scoreText(r->sets));
    if (state->booked)
        return QStringLiteral("mobil: %1 bekræftet").arg(scoreText(*state->booked));
    return {};
}

} // namespace kv
