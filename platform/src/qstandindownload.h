#pragma once

#include "qdealbase.h"

#include <QJsonObject>
#include <QList>

class QNetworkAccessManager;

// The download object (deal type 22).
//
// Takes posts [27, request]; the request is a JSON object:
//   "url"      file://, http:// or https:// address of the file
//   "fileName" name of the file in the download folder (default: the URL's last segment)
//   "path"     the download folder; when given it must be the platform's download folder
//   "id"       optional; copied into every report of that download
// Every download ends in exactly one "finished" or "failed" report, after
// zero or more "progress" reports. Reports (SNLDownloadInfo) are objects:
//   "url", "fileName" (and "id") as requested,
//   "state"    "progress" | "finished" | "failed",
//   "received" bytes written so far, "total" bytes expected (-1 when unknown),
//   "filePath" the absolute path of the written file ("finished" only),
//   "error"    why it failed ("failed" only).
// A file name that is not a plain name inside the folder (a path separator,
// ".", "..", a drive colon, control characters) fails, and nothing is written;
// the file appears under its name only once it is complete. A file:// source
// must be a regular file. A download fails once it would exceed the
// platform.json setting "downloadMaxBytes" (default 2 GiB), and an http(s)
// download once the server sends nothing for "downloadIdleTimeoutMs" (default
// 60000). A failed download leaves nothing in the folder. Reports are
// emitted from the event loop, never inside the post, except those of StopAll.
class QStandInDownload : public QDealBase
{
    Q_OBJECT
public:
    explicit QStandInDownload(QObject* parent = nullptr);
    ~QStandInDownload() override;

    // Ends every running download (the bus's StopDealObject); each gets a "failed" report.
    void StopAll();

signals:
    void SNLDownloadInfo(const QJsonObject& json);

protected:
    bool HandleDealData(const QVariant& data) override;

private:
    struct Job;

    void StartJob(Job* pJob);
    void StartLocal(Job* pJob);
    void StartNetwork(Job* pJob);
    void PumpLocal(Job* pJob);
    bool Write(Job* pJob, const QByteArray& baChunk);
    void ReportProgress(Job* pJob, bool bForce);
    void Finish(Job* pJob);
    void Fail(Job* pJob, const QString& strError);
    void Discard(Job* pJob);
    bool IsRunning(const Job* pJob) const;

    QNetworkAccessManager* m_pNetwork = nullptr;
    QList<Job*> m_listJobs;
};
