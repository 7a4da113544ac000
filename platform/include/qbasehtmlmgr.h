#pragma once

#include "kxplatform_global.h"

#include <QObject>
#include <QString>

// Turns the web pages' requests into signals and carries messages back to them.
// Its signals are emitted in the GUI thread; the answers of SNLGetExamHtml and
// SNLGetFileSavePath are the connected slot's return value.
class KXPLATFORM_EXPORT QBaseHtmlMgr : public QObject
{
    Q_OBJECT
public:
    explicit QBaseHtmlMgr(QObject* parent = nullptr);
    ~QBaseHtmlMgr() override;

    // May be null: the platform runs without web pages then.
    static QBaseHtmlMgr* m_pDealManager;

    virtual bool SendPageMessage(const QString& strPageKey, const int& nCode, const QString& strText);
    virtual bool ClosePageBridge(const QString& strPageKey);
    virtual QObject* GetPageBridge(const QString& strPageKey);

signals:
    QString SNLGetExamHtml();
    QString SNLGetFileSavePath(const QString& strPath);
    void SNLDownloadFile(const QString& strText);
};
