#include "qfilemanager.h"

#include "kxstandin_p.h"
#include "kxstandincore_p.h"

namespace
{
QString dataPath(const char* pszKey)
{
    return KXStandInPrivate::resolveDataPath(KXStandInCore::settingValue(QString::fromLatin1(pszKey)));
}

QString processName(const char* pszKey)
{
    return KXStandInCore::settingValue(QString::fromLatin1(pszKey));
}
} // namespace

QFileManager* QFileManager::Instance()
{
    static QFileManager* s_pInstance = new QFileManager;
    return s_pInstance;
}

QFileManager::QFileManager() = default;

QString QFileManager::GetExamInfoPath() const
{
    return dataPath("examInfo");
}

QString QFileManager::GetExamPaperPath() const
{
    return dataPath("examPaper");
}

QString QFileManager::GetExamHtmlPath() const
{
    return dataPath("examHtml");
}

QString QFileManager::GetUserFilePath() const
{
    return dataPath("userFile");
}

QString QFileManager::GetUserImagePath() const
{
    return dataPath("userImage");
}

QString QFileManager::GetMainProcessName() const
{
    return processName("mainProcess");
}

QString QFileManager::GetSCProcessName() const
{
    return processName("scProcess");
}

QString QFileManager::GetTaskbarExeName() const
{
    return processName("taskbarExe");
}

QString QFileManager::GetExamProcessName() const
{
    return processName("examProcess");
}
