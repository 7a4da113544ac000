#include "qsubmitdlg.h"

QSubmitDlg::QSubmitDlg(QWidget* parent)
    : QWidget(parent), m_pCountDown(nullptr), m_nEnterTimes(0), m_pExamOprtDeal(nullptr)
{
    ui.setupUi(this);
}
QSubmitDlg::~QSubmitDlg() { delete m_pCountDown; }
void QSubmitDlg::InitSceneButtons() {}
void QSubmitDlg::SetCountDownWidget(QWidget* pCountDown) { m_pCountDown = pCountDown; }
void QSubmitDlg::UpdateEnterTimes() {}
void QSubmitDlg::SLTTimeout() {}
void QSubmitDlg::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
void QSubmitDlg::enterEvent(QEvent* event) { QWidget::enterEvent(event); }
