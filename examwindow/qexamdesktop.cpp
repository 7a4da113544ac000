#include "qexamdesktop.h"

QExamDesktop::QExamDesktop(const QStringList&, QWidget* parent)
    : QMainWindow(parent), m_pVideoDlg(nullptr), m_pExamPaperDlg(nullptr), m_pExamDlg(nullptr),
      m_pBackground(nullptr)
{
    ui.setupUi(this);
}
QExamDesktop::~QExamDesktop() = default;
void QExamDesktop::SLTExitExam() {}
void QExamDesktop::SLTBackDesktop() {}
void QExamDesktop::SLTMonitorFinished() {}
void QExamDesktop::SLTEndExamFinished() {}
void QExamDesktop::SLTBackExercise(const bool&) {}
void QExamDesktop::SLTLoginHMX(const QJsonObject& json) { LoginHMX(json); }
void QExamDesktop::SLTCheckSoftName(const QJsonObject& json) { CheckSoftExist(json); }
void QExamDesktop::InitExamDesktop() {}
void QExamDesktop::Initialize(const QStringList& listParams)
{
    m_pWindow = this;
    QExamWindowBase::Initialize(listParams);
}
void QExamDesktop::CreateExamWindow() { QExamWindowBase::CreateExamWindow(); }
void QExamDesktop::InitExamWindow() {}
void QExamDesktop::InitBackground() {}
void QExamDesktop::InitDeskOtherInfo() {}
void QExamDesktop::InitExamParperWindow() {}
void QExamDesktop::InitProcessMonitor() {}
void QExamDesktop::InitCountDownWindow() {}
bool QExamDesktop::ExitCurrentExam() { return false; }
void QExamDesktop::LayoutExamDesktop() {}
void QExamDesktop::CreateLinkWidgets(const QList<QObject*>&) {}
void QExamDesktop::LayoutLinkWidgets(const QList<QDialogBase*>&) {}
int QExamDesktop::GetVideoWindowHeight() { return m_nVideoHeight; }
void QExamDesktop::UpdateSystemWindow() {}
void QExamDesktop::InitVideoWindow() {}
void QExamDesktop::ClearExamWindow() {}
QJsonArray QExamDesktop::GetSoftIdArray(const QString&) { return QJsonArray(); }
