#pragma once

#include "qdealbase.h"

// The exam-operation object (deal type 23).
class QStandInExamOprt : public QDealBase
{
    Q_OBJECT
public:
    explicit QStandInExamOprt(QObject* parent = nullptr);
    ~QStandInExamOprt() override;

signals:
    void SNLExitExam();
    void SNLShowScore();

public slots:
    bool SLTIsSubmited();
    void SLTHandInPaper();
    void SLTSaveAnswer();
};
