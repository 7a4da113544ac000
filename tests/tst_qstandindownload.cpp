// The stand-in's download object (deal type 22): real downloads from file:// and
// http:// addresses into the download folder, with its reports, and nothing
// written anywhere else.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "loopbackhttp.h"
#include "qbasedealmgr.h"
#include "qdealbase.h"
#include "qdealmanager.h"
#include "qglobaldata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSemaphore>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace
{

// The endless server's download: the cap, and the room the process may grow by
// meanwhile, far below the cap and far above what a bounded download needs.
// Freed blocks stay in the address sanitizer's quarantine (256 MiB by default),
// which counts as resident.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kEndlessCapMiB = 1024;
constexpr qint64 kMemoryMarginMiB = 128 + 256;
#else
constexpr qint64 kEndlessCapMiB = 384;
constexpr qint64 kMemoryMarginMiB = 96;
#endif

QByteArray pattern(int nSize)
{
    QByteArray ba(nSize, Qt::Uninitialized);
    for (int i = 0; i < nSize; ++i)
        ba[i] = char((i * 7 + i / 251) & 0xff);
    return ba;
}

bool writeFile(const QString& strPath, const QByteArray& baData)
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
}

QByteArray readFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject reportAt(const QSignalSpy& spy, int n)
{
    return spy.at(n).at(0).toJsonObject();
}

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 where there is none.
qint64 statusKiB(const QByteArray& baKey)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& baLine : file.readAll().split('\n'))
    {
        if (baLine.startsWith(baKey + ':'))
            return baLine.mid(baKey.size() + 1).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The server in a thread of its own, so that it sends as fast as the socket takes
// the bytes, whatever the thread under test is doing.
class ServerThread
{
public:
    ServerThread(const QString& strPath, const LoopbackHttp::Answer& answer)
    {
        QSemaphore ready;
        m_pThread.reset(QThread::create(
            [this, strPath, answer, &ready]()
            {
                LoopbackHttp server;
                server.SetAnswer(strPath, answer);
                m_pServer = &server;
                ready.release();
                QEventLoop loop;
                loop.exec();
                m_pServer = nullptr;
            }));
        m_pThread->start();
        ready.acquire();
    }
    ~ServerThread()
    {
        m_pThread->quit();
        m_pThread->wait();
    }
    const LoopbackHttp& Server() const { return *m_pServer; }

private:
    std::unique_ptr<QThread> m_pThread;
    LoopbackHttp* m_pServer = nullptr;
};

} // namespace

class tst_QStandInDownload : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void localFile();
    void httpFile_data();
    void httpFile();
    void refused_data();
    void refused();
    void linkInFolderNotFollowed();
    void sizeCap_data();
    void sizeCap();
    void endlessServer();
    void announcedLength_data();
    void announcedLength();
    void idleTimeout_data();
    void idleTimeout();
    void manyFromOneServer();
    void stopAll();
    void stopAllThenPost_data();
    void stopAllThenPost();

private:
    void Post(const QJsonObject& request);
    QJsonObject WaitForEnd(int nTimeoutMs);
    QStringList FolderEntries() const
    {
        return QDir(Folder()).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QString Folder() const { return m_pFiles->filePath(QStringLiteral("Download")); }

    std::unique_ptr<QTemporaryDir> m_pFiles;
    QDealBase* m_pDownload = nullptr;
    std::unique_ptr<QSignalSpy> m_pSpy;
};

void tst_QStandInDownload::init()
{
    m_pSpy.reset();
    KXStandIn::resetAll();
    m_pFiles = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pFiles->isValid());
    KXStandIn::setDataDir(m_pFiles->path());
    KXStandIn::setSetting(QStringLiteral("downloadDir"), Folder());
    QDealManager::Instance()->InitDealManager(1);
    m_pDownload = qobject_cast<QDealBase*>(QBaseDealMgr::m_pDealManager->GetDealObject(DEAL_TYPE_DOWNLOAD));
    QVERIFY(m_pDownload);
    m_pSpy = std::make_unique<QSignalSpy>(m_pDownload, SIGNAL(SNLDownloadInfo(QJsonObject)));
    QVERIFY(m_pSpy->isValid());
    QCOMPARE(QGlobalData::Instance()->GetDownloadPath(), Folder());
}

void tst_QStandInDownload::Post(const QJsonObject& request)
{
    QVERIFY(m_pDownload->PostDealData(QVariant(QVariantList { int(DEAL_CMD_DOWNLOAD_FILE), request })));
}

// The last report, once it is not a progress report (empty when none came in time).
QJsonObject tst_QStandInDownload::WaitForEnd(int nTimeoutMs)
{
    auto ended = [this]()
    {
        return m_pSpy->count() > 0
            && reportAt(*m_pSpy, m_pSpy->count() - 1).value("state").toString() != "progress";
    };
    return QTest::qWaitFor(ended, nTimeoutMs) ? reportAt(*m_pSpy, m_pSpy->count() - 1) : QJsonObject();
}

void tst_QStandInDownload::localFile()
{
    // Several chunks, over an older file of the same name.
    const QByteArray baSource = pattern(3 * 1024 * 1024 + 123);
    const QString strSource = m_pFiles->filePath(QStringLiteral("source/资料 1.bin"));
    QVERIFY(writeFile(strSource, baSource));
    QVERIFY(writeFile(Folder() + QStringLiteral("/资料.bin"), "old"));

    const QString strUrl = QUrl::fromLocalFile(strSource).toString();
    Post({ { "url", strUrl }, { "fileName", "资料.bin" }, { "id", "a1" }, { "path", Folder() } });
    QCOMPARE(m_pSpy->count(), 0); // reports come from the event loop

    QTRY_VERIFY_WITH_TIMEOUT(
        m_pSpy->count() > 0 && reportAt(*m_pSpy, m_pSpy->count() - 1).value("state").toString() != "progress",
        10000);
    const QJsonObject first = reportAt(*m_pSpy, 0);
    QCOMPARE(first.value("state").toString(), QStringLiteral("progress"));
    QCOMPARE(first.value("received").toDouble(), 0.0);
    QCOMPARE(first.value("total").toDouble(), double(baSource.size()));

    double dLast = -1;
    for (int i = 0; i < m_pSpy->count(); ++i)
    {
        const QJsonObject report = reportAt(*m_pSpy, i);
        QCOMPARE(report.value("url").toString(), strUrl);
        QCOMPARE(report.value("fileName").toString(), QStringLiteral("资料.bin"));
        QCOMPARE(report.value("id").toString(), QStringLiteral("a1"));
        QVERIFY(report.value("received").toDouble() >= dLast);
        dLast = report.value("received").toDouble();
    }
    const QJsonObject last = reportAt(*m_pSpy, m_pSpy->count() - 1);
    QCOMPARE(last.value("state").toString(), QStringLiteral("finished"));
    QCOMPARE(last.value("received").toDouble(), double(baSource.size()));
    QCOMPARE(last.value("total").toDouble(), double(baSource.size()));
    const QString strTarget = Folder() + QStringLiteral("/资料.bin");
    QCOMPARE(last.value("filePath").toString(), strTarget);
    QVERIFY(!last.contains("error"));
    QVERIFY(readFile(strTarget) == baSource);
    QCOMPARE(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("资料.bin") });
}

void tst_QStandInDownload::httpFile_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("named by the request")
        << 200 << QStringLiteral("课件.pdf") << QStringLiteral("课件.pdf") << true;
    QTest::newRow("named by the address") << 200 << QString() << QStringLiteral("slides.pdf") << true;
    QTest::newRow("not found") << 404 << QStringLiteral("课件.pdf") << QStringLiteral("课件.pdf") << false;
    QTest::newRow("server error") << 500 << QStringLiteral("课件.pdf") << QStringLiteral("课件.pdf") << false;
}

void tst_QStandInDownload::httpFile()
{
    QFETCH(int, status);
    QFETCH(QString, fileName);
    QFETCH(QString, expectedName);
    QFETCH(bool, succeeds);

    LoopbackHttp server;
    QVERIFY(server.IsListening());
    const QByteArray baBody = pattern(700 * 1024);
    server.SetAnswer(QStringLiteral("/files/slides.pdf"), { status, baBody, -1 });

    QJsonObject request { { "url", server.Url(QStringLiteral("/files/slides.pdf")).toString() } };
    if (!fileName.isNull())
        request.insert("fileName", fileName);
    Post(request);

    QTRY_VERIFY_WITH_TIMEOUT(
        m_pSpy->count() > 0 && reportAt(*m_pSpy, m_pSpy->count() - 1).value("state").toString() != "progress",
        15000);
    const QJsonObject last = reportAt(*m_pSpy, m_pSpy->count() - 1);
    QCOMPARE(last.value("fileName").toString(), expectedName);
    QCOMPARE(server.Requests(), 1);
    const QStringList listEntries
        = QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (succeeds)
    {
        QCOMPARE(last.value("state").toString(), QStringLiteral("finished"));
        QCOMPARE(last.value("received").toDouble(), double(baBody.size()));
        QCOMPARE(last.value("filePath").toString(), Folder() + '/' + expectedName);
        QVERIFY(readFile(Folder() + '/' + expectedName) == baBody);
        QCOMPARE(listEntries, QStringList { expectedName });
    }
    else
    {
        QCOMPARE(last.value("state").toString(), QStringLiteral("failed"));
        QVERIFY(!last.value("error").toString().isEmpty());
        QVERIFY(!last.contains("filePath"));
        QCOMPARE(listEntries, QStringList());
    }
}

void tst_QStandInDownload::refused_data()
{
    // "<source>" is a readable local file, "<folder>" a folder, "<fifo>" a named pipe,
    // "<devlink>" a link to /dev/zero
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("fileName"); // "<outside>" is an absolute path beside the folder
    QTest::addColumn<QString>("path"); // "<other>" is another folder

    QTest::newRow("parent folder") << "<source>"
                                   << "../escape.bin" << QString();
    QTest::newRow("into a subfolder") << "<source>"
                                      << "sub/x.bin" << QString();
    QTest::newRow("backslash") << "<source>"
                               << "..\\escape.bin" << QString();
    QTest::newRow("absolute path") << "<source>"
                                   << "<outside>" << QString();
    QTest::newRow("dot dot") << "<source>"
                             << ".." << QString();
    QTest::newRow("dot") << "<source>"
                         << "." << QString();
    QTest::newRow("control character") << "<source>"
                                       << "a\nb.bin" << QString();
    QTest::newRow("no name anywhere") << "file:///"
                                      << "" << QString();
    QTest::newRow("another folder") << "<source>"
                                    << "x.bin"
                                    << "<other>";
    QTest::newRow("unsupported scheme") << "ftp://127.0.0.1/x.bin"
                                        << "x.bin" << QString();
    QTest::newRow("resource") << "qrc:/x.bin"
                              << "x.bin" << QString();
    QTest::newRow("no address") << ""
                                << "x.bin" << QString();
    QTest::newRow("missing source") << "file:///nonexistent-kx/x.bin"
                                    << "x.bin" << QString();
    QTest::newRow("source is a folder") << "<folder>"
                                        << "x.bin" << QString();
    // Reading these would block or never end.
    QTest::newRow("source is a pipe") << "<fifo>"
                                      << "x.bin" << QString();
    QTest::newRow("source is a device") << "file:///dev/zero"
                                        << "x.bin" << QString();
    QTest::newRow("source links to a device") << "<devlink>"
                                              << "x.bin" << QString();
}

void tst_QStandInDownload::refused()
{
    QFETCH(QString, url);
    QFETCH(QString, fileName);
    QFETCH(QString, path);

    const QString strSource = m_pFiles->filePath(QStringLiteral("source/x.bin"));
    QVERIFY(writeFile(strSource, "payload"));
    const QString strOther = m_pFiles->filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(strOther));
    if (url == QLatin1String("<source>"))
        url = QUrl::fromLocalFile(strSource).toString();
    else if (url == QLatin1String("<folder>"))
        url = QUrl::fromLocalFile(strOther).toString();
#ifdef Q_OS_UNIX
    else if (url == QLatin1String("<fifo>"))
    {
        const QString strFifo = m_pFiles->filePath(QStringLiteral("source/fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(strFifo).constData(), 0600) == 0);
        url = QUrl::fromLocalFile(strFifo).toString();
    }
    else if (url == QLatin1String("<devlink>"))
    {
        const QString strLink = m_pFiles->filePath(QStringLiteral("source/zero"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), strLink));
        url = QUrl::fromLocalFile(strLink).toString();
    }
#else
    else if (url == QLatin1String("<fifo>") || url == QLatin1String("<devlink>")
        || url.startsWith("file:///dev/"))
        QSKIP("no pipes or devices in the file system here");
#endif
    if (fileName == QLatin1String("<outside>"))
        fileName = m_pFiles->filePath(QStringLiteral("abs.bin"));
    if (path == QLatin1String("<other>"))
        path = strOther;

    QJsonObject request { { "url", url }, { "fileName", fileName } };
    if (!path.isNull())
        request.insert("path", path);
    Post(request);

    QTRY_COMPARE(m_pSpy->count(), 1);
    QTest::qWait(50);
    QCOMPARE(m_pSpy->count(), 1);
    const QJsonObject report = reportAt(*m_pSpy, 0);
    QCOMPARE(report.value("state").toString(), QStringLiteral("failed"));
    QVERIFY(!report.value("error").toString().isEmpty());
    QCOMPARE(report.value("url").toString(), url);

    // Nothing written: the folder is empty and nothing new appeared around it.
    QCOMPARE(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(m_pFiles->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ "Download", "other", "source" }));
    QCOMPARE(QDir(strOther).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void tst_QStandInDownload::linkInFolderNotFollowed()
{
    const QString strSource = m_pFiles->filePath(QStringLiteral("source/x.bin"));
    QVERIFY(writeFile(strSource, "payload"));
    const QString strVictim = m_pFiles->filePath(QStringLiteral("victim.txt"));
    QVERIFY(writeFile(strVictim, "keep me"));
    QVERIFY(QDir().mkpath(Folder()));
    QVERIFY(QFile::link(strVictim, Folder() + QStringLiteral("/link.bin")));

    Post({ { "url", QUrl::fromLocalFile(strSource).toString() }, { "fileName", "link.bin" } });
    QTRY_COMPARE(m_pSpy->count(), 1);
    QCOMPARE(reportAt(*m_pSpy, 0).value("state").toString(), QStringLiteral("failed"));
    QCOMPARE(readFile(strVictim), QByteArray("keep me"));
}

void tst_QStandInDownload::sizeCap_data()
{
    QTest::addColumn<bool>("http");
    QTest::addColumn<QString>("cap"); // the setting
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<qint64>("limit"); // in force, as the first report gives it

    constexpr qint64 kDefault = qint64(2) << 30;
    QTest::newRow("file at the cap") << false << "100000" << 100000 << true << qint64(100000);
    QTest::newRow("file over the cap") << false << "100000" << 100001 << false << qint64(100000);
    QTest::newRow("http at the cap") << true << "100000" << 100000 << true << qint64(100000);
    QTest::newRow("http over the cap") << true << "100000" << 100001 << false << qint64(100000);
    QTest::newRow("zero takes the default") << true << "0" << 300000 << true << kDefault;
    QTest::newRow("negative takes the default") << false << "-1" << 300000 << true << kDefault;
    QTest::newRow("not a number takes the default") << true << "1 MiB" << 300000 << true << kDefault;
}

void tst_QStandInDownload::sizeCap()
{
    QFETCH(bool, http);
    QFETCH(QString, cap);
    QFETCH(int, size);
    QFETCH(bool, succeeds);
    QFETCH(qint64, limit);

    KXStandIn::setSetting(QStringLiteral("downloadMaxBytes"), cap);
    const QByteArray baBody = pattern(size);
    LoopbackHttp server;
    QString strUrl;
    if (http)
    {
        server.SetAnswer(QStringLiteral("/f.bin"), { 200, baBody, -1 });
        strUrl = server.Url(QStringLiteral("/f.bin")).toString();
    }
    else
    {
        const QString strSource = m_pFiles->filePath(QStringLiteral("source/f.bin"));
        QVERIFY(writeFile(strSource, baBody));
        strUrl = QUrl::fromLocalFile(strSource).toString();
    }
    Post({ { "url", strUrl }, { "fileName", "f.bin" } });

    const QJsonObject last = WaitForEnd(15000);
    const QJsonObject first = reportAt(*m_pSpy, 0);
    if (first.value("state").toString() == QLatin1String("progress"))
        QCOMPARE(first.value("maxBytes").toDouble(), double(limit));
    else
        QVERIFY(!http && !succeeds); // a file over the cap is refused before it begins
    if (succeeds)
    {
        QCOMPARE(last.value("state").toString(), QStringLiteral("finished"));
        QCOMPARE(last.value("received").toDouble(), double(size));
        QVERIFY(readFile(Folder() + QStringLiteral("/f.bin")) == baBody);
        QCOMPARE(FolderEntries(), QStringList { QStringLiteral("f.bin") });
    }
    else
    {
        QCOMPARE(last.value("state").toString(), QStringLiteral("failed"));
        QVERIFY(!last.value("error").toString().isEmpty());
        QVERIFY(last.value("received").toDouble() <= cap.toDouble());
        QCOMPARE(FolderEntries(), QStringList());
    }
}

void tst_QStandInDownload::endlessServer()
{
    // The cap ends it, and meanwhile the process holds far less than went through it.
    constexpr qint64 kCap = kEndlessCapMiB << 20;
    KXStandIn::setSetting(QStringLiteral("downloadMaxBytes"), QString::number(kCap));
    ServerThread server(QStringLiteral("/endless.bin"), { 200, pattern(64 * 1024), -1, true });

    // Peak figure back to the current one, where the kernel lets us.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    clearRefs.close();
    const qint64 nBeforeKiB = statusKiB("VmRSS");

    Post({ { "url", server.Server().Url(QStringLiteral("/endless.bin")).toString() },
        { "fileName", "endless.bin" } });
    const QJsonObject last = WaitForEnd(100000);
    QCOMPARE(last.value("state").toString(), QStringLiteral("failed"));
    QVERIFY(!last.value("error").toString().isEmpty());
    QVERIFY(!last.contains("filePath"));
    QVERIFY(last.value("received").toDouble() <= double(kCap));
    QVERIFY(server.Server().Sent() > kCap);
    QCOMPARE(FolderEntries(), QStringList());

    const qint64 nPeakKiB = statusKiB("VmHWM");
    if (nBeforeKiB < 0 || nPeakKiB < 0)
        QSKIP("no memory figures in /proc/self/status");
    qInfo("resident before %lld KiB, peak %lld KiB", nBeforeKiB, nPeakKiB);
    QVERIFY2(nPeakKiB - nBeforeKiB < (kMemoryMarginMiB << 10),
        qPrintable(QStringLiteral("grew by %1 MiB").arg((nPeakKiB - nBeforeKiB) >> 10)));
}

void tst_QStandInDownload::announcedLength_data()
{
    // A length over the cap is refused when the head arrives, before any of the
    // body is written, whether the body then streams or never comes.
    QTest::addColumn<QString>("cap"); // the setting
    QTest::addColumn<qint64>("length"); // announced
    QTest::addColumn<bool>("streaming");

    constexpr qint64 kOverDefault = (qint64(2) << 30) + 1;
    QTest::newRow("10 GB, body streaming") << "100000" << qint64(10000000000) << true;
    QTest::newRow("10 GB, no body") << "100000" << qint64(10000000000) << false;
    QTest::newRow("one byte over, no body") << "100000" << qint64(100001) << false;
    QTest::newRow("over the default (zero)") << "0" << kOverDefault << false;
    QTest::newRow("over the default (not a number)") << "2 GiB" << kOverDefault << false;
}

void tst_QStandInDownload::announcedLength()
{
    QFETCH(QString, cap);
    QFETCH(qint64, length);
    QFETCH(bool, streaming);

    KXStandIn::setSetting(QStringLiteral("downloadMaxBytes"), cap);
    // Far longer than the wait below, so that a time-out cannot pass for the refusal.
    KXStandIn::setSetting(QStringLiteral("downloadIdleTimeoutMs"), QStringLiteral("30000"));
    LoopbackHttp server;
    LoopbackHttp::Answer answer { 200, pattern(64 * 1024), streaming ? -1 : 0, streaming };
    answer.nLength = length;
    server.SetAnswer(QStringLiteral("/big.bin"), answer);
    Post({ { "url", server.Url(QStringLiteral("/big.bin")).toString() }, { "fileName", "big.bin" } });

    const QJsonObject last = WaitForEnd(15000);
    QCOMPARE(last.value("state").toString(), QStringLiteral("failed"));
    QCOMPARE(last.value("error").toString(), QStringLiteral("文件超过大小上限"));
    QCOMPARE(last.value("received").toDouble(), 0.0);
    QCOMPARE(last.value("total").toDouble(), double(length));
    QCOMPARE(FolderEntries(), QStringList());
}

void tst_QStandInDownload::idleTimeout_data()
{
    QTest::addColumn<QString>("server"); // "silent" takes the connection and never answers
    QTest::addColumn<QString>("timeout"); // the setting
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("limit"); // in force, as the first report gives it

    QTest::newRow("no answer at all") << "silent"
                                      << "300" << false << 300;
    QTest::newRow("head but no body") << "head"
                                      << "300" << false << 300;
    QTest::newRow("stalls half way") << "half"
                                     << "300" << false << 300;
    // Every gap is far shorter than the time-out, the whole transfer longer.
    QTest::newRow("slow but steady") << "paced"
                                     << "600" << true << 600;
    // The default of a minute, without waiting for it.
    QTest::newRow("zero takes the default") << "paced"
                                            << "0" << true << 60000;
    QTest::newRow("not a number takes the default") << "paced"
                                                    << "soon" << true << 60000;
}

void tst_QStandInDownload::idleTimeout()
{
    QFETCH(QString, server);
    QFETCH(QString, timeout);
    QFETCH(bool, succeeds);
    QFETCH(int, limit);

    KXStandIn::setSetting(QStringLiteral("downloadIdleTimeoutMs"), timeout);
    const QByteArray baBody = pattern(server == QLatin1String("paced") ? 32 * 1024 : 4 * 1024 * 1024);
    LoopbackHttp http;
    QTcpServer silent;
    QUrl url = http.Url(QStringLiteral("/f.bin"));
    if (server == QLatin1String("silent"))
    {
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        url.setPort(silent.serverPort());
    }
    else if (server == QLatin1String("head"))
        http.SetAnswer(QStringLiteral("/f.bin"), { 200, baBody, 0 });
    else if (server == QLatin1String("half"))
        http.SetAnswer(QStringLiteral("/f.bin"), { 200, baBody, baBody.size() / 2 });
    else
        http.SetAnswer(QStringLiteral("/f.bin"), { 200, baBody, -1, false, 40 });
    Post({ { "url", url.toString() }, { "fileName", "f.bin" } });

    const QJsonObject last = WaitForEnd(30000);
    const QJsonObject first = reportAt(*m_pSpy, 0);
    QCOMPARE(first.value("state").toString(), QStringLiteral("progress"));
    QCOMPARE(first.value("idleTimeoutMs").toInt(), limit);
    if (succeeds)
    {
        QCOMPARE(last.value("state").toString(), QStringLiteral("finished"));
        QVERIFY(readFile(Folder() + QStringLiteral("/f.bin")) == baBody);
        QCOMPARE(FolderEntries(), QStringList { QStringLiteral("f.bin") });
    }
    else
    {
        QCOMPARE(last.value("state").toString(), QStringLiteral("failed"));
        QCOMPARE(last.value("error").toString(), QStringLiteral("下载超时"));
        QCOMPARE(FolderEntries(), QStringList());
    }
}

void tst_QStandInDownload::manyFromOneServer()
{
    // More downloads from one slow but steady server than Qt sends requests to it
    // at once: each takes longer than the time-out in all, so one that waited for
    // its turn on the clock would fail. One among the first stalls and still ends.
    constexpr int kDownloads = 14;
    constexpr int kStalled = 2;
    // The gaps between pieces stay far below the limit, so a busy machine cannot
    // make a steady download look idle.
    KXStandIn::setSetting(QStringLiteral("downloadIdleTimeoutMs"), QStringLiteral("2000"));
    LoopbackHttp server;
    QVERIFY(server.IsListening());
    const QByteArray baBody = pattern(12 * 1024); // 12 pieces, 2.4 s
    server.SetAnswer(QStringLiteral("/slow.bin"), { 200, baBody, -1, false, 200 });
    server.SetAnswer(QStringLiteral("/stall.bin"), { 200, baBody, 1024 });
    for (int i = 0; i < kDownloads; ++i)
    {
        const QString strPath = i == kStalled ? QStringLiteral("/stall.bin") : QStringLiteral("/slow.bin");
        Post({ { "url", server.Url(strPath).toString() }, { "fileName", QStringLiteral("f%1.bin").arg(i) },
            { "id", i } });
    }

    QMap<int, QJsonObject> mapEnds;
    auto allEnded = [this, &mapEnds]()
    {
        mapEnds.clear();
        for (int i = 0; i < m_pSpy->count(); ++i)
        {
            const QJsonObject report = reportAt(*m_pSpy, i);
            if (report.value("state").toString() != QLatin1String("progress"))
                mapEnds.insert(report.value("id").toInt(), report);
        }
        return mapEnds.size() == kDownloads;
    };
    QVERIFY(QTest::qWaitFor(allEnded, 60000));
    for (int i = 0; i < kDownloads; ++i)
    {
        const QJsonObject report = mapEnds.value(i);
        const QString strName = QStringLiteral("f%1.bin").arg(i);
        if (i == kStalled)
        {
            QCOMPARE(report.value("state").toString(), QStringLiteral("failed"));
            QCOMPARE(report.value("error").toString(), QStringLiteral("下载超时"));
            QVERIFY(!QFileInfo::exists(Folder() + '/' + strName));
            continue;
        }
        QVERIFY2(report.value("state").toString() == QLatin1String("finished"),
            qPrintable(QStringLiteral("%1: %2").arg(i).arg(report.value("error").toString())));
        QVERIFY(readFile(Folder() + '/' + strName) == baBody);
    }
    QCOMPARE(server.Requests(), kDownloads);
    QCOMPARE(FolderEntries().size(), kDownloads - 1);
}

void tst_QStandInDownload::stopAll()
{
    // Downloads stuck half way on one server, more of them than it is sent
    // requests at once (the rest wait for their turn), and one posted but not yet begun.
    constexpr int kStuck = 8;
    constexpr int kOut = 6;
    LoopbackHttp server;
    QVERIFY(server.IsListening());
    server.SetAnswer(QStringLiteral("/big.bin"), { 200, pattern(4 * 1024 * 1024), 64 * 1024 });
    QSet<int> setPosted;
    for (int i = 1; i <= kStuck; ++i)
    {
        Post({ { "url", server.Url(QStringLiteral("/big.bin")).toString() },
            { "fileName", QStringLiteral("big%1.bin").arg(i) }, { "id", i } });
        setPosted << i;
    }
    QTRY_VERIFY(server.Requests() == kOut && m_pSpy->count() >= kOut);
    QTest::qWait(100);

    const QString strSource = m_pFiles->filePath(QStringLiteral("source/local.bin"));
    QVERIFY(writeFile(strSource, pattern(1024)));
    Post({ { "url", QUrl::fromLocalFile(strSource).toString() }, { "fileName", "local.bin" }, { "id", 0 } });
    setPosted << 0;

    const int nBefore = m_pSpy->count();
    QBaseDealMgr::m_pDealManager->StopDealObject(DEAL_TYPE_DOWNLOAD);
    QCOMPARE(m_pSpy->count(), nBefore + kStuck + 1);
    QSet<int> setStopped;
    for (int i = nBefore; i < m_pSpy->count(); ++i)
    {
        const QJsonObject report = reportAt(*m_pSpy, i);
        QCOMPARE(report.value("state").toString(), QStringLiteral("failed"));
        QVERIFY(!report.value("error").toString().isEmpty());
        setStopped << report.value("id").toInt();
    }
    QCOMPARE(setStopped, setPosted);

    // Nothing more comes, the waiting ones never went out, and no partial file is left.
    QTest::qWait(200);
    QCOMPARE(m_pSpy->count(), nBefore + kStuck + 1);
    QCOMPARE(server.Requests(), kOut);
    QCOMPARE(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void tst_QStandInDownload::stopAllThenPost_data()
{
    // What the first download is doing when the exam's end stops it ("copying": a
    // local file between chunks, "posted": not yet begun, "on the wire": waiting
    // for a stalled server), and where the next one, posted in the same turn, comes from.
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("firstHttp");
    QTest::addColumn<bool>("nextHttp");

    QTest::newRow("file copying, then a file") << "copying" << false << false;
    QTest::newRow("file copying, then http") << "copying" << false << true;
    QTest::newRow("file posted, then a file") << "posted" << false << false;
    QTest::newRow("http posted, then http") << "posted" << true << true;
    QTest::newRow("http on the wire, then http") << "on the wire" << true << true;
}

void tst_QStandInDownload::stopAllThenPost()
{
    QFETCH(QString, first);
    QFETCH(bool, firstHttp);
    QFETCH(bool, nextHttp);

    // Every cycle frees the first job and makes the next at once, so that the
    // allocator hands the freed block on; the plain build shows it, the
    // sanitizer's quarantine does not.
    constexpr int kCycles = 30;
    LoopbackHttp server;
    QVERIFY(server.IsListening());
    // Numbered lines, so that a body written twice or cut short cannot pass.
    QByteArray baNext;
    for (int i = 0; baNext.size() < 16000; ++i)
        baNext += QByteArray::number(i).rightJustified(7, '0') + '\n';
    baNext.truncate(16000);
    server.SetAnswer(QStringLiteral("/next.bin"), { 200, baNext, -1 });
    server.SetAnswer(QStringLiteral("/stall.bin"), { 200, pattern(1024 * 1024), 1024 });
    const QString strBig = m_pFiles->filePath(QStringLiteral("source/big.bin"));
    QVERIFY(writeFile(strBig, pattern(8 * 1024 * 1024)));
    const QString strSmall = m_pFiles->filePath(QStringLiteral("source/next.bin"));
    QVERIFY(writeFile(strSmall, baNext));

    QString strFirstUrl;
    if (first == QLatin1String("on the wire"))
        strFirstUrl = server.Url(QStringLiteral("/stall.bin")).toString();
    else if (firstHttp)
        strFirstUrl = server.Url(QStringLiteral("/next.bin")).toString();
    else
        strFirstUrl = QUrl::fromLocalFile(strBig).toString();
    const QString strNextUrl = nextHttp ? server.Url(QStringLiteral("/next.bin")).toString()
                                        : QUrl::fromLocalFile(strSmall).toString();

    int nExpectedRequests = 0;
    for (int nCycle = 0; nCycle < kCycles; ++nCycle)
    {
        const QString strFirstId = QStringLiteral("a%1").arg(nCycle);
        const QString strNextId = QStringLiteral("b%1").arg(nCycle);
        const QString strNextName = QStringLiteral("next%1.bin").arg(nCycle);
        m_pSpy->clear();
        Post({ { "url", strFirstUrl }, { "fileName", "first.bin" }, { "id", strFirstId } });
        if (first == QLatin1String("copying"))
            QTRY_VERIFY(m_pSpy->count() > 0); // the first chunk is next
        else if (first == QLatin1String("on the wire"))
        {
            QTRY_COMPARE(server.Requests(), nExpectedRequests + 1);
            ++nExpectedRequests;
        }

        QBaseDealMgr::m_pDealManager->StopDealObject(DEAL_TYPE_DOWNLOAD);
        Post({ { "url", strNextUrl }, { "fileName", strNextName }, { "id", strNextId } });
        if (nextHttp)
            ++nExpectedRequests;

        auto nextEnded = [this, &strNextId]()
        {
            for (int i = 0; i < m_pSpy->count(); ++i)
            {
                const QJsonObject report = reportAt(*m_pSpy, i);
                if (report.value("id").toString() == strNextId
                    && report.value("state").toString() != "progress")
                    return true;
            }
            return false;
        };
        QVERIFY2(QTest::qWaitFor(nextEnded, 10000), qPrintable(QStringLiteral("cycle %1").arg(nCycle)));
        QStringList listFirstEnds;
        QStringList listNextEnds;
        for (int i = 0; i < m_pSpy->count(); ++i)
        {
            const QJsonObject report = reportAt(*m_pSpy, i);
            const QString strState = report.value("state").toString();
            if (strState == QLatin1String("progress"))
                continue;
            (report.value("id").toString() == strFirstId ? listFirstEnds : listNextEnds) << strState;
        }
        QCOMPARE(listFirstEnds, QStringList { QStringLiteral("failed") });
        QCOMPARE(listNextEnds, QStringList { QStringLiteral("finished") });
        QVERIFY2(readFile(Folder() + '/' + strNextName) == baNext,
            qPrintable(QStringLiteral("cycle %1").arg(nCycle)));
        QCOMPARE(FolderEntries(), QStringList { strNextName });
        QVERIFY(QFile::remove(Folder() + '/' + strNextName));
    }

    // A second request would follow the first within the same turn.
    QTest::qWait(100);
    QCOMPARE(server.Requests(), nExpectedRequests);
    QCOMPARE(FolderEntries(), QStringList());
    // Nothing of the stopped or finished jobs stays behind.
    QCOMPARE(m_pDownload->findChildren<QNetworkReply*>().size(), 0);
    QCOMPARE(m_pDownload->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
}

QTEST_MAIN(tst_QStandInDownload)
#include "tst_qstandindownload.moc"
