#pragma once

#include "kxplatform_global.h"

#include <QString>

class KXPLATFORM_EXPORT QServerData
{
public:
    static QServerData* Instance();

    QString m_strArgField3;
    quint64 m_ullServerValue = 0; // server time in milliseconds when the exam was fetched

private:
    QServerData();
};
