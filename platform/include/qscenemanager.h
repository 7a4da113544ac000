#pragma once

#include "kxplatform_global.h"

#include <QJsonObject>
#include <QString>

class QSceneBase;

class KXPLATFORM_EXPORT QSceneManager
{
public:
    static QSceneManager* Instance();

    // The scene state from the exam-information object; replaces what was there.
    void UpdateSceneData(const QJsonObject& jsonExamInfo);

    bool IsExerciseScene() const;
    bool IsUserDlgVisible() const;
    bool IsOprtDlgVisible() const;
    bool IsVidoeDlgVisible() const;
    bool IsVideoListVisible() const;

    // The scene of a task code, or null.
    QSceneBase* GetSceneByIndex(const QString& strTaskCode);

private:
    QSceneManager();
    ~QSceneManager();
    struct Private;
    Private* d;
};
