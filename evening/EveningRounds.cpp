/*
 * Stores the evening's rounds as flat lists of place texts and turns them into Evening values for
 * readers. Writing grows a round's list on demand, while reading past its end gives an empty text,
 * so the number of courts shown and the columns stored may differ. add, clear and assign leave at
 * least one round, which the current index relies on.
 */
#include "evening/EveningRounds.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int Places = 4;
// place returns a reference, so its empty answer must be an object that outlives the call.
const QString Nobody;

} // namespace

const QString& RoundCourts::place(int col, int row) const
{
    if (col < 0 || row < 0 || row >= Places)
        return Nobody;
    const size_t i = size_t(Places * col + row);
    return i < places.size() ? places[i] : Nobody;
}

void RoundCourts::setPlace(int col, int row, const QString& text)
{
    if (col < 0 || row < 0 || row >= Places)
        return;
    const size_t i = size_t(Places * col + row);
    // Writing an empty text past the end stores nothing, as it reads empty already.
    if (i >= places.size()) {
        if (text.isEmpty())
            return;
        // Grows by whole columns: a first write to column 2 gives 12 places, so columns() divides
        // evenly.
        places.resize(size_t(Places * (col + 1)));
    }
    places[i] = text;
}

bool RoundCourts::empty() const
{
    return std::all_of(places.begin(), places.end(), [](const QString& p) { return p.isEmpty(); });
}

EveningRound RoundCourts::played(int number) const
{
    EveningRound round;
    round.number = number;
    round.sitOuts = sitOuts;
    round.courts.reserve(size_t(courts));
    for (int c = 0; c < courts; ++c) {
        Court court;
        court.number = c + 1;
        for (int row = 0; row < Places; ++row)
            court.places[size_t(row)] = place(c, row);
        round.courts.push_back(court);
    }
    return round;
}

bool RoundCourts::operator==(const RoundCourts& other) const
{
    // Places emptied again count as never written.
    if (courts != other.courts || sitOuts != other.sitOuts)
        return false;
    // Runs to the longer of the two; place reads the shorter one's lacking columns as empty.
    const int n = std::max(columns(), other.columns());
    for (int c = 0; c < n; ++c)
        for (int row = 0; row < Places; ++row)
            if (place(c, row) != other.place(c, row))
                return false;
    return true;
}

void EveningRounds::setCurrent(int index)
{
    current_ = std::clamp(index, 0, count() - 1);
}

int EveningRounds::add()
{
    rounds_.emplace_back();
    return count() - 1;
}

void EveningRounds::clear()
{
    rounds_.assign(1, RoundCourts {});
    current_ = 0;
}

void EveningRounds::assign(std::vector<RoundCourts> rounds, int current)
{
    rounds_ = std::move(rounds);
    if (rounds_.empty())
        rounds_.emplace_back();
    current_ = current >= 0 && current < count() ? current : 0;
}

Evening EveningRounds::evening() const
{
    Evening e;
    e.current = current_;
    e.rounds.reserve(rounds_.size());
    for (int i = 0; i < count(); ++i)
        e.rounds.push_back(rounds_[size_t(i)].played(i + 1));
    return e;
}

} // namespace kv
