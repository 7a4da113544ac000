#pragma once

#include "kxplatform_global.h"

#include <QByteArray>
#include <QString>

// Ends every process whose image name is strName; true when at least one was ended.
KXPLATFORM_EXPORT bool RW_KillProcessByName(const QString& strName);

// Reads the file at strPath into baData (empty when it cannot be read).
KXPLATFORM_EXPORT void RWReadJson(const QString& strPath, QByteArray& baData);
