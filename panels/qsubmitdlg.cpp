#include "qsubmitdlg.h"

#include "globalcaptions.h"
#include "globalstrings.h"
#include "kxplatformdefs.h"
#include "qbasedealmgr.h"
#include "qexamdata.h"
#include "qscenebase.h"
#include "qscenemanager.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>

using namespace GlobalStrings;

QSubmitDlg::QSubmitDlg(QWidget* parent)
    : QWidget(parent)
    , m_pCountDown(nullptr)
    , m_nEnterTimes(0)
    , m_pExamOprtDeal(nullptr)
{
    ui.setupUi(this);
    m_pCountDown = nullptr;

    ui.label_curr_time->hide();
    ui.btn_Save->hide();

    connect(&m_timer, SIGNAL(timeout()), this, SLOT(SLTTimeout()));

    m_pExamOprtDeal = QBaseDealMgr::m_pDealManager->GetDealObject(DEAL_TYPE_EXAM_OPRT);
    if (m_pExamOprtDeal)
    {
        connect(ui.btn_Finished, SIGNAL(clicked()), m_pExamOprtDeal, SLOT(SLTHandInPaper()),
            Qt::UniqueConnection);
        connect(ui.btn_Save, SIGNAL(clicked()), m_pExamOprtDeal, SLOT(SLTSaveAnswer()), Qt::UniqueConnection);
    }

    ui.numTiplabel->setToolTip(kFmtEnterChanceTip.arg(m_nEnterTimes));
    UpdateEnterTimes();
}

QSubmitDlg::~QSubmitDlg()
{
    m_timer.stop();
    // Ours once placed, also when it is the platform's countdown.
    if (m_pCountDown)
    {
        delete m_pCountDown;
        m_pCountDown = nullptr;
    }
}

void QSubmitDlg::InitSceneButtons()
{
    QSceneBase* pScene = QSceneManager::Instance()->GetSceneByIndex(QExamData::Instance()->GetTaskCode());
    if (!pScene)
        return;

    ui.btn_Finished->setText(pScene->GetSubmitBtnName());
    ui.btn_Finished->setHidden(!pScene->m_bShowSubmitBtn);
    ui.btn_Save->setText(pScene->GetSaveBtnName());
    ui.btn_Save->setHidden(!pScene->m_bShowSaveBtn);
    ui.label_tip->setText(pScene->GetSubmitTitle());
}

void QSubmitDlg::SetCountDownWidget(QWidget* pCountDown)
{
    if (!pCountDown)
        return;

    auto* pLayout = new QHBoxLayout();
    pLayout->addWidget(pCountDown);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    ui.label_time->setLayout(pLayout);
    m_pCountDown = pCountDown;
}

void QSubmitDlg::UpdateEnterTimes()
{
    if (QExamData::Instance()->m_bLimitEnterTimes)
    {
        ui.enterTimeslabel->setText(kFmtRemainEnterCount.arg(m_nEnterTimes));
        ui.enterTipwidget->show();
    }
    else
    {
        ui.enterTipwidget->hide();
    }
    // The entry count is not kept up to date, so the row stays out of sight.
    ui.enterTipwidget->hide();
}

void QSubmitDlg::SLTTimeout()
{
    ui.label_curr_time->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void QSubmitDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the frame around the panel.
    if (event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(event);
}

void QSubmitDlg::enterEvent(QEvent* event)
{
    if (!isActiveWindow())
        activateWindow();
    QWidget::enterEvent(event);
}
