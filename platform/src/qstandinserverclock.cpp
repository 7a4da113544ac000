#include "qstandinserverclock.h"

#include "kxplatformdefs.h"

#include <QVariantList>

namespace
{
// A non-negative whole number of milliseconds, whatever numeric form it came in.
bool readMillis(const QVariant& value, qulonglong& ullValue)
{
    bool bOk = false;
    switch (value.userType())
    {
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        ullValue = value.toULongLong(&bOk);
        return bOk;
    case QMetaType::Double:
    case QMetaType::Float:
    {
        const double dValue = value.toDouble();
        if (!(dValue >= 0.0 && dValue < 18446744073709551616.0))
            return false;
        ullValue = static_cast<qulonglong>(dValue);
        return true;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::SChar:
    {
        const qlonglong llValue = value.toLongLong(&bOk);
        if (!bOk || llValue < 0)
            return false;
        ullValue = static_cast<qulonglong>(llValue);
        return true;
    }
    case QMetaType::QString:
        ullValue = value.toString().toULongLong(&bOk);
        return bOk;
    default:
        return false;
    }
}
} // namespace

QStandInServerClock::QStandInServerClock(QObject* parent)
    : QDealBase(DEAL_TYPE_SERVER_TIME, parent)
{
    setObjectName(QStringLiteral("serverclock"));
}

QStandInServerClock::~QStandInServerClock() = default;

qulonglong QStandInServerClock::SLTGetCurServerTime()
{
    if (!m_elapsed.isValid())
        return 0;
    return m_ullStartValue + static_cast<qulonglong>(m_elapsed.elapsed());
}

bool QStandInServerClock::HandleDealData(const QVariant& data)
{
    const QVariantList listData = data.toList();
    if (listData.size() < 2)
        return false;
    bool bOk = false;
    if (listData.at(0).toInt(&bOk) != DEAL_CMD_INIT_SERVER_TIME || !bOk)
        return false;
    qulonglong ullValue = 0;
    if (!readMillis(listData.at(1), ullValue))
        return false;
    m_ullStartValue = ullValue;
    m_elapsed.start();
    return true;
}
