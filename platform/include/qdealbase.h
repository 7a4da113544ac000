#pragma once

#include "kxplatform_global.h"

#include <QObject>
#include <QVariant>

// Base of the objects that the message bus hands out. Each is registered
// under one deal type and owned by the platform.
class KXPLATFORM_EXPORT QDealBase : public QObject
{
    Q_OBJECT
public:
    explicit QDealBase(int nDealType, QObject* parent = nullptr);
    ~QDealBase() override;

    int DealType() const;

    // A [command] or [command, payload] list posted straight to this object.
    virtual bool PostDealData(const QVariant& data);
    // A command that reached this object through the bus's SendDealCommand.
    virtual bool DealCommand(const QVariant& data);

protected:
    // What both entry points end in; the default accepts and ignores.
    virtual bool HandleDealData(const QVariant& data);

private:
    int m_nDealType;
};
