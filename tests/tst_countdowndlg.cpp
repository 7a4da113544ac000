// The platform's own countdown dialog on the local clock: the base that the
// module's countdown builds on, and the type-7 dialog of the factory.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "qcountdowndlg.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

namespace
{

class Probe : public QCountdownDlg
{
public:
    explicit Probe(enDLGTYPE eType = DLG_TYPE_COUNTDOWN)
        : QCountdownDlg(nullptr, eType)
    {
    }

    using QCountdownDlg::m_bBlink;
    using QCountdownDlg::m_listAlertSecs;
    using QCountdownDlg::m_llRemainSecs;
    using QCountdownDlg::m_pLabelColon1;
    using QCountdownDlg::m_pLabelColon2;
    using QCountdownDlg::m_pLabelHour;
    using QCountdownDlg::m_pLabelMinute;
    using QCountdownDlg::m_pLabelSecond;
    using QCountdownDlg::m_timer;

    QString display() const
    {
        return m_pLabelHour->text() + m_pLabelColon1->text() + m_pLabelMinute->text() + m_pLabelColon2->text()
            + m_pLabelSecond->text();
    }
    QString digits() const
    {
        return m_pLabelHour->text() + QLatin1Char('|') + m_pLabelMinute->text() + QLatin1Char('|')
            + m_pLabelSecond->text();
    }
};

// A subclass that takes over the tick, as the module's countdown does.
class TickOverride : public QCountdownDlg
{
public:
    TickOverride()
        : QCountdownDlg(nullptr, DLG_TYPE_SERVER_COUNTDOWN)
    {
    }
    using QCountdownDlg::m_timer;
    void UpdateCountDown() override { m_bTicked = true; }
    bool m_bTicked = false;
};

quint64 nowPlus(qint64 llMs)
{
    return quint64(QDateTime::currentMSecsSinceEpoch() + llMs);
}

} // namespace

class tst_CountdownDlg : public QObject
{
    Q_OBJECT

private slots:
    void init() { KXStandIn::resetAll(); }

    void labelsInARow()
    {
        Probe probe;
        const QList<QLabel*> listLabels { probe.m_pLabelHour, probe.m_pLabelColon1, probe.m_pLabelMinute,
            probe.m_pLabelColon2, probe.m_pLabelSecond };
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        for (int i = 0; i < listLabels.size(); ++i)
        {
            QVERIFY(listLabels[i]);
            QVERIFY(listLabels[i]->isVisible());
            if (i > 0)
            {
                QCOMPARE(
                    listLabels[i]->mapTo(&probe, QPoint()).y(), listLabels[0]->mapTo(&probe, QPoint()).y());
                QVERIFY(listLabels[i]->mapTo(&probe, QPoint()).x()
                    > listLabels[i - 1]->mapTo(&probe, QPoint()).x());
            }
        }
        QCOMPARE(probe.m_listAlertSecs, (QList<int> { 300, 60 }));
        QVERIFY(!probe.m_timer.isActive());
    }

    // The timer drives whatever tick a subclass puts in place.
    void timerCallsTheOverriddenTick()
    {
        TickOverride countdown;
        countdown.m_timer.start(0);
        QTRY_VERIFY(countdown.m_bTicked);
    }

    void countsUpWhenNotTimed_data()
    {
        QTest::addColumn<quint64>("ullEndTime");
        QTest::newRow("1, not server-timed") << quint64(1);
        QTest::newRow("0") << quint64(0);
        QTest::newRow("seconds, not milliseconds") << quint64(QDateTime::currentSecsSinceEpoch() + 3600);
        QTest::newRow("far beyond any exam") << std::numeric_limits<quint64>::max();
    }

    void countsUpWhenNotTimed()
    {
        QFETCH(quint64, ullEndTime);
        Probe probe;
        QSignalSpy spy(&probe, &QCountdownDlg::SignalLastSecs);
        probe.StartCountDown(ullEndTime);
        QCOMPARE(probe.display(), QStringLiteral("00:00:00"));
        QVERIFY(probe.m_timer.isActive());

        // The separators blink; the digits stay while no second has passed.
        probe.UpdateCountDown();
        QCOMPARE(probe.m_pLabelColon1->text(), QString());
        QCOMPARE(probe.m_pLabelColon2->text(), QString());
        QCOMPARE(probe.digits(), QStringLiteral("00|00|00"));
        probe.UpdateCountDown();
        QCOMPARE(probe.display(), QStringLiteral("00:00:00"));

        // Time passes; the running timer moves the display up.
        QTRY_COMPARE_WITH_TIMEOUT(probe.digits(), QStringLiteral("00|00|01"), 5000);
        QVERIFY(probe.m_timer.isActive());
        QCOMPARE(spy.count(), 0);
    }

    void countsDownToAFutureEnd_data()
    {
        QTest::addColumn<qint64>("llLeftSecs");
        QTest::addColumn<QString>("strDigits");
        QTest::newRow("an hour, two minutes and five seconds") << qint64(3725) << QStringLiteral("01|02|05");
        QTest::newRow("a hundred hours and more") << qint64(100 * 3600 + 61) << QStringLiteral("100|01|01");
        QTest::newRow("one second") << qint64(1) << QStringLiteral("00|00|01");
    }

    void countsDownToAFutureEnd()
    {
        QFETCH(qint64, llLeftSecs);
        QFETCH(QString, strDigits);
        Probe probe;
        QSignalSpy spy(&probe, &QCountdownDlg::SignalLastSecs);
        // Half a second short of the whole seconds: the display rounds up.
        probe.StartCountDown(nowPlus(llLeftSecs * 1000 - 500));
        QCOMPARE(probe.digits(), strDigits);
        QCOMPARE(probe.m_llRemainSecs, llLeftSecs);
        QVERIFY(probe.m_timer.isActive());

        const QString strShown = probe.m_pLabelColon1->text();
        probe.UpdateCountDown();
        QVERIFY(probe.m_pLabelColon1->text() != strShown);
        QCOMPARE(probe.m_pLabelColon2->text(), probe.m_pLabelColon1->text());
        QCOMPARE(spy.count(), 0);
    }

    void pastEndIsTimeUp_data()
    {
        QTest::addColumn<qint64>("llOffsetMs");
        QTest::newRow("a second and a half ago") << qint64(-1500);
        QTest::newRow("a day ago") << qint64(-86400000);
    }

    void pastEndIsTimeUp()
    {
        QFETCH(qint64, llOffsetMs);
        Probe probe;
        QSignalSpy spy(&probe, &QCountdownDlg::SignalLastSecs);
        probe.StartCountDown(nowPlus(llOffsetMs));
        QCOMPARE(probe.display(), QStringLiteral("00:00:00"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), 0);
        QVERIFY(!probe.m_timer.isActive());
    }

    void reachesZeroAndStops()
    {
        Probe probe;
        QSignalSpy spy(&probe, &QCountdownDlg::SignalLastSecs);
        probe.StartCountDown(nowPlus(600));
        QCOMPARE(probe.digits(), QStringLiteral("00|00|01"));
        QTRY_VERIFY_WITH_TIMEOUT(!probe.m_timer.isActive(), 5000);
        QCOMPARE(probe.display(), QStringLiteral("00:00:00"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), 0);

        // A new start runs again.
        probe.StartCountDown(nowPlus(3725000 - 500));
        QCOMPARE(probe.digits(), QStringLiteral("01|02|05"));
        QVERIFY(probe.m_timer.isActive());
    }

    void alertsWhenPassingTheMarks()
    {
        Probe probe;
        QSignalSpy spy(&probe, &QCountdownDlg::SignalLastSecs);
        // Just above five minutes: the alert comes within the next second.
        probe.StartCountDown(nowPlus(300 * 1000 + 400));
        QCOMPARE(spy.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
        QCOMPARE(spy.first().first().toInt(), 300);
    }

    void alertsAlreadyPassedAreNotReported()
    {
        Probe probe;
        QSignalSpy spy(&probe, &QCountdownDlg::SignalLastSecs);
        probe.StartCountDown(nowPlus(250 * 1000));
        probe.UpdateCountDown();
        probe.UpdateCountDown();
        QCOMPARE(spy.count(), 0);

        // A mark ahead is reported once, not on every tick of that second.
        probe.StartCountDown(nowPlus(61 * 1000 - 500));
        QCOMPARE(spy.count(), 0);
        probe.m_timer.stop();
        QTRY_COMPARE_WITH_TIMEOUT((probe.UpdateCountDown(), spy.count()), 1, 5000);
        QCOMPARE(spy.first().first().toInt(), 60);
        probe.UpdateCountDown();
        QCOMPARE(spy.count(), 1);
    }

    void factoryCountdownIsLocal()
    {
        QWidget parent;
        std::unique_ptr<QDialogBase> pDialog(QDialogBase::GetDialogByType(DLG_TYPE_COUNTDOWN, &parent));
        auto* pCountdown = qobject_cast<QCountdownDlg*>(pDialog.get());
        QVERIFY(pCountdown);
        pCountdown->StartCountDown(nowPlus(3725000 - 500));
        QString strDigits;
        for (const char* szName : { "labelHour", "labelMinute", "labelSecond" })
        {
            auto* pLabel = pCountdown->findChild<QLabel*>(QLatin1String(szName));
            QVERIFY(pLabel);
            strDigits += pLabel->text();
        }
        QCOMPARE(strDigits, QStringLiteral("010205"));
    }
};

QTEST_MAIN(tst_CountdownDlg)
#include "tst_countdowndlg.moc"
