#pragma once

#include "kxplatform_global.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class KXPLATFORM_EXPORT QGlobalData
{
public:
    static QGlobalData* Instance();

    void SetGlobalPtrByType(const int& nType, QObject* pObject);
    QObject* GetGlobalPtrByType(const int& nType) const;
    // The folder that download requests name; created on first use.
    QString GetDownloadPath() const;

    int m_nInitFlag = 0;
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;

private:
    QGlobalData();
    QHash<int, QPointer<QObject>> m_hashGlobalPtr;
};
