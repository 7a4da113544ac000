#include "qexamdlg.h"

#include <QFileDialog>

QExamDlg::QExamDlg(QWidget* parent)
    : QWidget(parent), m_pExamPage(nullptr), m_pFileDialog(nullptr), m_pDownloadDeal(nullptr)
{
    ui.setupUi(this);
}

QExamDlg::~QExamDlg()
{
    delete m_pFileDialog;
    m_pFileDialog = nullptr;
}

void QExamDlg::CreateExamPage() {}
QString QExamDlg::SLTGetExamHtml() { return QString(""); }
QString QExamDlg::SLTGetFileSavePath(const QString&) { return QString(""); }
void QExamDlg::SLTDownloadFile(const QString&) {}
void QExamDlg::SLTDownloadInfo(const QJsonObject&) {}
void QExamDlg::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
