#pragma once

#include "kxplatform_global.h"

#include <QHash>
#include <QString>

class KXPLATFORM_EXPORT QConfigData
{
public:
    static QConfigData* Instance();

    // True when a string is configured for strKey; it is then written to strValue.
    bool GetStringByIndex(const QString& strKey, QString& strValue);

private:
    QConfigData();
};
