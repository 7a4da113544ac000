#pragma once

// Shared pieces of the exam-window tests: a window that opens its protected
// steps, data folders with the scene the case needs, and processes of our own.

#include "qexamdesktop.h"
#include "windowcleanup.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QDialogBase;

// The exam window with its protected steps and state in reach.
class TestDesktop : public QExamDesktop
{
public:
    explicit TestDesktop(QWidget* parent = nullptr)
        : QExamDesktop(QStringList(), parent)
    {
    }

    using QExamDesktop::CreateLinkWidgets;
    using QExamDesktop::ExitCurrentExam;
    using QExamDesktop::GetVideoWindowHeight;
    using QExamDesktop::Initialize;
    using QExamDesktop::InitVideoWindow;
    using QExamDesktop::LayoutExamDesktop;
    using QExamDesktop::LayoutLinkWidgets;
    using QExamDesktop::m_nScreenHeight;
    using QExamDesktop::m_nScreenWidth;
    using QExamDesktop::m_nVideoHeight;
    using QExamDesktop::m_pOprtFrame;
    using QExamDesktop::m_pProcessMonitor;
    using QExamDesktop::m_pSubmitDlg;
    using QExamDesktop::m_pUserDlg;
    using QExamDesktop::m_pUserFrame;
    using QExamDesktop::m_pWindow;
    using QExamDesktop::SLTBackDesktop;
    using QExamDesktop::SLTBackExercise;
    using QExamDesktop::SLTEndExamFinished;
    using QExamDesktop::SLTExitExam;

    // Called between the window's own building and the course record, which is
    // when a test can still listen to what the dialogs receive.
    std::function<void()> m_fnAfterBuild;

protected:
    void InitExamDesktop() override
    {
        QExamDesktop::InitExamDesktop();
        if (m_fnAfterBuild)
            m_fnAfterBuild();
    }
};

// What the exam information of a case holds.
struct SceneSetup
{
    bool bUserDlg = true;
    bool bOprtDlg = true;
    bool bVideoDlg = true;
    bool bLayoutVideoDlg = true;
    bool bServerCountDown = true;
    QJsonArray links; // [{"name": ..., "property": ...}]
};

// A data folder for one case, made fresh and removed afterwards.
class DesktopData
{
public:
    DesktopData();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

    // Writes the exam information and the platform settings, points the
    // stand-in at the folder and hands the scene to the scene manager, as the
    // entry does before it makes a window.
    void prepare(const SceneSetup& setup);

    // Process names nothing else runs under; the end steps kill these.
    QString m_strMain;
    QString m_strSc;
    QString m_strTaskbar;
    QString m_strExam;
    // The server time of the exam information, in ms since the epoch.
    qint64 m_llServerTime = 0;

private:
    QTemporaryDir m_dir;
};

// A process of the test's own, started from a copy of sleep under a given image name.
class NamedProcess
{
public:
    NamedProcess(const QString& strDir, const QString& strName);
    ~NamedProcess();
    bool start();
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    bool waitForEnd(int nMs)
    {
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(nMs);
    }
    void end();
    qint64 pid() const { return m_process.processId(); }

private:
    QString m_strPath;
    QProcess m_process;
};

// The platform dialogs of a type, in the order they were made under the window
// (the paper frame has no Qt parent and is looked up among all widgets).
QList<QDialogBase*> dialogsOfType(QWidget* pWindow, int nType);
QDialogBase* paperFrame();

// Link objects for a link-query reply; owned by the caller's list.
struct LinkObjects
{
    ~LinkObjects() { qDeleteAll(list); }
    QObject* add(const QString& strName, const QVariant& vProperty = QVariant());
    QVariant reply() const;
    QList<QObject*> list;
};

// Puts a mark into the journal when a window of the class gets its Close event.
class CloseMarker : public QObject
{
public:
    explicit CloseMarker(const char* pszClass);
    ~CloseMarker() override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* event) override;

private:
    const char* m_pszClass;
};
