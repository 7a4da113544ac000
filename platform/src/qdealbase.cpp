#include "qdealbase.h"

#include "kxstandin_p.h"

QDealBase::QDealBase(int nDealType, QObject* parent)
    : QObject(parent)
    , m_nDealType(nDealType)
{
}

QDealBase::~QDealBase() = default;

int QDealBase::DealType() const
{
    return m_nDealType;
}

bool QDealBase::PostDealData(const QVariant& data)
{
    KXStandIn::JournalEntry entry;
    entry.kind = KXStandIn::JournalEntry::Post;
    entry.type = m_nDealType;
    entry.data = data;
    KXStandInPrivate::appendJournal(entry);
    return HandleDealData(data);
}

bool QDealBase::DealCommand(const QVariant& data)
{
    // The bus has journaled the command already.
    return HandleDealData(data);
}

bool QDealBase::HandleDealData(const QVariant&)
{
    return true;
}
