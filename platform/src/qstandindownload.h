#pragma once

#include "qdealbase.h"

#include <QJsonObject>

// The download object (deal type 22).
class QStandInDownload : public QDealBase
{
    Q_OBJECT
public:
    explicit QStandInDownload(QObject* parent = nullptr);
    ~QStandInDownload() override;

    // Ends every running download (the bus's StopDealObject).
    void StopAll();

signals:
    void SNLDownloadInfo(const QJsonObject& json);

protected:
    bool HandleDealData(const QVariant& data) override;
};
