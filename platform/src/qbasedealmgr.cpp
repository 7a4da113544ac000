#include "qbasedealmgr.h"

#include "kxplatformdefs.h"
#include "kxstandin_p.h"
#include "kxstandincore_p.h"
#include "qdealbase.h"
#include "qstandindownload.h"

QBaseDealMgr* QBaseDealMgr::m_pDealManager = nullptr;

namespace
{
void journalBusCall(KXStandIn::JournalEntry::Kind eKind, int nType, const QVariant& data = QVariant())
{
    KXStandIn::JournalEntry entry;
    entry.kind = eKind;
    entry.type = nType;
    entry.data = data;
    KXStandInPrivate::appendJournal(entry);
}
} // namespace

QBaseDealMgr::QBaseDealMgr(QObject* parent)
    : QObject(parent)
{
}

QBaseDealMgr::~QBaseDealMgr()
{
    if (m_pDealManager == this)
        m_pDealManager = nullptr;
}

QObject* QBaseDealMgr::GetDealObject(const int& nType)
{
    return KXStandInCore::dealObject(nType);
}

bool QBaseDealMgr::RequestDealData(const int& nType, const QVariant& request, QVariant& reply)
{
    journalBusCall(KXStandIn::JournalEntry::Request, nType, request);
    if (nType != DEAL_TYPE_LINK_QUERY)
        return false;

    const KXStandInCore::BusState& b = KXStandInCore::bus();
    if (b.bHasLinkReply)
    {
        reply = b.varLinkReply;
        return true;
    }
    if (b.setDisabled.contains(nType))
    {
        reply = QVariant();
        return false;
    }
    QList<QObject*> listObjects;
    for (const QPointer<QObject>& pObject : b.listLinkObjects)
    {
        if (pObject)
            listObjects.append(pObject.data());
    }
    reply = QVariant::fromValue(listObjects);
    return true;
}

bool QBaseDealMgr::SendDealCommand(const int& nType, const QVariant& data)
{
    journalBusCall(KXStandIn::JournalEntry::Command, nType, data);
    if (auto* pHandler = qobject_cast<QDealBase*>(KXStandInCore::dealObject(nType)))
        return pHandler->DealCommand(data);
    return false;
}

bool QBaseDealMgr::RegisterDealObject(const int& nType, QObject* pObject)
{
    if (!pObject)
        return false;
    KXStandInCore::bus().hashPlatform.insert(nType, pObject);
    return true;
}

bool QBaseDealMgr::RemoveDealObject(const int& nType)
{
    return KXStandInCore::bus().hashPlatform.remove(nType) > 0;
}

bool QBaseDealMgr::StopDealObject(const int& nType)
{
    journalBusCall(KXStandIn::JournalEntry::Stop, nType);
    QObject* pHandler = KXStandInCore::dealObject(nType);
    if (auto* pDownload = qobject_cast<QStandInDownload*>(pHandler))
        pDownload->StopAll();
    return pHandler != nullptr;
}
