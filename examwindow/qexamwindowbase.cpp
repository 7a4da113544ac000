#include "qexamwindowbase.h"
#include "qexamwindowbase_p.h"

#include "globalcaptions.h"
#include "globalstrings.h"
#include "qcountdown.h"
#include "qdefaultdesktop.h"
#include "qexamdesktop.h"
#include "qsubmitdlg.h"
#include "quserdlg.h"

#include "kxplatformdefs.h"
#include "qbasedealmgr.h"
#include "qdealmanager.h"
#include "qdialogbase.h"
#include "qexamdata.h"
#include "qexammanager.h"
#include "qfilemanager.h"
#include "qglobaldata.h"
#include "qmessagedlg.h"
#include "qparseuserinfojson.h"
#include "qscenemanager.h"
#include "qserverdata.h"
#include "rwpublic.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QJsonDocument>
#include <QPointer>
#include <QVariantList>

#include <cstdlib>

using namespace GlobalStrings;

namespace KXExamWindow
{

bool ProcessPendingEvents(QWidget* pWindow)
{
    const WindowWatch watch(pWindow);
    QCoreApplication::processEvents();
    return !watch.Gone();
}

void SendActiveExit()
{
    if (!QSceneManager::Instance()->IsExerciseScene())
        return;
    QBaseDealMgr::m_pDealManager->SendDealCommand(
        DEAL_TYPE_WINDOW_REQUEST, QVariantList { int(DEAL_CMD_ACTIVE_EXIT) });
}

} // namespace KXExamWindow

QExamWindowBase::QExamWindowBase()
    : m_pWindow(nullptr)
    , m_nScreenWidth(0)
    , m_nScreenHeight(0)
    , m_pOprtFrame(nullptr)
    , m_pUserFrame(nullptr)
    , m_pSubmitDlg(nullptr)
    , m_pUserDlg(nullptr)
    , m_pProcessMonitor(nullptr)
    , m_nVideoHeight(220)
{
}

QExamWindowBase::QExamWindowBase(const QExamWindowBase& other) = default;
QExamWindowBase::QExamWindowBase(QExamWindowBase&& other) = default;
QExamWindowBase& QExamWindowBase::operator=(const QExamWindowBase& other) = default;
QExamWindowBase& QExamWindowBase::operator=(QExamWindowBase&& other) = default;

QWidget* QExamWindowBase::GetDesktop(const QStringList& listParams, const int& nType)
{
    if (nType != 1)
        return nullptr;

    AnalyzeParamsEx(listParams); // a refused argument is dealt with by the window's start-up

    QByteArray baExamInfo;
    RWReadJson(QFileManager::Instance()->GetExamInfoPath(), baExamInfo);
    QSceneManager::Instance()->UpdateSceneData(QJsonDocument::fromJson(baExamInfo).object());

    QExamWindowBase* pBase = nullptr;
    QWidget* pWindow = nullptr;
    if (QSceneManager::Instance()->IsExerciseScene())
    {
        auto* pDesktop = new QDefaultDesktop(listParams, nullptr);
        pBase = pDesktop;
        pWindow = pDesktop;
    }
    else
    {
        auto* pDesktop = new QExamDesktop(listParams, nullptr);
        pBase = pDesktop;
        pWindow = pDesktop;
    }
    // The host may delete the window while the start-up lets the event loop run.
    const QPointer<QWidget> pAlive(pWindow);
    pBase->Initialize(listParams);
    return pAlive.data();
}

bool QExamWindowBase::AnalyzeParamsEx(const QStringList& listParams)
{
    if (listParams.isEmpty())
        return false;

    const QString& strArg = listParams.size() >= 2 ? listParams.at(1) : listParams.at(0);
    const QStringList listFields = strArg.split(QLatin1Char(','));
    if (listFields.size() < 3)
        return false;

    QExamData::Instance()->m_strArgField1 = listFields.at(0);
    QExamData::Instance()->m_strArgField2 = listFields.at(1);
    QServerData::Instance()->m_strArgField3 = listFields.at(2);
    // Three fields carry no kind: a project-file exam.
    QExamData::Instance()->m_nExamKind = listFields.size() > 3 ? listFields.at(3).toInt() : 0;
    return true;
}

void QExamWindowBase::DealSysParams(const QStringList& listParams)
{
    if (AnalyzeParamsEx(listParams))
        return;

    // Chosen before the box: the host may delete the window while it is open,
    // and the end step is still due.
    const KXExamWindow::WindowWatch watch(m_pWindow);
    void (*pfnEndWithoutWindow)()
        = qobject_cast<QDefaultDesktop*>(m_pWindow) ? &KXExamWindow::EndPractice : &KXExamWindow::EndExam;
    QMessageDlg::Instance()->WarningMessage(
        kTitleWarning, kMsgExamParamError, QString(""), QString(), MSG_BTN_OK);
    if (watch.Gone())
        pfnEndWithoutWindow();
    else
        SLTEndExamFinished();
    // The platform's launcher reads 0 as an orderly end.
    ::exit(0);
}

void QExamWindowBase::Initialize(const QStringList& listParams)
{
    if (!KXExamWindow::ProcessPendingEvents(m_pWindow))
        return;
    DealSysParams(listParams);
    QGlobalData::Instance()->m_nInitFlag = 1;

    if (QDesktopWidget* pDesktop = QApplication::desktop())
    {
        // The desktop widget is deprecated in Qt 5.15 but is what the platform's other windows measure by.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRect rcScreen = pDesktop->screenGeometry(-1);
        QT_WARNING_POP
        m_nScreenWidth = rcScreen.width();
        m_nScreenHeight = rcScreen.height();
        QGlobalData::Instance()->m_nScreenWidth = m_nScreenWidth;
        QGlobalData::Instance()->m_nScreenHeight = m_nScreenHeight;
    }

    const QString strUserFile = QFileManager::Instance()->GetUserFilePath();
    // An empty path is missing; QDir::exists would also warn about it.
    if (!strUserFile.isEmpty() && QDir().exists(strUserFile))
    {
        QParseUserInfoJson parser(strUserFile, nullptr);
    }

    QDealManager::Instance()->InitDealManager(1);
    QExamManager::Instance()->InitExamManager();
    QDealManager::Instance()->SendDealCommand(DEAL_TYPE_SERVER_TIME,
        QVariantList { int(DEAL_CMD_INIT_SERVER_TIME),
            QVariant::fromValue<qulonglong>(QServerData::Instance()->m_ullServerValue) });
}

void QExamWindowBase::SLTEndExamFinished() { }

void QExamWindowBase::CreateExamWindow()
{
    if (!KXExamWindow::ProcessPendingEvents(m_pWindow))
        return;
    if (QSceneManager::Instance()->IsUserDlgVisible())
    {
        m_pUserFrame = QDialogBase::GetDialogByType(DLG_TYPE_SIDE_FRAME, m_pWindow);
        m_pUserDlg = new QUserDlg(nullptr);
    }
    if (QSceneManager::Instance()->IsOprtDlgVisible())
    {
        m_pOprtFrame = QDialogBase::GetDialogByType(DLG_TYPE_SIDE_FRAME, m_pUserFrame);
        m_pSubmitDlg = new QSubmitDlg(nullptr);
        m_pSubmitDlg->InitSceneButtons();
    }
}

void QExamWindowBase::InitExamWindow()
{
    if (!KXExamWindow::ProcessPendingEvents(m_pWindow))
        return;
    if (m_nScreenHeight < 900)
        m_nVideoHeight = 220;
    if (m_pOprtFrame && m_pSubmitDlg)
    {
        m_pOprtFrame->setFixedSize(160, m_nVideoHeight - 40);
        m_pOprtFrame->AddContentWidget(m_pSubmitDlg);
        m_pOprtFrame->hide();
    }
    if (m_pUserFrame && m_pUserDlg)
    {
        m_pUserFrame->setFixedSize(160, m_nVideoHeight - 40);
        m_pUserFrame->AddContentWidget(m_pUserDlg);
        m_pUserFrame->hide();
    }
}

QDialogBase* QExamWindowBase::GetExamTimeCount()
{
    if (QExamData::Instance()->m_bServerCountDown)
        return new QCountDown(nullptr, DLG_TYPE_SERVER_COUNTDOWN);
    return QDialogBase::GetDialogByType(DLG_TYPE_COUNTDOWN, m_pWindow);
}

void QExamWindowBase::ActiveExitExam()
{
    KXExamWindow::SendActiveExit();
}

void QExamWindowBase::LoginHMX(const QJsonObject& json)
{
    QBaseDealMgr::m_pDealManager->SendDealCommand(
        DEAL_TYPE_WINDOW_REQUEST, QVariantList { int(DEAL_CMD_LOGIN_CLOUD), json });
}

void QExamWindowBase::CheckSoftExist(const QJsonObject& json)
{
    QBaseDealMgr::m_pDealManager->SendDealCommand(
        DEAL_TYPE_WINDOW_REQUEST, QVariantList { int(DEAL_CMD_CHECK_SOFT), json });
}
