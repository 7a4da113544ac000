#pragma once

// A small HTTP server on the loopback interface for download tests. It serves
// fixed answers by path, and stops when it is destroyed. It lives in the thread
// that makes it; Url, Requests and Sent may be asked from any thread.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

class LoopbackHttp : public QObject
{
public:
    struct Answer
    {
        int nStatus = 200;
        QByteArray baBody;
        // Send only this many bytes of the body, then keep the connection open.
        int nStallAfter = -1;
        // Send the body over and over, without a length, until the client goes away.
        bool bEndless = false;
        // Send the body in 1 KiB pieces, one every this many milliseconds.
        int nPieceMs = 0;
        // Announce this length instead of the body's (also with bEndless).
        qint64 nLength = -1;
    };

    LoopbackHttp()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        m_nPort = m_server.serverPort();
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
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_nPort).arg(strPath));
    }
    int Requests() const { return m_nRequests; }
    // Bytes handed to the sockets so far, heads included.
    qint64 Sent() const { return m_nSent; }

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
                if (answer.nLength >= 0)
                    baHead += "Content-Length: " + QByteArray::number(answer.nLength) + "\r\n";
                else if (!answer.bEndless)
                    baHead += "Content-Length: " + QByteArray::number(answer.baBody.size()) + "\r\n";
                baHead += "Connection: close\r\n\r\n";
                Write(pSocket, baHead);
                if (answer.bEndless && !answer.baBody.isEmpty())
                {
                    // Only as fast as the socket drains, so that the server's own buffer stays small.
                    const QByteArray baBody = answer.baBody;
                    auto feed = [this, pSocket, baBody]()
                    {
                        while (pSocket->state() == QAbstractSocket::ConnectedState
                            && pSocket->bytesToWrite() < 4 * baBody.size())
                            Write(pSocket, baBody);
                    };
                    connect(pSocket, &QTcpSocket::bytesWritten, pSocket, feed);
                    feed();
                    return;
                }
                if (answer.nPieceMs > 0)
                {
                    auto* pTimer = new QTimer(pSocket);
                    auto pOffset = std::make_shared<int>(0);
                    const QByteArray baBody = answer.baBody;
                    connect(pTimer, &QTimer::timeout, pSocket,
                        [this, pSocket, pTimer, pOffset, baBody]()
                        {
                            Write(pSocket, baBody.mid(*pOffset, 1024));
                            *pOffset += 1024;
                            if (*pOffset >= baBody.size())
                            {
                                pTimer->stop();
                                pSocket->disconnectFromHost();
                            }
                        });
                    pTimer->start(answer.nPieceMs);
                    return;
                }
                if (answer.nStallAfter >= 0)
                {
                    Write(pSocket, answer.baBody.left(answer.nStallAfter));
                    return;
                }
                Write(pSocket, answer.baBody);
                pSocket->disconnectFromHost();
            });
        connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
    }

    void Write(QTcpSocket* pSocket, const QByteArray& baData)
    {
        const qint64 nWritten = pSocket->write(baData);
        if (nWritten > 0)
            m_nSent += nWritten;
    }

    QTcpServer m_server;
    quint16 m_nPort = 0;
    QHash<QString, Answer> m_hashAnswers;
    QList<QPointer<QTcpSocket>> m_listSockets;
    std::atomic<int> m_nRequests { 0 };
    std::atomic<qint64> m_nSent { 0 };
};
