#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QBaseHtmlMgr;

// What a page's script talks to (registered on the page's web channel as
// "bridge"). Each request becomes the HTML manager's signal, emitted here in
// the GUI thread, and its connected slot's return value goes back to the script.
class QStandInPageBridge : public QObject
{
    Q_OBJECT
public:
    QStandInPageBridge(const QString& strPageKey, QBaseHtmlMgr* pManager);
    ~QStandInPageBridge() override;

    QString PageKey() const;

    // The page's data; empty when nobody answers.
    Q_INVOKABLE QString GetExamHtml();
    // A save path for the suggested name; empty when cancelled or unanswered.
    Q_INVOKABLE QString GetFileSavePath(const QString& strPath);
    // A download request: a JSON object as text.
    Q_INVOKABLE void DownloadFile(const QString& strText);

    void DeliverPageMessage(int nCode, const QString& strText);

signals:
    // A message for the page: the page key, a code (302: a download report) and its text.
    void SNLPageMessage(const QString& strPageKey, int nCode, const QString& strText);

private:
    QString m_strPageKey;
    QPointer<QBaseHtmlMgr> m_pManager;
};
