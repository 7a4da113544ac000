#pragma once

#include "kxexam_export.h"
#include "qexamwindowbase.h"
#include "ui_qexamdesktop.h"

#include <QJsonArray>
#include <QList>
#include <QMainWindow>

class QBackground;
class QExamDlg;

// The meta-object's static call is part of the interface too; Qt hides it on ELF by default.
#pragma push_macro("Q_DECL_HIDDEN_STATIC_METACALL")
#undef Q_DECL_HIDDEN_STATIC_METACALL
#define Q_DECL_HIDDEN_STATIC_METACALL

// The exam scene's window: the title bar across the top of the screen, with
// the backdrop, the paper frame, the side panels and the link dialogs around it.
class KXEXAM_EXPORT QExamDesktop : public QMainWindow, public QExamWindowBase
{
    Q_OBJECT
public:
    QExamDesktop(const QStringList& listParams, QWidget* parent);
    ~QExamDesktop() override;

signals:
    bool SNLIsSubmited();
    void SNLRefreshData(const QJsonObject& json);

protected slots:
    void SLTExitExam();
    void SLTBackDesktop();
    void SLTMonitorFinished();
    void SLTEndExamFinished() override;
    void SLTBackExercise(const bool& bShow);
    void SLTLoginHMX(const QJsonObject& json);
    void SLTCheckSoftName(const QJsonObject& json);

protected:
    virtual void InitExamDesktop();

    void Initialize(const QStringList& listParams) override;
    void CreateExamWindow() override;
    void InitExamWindow() override;

    void InitBackground();
    void InitDeskOtherInfo();
    void InitExamParperWindow();
    void InitProcessMonitor();
    void InitCountDownWindow();
    bool ExitCurrentExam();

    void LayoutExamDesktop();
    void CreateLinkWidgets(const QList<QObject*>& listLinkObjects);
    void LayoutLinkWidgets(const QList<QDialogBase*>& listLinkDlg);

    int GetVideoWindowHeight();
    void UpdateSystemWindow();
    void InitVideoWindow();
    void ClearExamWindow();

private:
    QJsonArray GetSoftIdArray(const QString& strSoftIds);

    Ui::QExamDesktop ui;
    QDialogBase* m_pVideoDlg;
    QDialogBase* m_pExamPaperDlg;
    QList<QDialogBase*> m_listLinkDlg;
    QExamDlg* m_pExamDlg;
    QBackground* m_pBackground;
    QString m_strCourseId;
    QString m_strActionId;
};

#pragma pop_macro("Q_DECL_HIDDEN_STATIC_METACALL")
