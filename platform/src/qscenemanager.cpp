#include "qscenemanager.h"

#include "kxstandin_p.h"
#include "qscenebase.h"

#include <QHash>
#include <QJsonArray>

struct QSceneManager::Private
{
    bool bExercise = false;
    bool bUserDlg = false;
    bool bOprtDlg = false;
    bool bVideoDlg = false;
    bool bVideoList = false;
    QHash<QString, QSceneBase*> hashScenes; // owned

    void clear()
    {
        qDeleteAll(hashScenes);
        hashScenes.clear();
        bExercise = bUserDlg = bOprtDlg = bVideoDlg = bVideoList = false;
    }
};

QSceneManager* QSceneManager::Instance()
{
    static QSceneManager* s_pInstance = []
    {
        auto* pManager = new QSceneManager;
        KXStandInPrivate::addResetHook([pManager] { pManager->d->clear(); });
        return pManager;
    }();
    return s_pInstance;
}

QSceneManager::QSceneManager()
    : d(new Private)
{
}

QSceneManager::~QSceneManager()
{
    d->clear();
    delete d;
}

void QSceneManager::UpdateSceneData(const QJsonObject& jsonExamInfo)
{
    d->clear();

    // Only JSON booleans count; anything else leaves the flag off.
    const QJsonObject jsonScene = jsonExamInfo.value(QStringLiteral("scene")).toObject();
    d->bExercise = jsonScene.value(QStringLiteral("exercise")).toBool(false);
    d->bUserDlg = jsonScene.value(QStringLiteral("userDlg")).toBool(false);
    d->bOprtDlg = jsonScene.value(QStringLiteral("oprtDlg")).toBool(false);
    d->bVideoDlg = jsonScene.value(QStringLiteral("videoDlg")).toBool(false);
    d->bVideoList = jsonScene.value(QStringLiteral("videoList")).toBool(false);

    const QJsonArray arrScenes = jsonExamInfo.value(QStringLiteral("scenes")).toArray();
    for (const QJsonValue& value : arrScenes)
    {
        if (!value.isObject())
            continue;
        const QJsonObject jsonTask = value.toObject();
        const QString strTaskCode = jsonTask.value(QStringLiteral("taskCode")).toString();
        // The first entry of a task code is the one that counts.
        if (d->hashScenes.contains(strTaskCode))
            continue;
        auto* pScene = new QSceneBase;
        pScene->m_strSubmitBtnName = jsonTask.value(QStringLiteral("submitBtnName")).toString();
        pScene->m_strSaveBtnName = jsonTask.value(QStringLiteral("saveBtnName")).toString();
        pScene->m_strSubmitTitle = jsonTask.value(QStringLiteral("submitTitle")).toString();
        pScene->m_bShowSubmitBtn
            = jsonTask.value(QStringLiteral("showSubmitBtn")).toBool(pScene->m_bShowSubmitBtn);
        pScene->m_bShowSaveBtn = jsonTask.value(QStringLiteral("showSaveBtn")).toBool(pScene->m_bShowSaveBtn);
        d->hashScenes.insert(strTaskCode, pScene);
    }
}

bool QSceneManager::IsExerciseScene() const
{
    return d->bExercise;
}

bool QSceneManager::IsUserDlgVisible() const
{
    return d->bUserDlg;
}

bool QSceneManager::IsOprtDlgVisible() const
{
    return d->bOprtDlg;
}

bool QSceneManager::IsVidoeDlgVisible() const
{
    return d->bVideoDlg;
}

bool QSceneManager::IsVideoListVisible() const
{
    return d->bVideoList;
}

QSceneBase* QSceneManager::GetSceneByIndex(const QString& strTaskCode)
{
    return d->hashScenes.value(strTaskCode, nullptr);
}
