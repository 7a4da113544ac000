#pragma once

#include "qpagebase.h"

#include <QList>
#include <QPointer>

class QWebEngineView;

// The exam-paper page object (page type 3): a web view that fills its host
// widget, with the page bridge on the page's web channel as "bridge".
class QStandInExamPage : public QPageBase
{
    Q_OBJECT
public:
    explicit QStandInExamPage(QObject* parent = nullptr);
    ~QStandInExamPage() override;

    void SetPageHost(QWidget* pHost) override;
    void CreateHtmlPage(const void* pRecord, QObject* pBridge) override;

    // Whether CreateHtmlPage makes a view at all (off for tests without a display).
    static void SetWebPagesEnabled(bool bEnabled);
    static bool WebPagesEnabled();

private:
    QPointer<QWidget> m_pHost;
    QList<QPointer<QWebEngineView>> m_listViews;
};
