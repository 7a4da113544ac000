#pragma once

#include "kxplatform_global.h"

#include <QString>

// Paths of the stored files and names of the platform's processes.
class KXPLATFORM_EXPORT QFileManager
{
public:
    static QFileManager* Instance();

    QString GetExamInfoPath() const;
    QString GetExamPaperPath() const;
    QString GetExamHtmlPath() const;
    QString GetUserFilePath() const;
    QString GetUserImagePath() const;
    QString GetMainProcessName() const;
    QString GetSCProcessName() const;
    QString GetTaskbarExeName() const;
    QString GetExamProcessName() const;

private:
    QFileManager();
};
