#pragma once

#include "kxplatform_global.h"

#include <QList>

class QQuesBase;

class KXPLATFORM_EXPORT QExamManager
{
public:
    static QExamManager* Instance();

    // Loads the stored exam information and paper into the exam data and the question list.
    bool InitExamManager();
    // Appends the questions of the paper; the manager keeps ownership.
    void GetAllQuestions(QList<QQuesBase*>& listQuestions);

private:
    QExamManager();
    ~QExamManager();
    QList<QQuesBase*> m_listQuestions;
};
