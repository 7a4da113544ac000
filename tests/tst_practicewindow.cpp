// The practice window: start-up, the link object's notices, the relays, exit and end.

#include "practicefixture.h"

#include "globalstrings.h"
#include "qbasedealmgr.h"
#include "qexamdlg.h"
#include "qexamwindowbase.h"
#include "qglobaldata.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cstdio>

using namespace PracticeFixture;

namespace
{

// Names the environment variable that turns this same executable into the child of
// refusedStartArgument. Its value is the data directory the child works on, and main treats an
// empty value as not set.
const char kChildVariable[] = "KXT_PRACTICE_REFUSED_DATA";

const QString kMsgConfirmExit = GlobalStrings::kMsgConfirmExit;
const QString kMsgExitWithoutHandIn = GlobalStrings::kMsgExitWithoutHandIn;
const QString kMsgExitWithoutProjectFile = GlobalStrings::kMsgExitWithoutProjectFile;

// Builds the expected payload of SNLRefreshData. Both keys are present even for an empty id, so a
// record that leaves a key out compares unequal to one that carries an empty string.
QJsonObject courseRecord(const QString& strCourseId, const QString& strActionId)
{
    return QJsonObject { { QStringLiteral("courseId"), strCourseId },
        { QStringLiteral("actionId"), strActionId } };
}

// The bus command stands first and the two kills follow, so a test that runs without a bus can
// take mid(1) of this list and keep just the kills.
QStringList endStepLines()
{
    return { QStringLiteral("command 7 -"), QStringLiteral("kill ") + scProcessName(),
        QStringLiteral("kill ") + examProcessName() };
}

// Gives -1 when nothing matches, as QStringList::indexOf does, so results of both can be compared
// as positions in one list.
int indexOfPrefix(const QStringList& listLines, const QString& strPrefix)
{
    for (int i = 0; i < listLines.size(); ++i)
        if (listLines.at(i).startsWith(strPrefix))
            return i;
    return -1;
}

// Sees the keys that its child lets through.
class KeyRecorder : public QWidget
{
public:
    QList<int> m_listKeys;

protected:
    // The base handler is not called, which leaves the event accepted, so a key ends here after it
    // has been noted.
    void keyPressEvent(QKeyEvent* event) override { m_listKeys << event->key(); }
};

} // namespace

// Checks the practice window from outside: by what it sends to the bus, which sent() returns as
// text lines, by the boxes it shows, and by its signals. Tests that must attach something before
// Initialize take a window from makeWindow and call Initialize themselves; openWindow hands back
// one that is already initialised. Deal objects go on the bus before the window opens, because
// notices and relays are set up during start-up. They are locals declared ahead of the window, so
// the window is destroyed first.
class tst_PracticeWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsThroughEntry();
    void formTexts_data();
    void formTexts();
    void identifiers_data();
    void identifiers();
    void examName_data();
    void examName();
    void startUpOrder_data();
    void startUpOrder();
    void linkNotices();
    void withoutLinkObject_data();
    void withoutLinkObject();
    void relays();
    void forwardsToWindowRequests_data();
    void forwardsToWindowRequests();
    void noRelaysWithoutExamOprt();
    void confirmedExit_data();
    void confirmedExit();
    void declinedExit_data();
    void declinedExit();
    void endStep();
    void endStepWithoutBus();
    void refusedStartArgument();
    void escapeSwallowed_data();
    void escapeSwallowed();
    void exitCurrentExam_data();
    void exitCurrentExam();
    void softIdArray_data();
    void softIdArray();

private:
    // Made anew by init for each test function and each data row. The windows are locals of the
    // tests, so they are gone before cleanup drops it.
    std::unique_ptr<PracticeData> m_pData;
};

// Leaves a named practice with questions as the starting point. A test that needs other data calls
// write again before it opens its window.
void tst_PracticeWindow::init()
{
    KXStandIn::resetAll();
    KXStandIn::setWebPagesEnabled(false);
    m_pData = std::make_unique<PracticeData>();
    m_pData->write(QStringLiteral("造价基础"), true);
}

void tst_PracticeWindow::cleanup()
{
    m_pData.reset();
    KXStandIn::resetAll();
}

void tst_PracticeWindow::startsThroughEntry()
{
    // The caller owns the returned widget, and the unique_ptr ends it with the test. The pointer
    // type is only QWidget, so the cast below proves which window class the entry chose.
    std::unique_ptr<QWidget> pWindow(QExamWindowBase::GetDesktop(defaultParams(), 1));
    auto* pDesktop = qobject_cast<QDefaultDesktop*>(pWindow.get());
    QVERIFY(pDesktop);
    QCOMPARE(
        QGlobalData::Instance()->GetGlobalPtrByType(GLOBAL_PTR_DESKTOP), static_cast<QObject*>(pDesktop));
    QVERIFY(pDesktop->isWindow());
    QVERIFY(pDesktop->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!pDesktop->isVisible()); // the host shows it

    // The page host sits in the content area's layout.
    auto* pContent = pDesktop->findChild<QWidget*>(QStringLiteral("widget"));
    auto* pLayout = pDesktop->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_5"));
    QVERIFY(pContent && pLayout);
    auto* pExamDlg = pContent->findChild<QExamDlg*>();
    QVERIFY(pExamDlg);
    QCOMPARE(pExamDlg->parentWidget(), pContent);
    // Being a child of the content area does not put a widget into its layout. indexOf gives -1
    // for a widget the layout does not manage, so this is checked apart from the parent.
    QVERIFY(pLayout->indexOf(pExamDlg) >= 0);
}

void tst_PracticeWindow::formTexts_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("expected");

    // An empty object name stands for the window itself.
    QTest::newRow("window title") << QString() << QByteArray("windowTitle")
                                  << QStringLiteral("数字教学平台-练习");
    QTest::newRow("minimise keeps three blanks")
        << QStringLiteral("miniBtn") << QByteArray("text") << QStringLiteral("   最小化");
    QTest::newRow("exit keeps one blank")
        << QStringLiteral("exitBtn") << QByteArray("text") << QStringLiteral(" 退出练习");
    QTest::newRow("title bar has no title") << QStringLiteral("groupBox") << QByteArray("title") << QString();
}

void tst_PracticeWindow::formTexts()
{
    QFETCH(QString, objectName);
    QFETCH(QByteArray, property);
    QFETCH(QString, expected);

    auto pWindow = makeWindow(*m_pData);
    QCOMPARE(pWindow->objectName(), QStringLiteral("QDefaultDesktop"));
    // findChild searches below the window and never returns the window, so the row for the window
    // title needs its own branch.
    QObject* pObject = objectName.isEmpty() ? pWindow.get() : pWindow->findChild<QObject*>(objectName);
    QVERIFY(pObject);
    QCOMPARE(pObject->property(property.constData()).toString(), expected);
}

// Ids count only when there are exactly two strings and the second has five or six fields.
// "a,b,c,2,C1" gives course C1 and an empty action; a seventh field or a third string makes both
// empty. An empty field still counts as a field, so "a,b,c,1,,A1" has six and keeps action A1.
void tst_PracticeWindow::identifiers_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("courseId");
    QTest::addColumn<QString>("actionId");

    QTest::newRow("one string of six fields") << QStringList { "a,b,c,1,C1,A1" } << QString() << QString();
    QTest::newRow("two strings, four fields") << QStringList { "x", "a,b,c,1" } << QString() << QString();
    QTest::newRow("two strings, five fields") << QStringList { "x", "a,b,c,2,C1" } << "C1" << QString();
    QTest::newRow("two strings, six fields") << QStringList { "x", "a,b,c,1,C1,A1" } << "C1"
                                             << "A1";
    QTest::newRow("two strings, six fields, empty course")
        << QStringList { "x", "a,b,c,1,,A1" } << QString() << "A1";
    QTest::newRow("two strings, seven fields")
        << QStringList { "x", "a,b,c,1,C1,A1,Z" } << QString() << QString();
    QTest::newRow("three strings") << QStringList { "x", "a,b,c,1,C1,A1", "y" } << QString() << QString();
}

void tst_PracticeWindow::identifiers()
{
    QFETCH(QStringList, params);
    QFETCH(QString, courseId);
    QFETCH(QString, actionId);

    auto pWindow = makeWindow(*m_pData);
    // The record is emitted during Initialize, so the spy has to be attached between making the
    // window and initialising it. One record is expected in every row, even when both ids are
    // empty.
    QSignalSpy spyRecord(pWindow.get(), &QDefaultDesktop::SNLRefreshData);
    pWindow->Initialize(params);

    QCOMPARE(spyRecord.count(), 1);
    QCOMPARE(spyRecord.at(0).at(0).toJsonObject(), courseRecord(courseId, actionId));
}

void tst_PracticeWindow::examName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    // Without a name the label drops the colon too, rather than ending in "练习: ".
    QTest::newRow("empty") << QString() << QStringLiteral("练习");
    QTest::newRow("set") << QStringLiteral("造价基础") << QStringLiteral("练习: 造价基础");
}

void tst_PracticeWindow::examName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);

    // Replaces the data from init, and must come before openWindow so that start-up finds the new
    // name.
    m_pData->write(name, true);
    auto pWindow = openWindow(*m_pData);
    auto* pLabel = pWindow->findChild<QLabel*>(QStringLiteral("examName"));
    QVERIFY(pLabel);
    QCOMPARE(pLabel->text(), shown);
}

void tst_PracticeWindow::startUpOrder_data()
{
    QTest::addColumn<bool>("videoList");

    QTest::newRow("with video list") << true;
    QTest::newRow("without video list") << false;
}

void tst_PracticeWindow::startUpOrder()
{
    QFETCH(bool, videoList);

    m_pData->write(QStringLiteral("造价基础"), true, videoList);
    LinkDeal link;
    KXStandIn::registerDealObject(DEAL_TYPE_LINK, &link);
    // The signal adds its marker to the same list that takes the posted notices, so one comparison
    // proves their order. Sender and receiver share a thread, so the marker is added at the moment
    // of the emit. The connection ends with link, and the captured reference is not used after
    // that.
    connect(
        &link, &LinkDeal::SNLRefreshData, this, [&link]() { link.m_listPosts << QStringLiteral("record"); });

    auto pWindow = openWindow(*m_pData);

    // The layout's notice comes before the course record.
    QCOMPARE(link.m_listPosts, (QStringList { "[23]", "record" }));

    const QStringList listSent = sent();
    // Matches by prefix because only the command and its first argument matter here; the rest of
    // the line is left open.
    const int nServerTime = indexOfPrefix(listSent, QStringLiteral("command 24 [28,"));
    const int nVideoList = listSent.indexOf(QStringLiteral("command 21 -"));
    const int nShown = listSent.indexOf(QStringLiteral("post 16 [23]"));
    // A missing line has position -1. The first test rules that out for the server time, and since
    // nShown must be larger, it is ruled out for the notice as well.
    QVERIFY2(nServerTime >= 0 && nShown > nServerTime, qPrintable(listSent.join(QLatin1Char('\n'))));
    if (videoList)
    {
        // The video list has to fall between the two others: with positions 3, 5 and 8 this holds,
        // with 3, 9 and 8 it does not. A missing request, at -1, fails the first half.
        QVERIFY2(
            nVideoList > nServerTime && nVideoList < nShown, qPrintable(listSent.join(QLatin1Char('\n'))));
        QCOMPARE(listSent.count(QStringLiteral("command 21 -")), 1);
    }
    else
    {
        // The prefix without the closing dash also catches a request for the list that carries
        // arguments.
        QCOMPARE(indexOfPrefix(listSent, QStringLiteral("command 21")), -1);
    }
}

void tst_PracticeWindow::linkNotices()
{
    LinkDeal link;
    KXStandIn::registerDealObject(DEAL_TYPE_LINK, &link);
    auto pWindow = openWindow(*m_pData);
    QCOMPARE(link.m_listPosts, QStringList { "[23]" });

    pWindow->show();
    // Start-up has already sent one [23]; showing the window sends a second.
    QCOMPARE(link.m_listPosts, (QStringList { "[23]", "[23]" }));

    auto* pMini = pWindow->findChild<QToolButton*>(QStringLiteral("miniBtn"));
    QVERIFY(pMini);
    pMini->click();
    // The window system may report the minimised state only later, so this runs the event loop
    // until it arrives or the time is up.
    QTRY_VERIFY(pWindow->isMinimized());
    QCOMPARE(link.m_listPosts, (QStringList { "[23]", "[23]", "[24]" }));
}

// The two rows reach the same result by different ways: in the first a link object is on the bus
// but the practice has no questions, in the second there are questions but nothing answers for the
// link type.
void tst_PracticeWindow::withoutLinkObject_data()
{
    QTest::addColumn<bool>("questions");
    QTest::addColumn<bool>("linkOnBus");

    QTest::newRow("no questions") << false << true;
    QTest::newRow("no link object") << true << false;
}

void tst_PracticeWindow::withoutLinkObject()
{
    QFETCH(bool, questions);
    QFETCH(bool, linkOnBus);

    m_pData->write(QStringLiteral("造价基础"), questions);
    // Exists in both rows, registered or not, so that the spy below has a sender to watch.
    LinkDeal link;
    if (linkOnBus)
        KXStandIn::registerDealObject(DEAL_TYPE_LINK, &link);
    else
        KXStandIn::setDefaultHandlerDisabled(DEAL_TYPE_LINK, true);
    QSignalSpy spyLinkRecord(&link, &LinkDeal::SNLRefreshData);

    auto pWindow = makeWindow(*m_pData);
    QSignalSpy spyRecord(pWindow.get(), &QDefaultDesktop::SNLRefreshData);
    pWindow->Initialize(defaultParams());
    pWindow->show();
    auto* pMini = pWindow->findChild<QToolButton*>(QStringLiteral("miniBtn"));
    QVERIFY(pMini);
    pMini->click();

    // The window still emits its own course record; only the way on to the link object is absent.
    QCOMPARE(spyRecord.count(), 1);
    QCOMPARE(spyRecord.at(0).at(0).toJsonObject(), courseRecord(QString(), QString()));
    QCOMPARE(spyLinkRecord.count(), 0);
    QVERIFY(link.m_listPosts.isEmpty());
    // The blank after "post" makes this match a post of any type, so neither showing nor
    // minimising may have sent one.
    QCOMPARE(indexOfPrefix(sent(), QStringLiteral("post ")), -1);
}

// Follows three paths: the window's record to the link object, the link object's hand-in to the
// exam-operation object, and the score signal back from there to the link object.
void tst_PracticeWindow::relays()
{
    LinkDeal link;
    ExamOprtDeal oprt;
    KXStandIn::registerDealObject(DEAL_TYPE_LINK, &link);
    KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, &oprt);
    QSignalSpy spyLinkRecord(&link, &LinkDeal::SNLRefreshData);
    QSignalSpy spyLinkScore(&link, &LinkDeal::SNLShowScore);

    auto pWindow = openWindow(*m_pData, { QStringLiteral("x"), QStringLiteral("a,b,c,1,C1,A1") });

    // The window's course record goes on into the link object's signal.
    QCOMPARE(spyLinkRecord.count(), 1);
    QCOMPARE(
        spyLinkRecord.at(0).at(0).toJsonObject(), courseRecord(QStringLiteral("C1"), QStringLiteral("A1")));

    // No event loop runs between the emit and the check, so the relay has to act within the emit
    // itself. The same goes for the score below.
    emit link.SNLSubmiExercise();
    QCOMPARE(oprt.m_nHandIns, 1);

    emit oprt.SNLShowScore();
    QCOMPARE(spyLinkScore.count(), 1);
}

void tst_PracticeWindow::forwardsToWindowRequests_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("command");

    QTest::newRow("log-in") << QByteArray("SNLLoginHMX") << int(DEAL_CMD_LOGIN_CLOUD);
    QTest::newRow("software check") << QByteArray("SNLCheckSoftName") << int(DEAL_CMD_CHECK_SOFT);
}

void tst_PracticeWindow::forwardsToWindowRequests()
{
    QFETCH(QByteArray, signal);
    QFETCH(int, command);

    LinkDeal link;
    ExamOprtDeal oprt;
    KXStandIn::registerDealObject(DEAL_TYPE_LINK, &link);
    KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, &oprt);
    auto pWindow = openWindow(*m_pData);
    // Drops the lines of start-up, so that the comparison below sees nothing but the forwarded
    // request.
    KXStandIn::clearJournal();

    const QJsonObject jsonRequest { { QStringLiteral("softId"), QStringLiteral("GCCP,GTJ") } };
    // The signal is emitted by name, which lets one test body serve both rows. invokeMethod
    // returns false if no signal takes a QJsonObject under that name.
    QVERIFY(QMetaObject::invokeMethod(&link, signal.constData(), Q_ARG(QJsonObject, jsonRequest)));
    // Both signals end up as command 10, with the row's command as the first argument and the
    // unchanged request as the second. The JSON text is filled in last, so a percent sign in it
    // could not be taken for a placeholder.
    QCOMPARE(
        sent(), QStringList { QStringLiteral("command 10 [%1,%2]").arg(command).arg(describe(jsonRequest)) });
}

// The reverse of the case without a link object: here the link object is present and the
// exam-operation object is not.
void tst_PracticeWindow::noRelaysWithoutExamOprt()
{
    LinkDeal link;
    KXStandIn::registerDealObject(DEAL_TYPE_LINK, &link);
    KXStandIn::setDefaultHandlerDisabled(DEAL_TYPE_EXAM_OPRT, true);
    QSignalSpy spyLinkRecord(&link, &LinkDeal::SNLRefreshData);

    auto pWindow = openWindow(*m_pData);
    // The notices need only the link object ...
    QCOMPARE(link.m_listPosts, QStringList { "[23]" });
    // ... the connections need both.
    QCOMPARE(spyLinkRecord.count(), 0);
    KXStandIn::clearJournal();
    emit link.SNLLoginHMX(QJsonObject());
    emit link.SNLCheckSoftName(QJsonObject());
    QVERIFY(sent().isEmpty());
}

// The question depends first on whether the work was handed in, then on the fourth field of the
// start argument. Not handed in with "a,b,c,1" asks about the answer paper; "a,b,c,2" and the
// non-numeric "a,b,c,x" ask about the project file. Without an exam-operation object the work
// counts as not handed in.
void tst_PracticeWindow::confirmedExit_data()
{
    QTest::addColumn<bool>("examOprt");
    QTest::addColumn<bool>("submitted");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("text");

    QTest::newRow("handed in") << true << true << "a,b,c,1"
                               << "button" << kMsgConfirmExit;
    QTest::newRow("not handed in, answer paper") << true << false << "a,b,c,1"
                                                 << "button" << kMsgExitWithoutHandIn;
    QTest::newRow("not handed in, project file") << true << false << "a,b,c,2"
                                                 << "button" << kMsgExitWithoutProjectFile;
    QTest::newRow("not handed in, kind not a number") << true << false << "a,b,c,x"
                                                      << "button" << kMsgExitWithoutProjectFile;
    QTest::newRow("no exam-operation object") << false << false << "a,b,c,1"
                                              << "button" << kMsgExitWithoutHandIn;
    QTest::newRow("exit signal of the exam-operation object") << true << true << "a,b,c,1"
                                                              << "signal" << kMsgConfirmExit;
    QTest::newRow("token expired, by name") << true << false << "a,b,c,2"
                                            << "token" << kMsgExitWithoutProjectFile;
}

void tst_PracticeWindow::confirmedExit()
{
    QFETCH(bool, examOprt);
    QFETCH(bool, submitted);
    QFETCH(QString, argument);
    QFETCH(QString, trigger);
    QFETCH(QString, text);

    ExamOprtDeal oprt;
    oprt.m_bSubmitted = submitted;
    if (examOprt)
        KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, &oprt);
    else
        KXStandIn::setDefaultHandlerDisabled(DEAL_TYPE_EXAM_OPRT, true);
    WindowRequestDeal requests;
    KXStandIn::registerDealObject(DEAL_TYPE_WINDOW_REQUEST, &requests);

    auto pWindow = openWindow(*m_pData, { QStringLiteral("x"), argument });
    // Can be set only now: the request object has to be on the bus before the window opens, but
    // the window's address is known only afterwards.
    requests.m_pWatched = pWindow.get();
    pWindow->show();
    // The window must really be visible first, or the checks for a hidden window at the end would
    // hold even if the exit never hid it.
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
    KXStandIn::clearJournal();
    KXStandIn::clearShownMessages();

    // The answer has to be waiting before the trigger, because the question is asked while the
    // click, signal or slot call is still running. 1 means yes and 0 means no.
    KXStandIn::queueMessageAnswer(1);
    // All three triggers must lead to the same question and the same sequence afterwards.
    if (trigger == QLatin1String("button"))
        pWindow->findChild<QToolButton*>(QStringLiteral("exitBtn"))->click();
    else if (trigger == QLatin1String("signal"))
        emit oprt.SNLExitExam();
    else
        QVERIFY(QMetaObject::invokeMethod(pWindow.get(), "SLTTokenExpired"));

    const QList<KXStandIn::ShownMessage> listShown = KXStandIn::shownMessages();
    QCOMPARE(listShown.size(), 1);
    QCOMPARE(listShown.at(0).kind, QStringLiteral("confirm"));
    QCOMPARE(listShown.at(0).text, text);

    // Compares the whole journal, so order counts and an extra line fails: the exit request goes
    // out first, then the end step.
    QCOMPARE(sent(), QStringList { QStringLiteral("command 10 [6]") } + endStepLines());
    QCOMPARE(requests.m_listVisible, QList<bool> { false }); // hidden before the exit request went out
    QVERIFY(!pWindow->isVisible());
}

void tst_PracticeWindow::declinedExit_data()
{
    QTest::addColumn<QString>("trigger");

    QTest::newRow("button") << "button";
    QTest::newRow("signal") << "signal";
}

void tst_PracticeWindow::declinedExit()
{
    QFETCH(QString, trigger);

    ExamOprtDeal oprt;
    KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, &oprt);
    auto pWindow = openWindow(*m_pData);
    pWindow->show();
    KXStandIn::clearJournal();
    KXStandIn::clearShownMessages();

    // A refusal must leave everything as it was: no exit request, no end step, and the window
    // still on screen.
    KXStandIn::queueMessageAnswer(0);
    if (trigger == QLatin1String("button"))
        pWindow->findChild<QToolButton*>(QStringLiteral("exitBtn"))->click();
    else
        emit oprt.SNLExitExam();

    QCOMPARE(KXStandIn::shownMessages().size(), 1);
    QVERIFY(sent().isEmpty());
    QVERIFY(pWindow->isVisible());
}

void tst_PracticeWindow::endStep()
{
    auto pWindow = openWindow(*m_pData);
    pWindow->show();
    KXStandIn::clearJournal();

    QVERIFY(QMetaObject::invokeMethod(pWindow.get(), "SLTEndExamFinished"));
    // Called by itself, the end step sends its own three lines and no exit request.
    QCOMPARE(sent(), endStepLines());
    QVERIFY(pWindow->isVisible()); // ending does not close the window
}

void tst_PracticeWindow::endStepWithoutBus()
{
    // A refused start argument reaches the end step before the bus exists.
    auto pWindow = makeWindow(*m_pData);
    // Secures the premise of this test: with a deal manager left over from earlier, the bus
    // command would be sent as well and the shortened list would not match.
    QVERIFY(!QBaseDealMgr::m_pDealManager);

    QVERIFY(QMetaObject::invokeMethod(pWindow.get(), "SLTEndExamFinished"));
    QCOMPARE(sent(), endStepLines().mid(1));
}

// A refused argument ends the whole process from inside GetDesktop, which would take the test run
// with it. So the executable starts itself again, and the child's output and exit code are judged
// here.
void tst_PracticeWindow::refusedStartArgument()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable is set only in the child's environment. This process keeps its own unchanged
    // and does not take the child's branch in main.
    env.insert(QString::fromLatin1(kChildVariable), m_pData->path());
    // Lets the child run where there is no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));

    const QString strOutput = QString::fromUtf8(child.readAllStandardOutput());
    // Checked before the exit code, which has no meaning after a crash.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(strOutput));
    // The warning, then the kills; no bus command, since there is no bus yet.
    QStringList listLines = strOutput.split(QLatin1Char('\n'));
    // The output ends in a newline, so split yields an empty last piece: "box warning\n" becomes
    // "box warning" and "". Without this the lists would differ in length.
    listLines.removeAll(QString());
    QCOMPARE(listLines, QStringList { QStringLiteral("box warning") } + endStepLines().mid(1));
}

void tst_PracticeWindow::escapeSwallowed_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("passedOn");

    QTest::newRow("escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("letter") << int(Qt::Key_A) << true;
    QTest::newRow("return") << int(Qt::Key_Return) << true;
}

void tst_PracticeWindow::escapeSwallowed()
{
    QFETCH(int, key);
    QFETCH(bool, passedOn);

    // As a child, whatever the window does not take goes on to the parent.
    KeyRecorder parent;
    // The window is owned by the unique_ptr and is also a child of parent. Being declared later,
    // it is destroyed first and takes itself off the parent, so it is not deleted twice.
    auto pWindow = makeWindow(*m_pData, &parent);
    parent.show();
    QVERIFY(pWindow->isVisible());

    // The event goes straight to the window. If the window ignores it, Qt offers it to the parent,
    // where KeyRecorder notes it; an accepted key leaves the list empty.
    QTest::keyClick(pWindow.get(), Qt::Key(key));
    QCOMPARE(parent.m_listKeys, passedOn ? QList<int> { key } : QList<int>());
    QVERIFY(pWindow->isVisible());
}

void tst_PracticeWindow::exitCurrentExam_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("expectedSent");

    QTest::newRow("yes") << 1 << true << QStringList { "command 10 [6]" };
    QTest::newRow("no") << 0 << false << QStringList();
}

void tst_PracticeWindow::exitCurrentExam()
{
    QFETCH(int, answer);
    QFETCH(bool, confirmed);
    QFETCH(QStringList, expectedSent);

    auto pWindow = openWindow(*m_pData);
    pWindow->show();
    KXStandIn::clearJournal();

    KXStandIn::queueMessageAnswer(answer);
    // The return value, the exit request and the hiding go together: all three happen on yes, none
    // on no.
    QCOMPARE(pWindow->ExitCurrentExam(), confirmed);
    QCOMPARE(sent(), expectedSent); // the end step is not part of it
    QCOMPARE(pWindow->isVisible(), !confirmed);
}

void tst_PracticeWindow::softIdArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");

    // An empty text gives an empty array, whereas a plain split would give one empty piece.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one") << "GCCP" << QStringList { "GCCP" };
    QTest::newRow("two") << "GCCP,GTJ" << QStringList { "GCCP", "GTJ" };
    // Each comma separates two pieces, so three commas make four entries, with the empty ones at
    // their places.
    QTest::newRow("empty pieces kept") << ",GTJ,," << QStringList { "", "GTJ", "", "" };
}

void tst_PracticeWindow::softIdArray()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ids);

    auto pWindow = makeWindow(*m_pData);
    QCOMPARE(pWindow->GetSoftIdArray(text), QJsonArray::fromStringList(ids));
}

// The child of refusedStartArgument: a practice run with a start argument of two fields.
// It prints the boxes it was shown and what went to the platform, then must end with exit code 0.
static int runRefusedChild(int argc, char** argv, const QString& strDataDir)
{
    QApplication app(argc, argv);
    KXStandIn::resetAll();
    KXStandIn::setWebPagesEnabled(false);
    // The parent's init has already written this directory; the child only points the platform at
    // it.
    KXStandIn::setDataDir(strDataDir);
    // Touch the platform's records first: a handler registered after they exist runs before they go away.
    KXStandIn::shownMessages();
    KXStandIn::journal();
    // The process ends inside GetDesktop, so no statement after that call can print the results;
    // an exit handler still runs then. The lambda captures nothing, as atexit takes a plain
    // function pointer.
    std::atexit(
        []()
        {
            for (const KXStandIn::ShownMessage& msg : KXStandIn::shownMessages())
                std::printf("box %s\n", qPrintable(msg.kind));
            for (const QString& strLine : sent())
                std::printf("%s\n", qPrintable(strLine));
            std::fflush(stdout);
        });
    // Nobody is there to answer the warning box, so its answer is queued beforehand.
    KXStandIn::queueMessageAnswer(1);
    std::unique_ptr<QWidget> pWindow(
        QExamWindowBase::GetDesktop({ QStringLiteral("kxexam-host"), QStringLiteral("a,b") }, 1));
    // Reached only if the refused argument did not end the process. The extra line and exit code 3
    // then both make the parent's test fail.
    std::printf("returned\n");
    return 3;
}

int main(int argc, char** argv)
{
    // Decided before any application object is made, because the child's branch creates its own
    // QApplication and a process may have only one.
    const QString strChildData = qEnvironmentVariable(kChildVariable);
    if (!strChildData.isEmpty())
        return runRefusedChild(argc, argv, strChildData);

    QApplication app(argc, argv);
    tst_PracticeWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_practicewindow.moc"
