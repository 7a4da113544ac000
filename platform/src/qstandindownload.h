#pragma once

#include "qdealbase.h"

#include <QJsonObject>

#include <map>
#include <memory>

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
//   "error"    why it failed ("failed" only),
//   "maxBytes", "idleTimeoutMs" (http(s) only) the limits in force, in the
//              first "progress" report only.
// A file name that is not a plain name inside the folder (a path separator,
// ".", "..", a drive colon, control characters) fails, and nothing is written;
// the file appears under its name only once it is complete. A file:// source
// must be a regular file. A download fails once it would exceed the
// platform.json setting "downloadMaxBytes" (default 2 GiB), and an http(s)
// download once the server sends nothing for "downloadIdleTimeoutMs" (default
// 60000) while its request is out. A length the server announces over the
// size limit fails at once. At most as many http(s) downloads of one server
// run at a time as Qt sends requests to it; the others wait, with no time
// limit, until one ends. A failed download leaves nothing in the folder.
// Reports are emitted from the event loop, never inside the post, except
// those of StopAll.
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
    using Step = void (QStandInDownload::*)(Job&);

    // Runs a step of the job from the event loop, unless the job has ended by then.
    void Later(quint64 nJob, Step step);
    Job* FindJob(quint64 nJob) const;

    void StartJob(Job& job);
    bool OpenTarget(Job& job);
    void StartLocal(Job& job);
    void PumpLocal(Job& job);
    void StartNetwork(Job& job);
    void StartWaiting(const QString& strServer);
    void CheckAnnouncedLength(Job& job);
    bool Write(Job& job, const QByteArray& baChunk);
    void ReportProgress(Job& job, bool bForce);
    void Finish(Job& job);
    void Fail(Job& job, const QString& strError);
    void End(Job& job, const QJsonObject& report);
    void Discard(Job& job);

    QNetworkAccessManager* m_pNetwork = nullptr;
    // By serial number, which is also the order of the posts; a number is never used twice.
    std::map<quint64, std::unique_ptr<Job>> m_mapJobs;
    quint64 m_nLastJob = 0;
};
