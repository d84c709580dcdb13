#pragma once
#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kv {

// What booking a court added to one player's counters: one match in the
// played column and `won` points in the won column. Kept so that a booking
// corrected later is taken back exactly, whatever the ranks and settings
// have become since.
struct BookedCounters {
    QString name;
    int playedColumn = 0;
    int wonColumn = 0;
    int64_t won = 0;

    bool operator==(const BookedCounters&) const = default;
};

// The counters one booking of a court added, place by place.
using CourtBooking = std::vector<BookedCounters>;

// The bookings standing on the evening's courts, by round index (0, 1, ...) and
// court column (0..10). A court booked before this evening's bookings were
// kept (a game plan's results) has none.
struct EveningBookings {
    std::map<std::pair<int, int>, CourtBooking> courts;

    const CourtBooking* find(int round, int court) const;
    // Forgets the bookings of a round's courts 0..count-1 (the courts reset).
    void forgetCourts(int round, int count);
    // A renamed player keeps his bookings.
    void rename(const QString& oldName, const QString& newName);

    bool operator==(const EveningBookings&) const = default;
};

} // namespace kv
