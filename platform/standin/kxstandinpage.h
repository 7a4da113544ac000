#pragma once

// Page controls of the stand-in platform for hosts and tests.

#include "kxplatform_global.h"

class QPageBase;

namespace KXStandIn
{

// Puts pPage (may be null) in place of the page object of a type; not owned.
// KXStandIn::resetAll forgets these; it keeps setWebPagesEnabled.
KXPAGE_EXPORT void setPageObject(int nType, QPageBase* pPage);
KXPAGE_EXPORT void clearPageObject(int nType);
// Whether the default page objects make real web views (default true).
KXPAGE_EXPORT void setWebPagesEnabled(bool bEnabled);

} // namespace KXStandIn
