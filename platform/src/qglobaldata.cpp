#include "qglobaldata.h"

#include "kxstandin_p.h"
#include "kxstandincore_p.h"

#include <QDir>

QGlobalData* QGlobalData::Instance()
{
    static QGlobalData* s_pInstance = []
    {
        auto* pData = new QGlobalData;
        KXStandInPrivate::addResetHook([pData] { *pData = QGlobalData(); });
        return pData;
    }();
    return s_pInstance;
}

QGlobalData::QGlobalData() = default;

void QGlobalData::SetGlobalPtrByType(const int& nType, QObject* pObject)
{
    if (pObject)
        m_hashGlobalPtr.insert(nType, pObject);
    else
        m_hashGlobalPtr.remove(nType);
}

QObject* QGlobalData::GetGlobalPtrByType(const int& nType) const
{
    return m_hashGlobalPtr.value(nType).data();
}

QString QGlobalData::GetDownloadPath() const
{
    const QString strPath
        = KXStandInPrivate::resolveDataPath(KXStandInCore::settingValue(QStringLiteral("downloadDir")));
    if (!strPath.isEmpty())
        QDir().mkpath(strPath);
    return strPath;
}
