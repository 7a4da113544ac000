#include "qbasehtmlmgr.h"

#include "qstandinpagebridge.h"

#include <QHash>
#include <QPointer>

QBaseHtmlMgr* QBaseHtmlMgr::m_pDealManager = nullptr;

namespace
{
// One bridge per page key and manager; the bridges are the manager's children.
QHash<const QBaseHtmlMgr*, QHash<QString, QPointer<QStandInPageBridge>>>& bridgeTable()
{
    static QHash<const QBaseHtmlMgr*, QHash<QString, QPointer<QStandInPageBridge>>> table;
    return table;
}
} // namespace

QBaseHtmlMgr::QBaseHtmlMgr(QObject* parent)
    : QObject(parent)
{
}

QBaseHtmlMgr::~QBaseHtmlMgr()
{
    bridgeTable().remove(this);
    if (m_pDealManager == this)
        m_pDealManager = nullptr;
}

bool QBaseHtmlMgr::SendPageMessage(const QString& strPageKey, const int& nCode, const QString& strText)
{
    const QPointer<QStandInPageBridge> pBridge = bridgeTable().value(this).value(strPageKey);
    if (!pBridge)
        return false;
    pBridge->DeliverPageMessage(nCode, strText);
    return true;
}

bool QBaseHtmlMgr::ClosePageBridge(const QString& strPageKey)
{
    auto it = bridgeTable().find(this);
    if (it == bridgeTable().end())
        return false;
    const QPointer<QStandInPageBridge> pBridge = it->take(strPageKey);
    if (!pBridge)
        return false;
    // The page may be inside one of the bridge's calls right now.
    pBridge->deleteLater();
    return true;
}

QObject* QBaseHtmlMgr::GetPageBridge(const QString& strPageKey)
{
    QPointer<QStandInPageBridge>& pBridge = bridgeTable()[this][strPageKey];
    if (!pBridge)
        pBridge = new QStandInPageBridge(strPageKey, this);
    return pBridge;
}
