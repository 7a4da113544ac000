#include "qdefaultdesktop.h"

QDefaultDesktop::QDefaultDesktop(const QStringList&, QWidget* parent)
    : QWidget(parent), m_pExamDlg(nullptr), m_pLinkDeal(nullptr)
{
    ui.setupUi(this);
}
QDefaultDesktop::~QDefaultDesktop() = default;
void QDefaultDesktop::Initialize(const QStringList& listParams)
{
    m_pWindow = this;
    QExamWindowBase::Initialize(listParams);
}
void QDefaultDesktop::SLTExitExam() {}
void QDefaultDesktop::SLTShowMini() {}
void QDefaultDesktop::SLTEndExamFinished() {}
void QDefaultDesktop::SLTTokenExpired() {}
void QDefaultDesktop::SLTLoginHMX(const QJsonObject& json) { LoginHMX(json); }
void QDefaultDesktop::SLTCheckSoftName(const QJsonObject& json) { CheckSoftExist(json); }
void QDefaultDesktop::InitExamDesktop() {}
void QDefaultDesktop::InitVideoWindow() {}
void QDefaultDesktop::InitVideoList() {}
void QDefaultDesktop::CreateExamWindow() {}
void QDefaultDesktop::InitExamWindow() {}
void QDefaultDesktop::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
void QDefaultDesktop::showEvent(QShowEvent*) {}
void QDefaultDesktop::InitDealConnections() {}
void QDefaultDesktop::InitExamName() {}
void QDefaultDesktop::LayoutExamDesktop() {}
bool QDefaultDesktop::ExitCurrentExam() { return false; }
void QDefaultDesktop::ResizeToDesktop() {}
QJsonArray QDefaultDesktop::GetSoftIdArray(const QString&) { return QJsonArray(); }
