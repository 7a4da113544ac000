#include "qlogindata.h"

#include "kxstandin_p.h"

QLoginData* QLoginData::Instance()
{
    static QLoginData* s_pInstance = []
    {
        auto* pData = new QLoginData;
        KXStandInPrivate::addResetHook([pData] { *pData = QLoginData(); });
        return pData;
    }();
    return s_pInstance;
}

QLoginData::QLoginData() = default;

QString QLoginData::GetUserNameOrAccount() const
{
    return m_strUserName.isEmpty() ? m_strAccount : m_strUserName;
}
