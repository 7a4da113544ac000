// The caption part first here, the main part first in the test's unit: each
// part has to stand on its own.
#include "globalcaptions.h"
#include "globalstrings.h"

#include "globalstrings_otherunit.h"
#include "globalstrings_rows.h"

namespace OtherUnit
{

const QString* constantAt(int nIndex)
{
    for (const GlobalStringRow& row : kGlobalStringRows)
    {
        if (row.nIndex == nIndex)
            return row.pConstant;
    }
    return nullptr;
}

QString copyAt(int nIndex)
{
    const QString* pConstant = constantAt(nIndex);
    return pConstant ? *pConstant : QString();
}

} // namespace OtherUnit
