#include "qserverdata.h"

#include "kxstandin_p.h"

QServerData* QServerData::Instance()
{
    static QServerData* s_pInstance = []
    {
        auto* pData = new QServerData;
        KXStandInPrivate::addResetHook([pData] { *pData = QServerData(); });
        return pData;
    }();
    return s_pInstance;
}

QServerData::QServerData() = default;
