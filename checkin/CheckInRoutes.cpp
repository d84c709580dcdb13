/*
 * Answers a phone's HTTP request by checking it in a fixed order and then passing it to PhoneDesk.
 * handle() counts the call against the client's rate limit, compares the token at the start of the
 * path, checks the body size and gives the rest of the path to route(). Reads are answered there;
 * changes go through changeRoute() or resultRoute(), which both parse the body with changeBody()
 * first. The replies carry securityHeaders(), a list built once from the page's own inline blocks,
 * so page and policy match.
 */
#include "CheckInRoutes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>
#include <array>
#include <optional>

namespace kv {

namespace {

const QByteArray Json = QByteArrayLiteral("application/json; charset=utf-8");

HttpReply empty(int status)
{
    return { status, {}, {}, CheckInRoutes::securityHeaders() };
}

HttpReply json(int status, const QJsonObject& body)
{
    return { status, Json, QJsonDocument(body).toJson(QJsonDocument::Compact), CheckInRoutes::securityHeaders() };
}

HttpReply refusal(int status, const QString& text)
{
    return json(status, { { QStringLiteral("ok"), false }, { QStringLiteral("besked"), text } });
}

// Compares in time that does not depend on where the texts differ.
bool sameSecret(const QByteArray& a, const QByteArray& b)
{
    // The loop reads b at a's indexes, so the sizes must match first; only a difference in length
    // ends the comparison early.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// 'sha256-…' of every inline block of a kind (<script> or <style>).
QByteArray hashesOf(const QByteArray& page, const QString& tag)
{
    QByteArray out;
    // arg() fills both places of %1, and the lazy (.*?) stops at the first closing tag, so two
    // blocks give two hashes, not one across both. Only a tag without attributes matches.
    const QRegularExpression block(
        QStringLiteral("<%1>(.*?)</%1>").arg(tag), QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromUtf8(page);
    for (auto it = block.globalMatch(text); it.hasNext();) {
        // A browser hashes the exact text between the tags, so the capture is not trimmed: one
        // added space would change the hash and block the script or style.
        const QByteArray hash = QCryptographicHash::hash(it.next().captured(1).toUtf8(), QCryptographicHash::Sha256);
        out += " 'sha256-" + hash.toBase64() + '\'';
    }
    return out.isEmpty() ? QByteArrayLiteral(" 'none'") : out;
}

} // namespace

QByteArray HttpReply::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

RateLimit::RateLimit(int limit, int64_t windowMs)
    : limit_(limit)
    , window_(windowMs)
{
}

bool RateLimit::allow(const QString& client, int64_t now, int64_t& waitMs)
{
    // Must come before the reference below is taken, since erasing from the hash could leave it
    // pointing at nothing.
    forgetQuiet(now);
    std::deque<int64_t>& times = seen_[client];
    // A request exactly one window old no longer counts: with a window of 10000, one made at 0 is
    // dropped at 10000.
    while (!times.empty() && times.front() <= now - window_)
        times.pop_front();
    times.push_back(now);
    // Only the newest `limit` + 1 matter to the answer.
    if (static_cast<int>(times.size()) > limit_ + 1)
        times.pop_front();
    if (static_cast<int>(times.size()) <= limit_)
        return true;
    waitMs = times.front() + window_ - now;
    return false;
}

void RateLimit::forgetQuiet(int64_t now)
{
    // Clients quiet for a whole window are forgotten, so that the table
    // holds the last window's clients only.
    if (now - lastForget_ < window_)
        return;
    // The pass over the whole table thus runs at most once per window, not on each request.
    lastForget_ = now;
    for (auto it = seen_.begin(); it != seen_.end();)
        it = it->empty() || it->back() <= now - window_ ? seen_.erase(it) : std::next(it);
}

QByteArray newToken()
{
    // Four words of 32 bits make 16 bytes; base64 turns them into 24 characters, two of them
    // padding, which leaves 22. The URL-safe alphabet needs no percent-encoding, so the token can
    // be compared with the encoded path as it stands.
    std::array<quint32, 4> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

const QByteArray& CheckInRoutes::page()
{
    // Read on the first call and kept for the program's life; if the resource cannot be opened,
    // the text stays empty.
    static const QByteArray text = [] {
        QFile file(QStringLiteral(":/kavaro/tjekind.html"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return text;
}

const QList<QPair<QByteArray, QByteArray>>& CheckInRoutes::securityHeaders()
{
    // Built on first use from page(), so the hashes belong to the very bytes that are served.
    // connect-src 'self' is what lets the page's script call the routes under default-src 'none'.
    static const QList<QPair<QByteArray, QByteArray>> headers {
        { "Content-Security-Policy",
            "default-src 'none'; script-src" + hashesOf(page(), QStringLiteral("script")) + "; style-src"
                + hashesOf(page(), QStringLiteral("style"))
                + "; connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'" },
        { "X-Content-Type-Options", "nosniff" },
        { "X-Frame-Options", "DENY" },
        { "Referrer-Policy", "no-referrer" },
        { "Cache-Control", "no-store" },
    };
    return headers;
}

HttpReply CheckInRoutes::tooLarge()
{
    return refusal(413, QStringLiteral("Forespørgslen er for stor."));
}

HttpReply CheckInRoutes::unreadable()
{
    return refusal(400, QStringLiteral("Forespørgslen kunne ikke læses."));
}

CheckInRoutes::CheckInRoutes(PhoneDesk& desk, QByteArray token, std::function<int64_t()> clock)
    : desk_(desk)
    , token_(std::move(token))
    , clock_(std::move(clock))
{
}

HttpReply CheckInRoutes::handle(const HttpCall& call)
{
    int64_t wait = 0;
    // Counted before the token is looked at, so requests with a wrong token use up the client's
    // allowance too.
    const bool allowed = limit_.allow(call.client, clock_(), wait);
    // "/<token>/…": without the current token nothing is told, not even
    // that the client asks too often.
    const QByteArray prefix = '/' + token_ + '/';
    // An empty token would make the prefix "//", which a path such as "//spillere" matches, so it
    // is refused by itself.
    if (token_.isEmpty() || !sameSecret(call.path.left(prefix.size()), prefix))
        return empty(404);
    if (!allowed) {
        HttpReply reply = refusal(429, QStringLiteral("For mange forespørgsler. Vent lidt."));
        // Whole seconds, rounded up: a wait of 1500 ms gives 2, since 2499 / 1000 is 2.
        reply.headers.append({ "Retry-After", QByteArray::number((wait + 999) / 1000) });
        return reply;
    }
    if (call.body.size() > MaxBody)
        return tooLarge();
    // The prefix takes its closing slash with it, so the rest is "bane", not "/bane", and empty
    // for the page itself.
    return route(call, call.path.mid(prefix.size()));
}

HttpReply CheckInRoutes::route(const HttpCall& call, const QByteArray& rest)
{
    auto only = [&](const QByteArray& method) { return call.method == method; };
    auto wrongMethod = [](const QByteArray& allowed) {
        HttpReply reply = empty(405);
        reply.headers.append({ "Allow", allowed });
        return reply;
    };
    if (rest.isEmpty()) {
        if (!only("GET"))
            return wrongMethod("GET");
        return { 200, QByteArrayLiteral("text/html; charset=utf-8"), page(), securityHeaders() };
    }
    if (rest == "spillere") {
        if (!only("GET"))
            return wrongMethod("GET");
        return json(200, desk_.players());
    }
    if (rest == "bane") {
        if (!only("GET"))
            return wrongMethod("GET");
        const QString name
            = QUrlQuery(QString::fromUtf8(call.query)).queryItemValue(QStringLiteral("navn"), QUrl::FullyDecoded);
        return json(200, desk_.court(name));
    }
    if (rest == "tjekind" || rest == "pause") {
        if (!only("POST"))
            return wrongMethod("POST");
        // Both changes read the same body, so only the PhoneDesk method differs and is passed on
        // as a member pointer.
        return changeRoute(call, rest == "tjekind" ? &PhoneDesk::checkIn : &PhoneDesk::pause);
    }
    if (rest == "resultat") {
        if (!only("POST"))
            return wrongMethod("POST");
        return resultRoute(call);
    }
    return empty(404);
}

namespace {

// The JSON object a change sends, with a name that is not blank: only a
// script of the page's own origin sends JSON (a form or a page elsewhere
// cannot without asking first, and nobody here answers that). Else the
// refusal.
std::optional<QJsonObject> changeBody(const HttpCall& call, HttpReply& refused)
{
    // The prefix test also accepts a charset after the type, as in "application/json;
    // charset=utf-8", in any letter case.
    if (!call.contentType.trimmed().toLower().startsWith("application/json")) {
        refused = refusal(415, QStringLiteral("Forespørgslen skal være JSON."));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(call.body, &error);
    const QJsonValue name = doc.object().value(QStringLiteral("navn"));
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !name.isString()
        || name.toString().trimmed().isEmpty()) {
        refused = CheckInRoutes::unreadable();
        return std::nullopt;
    }
    return doc.object();
}

// A whole number from 1 to 99 (a round or a court), else 0.
int smallNumber(const QJsonValue& value)
{
    const double n = value.toDouble(-1);
    // The range is tested before the cast, so int(n) always fits. 3 gives 3; 0, 100, 2.5 and the
    // text "3" give 0.
    return value.isDouble() && n >= 1 && n <= 99 && n == int(n) ? int(n) : 0;
}

} // namespace

HttpReply CheckInRoutes::changeRoute(const HttpCall& call, PhoneDesk::Answer (PhoneDesk::*change)(const QString&))
{
    HttpReply refused;
    const std::optional<QJsonObject> body = changeBody(call, refused);
    if (!body)
        return refused;
    const PhoneDesk::Answer answer = (desk_.*change)(body->value(QStringLiteral("navn")).toString());
    return json(answer.status, answer.body);
}

HttpReply CheckInRoutes::resultRoute(const HttpCall& call)
{
    HttpReply refused;
    const std::optional<QJsonObject> body = changeBody(call, refused);
    if (!body)
        return refused;
    const int round = smallNumber(body->value(QStringLiteral("runde")));
    const int court = smallNumber(body->value(QStringLiteral("bane")));
    const QJsonValue a = body->value(QStringLiteral("a")), b = body->value(QStringLiteral("b"));
    const QJsonValue confirm = body->value(QStringLiteral("bekraeft"));
    // 0 is what smallNumber() returns for a bad value, so it cannot be a real round or court.
    // bekraeft may be left out and then counts as false, but null or a text is refused.
    if (round == 0 || court == 0 || !a.isString() || !b.isString() || !(confirm.isBool() || confirm.isUndefined()))
        return unreadable();
    const PhoneDesk::Answer answer = desk_.result(body->value(QStringLiteral("navn")).toString(), round, court,
        { a.toString(), b.toString() }, confirm.toBool(false));
    return json(answer.status, answer.body);
}

} // namespace kv
