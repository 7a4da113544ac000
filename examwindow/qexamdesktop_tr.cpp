// Q_OBJECT's translation helpers are inline; this unit, built without hidden
// inline visibility, keeps them in the library's interface for hosts that call them.

#include "qexamdesktop.h"

#if defined(__GNUC__)
#define KX_KEEP __attribute__((used))
#else
#define KX_KEEP
#endif

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
KX_KEEP static QString (*const s_pfnTr)(const char*, const char*, int) = &QExamDesktop::tr;
KX_KEEP static QString (*const s_pfnTrUtf8)(const char*, const char*, int) = &QExamDesktop::trUtf8;
QT_WARNING_POP
