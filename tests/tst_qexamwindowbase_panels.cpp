// The window base's side panels, its countdown choice and its requests.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "qcountdown.h"
#include "qdealmanager.h"
#include "qdialogbase.h"
#include "qexamdata.h"
#include "qexamwindowbase.h"
#include "qscenemanager.h"
#include "qsubmitdlg.h"
#include "quserdlg.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace
{

class TestWindowBase : public QExamWindowBase
{
public:
    using QExamWindowBase::ActiveExitExam;
    using QExamWindowBase::CheckSoftExist;
    using QExamWindowBase::CreateExamWindow;
    using QExamWindowBase::GetExamTimeCount;
    using QExamWindowBase::InitExamWindow;
    using QExamWindowBase::LoginHMX;
    using QExamWindowBase::m_nScreenHeight;
    using QExamWindowBase::m_nVideoHeight;
    using QExamWindowBase::m_pOprtFrame;
    using QExamWindowBase::m_pSubmitDlg;
    using QExamWindowBase::m_pUserDlg;
    using QExamWindowBase::m_pUserFrame;
    using QExamWindowBase::m_pWindow;
};

// What the window base made, deleted after the test whoever it hangs on.
struct Made
{
    explicit Made(const TestWindowBase& base)
        : pOprtFrame(base.m_pOprtFrame)
        , pUserFrame(base.m_pUserFrame)
        , pSubmitDlg(base.m_pSubmitDlg)
        , pUserDlg(base.m_pUserDlg)
    {
    }
    ~Made()
    {
        delete pOprtFrame.data();
        delete pUserFrame.data();
        delete pSubmitDlg.data();
        delete pUserDlg.data();
    }
    QPointer<QDialogBase> pOprtFrame;
    QPointer<QDialogBase> pUserFrame;
    QPointer<QSubmitDlg> pSubmitDlg;
    QPointer<QUserDlg> pUserDlg;
};

QJsonObject examInfo(bool bExercise, bool bUserDlg, bool bOprtDlg)
{
    return QJsonObject {
        { "scene",
            QJsonObject { { "exercise", bExercise }, { "userDlg", bUserDlg }, { "oprtDlg", bOprtDlg } } },
        { "scenes",
            QJsonArray {
                QJsonObject { { "taskCode", "T1" }, { "submitBtnName", "交卷" }, { "saveBtnName", "暂存" },
                    { "submitTitle", "剩余时间" }, { "showSubmitBtn", true }, { "showSaveBtn", true } } } }
    };
}

QList<KXStandIn::JournalEntry> commands()
{
    QList<KXStandIn::JournalEntry> list;
    for (const KXStandIn::JournalEntry& entry : KXStandIn::journal())
    {
        if (entry.kind == KXStandIn::JournalEntry::Command)
            list << entry;
    }
    return list;
}

} // namespace

class tst_QExamWindowBasePanels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panels_data();
    void panels();
    void videoHeight_data();
    void videoHeight();
    void noFrames();
    void countDown_data();
    void countDown();
    void activeExitExam_data();
    void activeExitExam();
    void requests_data();
    void requests();
};

void tst_QExamWindowBasePanels::init()
{
    KXStandIn::resetAll();
    QDealManager::Instance()->InitDealManager(1);
    QExamData::Instance()->m_strTaskCode = QStringLiteral("T1");
}

void tst_QExamWindowBasePanels::cleanup()
{
    KXStandIn::resetAll();
}

void tst_QExamWindowBasePanels::panels_data()
{
    QTest::addColumn<bool>("userDlg");
    QTest::addColumn<bool>("oprtDlg");

    QTest::newRow("both panels") << true << true;
    QTest::newRow("hand-in panel only") << false << true;
    QTest::newRow("user panel only") << true << false;
    QTest::newRow("neither") << false << false;
}

void tst_QExamWindowBasePanels::panels()
{
    QFETCH(bool, userDlg);
    QFETCH(bool, oprtDlg);

    QSceneManager::Instance()->UpdateSceneData(examInfo(false, userDlg, oprtDlg));
    auto pWindow = std::make_unique<QWidget>();
    TestWindowBase base;
    base.m_pWindow = pWindow.get();
    base.m_nScreenHeight = 1080;

    base.CreateExamWindow();
    Made made(base);
    QCOMPARE(base.m_pUserFrame != nullptr, userDlg);
    QCOMPARE(base.m_pUserDlg != nullptr, userDlg);
    QCOMPARE(base.m_pOprtFrame != nullptr, oprtDlg);
    QCOMPARE(base.m_pSubmitDlg != nullptr, oprtDlg);

    if (userDlg)
    {
        QCOMPARE(base.m_pUserFrame->GetDialogType(), DLG_TYPE_SIDE_FRAME);
        QCOMPARE(base.m_pUserFrame->parent(), pWindow.get());
        QVERIFY(!base.m_pUserDlg->parent());
    }
    if (oprtDlg)
    {
        QCOMPARE(base.m_pOprtFrame->GetDialogType(), DLG_TYPE_SIDE_FRAME);
        QCOMPARE(base.m_pOprtFrame->parent(), userDlg ? static_cast<QObject*>(base.m_pUserFrame) : nullptr);
        QVERIFY(!base.m_pSubmitDlg->parent());
        // The scene's buttons are already applied.
        QVERIFY(!base.m_pSubmitDlg->findChild<QToolButton*>(QStringLiteral("btn_Save"))->isHidden());
    }

    base.InitExamWindow();
    QCOMPARE(base.m_nVideoHeight, 220);
    if (userDlg)
    {
        QCOMPARE(base.m_pUserFrame->size(), QSize(160, 180));
        QCOMPARE(base.m_pUserFrame->minimumSize(), QSize(160, 180));
        QCOMPARE(base.m_pUserFrame->maximumSize(), QSize(160, 180));
        QVERIFY(base.m_pUserFrame->isAncestorOf(base.m_pUserDlg));
        QVERIFY(base.m_pUserFrame->isHidden());
    }
    if (oprtDlg)
    {
        QCOMPARE(base.m_pOprtFrame->size(), QSize(160, 180));
        QCOMPARE(base.m_pOprtFrame->maximumSize(), QSize(160, 180));
        QVERIFY(base.m_pOprtFrame->isAncestorOf(base.m_pSubmitDlg));
        QVERIFY(base.m_pOprtFrame->isHidden());
    }
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
    if (userDlg)
        QVERIFY(!base.m_pUserFrame->isVisible());
    if (oprtDlg)
        QVERIFY(!base.m_pOprtFrame->isVisible());
}

void tst_QExamWindowBasePanels::videoHeight_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("videoHeight");
    QTest::addColumn<int>("expected");

    QTest::newRow("899 at the start value") << 899 << 220 << 220;
    QTest::newRow("900 at the start value") << 900 << 220 << 220;
    QTest::newRow("899 reset") << 899 << 300 << 220;
    QTest::newRow("749 reset") << 749 << 300 << 220;
    QTest::newRow("900 kept") << 900 << 300 << 300;
    QTest::newRow("1080 kept") << 1080 << 260 << 260;
}

void tst_QExamWindowBasePanels::videoHeight()
{
    QFETCH(int, screenHeight);
    QFETCH(int, videoHeight);
    QFETCH(int, expected);

    QSceneManager::Instance()->UpdateSceneData(examInfo(false, true, true));
    auto pWindow = std::make_unique<QWidget>();
    TestWindowBase base;
    base.m_pWindow = pWindow.get();
    base.m_nScreenHeight = screenHeight;
    QCOMPARE(base.m_nVideoHeight, 220);
    base.m_nVideoHeight = videoHeight;

    base.CreateExamWindow();
    Made made(base);
    base.InitExamWindow();
    QCOMPARE(base.m_nVideoHeight, expected);
    QCOMPARE(base.m_pUserFrame->size(), QSize(160, expected - 40));
    QCOMPARE(base.m_pOprtFrame->size(), QSize(160, expected - 40));
}

void tst_QExamWindowBasePanels::noFrames()
{
    KXStandIn::setDialogTypeDisabled(DLG_TYPE_SIDE_FRAME, true);
    QSceneManager::Instance()->UpdateSceneData(examInfo(false, true, true));
    auto pWindow = std::make_unique<QWidget>();
    TestWindowBase base;
    base.m_pWindow = pWindow.get();
    base.m_nScreenHeight = 800;

    base.CreateExamWindow();
    Made made(base);
    QVERIFY(!base.m_pUserFrame);
    QVERIFY(!base.m_pOprtFrame);
    QVERIFY(base.m_pUserDlg);
    QVERIFY(base.m_pSubmitDlg);

    base.InitExamWindow();
    QVERIFY(!base.m_pUserDlg->parent());
    QVERIFY(!base.m_pSubmitDlg->parent());
    QVERIFY(!base.m_pUserDlg->isVisible());
    QVERIFY(!base.m_pSubmitDlg->isVisible());
}

void tst_QExamWindowBasePanels::countDown_data()
{
    QTest::addColumn<bool>("serverCountDown");
    QTest::addColumn<bool>("platformDisabled");
    QTest::addColumn<int>("type"); // 0: none

    QTest::newRow("server-timed") << true << false << int(DLG_TYPE_SERVER_COUNTDOWN);
    QTest::newRow("server-timed, platform's disabled") << true << true << int(DLG_TYPE_SERVER_COUNTDOWN);
    QTest::newRow("local") << false << false << int(DLG_TYPE_COUNTDOWN);
    QTest::newRow("local, none given") << false << true << 0;
}

void tst_QExamWindowBasePanels::countDown()
{
    QFETCH(bool, serverCountDown);
    QFETCH(bool, platformDisabled);
    QFETCH(int, type);

    KXStandIn::setDialogTypeDisabled(DLG_TYPE_COUNTDOWN, platformDisabled);
    QExamData::Instance()->m_bServerCountDown = serverCountDown;
    QWidget window;
    TestWindowBase base;
    base.m_pWindow = &window;

    std::unique_ptr<QDialogBase> pCountDown(base.GetExamTimeCount());
    if (type == 0)
    {
        QVERIFY(!pCountDown);
        return;
    }
    QVERIFY(pCountDown);
    QCOMPARE(int(pCountDown->GetDialogType()), type);
    QCOMPARE(qobject_cast<QCountDown*>(pCountDown.get()) != nullptr, serverCountDown);
    QVERIFY(qobject_cast<QCountdownDlg*>(pCountDown.get()));
    QCOMPARE(pCountDown->parent(), serverCountDown ? nullptr : static_cast<QObject*>(&window));
}

void tst_QExamWindowBasePanels::activeExitExam_data()
{
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<bool>("sent");

    QTest::newRow("practice scene") << true << true;
    QTest::newRow("exam scene") << false << false;
}

void tst_QExamWindowBasePanels::activeExitExam()
{
    QFETCH(bool, exercise);
    QFETCH(bool, sent);

    QSceneManager::Instance()->UpdateSceneData(examInfo(exercise, false, false));
    KXStandIn::clearJournal();
    TestWindowBase base;
    base.ActiveExitExam();

    const QList<KXStandIn::JournalEntry> list = commands();
    if (!sent)
    {
        QVERIFY(list.isEmpty());
        return;
    }
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).type, int(DEAL_TYPE_WINDOW_REQUEST));
    QCOMPARE(list.at(0).data.toList(), QVariantList { int(DEAL_CMD_ACTIVE_EXIT) });
}

void tst_QExamWindowBasePanels::requests_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<int>("command");

    const QJsonObject account { { "account", "zhangsan01" }, { "token", "t" },
        { "nested", QJsonObject { { "a", 1 } } } };
    const QJsonObject soft { { "softName", "计价软件" }, { "version", 3 } };
    QTest::newRow("log-in, empty object") << true << QJsonObject() << int(DEAL_CMD_LOGIN_CLOUD);
    QTest::newRow("log-in") << true << account << int(DEAL_CMD_LOGIN_CLOUD);
    QTest::newRow("software check, empty object") << false << QJsonObject() << int(DEAL_CMD_CHECK_SOFT);
    QTest::newRow("software check") << false << soft << int(DEAL_CMD_CHECK_SOFT);
}

void tst_QExamWindowBasePanels::requests()
{
    QFETCH(bool, login);
    QFETCH(QJsonObject, object);
    QFETCH(int, command);

    // The scene does not matter for these.
    QSceneManager::Instance()->UpdateSceneData(examInfo(false, false, false));
    KXStandIn::clearJournal();
    TestWindowBase base;
    if (login)
        base.LoginHMX(object);
    else
        base.CheckSoftExist(object);

    const QList<KXStandIn::JournalEntry> list = commands();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).type, int(DEAL_TYPE_WINDOW_REQUEST));
    const QVariantList data = list.at(0).data.toList();
    QCOMPARE(data.size(), 2);
    QCOMPARE(data.at(0).toInt(), command);
    QCOMPARE(data.at(1).userType(), int(QMetaType::QJsonObject));
    QCOMPARE(data.at(1).toJsonObject(), object);
}

QTEST_MAIN(tst_QExamWindowBasePanels)
#include "tst_qexamwindowbase_panels.moc"
