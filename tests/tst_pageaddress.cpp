// The exam-paper page's address when it names something other than a regular
// file: the view says so instead of handing it to the web engine, and a host
// whose page address is a pipe or a device still ends.

#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qdealmanager.h"
#include "qexamdlg.h"
#include "webtestmain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace
{

// The page's text once it has loaded (empty when it did not in time).
QString pageText(QWebEngineView* pView)
{
    auto pText = std::make_shared<QString>();
    auto pDone = std::make_shared<bool>(false);
    auto ask = [pView, pText, pDone]()
    {
        pView->page()->toPlainText(
            [pText, pDone](const QString& strText)
            {
                *pText = strText;
                *pDone = true;
            });
    };
    ask();
    // The first answer may come from the empty page before the load.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000)
    {
        if (QTest::qWaitFor([pDone]() { return *pDone; }, 5000) && !pText->trimmed().isEmpty())
            return *pText;
        *pDone = false;
        QTest::qWait(100);
        ask();
    }
    return QString();
}

} // namespace

class tst_PageAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageShown_data();
    void pageShown();
    void hostEnds_data();
    void hostEnds();

private:
    // Makes what a row names ("<page>", "<folder>", "<fifo>", links to them) and gives its path.
    QString Make(const QString& strWhat);

    QTemporaryDir m_files;
};

void tst_PageAddress::initTestCase()
{
#ifndef Q_OS_UNIX
    QSKIP("no pipes or devices in the file system here");
#endif
    QVERIFY(m_files.isValid());
    KXStandIn::setWebPagesEnabled(true);
    KXStandIn::setDataDir(QStringLiteral(KX_SAMPLES_DIR "/exam"));
    KXStandIn::setSetting(QStringLiteral("downloadDir"), m_files.filePath(QStringLiteral("Download")));
    QDealManager::Instance()->InitDealManager(1);
}

QString tst_PageAddress::Make(const QString& strWhat)
{
    const QString strPage = m_files.filePath(QStringLiteral("page.html"));
    const QString strFolder = m_files.filePath(QStringLiteral("folder"));
    const QString strFifo = m_files.filePath(QStringLiteral("fifo"));
    if (!QFileInfo::exists(strPage))
    {
        QFile page(strPage);
        if (!page.open(QIODevice::WriteOnly)
            || page.write("<!DOCTYPE html><html><body><p>a regular page</p></body></html>") < 0)
            return QString();
        page.close();
        QDir().mkpath(strFolder);
#ifdef Q_OS_UNIX
        if (::mkfifo(QFile::encodeName(strFifo).constData(), 0600) != 0)
            return QString();
#endif
    }
    if (strWhat == QLatin1String("<page>"))
        return strPage;
    if (strWhat == QLatin1String("<folder>"))
        return strFolder;
    if (strWhat == QLatin1String("<fifo>"))
        return strFifo;
    if (strWhat.startsWith(QLatin1String("link to ")))
    {
        const QString strTarget = Make(strWhat.mid(8));
        const QString strLink = m_files.filePath(QStringLiteral("link-") + QFileInfo(strTarget).fileName());
        if (!QFileInfo(strLink).isSymLink() && !QFile::link(strTarget, strLink))
            return QString();
        return strLink;
    }
    return strWhat; // a path as it is, e.g. a device
}

void tst_PageAddress::pageShown_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loads");

    QTest::newRow("regular file") << "<page>" << true;
    QTest::newRow("link to a regular file") << "link to <page>" << true;
    // The engine would show a listing of the folder.
    QTest::newRow("folder") << "<folder>" << false;
    QTest::newRow("link to a folder") << "link to <folder>" << false;
}

void tst_PageAddress::pageShown()
{
    QFETCH(QString, address);
    QFETCH(bool, loads);

    const QString strPath = Make(address);
    QVERIFY(!strPath.isEmpty());
    KXStandIn::setSetting(QStringLiteral("examHtml"), strPath);
    QExamDlg dlg;
    dlg.CreateExamPage();
    auto* pView = dlg.findChild<QWebEngineView*>();
    QVERIFY(pView);
    dlg.resize(800, 600);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    const QString strText = pageText(pView);
    if (loads)
    {
        QCOMPARE(strText.trimmed(), QStringLiteral("a regular page"));
    }
    else
    {
        QVERIFY2(strText.contains(QStringLiteral("它不是普通文件")), qPrintable(strText));
        QVERIFY(strText.contains(QUrl::fromLocalFile(strPath).toString()));
        QCOMPARE(pView->title(), QUrl::fromLocalFile(strPath).toString());
    }
}

void tst_PageAddress::hostEnds_data()
{
    QTest::addColumn<QString>("address");

    // A pipe nobody writes to held the web engine's file thread, and the host's exit, for good.
    QTest::newRow("pipe") << "<fifo>";
    QTest::newRow("link to a pipe") << "link to <fifo>";
    QTest::newRow("folder") << "<folder>";
    QTest::newRow("device") << "/dev/zero";
}

void tst_PageAddress::hostEnds()
{
    QFETCH(QString, address);

    const QString strPath = Make(address);
    QVERIFY(!strPath.isEmpty());
    // Names of their own for the platform's processes, which nothing else has.
    const QString strTag = QString::number(QCoreApplication::applicationPid());
    const QString strExitFile = m_files.filePath(QStringLiteral("exit-now"));
    QFile::remove(strExitFile);
    QProcess host;
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(KX_HOST_BIN),
        { QStringLiteral("--setting"), QStringLiteral("examHtml=") + strPath, QStringLiteral("--setting"),
            QStringLiteral("downloadDir=") + m_files.filePath(QStringLiteral("Download")),
            QStringLiteral("--setting"), QStringLiteral("scProcess=kxsc-pa") + strTag,
            QStringLiteral("--setting"), QStringLiteral("taskbarExe=kxtb-pa") + strTag,
            QStringLiteral("--setting"), QStringLiteral("examProcess=kxex-pa") + strTag,
            QStringLiteral("--setting"), QStringLiteral("mainProcess=kxmain-pa") + strTag,
            QStringLiteral("--exit-when"), strExitFile });
    QVERIFY2(host.waitForStarted(10000), qPrintable(host.errorString()));
    // Once the window and its page are up (however long a loaded machine takes),
    // the exit is asked for; what follows is the end step and the end of the process.
    const QString strShown = QStringLiteral("host: window QExamDesktop shown");
    QString strOutput;
    QElapsedTimer startUp;
    startUp.start();
    while (!strOutput.contains(strShown) && host.state() != QProcess::NotRunning && startUp.elapsed() < 90000)
    {
        host.waitForReadyRead(1000);
        strOutput += QString::fromUtf8(host.readAll());
    }
    QFile exitFile(strExitFile);
    QVERIFY(exitFile.open(QIODevice::WriteOnly));
    exitFile.close();
    const bool bEnded = host.waitForFinished(90000);
    if (!bEnded)
    {
        host.kill();
        host.waitForFinished(10000);
    }
    strOutput += QString::fromUtf8(host.readAll());
    QVERIFY2(bEnded, qPrintable(QStringLiteral("the host did not end:\n") + strOutput));
    QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, qPrintable(strOutput));
    QVERIFY2(strOutput.contains(strShown), qPrintable(strOutput));
    QVERIFY2(strOutput.contains(QStringLiteral("host: event loop ended (0)")), qPrintable(strOutput));
}

KX_WEB_TEST_MAIN(tst_PageAddress)

#include "tst_pageaddress.moc"
