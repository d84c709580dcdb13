/*
 * Looks up, drops and renames the counter bookings kept per round index and court column.
 */
#include "evening/Bookings.h"

namespace kv {

const CourtBooking* EveningBookings::find(int round, int court) const
{
    const auto it = courts.find({ round, court });
    return it == courts.end() ? nullptr : &it->second;
}

void EveningBookings::forgetCourts(int round, int count)
{
    for (int court = 0; court < count; ++court)
        courts.erase({ round, court });
}

void EveningBookings::rename(const QString& oldName, const QString& newName)
{
    // Names sit in the values, not in the map's keys, so entries change in place and keep their
    // order.
    for (auto& [where, booking] : courts)
        for (BookedCounters& counters : booking)
            if (counters.name == oldName)
                counters.name = newName;
}

} // namespace kv
