#include "qpagemanager.h"

#include "kxplatformdefs.h"
#include "kxstandin_p.h"
#include "kxstandinpage.h"
#include "qstandinexampage.h"

#include <QHash>
#include <QPointer>

namespace
{
struct PageState
{
    // Set by KXStandIn::setPageObject; a registered null stays null.
    QHash<int, QPointer<QPageBase>> hashOverrides;
    QStandInExamPage* pExamPage = nullptr;
    bool bHookAdded = false;
};

PageState& pageState()
{
    static auto* s_pState = new PageState;
    if (!s_pState->bHookAdded)
    {
        s_pState->bHookAdded = true;
        // Registered pages are forgotten on reset; whether web pages are made stays.
        KXStandInPrivate::addResetHook([] { pageState().hashOverrides.clear(); });
    }
    return *s_pState;
}
} // namespace

QPageManager::QPageManager() = default;

QPageManager* QPageManager::Instance()
{
    static QPageManager s_manager;
    return &s_manager;
}

QPageBase* QPageManager::GetPageByType(const int& nType)
{
    PageState& state = pageState();
    const auto it = state.hashOverrides.constFind(nType);
    if (it != state.hashOverrides.constEnd())
        return it.value();
    if (nType != PAGE_TYPE_EXAM_PAPER)
        return nullptr;
    // Lives for the process: hosts keep the pointer for the life of their window.
    if (!state.pExamPage)
        state.pExamPage = new QStandInExamPage;
    return state.pExamPage;
}

namespace KXStandIn
{

void setPageObject(int nType, QPageBase* pPage)
{
    pageState().hashOverrides.insert(nType, pPage);
}

void clearPageObject(int nType)
{
    pageState().hashOverrides.remove(nType);
}

void setWebPagesEnabled(bool bEnabled)
{
    QStandInExamPage::SetWebPagesEnabled(bEnabled);
}

} // namespace KXStandIn
