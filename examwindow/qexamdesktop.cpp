#include "qexamdesktop.h"
#include "qexamwindowbase_p.h"

#include "globalcaptions.h"
#include "globalstrings.h"
#include "qexamdlg.h"
#include "qsubmitdlg.h"

#include "kxplatformdefs.h"
#include "qbackground.h"
#include "qbasedealmgr.h"
#include "qcountdowndlg.h"
#include "qdialogbase.h"
#include "qexamdata.h"
#include "qfilemanager.h"
#include "qglobaldata.h"
#include "qmessagedlg.h"
#include "qprocessmonitor.h"
#include "qscenemanager.h"
#include "rwpublic.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QJsonObject>
#include <QPointer>
#include <QVariantList>

using namespace GlobalStrings;

namespace
{
// Fractions of the screen are taken in double precision and cut toward zero.
int ScreenPart(int nSize, double dFraction)
{
    return static_cast<int>(dFraction * nSize);
}
} // namespace

void KXExamWindow::EndExam()
{
    // Nothing below touches the window: the host may delete it in here.
    QCoreApplication::processEvents();

    // A refused start argument ends the exam before the bus exists: then only
    // the kills and the closing are left to do.
    QBaseDealMgr* pBus = QBaseDealMgr::m_pDealManager;
    const QFileManager* pFiles = QFileManager::Instance();
    if (pBus)
    {
        pBus->SendDealCommand(DEAL_TYPE_DESKTOP_SWITCH, int(DEAL_CMD_BACK_DESKTOP));
        pBus->SendDealCommand(DEAL_TYPE_EXAM_END, QVariant());
    }
    RW_KillProcessByName(pFiles->GetSCProcessName());
    RW_KillProcessByName(pFiles->GetTaskbarExeName());
    if (pBus)
        pBus->StopDealObject(DEAL_TYPE_DOWNLOAD);
    QApplication::closeAllWindows();
    RW_KillProcessByName(pFiles->GetExamProcessName());
}

QExamDesktop::QExamDesktop(const QStringList&, QWidget* parent)
    : QMainWindow(parent)
    , m_pVideoDlg(nullptr)
    , m_pExamPaperDlg(nullptr)
    , m_pExamDlg(nullptr)
    , m_pBackground(nullptr)
{
    ui.setupUi(this);
#ifdef KXEXAM_REMOTE_DEBUGGING_PORT
    // Only builds that ask for it open the web pages to a debugger.
    qputenv("QTWEBENGINE_REMOTE_DEBUGGING", QByteArrayLiteral(KXEXAM_REMOTE_DEBUGGING_PORT));
#endif
    QGlobalData::Instance()->SetGlobalPtrByType(GLOBAL_PTR_DESKTOP, this);
}

QExamDesktop::~QExamDesktop() = default;

void QExamDesktop::Initialize(const QStringList& listParams)
{
    // Each step below may let the event loop run, and the host delete the window.
    const QPointer<QExamDesktop> pAlive(this);
    if (!KXExamWindow::ProcessPendingEvents(this))
        return;
    m_pWindow = this;

    if (listParams.size() == 1 || listParams.size() == 2)
    {
        const QStringList listFields = listParams.last().split(QLatin1Char(','));
        if (listFields.size() == 5 || listFields.size() == 6)
        {
            m_strCourseId = listFields.at(4);
            if (listFields.size() == 6)
                m_strActionId = listFields.at(5);
        }
    }

    QExamWindowBase::Initialize(listParams);
    if (!pAlive)
        return;
    InitBackground();
    InitDeskOtherInfo();
    if (!pAlive)
        return;
    InitExamDesktop();
    if (!pAlive)
        return;
    InitProcessMonitor();

    QJsonObject jsonCourse;
    jsonCourse.insert(QStringLiteral("courseId"), m_strCourseId);
    jsonCourse.insert(QStringLiteral("actionId"), m_strActionId);
    emit SNLRefreshData(jsonCourse);
}

void QExamDesktop::InitBackground()
{
    m_pBackground = new QBackground(nullptr);
    m_pBackground->setFixedSize(m_nScreenWidth, m_nScreenHeight - 40);
    m_pBackground->move(0, 0);
    m_pBackground->show();
}

void QExamDesktop::InitDeskOtherInfo()
{
    if (!KXExamWindow::ProcessPendingEvents(this))
        return;
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(m_nScreenWidth);
    move(0, 0);

    connect(ui.exitBtn, SIGNAL(clicked()), this, SLOT(SLTExitExam()));
    connect(ui.gobackBtn, SIGNAL(clicked()), this, SLOT(SLTBackDesktop()));
    ui.gobackBtn->hide();
    ui.ChangeMacBtn->hide();
    ui.ChangeMacIconBtn->hide();
}

void QExamDesktop::InitExamDesktop()
{
    const QPointer<QExamDesktop> pAlive(this);
    if (!KXExamWindow::ProcessPendingEvents(this))
        return;

    QVariant vReply;
    QBaseDealMgr::m_pDealManager->RequestDealData(
        DEAL_TYPE_LINK_QUERY, QVariantList { int(DEAL_TYPE_LINK) }, vReply);
    // Only a real object list counts; anything else means no link objects.
    QList<QObject*> listLinkObjects;
    if (vReply.userType() == qMetaTypeId<QList<QObject*>>())
        listLinkObjects = qvariant_cast<QList<QObject*>>(vReply);

    InitExamWindow();
    if (!pAlive)
        return;
    LayoutExamDesktop();
    if (!pAlive)
        return;
    CreateLinkWidgets(listLinkObjects);
    if (!pAlive)
        return;
    UpdateSystemWindow();
}

void QExamDesktop::UpdateSystemWindow()
{
    // Without the hand-in column the paper frame sits a little further right.
    if (m_pExamPaperDlg && !QSceneManager::Instance()->IsOprtDlgVisible())
        m_pExamPaperDlg->move(m_pExamPaperDlg->pos() + QPoint(30, 0));
}

void QExamDesktop::InitExamWindow()
{
    const QPointer<QExamDesktop> pAlive(this);
    CreateExamWindow();
    if (!pAlive)
        return;
    QExamWindowBase::InitExamWindow();
    if (!pAlive)
        return;
    InitExamParperWindow();
    InitCountDownWindow();
}

void QExamDesktop::CreateExamWindow()
{
    const QPointer<QExamDesktop> pAlive(this);
    QExamWindowBase::CreateExamWindow();
    if (!pAlive)
        return;

    m_pExamDlg = new QExamDlg(nullptr);
    m_pExamDlg->CreateExamPage();

    m_pExamPaperDlg = QDialogBase::GetDialogByType(DLG_TYPE_EXAM_PAPER, this);
    if (QSceneManager::Instance()->IsVidoeDlgVisible())
        m_pVideoDlg = QDialogBase::GetDialogByType(DLG_TYPE_VIDEO, this);

    if (QObject* pExamOprt = QBaseDealMgr::m_pDealManager->GetDealObject(DEAL_TYPE_EXAM_OPRT))
    {
        connect(pExamOprt, SIGNAL(SNLExitExam()), this, SLOT(SLTExitExam()), Qt::UniqueConnection);
        connect(this, SIGNAL(SNLIsSubmited()), pExamOprt, SLOT(SLTIsSubmited()), Qt::UniqueConnection);
    }
}

void QExamDesktop::InitExamParperWindow()
{
    if (!m_pExamPaperDlg || !m_pExamDlg)
        return;

    m_pExamPaperDlg->SetWidgetSize(ScreenPart(m_nScreenWidth, 0.68), ScreenPart(m_nScreenHeight, 0.86));
    m_pExamPaperDlg->SetContentTitle(kExamQuestionsTitle);
    m_pExamPaperDlg->AddContentWidget(m_pExamDlg);
    m_pExamPaperDlg->setWindowTitle(kExamQuestionsTitle);
    // A tool window would hang off the title bar; the paper frame is a window of its own.
    m_pExamPaperDlg->setWindowFlags(m_pExamPaperDlg->windowFlags() & ~Qt::Tool);
    m_pExamPaperDlg->hide();
}

void QExamDesktop::InitCountDownWindow()
{
    QDialogBase* pCountDown = GetExamTimeCount();
    if (!pCountDown)
        return;
    if (!m_pSubmitDlg)
    {
        // Nowhere to show it.
        delete pCountDown;
        return;
    }

    m_pSubmitDlg->SetCountDownWidget(pCountDown);
    if (auto* pTimer = qobject_cast<QCountdownDlg*>(pCountDown))
    {
        const QExamData* pExamData = QExamData::Instance();
        pTimer->StartCountDown(pExamData->m_bServerCountDown ? pExamData->m_ullExamEndTime : quint64(1));
    }
}

void QExamDesktop::InitProcessMonitor()
{
    m_pProcessMonitor = new QProcessMonitor(this);
    connect(m_pProcessMonitor, SIGNAL(SNLMonitorFinished()), this, SLOT(SLTMonitorFinished()),
        Qt::UniqueConnection);
    m_pProcessMonitor->StartMonitor(QStringList { QFileManager::Instance()->GetMainProcessName() });
}

void QExamDesktop::LayoutExamDesktop()
{
    if (!KXExamWindow::ProcessPendingEvents(this))
        return;

    const int nWidth = m_nScreenWidth;
    const int nHeight = m_nScreenHeight;
    if (m_pExamPaperDlg)
    {
        m_pExamPaperDlg->move(ScreenPart(nWidth, 0.15), ScreenPart(nHeight, 0.08));
        m_pExamPaperDlg->show();
    }

    int nGap = 20;
    int nTop = ScreenPart(nHeight, 0.08);
    if (nHeight < 750)
    {
        nGap = 3;
        nTop = 45;
    }
    else if (nHeight < 900)
    {
        nGap = 5;
    }

    // Fixed slots: the user panel keeps the second one without a hand-in panel.
    const int nLeft = width() - 200;
    if (m_pOprtFrame)
    {
        m_pOprtFrame->move(nLeft, nTop);
        m_pOprtFrame->show();
    }
    if (m_pUserFrame)
    {
        m_pUserFrame->move(nLeft, nTop + m_nVideoHeight + nGap);
        m_pUserFrame->show();
    }
    if (m_pVideoDlg && QExamData::Instance()->m_bLayoutVideoDlg)
    {
        m_pVideoDlg->move(nLeft, nTop + 2 * (m_nVideoHeight + nGap) - 3);
        m_pVideoDlg->hide();
    }
}

void QExamDesktop::CreateLinkWidgets(const QList<QObject*>& listLinkObjects)
{
    if (!KXExamWindow::ProcessPendingEvents(this))
        return;

    for (QObject* pLinkObject : listLinkObjects)
    {
        if (!pLinkObject)
            continue;

        const QVariant vProperty = pLinkObject->property("Property");
        const bool bDirLink
            = vProperty.userType() == QMetaType::QString && vProperty.toString() == kDirLinkTag;

        QDialogBase* pLinkDlg = nullptr;
        if (bDirLink)
        {
            pLinkDlg = QDialogBase::GetDialogByType(DLG_TYPE_DIR_LINK, this);
        }
        else
        {
            pLinkDlg = QDialogBase::GetDialogByType(DLG_TYPE_LINK, this);
            if (!pLinkDlg)
                continue;
            connect(pLinkDlg, SIGNAL(SNLLoginHMX(const QJsonObject&)), this,
                SLOT(SLTLoginHMX(const QJsonObject&)));
            connect(pLinkDlg, SIGNAL(SNLCheckSoftName(const QJsonObject&)), this,
                SLOT(SLTCheckSoftName(const QJsonObject&)), Qt::UniqueConnection);
            connect(this, SIGNAL(SNLRefreshData(const QJsonObject&)), pLinkDlg,
                SIGNAL(SNLRefreshData(const QJsonObject&)), Qt::UniqueConnection);
        }

        if (pLinkDlg)
        {
            pLinkDlg->InitialLinkWidget(pLinkObject);
            m_listLinkDlg.append(pLinkDlg);
            pLinkDlg->hide();
        }
    }

    LayoutLinkWidgets(m_listLinkDlg);
}

void QExamDesktop::LayoutLinkWidgets(const QList<QDialogBase*>& listLinkDlg)
{
    // The list may be the window's own: gone with it.
    if (!KXExamWindow::ProcessPendingEvents(this))
        return;

    QDesktopWidget* pDesktop = QApplication::desktop();
    if (!pDesktop || listLinkDlg.isEmpty())
        return;

    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const int nScreenHeight = pDesktop->screenGeometry(-1).height();
    QT_WARNING_POP
    const int nTop = ScreenPart(nScreenHeight, 0.08);
    const int nPerColumn = static_cast<int>(0.92 * nScreenHeight / 103);
    // Not one row fits: leave them hidden.
    if (nPerColumn <= 0)
        return;
    const int nColumns = (listLinkDlg.size() + nPerColumn - 1) / nPerColumn;

    int nIndex = 0;
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
    {
        for (int nRow = 0; nRow < nPerColumn && nIndex < listLinkDlg.size(); ++nRow, ++nIndex)
        {
            QDialogBase* pLinkDlg = listLinkDlg.at(nIndex);
            pLinkDlg->move(74 * nColumn, nTop + 103 * nRow);
            pLinkDlg->show();
        }
    }
}

bool QExamDesktop::ExitCurrentExam()
{
    // Taken first: the platform's answer and the question may let the event loop run.
    const QPointer<QExamDesktop> pAlive(this);
    QString strText = kMsgConfirmExit;
    const bool bSubmited = emit SNLIsSubmited();
    if (!bSubmited)
        strText
            = QExamData::Instance()->m_nExamKind == 1 ? kMsgExitWithoutHandIn : kMsgExitWithoutProjectFile;

    const bool bYes = QMessageDlg::Instance()->ShowMessage(MSG_CONFIRM, QVariant(strText)) != 0;
    if (bYes && pAlive)
        ActiveExitExam();
    else if (bYes)
        KXExamWindow::SendActiveExit();
    return bYes;
}

void QExamDesktop::SLTExitExam()
{
    const QPointer<QExamDesktop> pAlive(this);
    if (!ExitCurrentExam())
        return;
    // The candidate chose to leave: the exam ends also when the host deleted the window meanwhile.
    if (pAlive)
        SLTEndExamFinished();
    else
        KXExamWindow::EndExam();
}

void QExamDesktop::SLTBackDesktop()
{
    if (QBaseDealMgr* pBus = QBaseDealMgr::m_pDealManager)
        pBus->SendDealCommand(DEAL_TYPE_DESKTOP_SWITCH, int(DEAL_CMD_BACK_DESKTOP));
}

void QExamDesktop::SLTMonitorFinished()
{
    SLTEndExamFinished();
}

void QExamDesktop::SLTEndExamFinished()
{
    KXExamWindow::EndExam();
}

void QExamDesktop::SLTBackExercise(const bool& bShow)
{
    if (!m_pExamPaperDlg)
        return;
    if (bShow)
        m_pExamPaperDlg->showNormal();
    else
        m_pExamPaperDlg->showMinimized();
}

void QExamDesktop::SLTLoginHMX(const QJsonObject& json)
{
    LoginHMX(json);
}

// The exam window checks installed software the same way the practice window does.
void QExamDesktop::SLTCheckSoftName(const QJsonObject& json)
{
    CheckSoftExist(json);
}

int QExamDesktop::GetVideoWindowHeight()
{
    return m_nScreenHeight >= 900 ? m_nVideoHeight : m_nVideoHeight + 10;
}

void QExamDesktop::InitVideoWindow() { }

void QExamDesktop::ClearExamWindow()
{
    QApplication::closeAllWindows();
}

QJsonArray QExamDesktop::GetSoftIdArray(const QString& strSoftIds)
{
    QJsonArray arraySoftIds;
    if (strSoftIds.isEmpty())
        return arraySoftIds;
    const QStringList listSoftIds = strSoftIds.split(QLatin1Char(','));
    for (const QString& strSoftId : listSoftIds)
        arraySoftIds.append(strSoftId);
    return arraySoftIds;
}
