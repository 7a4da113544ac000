#pragma once

#include "kxplatform_global.h"

#include <QJsonObject>
#include <QString>

class KXPLATFORM_EXPORT QQuesBase
{
public:
    explicit QQuesBase(const QJsonObject& jsonQuestion);
    virtual ~QQuesBase();

    QString GetQuestionId() const;
    QString GetQuestionText() const;

private:
    QJsonObject m_jsonQuestion;
};
