#pragma once

#include "kxexam_export.h"

// The module's own exported class; it has no members and no behaviour.
class KXEXAM_EXPORT KXExam
{
public:
    KXExam();
    // Trivial, so they stay inline; the assignments are the class's interface.
    KXExam(const KXExam& other) = default;
    KXExam(KXExam&& other) = default;
    KXExam& operator=(const KXExam& other);
    KXExam& operator=(KXExam&& other);
};
