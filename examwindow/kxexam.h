#pragma once

#include "kxexam_export.h"

// The module's own exported class; it has no members and no behaviour.
class KXEXAM_EXPORT KXExam
{
public:
    KXExam();
    KXExam& operator=(const KXExam& other);
    KXExam& operator=(KXExam&& other);
};
