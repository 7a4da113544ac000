#include "qdefaultdesktop.h"
#include "qexamwindowbase_p.h"

#include "globalcaptions.h"
#include "globalstrings.h"
#include "qexamdlg.h"

#include "kxplatformdefs.h"
#include "qbasedealmgr.h"
#include "qdealbase.h"
#include "qexamdata.h"
#include "qexammanager.h"
#include "qfilemanager.h"
#include "qglobaldata.h"
#include "qmessagedlg.h"
#include "qscenemanager.h"
#include "rwpublic.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QJsonObject>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QVariantList>

using namespace GlobalStrings;

class QQuesBase;

namespace
{

const QString kExerciseName = QStringLiteral("练习");
const QString kExerciseNamePrefix = QStringLiteral("练习: ");

// The link object learns when the window comes up and when it is minimised.
void PostWindowNotice(QObject* pLinkDeal, int nCommand)
{
    if (auto* pDeal = qobject_cast<QDealBase*>(pLinkDeal))
        pDeal->PostDealData(QVariantList { nCommand });
}

// Two pixels past every edge of the available area, so no border shows at the screen's edges.
void CoverAvailableArea(QWidget* pWindow)
{
    // The primary screen's available area; the desktop widget is deprecated but still the Qt 5 way.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QRect rcAvailable = QApplication::desktop()->availableGeometry();
    QT_WARNING_POP
    pWindow->resize(rcAvailable.width() + 4, rcAvailable.height() + 4);
    pWindow->move(-2, -2);
}

} // namespace

void KXExamWindow::EndPractice()
{
    // Nothing below touches the window: the host may delete it in here.
    QCoreApplication::processEvents();
    // A refused start argument ends the run before the bus exists; the kills still go out.
    if (QBaseDealMgr::m_pDealManager)
        QBaseDealMgr::m_pDealManager->SendDealCommand(DEAL_TYPE_EXAM_END, QVariant());
    RW_KillProcessByName(QFileManager::Instance()->GetSCProcessName());
    RW_KillProcessByName(QFileManager::Instance()->GetExamProcessName());
}

QDefaultDesktop::QDefaultDesktop(const QStringList&, QWidget* parent)
    : QWidget(parent)
    , QExamWindowBase()
    , m_pExamDlg(nullptr)
    , m_pLinkDeal(nullptr)
{
    ui.setupUi(this);
#ifdef KXEXAM_REMOTE_DEBUGGING_PORT
    qputenv("QTWEBENGINE_REMOTE_DEBUGGING", QByteArrayLiteral(KXEXAM_REMOTE_DEBUGGING_PORT));
#endif
    QGlobalData::Instance()->SetGlobalPtrByType(GLOBAL_PTR_DESKTOP, this);
    setWindowFlags(Qt::FramelessWindowHint);

    connect(ui.exitBtn, SIGNAL(clicked()), this, SLOT(SLTExitExam()));
    connect(ui.miniBtn, SIGNAL(clicked()), this, SLOT(SLTShowMini()));
}

QDefaultDesktop::~QDefaultDesktop() = default;

void QDefaultDesktop::Initialize(const QStringList& listParams)
{
    // Each step below may let the event loop run, and the host delete the window.
    const QPointer<QDefaultDesktop> pAlive(this);
    if (!KXExamWindow::ProcessPendingEvents(this))
        return;
    m_pWindow = this;
    QExamWindowBase::Initialize(listParams);
    if (!pAlive)
        return;

    // A practice run carries its identifiers only in the second of exactly two strings.
    if (listParams.size() == 2)
    {
        const QStringList listFields = listParams.at(1).split(QLatin1Char(','));
        if (listFields.size() == 5 || listFields.size() == 6)
            m_strCourseId = listFields.at(4);
        if (listFields.size() == 6)
            m_strActionId = listFields.at(5);
    }

    InitExamDesktop();
}

void QDefaultDesktop::InitExamDesktop()
{
    if (!KXExamWindow::ProcessPendingEvents(this))
        return;
    InitExamWindow();
    LayoutExamDesktop();
}

void QDefaultDesktop::InitExamWindow()
{
    CreateExamWindow();
    InitVideoWindow();
    InitVideoList();
    InitDealConnections();
    InitExamName();
}

void QDefaultDesktop::CreateExamWindow()
{
    m_pExamDlg = new QExamDlg(ui.widget);
    m_pExamDlg->CreateExamPage();
}

void QDefaultDesktop::InitVideoWindow() { }

void QDefaultDesktop::InitVideoList()
{
    if (QSceneManager::Instance()->IsVideoListVisible())
        QBaseDealMgr::m_pDealManager->SendDealCommand(DEAL_TYPE_VIDEO_LIST, QVariant());
}

void QDefaultDesktop::InitDealConnections()
{
    QObject* pExamOprt = QBaseDealMgr::m_pDealManager->GetDealObject(DEAL_TYPE_EXAM_OPRT);
    if (pExamOprt)
    {
        connect(pExamOprt, SIGNAL(SNLExitExam()), this, SLOT(SLTExitExam()), Qt::UniqueConnection);
        connect(this, SIGNAL(SNLIsSubmited()), pExamOprt, SLOT(SLTIsSubmited()), Qt::UniqueConnection);
    }

    QList<QQuesBase*> listQuestions;
    QExamManager::Instance()->GetAllQuestions(listQuestions);
    // The link object only matters for a paper that has questions to practise.
    if (!listQuestions.isEmpty())
        m_pLinkDeal = QBaseDealMgr::m_pDealManager->GetDealObject(DEAL_TYPE_LINK);

    if (!m_pLinkDeal || !pExamOprt)
        return;

    connect(m_pLinkDeal, SIGNAL(SNLSubmiExercise()), pExamOprt, SLOT(SLTHandInPaper()), Qt::UniqueConnection);
    connect(m_pLinkDeal, SIGNAL(SNLLoginHMX(const QJsonObject&)), this, SLOT(SLTLoginHMX(const QJsonObject&)),
        Qt::UniqueConnection);
    connect(m_pLinkDeal, SIGNAL(SNLCheckSoftName(const QJsonObject&)), this,
        SLOT(SLTCheckSoftName(const QJsonObject&)), Qt::UniqueConnection);
    connect(this, SIGNAL(SNLRefreshData(const QJsonObject&)), m_pLinkDeal,
        SIGNAL(SNLRefreshData(const QJsonObject&)), Qt::UniqueConnection);
    connect(pExamOprt, SIGNAL(SNLShowScore()), m_pLinkDeal, SIGNAL(SNLShowScore()), Qt::UniqueConnection);
}

void QDefaultDesktop::InitExamName()
{
    const QString strName = QExamData::Instance()->GetExamName();
    ui.examName->setText(strName.isEmpty() ? kExerciseName : kExerciseNamePrefix + strName);
}

void QDefaultDesktop::LayoutExamDesktop()
{
    if (!KXExamWindow::ProcessPendingEvents(this))
        return;
    ui.horizontalLayout_5->addWidget(m_pExamDlg);
    PostWindowNotice(m_pLinkDeal, DEAL_CMD_WINDOW_SHOWN);
    CoverAvailableArea(this);

    const QJsonObject jsonCourse { { QStringLiteral("courseId"), m_strCourseId },
        { QStringLiteral("actionId"), m_strActionId } };
    emit SNLRefreshData(jsonCourse);
}

void QDefaultDesktop::showEvent(QShowEvent*)
{
    PostWindowNotice(m_pLinkDeal, DEAL_CMD_WINDOW_SHOWN);
}

void QDefaultDesktop::keyPressEvent(QKeyEvent* event)
{
    // Escape must not close or leave the practice run.
    if (event->key() == Qt::Key_Escape)
    {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QDefaultDesktop::SLTShowMini()
{
    showMinimized();
    PostWindowNotice(m_pLinkDeal, DEAL_CMD_WINDOW_MINIMIZED);
}

void QDefaultDesktop::SLTExitExam()
{
    const QPointer<QDefaultDesktop> pAlive(this);
    if (!ExitCurrentExam())
        return;
    // The candidate chose to leave: the run ends also when the host deleted the window meanwhile.
    if (pAlive)
        SLTEndExamFinished();
    else
        KXExamWindow::EndPractice();
}

void QDefaultDesktop::SLTTokenExpired()
{
    SLTExitExam();
}

bool QDefaultDesktop::ExitCurrentExam()
{
    // Taken first: the platform's answer and the question may let the event loop run.
    const QPointer<QDefaultDesktop> pAlive(this);
    // Nothing answering the question counts as not handed in.
    const bool bAnswerPaper = QExamData::Instance()->m_nExamKind == 1;
    QString strText = kMsgConfirmExit;
    if (!SNLIsSubmited())
        strText = bAnswerPaper ? kMsgExitWithoutHandIn : kMsgExitWithoutProjectFile;
    if (QMessageDlg::Instance()->ShowMessage(MSG_CONFIRM, QVariant(strText)) == 0)
        return false;
    if (!pAlive)
    {
        // Nothing left to hide.
        KXExamWindow::SendActiveExit();
        return true;
    }

    // Out of sight before the platform reacts to the exit.
    hide();
    ActiveExitExam();
    return true;
}

void QDefaultDesktop::SLTEndExamFinished()
{
    KXExamWindow::EndPractice();
}

void QDefaultDesktop::SLTLoginHMX(const QJsonObject& json)
{
    LoginHMX(json);
}

void QDefaultDesktop::SLTCheckSoftName(const QJsonObject& json)
{
    CheckSoftExist(json);
}

void QDefaultDesktop::ResizeToDesktop()
{
    CoverAvailableArea(this);
}

QJsonArray QDefaultDesktop::GetSoftIdArray(const QString& strSoftIds)
{
    QJsonArray arrIds;
    if (strSoftIds.isEmpty())
        return arrIds;
    // Empty pieces between commas are kept, as in the exam window.
    for (const QString& strId : strSoftIds.split(QLatin1Char(',')))
        arrIds.append(strId);
    return arrIds;
}
