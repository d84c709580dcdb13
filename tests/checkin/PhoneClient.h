#pragma once
#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

// A phone on the loopback address: one request, answered while the test
// waits in Qt's event loop (the server runs in the same loop).
struct PhoneAnswer {
    int status = 0; // 0: no HTTP answer (the connection ended)
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray header(const char* name) const { return headers.value(QByteArray(name).toLower()); }
    QHash<QByteArray, QByteArray> headers;
};

class PhoneClient {
public:
    // Starts a request; `wait` collects its answer.
    QNetworkReply* start(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
        const QByteArray& contentType = "application/json")
    {
        QNetworkRequest request(url);
        if (!body.isEmpty() || method == "POST")
            request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        return net_.sendCustomRequest(request, method, body);
    }

    static PhoneAnswer wait(QNetworkReply* reply)
    {
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        PhoneAnswer a;
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.body = reply->readAll();
        a.error = reply->error();
        for (const auto& [key, value] : reply->rawHeaderPairs())
            a.headers.insert(key.toLower(), value);
        reply->deleteLater();
        return a;
    }

    PhoneAnswer send(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
        const QByteArray& contentType = "application/json")
    {
        return wait(start(method, url, body, contentType));
    }

private:
    QNetworkAccessManager net_;
};
