#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

// Lets the event loop run (the server's and the clients') until `done`, at
// most `ms` of real time: only for the loopback's own delivery, never for a
// limit of the server, which the tests pass on the program's clock.
inline bool settleUntil(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > ms)
            return false;
        // A loop of its own, so that sockets let go (deleteLater) go too.
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The file descriptors this process holds now.
inline int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// A client that writes its request by hand, in pieces if it likes, from a
// loopback address of its choice (127.0.0.x), and sees what the server
// answers and whether it closes.
class RawClient {
public:
    RawClient(quint16 port, const QString& from = QStringLiteral("127.0.0.1"))
    {
        socket_.bind(QHostAddress(from));
        socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        settleUntil([this] { return socket_.state() != QAbstractSocket::ConnectingState; });
    }

    // Writes bytes and lets the server read them.
    void send(const QByteArray& bytes)
    {
        socket_.write(bytes);
        settleUntil([this] { return socket_.bytesToWrite() == 0 || closed(); });
        settleUntil([] { return false; }, 10);
    }

    bool closed()
    {
        received_ += socket_.readAll();
        return socket_.state() == QAbstractSocket::UnconnectedState;
    }
    // Whether the server closed the connection within the loopback's time.
    bool waitClosed()
    {
        return settleUntil([this] { return closed(); });
    }
    // Whether it is still open after the server had its chance to close it.
    bool staysOpen()
    {
        settleUntil([] { return false; }, 30);
        return !closed();
    }
    // Whether a whole answer came (its head, and the body its length says).
    bool waitAnswer()
    {
        return settleUntil([this] {
            closed();
            const qsizetype end = received_.indexOf("\r\n\r\n");
            return end >= 0 && received_.size() >= end + 4 + header("content-length").toInt();
        });
    }

    int status() const { return received_.split(' ').value(1).toInt(); }
    QByteArray header(const QByteArray& name) const { return headers().value(name.toLower()); }
    QHash<QByteArray, QByteArray> headers() const
    {
        QHash<QByteArray, QByteArray> out;
        const QList<QByteArray> lines = received_.left(received_.indexOf("\r\n\r\n")).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                out.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        return out;
    }
    QByteArray body() const { return received_.mid(received_.indexOf("\r\n\r\n") + 4); }

    // Goes away: with a reset, or closing its side as a tab that is shut.
    void abort() { socket_.abort(); }
    void leave() { socket_.disconnectFromHost(); }

private:
    QTcpSocket socket_;
    QByteArray received_;
};
