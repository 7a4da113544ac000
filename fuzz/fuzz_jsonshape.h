#pragma once

// Qt's JSON code is not instrumented. Branching on a parsed value's shape here
// lets the fuzzer tell inputs of different structure apart.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

inline int shapeOf(const QJsonValue& value, int nDepth = 0)
{
    if (nDepth > 8)
        return 0;
    int nShape = 0;
    switch (value.type())
    {
    case QJsonValue::Object:
    {
        const QJsonObject json = value.toObject();
        for (auto it = json.begin(); it != json.end(); ++it)
            nShape += 3 + shapeOf(it.value(), nDepth + 1);
        break;
    }
    case QJsonValue::Array:
        for (const QJsonValue& item : value.toArray())
            nShape += 5 + shapeOf(item, nDepth + 1);
        break;
    case QJsonValue::String:
        nShape += value.toString().isEmpty() ? 7 : 11;
        break;
    case QJsonValue::Double:
        nShape += value.toDouble() < 0 ? 13 : 17;
        break;
    case QJsonValue::Bool:
        nShape += value.toBool() ? 19 : 23;
        break;
    default:
        nShape += 29;
        break;
    }
    return nShape;
}
