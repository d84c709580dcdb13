#pragma once
#include <QString>

namespace kv {

// One place of a court, as its grid cell reads: the player's name, and once
// a result is booked the name followed by ": " and the side's sets
// ("Anna: 2"). The text from the first ':' on is kept as it stands, so that
// a place read from a file is written back unchanged.
class Place {
public:
    static Place read(const QString& text);
    // A booked place: "name: result".
    static QString bookedText(const QString& name, const QString& result);

    // The text before the first ':', or all of it.
    const QString& name() const { return name_; }
    // A place holding a ':' counts as booked.
    bool booked() const { return !rest_.isEmpty(); }
    // The one character two past the ':' (the digit result entry wrote);
    // empty for a place not booked.
    QString result() const { return rest_.mid(2, 1); }
    // The place under another name, whatever follows the name kept.
    QString renamedText(const QString& newName) const { return newName + rest_; }
    QString text() const { return name_ + rest_; }

private:
    QString name_;
    QString rest_; // from the first ':' on
};

} // namespace kv
