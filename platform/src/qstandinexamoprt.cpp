#include "qstandinexamoprt.h"

#include "kxplatformdefs.h"
#include "kxstandin.h"

QStandInExamOprt::QStandInExamOprt(QObject* parent)
    : QDealBase(DEAL_TYPE_EXAM_OPRT, parent)
{
    setObjectName(QStringLiteral("examoprt"));
}

QStandInExamOprt::~QStandInExamOprt() = default;

bool QStandInExamOprt::SLTIsSubmited()
{
    return KXStandIn::defaultPaperHandedIn();
}

void QStandInExamOprt::SLTHandInPaper()
{
    KXStandIn::setDefaultPaperHandedIn(true);
    KXStandIn::appendMark(QStringLiteral("examoprt handin"));
}

void QStandInExamOprt::SLTSaveAnswer()
{
    KXStandIn::appendMark(QStringLiteral("examoprt save"));
}
