/*
 * Serves the check-in routes over HTTP and bounds what each connection may cost.
 * CheckInServer::open() makes a Listener, which owns the routes and a GuardedTcpServer. That
 * server registers a new socket with ConnectionGuard before the HTTP server gets it and reports
 * its bytes as they arrive; a whole request then reaches handleRequest(), which asks the routes,
 * writes the reply and reports back through answered(). These steps set the connection's deadline,
 * and one timer, aimed at the earliest, closes the connections that are overdue. close() destroys
 * the Listener and with it the sockets.
 */
#include "CheckInServer.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "app/Kavaro.h"
#include "checkin/CheckInRoutes.h"
#include "toolkit/Failure.h"
#include "toolkit/Runtime.h"

#include <algorithm>
#include <limits>

namespace kv {

ConnectionGuard::ConnectionGuard(Limits limits)
    : limits_(limits)
{
}

ConnectionGuard::Id ConnectionGuard::open(const QString& client, int64_t now)
{
    if (size() >= limits_.total || heldBy(client) >= limits_.perClient)
        return 0;
    ++perClient_[client];
    // Ids start at 1 and are not reused, which leaves 0 free to mean refused and lets a late call
    // for a closed connection find nothing.
    const Id id = ++lastId_;
    connections_.insert(id, { client, 0, false, now + limits_.requestMs });
    return id;
}

bool ConnectionGuard::arrive(Id id, qint64 bytes, int64_t now)
{
    const auto it = connections_.find(id);
    if (it == connections_.end())
        return false;
    if (bytes <= 0)
        return it->bytes <= limits_.maxRequestBytes;
    // Answered at 5000, the connection may idle until 35000; a byte at 20000 moves the deadline to
    // 30000. Later bytes of the same request do not move it, so a slow sender gains no time.
    if (it->waiting) {
        // The first byte of the next request: its time starts now.
        it->waiting = false;
        it->deadline = now + limits_.requestMs;
    }
    it->bytes += bytes;
    return it->bytes <= limits_.maxRequestBytes;
}

void ConnectionGuard::answered(Id id, int64_t now)
{
    const auto it = connections_.find(id);
    if (it == connections_.end())
        return;
    it->bytes = 0;
    it->waiting = true;
    it->deadline = now + limits_.idleMs;
}

void ConnectionGuard::closed(Id id)
{
    const auto it = connections_.constFind(id);
    if (it == connections_.cend())
        return;
    const auto held = perClient_.find(it->client);
    if (held != perClient_.end() && --*held <= 0)
        perClient_.erase(held);
    connections_.erase(it);
}

std::vector<ConnectionGuard::Id> ConnectionGuard::overdue(int64_t now) const
{
    // Pairs sort by deadline and then by id. The ids are returned as a copy, so closeOverdue() can
    // remove connections while it walks them.
    std::vector<std::pair<int64_t, Id>> due;
    for (auto it = connections_.cbegin(); it != connections_.cend(); ++it)
        if (it->deadline <= now)
            due.emplace_back(it->deadline, it.key());
    std::sort(due.begin(), due.end());
    std::vector<Id> ids;
    ids.reserve(due.size());
    for (const auto& [deadline, id] : due)
        ids.push_back(id);
    return ids;
}

int64_t ConnectionGuard::nextDeadline() const
{
    int64_t next = -1;
    for (const Connection& c : connections_)
        if (next < 0 || c.deadline < next)
            next = c.deadline;
    return next;
}

int64_t ConnectionGuard::deadline(Id id) const
{
    const auto it = connections_.constFind(id);
    return it == connections_.cend() ? -1 : it->deadline;
}

qint64 ConnectionGuard::unanswered(Id id) const
{
    return connections_.value(id).bytes;
}

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    default:
        return "OTHER";
    }
}

// An answer written by the guard itself, before the HTTP server has a whole
// request: the routes' own headers, and the end of the connection.
QByteArray closingAnswer(const HttpReply& reply)
{
    const char* reason = reply.status == 413 ? "Payload Too Large" : reply.status == 400 ? "Bad Request" : "Error";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason + "\r\n";
    for (const auto& [key, value] : reply.headers)
        out += key + ": " + value + "\r\n";
    if (!reply.contentType.isEmpty())
        out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    return out + reply.body;
}

// A phone's address as the hall's network knows it: an IPv4 address, not
// the IPv6 form the dual-stack socket reports it in.
QString clientAddress(const QTcpSocket& socket)
{
    const QHostAddress peer = socket.peerAddress();
    bool v4 = false;
    // v4 is set for an IPv4 address mapped into IPv6 too. The guard and the rate limit both count
    // by this text, so one phone must have one spelling.
    const quint32 ip = peer.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString() : peer.toString();
}

// Takes every connection before the HTTP server sees it and holds it to
// the guard's limits: too many are closed at once, a request is counted as
// its bytes arrive and answered 413 once it is over the limit, a connection
// whose time is up is closed on the program's clock, and one that ends is
// let go at once.
class GuardedTcpServer : public QTcpServer {
public:
    explicit GuardedTcpServer(tk::Runtime& runtime)
        : runtime_(runtime)
        , sweep_(runtime, QStringLiteral("mobilForbindelser"), 0)
    {
        sweep_.OnTimer = [this] { closeOverdue(); };
    }

    // The members are destroyed before the base class deletes the child sockets, so a signal
    // raised then would reach release() after guard_ and the hashes are gone.
    ~GuardedTcpServer() override
    {
        // The sockets die with this server: nothing of theirs may reach it
        // while it goes.
        for (const Watched& w : std::as_const(sockets_))
            if (w.socket)
                w.socket->disconnect(this);
    }

    const ConnectionGuard& guard() const { return guard_; }

    // Whether the HTTP server may answer a whole request on this socket: not
    // when the guard has answered it already.
    bool mayAnswer(QTcpSocket* socket) const
    {
        const auto it = sockets_.constFind(ids_.value(socket));
        return it == sockets_.cend() || !it->closing;
    }

    void answered(QTcpSocket* socket)
    {
        const ConnectionGuard::Id id = ids_.value(socket);
        if (!guard_.isOpen(id))
            return;
        guard_.answered(id, now());
        armFor(guard_.deadline(id));
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        const ConnectionGuard::Id id = guard_.open(clientAddress(*socket), now());
        if (id == 0) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        // The guard answers before more than this is kept.
        socket->setReadBufferSize(guard_.limits().maxRequestBytes + 1);
        Watched& w = sockets_[id];
        w.socket = socket;
        w.key = socket;
        ids_.insert(socket, id);
        // Several of these can fire for one connection. They carry the id, not the pointer, and
        // release() does nothing the second time.
        connect(socket, &QAbstractSocket::disconnected, this, [this, id] { drop(id); });
        connect(socket, &QAbstractSocket::errorOccurred, this, [this, id] { drop(id); });
        connect(socket, &QObject::destroyed, this, [this, id] { release(id); });
        // Connected before the HTTP server's own reader, so it runs first.
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { received(id); });
        armFor(guard_.deadline(id));
        // From here on the HTTP server can take the socket, so our handlers and tables must be
        // complete first.
        addPendingConnection(socket);
    }

private:
    struct Watched {
        QPointer<QTcpSocket> socket;
        // Kept beside the QPointer, which is null once the socket is destroyed, because release()
        // still needs the address to clear ids_; it is not dereferenced.
        const QTcpSocket* key = nullptr;
        bool closing = false; // answered by the guard
    };

    int64_t now() const { return runtime_.timers().now(); }

    void received(ConnectionGuard::Id id)
    {
        const auto it = sockets_.find(id);
        if (it == sockets_.end() || !it->socket || it->closing)
            return;
        // This runs ahead of the HTTP server's reader, so the bytes are still waiting in the
        // socket to be counted.
        if (!guard_.arrive(id, it->socket->bytesAvailable(), now())) {
            answerAndClose(id, CheckInRoutes::tooLarge());
            return;
        }
        // The first byte of a request can bring the deadline forward, from an idle 30000 to 11000
        // for instance, so the sweep may have to come sooner.
        armFor(guard_.deadline(id));
    }

    void answerAndClose(ConnectionGuard::Id id, const HttpReply& reply)
    {
        Watched& w = sockets_[id];
        // Set before anything is written, so that mayAnswer() stops the HTTP server when its
        // reader gets to the same bytes.
        w.closing = true;
        QTcpSocket* socket = w.socket;
        socket->write(closingAnswer(reply));
        // Sends what was written before it closes. The guard's deadline stays in force, so a peer
        // that does not take the answer is closed by the sweep.
        socket->disconnectFromHost();
    }

    // The connection ended: its place is free now, the socket goes.
    void drop(ConnectionGuard::Id id)
    {
        // release() erases the entry, so the pointer is copied out first. deleteLater() is needed
        // because this runs inside a signal of the socket itself.
        const QPointer<QTcpSocket> socket = sockets_.value(id).socket;
        release(id);
        if (socket)
            socket->deleteLater();
    }

    void closeNow(ConnectionGuard::Id id)
    {
        const QPointer<QTcpSocket> socket = sockets_.value(id).socket;
        // Released before abort(), whose disconnected signal then finds no entry left to drop.
        release(id);
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }

    void release(ConnectionGuard::Id id)
    {
        guard_.closed(id);
        const auto it = sockets_.find(id);
        if (it == sockets_.end())
            return;
        // A later socket can get the same address; its entry must stay.
        if (ids_.value(it->key) == id)
            ids_.remove(it->key);
        sockets_.erase(it);
    }

    void closeOverdue()
    {
        // Cleared first: armFor() would otherwise take the sweep that just fired for one still to
        // come and not set the next.
        scheduledAt_ = -1;
        for (ConnectionGuard::Id id : guard_.overdue(now()))
            closeNow(id);
        armFor(guard_.nextDeadline());
    }

    // The sweep comes when the earliest deadline is due, not later.
    void armFor(int64_t deadline)
    {
        if (deadline < 0 && scheduledAt_ < 0) {
            sweep_.stop();
            return;
        }
        // An earlier sweep is left alone, since closeOverdue() arms the next one itself: with one
        // set for 10000, a deadline of 12000 waits until then.
        if (deadline < 0 || (sweep_.enabled() && scheduledAt_ >= 0 && scheduledAt_ <= deadline))
            return;
        scheduledAt_ = deadline;
        sweep_.stop();
        // A deadline already past gives 1 ms, and one too far off for an int gives the largest
        // int.
        sweep_.setInterval(int(std::clamp<int64_t>(deadline - now(), 1, std::numeric_limits<int>::max())));
        sweep_.start();
    }

    tk::Runtime& runtime_;
    ConnectionGuard guard_;
    tk::Timer sweep_;
    int64_t scheduledAt_ = -1;
    QHash<ConnectionGuard::Id, Watched> sockets_;
    // The way back from a socket to its id, for the HTTP server's side, which knows only the
    // socket. Filled and cleared together with sockets_.
    QHash<const QTcpSocket*, ConnectionGuard::Id> ids_;
};

} // namespace

// The HTTP server of one link: made when the switch is turned on, gone with
// every connection when it is turned off.
class CheckInServer::Listener : public QAbstractHttpServer {
public:
    Listener(PhoneDesk& desk, const QByteArray& token, tk::Runtime& runtime)
        : routes_(desk, token, [&runtime] { return runtime.timers().now(); })
        , tcp_(new GuardedTcpServer(runtime))
    {
        tcp_->setParent(this);
    }

    GuardedTcpServer& tcp() { return *tcp_; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        // True means handled, so Qt does not look for another answer; the guard has already
        // written one.
        if (!tcp_->mayAnswer(socket))
            return true;
        const QUrl url = request.url();
        const HttpCall call { methodName(request.method()), url.path(QUrl::FullyEncoded).toUtf8(),
            url.query(QUrl::FullyEncoded).toUtf8(), request.value("content-type"), request.body(),
            clientAddress(*socket) };
        const HttpReply reply = routes_.handle(call);
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        for (const auto& [key, value] : reply.headers)
            responder.writeHeader(key, value);
        if (!reply.contentType.isEmpty())
            responder.writeHeader("Content-Type", reply.contentType);
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        responder.writeBody(reply.body);
        tcp_->answered(socket);
        return true;
    }

    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override { }

private:
    CheckInRoutes routes_;
    GuardedTcpServer* tcp_; // a child
};

CheckInServer::CheckInServer(Kavaro& app)
    : app_(app)
    , desk_(app)
{
}

CheckInServer::~CheckInServer() = default;

QString CheckInServer::open(quint16 port)
{
    // An old listener must let go of the port before the new one can ask for the same.
    close();
    token_ = newToken();
    // Held locally until it listens: on failure the throw destroys it and the server stays closed,
    // with no token.
    auto listener = std::make_unique<Listener>(desk_, token_, app_.runtime);
    GuardedTcpServer* tcp = &listener->tcp();
    if (!tcp->listen(QHostAddress::Any, port)) {
        const QString why = tcp->errorString();
        token_.clear();
        throw tk::Failure(QStringLiteral("Tjek ind med mobil kan ikke starte: port %1 kan ikke bruges (%2). "
                                         "Vælg en anden port med linjen \"MobilPort=…\" i KavaroEkstra.ini.")
                              .arg(port)
                              .arg(tk::excerpt(why)));
    }
    listener->bind(tcp);
    listener_ = std::move(listener);
    // this->port() reads listener_, so that must be set by now. It differs from the parameter when
    // that is 0 and the system chose the port.
    return QStringLiteral("http://%1:%2/%3/").arg(hallAddress()).arg(this->port()).arg(QString::fromLatin1(token_));
}

void CheckInServer::close()
{
    listener_.reset();
    token_.clear();
}

const ConnectionGuard* CheckInServer::connections() const
{
    // The guard belongs to the listener, so the pointer is good only until the next open() or
    // close().
    return listener_ ? &listener_->tcp().guard() : nullptr;
}

quint16 CheckInServer::port() const
{
    return listener_ ? listener_->servers().constFirst()->serverPort() : 0;
}

QString CheckInServer::hallAddress()
{
    QString other;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback())
                continue;
            const bool privateUse = ip.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8)
                || ip.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12)
                || ip.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
            if (privateUse)
                return ip.toString();
            // Only the first address outside the private ranges is kept, in case no later
            // interface has a private one.
            if (other.isEmpty())
                other = ip.toString();
        }
    }
    return other.isEmpty() ? QHostAddress(QHostAddress::LocalHost).toString() : other;
}

} // namespace kv
