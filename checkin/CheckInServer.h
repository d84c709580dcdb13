#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "checkin/PhoneDesk.h"
#include "checkin/PhoneLink.h"

namespace kv {

class Kavaro;

// What the check-in server holds every connection to: how many one address
// and all of them may hold, how much of a request may come before it is
// answered, and how long a connection may take to send its request or stay
// idle.
struct ConnectionLimits {
    // Whole requests are never larger: headers and a body of
    // CheckInRoutes::MaxBody.
    qint64 maxRequestBytes = 16 * 1024;
    int perClient = 16; // connections one address may hold at once
    int total = 512; // connections all addresses may hold at once
    // From a connection's opening, or the first byte of a request after an
    // answer, to the request's last byte.
    int64_t requestMs = 10000;
    // From an answer to the next request's first byte.
    int64_t idleMs = 30000;
};

// The limits kept apart from the sockets, so that they run on any clock: a
// request counts as its bytes arrive, however small the pieces.
class ConnectionGuard {
public:
    using Limits = ConnectionLimits;
    using Id = quint64;

    explicit ConnectionGuard(Limits limits = {});

    const Limits& limits() const { return limits_; }
    // A connection from `client` at `now`: its id, or 0 when it is to be
    // closed at once (its address or the server holds as many as it may).
    Id open(const QString& client, int64_t now);
    // `bytes` more of the connection's request arrived: false once the
    // request is over the limit (it is to be answered 413 and closed).
    bool arrive(Id id, qint64 bytes, int64_t now);
    // The request was answered: the next one starts from nothing, after an
    // idle wait.
    void answered(Id id, int64_t now);
    // The connection is gone: its place is free at once. Unknown ids (closed
    // already) are no fault.
    void closed(Id id);

    // The connections whose time is up at `now`, oldest deadline first.
    std::vector<Id> overdue(int64_t now) const;
    // When the next connection's time is up; -1 when none is open.
    int64_t nextDeadline() const;
    int64_t deadline(Id id) const;
    qint64 unanswered(Id id) const;
    bool isOpen(Id id) const { return connections_.contains(id); }
    int size() const { return int(connections_.size()); }
    int heldBy(const QString& client) const { return perClient_.value(client); }

private:
    struct Connection {
        QString client;
        qint64 bytes = 0; // of the request not yet answered
        bool waiting = false; // answered, no byte of the next request yet
        int64_t deadline = 0;
    };
    Limits limits_;
    QHash<Id, Connection> connections_;
    QHash<QString, int> perClient_;
    Id lastId_ = 0;
};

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
    // The guard of the connections open now (nullptr while closed).
    const ConnectionGuard* connections() const;

    static constexpr int MaxRequestBytes = ConnectionLimits {}.maxRequestBytes;
    static constexpr int MaxConnectionsPerClient = ConnectionLimits {}.perClient;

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
