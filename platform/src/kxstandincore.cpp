// Settings, journal, bus registrations and reset of the stand-in platform.

#include "kxstandin.h"
#include "kxstandin_p.h"
#include "kxstandincore_p.h"

#include "qbasedealmgr.h"
#include "qbasehtmlmgr.h"
#include "rwpublic.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QMetaType>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

using KXStandIn::JournalEntry;

namespace
{

struct SettingsState
{
    QString strDataDir;
    QJsonObject jsonPlatform;
    QHash<QString, QString> hashOverrides;
    QHash<QString, QString> hashConfigFile;
    QHash<QString, QString> hashConfigOverrides;
};

struct JournalState
{
    QMutex mutex;
    QList<JournalEntry> listEntries;
    bool bEcho = false;
};

// Heap singletons that are never freed: units of the library may reach them
// from their own static destructors.
SettingsState& settings()
{
    static SettingsState* s_pState = new SettingsState;
    return *s_pState;
}

JournalState& journalState()
{
    static JournalState* s_pState = new JournalState;
    return *s_pState;
}

QList<std::function<void()>>& resetHooks()
{
    static auto* s_pHooks = new QList<std::function<void()>>;
    return *s_pHooks;
}

// Every setting the stand-in reads, in the README's order, with its default.
const QList<QPair<QString, QString>>& settingDefaults()
{
    static const QList<QPair<QString, QString>> s_listDefaults = {
        { QStringLiteral("examInfo"), QStringLiteral("json/ExamData/ExamInfo.json") },
        { QStringLiteral("examPaper"), QStringLiteral("json/ExamData/PaperInfo.json") },
        { QStringLiteral("examHtml"), QStringLiteral("../page/index.html") },
        { QStringLiteral("userFile"), QStringLiteral("json/UserData/UserInfo.json") },
        { QStringLiteral("userImage"), QStringLiteral("json/UserData/UserImage.jpg") },
        { QStringLiteral("mainProcess"), QStringLiteral("kxplatform-main") },
        { QStringLiteral("scProcess"), QStringLiteral("kxsc-client") },
        { QStringLiteral("taskbarExe"), QStringLiteral("kxtaskbar") },
        { QStringLiteral("examProcess"), QStringLiteral("kxexam-proc") },
        { QStringLiteral("downloadDir"), QString() }, // see defaultSetting
        { QStringLiteral("downloadMaxBytes"), QStringLiteral("2147483648") },
        { QStringLiteral("downloadIdleTimeoutMs"), QStringLiteral("60000") },
    };
    return s_listDefaults;
}

QString defaultSetting(const QString& strKey)
{
    if (strKey == QLatin1String("downloadDir"))
    {
        // Asked late: the location depends on the application name the host sets.
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
            + QStringLiteral("/Download");
    }
    for (const auto& pair : settingDefaults())
    {
        if (pair.first == strKey)
            return pair.second;
    }
    return QString();
}

void loadDataFiles()
{
    SettingsState& s = settings();
    s.jsonPlatform = QJsonObject();
    s.hashConfigFile.clear();
    if (s.strDataDir.isEmpty())
        return;

    const QDir dir(s.strDataDir);
    s.jsonPlatform = KXStandInCore::readJsonObject(dir.filePath(QStringLiteral("platform.json")));
    const QJsonObject jsonConfig = KXStandInCore::readJsonObject(dir.filePath(QStringLiteral("config.json")));
    for (auto it = jsonConfig.constBegin(); it != jsonConfig.constEnd(); ++it)
    {
        if (it.value().isString())
            s.hashConfigFile.insert(it.key(), it.value().toString());
    }
}

QString jsonText(const QJsonValue& value)
{
    // Wrapped in an array so that scalars get the JSON writer's escaping and number form.
    const QByteArray ba = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(ba.mid(1, ba.size() - 2));
}

QString objectText(const QObject* pObject)
{
    if (!pObject)
        return QStringLiteral("null");
    return QStringLiteral("%1(%2)").arg(
        QString::fromLatin1(pObject->metaObject()->className()), pObject->objectName());
}

QString valueText(const QVariant& value)
{
    const int nType = value.userType();
    if (nType == qMetaTypeId<QList<QObject*>>())
    {
        QStringList listParts;
        for (const QObject* pObject : value.value<QList<QObject*>>())
            listParts << objectText(pObject);
        return QLatin1Char('[') + listParts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    switch (nType)
    {
    case QMetaType::UnknownType:
        return QStringLiteral("null");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    {
        QStringList listParts;
        for (const QVariant& item : value.toList())
            listParts << valueText(item);
        return QLatin1Char('[') + listParts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QMetaType::QJsonObject:
        return QString::fromUtf8(QJsonDocument(value.toJsonObject()).toJson(QJsonDocument::Compact));
    case QMetaType::QJsonArray:
        return QString::fromUtf8(QJsonDocument(value.toJsonArray()).toJson(QJsonDocument::Compact));
    case QMetaType::QJsonDocument:
        return QString::fromUtf8(value.toJsonDocument().toJson(QJsonDocument::Compact));
    case QMetaType::QJsonValue:
        return jsonText(value.toJsonValue());
    case QMetaType::QVariantMap:
        return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact));
    case QMetaType::QVariantHash:
        return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantHash(value.toHash())).toJson(QJsonDocument::Compact));
    case QMetaType::QString:
        return jsonText(value.toString());
    case QMetaType::QByteArray:
        return jsonText(QString::fromUtf8(value.toByteArray()));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return jsonText(value.toDouble());
    case QMetaType::QObjectStar:
        return objectText(value.value<QObject*>());
    default:
        break;
    }
    if (value.canConvert<QString>())
        return value.toString();
    return QLatin1Char('<') + QString::fromLatin1(value.typeName()) + QLatin1Char('>');
}

QString entryLine(const JournalEntry& entry)
{
    const auto withData = [&entry](const char* pszKind)
    {
        QString strLine = QString::fromLatin1(pszKind) + QLatin1Char(' ') + QString::number(entry.type);
        if (entry.data.isValid())
            strLine += QLatin1Char(' ') + valueText(entry.data);
        return strLine;
    };
    switch (entry.kind)
    {
    case JournalEntry::Command:
        return withData("command");
    case JournalEntry::Request:
        return withData("request");
    case JournalEntry::Stop:
        return QStringLiteral("stop ") + QString::number(entry.type);
    case JournalEntry::Post:
        return withData("post");
    case JournalEntry::Kill:
        return QStringLiteral("kill ") + entry.text;
    case JournalEntry::Mark:
        return QStringLiteral("mark ") + entry.text;
    }
    return QString();
}

} // namespace

// ---- internal joints -------------------------------------------------------------

namespace KXStandInPrivate
{

void appendJournal(const KXStandIn::JournalEntry& entry)
{
    JournalState& j = journalState();
    QMutexLocker locker(&j.mutex);
    j.listEntries.append(entry);
    if (j.bEcho)
    {
        std::fprintf(stderr, "journal: %s\n", entryLine(entry).toUtf8().constData());
        std::fflush(stderr);
    }
}

void addResetHook(const std::function<void()>& hook)
{
    if (hook)
        resetHooks().append(hook);
}

QString resolveDataPath(const QString& strPath)
{
    if (strPath.isEmpty() || QDir::isAbsolutePath(strPath))
        return strPath;
    // Page addresses such as http: or qrc: are not folder-relative.
    static const QRegularExpression s_reScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (s_reScheme.match(strPath).hasMatch())
        return strPath;
    const QString& strDir = settings().strDataDir;
    if (strDir.isEmpty())
        return strPath;
    return QDir::cleanPath(QDir(strDir).filePath(strPath));
}

} // namespace KXStandInPrivate

// ---- core state ---------------------------------------------------------------------

namespace KXStandInCore
{

BusState& bus()
{
    static BusState* s_pState = new BusState;
    return *s_pState;
}

QObject* dealObject(int nType)
{
    BusState& b = bus();
    if (QObject* pObject = b.hashRegistered.value(nType))
        return pObject;
    if (QObject* pObject = b.hashPlatform.value(nType))
        return pObject;
    if (b.setDisabled.contains(nType))
        return nullptr;
    return b.hashDefaults.value(nType);
}

QString settingValue(const QString& strKey)
{
    const SettingsState& s = settings();
    const auto itOverride = s.hashOverrides.constFind(strKey);
    if (itOverride != s.hashOverrides.constEnd())
        return itOverride.value();
    const QJsonValue value = s.jsonPlatform.value(strKey);
    if (value.isString())
        return value.toString();
    return defaultSetting(strKey);
}

bool configString(const QString& strKey, QString& strValue)
{
    const SettingsState& s = settings();
    auto it = s.hashConfigOverrides.constFind(strKey);
    if (it == s.hashConfigOverrides.constEnd())
    {
        it = s.hashConfigFile.constFind(strKey);
        if (it == s.hashConfigFile.constEnd())
            return false;
    }
    strValue = it.value();
    return true;
}

QJsonObject readJsonObject(const QString& strPath)
{
    QByteArray baData;
    RWReadJson(strPath, baData);
    return QJsonDocument::fromJson(baData).object();
}

} // namespace KXStandInCore

// ---- controls ---------------------------------------------------------------------

namespace KXStandIn
{

void setDataDir(const QString& strDir)
{
    settings().strDataDir
        = strDir.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(strDir).absoluteFilePath());
    loadDataFiles();
}

QString dataDir()
{
    return settings().strDataDir;
}

void setSetting(const QString& strKey, const QString& strValue)
{
    settings().hashOverrides.insert(strKey, strValue);
}

QString setting(const QString& strKey)
{
    return KXStandInCore::settingValue(strKey);
}

QStringList settingKeys()
{
    QStringList listKeys;
    for (const auto& pair : settingDefaults())
        listKeys.append(pair.first);
    return listKeys;
}

void setConfigString(const QString& strKey, const QString& strValue)
{
    settings().hashConfigOverrides.insert(strKey, strValue);
}

void removeConfigString(const QString& strKey)
{
    settings().hashConfigOverrides.remove(strKey);
}

void resetAll()
{
    KXStandInCore::BusState& b = KXStandInCore::bus();
    QList<QPointer<QObject>> listOwned = b.hashDefaults.values();
    listOwned += b.listLinkObjects;
    // Forget them first, so nothing finds a handler while it is being destroyed.
    b = KXStandInCore::BusState();
    QBaseDealMgr::m_pDealManager = nullptr;
    for (const QPointer<QObject>& pObject : qAsConst(listOwned))
        delete pObject.data();

    QBaseHtmlMgr* pHtmlMgr = QBaseHtmlMgr::m_pDealManager;
    QBaseHtmlMgr::m_pDealManager = nullptr;
    delete pHtmlMgr;

    SettingsState& s = settings();
    s.hashOverrides.clear();
    s.hashConfigOverrides.clear();
    loadDataFiles();

    clearJournal();

    // A hook may add further hooks; run the ones known now.
    const QList<std::function<void()>> listHooks = resetHooks();
    for (const auto& hook : listHooks)
        hook();
}

QList<JournalEntry> journal()
{
    JournalState& j = journalState();
    QMutexLocker locker(&j.mutex);
    return j.listEntries;
}

void clearJournal()
{
    JournalState& j = journalState();
    QMutexLocker locker(&j.mutex);
    j.listEntries.clear();
}

void appendMark(const QString& strText)
{
    JournalEntry entry;
    entry.kind = JournalEntry::Mark;
    entry.text = strText;
    KXStandInPrivate::appendJournal(entry);
}

QStringList journalLines()
{
    QStringList listLines;
    for (const JournalEntry& entry : journal())
        listLines << entryLine(entry);
    return listLines;
}

void setJournalEcho(bool bEcho)
{
    JournalState& j = journalState();
    QMutexLocker locker(&j.mutex);
    j.bEcho = bEcho;
}

void registerDealObject(int nType, QObject* pObject)
{
    KXStandInCore::BusState& b = KXStandInCore::bus();
    if (pObject)
        b.hashRegistered.insert(nType, pObject);
    else
        b.hashRegistered.remove(nType);
}

void setDefaultHandlerDisabled(int nType, bool bDisabled)
{
    KXStandInCore::BusState& b = KXStandInCore::bus();
    if (bDisabled)
        b.setDisabled.insert(nType);
    else
        b.setDisabled.remove(nType);
}

void setLinkQueryReply(const QVariant& reply)
{
    KXStandInCore::BusState& b = KXStandInCore::bus();
    b.bHasLinkReply = true;
    b.varLinkReply = reply;
}

void clearLinkQueryReply()
{
    KXStandInCore::BusState& b = KXStandInCore::bus();
    b.bHasLinkReply = false;
    b.varLinkReply = QVariant();
}

void setHtmlManagerEnabled(bool bEnabled)
{
    KXStandInCore::bus().bHtmlEnabled = bEnabled;
}

bool defaultPaperHandedIn()
{
    return KXStandInCore::bus().bPaperHandedIn;
}

void setDefaultPaperHandedIn(bool bHandedIn)
{
    KXStandInCore::bus().bPaperHandedIn = bHandedIn;
}

} // namespace KXStandIn
