#pragma once
#include <QString>
#include <QtGlobal>

namespace kv {

// Where phones reach the evening: listening on a port of the machine's
// network addresses, behind a link that cannot be guessed.
class PhoneLink {
public:
    virtual ~PhoneLink() = default;
    // Starts listening with a fresh link and returns the address phones
    // open. A port that cannot be had throws a tk::Failure naming it.
    virtual QString open(quint16 port) = 0;
    // Stops listening; every connection ends and the link is forgotten.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

} // namespace kv
