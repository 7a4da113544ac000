#include "kxexam.h"

KXExam::KXExam() = default;

KXExam& KXExam::operator=(const KXExam&)
{
    return *this;
}

KXExam& KXExam::operator=(KXExam&&)
{
    return *this;
}
