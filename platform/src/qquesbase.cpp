#include "qquesbase.h"

#include <QJsonValue>

QQuesBase::QQuesBase(const QJsonObject& jsonQuestion)
    : m_jsonQuestion(jsonQuestion)
{
}

QQuesBase::~QQuesBase() = default;

QString QQuesBase::GetQuestionId() const
{
    const QJsonValue value = m_jsonQuestion.value(QStringLiteral("id"));
    // Papers number their questions either way.
    if (value.isDouble())
        return QString::number(static_cast<qint64>(value.toDouble()));
    return value.toString();
}

QString QQuesBase::GetQuestionText() const
{
    return m_jsonQuestion.value(QStringLiteral("title")).toString();
}
