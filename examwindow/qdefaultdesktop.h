#pragma once

#include "qexamwindowbase.h"
#include "ui_qdefaultdesktop.h"

#include <QJsonArray>
#include <QWidget>

class QExamDlg;

// The practice run's window over the available desktop area.
class QDefaultDesktop : public QWidget, public QExamWindowBase
{
    Q_OBJECT
public:
    QDefaultDesktop(const QStringList& listParams, QWidget* parent);
    ~QDefaultDesktop() override;

    void Initialize(const QStringList& listParams) override;

signals:
    bool SNLIsSubmited();
    void SNLRefreshData(const QJsonObject& json);

protected slots:
    void SLTExitExam();
    void SLTShowMini();
    void SLTEndExamFinished() override;
    void SLTTokenExpired();
    void SLTLoginHMX(const QJsonObject& json);
    void SLTCheckSoftName(const QJsonObject& json);

protected:
    virtual void InitExamDesktop();
    virtual void InitVideoWindow();
    virtual void InitVideoList();

    void CreateExamWindow() override;
    void InitExamWindow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void InitDealConnections();
    void InitExamName();
    void LayoutExamDesktop();

    bool ExitCurrentExam();
    void ResizeToDesktop();
    QJsonArray GetSoftIdArray(const QString& strSoftIds);

private:
    Ui::QDefaultDesktop ui;
    QExamDlg* m_pExamDlg;
    QObject* m_pLinkDeal;
    QString m_strCourseId;
    QString m_strActionId;
};
