#pragma once
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "evening/Evening.h"

namespace kv {

// One round of the evening as the organiser left it: every place written,
// also in columns beyond the courts shown (a draw may write one past the
// last court), the courts its grid shows, and the sit-out list it was
// published with.
struct RoundCourts {
    int courts = 0; // courts shown, 0..MaxViste
    std::vector<QString> places; // court column c, row r at 4 * c + r
    QStringList sitOuts;

    // A place never written reads as empty.
    const QString& place(int col, int row) const;
    void setPlace(int col, int row, const QString& text);
    // Columns holding a written place (some may have been emptied since).
    int columns() const { return int(places.size() / 4); }
    bool empty() const;
    // Its shown courts as the match list and the fairness report read them.
    EveningRound played(int number) const;

    bool operator==(const RoundCourts& other) const;
};

// The rounds of an evening, any number of them, and which one is current.
// An evening always has its first round.
class EveningRounds {
public:
    // The front page's court grids show this many rounds at once.
    static constexpr int Shown = 4;

    int count() const { return int(rounds_.size()); }
    int current() const { return current_; }
    // Clamped to the rounds there are.
    void setCurrent(int index);
    RoundCourts& at(int index) { return rounds_.at(size_t(index)); }
    const RoundCourts& at(int index) const { return rounds_.at(size_t(index)); }
    RoundCourts& currentRound() { return at(current_); }
    const RoundCourts& currentRound() const { return at(current_); }
    // A new empty round after the last; its index. The current round stays.
    int add();
    // Back to one empty round.
    void clear();
    // Every round of `rounds`, the first one current when `current` is out
    // of range; an empty list gives one empty round.
    void assign(std::vector<RoundCourts> rounds, int current);
    const std::vector<RoundCourts>& all() const { return rounds_; }

    // The rounds the grids show: the current one and up to three before
    // it, from this index on (filled up with later rounds near the start).
    int firstShown() const { return std::max(0, current_ - (Shown - 1)); }

    // Every round with its shown courts and published sit-outs.
    Evening evening() const;

    bool operator==(const EveningRounds&) const = default;

private:
    std::vector<RoundCourts> rounds_ { RoundCourts {} };
    int current_ = 0;
};

} // namespace kv
