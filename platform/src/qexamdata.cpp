#include "qexamdata.h"

#include "kxstandin_p.h"

QExamData* QExamData::Instance()
{
    static QExamData* s_pInstance = []
    {
        auto* pData = new QExamData;
        KXStandInPrivate::addResetHook([pData] { *pData = QExamData(); });
        return pData;
    }();
    return s_pInstance;
}

QExamData::QExamData() = default;

QString QExamData::GetExamName() const
{
    return m_strExamName;
}

QString QExamData::GetTaskCode() const
{
    return m_strTaskCode;
}
