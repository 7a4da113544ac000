#include "qcountdown.h"

#include "kxplatformdefs.h"
#include "qbasedealmgr.h"

#include <QChar>
#include <QLabel>
#include <QPointer>
#include <QString>

namespace
{
QString TwoDigits(qint64 llValue)
{
    return QStringLiteral("%1").arg(llValue, 2, 10, QChar('0'));
}
} // namespace

QCountDown::QCountDown(QWidget* parent, enDLGTYPE eType)
    : QCountdownDlg(parent, eType)
    , m_ullEndTime(0)
{
    // The clock answers through a direct connection: the slot's return value is the time.
    if (QObject* pServerTime = QBaseDealMgr::m_pDealManager->GetDealObject(DEAL_TYPE_SERVER_TIME))
    {
        connect(this, SIGNAL(SNLGetCurServerTime()), pServerTime, SLOT(SLTGetCurServerTime()),
            Qt::UniqueConnection);
    }
}

QCountDown::~QCountDown() = default;

void QCountDown::StartCountDown(quint64 ullEndTime)
{
    m_ullEndTime = ullEndTime;
    m_timer.start(500);
}

void QCountDown::UpdateCountDown()
{
    m_bBlink = !m_bBlink;

    // The clock and whoever hears of the time left are the platform's: they may
    // run a nested event loop in which the host deletes the window, and us with it.
    const QPointer<QCountDown> pAlive(this);
    const qulonglong ullServerTime = emit SNLGetCurServerTime();
    if (!pAlive)
        return;
    // Signed: an end time already past gives a negative difference.
    const qint64 llRemainMsecs = static_cast<qint64>(m_ullEndTime - ullServerTime);
    m_llRemainSecs = llRemainMsecs / 1000;

    if (!m_bBlink)
    {
        m_pLabelColon1->setText(QString(""));
        m_pLabelColon2->setText(QString(""));
        return;
    }

    if (m_llRemainSecs <= 0)
    {
        m_pLabelHour->setText(QStringLiteral("00"));
        m_pLabelMinute->setText(QStringLiteral("00"));
        m_pLabelSecond->setText(QStringLiteral("00"));
        emit SignalLastSecs(0);
        if (!pAlive)
            return;
        m_timer.stop();
    }
    else
    {
        const qint64 llHours = m_llRemainSecs / 3600;
        const qint64 llMinutes = (m_llRemainSecs % 3600) / 60;
        const qint64 llSeconds = m_llRemainSecs % 60;
        m_pLabelHour->setText(TwoDigits(llHours));
        m_pLabelMinute->setText(TwoDigits(llMinutes));
        m_pLabelSecond->setText(TwoDigits(llSeconds));

        const int nRemainSecs = static_cast<int>(m_llRemainSecs);
        if (m_listAlertSecs.contains(nRemainSecs))
        {
            emit SignalLastSecs(nRemainSecs);
            if (!pAlive)
                return;
        }
    }
    m_pLabelColon1->setText(QStringLiteral(":"));
    m_pLabelColon2->setText(QStringLiteral(":"));
}
