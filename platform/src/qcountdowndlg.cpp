#include "qcountdowndlg.h"

#include "kxstyle_p.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

// End times this far apart from any real exam are not times at all.
constexpr qint64 kEarliestEndMs = Q_INT64_C(946684800000); // 2000-01-01 UTC
constexpr qint64 kLatestEndMs = Q_INT64_C(4102444800000); // 2100-01-01 UTC
constexpr int kTickMs = 500;

const QString kSeparator = QStringLiteral(":");

QString twoDigits(qint64 llValue)
{
    return QStringLiteral("%1").arg(llValue, 2, 10, QChar('0'));
}

qint64 monotonicMs()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

QLabel* makeLabel(QWidget* parent, const QString& strName, const QString& strText)
{
    auto* pLabel = new QLabel(strText, parent);
    pLabel->setObjectName(strName);
    pLabel->setAlignment(Qt::AlignCenter);
    return pLabel;
}

} // namespace

QCountdownDlg::QCountdownDlg(QWidget* parent, enDLGTYPE eType)
    : QDialogBase(parent, eType)
{
    auto* pRow = new QWidget(m_pContentBox);
    pRow->setObjectName(QStringLiteral("kxCountdownRow"));
    pRow->setStyleSheet(KXStyle::digitSheet());
    auto* pRowLayout = new QHBoxLayout(pRow);
    pRowLayout->setContentsMargins(0, 0, 0, 0);
    pRowLayout->setSpacing(2);

    m_pLabelHour = makeLabel(pRow, QStringLiteral("labelHour"), QStringLiteral("00"));
    m_pLabelColon1 = makeLabel(pRow, QStringLiteral("labelColon1"), kSeparator);
    m_pLabelMinute = makeLabel(pRow, QStringLiteral("labelMinute"), QStringLiteral("00"));
    m_pLabelColon2 = makeLabel(pRow, QStringLiteral("labelColon2"), kSeparator);
    m_pLabelSecond = makeLabel(pRow, QStringLiteral("labelSecond"), QStringLiteral("00"));
    // The separators keep their width while blinking, so the digits stay put.
    const int nColonWidth = m_pLabelColon1->fontMetrics().horizontalAdvance(kSeparator) + 4;
    m_pLabelColon1->setFixedWidth(nColonWidth);
    m_pLabelColon2->setFixedWidth(nColonWidth);

    pRowLayout->addStretch(1);
    for (QLabel* pLabel : { m_pLabelHour, m_pLabelColon1, m_pLabelMinute, m_pLabelColon2, m_pLabelSecond })
        pRowLayout->addWidget(pLabel);
    pRowLayout->addStretch(1);
    m_pContentLayout->addWidget(pRow);

    // Five minutes and one minute left.
    m_listAlertSecs = { 300, 60 };

    connect(&m_timer, &QTimer::timeout, this, &QCountdownDlg::UpdateCountDown);
}

QCountdownDlg::~QCountdownDlg() = default;

// The platform's own countdown runs on the local clock. An end time that is a
// plausible moment in ms since the epoch is counted down to (an end already
// past is shown as time up). Anything else, such as the 1 that stands for
// "not timed by the server", shows the answer time so far, counting up from
// 00:00:00. The separators blink with every tick.
void QCountdownDlg::StartCountDown(quint64 ullEndTime)
{
    m_timer.stop();
    m_bBlink = false;
    m_llRemainSecs = 0;
    m_listAlertsPending.clear();

    const bool bPlausible = ullEndTime >= quint64(kEarliestEndMs) && ullEndTime <= quint64(kLatestEndMs);
    if (bPlausible)
    {
        m_llLocalEndMs = qint64(ullEndTime);
        const qint64 llLeftMs = m_llLocalEndMs - QDateTime::currentMSecsSinceEpoch();
        // Only alerts still ahead of us count; one already behind is not news.
        for (int nAlert : qAsConst(m_listAlertSecs))
        {
            if (qint64(nAlert) * 1000 < llLeftMs)
                m_listAlertsPending.append(nAlert);
        }
    }
    else
    {
        m_llLocalEndMs = 0;
        m_llCountUpStartMs = monotonicMs();
    }

    m_timer.start(kTickMs);
    QCountdownDlg::UpdateCountDown();
}

void QCountdownDlg::UpdateCountDown()
{
    m_bBlink = !m_bBlink;

    qint64 llShown = 0;
    if (m_llLocalEndMs > 0)
    {
        const qint64 llLeftMs = m_llLocalEndMs - QDateTime::currentMSecsSinceEpoch();
        // Rounded up, so that 00:00:00 comes exactly at the end.
        m_llRemainSecs = llLeftMs > 0 ? (llLeftMs + 999) / 1000 : 0;
        if (m_llRemainSecs <= 0)
        {
            m_timer.stop();
            m_pLabelHour->setText(twoDigits(0));
            m_pLabelMinute->setText(twoDigits(0));
            m_pLabelSecond->setText(twoDigits(0));
            m_pLabelColon1->setText(kSeparator);
            m_pLabelColon2->setText(kSeparator);
            m_listAlertsPending.clear();
            emit SignalLastSecs(0);
            return;
        }
        llShown = m_llRemainSecs;
    }
    else
    {
        llShown = (monotonicMs() - m_llCountUpStartMs) / 1000;
    }

    m_pLabelHour->setText(twoDigits(llShown / 3600));
    m_pLabelMinute->setText(twoDigits(llShown % 3600 / 60));
    m_pLabelSecond->setText(twoDigits(llShown % 60));
    const QString strSeparator = m_bBlink ? kSeparator : QString();
    m_pLabelColon1->setText(strSeparator);
    m_pLabelColon2->setText(strSeparator);

    if (m_llLocalEndMs > 0)
    {
        // A late tick may skip the exact second, so report every alert passed.
        QList<int> listReached;
        for (int nAlert : qAsConst(m_listAlertsPending))
        {
            if (m_llRemainSecs <= nAlert)
                listReached.append(nAlert);
        }
        for (int nAlert : qAsConst(listReached))
        {
            m_listAlertsPending.removeOne(nAlert);
            emit SignalLastSecs(nAlert);
        }
    }
}
