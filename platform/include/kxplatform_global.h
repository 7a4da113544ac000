#pragma once

#include <QtCore/qglobal.h>

#if defined(KXPLATFORM_LIBRARY)
#define KXPLATFORM_EXPORT Q_DECL_EXPORT
#else
#define KXPLATFORM_EXPORT Q_DECL_IMPORT
#endif

#if defined(KXPLATFORMPAGE_LIBRARY)
#define KXPAGE_EXPORT Q_DECL_EXPORT
#else
#define KXPAGE_EXPORT Q_DECL_IMPORT
#endif
