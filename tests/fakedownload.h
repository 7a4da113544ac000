#pragma once

// A download object (deal type 22) that keeps what is posted to it and emits
// reports only when told to.

#include "kxplatformdefs.h"
#include "qdealbase.h"

#include <QJsonObject>
#include <QVariantList>

class FakeDownload : public QDealBase
{
    Q_OBJECT
public:
    FakeDownload()
        : QDealBase(DEAL_TYPE_DOWNLOAD)
    {
    }

    int Listeners() const { return receivers(SIGNAL(SNLDownloadInfo(QJsonObject))); }

    QVariantList m_listPosts;

signals:
    void SNLDownloadInfo(const QJsonObject& json);

protected:
    bool HandleDealData(const QVariant& data) override
    {
        m_listPosts << data;
        return true;
    }
};
