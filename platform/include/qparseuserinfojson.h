#pragma once

#include "kxplatform_global.h"

#include <QObject>
#include <QString>

// Constructing it loads the user-information file into the login data.
class KXPLATFORM_EXPORT QParseUserInfoJson : public QObject
{
    Q_OBJECT
public:
    explicit QParseUserInfoJson(const QString& strPath, QObject* parent = nullptr);
    ~QParseUserInfoJson() override;
};
