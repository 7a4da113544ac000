#pragma once

#include "kxexam_export.h"

#include <QJsonObject>
#include <QStringList>

class QWidget;
class QDialogBase;
class QSubmitDlg;
class QUserDlg;
class QProcessMonitor;

// Interface and shared state of the exam window and the practice window.
// Not a QObject; nothing deletes a window through a pointer to it.
class KXEXAM_EXPORT QExamWindowBase
{
public:
    QExamWindowBase();
    // Out of line, so that the library exports them with the rest of the class.
    QExamWindowBase(const QExamWindowBase& other);
    QExamWindowBase(QExamWindowBase&& other);
    QExamWindowBase& operator=(const QExamWindowBase& other);
    QExamWindowBase& operator=(QExamWindowBase&& other);

    // The entry: a new window for the argument list, or null when nType is not 1
    // or the host deleted the window during its start-up.
    static QWidget* GetDesktop(const QStringList& listParams, const int& nType);

    virtual void Initialize(const QStringList& listParams);
    virtual void SLTEndExamFinished();

protected:
    virtual void CreateExamWindow();
    virtual void InitExamWindow();
    virtual void ActiveExitExam();
    virtual void LoginHMX(const QJsonObject& json);
    virtual void CheckSoftExist(const QJsonObject& json);

    static bool AnalyzeParamsEx(const QStringList& listParams);
    void DealSysParams(const QStringList& listParams);
    QDialogBase* GetExamTimeCount();

    QWidget* m_pWindow;
    int m_nScreenWidth;
    int m_nScreenHeight;
    QDialogBase* m_pOprtFrame;
    QDialogBase* m_pUserFrame;
    QSubmitDlg* m_pSubmitDlg;
    QUserDlg* m_pUserDlg;
    QProcessMonitor* m_pProcessMonitor;
    int m_nVideoHeight;
};
