#include "examdesktop_support.h"

#include "kxstandin.h"
#include "qdialogbase.h"
#include "qscenemanager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>

namespace
{

bool writeJson(const QString& strPath, const QJsonObject& json)
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(json).toJson());
    return true;
}

} // namespace

DesktopData::DesktopData()
{
    // Short and unique per test process, so that a kill by name hits only ours.
    const QString strSuffix = QString::number(QCoreApplication::applicationPid());
    m_strMain = "kxd-main-" + strSuffix;
    m_strSc = "kxd-sc-" + strSuffix;
    m_strTaskbar = "kxd-bar-" + strSuffix;
    m_strExam = "kxd-exam-" + strSuffix;
    m_llServerTime = QDateTime::currentMSecsSinceEpoch();
}

void DesktopData::prepare(const SceneSetup& setup)
{
    const QJsonObject scene { { "exercise", false }, { "userDlg", setup.bUserDlg },
        { "oprtDlg", setup.bOprtDlg }, { "videoDlg", setup.bVideoDlg }, { "videoList", false } };
    const QJsonArray scenes { QJsonObject { { "taskCode", "T1" }, { "submitBtnName", QStringLiteral("交卷") },
        { "saveBtnName", QStringLiteral("保存") }, { "submitTitle", QStringLiteral("剩余时间") },
        { "showSubmitBtn", true }, { "showSaveBtn", true } } };
    const QJsonObject exam { { "name", QStringLiteral("工程计量模拟考试") }, { "taskCode", "T1" },
        { "layoutVideoDlg", setup.bLayoutVideoDlg }, { "limitEnterTimes", false },
        { "serverCountDown", setup.bServerCountDown }, { "serverTime", double(m_llServerTime) },
        { "durationSeconds", 5400 } };
    const QJsonObject info { { "scene", scene }, { "scenes", scenes }, { "exam", exam },
        { "links", setup.links } };
    const QString strInfo = m_dir.filePath("json/ExamData/ExamInfo.json");
    writeJson(strInfo, info);

    const QJsonObject settings { { "examInfo", strInfo },
        { "examPaper", m_dir.filePath("json/ExamData/PaperInfo.json") },
        { "userFile", m_dir.filePath("json/UserData/UserInfo.json") },
        { "userImage", m_dir.filePath("json/UserData/UserImage.jpg") }, { "mainProcess", m_strMain },
        { "scProcess", m_strSc }, { "taskbarExe", m_strTaskbar }, { "examProcess", m_strExam },
        { "downloadDir", m_dir.filePath("Download") } };
    writeJson(m_dir.filePath("platform.json"), settings);
    KXStandIn::setDataDir(m_dir.path());
    QSceneManager::Instance()->UpdateSceneData(info);
}

NamedProcess::NamedProcess(const QString& strDir, const QString& strName)
    : m_strPath(QDir(strDir).filePath(strName))
{
}

NamedProcess::~NamedProcess()
{
    end();
}

bool NamedProcess::start()
{
    if (!QFile::exists(m_strPath))
    {
        if (!QFile::copy(QStringLiteral("/bin/sleep"), m_strPath))
            return false;
        QFile::setPermissions(
            m_strPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    m_process.start(m_strPath, { QStringLiteral("300") });
    return m_process.waitForStarted(10000);
}

void NamedProcess::end()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(10000);
}

QList<QDialogBase*> dialogsOfType(QWidget* pWindow, int nType)
{
    QList<QDialogBase*> listDialogs;
    for (QObject* pChild : pWindow->children())
    {
        auto* pDialog = qobject_cast<QDialogBase*>(pChild);
        if (pDialog && pDialog->GetDialogType() == nType)
            listDialogs << pDialog;
    }
    return listDialogs;
}

QDialogBase* paperFrame()
{
    for (QWidget* pWidget : QApplication::allWidgets())
    {
        auto* pDialog = qobject_cast<QDialogBase*>(pWidget);
        if (pDialog && pDialog->GetDialogType() == DLG_TYPE_EXAM_PAPER)
            return pDialog;
    }
    return nullptr;
}

QObject* LinkObjects::add(const QString& strName, const QVariant& vProperty)
{
    auto* pObject = new QObject;
    pObject->setObjectName(strName);
    if (vProperty.isValid())
        pObject->setProperty("Property", vProperty);
    list << pObject;
    return pObject;
}

QVariant LinkObjects::reply() const
{
    return QVariant::fromValue(list);
}

CloseMarker::CloseMarker(const char* pszClass)
    : m_pszClass(pszClass)
{
    qApp->installEventFilter(this);
}

CloseMarker::~CloseMarker()
{
    qApp->removeEventFilter(this);
}

bool CloseMarker::eventFilter(QObject* pWatched, QEvent* event)
{
    if (event->type() == QEvent::Close && pWatched->isWidgetType() && pWatched->inherits(m_pszClass))
        KXStandIn::appendMark(QStringLiteral("close %1").arg(QString::fromLatin1(m_pszClass)));
    return QObject::eventFilter(pWatched, event);
}
