#pragma once

#include <QString>

// A second unit that includes the string table, so that tests can compare its
// instances with those of the test's own unit.
namespace OtherUnit
{
// That unit's instance of the constant with the given table index, or null.
const QString* constantAt(int nIndex);
// A copy taken in that unit; empty for an unknown index.
QString copyAt(int nIndex);
}
