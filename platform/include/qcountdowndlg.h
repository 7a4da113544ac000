#pragma once

#include "qdialogbase.h"

#include <QList>
#include <QTimer>

class QLabel;

// Countdown display: hours, separator, minutes, separator, seconds.
class KXPLATFORM_EXPORT QCountdownDlg : public QDialogBase
{
    Q_OBJECT
public:
    QCountdownDlg(QWidget* parent, enDLGTYPE eType);
    ~QCountdownDlg() override;

    virtual void StartCountDown(quint64 ullEndTime);
    virtual void UpdateCountDown();

signals:
    // Remaining seconds that the exam flow wants to hear of (0: time is up).
    void SignalLastSecs(int nSecs);

protected:
    QLabel* m_pLabelHour = nullptr;
    QLabel* m_pLabelColon1 = nullptr;
    QLabel* m_pLabelMinute = nullptr;
    QLabel* m_pLabelColon2 = nullptr;
    QLabel* m_pLabelSecond = nullptr;
    QTimer m_timer;
    qint64 m_llRemainSecs = 0;
    bool m_bBlink = false;
    QList<int> m_listAlertSecs;

private:
    // The local countdown of the platform's own dialog.
    qint64 m_llLocalEndMs = 0; // ms since epoch; 0 while counting up
    qint64 m_llCountUpStartMs = 0; // monotonic ms at the start of a count-up
    QList<int> m_listAlertsPending; // alerts not yet passed in this run
};
