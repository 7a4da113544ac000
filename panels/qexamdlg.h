#pragma once

#include "ui_qexamdlg.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

class QFileDialog;
class QPageBase;

// Hosts the exam-paper web page and answers its requests for data, a save path and downloads.
class QExamDlg : public QWidget
{
    Q_OBJECT
public:
    explicit QExamDlg(QWidget* parent = nullptr);
    ~QExamDlg() override;

    void CreateExamPage();

protected slots:
    QString SLTGetExamHtml();
    QString SLTGetFileSavePath(const QString& strPath);
    void SLTDownloadFile(const QString& strText);
    void SLTDownloadInfo(const QJsonObject& json);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Ui::QExamDlg ui;
    QString m_strSaveDir;
    QPageBase* m_pExamPage;
    // A top-level widget of its own: a host that deletes every top-level
    // widget may delete it first.
    QPointer<QFileDialog> m_pFileDialog;
    QObject* m_pDownloadDeal;
};
