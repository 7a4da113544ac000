// Fuzzes the start-argument parser: lines of the input become the argument list.

#include "qexamdata.h"
#include "qexamwindowbase.h"
#include "qserverdata.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace
{
class Parser : public QExamWindowBase
{
public:
    using QExamWindowBase::AnalyzeParamsEx;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString strInput = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    QStringList listParams = strInput.split(QLatin1Char('\n'));
    if (size == 0)
        listParams.clear();

    QExamData::Instance()->m_strArgField1.clear();
    const bool bAccepted = Parser::AnalyzeParamsEx(listParams);

    // What the parser must have decided, computed independently.
    bool bExpected = false;
    QString strFirst;
    if (!listParams.isEmpty())
    {
        const QString& strArg = listParams.size() >= 2 ? listParams.at(1) : listParams.at(0);
        bExpected = strArg.count(QLatin1Char(',')) >= 2;
        strFirst = strArg.left(strArg.indexOf(QLatin1Char(',')));
    }
    if (bAccepted != bExpected)
        std::abort();
    if (bAccepted && QExamData::Instance()->m_strArgField1 != strFirst)
        std::abort();
    return 0;
}
