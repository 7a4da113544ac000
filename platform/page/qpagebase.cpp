#include "qpagebase.h"

QPageBase::QPageBase(int nPageType, QObject* parent)
    : QObject(parent)
    , m_nPageType(nPageType)
{
}

QPageBase::~QPageBase() = default;

int QPageBase::GetPageType() const
{
    return m_nPageType;
}

void QPageBase::SetPageHost(QWidget*) { }

void QPageBase::CreateHtmlPage(const void*, QObject*) { }
