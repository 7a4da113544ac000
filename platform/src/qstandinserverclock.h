#pragma once

#include "qdealbase.h"

#include <QElapsedTimer>

// The server clock (deal type 24): the start value of the last [28, value]
// command, advanced by the monotonic clock since then.
class QStandInServerClock : public QDealBase
{
    Q_OBJECT
public:
    explicit QStandInServerClock(QObject* parent = nullptr);
    ~QStandInServerClock() override;

public slots:
    // Milliseconds; 0 before the first start value.
    qulonglong SLTGetCurServerTime();

protected:
    bool HandleDealData(const QVariant& data) override;

private:
    qulonglong m_ullStartValue = 0;
    QElapsedTimer m_elapsed;
};
