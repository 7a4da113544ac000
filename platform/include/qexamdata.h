#pragma once

#include "kxplatform_global.h"

#include <QString>

// The running exam, filled from the start argument and the stored exam information.
class KXPLATFORM_EXPORT QExamData
{
public:
    static QExamData* Instance();

    QString GetExamName() const;
    QString GetTaskCode() const;

    QString m_strArgField1;
    QString m_strArgField2;
    int m_nExamKind = 0;
    bool m_bLayoutVideoDlg = false;
    bool m_bLimitEnterTimes = false;
    bool m_bServerCountDown = false;
    quint64 m_ullExamEndTime = 0; // milliseconds on the server clock

    QString m_strExamName;
    QString m_strTaskCode;

private:
    QExamData();
};
