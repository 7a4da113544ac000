#pragma once

// Controls of the stand-in platform for hosts and tests. The module never
// includes this header: it sees only the platform's declared interface.

#include "kxplatform_global.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace KXStandIn
{

// ---- data folder and settings ----------------------------------------------
// The folder that holds the stored files (see the README for its layout).
// Setting it reloads platform.json and config.json from it.
KXPLATFORM_EXPORT void setDataDir(const QString& strDir);
KXPLATFORM_EXPORT QString dataDir();
// Overrides one setting of platform.json: examInfo, examPaper, examHtml, userFile,
// userImage, mainProcess, scProcess, taskbarExe, examProcess, downloadDir,
// downloadMaxBytes, downloadIdleTimeoutMs.
KXPLATFORM_EXPORT void setSetting(const QString& strKey, const QString& strValue);
KXPLATFORM_EXPORT QString setting(const QString& strKey);
// The keys above, in that order.
KXPLATFORM_EXPORT QStringList settingKeys();
// Overrides one page address of config.json (QConfigData); removeConfigString undoes it.
KXPLATFORM_EXPORT void setConfigString(const QString& strKey, const QString& strValue);
KXPLATFORM_EXPORT void removeConfigString(const QString& strKey);

// Back to a fresh platform: singletons cleared, bus and journal emptied,
// registered handlers forgotten, factory and message scripts reset. The data
// folder setting stays.
KXPLATFORM_EXPORT void resetAll();

// ---- journal: what the module sent, in order --------------------------------
struct JournalEntry
{
    enum Kind
    {
        Command, // SendDealCommand(type, data)
        Request, // RequestDealData(type, request); data is the request
        Stop, // StopDealObject(type)
        Post, // PostDealData(data) on the handler of type
        Kill, // RW_KillProcessByName(text)
        Mark, // appendMark(text), for tests and hosts
    };
    Kind kind;
    int type = 0;
    QVariant data;
    QString text;
};
KXPLATFORM_EXPORT QList<JournalEntry> journal();
KXPLATFORM_EXPORT void clearJournal();
KXPLATFORM_EXPORT void appendMark(const QString& strText);
// One readable line per entry, e.g. "command 19 21", "post 16 [23]", "kill kxsc-client".
KXPLATFORM_EXPORT QStringList journalLines();
// Also write every new journal line to stderr (the demo host turns this on).
KXPLATFORM_EXPORT void setJournalEcho(bool bEcho);

// ---- message bus -------------------------------------------------------------
// A handler for a deal type, used in place of the default one; it survives
// InitDealManager and is not owned. Null removes the registration (the default
// handler comes back at the next InitDealManager).
KXPLATFORM_EXPORT void registerDealObject(int nType, QObject* pObject);
// Leave out the default handler of a type (GetDealObject gives null for it).
KXPLATFORM_EXPORT void setDefaultHandlerDisabled(int nType, bool bDisabled);
// The reply of the link query; by default the link objects of the exam information.
KXPLATFORM_EXPORT void setLinkQueryReply(const QVariant& reply);
KXPLATFORM_EXPORT void clearLinkQueryReply();
// Whether InitDealManager also makes the HTML manager (default true).
KXPLATFORM_EXPORT void setHtmlManagerEnabled(bool bEnabled);

// Default handlers' own state, for tests and the demo.
KXPLATFORM_EXPORT bool defaultPaperHandedIn();
KXPLATFORM_EXPORT void setDefaultPaperHandedIn(bool bHandedIn);

// ---- dialog factory ------------------------------------------------------------
// GetDialogByType gives null for the type while disabled.
KXPLATFORM_EXPORT void setDialogTypeDisabled(int nType, bool bDisabled);

// ---- message dialog -------------------------------------------------------------
struct ShownMessage
{
    QString kind; // "confirm", "warning", "prompt"
    QString title;
    QString text;
    QString text2;
    QString text3; // the prompt's button text
    int buttons = 0;
};
// The next message box returns nAnswer at once instead of waiting for the user.
KXPLATFORM_EXPORT void queueMessageAnswer(int nAnswer);
KXPLATFORM_EXPORT QList<ShownMessage> shownMessages();
KXPLATFORM_EXPORT void clearShownMessages();
// Called with every box as it is asked for, before its answer (a scripted one
// too), so that a host without a visible screen can tell what the run waits
// for. One observer at a time; an empty function removes it, and so does
// resetAll().
using MessageObserver = std::function<void(const ShownMessage&)>;
KXPLATFORM_EXPORT void setMessageObserver(const MessageObserver& observer);

// ---- processes -----------------------------------------------------------------
// Image name of a running process as the kill and the monitor see it ("" when gone).
KXPLATFORM_EXPORT QString processImageName(qint64 nPid);

} // namespace KXStandIn
