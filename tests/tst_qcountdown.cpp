// The server-timed countdown: its tick against a clock the test sets.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "qcountdown.h"
#include "qdealmanager.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

namespace
{

// The bus's server clock, at a time the test chooses.
class FakeServerClock : public QObject
{
    Q_OBJECT
public:
    qulonglong m_ullNow = 0;
    int m_nAsked = 0;
    // Runs inside the answer: a clock may do anything there, even end the countdown.
    std::function<void()> m_fnWhileAsked;

public slots:
    qulonglong SLTGetCurServerTime()
    {
        ++m_nAsked;
        if (m_fnWhileAsked)
            std::exchange(m_fnWhileAsked, nullptr)();
        return m_ullNow;
    }
};

// Opens the base's display and timer to the test.
class TestCountDown : public QCountDown
{
public:
    TestCountDown()
        : QCountDown(nullptr, DLG_TYPE_SERVER_COUNTDOWN)
    {
    }

    using QCountDown::m_bBlink;
    using QCountDown::m_listAlertSecs;
    using QCountDown::m_llRemainSecs;
    using QCountDown::m_timer;

    QString display() const
    {
        return m_pLabelHour->text() + QLatin1Char('|') + m_pLabelColon1->text() + QLatin1Char('|')
            + m_pLabelMinute->text() + QLatin1Char('|') + m_pLabelColon2->text() + QLatin1Char('|')
            + m_pLabelSecond->text();
    }
    QString digits() const
    {
        return m_pLabelHour->text() + QLatin1Char('|') + m_pLabelMinute->text() + QLatin1Char('|')
            + m_pLabelSecond->text();
    }
    QString separators() const { return m_pLabelColon1->text() + QLatin1Char('|') + m_pLabelColon2->text(); }

    // A tick whose blink phase comes out as asked.
    void tick(bool bBlinkOn)
    {
        m_bBlink = !bBlinkOn;
        UpdateCountDown();
    }
};

constexpr qulonglong kNow = 1700000000000ULL;

QList<int> signalValues(const QSignalSpy& spy)
{
    QList<int> list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).toInt();
    return list;
}

} // namespace

class tst_QCountDown : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void display_data();
    void display();
    void timeUp_data();
    void timeUp();
    void separatorsBlink();
    void blinkOffKeepsDigitsPastEnd();
    void serverAskedEveryTick();
    void alerts_data();
    void alerts();
    void startCountDown();
    void restartAfterZero();
    void noServerClock();
    void runsOnItsTimer();
    void deletedWhileTelling_data();
    void deletedWhileTelling();

private:
    std::unique_ptr<TestCountDown> makeCountDown(qint64 llRemainMsecs);
    FakeServerClock m_clock;
};

void tst_QCountDown::init()
{
    KXStandIn::resetAll();
    m_clock.m_ullNow = kNow;
    m_clock.m_nAsked = 0;
    m_clock.m_fnWhileAsked = nullptr;
    KXStandIn::registerDealObject(DEAL_TYPE_SERVER_TIME, &m_clock);
    QDealManager::Instance()->InitDealManager(1);
}

void tst_QCountDown::cleanup()
{
    KXStandIn::registerDealObject(DEAL_TYPE_SERVER_TIME, nullptr);
    KXStandIn::resetAll();
}

std::unique_ptr<TestCountDown> tst_QCountDown::makeCountDown(qint64 llRemainMsecs)
{
    auto pCountDown = std::make_unique<TestCountDown>();
    pCountDown->m_listAlertSecs.clear();
    pCountDown->StartCountDown(static_cast<quint64>(static_cast<qint64>(kNow) + llRemainMsecs));
    return pCountDown;
}

void tst_QCountDown::display_data()
{
    QTest::addColumn<qint64>("remainMsecs");
    QTest::addColumn<QString>("display");
    QTest::addColumn<qint64>("remainSecs");

    QTest::newRow("1h 2m 5s") << qint64(3725000) << "01|:|02|:|05" << qint64(3725);
    QTest::newRow("fraction truncated") << qint64(3725999) << "01|:|02|:|05" << qint64(3725);
    QTest::newRow("one second") << qint64(1000) << "00|:|00|:|01" << qint64(1);
    QTest::newRow("59 s") << qint64(59000) << "00|:|00|:|59" << qint64(59);
    QTest::newRow("one hour exactly") << qint64(3600000) << "01|:|00|:|00" << qint64(3600);
    QTest::newRow("just under 100 h") << qint64(359999000) << "99|:|59|:|59" << qint64(359999);
    QTest::newRow("100 h") << qint64(360000000) << "100|:|00|:|00" << qint64(360000);
    QTest::newRow("123h 4m 5s") << qint64(443045000) << "123|:|04|:|05" << qint64(443045);
}

void tst_QCountDown::display()
{
    QFETCH(qint64, remainMsecs);
    QFETCH(QString, display);
    QFETCH(qint64, remainSecs);

    auto pCountDown = makeCountDown(remainMsecs);
    QSignalSpy spy(pCountDown.get(), &QCountdownDlg::SignalLastSecs);
    pCountDown->tick(true);

    QCOMPARE(pCountDown->display(), display);
    QCOMPARE(pCountDown->m_llRemainSecs, remainSecs);
    QVERIFY(pCountDown->m_timer.isActive());
    QCOMPARE(spy.count(), 0);
}

void tst_QCountDown::timeUp_data()
{
    QTest::addColumn<qint64>("remainMsecs");
    QTest::addColumn<QList<int>>("alerts");

    QTest::newRow("999 ms ahead") << qint64(999) << QList<int>();
    QTest::newRow("1 ms ahead") << qint64(1) << QList<int>();
    QTest::newRow("exactly now") << qint64(0) << QList<int>();
    QTest::newRow("1.5 s past") << qint64(-1500) << QList<int>();
    QTest::newRow("an hour past") << qint64(-3600000) << QList<int>();
    QTest::newRow("0 among the alerts") << qint64(500) << QList<int> { 0, 60 };
    QTest::newRow("negative among the alerts") << qint64(-1500) << QList<int> { -1, 0 };
}

void tst_QCountDown::timeUp()
{
    QFETCH(qint64, remainMsecs);
    QFETCH(QList<int>, alerts);

    auto pCountDown = makeCountDown(remainMsecs);
    pCountDown->m_listAlertSecs = alerts;
    QSignalSpy spy(pCountDown.get(), &QCountdownDlg::SignalLastSecs);
    pCountDown->tick(true);

    QCOMPARE(pCountDown->display(), QStringLiteral("00|:|00|:|00"));
    QCOMPARE(signalValues(spy), QList<int> { 0 });
    QVERIFY(!pCountDown->m_timer.isActive());
}

void tst_QCountDown::separatorsBlink()
{
    auto pCountDown = makeCountDown(3725000);

    pCountDown->tick(true);
    QCOMPARE(pCountDown->display(), QStringLiteral("01|:|02|:|05"));

    // Half a second on: the separators go, the digits stay.
    m_clock.m_ullNow += 500;
    pCountDown->UpdateCountDown();
    QCOMPARE(pCountDown->m_bBlink, false);
    QCOMPARE(pCountDown->separators(), QStringLiteral("|"));
    QCOMPARE(pCountDown->digits(), QStringLiteral("01|02|05"));

    // A second on: the separators come back with the new digits.
    m_clock.m_ullNow += 500;
    pCountDown->UpdateCountDown();
    QCOMPARE(pCountDown->m_bBlink, true);
    QCOMPARE(pCountDown->display(), QStringLiteral("01|:|02|:|04"));

    // A blink-off tick that crosses a second still leaves the digits alone.
    m_clock.m_ullNow += 1000;
    pCountDown->UpdateCountDown();
    QCOMPARE(pCountDown->m_llRemainSecs, qint64(3723));
    QCOMPARE(pCountDown->display(), QStringLiteral("01||02||04"));
}

void tst_QCountDown::blinkOffKeepsDigitsPastEnd()
{
    auto pCountDown = makeCountDown(10000);
    pCountDown->tick(true);
    QSignalSpy spy(pCountDown.get(), &QCountdownDlg::SignalLastSecs);

    m_clock.m_ullNow += 20000;
    pCountDown->tick(false);
    QCOMPARE(pCountDown->display(), QStringLiteral("00||00||10"));
    QCOMPARE(pCountDown->m_llRemainSecs, qint64(-10));
    QCOMPARE(spy.count(), 0);
    QVERIFY(pCountDown->m_timer.isActive());

    pCountDown->tick(true);
    QCOMPARE(pCountDown->display(), QStringLiteral("00|:|00|:|00"));
    QCOMPARE(signalValues(spy), QList<int> { 0 });
    QVERIFY(!pCountDown->m_timer.isActive());
}

void tst_QCountDown::serverAskedEveryTick()
{
    auto pCountDown = makeCountDown(60000);
    QCOMPARE(m_clock.m_nAsked, 0);
    pCountDown->tick(true);
    pCountDown->UpdateCountDown();
    pCountDown->UpdateCountDown();
    pCountDown->UpdateCountDown();
    QCOMPARE(m_clock.m_nAsked, 4);
}

void tst_QCountDown::alerts_data()
{
    QTest::addColumn<QList<int>>("alerts");
    // Remaining milliseconds on consecutive ticks; the first tick is a blink-on tick.
    QTest::addColumn<QList<qint64>>("ticks");
    QTest::addColumn<QList<int>>("signalled");

    const QList<int> alerts { 300, 60, 10 };
    QTest::newRow("hit on blink-on") << alerts << QList<qint64> { 61000, 60500, 60000 } << QList<int> { 60 };
    QTest::newRow("on a blink-off tick only")
        << alerts << QList<qint64> { 61000, 60000, 59000 } << QList<int>();
    QTest::newRow("skipped by a late tick")
        << alerts << QList<qint64> { 302000, 301500, 299000 } << QList<int>();
    QTest::newRow("same value twice")
        << alerts << QList<qint64> { 10900, 10600, 10100 } << QList<int> { 10, 10 };
    QTest::newRow("not in the list") << alerts << QList<qint64> { 120000, 119500, 119000 } << QList<int>();
    QTest::newRow("each alert in turn")
        << alerts << QList<qint64> { 300000, 299500, 60000, 59500, 10000 } << QList<int> { 300, 60, 10 };
    QTest::newRow("listed twice, told once")
        << QList<int> { 60, 60 } << QList<qint64> { 60000 } << QList<int> { 60 };
    QTest::newRow("empty list") << QList<int>() << QList<qint64> { 60000, 59500, 59000 } << QList<int>();
}

void tst_QCountDown::alerts()
{
    QFETCH(QList<int>, alerts);
    QFETCH(QList<qint64>, ticks);
    QFETCH(QList<int>, signalled);

    auto pCountDown = makeCountDown(0);
    pCountDown->m_listAlertSecs = alerts;
    pCountDown->m_bBlink = false;
    QSignalSpy spy(pCountDown.get(), &QCountdownDlg::SignalLastSecs);

    const qulonglong ullEnd = kNow;
    for (qint64 llRemain : ticks)
    {
        m_clock.m_ullNow = ullEnd - static_cast<qulonglong>(llRemain);
        pCountDown->UpdateCountDown();
    }
    QCOMPARE(signalValues(spy), signalled);
    QCOMPARE(pCountDown->m_listAlertSecs, alerts);
}

void tst_QCountDown::startCountDown()
{
    auto pCountDown = std::make_unique<TestCountDown>();
    QVERIFY(!pCountDown->m_timer.isActive());

    // Already running on another interval: restarted on 500 ms.
    pCountDown->m_timer.start(60000);
    pCountDown->StartCountDown(kNow + 3725000);
    QVERIFY(pCountDown->m_timer.isActive());
    QCOMPARE(pCountDown->m_timer.interval(), 500);
    QVERIFY(pCountDown->m_timer.remainingTime() <= 1000);

    // The later end time counts.
    pCountDown->StartCountDown(kNow + 7200000);
    pCountDown->tick(true);
    QCOMPARE(pCountDown->digits(), QStringLiteral("02|00|00"));
}

void tst_QCountDown::restartAfterZero()
{
    auto pCountDown = makeCountDown(-1);
    pCountDown->tick(true);
    QVERIFY(!pCountDown->m_timer.isActive());

    pCountDown->StartCountDown(kNow + 90000);
    QVERIFY(pCountDown->m_timer.isActive());
    pCountDown->tick(true);
    QCOMPARE(pCountDown->display(), QStringLiteral("00|:|01|:|30"));
}

void tst_QCountDown::noServerClock()
{
    KXStandIn::registerDealObject(DEAL_TYPE_SERVER_TIME, nullptr);
    KXStandIn::resetAll();
    KXStandIn::setDefaultHandlerDisabled(DEAL_TYPE_SERVER_TIME, true);
    QDealManager::Instance()->InitDealManager(1);
    QVERIFY(!QBaseDealMgr::m_pDealManager->GetDealObject(DEAL_TYPE_SERVER_TIME));

    TestCountDown countDown;
    countDown.m_listAlertSecs.clear();
    QCOMPARE(countDown.SNLGetCurServerTime(), qulonglong(0));

    // Measured from time 0, the end time itself is what is left.
    countDown.StartCountDown(3725999);
    countDown.tick(true);
    QCOMPARE(countDown.m_llRemainSecs, qint64(3725));
    QCOMPARE(countDown.display(), QStringLiteral("01|:|02|:|05"));
    QVERIFY(countDown.m_timer.isActive());
    QCOMPARE(m_clock.m_nAsked, 0);
}

void tst_QCountDown::runsOnItsTimer()
{
    auto pCountDown = makeCountDown(3725000);
    QSignalSpy spy(pCountDown.get(), &QCountdownDlg::SignalLastSecs);
    QTRY_COMPARE(pCountDown->digits(), QStringLiteral("01|02|05"));
    QVERIFY(m_clock.m_nAsked > 0);

    // Time up: the timer stops by itself.
    m_clock.m_ullNow = kNow + 3725000 + 5000;
    QTRY_VERIFY(!pCountDown->m_timer.isActive());
    QCOMPARE(pCountDown->display(), QStringLiteral("00|:|00|:|00"));
    QCOMPARE(signalValues(spy), QList<int> { 0 });
}

void tst_QCountDown::deletedWhileTelling_data()
{
    QTest::addColumn<qint64>("remainMsecs");
    QTest::addColumn<bool>("inTimeRequest"); // else by a receiver of SignalLastSecs

    QTest::newRow("inside the time request") << qint64(3725000) << true;
    QTest::newRow("told that the time is up") << qint64(-1) << false;
    QTest::newRow("told of an alert") << qint64(60000) << false;
}

// Whoever hears the countdown may end it, the window with it: the tick then
// ends at once.
void tst_QCountDown::deletedWhileTelling()
{
    QFETCH(qint64, remainMsecs);
    QFETCH(bool, inTimeRequest);

    std::unique_ptr<TestCountDown> pCountDown = makeCountDown(remainMsecs);
    const QPointer<TestCountDown> pWatch(pCountDown.get());
    pCountDown->m_listAlertSecs = { 60 };
    QObject receiver;
    if (inTimeRequest)
        m_clock.m_fnWhileAsked = [&pCountDown]() { pCountDown.reset(); };
    else
        connect(pCountDown.get(), &QCountdownDlg::SignalLastSecs, &receiver,
            [&pCountDown]() { pCountDown.reset(); });
    pWatch->tick(true);
    QVERIFY(!pWatch);
    QCOMPARE(m_clock.m_nAsked, 1);
}

QTEST_MAIN(tst_QCountDown)
#include "tst_qcountdown.moc"
