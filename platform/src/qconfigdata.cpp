#include "qconfigdata.h"

#include "kxstandincore_p.h"

QConfigData* QConfigData::Instance()
{
    // The strings live with the data folder's settings, which resetAll reloads.
    static QConfigData* s_pInstance = new QConfigData;
    return s_pInstance;
}

QConfigData::QConfigData() = default;

bool QConfigData::GetStringByIndex(const QString& strKey, QString& strValue)
{
    return KXStandInCore::configString(strKey, strValue);
}
