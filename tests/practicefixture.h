#pragma once

// Fixtures of the practice-window tests: a data folder for a practice run,
// bus handlers whose posts, commands and slots the tests can see, and the
// window with its protected operations in reach.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qdealbase.h"
#include "qdefaultdesktop.h"
#include "qscenemanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace PracticeFixture
{

// "[23]", "[31,{...}]", "-" for an empty variant: enough to tell a list from a bare number.
inline QString describe(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("-");
    if (v.userType() == QMetaType::QVariantList)
    {
        QStringList listParts;
        for (const QVariant& vItem : v.toList())
            listParts << describe(vItem);
        return QLatin1Char('[') + listParts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    if (v.userType() == QMetaType::QJsonObject)
        return QString::fromUtf8(QJsonDocument(v.toJsonObject()).toJson(QJsonDocument::Compact));
    return v.toString();
}

inline QString describe(const KXStandIn::JournalEntry& entry)
{
    using Entry = KXStandIn::JournalEntry;
    switch (entry.kind)
    {
    case Entry::Command:
        return QStringLiteral("command %1 %2").arg(entry.type).arg(describe(entry.data));
    case Entry::Request:
        return QStringLiteral("request %1 %2").arg(entry.type).arg(describe(entry.data));
    case Entry::Stop:
        return QStringLiteral("stop %1").arg(entry.type);
    case Entry::Post:
        return QStringLiteral("post %1 %2").arg(entry.type).arg(describe(entry.data));
    case Entry::Kill:
        return QStringLiteral("kill ") + entry.text;
    case Entry::Mark:
        return QStringLiteral("mark ") + entry.text;
    }
    return QString();
}

// What went to the platform since the journal was last cleared.
inline QStringList sent()
{
    QStringList listLines;
    for (const KXStandIn::JournalEntry& entry : KXStandIn::journal())
        listLines << describe(entry);
    return listLines;
}

// Names that no process on the machine carries: the end step's kills must not hit anything real.
inline QString scProcessName()
{
    return QStringLiteral("kxt-sc-%1").arg(QCoreApplication::applicationPid());
}
inline QString examProcessName()
{
    return QStringLiteral("kxt-ex-%1").arg(QCoreApplication::applicationPid());
}

// A data folder for a practice run.
class PracticeData
{
public:
    PracticeData() { QDir(m_dir.path()).mkpath(QStringLiteral("json/ExamData")); }

    QString path() const { return m_dir.path(); }

    // Writes the settings, the exam information and the paper, then points the platform at them.
    void write(const QString& strExamName, bool bQuestions, bool bVideoList = false)
    {
        const QJsonObject jsonSettings {
            { QStringLiteral("examInfo"), QStringLiteral("json/ExamData/ExamInfo.json") },
            { QStringLiteral("examPaper"), QStringLiteral("json/ExamData/PaperInfo.json") },
            { QStringLiteral("userFile"), QStringLiteral("json/UserData/UserInfo.json") },
            { QStringLiteral("scProcess"), scProcessName() },
            { QStringLiteral("examProcess"), examProcessName() },
            { QStringLiteral("taskbarExe"), QStringLiteral("kxt-tb-none") },
            { QStringLiteral("mainProcess"), QStringLiteral("kxt-main-none") },
        };
        const QJsonObject jsonInfo {
            { QStringLiteral("scene"),
                QJsonObject {
                    { QStringLiteral("exercise"), true }, { QStringLiteral("videoList"), bVideoList } } },
            { QStringLiteral("scenes"), QJsonArray() },
            { QStringLiteral("exam"),
                QJsonObject { { QStringLiteral("name"), strExamName },
                    { QStringLiteral("taskCode"), QStringLiteral("T1") } } },
            { QStringLiteral("links"), QJsonArray() },
        };
        QJsonArray arrQuestions;
        if (bQuestions)
            arrQuestions.append(QJsonObject { { QStringLiteral("id"), QStringLiteral("q1") },
                { QStringLiteral("type"), QStringLiteral("single") },
                { QStringLiteral("title"), QStringLiteral("工程量清单的编制依据") },
                { QStringLiteral("options"),
                    QJsonArray { QStringLiteral("A 规范"), QStringLiteral("B 图纸") } },
                { QStringLiteral("score"), 5 } });
        const QJsonObject jsonPaper {
            { QStringLiteral("code"), 0 },
            { QStringLiteral("data"),
                QJsonObject { { QStringLiteral("paperName"), QStringLiteral("练习卷") },
                    { QStringLiteral("questions"), arrQuestions } } },
        };
        writeJson(QStringLiteral("platform.json"), jsonSettings);
        writeJson(QStringLiteral("json/ExamData/ExamInfo.json"), jsonInfo);
        writeJson(QStringLiteral("json/ExamData/PaperInfo.json"), jsonPaper);
        KXStandIn::setDataDir(m_dir.path());
        m_jsonInfo = jsonInfo;
    }

    QJsonObject examInfo() const { return m_jsonInfo; }

private:
    void writeJson(const QString& strName, const QJsonObject& json)
    {
        QFile file(QDir(m_dir.path()).filePath(strName));
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(json).toJson());
    }

    QTemporaryDir m_dir;
    QJsonObject m_jsonInfo;
};

// Takes the place of the link object (16).
class LinkDeal : public QDealBase
{
    Q_OBJECT
public:
    LinkDeal()
        : QDealBase(DEAL_TYPE_LINK)
    {
    }
    QStringList m_listPosts;

signals:
    void SNLSubmiExercise();
    void SNLLoginHMX(const QJsonObject& json);
    void SNLCheckSoftName(const QJsonObject& json);
    void SNLRefreshData(const QJsonObject& json);
    void SNLShowScore();

protected:
    bool HandleDealData(const QVariant& data) override
    {
        m_listPosts << describe(data);
        return true;
    }
};

// Takes the place of the exam-operation object (23).
class ExamOprtDeal : public QDealBase
{
    Q_OBJECT
public:
    ExamOprtDeal()
        : QDealBase(DEAL_TYPE_EXAM_OPRT)
    {
    }
    bool m_bSubmitted = false;
    int m_nHandIns = 0;

signals:
    void SNLExitExam();
    void SNLShowScore();

public slots:
    bool SLTIsSubmited() { return m_bSubmitted; }
    void SLTHandInPaper() { ++m_nHandIns; }
    void SLTSaveAnswer() { }
};

// Takes the window's requests (10) and notes whether the window was on screen when each arrived.
class WindowRequestDeal : public QDealBase
{
    Q_OBJECT
public:
    WindowRequestDeal()
        : QDealBase(DEAL_TYPE_WINDOW_REQUEST)
    {
    }
    QPointer<QWidget> m_pWatched;
    QList<bool> m_listVisible;

    bool DealCommand(const QVariant& data) override
    {
        m_listVisible << (m_pWatched && m_pWatched->isVisible());
        return QDealBase::DealCommand(data);
    }
};

// The window with the operations that nothing inside the module calls.
class PracticeWindow : public QDefaultDesktop
{
public:
    explicit PracticeWindow(QWidget* parent = nullptr)
        : QDefaultDesktop(QStringList(), parent)
    {
    }
    using QDefaultDesktop::ExitCurrentExam;
    using QDefaultDesktop::GetSoftIdArray;
    using QDefaultDesktop::ResizeToDesktop;
};

// What the entry does before it makes the window: the scene comes from the stored exam information.
inline std::unique_ptr<PracticeWindow> makeWindow(const PracticeData& data, QWidget* parent = nullptr)
{
    QSceneManager::Instance()->UpdateSceneData(data.examInfo());
    return std::make_unique<PracticeWindow>(parent);
}

inline QStringList defaultParams()
{
    return { QStringLiteral("kxexam-host"), QStringLiteral("a,b,c,1") };
}

inline std::unique_ptr<PracticeWindow> openWindow(
    const PracticeData& data, const QStringList& listParams = defaultParams())
{
    auto pWindow = makeWindow(data);
    pWindow->Initialize(listParams);
    return pWindow;
}

} // namespace PracticeFixture
