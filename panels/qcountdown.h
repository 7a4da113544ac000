#pragma once

#include "qcountdowndlg.h"

// Answer-time countdown measured against the platform's server clock.
class QCountDown : public QCountdownDlg
{
    Q_OBJECT
public:
    QCountDown(QWidget* parent, enDLGTYPE eType);
    ~QCountDown() override;

    void StartCountDown(quint64 ullEndTime) override;
    void UpdateCountDown() override;

signals:
    qulonglong SNLGetCurServerTime();

private:
    quint64 m_ullEndTime;
};
