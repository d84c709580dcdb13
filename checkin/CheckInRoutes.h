#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>

#include "checkin/PhoneDesk.h"

namespace kv {

// One request as it reached the server, and the answer to it.
struct HttpCall {
    QByteArray method; // "GET", "POST", …
    QByteArray path; // percent-encoded, without the query
    QByteArray query; // percent-encoded, without '?'
    QByteArray contentType;
    QByteArray body;
    QString client; // the peer's address
};

struct HttpReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray& name) const;
};

// How often one client may ask: a client above `limit` requests within
// `windowMs` is refused until the oldest of them is that old. Every request
// counts, refused ones too.
class RateLimit {
public:
    RateLimit(int limit, int64_t windowMs);
    // Whether the request at `now` is allowed; when not, how many
    // milliseconds until one is.
    bool allow(const QString& client, int64_t now, int64_t& waitMs);

private:
    void forgetQuiet(int64_t now);
    int limit_;
    int64_t window_;
    QHash<QString, std::deque<int64_t>> seen_;
    int64_t lastForget_ = 0;
};

// The page and its few routes, all behind the link's token:
//   GET  /<token>/            the page
//   GET  /<token>/spillere    the team's names and where they stand
//   GET  /<token>/bane?navn=  a player's court this round
//   POST /<token>/tjekind     {"navn": …} into the active list
//   POST /<token>/pause       {"navn": …} out of it again
//   POST /<token>/resultat    {"navn", "runde", "bane", "a", "b",
//                             "bekraeft"}: the result of the player's court
// Anything else, and anything without the current token, is 404 with no
// body. No route reads a file or builds a path from the request.
class CheckInRoutes {
public:
    CheckInRoutes(PhoneDesk& desk, QByteArray token, std::function<int64_t()> clock);

    HttpReply handle(const HttpCall& call);

    static constexpr int MaxBody = 4096;
    static constexpr int MaxRequests = 30;
    static constexpr int64_t RequestWindowMs = 10000;

    // The page as served, from the program's resources.
    static const QByteArray& page();
    // What every reply carries: a policy that lets the page run only its own
    // script and style and talk only to this server.
    static const QList<QPair<QByteArray, QByteArray>>& securityHeaders();
    // The answer to a request over the limits, whether the routes or the
    // server's guard see it first.
    static HttpReply tooLarge();
    // The answer to bytes that are no HTTP request.
    static HttpReply unreadable();

private:
    HttpReply route(const HttpCall& call, const QByteArray& rest);
    HttpReply changeRoute(const HttpCall& call, PhoneDesk::Answer (PhoneDesk::*change)(const QString&));
    HttpReply resultRoute(const HttpCall& call);

    PhoneDesk& desk_;
    const QByteArray token_;
    std::function<int64_t()> clock_;
    RateLimit limit_ { MaxRequests, RequestWindowMs };
};

// A fresh token of 128 bits from the system's random source, in URL-safe
// base64 (22 characters).
QByteArray newToken();

} // namespace kv
