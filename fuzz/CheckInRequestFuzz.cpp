// The phones' requests, as they reach the check-in server's connection
// guard and then its routes. The input is one or more requests parted by
// "~": each is a method line, a path line, a content-type line, then the
// body. "@T@" in a path stands for the current token, so that seeds reach
// the routes. A request may start with a line "+C P G [gone|idle]": it
// comes from 127.0.0.C in pieces of P bytes, G ms apart (a slow header or
// body), and its client goes away halfway ("gone") or keeps the connection
// after the answer ("idle"); without it the request comes whole from one of
// three clients, which close after the answer. The clock moves on, against
// an evening with a round on its courts.
//
// Whatever comes, a phone changes nothing but the active list and the
// results on the courts: nobody of the team leaves the evening or enters it
// twice, and every answer is one of the routes' own. No connection holds more than the request limit
// unanswered, waits longer for its request or idles longer than allowed,
// or keeps its place once gone; no address holds more than its share.
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cstdio>

#include "FuzzProgram.h"
#include "checkin/CheckInRoutes.h"
#include "checkin/CheckInServer.h"
#include "evening/Place.h"
#include "frontpage/UKVForside.h"

namespace {

// Everybody the front page holds, with how often: the men's, women's,
// active and sit-out lists and the current round's courts (by name, a
// result booked or not).
QStringList everybody(kv::TFKVForside& f)
{
    QStringList names = f.LBHerrer.items() + f.LBDamer.items() + f.LBAktSpillere.items() + f.LBOversiddere.items();
    for (int c = 0; c < kv::MaxViste; ++c)
        for (int row = 0; row < 4; ++row)
            if (!f.AktGrid->cell(c, row).isEmpty())
                names << kv::Place::read(f.AktGrid->cell(c, row)).name();
    names.sort();
    return names;
}

// A broken promise ends the run where libFuzzer sees it, naming it.
#define check(ok)                                                                                                      \
    do {                                                                                                               \
        if (!(ok)) {                                                                                                   \
            std::fprintf(stderr, "broken: %s\n", #ok);                                                                 \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    } while (false)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fz::Folder folder;
    // The four of the small team on a court, two more in the lists: each
    // route has someone to move and a court to tell of.
    QByteArray team = fz::smallTeam();
    for (const char* name : { "Herre3\r\n", "Dame3\r\n" }) {
        const bool man = name[0] == 'H';
        team += QByteArray(name) + "30\r\n40\r\n30\r\n0\r\n0\r\n" + (man ? "1\r\n" : "2\r\n") + "1\r\n"
            + QByteArray("0\r\n").repeated(8) + QByteArray("1\r\n").repeated(3) + "\r\n";
    }
    fz::writeBytes(folder.path(QStringLiteral("Hold.lsf")), team);
    fz::Program program(folder);
    program.start();
    program.openTeam(folder.path(QStringLiteral("Hold.lsf")));
    kv::TFKVForside& f = program.front();
    program.act([&] {
        f.SEBaner.setValue(1);
        for (const char* name : { "Dame1", "Dame2", "Herre1", "Herre2" })
            f.tjekIndFraMobil(QString::fromLatin1(name));
        f.BtnGenerer.click();
    });
    program.clock.advance(1000); // the round is published by a timer
    const QStringList before = everybody(f);

    kv::PhoneDesk desk(*program.app);
    const QByteArray token = "fuzztokenfuzztokenfuzz";
    kv::CheckInRoutes routes(desk, token, [&] { return program.clock.now(); });
    kv::ConnectionGuard guard;
    const kv::ConnectionLimits& limits = guard.limits();
    // What the harness knows of each connection the guard holds.
    struct Open {
        QString client;
        qint64 bytes = 0; // unanswered
        int64_t since = 0; // of the request under way, or of the last answer
        bool waiting = false; // answered, nothing of a next request yet
    };
    QMap<kv::ConnectionGuard::Id, Open> open;
    // The server's sweep: every connection whose time is up is closed, and
    // none is closed before it.
    auto sweep = [&] {
        const int64_t now = program.clock.now();
        for (kv::ConnectionGuard::Id id : guard.overdue(now)) {
            const Open& o = open[id];
            check(now - o.since >= (o.waiting ? limits.idleMs : limits.requestMs));
            guard.closed(id);
            open.remove(id);
        }
        for (auto it = open.cbegin(); it != open.cend(); ++it) {
            check(program.clock.now() - it->since < (it->waiting ? limits.idleMs : limits.requestMs));
            check(guard.unanswered(it.key()) == it->bytes && it->bytes <= limits.maxRequestBytes);
        }
        check(guard.size() == open.size() && guard.size() <= limits.total);
    };
    // This client's connections as the harness knows them: others of the
    // same address may close on time while one request dribbles in.
    auto held = [&](const QString& client) {
        return int(std::count_if(open.cbegin(), open.cend(), [&](const Open& o) { return o.client == client; }));
    };
    auto wait = [&](int64_t ms) {
        program.clock.advance(ms);
        sweep();
    };

    int n = 0;
    for (QByteArray part : input.split('~')) {
        if (part.isEmpty())
            continue;
        // How it arrives.
        QString client = QStringLiteral("127.0.0.%1").arg(n % 3);
        qint64 piece = 0;
        int64_t gap = 0;
        bool gone = false, idle = false, closes = true;
        if (part.startsWith('+')) {
            const qsizetype end = part.indexOf('\n');
            const QList<QByteArray> how = part.mid(1, end < 0 ? -1 : end - 1).simplified().split(' ');
            client = QStringLiteral("127.0.0.%1").arg(how.value(0).toInt() & 255);
            piece = std::clamp<qint64>(how.value(1).toLongLong(), 0, 1 << 20);
            gap = std::clamp<int64_t>(how.value(2).toLongLong(), 0, 15000);
            gone = how.value(3) == "gone";
            idle = how.value(3) == "idle";
            closes = !idle;
            part = end < 0 ? QByteArray() : part.mid(end + 1);
        }
        const QList<QByteArray> lines = part.split('\n');
        kv::HttpCall call;
        call.method = lines.value(0);
        QByteArray target = lines.value(1);
        target.replace("@T@", token);
        const qsizetype q = target.indexOf('?');
        call.path = q < 0 ? target : target.left(q);
        call.query = q < 0 ? QByteArray() : target.mid(q + 1);
        call.contentType = lines.value(2);
        call.body = part.mid(
            std::min(part.size(), lines.value(0).size() + lines.value(1).size() + lines.value(2).size() + 3));
        call.client = client;
        wait(n % 5 == 0 ? 2000 : 50);
        ++n;

        // The request as it travels.
        const QByteArray wire = call.method + ' ' + target + " HTTP/1.1\r\nContent-Type: " + call.contentType
            + "\r\nContent-Length: " + QByteArray::number(call.body.size()) + "\r\n\r\n" + call.body;
        const int heldBefore = guard.heldBy(client);
        const kv::ConnectionGuard::Id id = guard.open(client, program.clock.now());
        if (id == 0) {
            check(heldBefore >= limits.perClient || guard.size() >= limits.total);
            continue;
        }
        check(guard.heldBy(client) == heldBefore + 1 && heldBefore < limits.perClient);
        open.insert(id, { client, 0, program.clock.now(), false });
        // At most 32 pieces, so that a slow client does not take forever.
        const qint64 size = std::max<qint64>(wire.size(), 1);
        piece = piece <= 0 ? size : std::max(piece, (size + 31) / 32);
        bool whole = true;
        for (qint64 at = 0; at < size; at += piece) {
            if (at > 0)
                wait(gap);
            if (!open.contains(id)) {
                whole = false; // closed on time while it dribbled
                break;
            }
            if (gone && at >= size / 2) {
                guard.closed(id);
                open.remove(id);
                check(guard.heldBy(client) == held(client));
                whole = false;
                break;
            }
            const qint64 bytes = std::min(piece, size - at);
            Open& o = open[id];
            if (o.waiting) {
                o.waiting = false;
                o.since = program.clock.now();
            }
            o.bytes += bytes;
            if (!guard.arrive(id, bytes, program.clock.now())) {
                // Answered 413 at the piece that went over, and closed.
                check(o.bytes > limits.maxRequestBytes && o.bytes - bytes <= limits.maxRequestBytes);
                guard.closed(id);
                open.remove(id);
                whole = false;
                break;
            }
            check(o.bytes <= limits.maxRequestBytes);
        }
        sweep();
        if (!whole)
            continue;

        const kv::HttpReply reply = routes.handle(call);
        guard.answered(id, program.clock.now());
        open[id] = { client, 0, program.clock.now(), true };
        if (closes) {
            guard.closed(id);
            open.remove(id);
            check(guard.heldBy(client) == held(client));
        }
        static const QSet<int> known { 200, 400, 404, 405, 409, 413, 415, 429, 500, 503 };
        check(known.contains(reply.status));
        check(reply.status != 404 || reply.body.isEmpty());
        check(!reply.header("Content-Security-Policy").isEmpty());
        if (reply.contentType.startsWith("application/json")) {
            QJsonParseError error;
            QJsonDocument::fromJson(reply.body, &error);
            check(error.error == QJsonParseError::NoError);
        }
        check(everybody(f) == before);
        check(QSet<QString>(f.LBAktSpillere.items().begin(), f.LBAktSpillere.items().end()).size()
            == f.LBAktSpillere.count());
    }
    // Every connection still open, idle or half sent, is closed in time.
    wait(limits.requestMs);
    wait(limits.idleMs);
    check(guard.size() == 0);
    return 0;
}
