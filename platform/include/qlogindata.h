#pragma once

#include "kxplatform_global.h"

#include <QString>

class KXPLATFORM_EXPORT QLoginData
{
public:
    static QLoginData* Instance();

    // The user's name, or the account when no name is known.
    QString GetUserNameOrAccount() const;

    QString m_strUserName;
    QString m_strAccount;

private:
    QLoginData();
};
