#pragma once

#include "kxplatform_global.h"

#include <QObject>
#include <QVariant>

// The message bus: one handler object per deal type.
class KXPLATFORM_EXPORT QBaseDealMgr : public QObject
{
    Q_OBJECT
public:
    explicit QBaseDealMgr(QObject* parent = nullptr);
    ~QBaseDealMgr() override;

    // Set once the bus is initialised; null before.
    static QBaseDealMgr* m_pDealManager;

    virtual QObject* GetDealObject(const int& nType);
    virtual bool RequestDealData(const int& nType, const QVariant& request, QVariant& reply);
    virtual bool SendDealCommand(const int& nType, const QVariant& data);
    virtual bool RegisterDealObject(const int& nType, QObject* pObject);
    virtual bool RemoveDealObject(const int& nType);
    virtual bool StopDealObject(const int& nType);
};
