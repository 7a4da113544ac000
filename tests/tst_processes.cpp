// The stand-in's process kill and process monitor, on processes this test
// starts itself: copies of sleep under names nothing else uses.

#include "kxstandin.h"
#include "qprocessmonitor.h"
#include "rwpublic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace
{

const char kChildModeVar[] = "KXT_CHILD_MODE";

QString uniqueName(const QString& strTag)
{
    return QStringLiteral("kxt-%1-%2-%3")
        .arg(strTag)
        .arg(::getpid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
}

QSet<QString> openFds()
{
    const QStringList list = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    QSet<QString> setFds;
    for (const QString& strFd : list)
        setFds.insert(strFd);
    return setFds;
}

// Child modes: the test runs a copy of itself to see what a kill of the
// caller's own name does.
int childMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray baMode = qgetenv(kChildModeVar);
    if (baMode == "sleep")
    {
        ::sleep(20);
        return 0;
    }
    if (baMode == "killself")
    {
        // A sibling under the same image name, which must go before we do.
        qputenv(kChildModeVar, "sleep");
        qint64 nSibling = 0;
        if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QString(), &nSibling))
            return 3;
        const QString strOwn = KXStandIn::processImageName(QCoreApplication::applicationPid());
        std::printf("sibling %lld\n", static_cast<long long>(nSibling));
        std::fflush(stdout);
        for (int i = 0; i < 200 && KXStandIn::processImageName(nSibling) != strOwn; ++i)
            ::usleep(10000);
        RW_KillProcessByName(strOwn);
        std::printf("survived\n");
        return 0;
    }
    return 2;
}

} // namespace

class tst_Processes : public QObject
{
    Q_OBJECT

private:
    // A copy of sleep under the name, started with the argument; null on failure.
    std::unique_ptr<QProcess> startCopy(
        const QString& strName, const QString& strSeconds = QStringLiteral("30"))
    {
        const QString strPath = m_dir.filePath(strName);
        if (!QFile::exists(strPath) && !QFile::copy(QStringLiteral("/bin/sleep"), strPath))
            return nullptr;
        QFile::setPermissions(strPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto pProcess = std::make_unique<QProcess>();
        pProcess->start(strPath, { strSeconds });
        if (!pProcess->waitForStarted())
            return nullptr;
        // Started means forked; wait until the exec shows the new name.
        for (int i = 0; i < 200 && KXStandIn::processImageName(pProcess->processId()) != strName; ++i)
            QTest::qWait(10);
        return pProcess;
    }

    static void endNow(QProcess* pProcess)
    {
        if (pProcess && pProcess->state() != QProcess::NotRunning)
        {
            pProcess->kill();
            pProcess->waitForFinished();
        }
    }

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::exists(QStringLiteral("/bin/sleep")));
    }

    void init() { KXStandIn::resetAll(); }

    void imageName_data()
    {
        QTest::addColumn<bool>("bDeleteBinary");
        QTest::newRow("binary in place") << false;
        QTest::newRow("binary deleted while running") << true;
    }

    void imageName()
    {
        QFETCH(bool, bDeleteBinary);
        const QString strName = uniqueName(QStringLiteral("name"));
        auto pProcess = startCopy(strName);
        QVERIFY(pProcess);
        if (bDeleteBinary)
            QVERIFY(QFile::remove(m_dir.filePath(strName)));
        QCOMPARE(KXStandIn::processImageName(pProcess->processId()), strName);

        const qint64 nPid = pProcess->processId();
        endNow(pProcess.get());
        QCOMPARE(KXStandIn::processImageName(nPid), QString());
    }

    void imageNameOfNoProcess_data()
    {
        QTest::addColumn<qint64>("nPid");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("negative") << qint64(-1);
        QTest::newRow("beyond pid range") << qint64(1) + INT_MAX;
    }

    void imageNameOfNoProcess()
    {
        QFETCH(qint64, nPid);
        QCOMPARE(KXStandIn::processImageName(nPid), QString());
    }

    void killEndsEveryProcessOfTheName_data()
    {
        QTest::addColumn<int>("nProcesses");
        QTest::addColumn<bool>("bDeleteBinary");
        QTest::newRow("one") << 1 << false;
        QTest::newRow("three of one name") << 3 << false;
        QTest::newRow("binary deleted while running") << 1 << true;
    }

    void killEndsEveryProcessOfTheName()
    {
        QFETCH(int, nProcesses);
        QFETCH(bool, bDeleteBinary);
        const QString strName = uniqueName(QStringLiteral("kill"));
        // Same prefix, longer name: only exact names may match.
        const QString strOther = strName + QStringLiteral("x");
        std::vector<std::unique_ptr<QProcess>> vecTargets;
        for (int i = 0; i < nProcesses; ++i)
        {
            vecTargets.push_back(startCopy(strName));
            QVERIFY(vecTargets.back());
        }
        auto pBystander = startCopy(strOther);
        QVERIFY(pBystander);
        if (bDeleteBinary)
            QVERIFY(QFile::remove(m_dir.filePath(strName)));

        QVERIFY(RW_KillProcessByName(strName));

        for (const auto& pTarget : vecTargets)
        {
            QVERIFY(pTarget->waitForFinished(5000));
            QCOMPARE(pTarget->exitStatus(), QProcess::CrashExit);
        }
        QCOMPARE(pBystander->state(), QProcess::Running);
        QCOMPARE(KXStandIn::processImageName(pBystander->processId()), strOther);
        endNow(pBystander.get());

        const QList<KXStandIn::JournalEntry> journal = KXStandIn::journal();
        QCOMPARE(journal.size(), 1);
        QCOMPARE(journal.first().kind, KXStandIn::JournalEntry::Kill);
        QCOMPARE(journal.first().text, strName);
    }

    void killOfNothingRunning_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::newRow("name nothing runs under") << uniqueName(QStringLiteral("none"));
        QTest::newRow("empty name") << QString();
    }

    void killOfNothingRunning()
    {
        QFETCH(QString, strName);
        auto pBystander = startCopy(uniqueName(QStringLiteral("stay")));
        QVERIFY(pBystander);

        QVERIFY(!RW_KillProcessByName(strName));

        QCOMPARE(pBystander->state(), QProcess::Running);
        QCOMPARE(KXStandIn::journalLines().size(), 1);
        QCOMPARE(KXStandIn::journal().first().kind, KXStandIn::JournalEntry::Kill);
        QCOMPARE(KXStandIn::journal().first().text, strName);
        endNow(pBystander.get());
    }

    // The caller is ended only by its own name, and after the others of that name.
    void killOfOwnNameEndsCallerLast()
    {
        const QString strName = uniqueName(QStringLiteral("self"));
        const QString strPath = m_dir.filePath(strName);
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), strPath));
        QFile::setPermissions(strPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildModeVar), QStringLiteral("killself"));
        child.setProcessEnvironment(env);
        child.start(strPath, QStringList());
        QVERIFY(child.waitForFinished(15000));
        const QByteArray baOut = child.readAllStandardOutput();

        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(!baOut.contains("survived"), baOut.constData());
        QVERIFY2(baOut.startsWith("sibling "), baOut.constData());
        const qint64 nSibling = baOut.mid(8).trimmed().toLongLong();
        QVERIFY(nSibling > 0);
        // Detached, so not ours to reap: once killed it is gone or a zombie.
        QTRY_COMPARE(KXStandIn::processImageName(nSibling), QString());
    }

    void monitorReportsWhenAllHaveEnded_data()
    {
        QTest::addColumn<QString>("strHow");
        QTest::newRow("ended by the kill") << QStringLiteral("kill");
        QTest::newRow("ended by its starter") << QStringLiteral("terminate");
        QTest::newRow("exits by itself") << QStringLiteral("exit");
    }

    void monitorReportsWhenAllHaveEnded()
    {
        QFETCH(QString, strHow);
        const QString strFirst = uniqueName(QStringLiteral("mon"));
        const QString strSecond = uniqueName(QStringLiteral("mon"));
        const QString strSeconds
            = strHow == QLatin1String("exit") ? QStringLiteral("1.5") : QStringLiteral("30");
        auto pFirst = startCopy(strFirst, strSeconds);
        auto pSecond = startCopy(strSecond);
        QVERIFY(pFirst && pSecond);

        QProcessMonitor monitor;
        QSignalSpy spy(&monitor, &QProcessMonitor::SNLMonitorFinished);
        QVERIFY(monitor.StartMonitor({ strFirst, strSecond }));

        if (strHow == QLatin1String("kill"))
            QVERIFY(RW_KillProcessByName(strFirst));
        else if (strHow == QLatin1String("terminate"))
            pFirst->terminate();
        QVERIFY(pFirst->waitForFinished(10000));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0); // the second still runs

        endNow(pSecond.get());
        QTRY_COMPARE(spy.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
    }

    void monitorOfNothingRunning_data()
    {
        QTest::addColumn<QStringList>("listNames");
        QTest::newRow("no names") << QStringList();
        QTest::newRow("empty name") << QStringList { QString() };
        QTest::newRow("name nothing runs under") << QStringList { uniqueName(QStringLiteral("none")) };
    }

    void monitorOfNothingRunning()
    {
        QFETCH(QStringList, listNames);
        QProcessMonitor monitor;
        QSignalSpy spy(&monitor, &QProcessMonitor::SNLMonitorFinished);
        QVERIFY(!monitor.StartMonitor(listNames));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
    }

    void monitorStartedAgainWatchesOnlyTheNewNames()
    {
        const QString strOld = uniqueName(QStringLiteral("old"));
        const QString strNew = uniqueName(QStringLiteral("new"));
        auto pOld = startCopy(strOld);
        auto pNew = startCopy(strNew);
        QVERIFY(pOld && pNew);

        QProcessMonitor monitor;
        QSignalSpy spy(&monitor, &QProcessMonitor::SNLMonitorFinished);
        QVERIFY(monitor.StartMonitor({ strOld }));
        QVERIFY(monitor.StartMonitor({ strNew }));

        endNow(pOld.get());
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);

        endNow(pNew.get());
        QTRY_COMPARE(spy.count(), 1);
    }

    void monitorReleasesItsDescriptors()
    {
        const QString strName = uniqueName(QStringLiteral("fd"));
        auto pFirst = startCopy(strName);
        auto pSecond = startCopy(strName);
        QVERIFY(pFirst && pSecond);

        const QSet<QString> setBefore = openFds();
        {
            QProcessMonitor monitor;
            QVERIFY(monitor.StartMonitor({ strName }));
            QVERIFY(openFds() != setBefore);
            // Replacing the watch must not keep the old descriptors either.
            QVERIFY(monitor.StartMonitor({ strName }));
        }
        QCOMPARE(openFds(), setBefore);
        endNow(pFirst.get());
        endNow(pSecond.get());
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kChildModeVar))
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    tst_Processes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processes.moc"
