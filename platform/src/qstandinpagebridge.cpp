#include "qstandinpagebridge.h"

#include "qbasehtmlmgr.h"

QStandInPageBridge::QStandInPageBridge(const QString& strPageKey, QBaseHtmlMgr* pManager)
    : QObject(pManager)
    , m_strPageKey(strPageKey)
    , m_pManager(pManager)
{
    setObjectName(strPageKey);
}

QStandInPageBridge::~QStandInPageBridge() = default;

QString QStandInPageBridge::PageKey() const
{
    return m_strPageKey;
}

QString QStandInPageBridge::GetExamHtml()
{
    if (!m_pManager)
        return QString();
    return m_pManager->SNLGetExamHtml();
}

QString QStandInPageBridge::GetFileSavePath(const QString& strPath)
{
    if (!m_pManager)
        return QString();
    return m_pManager->SNLGetFileSavePath(strPath);
}

void QStandInPageBridge::DownloadFile(const QString& strText)
{
    if (m_pManager)
        emit m_pManager->SNLDownloadFile(strText);
}

void QStandInPageBridge::DeliverPageMessage(int nCode, const QString& strText)
{
    emit SNLPageMessage(m_strPageKey, nCode, strText);
}
