// Phones on the loopback address against the real server of a headless
// program: every route, the token, what a phone may send, and the switch.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include "../GeneratorTestSupport.h"
#include "PhoneClient.h"
#include "RawClient.h"
#include "checkin/CheckInRoutes.h"
#include "checkin/CheckInServer.h"
#include "engine/ExtraSettingsFile.h"
#include "ranking/ResultBooking.h"
#include "register/TeamFile.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv;

// Talks real HTTP over loopback to the check-in server inside a headless program, then compares
// the answers with the lists, court grid and team table of that same program. A fixture starts the
// program and fills a team. The server must be opened before an address can be built, since port
// and token are read from it at each call. Two fixtures build on the first: one seats players on
// courts and reports results, the other writes raw bytes to test limits of size, time and number.
// Time is the program's virtual clock, which moves when a test advances it, so limits are met to
// the millisecond.
QJsonObject json(const PhoneAnswer& a)
{
    // A body that is not JSON gives a null document, whose object is empty. Lookups then give
    // empty strings or arrays, so a wrong answer shows up as a failed comparison and not as a
    // crash.
    return QJsonDocument::fromJson(a.body).object();
}

// The body is built by the JSON writer and not by joining strings, so quotes, angle brackets and
// Danish letters in a name arrive escaped and whole.
QByteArray navn(const QString& n)
{
    return QJsonDocument(QJsonObject { { QStringLiteral("navn"), n } }).toJson(QJsonDocument::Compact);
}

// Because the clock stands still between advances, the requests of one test tend to fall in the
// same rate window. A test that sends more than CheckInRoutes::MaxRequests of them must advance
// the clock, or it gets 429 in place of the answer it looks for.
class CheckInServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.started();
        std::vector<TestSpiller> hold = testHold(3, 3);
        // The odd names carry markup, an ampersand, both kinds of quotes and Danish letters. The
        // two marked "1" join H1 to H3 in LBHerrer and make it five long, a number a later test
        // counts on.
        hold.push_back({ QStringLiteral("<script>alert(1)</script>"), QStringLiteral("1") });
        hold.push_back({ QStringLiteral("Bo & \"Bent\" O'Hara"), QStringLiteral("1") });
        hold.push_back({ QStringLiteral("Æbelø Sørensen-Åby"), QStringLiteral("2") });
        fyldHold(p, hold);
        f().OpdaterSpillerListe();
        // Two courts for the six plain players: a round can then leave somebody sitting out, which
        // the test of the rounds allows for.
        f().SEBaner.setValue(2);
    }
    TFKVForside& f() { return p.front(); }
    // The cast is to a reference, so a program with another kind of object in mobil throws
    // std::bad_cast here and does not go on with a null pointer.
    kv::CheckInServer& server() { return dynamic_cast<kv::CheckInServer&>(*p.app->mobil); }
    // Port 0 lets the system choose a free port, so tests do not collide with each other or with a
    // running program. The number has to be read back from the server afterwards.
    void open() { server().open(0); }
    // An empty token stands for the server's current one, so an address without any token cannot
    // be made here. Port and token are looked up at each call, which keeps the address right after
    // the server is closed and opened again.
    QUrl url(const QString& rest = {}, const QByteArray& token = {}) const
    {
        auto& s = dynamic_cast<kv::CheckInServer&>(*p.app->mobil);
        // Token and rest are put in by one call with two arguments. Two calls in a row would let a
        // percent sign and digit in the first text be taken for a place to fill.
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2/%3")
                        .arg(s.port())
                        .arg(QString::fromLatin1(token.isEmpty() ? s.token() : token), rest));
    }
    PhoneAnswer checkIn(const QString& n) { return phone.send("POST", url(QStringLiteral("tjekind")), navn(n)); }
    PhoneAnswer pause(const QString& n) { return phone.send("POST", url(QStringLiteral("pause")), navn(n)); }
    // The name is percent-encoded before it becomes a query. Without that the ampersand in "Bo &
    // ..." would end the value, and the server would look for a shorter name; encoded it travels
    // as %26.
    QString court(const QString& n)
    {
        QUrl u = url(QStringLiteral("bane"));
        u.setQuery(QStringLiteral("navn=") + QString::fromUtf8(QUrl::toPercentEncoding(n)));
        return json(phone.send("GET", u)).value(QStringLiteral("tekst")).toString();
    }

    // Members are destroyed in reverse order, so the phone goes first and the program with its
    // server outlives it.
    TestProgram p;
    PhoneClient phone;
};

TEST_F(CheckInServer, ThePageComesFromTheProgramWithAPolicyThatAllowsOnlyItself)
{
    open();
    const PhoneAnswer page = phone.send("GET", url());
    ASSERT_EQ(page.status, 200);
    EXPECT_TRUE(page.header("content-type").startsWith("text/html"));
    EXPECT_TRUE(page.body.contains("Jeg er her"));
    EXPECT_TRUE(page.body.contains("Jeg holder pause"));
    const QByteArray csp = page.header("content-security-policy");
    // Everything is forbidden first and then allowed piece by piece. With a hash in script-src a
    // browser runs an inline script only if its text has that SHA-256, so the hash has to follow
    // every change to the script.
    EXPECT_TRUE(csp.startsWith("default-src 'none'; script-src 'sha256-")) << csp.constData();
    EXPECT_TRUE(csp.contains("connect-src 'self'"));
    // One word covers both 'unsafe-inline' and 'unsafe-eval', in whichever directive they might
    // turn up.
    EXPECT_FALSE(csp.contains("unsafe"));
    EXPECT_EQ(page.header("x-content-type-options"), "nosniff");
    // Without this header a browser does not let a script from another site read the answers.
    EXPECT_TRUE(page.header("access-control-allow-origin").isEmpty());
    // Nothing but the page's own script: no handler in an attribute, no
    // markup made from text.
    EXPECT_FALSE(page.body.contains("innerHTML"));
    EXPECT_FALSE(page.body.contains(" onclick="));
}

// Checking in moves the name from the list of its gender to the active list, and a pause moves it
// back. Each step is therefore checked at both ends, and the refusals are checked to leave the
// active list as it was.
TEST_F(CheckInServer, APlayerChecksInAndPausesByTheListsRules)
{
    open();
    const PhoneAnswer in = checkIn(QStringLiteral("D2"));
    EXPECT_EQ(in.status, 200);
    EXPECT_EQ(json(in).value(QStringLiteral("besked")).toString(), QStringLiteral("D2 er tjekket ind."));
    EXPECT_EQ(f().LBAktSpillere.items(), QStringList { "D2" });
    EXPECT_EQ(f().LBDamer.indexOf(QStringLiteral("D2")), -1);
    EXPECT_TRUE(f().BtnGenerer.enabled());

    // Never twice; refused with the reason.
    const PhoneAnswer again = checkIn(QStringLiteral("D2"));
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(json(again).value(QStringLiteral("besked")).toString(), QStringLiteral("D2 er allerede tjekket ind."));
    EXPECT_EQ(f().LBAktSpillere.items(), QStringList { "D2" });
    const PhoneAnswer stranger = checkIn(QStringLiteral("Ukendt"));
    EXPECT_EQ(stranger.status, 409);
    EXPECT_EQ(json(stranger).value(QStringLiteral("besked")).toString(), QStringLiteral("Ukendt er ikke på holdet."));

    // Back where a drag takes a player: her gender's list.
    EXPECT_EQ(pause(QStringLiteral("D2")).status, 200);
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty());
    EXPECT_GE(f().LBDamer.indexOf(QStringLiteral("D2")), 0);
    const PhoneAnswer notIn = pause(QStringLiteral("H1"));
    EXPECT_EQ(notIn.status, 409);
    EXPECT_EQ(json(notIn).value(QStringLiteral("besked")).toString(), QStringLiteral("H1 er ikke tjekket ind."));
}

// Each name makes the whole round: out in the JSON list, back in the body of a check-in, into the
// list of the form, and once more through the query of a court. It must be equal to itself at
// every stop.
TEST_F(CheckInServer, NamesAreTextWhateverTheyHold)
{
    open();
    const QStringList odd { QStringLiteral("<script>alert(1)</script>"), QStringLiteral("Bo & \"Bent\" O'Hara"),
        QStringLiteral("Æbelø Sørensen-Åby") };
    QStringList listed;
    for (const QJsonValue v : json(phone.send("GET", url(QStringLiteral("spillere")))).value("spillere").toArray())
        listed << v.toObject().value(QStringLiteral("navn")).toString();
    for (const QString& n : odd) {
        EXPECT_TRUE(listed.contains(n)) << n.toStdString();
        EXPECT_EQ(checkIn(n).status, 200) << n.toStdString();
        EXPECT_GE(f().LBAktSpillere.indexOf(n), 0) << n.toStdString();
        EXPECT_EQ(court(n), QStringLiteral("Du er tjekket ind og kommer med i næste runde"));
    }
    // Danish order: Æ after the letters, digits and signs before them.
    EXPECT_EQ(listed.first(), odd[0]);
    // A sort that treats Æ as A and E would put this name ahead of "Bo"; in Danish order it comes
    // after the H names and closes the list.
    EXPECT_EQ(listed.last(), odd[2]);
}

// The test sends nineteen requests while the clock moves one second. That is below the limit of
// thirty, but leaves room for few more before it needs another advance.
TEST_F(CheckInServer, MyCourtFollowsTheRounds)
{
    open();
    for (const char* n : { "H1", "H2", "H3", "D1", "D2", "D3" })
        ASSERT_EQ(checkIn(QString::fromLatin1(n)).status, 200);
    EXPECT_EQ(court(QStringLiteral("H1")), QStringLiteral("Du er tjekket ind og kommer med i næste runde"));
    EXPECT_EQ(court(QStringLiteral("D1")), court(QStringLiteral("D1"))); // stable
    f().BtnGenererClick();
    p.clock.advance(1000); // the round is published by a timer
    int onCourts = 0, sittingOut = 0;
    for (const char* n : { "H1", "H2", "H3", "D1", "D2", "D3" }) {
        const QString name = QString::fromLatin1(n);
        const QString text = court(name);
        // The form's own answer decides which text is expected: a number above 0 is the court as
        // players see it, anything else means the player is not on a court.
        const int bane = f().baneMed(name);
        if (bane > 0) {
            ++onCourts;
            EXPECT_TRUE(text.startsWith(QStringLiteral("Bane %1, ").arg(bane))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral(" mod "))) << text.toStdString();
            EXPECT_FALSE(text.contains(name)) << "the player's own name is not repeated: " << text.toStdString();
        } else {
            ++sittingOut;
            EXPECT_EQ(text, QStringLiteral("Du sidder over"));
        }
    }
    EXPECT_EQ(onCourts + sittingOut, 6);
    // Six active players fill at least one double or two singles, so fewer than four on the courts
    // would mean that the round was not made.
    EXPECT_GE(onCourts, 4);
    // A player on a court stays active and is not checked in again; a pause
    // takes him out of the active list as a drag back would, and he plays
    // his court of this round.
    const QString playing = f().AktGrid->cell(0, 0);
    EXPECT_EQ(json(checkIn(playing)).value(QStringLiteral("besked")).toString(),
        QStringLiteral("%1 er allerede tjekket ind.").arg(playing));
    const PhoneAnswer off = pause(playing);
    EXPECT_EQ(off.status, 200);
    EXPECT_EQ(json(off).value(QStringLiteral("besked")).toString(),
        QStringLiteral("%1 holder pause fra næste runde.").arg(playing));
    // The pause acts on the active list alone. The grid keeps the player, so his phone still names
    // court 1 for the round under way.
    EXPECT_EQ(f().LBAktSpillere.indexOf(playing), -1);
    EXPECT_EQ(f().AktGrid->cell(0, 0), playing);
    EXPECT_TRUE(court(playing).startsWith(QStringLiteral("Bane 1, ")));
    EXPECT_EQ(court(QStringLiteral("Ukendt")), QStringLiteral("Navnet er ikke med i aftenen"));
}

TEST_F(CheckInServer, WithoutTheCurrentTokenThereIsNothing)
{
    open();
    const QByteArray old = server().token();
    // Base64 carries 6 bits in a character: 128 / 6 is 21.3, so 22 characters. Padding would make
    // it 24.
    EXPECT_EQ(old.size(), 22); // 128 bits in URL-safe base64
    struct Case {
        const char* what;
        QUrl url;
    };
    const quint16 port = server().port();
    // Takes the path just as it is given, for the cases where url() would put a token in. The port
    // is fixed at this point, so these addresses belong to the server as it was opened first.
    auto raw = [port](const char* path) {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QString::fromLatin1(path)));
    };
    // The first letter becomes B if it was A and otherwise A, so the copy differs from the real
    // token whatever that is. The replacing is done on a copy, since the old token is needed again
    // below.
    const QByteArray other = QByteArray(old).replace(0, 1, old[0] == 'A' ? "B" : "A");
    const Case cases[] = {
        { "no token", raw("/") },
        { "a file", raw("/favicon.ico") },
        { "a token one letter off", url({}, other) },
        { "the token without its slash", raw(("/" + old).constData()) },
        { "a route of no page", url(QStringLiteral("etc/passwd")) },
        { "a way out", url(QStringLiteral("../tjekind")) },
    };
    for (const Case& c : cases) {
        const PhoneAnswer a = phone.send("GET", c.url);
        EXPECT_EQ(a.status, 404) << c.what;
        // The empty body matters as much as the status: a wrong token and a wrong route get the
        // same answer, so a caller cannot tell how close the guess was.
        EXPECT_TRUE(a.body.isEmpty()) << c.what;
    }
    // Off and on: a fresh token, and the old one is no more.
    server().close();
    open();
    EXPECT_NE(server().token(), old);
    // The old token is sent to the port of the reopened server, so the 404 comes from the token
    // and not from a dead address.
    EXPECT_EQ(phone.send("GET", url({}, old)).status, 404);
    EXPECT_EQ(phone.send("GET", url()).status, 200);
}

TEST_F(CheckInServer, WhatAPhoneSendsIsCheckedBeforeAnythingChanges)
{
    open();
    struct Case {
        const char* what;
        QByteArray method, route, body, type;
        int status;
    };
    // Each row breaks one rule and expects the status for it: 400 for content that cannot be used,
    // 415 for the wrong type, 413 for size and 405 for the method. The row over 4 KiB has 9 + 4100
    // + 2 = 4111 bytes against 4096, so it is over the limit for a body but far from the limit for
    // a whole request.
    const Case cases[] = {
        { "not JSON", "POST", "tjekind", "navn=H1", "application/json", 400 },
        { "no name", "POST", "tjekind", "{\"name\":\"H1\"}", "application/json", 400 },
        { "a name that is a number", "POST", "tjekind", "{\"navn\":7}", "application/json", 400 },
        { "an array", "POST", "pause", "[\"H1\"]", "application/json", 400 },
        { "a form", "POST", "tjekind", "navn=H1", "application/x-www-form-urlencoded", 415 },
        { "over 4 KiB", "POST", "tjekind", "{\"navn\":\"" + QByteArray(4100, 'x') + "\"}", "application/json", 413 },
        { "a change by GET", "GET", "tjekind", {}, {}, 405 },
        { "the page by POST", "POST", "", "{}", "application/json", 405 },
        { "a result by GET", "GET", "resultat", {}, {}, 405 },
        { "a result without its round", "POST", "resultat", "{\"navn\":\"H1\",\"bane\":1,\"a\":\"2\",\"b\":\"1\"}",
            "application/json", 400 },
        { "a result with a round of text", "POST", "resultat",
            "{\"navn\":\"H1\",\"runde\":\"1\",\"bane\":1,\"a\":\"2\",\"b\":\"1\"}", "application/json", 400 },
        { "sets as numbers", "POST", "resultat", "{\"navn\":\"H1\",\"runde\":1,\"bane\":1,\"a\":2,\"b\":1}",
            "application/json", 400 },
        { "a court of a fraction", "POST", "resultat",
            "{\"navn\":\"H1\",\"runde\":1,\"bane\":1.5,\"a\":\"2\",\"b\":\"1\"}", "application/json", 400 },
    };
    for (const Case& c : cases) {
        const PhoneAnswer a = phone.send(c.method, url(QString::fromLatin1(c.route)), c.body, c.type);
        EXPECT_EQ(a.status, c.status) << c.what;
    }
    // Far over: the connection is answered and closed before it is kept.
    const PhoneAnswer huge = phone.send("POST", url(QStringLiteral("tjekind")), QByteArray(1 << 20, 'x'));
    // A status of 0 means no HTTP answer was read. The server may close while the phone is still
    // writing its 1,048,576 bytes, and then the 413 can be lost on the way, so both outcomes count
    // as a refusal.
    EXPECT_TRUE(huge.status == 413 || huge.status == 0) << huge.status;
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty());
    // Five is the full list from the setup, H1 to H3 and the two odd names: nobody was moved by
    // any of the refused requests.
    EXPECT_EQ(f().LBHerrer.count(), 5);
    EXPECT_EQ(checkIn(QStringLiteral("H1")).status, 200) << "the server goes on";
}

TEST_F(CheckInServer, APhoneAskingTooOftenIsToldToWait)
{
    open();
    // The program's clock stands still: every request falls in one window.
    for (int i = 0; i < kv::CheckInRoutes::MaxRequests; ++i)
        ASSERT_EQ(phone.send("GET", url(QStringLiteral("spillere"))).status, 200) << i;
    const PhoneAnswer refused = checkIn(QStringLiteral("H1"));
    EXPECT_EQ(refused.status, 429);
    // All requests came at the same instant, so the oldest has the whole window left and the wait
    // is the full 10 seconds.
    EXPECT_EQ(refused.header("retry-after"), "10");
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty()) << "a refused request changes nothing";
    // One millisecond past the window leaves every request of that first instant behind, the
    // refused one included, since refused requests count too.
    p.clock.advance(kv::CheckInRoutes::RequestWindowMs + 1);
    EXPECT_EQ(checkIn(QStringLiteral("H1")).status, 200);
}

TEST_F(CheckInServer, APhoneWaitsWhileTheOrganiserIsInTheMiddleOfSomething)
{
    open();
    // The request is started but not waited for. It is to be answered while the handler below is
    // running, so the waiting has to happen inside that handler.
    QNetworkReply* reply = phone.start("POST", url(QStringLiteral("tjekind")), navn(QStringLiteral("H1")));
    PhoneAnswer during;
    // A handler waiting in a dialog lets the event loop run inside it.
    p.app->runtime.deliver([&] { during = PhoneClient::wait(reply); });
    EXPECT_EQ(during.status, 503);
    EXPECT_EQ(json(during).value(QStringLiteral("besked")).toString(), PhoneDesk::Travl);
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty());
    // The same check-in goes through once the handler has returned, so being busy is a passing
    // state and the phone can simply try again.
    EXPECT_EQ(checkIn(QStringLiteral("H1")).status, 200);
}

TEST_F(CheckInServer, TheSwitchTurnedOffMidRequestChangesNothing)
{
    open();
    // The address is built while the server is open, because url() asks the server for its port
    // and token, and it is used again after the close.
    const QUrl to = url(QStringLiteral("tjekind"));
    QNetworkReply* reply = phone.start("POST", to, navn(QStringLiteral("H1")));
    // The server closes between the start of the request and the first wait for its answer. The
    // phone must then see a broken connection, and the check-in must not be carried out
    // afterwards.
    server().close();
    const PhoneAnswer a = PhoneClient::wait(reply);
    EXPECT_EQ(a.status, 0);
    EXPECT_NE(a.error, QNetworkReply::NoError);
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty());
    EXPECT_EQ(phone.send("POST", to, navn(QStringLiteral("H1"))).status, 0) << "nobody listens";
}

TEST_F(CheckInServer, TheMenuSwitchListensOnTheSettingsPortUntilAnotherTeam)
{
    quint16 port = 0;
    {
        // The system picks a free port for the probe. The inner block ends the probe's life and
        // gives the port back before the server is told to listen on it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    // The port has to be in the settings file before the click, since turning the switch on is
    // what reads it.
    tk::writeTextLines(ExtraSettingsFileName, { MobilPortKey + QStringLiteral("=%1").arg(port) });
    f().menuTjekIndMobil.click();
    ASSERT_TRUE(f().menuTjekIndMobil.checked());
    EXPECT_EQ(server().port(), port);
    const QString address = f().mobilAdresse();
    EXPECT_TRUE(address.startsWith(QStringLiteral("http://"))) << address.toStdString();
    EXPECT_TRUE(address.endsWith(QStringLiteral(":%1/%2/").arg(port).arg(QString::fromLatin1(server().token()))));
    EXPECT_TRUE(f().lblMobil.visible());
    EXPECT_EQ(f().lblMobil.caption(), TFKVForside::MobilTitel.arg(address));
    EXPECT_TRUE(f().btnKopierMobil.visible());
    QString copied;
    // The form asks for the copy through a signal, so the test can catch the text without a
    // clipboard.
    f().copyRequested.connect([&](const QString& s) { copied = s; });
    f().btnKopierMobil.click();
    EXPECT_EQ(copied, address);
    EXPECT_EQ(checkIn(QStringLiteral("H1")).status, 200);

    // Another team: nobody listens, and the switch says so.
    p.newTemplateTeam();
    EXPECT_FALSE(f().menuTjekIndMobil.checked());
    EXPECT_FALSE(server().isOpen());
    EXPECT_FALSE(f().lblMobil.visible());
    EXPECT_TRUE(f().mobilAdresse().isEmpty());
    QTcpServer again;
    // Listening on every address of the machine works only if no socket of the server still holds
    // the port, which says more than isOpen() alone.
    EXPECT_TRUE(again.listen(QHostAddress::Any, port)) << "the port is free again";
}

TEST_F(CheckInServer, APortThatCannotBeHadLeavesTheSwitchOffWithAReason)
{
    QTcpServer taken;
    // This socket keeps the port occupied on all addresses for the whole test, so the first case
    // fails at listening, while the other two fail at reading the number.
    ASSERT_TRUE(taken.listen(QHostAddress::Any));
    struct Case {
        QString line;
        QString message;
    };
    const Case cases[] = {
        { QStringLiteral("MobilPort=%1").arg(taken.serverPort()),
            QStringLiteral("Tjek ind med mobil kan ikke starte: port %1 kan ikke bruges").arg(taken.serverPort()) },
        { QStringLiteral("MobilPort=70000"),
            QStringLiteral("Porten \"70000\" i KavaroEkstra.ini er ikke et tal fra 1 til 65535.") },
        { QStringLiteral("MobilPort=otte"),
            QStringLiteral("Porten \"otte\" i KavaroEkstra.ini er ikke et tal fra 1 til 65535.") },
    };
    for (const Case& c : cases) {
        tk::writeTextLines(ExtraSettingsFileName, { c.line });
        p.dialogs.expectError();
        p.app->runtime.deliver([&] { f().menuTjekIndMobil.click(); });
        ASSERT_FALSE(p.dialogs.shown().isEmpty());
        // The comparison is with the start of the text, which leaves room for a reason added after
        // the message.
        EXPECT_TRUE(p.dialogs.shown().last().startsWith(QStringLiteral("error: ") + c.message))
            << p.dialogs.shown().last().toStdString();
        // An unchecked switch is also what the next case starts from: its click has to turn the
        // switch on, or the new line in the settings would not be tried.
        EXPECT_FALSE(f().menuTjekIndMobil.checked()) << c.line.toStdString();
        EXPECT_FALSE(server().isOpen());
        EXPECT_FALSE(f().lblMobil.visible());
    }
}

// The players of a court report its result from their phones: court 1 a
// double (H1 and H2 against H3 and D1), court 2 a single (D2 against D3).
class PhoneResultsFromCourts : public CheckInServer {
protected:
    // The players are put straight into the grid, without check-in or a generated round, so the
    // tests know who meets whom. Rows 0 and 1 are one side and rows 2 and 3 the other; a single
    // leaves the second row of each side empty. The team gets a file name so that bookings can be
    // read back from disk.
    void SetUp() override
    {
        CheckInServer::SetUp();
        p.editor().HoldFil = p.path(QStringLiteral("Hold.lsf"));
        const QStringList places[2] = { { "H1", "H2", "H3", "D1" }, { "D2", "", "D3", "" } };
        for (int c = 0; c < 2; ++c)
            for (int row = 0; row < 4; ++row)
                f().AktGrid->setCell(c, row, places[c][row]);
        open();
    }
    // The sets are sent as text, since the server refuses numbers there. The value a belongs to
    // the side in rows 0 and 1 whoever sends it, so H3 reports his own win as "1", "2". Courts
    // count from 1 here but from 0 in the grid.
    PhoneAnswer report(
        const QString& n, const char* a, const char* b, bool confirm = false, int court = 1, int round = 1)
    {
        const QJsonObject body { { QStringLiteral("navn"), n }, { QStringLiteral("runde"), round },
            { QStringLiteral("bane"), court }, { QStringLiteral("a"), QString::fromLatin1(a) },
            { QStringLiteral("b"), QString::fromLatin1(b) }, { QStringLiteral("bekraeft"), confirm } };
        return phone.send("POST", url(QStringLiteral("resultat")), QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    static QString message(const PhoneAnswer& a) { return json(a).value(QStringLiteral("besked")).toString(); }
    // The name goes into the query as it is, so this helper is meant for plain names; court()
    // encodes its name and takes the odd ones.
    QJsonObject result(const QString& n)
    {
        QUrl u = url(QStringLiteral("bane"));
        u.setQuery(QStringLiteral("navn=") + n);
        return json(phone.send("GET", u)).value(QStringLiteral("resultat")).toObject();
    }
    // Matches played by the whole team, in the table and in the team file.
    int playedInTable()
    {
        int n = 0;
        const tk::StringGrid& t = p.editor().SGSpillere;
        // Row 0 is skipped as it holds no player. A match counts once for each who played it, so a
        // booked double adds 4 to the sum and a single 2.
        for (int r = 1; r < t.rowCount(); ++r)
            for (int col : { Kol::T_S, Kol::T_D, Kol::T_M })
                n += t.cell(col, r).toInt();
        return n;
    }
    int playedInFile()
    {
        int n = 0;
        for (const auto& player : readTeamFile(p.editor().HoldFil).players)
            for (int col : { Kol::T_S, Kol::T_D, Kol::T_M })
                n += player[size_t(col - 1)].toInt();
        // The columns of the file lie one lower than those of the table, so table column col is
        // found at index col - 1.
        return n;
    }
    // Keeps what follows the second line break of the heading, which is where the state of a phone
    // report stands. It is empty when there is none.
    QString title(int col) { return f().courtHeading(*f().AktGrid, col).section(u'\n', 2); }
};

TEST_F(PhoneResultsFromCourts, OneSideReportsTheOtherConfirmsAndTheCourtIsBookedOnce)
{
    const int before = playedInTable();
    EXPECT_EQ(result(QStringLiteral("H1")).value(QStringLiteral("tekst")).toString(),
        QStringLiteral("Indtast resultatet, når kampen er færdig."));
    EXPECT_TRUE(result(QStringLiteral("H1")).value(QStringLiteral("indtast")).toBool());
    EXPECT_TRUE(result(QStringLiteral("Ukendt")).isEmpty());

    const PhoneAnswer sent = report(QStringLiteral("H1"), "2", "1");
    EXPECT_EQ(sent.status, 200);
    EXPECT_EQ(message(sent),
        QStringLiteral("Sendt: H1 og H2 2 – 1 H3 og D1. En spiller fra den anden side skal "
                       "bekræfte det."));
    EXPECT_EQ(title(0), QStringLiteral("mobil: 2–1 venter"));
    EXPECT_EQ(f().AktGrid->cell(0, 0), QStringLiteral("H1")) << "nothing booked yet";
    EXPECT_EQ(result(QStringLiteral("H2")).value(QStringLiteral("tekst")).toString(),
        QStringLiteral("H1 har sendt: H1 og H2 2 – 1 H3 og D1. Venter på, at H3 eller D1 bekræfter."));
    EXPECT_FALSE(result(QStringLiteral("H2")).contains(QStringLiteral("bekraeft")));
    const QJsonObject toConfirm = result(QStringLiteral("D1"));
    EXPECT_EQ(toConfirm.value(QStringLiteral("tekst")).toString(),
        QStringLiteral("Bekræft resultat: H1 og H2 2 – 1 H3 og D1 (sendt af H1)"));
    // These are the values the confirming phone has to send back. The confirmation carries the
    // result itself, so it cannot agree to something the player was not shown.
    EXPECT_EQ(toConfirm.value(QStringLiteral("bekraeft")).toObject(), (QJsonObject { { "a", "2" }, { "b", "1" } }));

    // Only the other side confirms.
    const PhoneAnswer own = report(QStringLiteral("H2"), "2", "1", true);
    EXPECT_EQ(own.status, 409);
    EXPECT_EQ(message(own), PhoneResults::EgenSide);
    // H2 is on the side of H1, who sent the result, so his confirmation is refused and no match is
    // counted.
    EXPECT_EQ(playedInTable(), before);

    const PhoneAnswer confirmed = report(QStringLiteral("D1"), "2", "1", true);
    EXPECT_EQ(confirmed.status, 200);
    EXPECT_EQ(message(confirmed), QStringLiteral("Bogført: H1 og H2 2 – 1 H3 og D1."));
    EXPECT_EQ(f().AktGrid->cell(0, 1), QStringLiteral("H2: 2"));
    EXPECT_EQ(f().AktGrid->cell(0, 3), QStringLiteral("D1: 1"));
    // Four players with one match each, in the table and also in the file, so a booking is written
    // to disk at once.
    EXPECT_EQ(playedInTable(), before + 4);
    EXPECT_EQ(playedInFile(), before + 4);
    EXPECT_NE(f().bookings.find(0, 0), nullptr) << "taken back like any booking";
    EXPECT_EQ(title(0), QStringLiteral("mobil: 2–1 bekræftet"));
    EXPECT_EQ(result(QStringLiteral("H3")).value(QStringLiteral("tekst")).toString(),
        QStringLiteral("Bogført: H1 og H2 2 – 1 H3 og D1."));

    // Corrected from the phones: booked again in place of the first.
    EXPECT_EQ(report(QStringLiteral("H3"), "1", "2").status, 200);
    EXPECT_EQ(f().AktGrid->cell(0, 0), QStringLiteral("H1: 2")) << "the booking stands meanwhile";
    EXPECT_EQ(report(QStringLiteral("H2"), "1", "2", true).status, 200);
    // H3 proposed 1 – 2 and H2 from the other side confirmed it. Until then the first booking
    // stood untouched.
    EXPECT_EQ(f().AktGrid->cell(0, 0), QStringLiteral("H1: 1"));
    // Still 4 and not 8: the first booking is taken out of the counts when the corrected one goes
    // in.
    EXPECT_EQ(playedInFile(), before + 4);
}

TEST_F(PhoneResultsFromCourts, ADisagreementShowsBothVersionsToEveryone)
{
    ASSERT_EQ(report(QStringLiteral("H1"), "2", "1").status, 200);
    const PhoneAnswer other = report(QStringLiteral("H3"), "1", "2");
    EXPECT_EQ(other.status, 200);
    EXPECT_TRUE(message(other).contains(QStringLiteral("Den anden side har sendt et andet resultat")));
    const QString both = QStringLiteral(
        "Uenige. H1 har sendt: H1 og H2 2 – 1 H3 og D1. H3 har sendt: H1 og H2 1 – 2 H3 og D1. Ret resultatet, "
        "eller spørg arrangøren.");
    for (const char* n : { "H1", "H2", "H3", "D1" })
        EXPECT_EQ(result(QString::fromLatin1(n)).value(QStringLiteral("tekst")).toString(), both) << n;
    EXPECT_EQ(title(0), QStringLiteral("mobil uenige: 2–1 / 1–2"));
    // H2 is offered the version of the other side, 1 – 2, and not the one his own side sent.
    // Confirming it would settle the matter.
    EXPECT_EQ(result(QStringLiteral("H2")).value(QStringLiteral("bekraeft")).toObject(),
        (QJsonObject { { "a", "1" }, { "b", "2" } }));
    EXPECT_FALSE(f().AktGrid->cell(0, 0).contains(u':'));
    // A new report replaces its side's version; agreeing books.
    EXPECT_EQ(report(QStringLiteral("D1"), "2", "1").status, 200);
    // D1 sends 2 – 1 without the mark of a confirmation. It replaces the 1 – 2 of H3, now equals
    // what H1 sent, and that is enough to book: side B gets 1 set.
    EXPECT_EQ(f().AktGrid->cell(0, 2), QStringLiteral("H3: 1"));
}

TEST_F(PhoneResultsFromCourts, APhoneReportsOnlyForItsOwnCourtOfTheCurrentRound)
{
    struct Case {
        const char* what;
        QString name;
        const char *a, *b;
        int court, round;
        QString refusal;
    };
    // The round must be equal to the current one, so 2 is refused while round 1 is played. Sets
    // are taken strictly as well: the space in " 1" is enough for a refusal.
    const Case cases[] = {
        { "a player of another court", "D2", "2", "0", 1, 1, "D2 spiller ikke på bane 1 i denne runde." },
        { "a player on no court", "Æbelø Sørensen-Åby", "2", "0", 1, 1,
            "Æbelø Sørensen-Åby spiller ikke på bane 1 i denne runde." },
        { "an earlier round", "H1", "2", "0", 1, 2,
            "Resultatet hører til runde 2, men nu er det runde 1. Det kan ikke bogføres." },
        { "six sets", "H1", "6", "0", 1, 1, IkkeEtResultat.arg("6") },
        { "no number", "H1", "2", " 1", 1, 1, IkkeEtResultat.arg(" 1") },
    };
    for (const Case& c : cases) {
        const PhoneAnswer a = report(c.name, c.a, c.b, false, c.court, c.round);
        EXPECT_EQ(a.status, 409) << c.what;
        EXPECT_EQ(message(a), c.refusal) << c.what;
    }
    EXPECT_TRUE(title(0).isEmpty());

    // A new round: what was reported for the last one books nothing.
    ASSERT_EQ(report(QStringLiteral("H1"), "2", "1").status, 200);
    // The same four players are put back on the same court, so the round number is the one thing
    // that tells the old report from the new match.
    f().BtnNyRundeClick();
    for (int row = 0; row < 4; ++row)
        f().AktGrid->setCell(0, row, QStringList { "H1", "H2", "H3", "D1" }[row]);
    const PhoneAnswer late = report(QStringLiteral("H3"), "2", "1", true, 1, 1);
    EXPECT_EQ(late.status, 409);
    EXPECT_EQ(
        message(late), QStringLiteral("Resultatet hører til runde 1, men nu er det runde 2. Det kan ikke bogføres."));
    // With the right round number the refusal changes: the report from round 1 was not carried
    // over, so there is nothing to confirm.
    EXPECT_EQ(message(report(QStringLiteral("H3"), "2", "1", true, 1, 2)), PhoneResults::IntetAtBekraefte);
}

TEST_F(PhoneResultsFromCourts, ABookingByHandWinsAndAChangedCourtDropsTheReport)
{
    ASSERT_EQ(report(QStringLiteral("H1"), "2", "1").status, 200);
    f().HurtigResultat(*f().AktGrid, 10, 50); // side B won, by a right click
    // The booking by hand drops the waiting report at once, so a late confirmation cannot
    // overwrite what the organiser decided.
    EXPECT_TRUE(title(0).isEmpty());
    const PhoneAnswer late = report(QStringLiteral("H3"), "2", "1", true);
    EXPECT_EQ(late.status, 409);
    EXPECT_EQ(message(late),
        QStringLiteral("Arrangøren har bogført resultatet på bane 1. Spørg arrangøren, hvis det skal rettes."));
    EXPECT_FALSE(result(QStringLiteral("H1")).value(QStringLiteral("indtast")).toBool());
    EXPECT_EQ(result(QStringLiteral("H1")).value(QStringLiteral("tekst")).toString(),
        QStringLiteral("Arrangøren har bogført: H1 og H2 0 – 1 H3 og D1."));

    // A single whose player is replaced after the report: nothing to confirm.
    ASSERT_EQ(report(QStringLiteral("D2"), "0", "2", false, 2).status, 200);
    // Court 2 is column 1, and row 2 is the first place of side B. Changing that name is enough to
    // make the report invalid, since it was made for a match between other players.
    f().AktGrid->setCell(1, 2, QStringLiteral("D3x"));
    EXPECT_TRUE(title(1).isEmpty());
    EXPECT_EQ(message(report(QStringLiteral("D3x"), "0", "2", true, 2)), PhoneResults::IntetAtBekraefte);
}

// Clients that send their requests by hand, in pieces, slowly, or not at
// all, from loopback addresses of their own. The limits of time run on the
// program's clock.
class CheckInConnections : public CheckInServer {
protected:
    void SetUp() override
    {
        CheckInServer::SetUp();
        open();
    }
    // Refers to the guard of the open server, so it may be used after open() and not once the
    // server has been closed.
    const ConnectionGuard& guard() { return *server().connections(); }
    const ConnectionLimits& limits() { return guard().limits(); }
    // Lets events run until the guard holds no connection. It must come before descriptors are
    // counted or a new case begins, as the server learns of a closed client through its event
    // loop.
    bool allLetGo()
    {
        return settleUntil([this] { return guard().size() == 0; });
    }
    QByteArray route(const char* name) const
    {
        auto& s = dynamic_cast<kv::CheckInServer&>(*p.app->mobil);
        return '/' + s.token() + '/' + name;
    }
    QByteArray get(const char* name) const { return "GET " + route(name) + " HTTP/1.1\r\nHost: kavaro\r\n\r\n"; }
    // The descriptors held once one client has come and gone: what the
    // first connection of a process opens for good is not counted.
    int descriptorsAtRest()
    {
        {
            RawClient first(server().port());
            first.send(get("spillere"));
            EXPECT_TRUE(first.waitAnswer());
        }
        EXPECT_TRUE(allLetGo());
        return openDescriptors();
    }
    // Writes the head alone and promises a body of the given length. The caller decides how much
    // of it follows, which makes it possible to break the promise.
    QByteArray postHead(qint64 length) const
    {
        return "POST " + route("tjekind") + " HTTP/1.1\r\nHost: kavaro\r\nContent-Type: application/json\r\n"
            + "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
    }
};

TEST_F(CheckInConnections, ARequestCountsAsItsPiecesArriveAndIsRefusedOnceOver)
{
    struct Case {
        const char* what;
        QByteArray head, piece;
    };
    const Case cases[] = {
        { "a body of 2 MB, 1000 bytes at a time", postHead(2'000'000), QByteArray(1000, 'x') },
        { "a header without end, 500 bytes at a time",
            "GET " + route("spillere") + " HTTP/1.1\r\nHost: kavaro\r\nX-Long: ", QByteArray(500, 'y') },
    };
    for (const Case& c : cases) {
        RawClient client(server().port());
        client.send(c.head);
        qint64 sent = c.head.size();
        // Stops at the last piece that still fits, with the head counted in. With a limit of 16384
        // and a head of 140 bytes, say, 16 pieces of 1000 make 16140, and the next one would give
        // 17140.
        while (sent + c.piece.size() <= limits().maxRequestBytes) {
            client.send(c.piece);
            sent += c.piece.size();
        }
        EXPECT_TRUE(client.staysOpen()) << c.what << ": " << sent << " bytes are within the limit";
        client.send(c.piece);
        ASSERT_TRUE(client.waitAnswer()) << c.what;
        // The refusal comes while most of the promised 2 MB is still unsent, or before the header
        // has ended. The server counts what has arrived and does not wait for the end.
        EXPECT_EQ(client.status(), 413) << c.what;
        EXPECT_EQ(client.header("connection"), "close");
        EXPECT_EQ(QJsonDocument::fromJson(client.body()).object().value(QStringLiteral("besked")).toString(),
            QStringLiteral("Forespørgslen er for stor."));
        EXPECT_TRUE(client.waitClosed()) << c.what;
        EXPECT_TRUE(allLetGo()) << c.what;
    }
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty());
    EXPECT_EQ(checkIn(QStringLiteral("H1")).status, 200) << "the server goes on";
}

TEST_F(CheckInConnections, AConnectionWithoutAWholeRequestIsClosedAfterTenSeconds)
{
    struct Case {
        const char* what;
        QByteArray first;
        QByteArray dribble; // one more each second
    };
    const Case cases[] = {
        { "nothing sent", {}, {} },
        { "a header a byte each second", "G", "E" },
        { "half a header", get("spillere").left(20), {} },
        { "a body short of its length", postHead(100) + "{\"navn\":", " " },
    };
    for (const Case& c : cases) {
        RawClient client(server().port());
        client.send(c.first);
        // The server must have taken the connection before the clock moves. Otherwise its ten
        // seconds would begin at a later time than the test reckons with.
        ASSERT_TRUE(settleUntil([&] { return guard().size() == 1; })) << c.what;
        // Nine steps of a second, then 999 ms, then 1 ms: open at 9999 and closed at 10000. The
        // bytes sent on the way must not move the limit, or a slow sender could hold its place for
        // ever.
        for (int second = 1; second < limits().requestMs / 1000; ++second) {
            p.clock.advance(1000);
            if (!c.dribble.isEmpty())
                client.send(c.dribble);
        }
        p.clock.advance(999);
        EXPECT_TRUE(client.staysOpen()) << c.what;
        p.clock.advance(1);
        EXPECT_TRUE(client.waitClosed()) << c.what;
        EXPECT_TRUE(allLetGo()) << c.what;
    }
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty());
}

TEST_F(CheckInConnections, AnIdleConnectionIsClosedAfterThirtySeconds)
{
    RawClient idle(server().port()), again(server().port(), QStringLiteral("127.0.0.2"));
    for (RawClient* client : { &idle, &again }) {
        client->send(get("spillere"));
        ASSERT_TRUE(client->waitAnswer());
        EXPECT_EQ(client->status(), 200);
    }
    // The next request's first byte gives it ten seconds from then.
    p.clock.advance(25000);
    // The start of a request replaces the idle limit. The idle client ends at 30000 ms, while this
    // one began at 25000 and has until 35000; with the idle limit still in force it would be
    // closed along with the other.
    again.send(get("spillere").left(10));
    p.clock.advance(4999);
    EXPECT_TRUE(idle.staysOpen());
    p.clock.advance(1);
    EXPECT_TRUE(idle.waitClosed());
    p.clock.advance(4999);
    EXPECT_TRUE(again.staysOpen()) << "its request has 10 s";
    p.clock.advance(1);
    EXPECT_TRUE(again.waitClosed());
    EXPECT_TRUE(allLetGo());
}

TEST_F(CheckInConnections, AbandonedUploadsLetGoOfTheirPlaceAtOnce)
{
    const int before = descriptorsAtRest();
    const QString from = QStringLiteral("127.0.0.7");
    // Three times as many as one address may hold, one after the other,
    // and the clock stands still.
    for (int i = 0; i < 3 * limits().perClient; ++i) {
        RawClient client(server().port(), from);
        // Promises 100,000 bytes, but 4 times 2048 = 8192 follow, so the server is left with an
        // upload that never becomes whole.
        client.send(postHead(100'000));
        for (int k = 0; k < 4; ++k)
            client.send(QByteArray(2048, 'x'));
        ASSERT_TRUE(settleUntil([&] { return guard().heldBy(from) == 1; })) << i;
        // Resets and orderly closes take turns, because they reach the server in different ways
        // and both must free the place.
        if (i % 2 == 0)
            client.abort();
        else
            client.leave();
        // The clock has not moved, so no time limit can have freed the place; it has to be the
        // disconnect itself. Were places kept, the address would be full after perClient rounds.
        ASSERT_TRUE(allLetGo()) << i << (i % 2 == 0 ? ": reset" : ": closed");
    }
    RawClient phone(server().port(), from);
    phone.send(get("spillere"));
    ASSERT_TRUE(phone.waitAnswer());
    EXPECT_EQ(phone.status(), 200) << "the address is let in";
    phone.abort();
    EXPECT_TRUE(allLetGo());
    EXPECT_TRUE(settleUntil([&] { return openDescriptors() == before; }))
        << openDescriptors() << " descriptors, " << before << " before";
}

TEST_F(CheckInConnections, ManyIdleConnectionsFromOneAndFromManyAddresses)
{
    const int before = descriptorsAtRest();
    // Clients are held by pointer, so those handed out by connectFrom stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<RawClient>> held;
    auto connectFrom = [&](const QString& from) {
        held.push_back(std::make_unique<RawClient>(server().port(), from));
        return held.back().get();
    };
    // One address: as many as it may hold, and the next one is closed at
    // once.
    for (int i = 0; i < limits().perClient; ++i)
        connectFrom(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(settleUntil([&] { return guard().size() == limits().perClient; }));
    RawClient refused(server().port());
    EXPECT_TRUE(refused.waitClosed());
    // Many addresses, each with as many as it may hold, up to what the
    // server takes in all.
    for (int a = 2; guard().size() + limits().perClient <= limits().total; ++a)
        for (int i = 0; i < limits().perClient; ++i)
            connectFrom(QStringLiteral("127.0.0.%1").arg(a));
    // The refused client is not in this vector, so the two numbers are equal when every connection
    // that should be let in has been.
    ASSERT_TRUE(settleUntil([&] { return int(held.size()) == guard().size(); }));
    // Whole addresses are added while another one fits, so the total is reached exactly when it is
    // a multiple of perClient. Keep that in mind when changing either limit.
    EXPECT_EQ(guard().size(), limits().total);
    // This address holds nothing yet, so it is the total and not its own share that turns it away.
    RawClient over(server().port(), QStringLiteral("127.0.0.250"));
    EXPECT_TRUE(over.waitClosed()) << "the server holds as many as it takes";
    EXPECT_EQ(guard().heldBy(QStringLiteral("127.0.0.250")), 0);

    // All clients connected while the clock stood still, so they share one deadline and the last
    // millisecond closes all of them.
    p.clock.advance(limits().requestMs - 1);
    EXPECT_TRUE(held.front()->staysOpen());
    p.clock.advance(1);
    for (const auto& client : held)
        ASSERT_TRUE(client->waitClosed());
    EXPECT_TRUE(allLetGo());
    // Clients and server live in the same process, so the clients' own sockets have to be closed
    // before the descriptors are compared.
    held.clear();
    EXPECT_TRUE(settleUntil([&] { return openDescriptors() == before; }))
        << openDescriptors() << " descriptors, " << before << " before";
    EXPECT_EQ(phone.send("GET", url(QStringLiteral("spillere"))).status, 200);
}

TEST_F(CheckInConnections, EveryAnswerCarriesTheSameHeaders)
{
    struct Case {
        const char* what;
        QByteArray request;
        int status;
    };
    // The two large bodies are refused at different points: 5000 bytes pass the limit for a
    // request and fail the one for a body, while 20000 fail the first. Early refusals must carry
    // the same headers as the routes' own answers.
    const Case cases[] = {
        { "the page", get(""), 200 },
        { "the names", get("spillere"), 200 },
        { "no such route", get("etc"), 404 },
        { "no token", "GET / HTTP/1.1\r\nHost: kavaro\r\n\r\n", 404 },
        { "a change by GET", get("tjekind"), 405 },
        { "a body over 4 KiB", postHead(5000) + QByteArray(5000, ' '), 413 },
        { "a request over 16 KiB", postHead(20000) + QByteArray(20000, ' '), 413 },
        { "no HTTP at all: closed without a word", "\x01\x02 nonsense \r\n\r\n", 0 },
    };
    for (const Case& c : cases) {
        RawClient client(server().port());
        client.send(c.request);
        // Status 0 marks the case where the connection is closed without an answer, so there are
        // no headers to compare.
        if (c.status == 0) {
            EXPECT_TRUE(client.waitClosed()) << c.what;
            EXPECT_TRUE(client.headers().isEmpty()) << c.what;
            continue;
        }
        ASSERT_TRUE(client.waitAnswer()) << c.what;
        EXPECT_EQ(client.status(), c.status) << c.what;
        // The expected headers come from the routes themselves, so a header added there is
        // demanded of every answer here without a change to the test.
        for (const auto& [key, value] : kv::CheckInRoutes::securityHeaders())
            EXPECT_EQ(client.header(key), value) << c.what << ": " << key.constData();
    }
    EXPECT_TRUE(allLetGo());
}

} // namespace
