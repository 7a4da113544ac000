// The entry, the start-argument rules and the common start-up.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qbasedealmgr.h"
#include "qdealbase.h"
#include "qexamdata.h"
#include "qexamwindowbase.h"
#include "qglobaldata.h"
#include "qlogindata.h"
#include "qscenemanager.h"
#include "qserverdata.h"
#include "windowcleanup.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QJsonDocument>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{

// The window base on its own, with the end step counted instead of run.
class TestWindowBase : public QExamWindowBase
{
public:
    using QExamWindowBase::AnalyzeParamsEx;
    using QExamWindowBase::m_nScreenHeight;
    using QExamWindowBase::m_nScreenWidth;
    using QExamWindowBase::m_pWindow;

    void SLTEndExamFinished() override { ++m_nEndSteps; }
    int m_nEndSteps = 0;
};

// A server clock that notes the platform's state when the start value arrives.
class SnapshotClock : public QDealBase
{
public:
    SnapshotClock()
        : QDealBase(DEAL_TYPE_SERVER_TIME)
    {
    }

    bool DealCommand(const QVariant& data) override
    {
        m_bCalled = true;
        m_data = data;
        m_nInitFlag = QGlobalData::Instance()->m_nInitFlag;
        m_nScreenWidth = QGlobalData::Instance()->m_nScreenWidth;
        m_nScreenHeight = QGlobalData::Instance()->m_nScreenHeight;
        m_strUser = QLoginData::Instance()->GetUserNameOrAccount();
        m_strExamName = QExamData::Instance()->GetExamName();
        m_bBusReady = QBaseDealMgr::m_pDealManager != nullptr;
        return true;
    }

    bool m_bCalled = false;
    QVariant m_data;
    int m_nInitFlag = 0;
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
    QString m_strUser;
    QString m_strExamName;
    bool m_bBusReady = false;
};

void writeFile(const QString& strPath, const QByteArray& baData)
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(baData);
}

QByteArray examInfo(bool bExercise)
{
    const QJsonObject exam { { "name", QStringLiteral("造价基础") }, { "serverTime", 1700000000000.0 },
        { "durationSeconds", 3600 } };
    const QJsonObject scene { { "exercise", bExercise }, { "userDlg", !bExercise },
        { "oprtDlg", !bExercise } };
    return QJsonDocument(QJsonObject { { "scene", scene }, { "exam", exam } }).toJson();
}

// A data folder with the given files; unnamed processes get names nothing runs under.
void makeDataDir(const QString& strDir, const QByteArray& baExamInfo, bool bUserFile)
{
    const QString strSuffix = QString::number(QCoreApplication::applicationPid());
    const QJsonObject settings { { "mainProcess", "kxt-main-" + strSuffix },
        { "scProcess", "kxt-sc-" + strSuffix }, { "taskbarExe", "kxt-taskbar-" + strSuffix },
        { "examProcess", "kxt-exam-" + strSuffix }, { "downloadDir", strDir + "/Download" } };
    writeFile(strDir + "/platform.json", QJsonDocument(settings).toJson());
    if (!baExamInfo.isNull())
        writeFile(strDir + "/json/ExamData/ExamInfo.json", baExamInfo);
    if (bUserFile)
        writeFile(strDir + "/json/UserData/UserInfo.json",
            QJsonDocument(QJsonObject { { "name", QStringLiteral("张三") }, { "account", "zs01" } })
                .toJson());
}

// ---- the child process for the refused argument --------------------------------

void printLine(const QString& strLine)
{
    const QByteArray ba = strLine.toUtf8() + '\n';
    std::fwrite(ba.constData(), 1, size_t(ba.size()), stdout);
    std::fflush(stdout);
}

void printJournalAtExit()
{
    for (const QString& strLine : KXStandIn::journalLines())
        printLine("journal: " + strLine);
    for (const KXStandIn::ShownMessage& msg : KXStandIn::shownMessages())
        printLine("shown: " + msg.kind + "|" + msg.title + "|" + msg.text);
}

int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    KXStandIn::setDataDir(qEnvironmentVariable("KX_ENTRY_DATA"));
    KXStandIn::setWebPagesEnabled(false);
    // The records are function statics: touch them first so that they outlive the handler.
    KXStandIn::journalLines();
    KXStandIn::shownMessages();
    std::atexit(printJournalAtExit);

    // Answer the warning as a candidate would, after reading it; or first let
    // the host delete the window and everything else it has, as a host on its
    // way out does.
    const bool bDeleteWindow = qEnvironmentVariableIsSet("KX_ENTRY_DELETE_WINDOW");
    auto* pTimer = new QTimer(&app);
    QObject::connect(pTimer, &QTimer::timeout,
        [pTimer, bDeleteWindow]()
        {
            QWidget* pModal = QApplication::activeModalWidget();
            if (!pModal)
                return;
            const auto* pBox = qobject_cast<QMessageBox*>(pModal);
            printLine("modal: " + pModal->windowTitle() + "|" + (pBox ? pBox->text() : QString()));
            pTimer->stop();
            // One at a time: deleting one may take others with it.
            while (bDeleteWindow)
            {
                QWidgetList listTop = QApplication::topLevelWidgets();
                listTop.removeAll(pModal);
                if (listTop.isEmpty())
                    break;
                delete listTop.constFirst();
                printLine(QStringLiteral("deleted a window"));
            }
            pModal->close();
        });
    pTimer->start(50);

    QStringList listParams = qEnvironmentVariable("KX_ENTRY_ARGS").split(QLatin1Char('\n'));
    if (qEnvironmentVariable("KX_ENTRY_ARGS") == QLatin1String("<empty>"))
        listParams.clear();
    QWidget* pWindow = QExamWindowBase::GetDesktop(listParams, 1);
    printLine(QStringLiteral("returned %1").arg(pWindow ? "window" : "null"));
    return 3;
}

} // namespace

class tst_Entry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startArgument_data();
    void startArgument();
    void windowKindOtherThanOne_data();
    void windowKindOtherThanOne();
    void commonStartUp_data();
    void commonStartUp();
    void windowChoice_data();
    void windowChoice();
    void refusedArgument_data();
    void refusedArgument();

private:
    std::unique_ptr<QTemporaryDir> m_pDataDir;
};

void tst_Entry::init()
{
    KXStandIn::resetAll();
    KXStandIn::setWebPagesEnabled(false);
    m_pDataDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDataDir->isValid());
}

void tst_Entry::cleanup()
{
    deleteAllWindows();
    KXStandIn::resetAll();
    m_pDataDir.reset();
}

void tst_Entry::startArgument_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("field1");
    QTest::addColumn<QString>("field2");
    QTest::addColumn<QString>("field3");
    QTest::addColumn<int>("kind");

    QTest::newRow("one string, four fields") << QStringList { "a,b,c,1" } << true << "a"
                                             << "b"
                                             << "c" << 1;
    QTest::newRow("two strings, second read") << QStringList { "x", "a,b,c,2,C1" } << true << "a"
                                              << "b"
                                              << "c" << 2;
    QTest::newRow("six fields") << QStringList { "x", "a,b,c,2,C1,A1" } << true << "a"
                                << "b"
                                << "c" << 2;
    QTest::newRow("three strings, second read") << QStringList { "x", "a,b,c,1,C1,A1", "y" } << true << "a"
                                                << "b"
                                                << "c" << 1;
    QTest::newRow("empty second field") << QStringList { "a,,c,1" } << true << "a"
                                        << ""
                                        << "c" << 1;
    QTest::newRow("seven fields") << QStringList { "a,b,c,1,C1,A1,Z" } << true << "a"
                                  << "b"
                                  << "c" << 1;
    QTest::newRow("kind not a number") << QStringList { "a,b,c,x" } << true << "a"
                                       << "b"
                                       << "c" << 0;
    QTest::newRow("kind empty") << QStringList { "a,b,c," } << true << "a"
                                << "b"
                                << "c" << 0;
    QTest::newRow("kind negative") << QStringList { "a,b,c,-3" } << true << "a"
                                   << "b"
                                   << "c" << -3;
    QTest::newRow("kind with blank") << QStringList { "a,b,c, 1" } << true << "a"
                                     << "b"
                                     << "c" << 1;
    QTest::newRow("kind too large") << QStringList { "a,b,c,99999999999" } << true << "a"
                                    << "b"
                                    << "c" << 0;
    QTest::newRow("three fields, no kind") << QStringList { "a,b,c" } << true << "a"
                                           << "b"
                                           << "c" << 0;
    QTest::newRow("only commas") << QStringList { ",," } << true << ""
                                 << ""
                                 << "" << 0;
    QTest::newRow("fields kept unchanged") << QStringList { "x", " a ,\"b\",c d,1" } << true << " a "
                                           << "\"b\""
                                           << "c d" << 1;
    QTest::newRow("non-ASCII fields")
        << QStringList { QStringLiteral("考试,科目,服务器,1") } << true << QStringLiteral("考试")
        << QStringLiteral("科目") << QStringLiteral("服务器") << 1;
    QTest::newRow("two fields") << QStringList { "a,b" } << false << ""
                                << ""
                                << "" << 0;
    QTest::newRow("one empty string") << QStringList { "" } << false << ""
                                      << ""
                                      << "" << 0;
    QTest::newRow("empty list") << QStringList {} << false << ""
                                << ""
                                << "" << 0;
    QTest::newRow("good first, bad second") << QStringList { "a,b,c,1", "a,b" } << false << ""
                                            << ""
                                            << "" << 0;
    QTest::newRow("semicolons are no separator") << QStringList { "a;b;c;1" } << false << ""
                                                 << ""
                                                 << "" << 0;
}

void tst_Entry::startArgument()
{
    QFETCH(QStringList, params);
    QFETCH(bool, accepted);

    QCOMPARE(TestWindowBase::AnalyzeParamsEx(params), accepted);
    if (!accepted)
    {
        // Nothing stored.
        QVERIFY(QExamData::Instance()->m_strArgField1.isEmpty());
        QVERIFY(QServerData::Instance()->m_strArgField3.isEmpty());
        QCOMPARE(QExamData::Instance()->m_nExamKind, 0);
        return;
    }
    QTEST(QExamData::Instance()->m_strArgField1, "field1");
    QTEST(QExamData::Instance()->m_strArgField2, "field2");
    QTEST(QServerData::Instance()->m_strArgField3, "field3");
    QTEST(QExamData::Instance()->m_nExamKind, "kind");
}

void tst_Entry::windowKindOtherThanOne_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("0") << 0;
    QTest::newRow("2") << 2;
    QTest::newRow("-1") << -1;
}

void tst_Entry::windowKindOtherThanOne()
{
    QFETCH(int, type);
    makeDataDir(m_pDataDir->path(), examInfo(false), false);
    KXStandIn::setDataDir(m_pDataDir->path());
    QExamData::Instance()->m_strArgField1 = QStringLiteral("untouched");
    const int nWidgets = QApplication::allWidgets().size();

    QCOMPARE(QExamWindowBase::GetDesktop({ "x", "a,b,c,1" }, type), static_cast<QWidget*>(nullptr));
    QCOMPARE(QApplication::allWidgets().size(), nWidgets);
    QCOMPARE(QExamData::Instance()->m_strArgField1, QStringLiteral("untouched"));
    QVERIFY(KXStandIn::journal().isEmpty());
}

void tst_Entry::commonStartUp_data()
{
    QTest::addColumn<bool>("userFile");
    QTest::newRow("user information stored") << true;
    QTest::newRow("no user information") << false;
}

void tst_Entry::commonStartUp()
{
    QFETCH(bool, userFile);
    makeDataDir(m_pDataDir->path(), examInfo(false), userFile);
    KXStandIn::setDataDir(m_pDataDir->path());
    SnapshotClock clock;
    KXStandIn::registerDealObject(DEAL_TYPE_SERVER_TIME, &clock);
    QVERIFY(!QBaseDealMgr::m_pDealManager);

    TestWindowBase base;
    base.Initialize({ "x", "a,b,c,1" });

    QCOMPARE(base.m_nEndSteps, 0);
    QCOMPARE(QGlobalData::Instance()->m_nInitFlag, 1);
    const QRect rcScreen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(base.m_nScreenWidth, rcScreen.width());
    QCOMPARE(base.m_nScreenHeight, rcScreen.height());
    QVERIFY(QBaseDealMgr::m_pDealManager);

    // Everything before the start value is in place when the clock receives it.
    QVERIFY(clock.m_bCalled);
    QCOMPARE(clock.m_nInitFlag, 1);
    QCOMPARE(clock.m_nScreenWidth, rcScreen.width());
    QCOMPARE(clock.m_nScreenHeight, rcScreen.height());
    QCOMPARE(clock.m_strUser, userFile ? QStringLiteral("张三") : QString());
    QCOMPARE(clock.m_strExamName, QStringLiteral("造价基础"));
    QVERIFY(clock.m_bBusReady);
    const QVariantList listData = clock.m_data.toList();
    QCOMPARE(listData.size(), 2);
    QCOMPARE(listData.at(0).toInt(), int(DEAL_CMD_INIT_SERVER_TIME));
    QCOMPARE(listData.at(1).userType(), int(QMetaType::ULongLong));
    QCOMPARE(listData.at(1).toULongLong(), QServerData::Instance()->m_ullServerValue);
    QCOMPARE(listData.at(1).toULongLong(), Q_UINT64_C(1700000000000));

    // The start value is the only thing the common start-up sends.
    const QList<KXStandIn::JournalEntry> journal = KXStandIn::journal();
    QCOMPARE(journal.size(), 1);
    QCOMPARE(journal.at(0).kind, KXStandIn::JournalEntry::Command);
    QCOMPARE(journal.at(0).type, int(DEAL_TYPE_SERVER_TIME));
}

void tst_Entry::windowChoice_data()
{
    QTest::addColumn<QByteArray>("examInfo");
    QTest::addColumn<QString>("className");

    QTest::newRow("exam scene") << examInfo(false) << "QExamDesktop";
    QTest::newRow("practice scene") << examInfo(true) << "QDefaultDesktop";
    QTest::newRow("missing file") << QByteArray() << "QExamDesktop";
    QTest::newRow("malformed file") << QByteArray("{\"scene\": {\"exercise\": true") << "QExamDesktop";
    QTest::newRow("array file") << QByteArray("[{\"scene\": {\"exercise\": true}}]") << "QExamDesktop";
}

void tst_Entry::windowChoice()
{
    QFETCH(QByteArray, examInfo);
    QFETCH(QString, className);
    makeDataDir(m_pDataDir->path(), examInfo, false);
    KXStandIn::setDataDir(m_pDataDir->path());
    // A scene left from before must not decide: the entry hands over what the file says.
    QSceneManager::Instance()->UpdateSceneData(
        QJsonObject { { "scene", QJsonObject { { "exercise", true } } } });

    std::unique_ptr<QWidget> pWindow(QExamWindowBase::GetDesktop({ "x", "a,b,c,1" }, 1));
    QVERIFY(pWindow);
    QCOMPARE(QString::fromLatin1(pWindow->metaObject()->className()), className);
    QVERIFY(pWindow->parent() == nullptr);
    QCOMPARE(QGlobalData::Instance()->GetGlobalPtrByType(GLOBAL_PTR_DESKTOP), pWindow.get());
    // Either window is a window base under that class name.
    QVERIFY(pWindow->qt_metacast("QExamWindowBase"));
}

void tst_Entry::refusedArgument_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<bool>("deleteWindow"); // by the host while the warning is open
    QTest::addColumn<QStringList>("kills");

    const QString strPid = QString::number(QCoreApplication::applicationPid());
    const QStringList listExamKills { "kill kxt-sc-" + strPid, "kill kxt-taskbar-" + strPid,
        "kill kxt-exam-" + strPid };
    const QStringList listPracticeKills { "kill kxt-sc-" + strPid, "kill kxt-exam-" + strPid };
    QTest::newRow("exam window, two fields") << "x\na,b" << false << false << listExamKills;
    QTest::newRow("exam window, empty list") << "<empty>" << false << false << listExamKills;
    QTest::newRow("practice window, two fields") << "x\na,b" << true << false << listPracticeKills;
    // The end step needs no window: its kills still go out, then the exit.
    QTest::newRow("exam window deleted meanwhile") << "x\na,b" << false << true << listExamKills;
    QTest::newRow("practice window deleted meanwhile") << "x\na,b" << true << true << listPracticeKills;
}

void tst_Entry::refusedArgument()
{
    QFETCH(QString, args);
    QFETCH(bool, exercise);
    QFETCH(bool, deleteWindow);
    QFETCH(QStringList, kills);
    makeDataDir(m_pDataDir->path(), examInfo(exercise), false);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KX_ENTRY_CHILD", "1");
    env.insert("KX_ENTRY_DATA", m_pDataDir->path());
    env.insert("KX_ENTRY_ARGS", args);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (deleteWindow)
        env.insert("KX_ENTRY_DELETE_WINDOW", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    const QString strOut = QString::fromUtf8(child.readAllStandardOutput());

    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    QVERIFY2(strOut.contains(QStringLiteral("modal: 警告|考试参数错误，直接退出！")), qPrintable(strOut));
    QVERIFY2(!strOut.contains("returned"), qPrintable(strOut));
    QCOMPARE(strOut.contains("deleted a window"), deleteWindow);

    QStringList listJournal;
    for (const QString& strLine : strOut.split('\n'))
    {
        if (strLine.startsWith("journal: "))
            listJournal << strLine.mid(9);
    }
    // The bus is not up yet: the end step leaves out its commands and keeps its kills.
    QCOMPARE(listJournal, kills);
    QVERIFY2(
        strOut.contains(QStringLiteral("shown: warning|警告|考试参数错误，直接退出！")), qPrintable(strOut));
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("KX_ENTRY_CHILD"))
        return runChild(argc, argv);
    QApplication app(argc, argv);
    tst_Entry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_entry.moc"
