#include "qdealmanager.h"

#include "kxplatformdefs.h"
#include "kxstandincore_p.h"
#include "qbasehtmlmgr.h"
#include "qfilemanager.h"
#include "qstandindownload.h"
#include "qstandinexamoprt.h"
#include "qstandinlink.h"
#include "qstandinserverclock.h"

#include <QJsonArray>

QDealManager* QDealManager::Instance()
{
    // Never freed: handlers parented to it may outlive static destruction order.
    static QDealManager* s_pInstance = new QDealManager;
    return s_pInstance;
}

QDealManager::QDealManager(QObject* parent)
    : QBaseDealMgr(parent)
{
    setObjectName(QStringLiteral("dealmanager"));
}

QDealManager::~QDealManager() = default;

bool QDealManager::InitDealManager(const int&)
{
    KXStandInCore::BusState& b = KXStandInCore::bus();

    // A type that a test handles itself, or has switched off, gets no default now;
    // an existing default is kept, so a second start-up sees the same objects.
    const auto needsDefault = [&b](int nType) {
        return !b.setDisabled.contains(nType) && !b.hashRegistered.value(nType)
            && !b.hashDefaults.value(nType);
    };
    if (needsDefault(DEAL_TYPE_LINK))
        b.hashDefaults.insert(DEAL_TYPE_LINK, new QStandInLink(QStringLiteral("link"), this));
    if (needsDefault(DEAL_TYPE_DOWNLOAD))
        b.hashDefaults.insert(DEAL_TYPE_DOWNLOAD, new QStandInDownload(this));
    if (needsDefault(DEAL_TYPE_EXAM_OPRT))
        b.hashDefaults.insert(DEAL_TYPE_EXAM_OPRT, new QStandInExamOprt(this));
    if (needsDefault(DEAL_TYPE_SERVER_TIME))
        b.hashDefaults.insert(DEAL_TYPE_SERVER_TIME, new QStandInServerClock(this));

    if (!b.bLinksLoaded)
    {
        b.bLinksLoaded = true;
        const QJsonObject jsonInfo
            = KXStandInCore::readJsonObject(QFileManager::Instance()->GetExamInfoPath());
        const QJsonArray arrLinks = jsonInfo.value(QStringLiteral("links")).toArray();
        for (const QJsonValue& value : arrLinks)
        {
            if (!value.isObject())
                continue;
            const QJsonObject jsonLink = value.toObject();
            auto* pLink = new QStandInLink(jsonLink.value(QStringLiteral("name")).toString(), this);
            const QJsonValue valueProperty = jsonLink.value(QStringLiteral("property"));
            if (valueProperty.isString())
                pLink->setProperty("Property", valueProperty.toString());
            b.listLinkObjects.append(pLink);
        }
    }

    if (b.bHtmlEnabled && !QBaseHtmlMgr::m_pDealManager)
        QBaseHtmlMgr::m_pDealManager = new QBaseHtmlMgr(this);

    m_pDealManager = this;
    return true;
}
