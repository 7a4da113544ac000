#pragma once

#include "kxplatform_global.h"

class QPageBase;

class KXPAGE_EXPORT QPageManager
{
public:
    static QPageManager* Instance();

    // The page object of the type (3: the exam paper), or null.
    QPageBase* GetPageByType(const int& nType);

private:
    QPageManager();
};
