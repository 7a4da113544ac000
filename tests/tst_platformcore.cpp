// The stand-in platform's bus, journal, data singletons and data-folder settings.

#include "kxstandin.h"

#include "kxplatformdefs.h"
#include "qbasedealmgr.h"
#include "qbasehtmlmgr.h"
#include "qconfigdata.h"
#include "qdealbase.h"
#include "qdealmanager.h"
#include "qexamdata.h"
#include "qexammanager.h"
#include "qfilemanager.h"
#include "qglobaldata.h"
#include "qlogindata.h"
#include "qparseuserinfojson.h"
#include "qquesbase.h"
#include "qscenebase.h"
#include "qscenemanager.h"
#include "qserverdata.h"
#include "rwpublic.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{

// A handler that keeps what reached it.
class RecordingHandler : public QDealBase
{
public:
    using QDealBase::QDealBase;
    QVariantList listReceived;

protected:
    bool HandleDealData(const QVariant& data) override
    {
        listReceived.append(data);
        return true;
    }
};

QBaseDealMgr* initBus()
{
    QDealManager::Instance()->InitDealManager(1);
    return QBaseDealMgr::m_pDealManager;
}

QList<QObject*> queryLinks(QBaseDealMgr* pBus)
{
    QVariant reply;
    pBus->RequestDealData(DEAL_TYPE_LINK_QUERY, QVariantList { DEAL_TYPE_LINK }, reply);
    return qvariant_cast<QList<QObject*>>(reply);
}

bool serverTime(QObject* pClock, qulonglong& ullValue)
{
    return QMetaObject::invokeMethod(
        pClock, "SLTGetCurServerTime", Qt::DirectConnection, Q_RETURN_ARG(qulonglong, ullValue));
}

QVariant serverStart(const QVariant& value)
{
    return QVariantList { DEAL_CMD_INIT_SERVER_TIME, value };
}

const QByteArray kFullSceneInfo = R"({
  "scene": {"exercise": false, "userDlg": true, "oprtDlg": true, "videoDlg": true, "videoList": false},
  "scenes": [{"taskCode": "T1", "submitBtnName": "交卷", "saveBtnName": "保存", "submitTitle": "剩余时间",
              "showSubmitBtn": true, "showSaveBtn": true}]})";

} // namespace

class tst_PlatformCore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_pDir;

    QString dataPath(const QString& strRelative) const { return m_pDir->filePath(strRelative); }

    // A null content removes the file.
    void writeData(const QString& strRelative, const QByteArray& baContent)
    {
        const QString strPath = dataPath(strRelative);
        if (baContent.isNull())
        {
            QFile::remove(strPath);
            return;
        }
        QDir().mkpath(QFileInfo(strPath).absolutePath());
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(baContent), qint64(baContent.size()));
    }

private slots:
    void init();
    void cleanup();

    void journalLines_data();
    void journalLines();
    void busOrder();
    void registeredHandler_data();
    void registeredHandler();
    void disabledDefault_data();
    void disabledDefault();
    void defaultInterfaces_data();
    void defaultInterfaces();
    void linkQuery_data();
    void linkQuery();
    void linkQueryOverride();
    void serverClock_data();
    void serverClock();
    void serverClockIgnoresBadCommands_data();
    void serverClockIgnoresBadCommands();
    void examOperation();
    void htmlManager_data();
    void htmlManager();

    void sceneManager_data();
    void sceneManager();
    void examManager_data();
    void examManager();
    void fileManager_data();
    void fileManager();
    void settingsAfterReset();
    void downloadPath_data();
    void downloadPath();
    void configStrings_data();
    void configStrings();
    void userInfo_data();
    void userInfo();
    void readJson_data();
    void readJson();
    void resetAll();
    void samples_data();
    void samples();
};

void tst_PlatformCore::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    KXStandIn::setDataDir(m_pDir->path());
    KXStandIn::resetAll();
}

void tst_PlatformCore::cleanup()
{
    KXStandIn::resetAll();
    m_pDir.reset();
}

// ---- bus and journal -------------------------------------------------------------

void tst_PlatformCore::journalLines_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("expected");

    QTest::newRow("command plain int") << "command" << 19 << QVariant(21) << "command 19 21";
    QTest::newRow("command without data") << "command" << 7 << QVariant() << "command 7";
    QTest::newRow("command server time")
        << "command" << 24 << serverStart(QVariant::fromValue<quint64>(1700000000000ULL))
        << "command 24 [28, 1700000000000]";
    QTest::newRow("command json payload")
        << "command" << 10
        << QVariant(QVariantList { 31, QJsonObject { { "user", QStringLiteral("张三") }, { "n", 2 } } })
        << QStringLiteral("command 10 [31, {\"n\":2,\"user\":\"张三\"}]");
    QTest::newRow("command text payload")
        << "command" << 10 << QVariant(QVariantList { 32, QStringLiteral("a\"b") })
        << "command 10 [32, \"a\\\"b\"]";
    QTest::newRow("request link query")
        << "request" << 15 << QVariant(QVariantList { 16 }) << "request 15 [16]";
    QTest::newRow("stop download") << "stop" << 22 << QVariant() << "stop 22";
    QTest::newRow("post window shown") << "post" << 16 << QVariant(QVariantList { 23 }) << "post 16 [23]";
    QTest::newRow("mark") << "mark" << 0 << QVariant(QStringLiteral("closeAllWindows"))
                          << "mark closeAllWindows";
}

void tst_PlatformCore::journalLines()
{
    QFETCH(QString, op);
    QFETCH(int, type);
    QFETCH(QVariant, data);
    QFETCH(QString, expected);

    QBaseDealMgr* pBus = initBus();
    QVERIFY(pBus);
    QDealBase poster(type);
    if (op == QLatin1String("command"))
    {
        pBus->SendDealCommand(type, data);
    }
    else if (op == QLatin1String("request"))
    {
        QVariant reply;
        pBus->RequestDealData(type, data, reply);
    }
    else if (op == QLatin1String("stop"))
    {
        pBus->StopDealObject(type);
    }
    else if (op == QLatin1String("post"))
    {
        poster.PostDealData(data);
    }
    else
    {
        KXStandIn::appendMark(data.toString());
    }

    // One entry: a command that reaches a handler is not journaled a second time.
    QCOMPARE(KXStandIn::journalLines(), QStringList { expected });
    const KXStandIn::JournalEntry entry = KXStandIn::journal().constFirst();
    if (op == QLatin1String("mark"))
    {
        QCOMPARE(entry.kind, KXStandIn::JournalEntry::Mark);
        QCOMPARE(entry.text, data.toString());
    }
    else
    {
        QCOMPARE(entry.type, type);
        QCOMPARE(entry.data, data);
    }
}

void tst_PlatformCore::busOrder()
{
    QVERIFY(!QBaseDealMgr::m_pDealManager);
    QBaseDealMgr* pBus = initBus();
    QCOMPARE(pBus, static_cast<QBaseDealMgr*>(QDealManager::Instance()));

    RecordingHandler window(DEAL_TYPE_WINDOW_REQUEST);
    KXStandIn::registerDealObject(DEAL_TYPE_WINDOW_REQUEST, &window);
    auto* pLink = qobject_cast<QDealBase*>(pBus->GetDealObject(DEAL_TYPE_LINK));
    QVERIFY(pLink);

    QDealManager::Instance()->SendDealCommand(
        DEAL_TYPE_SERVER_TIME, serverStart(QVariant::fromValue<quint64>(5)));
    KXStandIn::appendMark(QStringLiteral("first"));
    pLink->PostDealData(QVariantList { DEAL_CMD_WINDOW_MINIMIZED });
    queryLinks(pBus);
    pBus->SendDealCommand(DEAL_TYPE_WINDOW_REQUEST, QVariantList { DEAL_CMD_ACTIVE_EXIT });
    pBus->StopDealObject(DEAL_TYPE_DOWNLOAD);
    QVERIFY(QMetaObject::invokeMethod(pBus->GetDealObject(DEAL_TYPE_EXAM_OPRT), "SLTHandInPaper"));
    pBus->SendDealCommand(DEAL_TYPE_EXAM_END, QVariant());

    const QStringList listExpected {
        "command 24 [28, 5]",
        "mark first",
        "post 16 [24]",
        "request 15 [16]",
        "command 10 [6]",
        "stop 22",
        "mark examoprt handin",
        "command 7",
    };
    QCOMPARE(KXStandIn::journalLines(), listExpected);
    QCOMPARE(window.listReceived, QVariantList { QVariant(QVariantList { DEAL_CMD_ACTIVE_EXIT }) });

    KXStandIn::clearJournal();
    QVERIFY(KXStandIn::journal().isEmpty());
}

void tst_PlatformCore::registeredHandler_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hasDefault");

    QTest::newRow("link") << 16 << true;
    QTest::newRow("download") << 22 << true;
    QTest::newRow("exam operation") << 23 << true;
    QTest::newRow("server clock") << 24 << true;
    QTest::newRow("window request") << 10 << false;
}

void tst_PlatformCore::registeredHandler()
{
    QFETCH(int, type);
    QFETCH(bool, hasDefault);

    RecordingHandler mine(type);
    KXStandIn::registerDealObject(type, &mine);
    QBaseDealMgr* pBus = initBus();
    QCOMPARE(pBus->GetDealObject(type), static_cast<QObject*>(&mine));

    const QVariant command = QVariantList { 99, QJsonObject { { "k", "v" } } };
    QVERIFY(pBus->SendDealCommand(type, command));
    QCOMPARE(mine.listReceived, QVariantList { command });

    // Unregistered: the default comes with the next start-up of the bus.
    KXStandIn::registerDealObject(type, nullptr);
    QVERIFY(!pBus->GetDealObject(type));
    initBus();
    QObject* pDefault = pBus->GetDealObject(type);
    QCOMPARE(pDefault != nullptr, hasDefault);
    QVERIFY(pDefault != &mine);

    // resetAll forgets the registration without destroying the object.
    KXStandIn::registerDealObject(type, &mine);
    KXStandIn::resetAll();
    initBus();
    QVERIFY(QBaseDealMgr::m_pDealManager->GetDealObject(type) != &mine);
    QCOMPARE(mine.DealType(), type);
}

void tst_PlatformCore::disabledDefault_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("afterInit");

    for (int nType : { 16, 22, 23, 24 })
    {
        QTest::addRow("type %d before start-up", nType) << nType << false;
        QTest::addRow("type %d after start-up", nType) << nType << true;
    }
}

void tst_PlatformCore::disabledDefault()
{
    QFETCH(int, type);
    QFETCH(bool, afterInit);

    if (afterInit)
        initBus();
    KXStandIn::setDefaultHandlerDisabled(type, true);
    QBaseDealMgr* pBus = initBus();

    QVERIFY(!pBus->GetDealObject(type));
    for (int nOther : { 16, 22, 23, 24 })
    {
        if (nOther != type)
            QVERIFY2(pBus->GetDealObject(nOther), qPrintable(QString::number(nOther)));
    }
    // The command still reaches the journal, just no handler.
    QVERIFY(!pBus->SendDealCommand(type, QVariantList { 1 }));
    QCOMPARE(KXStandIn::journalLines(), QStringList { QStringLiteral("command %1 [1]").arg(type) });
}

void tst_PlatformCore::defaultInterfaces_data()
{
    QTest::addColumn<int>("type"); // 15: an object of the link query
    QTest::addColumn<bool>("isSignal");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("returnType");

    const QList<QByteArray> listLinkSignals { "SNLSubmiExercise()", "SNLLoginHMX(const QJsonObject &)",
        "SNLCheckSoftName(const QJsonObject &)", "SNLRefreshData(const QJsonObject &)", "SNLShowScore()" };
    for (const QByteArray& baSignal : listLinkSignals)
    {
        QTest::addRow("link %s", baSignal.constData()) << 16 << true << baSignal << QByteArray("void");
        QTest::addRow("link query %s", baSignal.constData()) << 15 << true << baSignal << QByteArray("void");
    }
    QTest::newRow("download SNLDownloadInfo")
        << 22 << true << QByteArray("SNLDownloadInfo(const QJsonObject &)") << QByteArray("void");
    QTest::newRow("exam operation SNLExitExam")
        << 23 << true << QByteArray("SNLExitExam()") << QByteArray("void");
    QTest::newRow("exam operation SNLShowScore")
        << 23 << true << QByteArray("SNLShowScore()") << QByteArray("void");
    QTest::newRow("exam operation SLTIsSubmited")
        << 23 << false << QByteArray("SLTIsSubmited()") << QByteArray("bool");
    QTest::newRow("exam operation SLTHandInPaper")
        << 23 << false << QByteArray("SLTHandInPaper()") << QByteArray("void");
    QTest::newRow("exam operation SLTSaveAnswer")
        << 23 << false << QByteArray("SLTSaveAnswer()") << QByteArray("void");
    QTest::newRow("server clock SLTGetCurServerTime")
        << 24 << false << QByteArray("SLTGetCurServerTime()") << QByteArray("qulonglong");
}

void tst_PlatformCore::defaultInterfaces()
{
    QFETCH(int, type);
    QFETCH(bool, isSignal);
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, returnType);

    writeData(QStringLiteral("json/ExamData/ExamInfo.json"), R"({"links": [{"name": "A"}]})");
    QBaseDealMgr* pBus = initBus();
    QObject* pObject = nullptr;
    if (type == DEAL_TYPE_LINK_QUERY)
    {
        const QList<QObject*> listLinks = queryLinks(pBus);
        QVERIFY(!listLinks.isEmpty());
        pObject = listLinks.first();
    }
    else
    {
        pObject = pBus->GetDealObject(type);
    }
    QVERIFY(pObject);

    const QMetaObject* pMeta = pObject->metaObject();
    const QByteArray baNormalized = QMetaObject::normalizedSignature(signature.constData());
    const int nIndex = isSignal ? pMeta->indexOfSignal(baNormalized) : pMeta->indexOfSlot(baNormalized);
    QVERIFY2(nIndex >= 0, baNormalized.constData());
    QCOMPARE(QByteArray(pMeta->method(nIndex).typeName()), returnType);
}

void tst_PlatformCore::linkQuery_data()
{
    QTest::addColumn<QByteArray>("examInfo"); // null: no file
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("properties"); // "-": none

    QTest::newRow("plain and direct links")
        << QByteArray(R"({"links": [{"name": "造价软件"}, {"name": "计价软件", "property": "VEQ_DirLink"}]})")
        << QStringList { "造价软件", "计价软件" } << QStringList { "-", "VEQ_DirLink" };
    QTest::newRow("no links") << QByteArray(R"({"exam": {}})") << QStringList() << QStringList();
    QTest::newRow("no exam information") << QByteArray() << QStringList() << QStringList();
    QTest::newRow("entries that are not objects")
        << QByteArray(R"({"links": [1, "x", {"name": "C", "property": 5}]})") << QStringList { "C" }
        << QStringList { "-" };
}

void tst_PlatformCore::linkQuery()
{
    QFETCH(QByteArray, examInfo);
    QFETCH(QStringList, names);
    QFETCH(QStringList, properties);

    writeData(QStringLiteral("json/ExamData/ExamInfo.json"), examInfo);
    QBaseDealMgr* pBus = initBus();

    QVariant reply;
    QVERIFY(pBus->RequestDealData(DEAL_TYPE_LINK_QUERY, QVariantList { DEAL_TYPE_LINK }, reply));
    QCOMPARE(reply.userType(), qMetaTypeId<QList<QObject*>>());
    const QList<QObject*> listLinks = qvariant_cast<QList<QObject*>>(reply);

    QStringList listNames;
    QStringList listProperties;
    for (QObject* pLink : listLinks)
    {
        auto* pDeal = qobject_cast<QDealBase*>(pLink);
        QVERIFY(pDeal);
        QCOMPARE(pDeal->DealType(), int(DEAL_TYPE_LINK));
        QVERIFY(pLink != pBus->GetDealObject(DEAL_TYPE_LINK));
        listNames << pLink->objectName();
        const QVariant property = pLink->property("Property");
        if (property.isValid())
            QCOMPARE(property.userType(), int(QMetaType::QString));
        listProperties << (property.isValid() ? property.toString() : QStringLiteral("-"));
    }
    QCOMPARE(listNames, names);
    QCOMPARE(listProperties, properties);

    // A second start-up hands out the same objects that windows are already wired to.
    initBus();
    QCOMPARE(queryLinks(pBus), listLinks);
}

void tst_PlatformCore::linkQueryOverride()
{
    writeData(QStringLiteral("json/ExamData/ExamInfo.json"), R"({"links": [{"name": "A"}]})");
    QBaseDealMgr* pBus = initBus();
    const QList<QObject*> listDefault = queryLinks(pBus);
    QCOMPARE(listDefault.size(), 1);

    QObject own;
    KXStandIn::setLinkQueryReply(QVariant::fromValue(QList<QObject*> { &own, nullptr }));
    QCOMPARE(queryLinks(pBus), (QList<QObject*> { &own, nullptr }));

    KXStandIn::clearLinkQueryReply();
    QCOMPARE(queryLinks(pBus), listDefault);

    KXStandIn::setDefaultHandlerDisabled(DEAL_TYPE_LINK_QUERY, true);
    QVariant reply = QStringLiteral("stale");
    pBus->RequestDealData(DEAL_TYPE_LINK_QUERY, QVariantList { DEAL_TYPE_LINK }, reply);
    QVERIFY(!reply.isValid());
}

void tst_PlatformCore::serverClock_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<quint64>("start");

    QTest::newRow("unsigned 64-bit") << QVariant::fromValue<quint64>(1700000000000ULL)
                                     << quint64(1700000000000ULL);
    QTest::newRow("zero") << QVariant::fromValue<quint64>(0) << quint64(0);
    QTest::newRow("plain int") << QVariant(5000) << quint64(5000);
    QTest::newRow("json number") << QVariant(1.7e12) << quint64(1700000000000ULL);
    QTest::newRow("beyond 32 bits") << QVariant::fromValue<quint64>(1ULL << 40) << quint64(1ULL << 40);
}

void tst_PlatformCore::serverClock()
{
    QFETCH(QVariant, payload);
    QFETCH(quint64, start);

    QBaseDealMgr* pBus = initBus();
    QObject* pClock = pBus->GetDealObject(DEAL_TYPE_SERVER_TIME);
    QVERIFY(pClock);
    qulonglong ullNow = 1;
    QVERIFY(serverTime(pClock, ullNow));
    QCOMPARE(ullNow, qulonglong(0));

    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(pBus->SendDealCommand(DEAL_TYPE_SERVER_TIME, serverStart(payload)));
    QVERIFY(serverTime(pClock, ullNow));
    QVERIFY2(
        ullNow >= start && ullNow <= start + quint64(elapsed.elapsed()), qPrintable(QString::number(ullNow)));
    QTRY_VERIFY(serverTime(pClock, ullNow) && ullNow > start);

    // A later start value replaces the earlier one.
    const quint64 ullLater = start + 3600000;
    elapsed.restart();
    QVERIFY(pBus->SendDealCommand(DEAL_TYPE_SERVER_TIME, serverStart(QVariant::fromValue(ullLater))));
    QVERIFY(serverTime(pClock, ullNow));
    QVERIFY(ullNow >= ullLater && ullNow <= ullLater + quint64(elapsed.elapsed()));
}

void tst_PlatformCore::serverClockIgnoresBadCommands_data()
{
    QTest::addColumn<QVariant>("command");

    QTest::newRow("no payload") << QVariant(QVariantList { DEAL_CMD_INIT_SERVER_TIME });
    QTest::newRow("other command") << QVariant(QVariantList { DEAL_CMD_DOWNLOAD_FILE, 5 });
    QTest::newRow("negative") << QVariant(QVariantList { DEAL_CMD_INIT_SERVER_TIME, -5 });
    QTest::newRow("text") << QVariant(QVariantList { DEAL_CMD_INIT_SERVER_TIME, QStringLiteral("abc") });
    QTest::newRow("json object") << QVariant(
        QVariantList { DEAL_CMD_INIT_SERVER_TIME, QJsonObject { { "t", 1 } } });
    QTest::newRow("plain int") << QVariant(DEAL_CMD_INIT_SERVER_TIME);
    QTest::newRow("empty") << QVariant();
}

void tst_PlatformCore::serverClockIgnoresBadCommands()
{
    QFETCH(QVariant, command);

    QBaseDealMgr* pBus = initBus();
    QObject* pClock = pBus->GetDealObject(DEAL_TYPE_SERVER_TIME);
    QVERIFY(pClock);
    qulonglong ullNow = 1;

    QVERIFY(!pBus->SendDealCommand(DEAL_TYPE_SERVER_TIME, command));
    QVERIFY(serverTime(pClock, ullNow));
    QCOMPARE(ullNow, qulonglong(0));

    const quint64 ullStart = 1000000;
    QElapsedTimer elapsed;
    elapsed.start();
    pBus->SendDealCommand(DEAL_TYPE_SERVER_TIME, serverStart(QVariant::fromValue(ullStart)));
    QVERIFY(!pBus->SendDealCommand(DEAL_TYPE_SERVER_TIME, command));
    QVERIFY(serverTime(pClock, ullNow));
    QVERIFY2(ullNow >= ullStart && ullNow <= ullStart + quint64(elapsed.elapsed()),
        qPrintable(QString::number(ullNow)));
}

void tst_PlatformCore::examOperation()
{
    QBaseDealMgr* pBus = initBus();
    QObject* pOprt = pBus->GetDealObject(DEAL_TYPE_EXAM_OPRT);
    QVERIFY(pOprt);
    const auto isSubmitted = [&pOprt]
    {
        bool bSubmitted = false;
        const bool bCalled = QMetaObject::invokeMethod(
            pOprt, "SLTIsSubmited", Qt::DirectConnection, Q_RETURN_ARG(bool, bSubmitted));
        return bCalled && bSubmitted;
    };
    QVERIFY(!isSubmitted());

    QVERIFY(QMetaObject::invokeMethod(pOprt, "SLTSaveAnswer"));
    QVERIFY(!isSubmitted());
    QVERIFY(QMetaObject::invokeMethod(pOprt, "SLTHandInPaper"));
    QVERIFY(isSubmitted());
    QVERIFY(KXStandIn::defaultPaperHandedIn());
    QCOMPARE(KXStandIn::journalLines(), (QStringList { "mark examoprt save", "mark examoprt handin" }));

    KXStandIn::resetAll();
    QVERIFY(!KXStandIn::defaultPaperHandedIn());
    pOprt = initBus()->GetDealObject(DEAL_TYPE_EXAM_OPRT);
    QVERIFY(!isSubmitted());
    KXStandIn::setDefaultPaperHandedIn(true);
    QVERIFY(isSubmitted());
}

void tst_PlatformCore::htmlManager_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void tst_PlatformCore::htmlManager()
{
    QFETCH(bool, enabled);

    KXStandIn::setHtmlManagerEnabled(enabled);
    QVERIFY(!QBaseHtmlMgr::m_pDealManager);
    initBus();
    QCOMPARE(QBaseHtmlMgr::m_pDealManager != nullptr, enabled);
    const QPointer<QBaseHtmlMgr> pManager = QBaseHtmlMgr::m_pDealManager;
    initBus();
    QCOMPARE(QBaseHtmlMgr::m_pDealManager, pManager.data());

    KXStandIn::resetAll();
    QVERIFY(!QBaseHtmlMgr::m_pDealManager);
    QVERIFY(!pManager);
    // The switch is part of what resetAll forgets.
    initBus();
    QVERIFY(QBaseHtmlMgr::m_pDealManager);
}

// ---- data singletons -------------------------------------------------------------

void tst_PlatformCore::sceneManager_data()
{
    QTest::addColumn<QByteArray>("examInfo");
    QTest::addColumn<QString>("flags"); // exercise, user, oprt, video, video list
    QTest::addColumn<QString>("taskCode");
    QTest::addColumn<bool>("hasScene");
    QTest::addColumn<QStringList>("texts"); // submit button, save button, title
    QTest::addColumn<bool>("showSubmit");
    QTest::addColumn<bool>("showSave");

    QTest::newRow("full exam") << kFullSceneInfo << "01110"
                               << "T1" << true << QStringList { "交卷", "保存", "剩余时间" } << true << true;
    QTest::newRow("unknown task code") << kFullSceneInfo << "01110"
                                       << "T9" << false << QStringList() << false << false;
    QTest::newRow("practice flag only") << QByteArray(R"({"scene": {"exercise": true}})") << "10000"
                                        << "T1" << false << QStringList() << false << false;
    QTest::newRow("scene list without flags")
        << QByteArray(R"({"scenes": [{"taskCode": "T2", "submitBtnName": "提交"}]})") << "00000"
        << "T2" << true << QStringList { "提交", "", "" } << true << false;
    QTest::newRow("flags that are not booleans")
        << QByteArray(R"({"scene": {"exercise": "true", "userDlg": 1, "oprtDlg": null}})") << "00000"
        << "T1" << false << QStringList() << false << false;
    QTest::newRow("first entry of a task code")
        << QByteArray(R"({"scenes": [{"taskCode": "T1", "submitBtnName": "甲", "showSubmitBtn": false},
                                     {"taskCode": "T1", "submitBtnName": "乙"}, 7]})")
        << "00000"
        << "T1" << true << QStringList { "甲", "", "" } << false << false;
    QTest::newRow("empty object") << QByteArray("{}") << "00000"
                                  << "T1" << false << QStringList() << false << false;
}

void tst_PlatformCore::sceneManager()
{
    QFETCH(QByteArray, examInfo);
    QFETCH(QString, flags);
    QFETCH(QString, taskCode);
    QFETCH(bool, hasScene);
    QFETCH(QStringList, texts);
    QFETCH(bool, showSubmit);
    QFETCH(bool, showSave);

    QSceneManager* pScenes = QSceneManager::Instance();
    // What an earlier update left must not survive the next one.
    pScenes->UpdateSceneData(QJsonDocument::fromJson(R"({
        "scene": {"exercise": true, "userDlg": true, "oprtDlg": true, "videoDlg": true, "videoList": true},
        "scenes": [{"taskCode": "T1", "submitBtnName": "旧", "showSubmitBtn": false, "showSaveBtn": true},
                   {"taskCode": "T9", "submitBtnName": "旧"}]})")
                                 .object());

    const QJsonDocument doc = QJsonDocument::fromJson(examInfo);
    QVERIFY(doc.isObject());
    pScenes->UpdateSceneData(doc.object());

    const QString strFlags = QString::number(pScenes->IsExerciseScene())
        + QString::number(pScenes->IsUserDlgVisible()) + QString::number(pScenes->IsOprtDlgVisible())
        + QString::number(pScenes->IsVidoeDlgVisible()) + QString::number(pScenes->IsVideoListVisible());
    QCOMPARE(strFlags, flags);

    QSceneBase* pScene = pScenes->GetSceneByIndex(taskCode);
    QCOMPARE(pScene != nullptr, hasScene);
    if (!pScene)
        return;
    QCOMPARE((QStringList { pScene->GetSubmitBtnName(), pScene->GetSaveBtnName(), pScene->GetSubmitTitle() }),
        texts);
    QCOMPARE(pScene->m_bShowSubmitBtn, showSubmit);
    QCOMPARE(pScene->m_bShowSaveBtn, showSave);
}

void tst_PlatformCore::examManager_data()
{
    QTest::addColumn<QByteArray>("examInfo"); // null: no file
    QTest::addColumn<QByteArray>("paper"); // null: no file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("taskCode");
    QTest::addColumn<QString>("flags"); // layout video, limit enter times, server countdown
    QTest::addColumn<quint64>("serverTime"); // 0: the local clock
    QTest::addColumn<qint64>("endOffset"); // end time less server time, ms
    QTest::addColumn<QStringList>("questions"); // "id title"

    const QByteArray baPaper = R"({"code": 0, "data": {"questions": [
        {"id": "q1", "title": "综合单价包括哪些费用？"}, 3, {"id": 7, "title": "工程量清单"}, {"title": "无编号"}]}})";

    QTest::newRow("end time given") << QByteArray(
        R"({"exam": {"name": "期末考试", "taskCode": "T1", "layoutVideoDlg": true,
                         "limitEnterTimes": true, "serverCountDown": true, "serverTime": 1700000000000,
                         "endTime": 1700000600000, "durationSeconds": 60}})")
                                    << baPaper << "期末考试"
                                    << "T1"
                                    << "111" << quint64(1700000000000ULL) << qint64(600000)
                                    << QStringList { "q1 综合单价包括哪些费用？", "7 工程量清单", " 无编号" };
    QTest::newRow("duration") << QByteArray(
        R"({"exam": {"name": "测验", "serverCountDown": true, "serverTime": 1000, "durationSeconds": 60}})")
                              << QByteArray(R"({"data": {"questions": []}})") << "测验"
                              << ""
                              << "001" << quint64(1000) << qint64(60000) << QStringList();
    QTest::newRow("default duration")
        << QByteArray(R"({"exam": {"serverTime": 1000, "endTime": 0}})") << QByteArray() << ""
        << ""
        << "000" << quint64(1000) << qint64(5400000) << QStringList();
    QTest::newRow("zero duration") << QByteArray(R"({"exam": {"serverTime": 1000, "durationSeconds": 0}})")
                                   << QByteArray() << ""
                                   << ""
                                   << "000" << quint64(1000) << qint64(0) << QStringList();
    QTest::newRow("local clock") << QByteArray(R"({"exam": {"serverTime": 0, "durationSeconds": 10}})")
                                 << baPaper << ""
                                 << ""
                                 << "000" << quint64(0) << qint64(10000)
                                 << QStringList { "q1 综合单价包括哪些费用？", "7 工程量清单", " 无编号" };
    QTest::newRow("no files") << QByteArray() << QByteArray() << ""
                              << ""
                              << "000" << quint64(0) << qint64(5400000) << QStringList();
    QTest::newRow("paper without data") << QByteArray("{}") << QByteArray(R"({"code": 0})") << ""
                                        << ""
                                        << "000" << quint64(0) << qint64(5400000) << QStringList();
}

void tst_PlatformCore::examManager()
{
    QFETCH(QByteArray, examInfo);
    QFETCH(QByteArray, paper);
    QFETCH(QString, name);
    QFETCH(QString, taskCode);
    QFETCH(QString, flags);
    QFETCH(quint64, serverTime);
    QFETCH(qint64, endOffset);
    QFETCH(QStringList, questions);

    const QString strInfo = QStringLiteral("json/ExamData/ExamInfo.json");
    const QString strPaper = QStringLiteral("json/ExamData/PaperInfo.json");
    // A first exam, so that the second load has to replace it.
    writeData(
        strInfo, R"({"exam": {"name": "旧", "taskCode": "T0", "layoutVideoDlg": true, "limitEnterTimes": true,
                          "serverCountDown": true, "serverTime": 5, "endTime": 9}})");
    writeData(strPaper, R"({"data": {"questions": [{"id": "old1"}, {"id": "old2"}]}})");
    QExamManager* pManager = QExamManager::Instance();
    pManager->InitExamManager();

    writeData(strInfo, examInfo);
    writeData(strPaper, paper);
    const quint64 ullBefore = quint64(QDateTime::currentMSecsSinceEpoch());
    pManager->InitExamManager();
    const quint64 ullAfter = quint64(QDateTime::currentMSecsSinceEpoch());

    const QExamData* pExam = QExamData::Instance();
    QCOMPARE(pExam->GetExamName(), name);
    QCOMPARE(pExam->GetTaskCode(), taskCode);
    QCOMPARE(QString::number(pExam->m_bLayoutVideoDlg) + QString::number(pExam->m_bLimitEnterTimes)
            + QString::number(pExam->m_bServerCountDown),
        flags);
    const quint64 ullServer = QServerData::Instance()->m_ullServerValue;
    if (serverTime == 0)
        QVERIFY2(ullServer >= ullBefore && ullServer <= ullAfter, qPrintable(QString::number(ullServer)));
    else
        QCOMPARE(ullServer, serverTime);
    QCOMPARE(qint64(pExam->m_ullExamEndTime - ullServer), endOffset);

    QList<QQuesBase*> listQuestions;
    pManager->GetAllQuestions(listQuestions);
    QStringList listTexts;
    for (const QQuesBase* pQuestion : listQuestions)
        listTexts << pQuestion->GetQuestionId() + QLatin1Char(' ') + pQuestion->GetQuestionText();
    QCOMPARE(listTexts, questions);
}

void tst_PlatformCore::fileManager_data()
{
    QTest::addColumn<QByteArray>("platformJson"); // null: no file
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("override"); // invalid: none
    QTest::addColumn<QString>("expected"); // "{data}" stands for the data folder

    const QByteArray baNone;
    const QVariant none;
    QTest::newRow("exam information default")
        << baNone << "examInfo" << none << "{data}/json/ExamData/ExamInfo.json";
    QTest::newRow("exam paper default")
        << baNone << "examPaper" << none << "{data}/json/ExamData/PaperInfo.json";
    QTest::newRow("page default") << baNone << "examHtml" << none << "{data}/../page/index.html";
    QTest::newRow("user file default")
        << baNone << "userFile" << none << "{data}/json/UserData/UserInfo.json";
    QTest::newRow("user photo default")
        << baNone << "userImage" << none << "{data}/json/UserData/UserImage.jpg";
    QTest::newRow("main process default") << baNone << "mainProcess" << none << "kxplatform-main";
    QTest::newRow("sc process default") << baNone << "scProcess" << none << "kxsc-client";
    QTest::newRow("taskbar default") << baNone << "taskbarExe" << none << "kxtaskbar";
    QTest::newRow("exam process default") << baNone << "examProcess" << none << "kxexam-proc";
    QTest::newRow("relative setting")
        << QByteArray(R"({"examInfo": "info/./a.json"})") << "examInfo" << none << "{data}/info/a.json";
    QTest::newRow("absolute setting") << QByteArray(R"({"examPaper": "/opt/exam/paper.json"})") << "examPaper"
                                      << none << "/opt/exam/paper.json";
    QTest::newRow("page address kept") << QByteArray(R"({"examHtml": "http://127.0.0.1:8080/index.html"})")
                                       << "examHtml" << none << "http://127.0.0.1:8080/index.html";
    QTest::newRow("process name not a path")
        << QByteArray(R"({"scProcess": "my-sc"})") << "scProcess" << none << "my-sc";
    QTest::newRow("override wins") << QByteArray(R"({"userFile": "a.json"})") << "userFile"
                                   << QVariant(QStringLiteral("b/c.json")) << "{data}/b/c.json";
    QTest::newRow("empty override") << baNone << "userImage" << QVariant(QString()) << "";
    QTest::newRow("process override")
        << baNone << "mainProcess" << QVariant(QStringLiteral("sleep")) << "sleep";
    QTest::newRow("non-string value")
        << QByteArray(R"({"examInfo": 5})") << "examInfo" << none << "{data}/json/ExamData/ExamInfo.json";
    QTest::newRow("malformed platform.json") << QByteArray(R"({"examInfo": "x.json")") << "examInfo" << none
                                             << "{data}/json/ExamData/ExamInfo.json";
}

void tst_PlatformCore::fileManager()
{
    QFETCH(QByteArray, platformJson);
    QFETCH(QString, key);
    QFETCH(QVariant, override);
    QFETCH(QString, expected);

    using Getter = QString (QFileManager::*)() const;
    static const QHash<QString, Getter> s_hashGetters {
        { "examInfo", &QFileManager::GetExamInfoPath },
        { "examPaper", &QFileManager::GetExamPaperPath },
        { "examHtml", &QFileManager::GetExamHtmlPath },
        { "userFile", &QFileManager::GetUserFilePath },
        { "userImage", &QFileManager::GetUserImagePath },
        { "mainProcess", &QFileManager::GetMainProcessName },
        { "scProcess", &QFileManager::GetSCProcessName },
        { "taskbarExe", &QFileManager::GetTaskbarExeName },
        { "examProcess", &QFileManager::GetExamProcessName },
    };
    QVERIFY(s_hashGetters.contains(key));

    writeData(QStringLiteral("platform.json"), platformJson);
    KXStandIn::setDataDir(m_pDir->path()); // reads platform.json again
    if (override.isValid())
        KXStandIn::setSetting(key, override.toString());

    QString strExpected = expected;
    if (strExpected.contains(QLatin1String("{data}")))
        strExpected = QDir::cleanPath(strExpected.replace(QLatin1String("{data}"), m_pDir->path()));
    QCOMPARE((QFileManager::Instance()->*s_hashGetters.value(key))(), strExpected);
}

void tst_PlatformCore::settingsAfterReset()
{
    writeData(QStringLiteral("platform.json"), R"({"examInfo": "first.json"})");
    KXStandIn::setDataDir(m_pDir->path());
    KXStandIn::setSetting(QStringLiteral("examInfo"), QStringLiteral("override.json"));
    QCOMPARE(KXStandIn::setting(QStringLiteral("examInfo")), QStringLiteral("override.json"));

    // resetAll drops the override and reads the data folder's files again.
    writeData(QStringLiteral("platform.json"), R"({"examInfo": "second.json"})");
    KXStandIn::resetAll();
    QCOMPARE(KXStandIn::dataDir(), QDir::cleanPath(m_pDir->path()));
    QCOMPARE(KXStandIn::setting(QStringLiteral("examInfo")), QStringLiteral("second.json"));
    QCOMPARE(QFileManager::Instance()->GetExamInfoPath(), dataPath(QStringLiteral("second.json")));
}

void tst_PlatformCore::downloadPath_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("absolute");

    QTest::newRow("relative") << "dl/inner" << false;
    QTest::newRow("absolute") << "abs/Download" << true;
}

void tst_PlatformCore::downloadPath()
{
    QFETCH(QString, setting);
    QFETCH(bool, absolute);

    const QString strExpected = dataPath(setting);
    KXStandIn::setSetting(QStringLiteral("downloadDir"), absolute ? strExpected : setting);
    QVERIFY(!QFileInfo::exists(strExpected));
    QCOMPARE(QGlobalData::Instance()->GetDownloadPath(), strExpected);
    QVERIFY(QFileInfo(strExpected).isDir());
    // Asking again with the folder present gives the same.
    QCOMPARE(QGlobalData::Instance()->GetDownloadPath(), strExpected);
}

void tst_PlatformCore::configStrings_data()
{
    QTest::addColumn<QByteArray>("configJson"); // null: no file
    QTest::addColumn<QVariant>("override"); // invalid: none
    QTest::addColumn<bool>("removeOverride");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    const QVariant none;
    const QByteArray baFile = R"({"试卷预览": "http://127.0.0.1/file.html", "其他": "x"})";
    QTest::newRow("from file") << baFile << none << false << true << "http://127.0.0.1/file.html";
    QTest::newRow("not configured") << QByteArray(R"({"其他": "x"})") << none << false << false
                                    << "untouched";
    QTest::newRow("no file") << QByteArray() << none << false << false << "untouched";
    QTest::newRow("override") << QByteArray() << QVariant("o.html") << false << true << "o.html";
    QTest::newRow("override over file") << baFile << QVariant("o.html") << false << true << "o.html";
    QTest::newRow("removed override falls back to file")
        << baFile << QVariant("o.html") << true << true << "http://127.0.0.1/file.html";
    QTest::newRow("removed override without file")
        << QByteArray() << QVariant("o.html") << true << false << "untouched";
    QTest::newRow("non-string value")
        << QByteArray(R"({"试卷预览": 3})") << none << false << false << "untouched";
    QTest::newRow("empty string configured")
        << QByteArray(R"({"试卷预览": ""})") << none << false << true << "";
}

void tst_PlatformCore::configStrings()
{
    QFETCH(QByteArray, configJson);
    QFETCH(QVariant, override);
    QFETCH(bool, removeOverride);
    QFETCH(bool, found);
    QFETCH(QString, value);

    const QString strKey = QStringLiteral("试卷预览");
    writeData(QStringLiteral("config.json"), configJson);
    KXStandIn::setDataDir(m_pDir->path());
    if (override.isValid())
        KXStandIn::setConfigString(strKey, override.toString());
    if (removeOverride)
        KXStandIn::removeConfigString(strKey);

    QString strValue = QStringLiteral("untouched");
    QCOMPARE(QConfigData::Instance()->GetStringByIndex(strKey, strValue), found);
    QCOMPARE(strValue, value);
}

void tst_PlatformCore::userInfo_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("shown");

    QTest::newRow("name and account") << QByteArray(R"({"name": "张三", "account": "zhangsan01"})") << "张三"
                                      << "zhangsan01"
                                      << "张三";
    QTest::newRow("empty name") << QByteArray(R"({"name": "", "account": "lisi02"})") << ""
                                << "lisi02"
                                << "lisi02";
    QTest::newRow("name missing") << QByteArray(R"({"account": "wangwu"})") << ""
                                  << "wangwu"
                                  << "wangwu";
    // Nothing readable: what was known stays.
    QTest::newRow("no file") << QByteArray() << "旧名"
                             << "old"
                             << "旧名";
    QTest::newRow("malformed") << QByteArray(R"({"name": "张三")") << "旧名"
                               << "old"
                               << "旧名";
    QTest::newRow("array") << QByteArray(R"([{"name": "张三"}])") << "旧名"
                           << "old"
                           << "旧名";
}

void tst_PlatformCore::userInfo()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, account);
    QFETCH(QString, shown);

    QLoginData* pLogin = QLoginData::Instance();
    pLogin->m_strUserName = QStringLiteral("旧名");
    pLogin->m_strAccount = QStringLiteral("old");
    writeData(QStringLiteral("user.json"), content);

    {
        QParseUserInfoJson parser(dataPath(QStringLiteral("user.json")));
    }
    QCOMPARE(pLogin->m_strUserName, name);
    QCOMPARE(pLogin->m_strAccount, account);
    QCOMPARE(pLogin->GetUserNameOrAccount(), shown);
}

void tst_PlatformCore::readJson_data()
{
    QTest::addColumn<QString>("kind"); // file, folder, missing, empty path
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("small file") << "file" << QByteArray(R"({"a": 1})");
    QTest::newRow("empty file") << "file" << QByteArray("");
    QTest::newRow("bytes with nul") << "file" << QByteArray("{\0}\xff", 4);
    QByteArray baLarge;
    const QByteArray baChunk = R"({"id": "q", "title": "工程量清单综合单价分析"},)";
    baLarge.reserve(24 * 1024 * 1024 + baChunk.size());
    baLarge.append('[');
    while (baLarge.size() < 24 * 1024 * 1024)
        baLarge.append(baChunk);
    baLarge.append("{}]");
    QTest::newRow("large file") << "file" << baLarge;
    QTest::newRow("folder") << "folder" << QByteArray();
    QTest::newRow("missing") << "missing" << QByteArray();
    QTest::newRow("empty path") << "empty path" << QByteArray();
}

void tst_PlatformCore::readJson()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);

    QString strPath;
    if (kind == QLatin1String("file"))
    {
        writeData(QStringLiteral("data.json"), content);
        strPath = dataPath(QStringLiteral("data.json"));
    }
    else if (kind == QLatin1String("folder"))
    {
        strPath = dataPath(QStringLiteral("folder.json"));
        QVERIFY(QDir().mkpath(strPath));
    }
    else if (kind == QLatin1String("missing"))
    {
        strPath = dataPath(QStringLiteral("missing.json"));
    }

    QByteArray baData("previous content");
    RWReadJson(strPath, baData);
    QCOMPARE(baData.size(), content.size());
    QVERIFY(baData == content);
}

void tst_PlatformCore::resetAll()
{
    writeData(QStringLiteral("json/ExamData/ExamInfo.json"),
        R"({"links": [{"name": "A"}], "exam": {"name": "考"}})");
    writeData(QStringLiteral("json/ExamData/PaperInfo.json"), R"({"data": {"questions": [{"id": "q1"}]}})");

    RecordingHandler mine(DEAL_TYPE_EXAM_OPRT);
    KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, &mine);
    KXStandIn::setDefaultHandlerDisabled(DEAL_TYPE_SERVER_TIME, true);
    QObject own;
    KXStandIn::setLinkQueryReply(QVariant::fromValue(QList<QObject*> { &own }));
    KXStandIn::setHtmlManagerEnabled(false);
    KXStandIn::setDefaultPaperHandedIn(true);
    KXStandIn::setSetting(QStringLiteral("scProcess"), QStringLiteral("other-sc"));
    KXStandIn::setConfigString(QStringLiteral("试卷预览"), QStringLiteral("p.html"));

    QBaseDealMgr* pBus = initBus();
    const QPointer<QObject> pLink = pBus->GetDealObject(DEAL_TYPE_LINK);
    KXStandIn::clearLinkQueryReply();
    const QPointer<QObject> pQueried = queryLinks(pBus).value(0);
    KXStandIn::setLinkQueryReply(QVariant::fromValue(QList<QObject*> { &own }));
    QVERIFY(pLink && pQueried);
    QExamManager::Instance()->InitExamManager();
    QSceneManager::Instance()->UpdateSceneData(
        QJsonObject { { "scene", QJsonObject { { "exercise", true } } },
            { "scenes", QJsonArray { QJsonObject { { "taskCode", "" } } } } });
    QVERIFY(QSceneManager::Instance()->GetSceneByIndex(QString()));

    QExamData* pExam = QExamData::Instance();
    pExam->m_strArgField1 = QStringLiteral("a");
    pExam->m_strArgField2 = QStringLiteral("b");
    pExam->m_nExamKind = 1;
    QServerData::Instance()->m_strArgField3 = QStringLiteral("c");
    QLoginData::Instance()->m_strUserName = QStringLiteral("张三");
    QGlobalData* pGlobal = QGlobalData::Instance();
    pGlobal->m_nInitFlag = 1;
    pGlobal->m_nScreenWidth = 1920;
    pGlobal->m_nScreenHeight = 1080;
    pGlobal->SetGlobalPtrByType(GLOBAL_PTR_DESKTOP, &own);
    KXStandIn::appendMark(QStringLiteral("x"));

    const QString strDataDir = KXStandIn::dataDir();
    KXStandIn::resetAll();

    QVERIFY(!QBaseDealMgr::m_pDealManager);
    QVERIFY(!QBaseHtmlMgr::m_pDealManager);
    QVERIFY(!pLink);
    QVERIFY(!pQueried);
    QVERIFY(KXStandIn::journal().isEmpty());
    QVERIFY(!KXStandIn::defaultPaperHandedIn());
    QCOMPARE(KXStandIn::dataDir(), strDataDir);
    QCOMPARE(QFileManager::Instance()->GetSCProcessName(), QStringLiteral("kxsc-client"));
    QString strValue;
    QVERIFY(!QConfigData::Instance()->GetStringByIndex(QStringLiteral("试卷预览"), strValue));

    QCOMPARE(pExam->m_strArgField1, QString());
    QCOMPARE(pExam->m_strArgField2, QString());
    QCOMPARE(pExam->m_nExamKind, 0);
    QCOMPARE(pExam->GetExamName(), QString());
    QCOMPARE(pExam->m_ullExamEndTime, quint64(0));
    QCOMPARE(QServerData::Instance()->m_strArgField3, QString());
    QCOMPARE(QServerData::Instance()->m_ullServerValue, quint64(0));
    QCOMPARE(QLoginData::Instance()->GetUserNameOrAccount(), QString());
    QCOMPARE(pGlobal->m_nInitFlag, 0);
    QCOMPARE(pGlobal->m_nScreenWidth, 0);
    QCOMPARE(pGlobal->m_nScreenHeight, 0);
    QVERIFY(!pGlobal->GetGlobalPtrByType(GLOBAL_PTR_DESKTOP));
    QVERIFY(!QSceneManager::Instance()->IsExerciseScene());
    QVERIFY(!QSceneManager::Instance()->GetSceneByIndex(QString()));
    QList<QQuesBase*> listQuestions;
    QExamManager::Instance()->GetAllQuestions(listQuestions);
    QVERIFY(listQuestions.isEmpty());

    // Registrations, switches and the reply override are gone: the next start-up gives the defaults.
    pBus = initBus();
    QVERIFY(pBus->GetDealObject(DEAL_TYPE_EXAM_OPRT) && pBus->GetDealObject(DEAL_TYPE_EXAM_OPRT) != &mine);
    QVERIFY(pBus->GetDealObject(DEAL_TYPE_SERVER_TIME));
    QVERIFY(QBaseHtmlMgr::m_pDealManager);
    const QList<QObject*> listLinks = queryLinks(pBus);
    QCOMPARE(listLinks.size(), 1);
    QCOMPARE(listLinks.first()->objectName(), QStringLiteral("A"));
}

void tst_PlatformCore::samples_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("exercise");

    QTest::newRow("exam") << "exam" << false;
    QTest::newRow("practice") << "practice" << true;
}

void tst_PlatformCore::samples()
{
    QFETCH(QString, folder);
    QFETCH(bool, exercise);

    KXStandIn::setDataDir(QStringLiteral(KX_SAMPLES_DIR) + QLatin1Char('/') + folder);
    KXStandIn::resetAll();
    QFileManager* pFiles = QFileManager::Instance();

    const QJsonObject jsonInfo = QJsonDocument::fromJson(
        [&]
        {
            QByteArray ba;
            RWReadJson(pFiles->GetExamInfoPath(), ba);
            return ba;
        }())
                                     .object();
    QVERIFY(!jsonInfo.isEmpty());
    QSceneManager* pScenes = QSceneManager::Instance();
    pScenes->UpdateSceneData(jsonInfo);
    QCOMPARE(pScenes->IsExerciseScene(), exercise);
    // The exam sample shows every panel, the practice sample none.
    QCOMPARE(pScenes->IsUserDlgVisible(), !exercise);
    QCOMPARE(pScenes->IsOprtDlgVisible(), !exercise);
    QCOMPARE(pScenes->IsVidoeDlgVisible(), !exercise);

    QExamManager::Instance()->InitExamManager();
    QVERIFY(!QExamData::Instance()->GetExamName().isEmpty());
    QList<QQuesBase*> listQuestions;
    QExamManager::Instance()->GetAllQuestions(listQuestions);
    QVERIFY(!listQuestions.isEmpty());
    for (const QQuesBase* pQuestion : qAsConst(listQuestions))
    {
        QVERIFY(!pQuestion->GetQuestionId().isEmpty());
        QVERIFY(!pQuestion->GetQuestionText().isEmpty());
    }
    QVERIFY(QDir().exists(pFiles->GetUserFilePath()));
    {
        QParseUserInfoJson parser(pFiles->GetUserFilePath());
    }
    QCOMPARE(QLoginData::Instance()->GetUserNameOrAccount(), QStringLiteral("张三"));
    QVERIFY(QFileInfo(pFiles->GetExamHtmlPath()).isFile());

    if (exercise)
        return;
    // The exam sample drives the hand-in panel, the photo and the link dialogs.
    QVERIFY(QExamData::Instance()->m_bServerCountDown);
    QVERIFY(QExamData::Instance()->m_bLayoutVideoDlg);
    QVERIFY(pScenes->GetSceneByIndex(QExamData::Instance()->GetTaskCode()));
    const QImage photo(pFiles->GetUserImagePath());
    QVERIFY(!photo.isNull());
    QList<QObject*> listLinks = queryLinks(initBus());
    QVERIFY(listLinks.size() >= 4);
    int nDirect = 0;
    for (const QObject* pLink : listLinks)
        nDirect += pLink->property("Property").toString() == QLatin1String("VEQ_DirLink");
    QCOMPARE(nDirect, 1);
}

QTEST_MAIN(tst_PlatformCore)
#include "tst_platformcore.moc"
