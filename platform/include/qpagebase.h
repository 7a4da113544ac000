#pragma once

#include "kxplatform_global.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

// What a page is created from; CreateHtmlPage takes it by address.
struct PageRecord
{
    int nPageFlag = 0;
    QString strPageKey;
    QString strPageUrl;
    bool bShowDevTools = false;
    bool bTransparent = false;
    bool bNoCache = false;
    QList<QVariant> listArgs;
};

// A web page of the platform, shown inside a host widget.
class KXPAGE_EXPORT QPageBase : public QObject
{
    Q_OBJECT
public:
    explicit QPageBase(int nPageType, QObject* parent = nullptr);
    ~QPageBase() override;

    int GetPageType() const;

    virtual void SetPageHost(QWidget* pHost);
    // pRecord points to a PageRecord; pBridge is exposed to the page's script (may be null).
    virtual void CreateHtmlPage(const void* pRecord, QObject* pBridge);

protected:
    int m_nPageType;
};
