#include "qstandinexampage.h"

#include "kxplatformdefs.h"
#include "kxstandin.h"

#include <QFileInfo>
#include <QLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace
{
bool s_bWebPagesEnabled = true;

// What the view shows in place of a local page that is there but is no regular file.
QString notAFilePage(const QUrl& url)
{
    const QString strAddress = url.toString().toHtmlEscaped();
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><h3>无法打开页面文件</h3><p>%1</p><p>它不是普通文件。</p></body></html>")
        .arg(strAddress);
}
} // namespace

QStandInExamPage::QStandInExamPage(QObject* parent)
    : QPageBase(PAGE_TYPE_EXAM_PAPER, parent)
{
}

QStandInExamPage::~QStandInExamPage()
{
    // The views are the page's even though they sit in the host's layout.
    for (const QPointer<QWebEngineView>& pView : qAsConst(m_listViews))
        delete pView.data();
}

void QStandInExamPage::SetWebPagesEnabled(bool bEnabled)
{
    s_bWebPagesEnabled = bEnabled;
}

bool QStandInExamPage::WebPagesEnabled()
{
    return s_bWebPagesEnabled;
}

void QStandInExamPage::SetPageHost(QWidget* pHost)
{
    m_pHost = pHost;
}

void QStandInExamPage::CreateHtmlPage(const void* pRecord, QObject* pBridge)
{
    if (!pRecord || !m_pHost || !s_bWebPagesEnabled)
        return;
    const PageRecord& record = *static_cast<const PageRecord*>(pRecord);

    QLayout* pLayout = m_pHost->layout();
    if (!pLayout)
    {
        pLayout = new QVBoxLayout(m_pHost);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setSpacing(0);
    }

    // A second page for the same host takes the place of the first.
    for (const QPointer<QWebEngineView>& pView : qAsConst(m_listViews))
    {
        if (pView && pView->parentWidget() == m_pHost)
            delete pView.data();
    }
    m_listViews.removeAll(nullptr);

    auto* pView = new QWebEngineView(m_pHost);
    pView->setObjectName(record.strPageKey);
    if (record.bTransparent)
        pView->page()->setBackgroundColor(Qt::transparent);
    pLayout->addWidget(pView);
    m_listViews.append(pView);

    if (pBridge)
    {
        auto* pChannel = new QWebChannel(pView->page());
        pChannel->registerObject(QStringLiteral("bridge"), pBridge);
        pView->page()->setWebChannel(pChannel);
    }

    // Relative addresses count from the data folder, as the platform's other paths do.
    QUrl url = QUrl::fromUserInput(record.strPageUrl, KXStandIn::dataDir(), QUrl::AssumeLocalFile);
    if (url.isEmpty())
        url = QUrl(QStringLiteral("about:blank"));
    // The engine would open a pipe on a thread of its own, which then waits for a
    // writer for good and holds up the end of the process; a device may never end.
    // It shows a folder as a listing.
    if (url.isLocalFile())
    {
        const QFileInfo page(url.toLocalFile());
        if (page.exists() && !page.isFile())
        {
            pView->setHtml(notAFilePage(url));
            return;
        }
    }
    pView->load(url);
}
