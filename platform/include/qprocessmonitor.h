#pragma once

#include "kxplatform_global.h"

#include <QObject>
#include <QStringList>

// Watches running processes by image name and reports when they have all ended.
class KXPLATFORM_EXPORT QProcessMonitor : public QObject
{
    Q_OBJECT
public:
    explicit QProcessMonitor(QObject* parent = nullptr);
    ~QProcessMonitor() override;

    // Starts watching every process that runs under one of the names now.
    // False when none runs: then nothing is watched and nothing is reported.
    bool StartMonitor(const QStringList& listNames);

signals:
    void SNLMonitorFinished();

private:
    struct Private;
    Private* d;
};
