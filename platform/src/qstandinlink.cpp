#include "qstandinlink.h"

#include "kxplatformdefs.h"

#include <QVariantList>

QStandInLink::QStandInLink(const QString& strName, QObject* parent)
    : QDealBase(DEAL_TYPE_LINK, parent)
{
    setObjectName(strName);
}

QStandInLink::~QStandInLink() = default;

bool QStandInLink::HandleDealData(const QVariant& data)
{
    const QVariantList listData = data.toList();
    if (listData.isEmpty())
        return false;
    bool bOk = false;
    const int nCommand = listData.first().toInt(&bOk);
    return bOk && (nCommand == DEAL_CMD_WINDOW_SHOWN || nCommand == DEAL_CMD_WINDOW_MINIMIZED);
}
