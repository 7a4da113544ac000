#pragma once

// A small HTTP server on the loopback interface for download tests. It serves
// fixed answers by path, and stops when it is destroyed.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class LoopbackHttp : public QObject
{
public:
    struct Answer
    {
        int nStatus = 200;
        QByteArray baBody;
        // Send only this many bytes of the body, then keep the connection open.
        int nStallAfter = -1;
    };

    LoopbackHttp()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this,
            [this]()
            {
                while (QTcpSocket* pSocket = m_server.nextPendingConnection())
                    Serve(pSocket);
            });
    }
    ~LoopbackHttp() override
    {
        m_server.close();
        for (const QPointer<QTcpSocket>& pSocket : qAsConst(m_listSockets))
            delete pSocket.data();
    }

    bool IsListening() const { return m_server.isListening(); }
    void SetAnswer(const QString& strPath, const Answer& answer) { m_hashAnswers.insert(strPath, answer); }
    QUrl Url(const QString& strPath) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(strPath));
    }
    int Requests() const { return m_nRequests; }

private:
    void Serve(QTcpSocket* pSocket)
    {
        m_listSockets.append(pSocket);
        auto pBuffer = std::make_shared<QByteArray>();
        connect(pSocket, &QTcpSocket::readyRead, this,
            [this, pSocket, pBuffer]()
            {
                pBuffer->append(pSocket->readAll());
                const int nEnd = pBuffer->indexOf("\r\n\r\n");
                if (nEnd < 0)
                    return;
                ++m_nRequests;
                const QList<QByteArray> listLine = pBuffer->left(pBuffer->indexOf("\r\n")).split(' ');
                pBuffer->clear();
                const QString strPath = listLine.size() > 1 ? QString::fromUtf8(listLine.at(1)) : QString();
                const auto it = m_hashAnswers.constFind(strPath);
                Answer answer;
                if (it == m_hashAnswers.constEnd())
                    answer.nStatus = 404;
                else
                    answer = it.value();
                const QByteArray baReason = answer.nStatus == 200 ? "OK" : "Error";
                QByteArray baHead
                    = "HTTP/1.1 " + QByteArray::number(answer.nStatus) + ' ' + baReason + "\r\n";
                baHead += "Content-Type: application/octet-stream\r\n";
                baHead += "Content-Length: " + QByteArray::number(answer.baBody.size()) + "\r\n";
                baHead += "Connection: close\r\n\r\n";
                pSocket->write(baHead);
                if (answer.nStallAfter >= 0)
                {
                    pSocket->write(answer.baBody.left(answer.nStallAfter));
                    return;
                }
                pSocket->write(answer.baBody);
                pSocket->disconnectFromHost();
            });
        connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_hashAnswers;
    QList<QPointer<QTcpSocket>> m_listSockets;
    int m_nRequests = 0;
};
