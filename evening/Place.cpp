/*
 * Splits a cell's text at its first ':' into name and rest: "Anna: 2" gives "Anna" and ": 2".
 */
#include "evening/Place.h"

namespace kv {

Place Place::read(const QString& text)
{
    Place place;
    const qsizetype colon = text.indexOf(u':');
    place.name_ = colon < 0 ? text : text.left(colon);
    if (colon >= 0)
        place.rest_ = text.mid(colon);
    return place;
}

QString Place::bookedText(const QString& name, const QString& result)
{
    return name + QStringLiteral(": ") + result;
}

} // namespace kv
