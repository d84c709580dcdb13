#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

#include "checkin/PhoneDesk.h"
#include "checkin/PhoneLink.h"

namespace kv {

class Kavaro;

// Phones' way in: Qt's HTTP server on the event loop, between the user's
// own actions, answering the check-in routes. Listening on every address of
// the machine while open, on nothing while closed.
class CheckInServer : public PhoneLink {
public:
    explicit CheckInServer(Kavaro& app);
    ~CheckInServer() override;

    QString open(quint16 port) override;
    void close() override;
    bool isOpen() const override { return listener_ != nullptr; }

    // The port listened on (0 while closed): the one asked for, or the one
    // the system chose for port 0.
    quint16 port() const;
    const QByteArray& token() const { return token_; }

    // Whole requests are never larger: headers and a body of
    // CheckInRoutes::MaxBody. A connection that sends more is answered 413
    // and closed before more of it is kept.
    static constexpr int MaxRequestBytes = 16 * 1024;
    // Connections one address may hold open at once.
    static constexpr int MaxConnectionsPerClient = 16;

    // The address the machine is reached at on the hall's network: its first
    // private IPv4 address that is up, else any other, else the loopback.
    static QString hallAddress();

private:
    class Listener;
    Kavaro& app_;
    PhoneDesk desk_;
    QByteArray token_;
    std::unique_ptr<Listener> listener_;
};

} // namespace kv
