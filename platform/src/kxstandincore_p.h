#pragma once

// State of the stand-in's bus and settings, shared by the core units only.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>

class QObject;

namespace KXStandInCore
{

struct BusState
{
    // KXStandIn::registerDealObject: not owned, looked up first.
    QHash<int, QPointer<QObject>> hashRegistered;
    // QBaseDealMgr::RegisterDealObject: not owned.
    QHash<int, QPointer<QObject>> hashPlatform;
    // Made by InitDealManager; owned, freed by resetAll.
    QHash<int, QPointer<QObject>> hashDefaults;
    QList<QPointer<QObject>> listLinkObjects;
    bool bLinksLoaded = false;

    QSet<int> setDisabled;
    bool bHasLinkReply = false;
    QVariant varLinkReply;
    bool bHtmlEnabled = true;
    bool bPaperHandedIn = false;
};

BusState& bus();

// The handler that the bus hands out for a deal type, or null.
QObject* dealObject(int nType);

// Effective value of a platform.json setting, before path resolution.
QString settingValue(const QString& strKey);
// A configured string of config.json or its override.
bool configString(const QString& strKey, QString& strValue);

// The top-level object of a JSON file; empty when missing or malformed.
QJsonObject readJsonObject(const QString& strPath);

} // namespace KXStandInCore
