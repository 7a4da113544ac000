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
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{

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
    void stopAll();

private:
    void Post(const QJsonObject& request);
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
    QTest::addColumn<QString>("url"); // "<source>" is a readable local file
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

void tst_QStandInDownload::stopAll()
{
    // One download stuck half way on the server, one posted but not yet begun.
    LoopbackHttp server;
    QVERIFY(server.IsListening());
    server.SetAnswer(QStringLiteral("/big.bin"), { 200, pattern(4 * 1024 * 1024), 64 * 1024 });
    Post({ { "url", server.Url(QStringLiteral("/big.bin")).toString() }, { "fileName", "big.bin" },
        { "id", 1 } });
    QTRY_VERIFY(server.Requests() == 1 && m_pSpy->count() >= 1);
    QTest::qWait(100);

    const QString strSource = m_pFiles->filePath(QStringLiteral("source/local.bin"));
    QVERIFY(writeFile(strSource, pattern(1024)));
    Post({ { "url", QUrl::fromLocalFile(strSource).toString() }, { "fileName", "local.bin" }, { "id", 2 } });

    const int nBefore = m_pSpy->count();
    QBaseDealMgr::m_pDealManager->StopDealObject(DEAL_TYPE_DOWNLOAD);
    QCOMPARE(m_pSpy->count(), nBefore + 2);
    QSet<int> setStopped;
    for (int i = nBefore; i < m_pSpy->count(); ++i)
    {
        const QJsonObject report = reportAt(*m_pSpy, i);
        QCOMPARE(report.value("state").toString(), QStringLiteral("failed"));
        QVERIFY(!report.value("error").toString().isEmpty());
        setStopped << report.value("id").toInt();
    }
    QCOMPARE(setStopped, QSet<int>({ 1, 2 }));

    // Nothing more comes, and no partial file is left.
    QTest::qWait(200);
    QCOMPARE(m_pSpy->count(), nBefore + 2);
    QCOMPARE(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(tst_QStandInDownload)
#include "tst_qstandindownload.moc"
