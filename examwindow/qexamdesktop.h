#pragma once

#include "kxexam_export.h"
#include "qexamwindowbase.h"
#include "ui_qexamdesktop.h"

#include <QJsonArray>
#include <QList>
#include <QMainWindow>

class QBackground;
class QExamDlg;

// The meta-object's static call and translation helpers are part of the
// interface too; on ELF Qt hides the first and inlines the others.
#if defined(__GNUC__)
#define KXEXAM_INLINE_EXPORT __attribute__((visibility("default"), used))
#else
#define KXEXAM_INLINE_EXPORT
#endif
#pragma push_macro("Q_DECL_HIDDEN_STATIC_METACALL")
#pragma push_macro("QT_TR_FUNCTIONS")
#undef Q_DECL_HIDDEN_STATIC_METACALL
#define Q_DECL_HIDDEN_STATIC_METACALL
#ifndef QT_NO_TRANSLATION
#undef QT_TR_FUNCTIONS
#define QT_TR_FUNCTIONS                                                                                      \
    KXEXAM_INLINE_EXPORT static inline QString tr(const char* s, const char* c = nullptr, int n = -1)        \
    {                                                                                                        \
        return staticMetaObject.tr(s, c, n);                                                                 \
    }                                                                                                        \
    QT_DEPRECATED KXEXAM_INLINE_EXPORT static inline QString trUtf8(                                         \
        const char* s, const char* c = nullptr, int n = -1)                                                  \
    {                                                                                                        \
        return staticMetaObject.tr(s, c, n);                                                                 \
    }
#endif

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

#pragma pop_macro("QT_TR_FUNCTIONS")
#pragma pop_macro("Q_DECL_HIDDEN_STATIC_METACALL")
