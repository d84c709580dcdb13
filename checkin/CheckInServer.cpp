#include "CheckInServer.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>

#include "app/Kavaro.h"
#include "checkin/CheckInRoutes.h"
#include "toolkit/Failure.h"
#include "toolkit/Runtime.h"

namespace kv {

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

// Takes every connection before the HTTP server sees it: too many from one
// address are closed at once, and a request grown past its limit is
// answered and closed before more of it is kept.
class GuardedTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        const QString client = socket->peerAddress().toString();
        if (++open_[client] > CheckInServer::MaxConnectionsPerClient) {
            forget(client);
            socket->abort();
            socket->deleteLater();
            return;
        }
        connect(socket, &QObject::destroyed, this, [this, client] { forget(client); });
        socket->setReadBufferSize(CheckInServer::MaxRequestBytes);
        // Connected before the HTTP server's own reader, so it runs first.
        connect(socket, &QTcpSocket::readyRead, this, [socket] {
            if (socket->bytesAvailable() < CheckInServer::MaxRequestBytes)
                return;
            socket->readAll();
            socket->write("HTTP/1.1 413 Request Entity Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
        addPendingConnection(socket);
    }

private:
    void forget(const QString& client)
    {
        if (--open_[client] <= 0)
            open_.remove(client);
    }
    QHash<QString, int> open_;
};

} // namespace

// The HTTP server of one link: made when the switch is turned on, gone with
// every connection when it is turned off.
class CheckInServer::Listener : public QAbstractHttpServer {
public:
    Listener(PhoneDesk& desk, const QByteArray& token, tk::Runtime& runtime)
        : routes_(desk, token, [&runtime] { return runtime.timers().now(); })
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        const QUrl url = request.url();
        const HttpCall call { methodName(request.method()), url.path(QUrl::FullyEncoded).toUtf8(),
            url.query(QUrl::FullyEncoded).toUtf8(), request.value("content-type"), request.body(),
            request.remoteAddress().toString() };
        const HttpReply reply = routes_.handle(call);
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        for (const auto& [key, value] : reply.headers)
            responder.writeHeader(key, value);
        if (!reply.contentType.isEmpty())
            responder.writeHeader("Content-Type", reply.contentType);
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        responder.writeBody(reply.body);
        return true;
    }

    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override { }

private:
    CheckInRoutes routes_;
};

CheckInServer::CheckInServer(Kavaro& app)
    : app_(app)
    , desk_(app)
{
}

CheckInServer::~CheckInServer() = default;

QString CheckInServer::open(quint16 port)
{
    close();
    token_ = newToken();
    auto listener = std::make_unique<Listener>(desk_, token_, app_.runtime);
    auto* tcp = new GuardedTcpServer(listener.get());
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
    return QStringLiteral("http://%1:%2/%3/").arg(hallAddress()).arg(this->port()).arg(QString::fromLatin1(token_));
}

void CheckInServer::close()
{
    listener_.reset();
    token_.clear();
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
            if (other.isEmpty())
                other = ip.toString();
        }
    }
    return other.isEmpty() ? QHostAddress(QHostAddress::LocalHost).toString() : other;
}

} // namespace kv
