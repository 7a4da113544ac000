#pragma once

#include "ui_qsubmitdlg.h"

#include <QTimer>
#include <QWidget>

// The hand-in panel: title, countdown and the hand-in and save buttons.
class QSubmitDlg : public QWidget
{
    Q_OBJECT
public:
    explicit QSubmitDlg(QWidget* parent = nullptr);
    ~QSubmitDlg() override;

    void InitSceneButtons();
    // Places the countdown and takes ownership of it; null does nothing.
    void SetCountDownWidget(QWidget* pCountDown);
    void UpdateEnterTimes();

signals:
    void SNLExitExam();

protected slots:
    void SLTTimeout();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;

private:
    Ui::QSubmitDlg ui;
    QWidget* m_pCountDown;
    QTimer m_timer;
    unsigned int m_nEnterTimes;
    QObject* m_pExamOprtDeal;
};
