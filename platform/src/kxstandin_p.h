#pragma once

// Internal joints of the stand-in platform, shared by its own units only.

#include "kxstandin.h"

#include <functional>

namespace KXStandInPrivate
{

// Appends to the journal (and echoes it when asked).
KXPLATFORM_EXPORT void appendJournal(const KXStandIn::JournalEntry& entry);
// Something a unit must forget on KXStandIn::resetAll().
KXPLATFORM_EXPORT void addResetHook(const std::function<void()>& hook);
// Resolves a setting path against the data folder (absolute paths stay).
KXPLATFORM_EXPORT QString resolveDataPath(const QString& strPath);

} // namespace KXStandInPrivate
