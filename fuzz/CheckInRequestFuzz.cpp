// The phones' requests, as the check-in server hands them to its routes.
// The input is one or more requests parted by a line "~~": each is a
// method line, a path line, a content-type line, then the body. "@T@" in a
// path stands for the current token, so that seeds reach the routes. The
// requests come from several clients on a clock that moves on, against an
// evening with a round on its courts.
//
// Whatever comes, a phone changes nothing but the active list: nobody of
// the team leaves the evening or enters it twice, and every answer is one of
// the routes' own.
#include <QJsonDocument>
#include <QSet>
#include <cstdio>

#include "FuzzProgram.h"
#include "checkin/CheckInRoutes.h"
#include "frontpage/UKVForside.h"

namespace {

// Everybody the front page holds, with how often: the men's, women's,
// active and sit-out lists and the current round's courts.
QStringList everybody(kv::TFKVForside& f)
{
    QStringList names = f.LBHerrer.items() + f.LBDamer.items() + f.LBAktSpillere.items() + f.LBOversiddere.items();
    for (int c = 0; c < kv::MaxViste; ++c)
        for (int row = 0; row < 4; ++row)
            if (!f.AktGrid->cell(c, row).isEmpty())
                names << f.AktGrid->cell(c, row);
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
    int n = 0;
    for (const QByteArray& part : input.split('~')) {
        if (part.isEmpty())
            continue;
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
        call.client = QStringLiteral("10.0.0.%1").arg(n % 3);
        program.clock.advance(n % 5 == 0 ? 2000 : 50);
        ++n;

        const kv::HttpReply reply = routes.handle(call);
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
    return 0;
}
