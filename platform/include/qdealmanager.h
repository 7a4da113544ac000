#pragma once

#include "qbasedealmgr.h"

// The platform's bus implementation and its start-up.
class KXPLATFORM_EXPORT QDealManager : public QBaseDealMgr
{
    Q_OBJECT
public:
    static QDealManager* Instance();

    // Makes the bus usable: creates the default handlers and sets
    // QBaseDealMgr::m_pDealManager.
    bool InitDealManager(const int& nMode);

private:
    explicit QDealManager(QObject* parent = nullptr);
    ~QDealManager() override;
};
