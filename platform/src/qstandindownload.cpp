#include "qstandindownload.h"

#include "kxstandincore_p.h"
#include "qglobaldata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QVariantList>

#include <limits>
#include <memory>

namespace
{
constexpr int kCmdDownloadFile = 27;
constexpr qint64 kChunkSize = 1 << 20;
constexpr qint64 kProgressIntervalMs = 100;
constexpr qint64 kDefaultMaxBytes = qint64(2) << 30;
constexpr qint64 kDefaultIdleTimeoutMs = 60000;
// Qt sends at most this many requests to one server (scheme, host and port) at
// a time, in 5.12 as in 5.15: one per channel of its HTTP connection, without
// pipelining. A request beyond them waits inside Qt without a sign, so it waits
// here instead, where no time limit runs.
constexpr int kRequestsPerServer = 6;

// A setting that must be a positive whole number; anything else takes the default.
qint64 positiveSetting(const QString& strKey, qint64 nDefault)
{
    bool bOk = false;
    const qint64 nValue = KXStandInCore::settingValue(strKey).toLongLong(&bOk);
    return bOk && nValue > 0 ? nValue : nDefault;
}

// A name that stays a single entry of the download folder.
bool isPlainFileName(const QString& strName)
{
    if (strName.isEmpty() || strName == QLatin1String(".") || strName == QLatin1String(".."))
        return false;
    for (const QChar ch : strName)
    {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QLatin1Char(':') || ch.unicode() < 0x20
            || ch.unicode() == 0x7f)
            return false;
    }
    return !QDir::isAbsolutePath(strName);
}

// The server as Qt's connection cache tells them apart.
QString serverOf(const QUrl& url)
{
    const QString strScheme = url.scheme().toLower();
    return strScheme + QLatin1String("://") + url.host() + QLatin1Char(':')
        + QString::number(url.port(strScheme == QLatin1String("https") ? 443 : 80));
}

QString normalFolder(const QString& strPath)
{
    const QFileInfo info(strPath);
    const QString strCanonical = info.canonicalFilePath();
    return strCanonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : strCanonical;
}
} // namespace

struct QStandInDownload::Job
{
    quint64 nId = 0;
    QJsonObject report; // "url", "fileName" and "id" as requested
    QUrl url;
    QString strFolder;
    QString strFileName;
    QString strTarget;
    QString strServer; // http(s) only: whose requests it counts among
    std::unique_ptr<QSaveFile> pFile;
    std::unique_ptr<QFile> pSource;
    QPointer<QNetworkReply> pReply; // set while the request is out
    QTimer* pIdleTimer = nullptr; // child of the download object
    qint64 nMaxBytes = kDefaultMaxBytes;
    int nIdleTimeoutMs = int(kDefaultIdleTimeoutMs);
    qint64 nReceived = 0;
    qint64 nTotal = -1;
    QElapsedTimer lastProgress;
    bool bProgressSent = false;
    bool bWaiting = false; // for a free request to its server
};

QStandInDownload::QStandInDownload(QObject* parent)
    : QDealBase(22, parent)
{
}

QStandInDownload::~QStandInDownload()
{
    // Nobody listens any more: drop the downloads without reports.
    while (!m_mapJobs.empty())
        Discard(*m_mapJobs.begin()->second);
}

void QStandInDownload::StopAll()
{
    QList<quint64> listJobs;
    for (const auto& entry : m_mapJobs)
        listJobs << entry.first;
    for (const quint64 nJob : qAsConst(listJobs))
    {
        if (Job* pJob = FindJob(nJob))
            Fail(*pJob, QStringLiteral("下载已停止"));
    }
}

bool QStandInDownload::HandleDealData(const QVariant& data)
{
    const QVariantList listData = data.toList();
    if (listData.isEmpty() || listData.first().toInt() != kCmdDownloadFile)
        return false;

    const QVariant vRequest = listData.value(1);
    QJsonObject request;
    if (vRequest.userType() == QMetaType::QJsonObject)
        request = vRequest.toJsonObject();
    else if (vRequest.canConvert<QVariantMap>())
        request = QJsonObject::fromVariantMap(vRequest.toMap());

    auto pJob = std::make_unique<Job>();
    pJob->nId = ++m_nLastJob;
    const QString strUrl = request.value(QStringLiteral("url")).toString();
    pJob->url = QUrl(strUrl);
    pJob->strFileName = request.value(QStringLiteral("fileName")).toString();
    if (pJob->strFileName.isEmpty())
        pJob->strFileName = pJob->url.fileName();
    pJob->strFolder = request.value(QStringLiteral("path")).toString();
    pJob->report.insert(QStringLiteral("url"), strUrl);
    pJob->report.insert(QStringLiteral("fileName"), pJob->strFileName);
    if (request.contains(QStringLiteral("id")))
        pJob->report.insert(QStringLiteral("id"), request.value(QStringLiteral("id")));
    const quint64 nJob = pJob->nId;
    m_mapJobs.emplace(nJob, std::move(pJob));
    Later(nJob, &QStandInDownload::StartJob);
    return true;
}

void QStandInDownload::Later(quint64 nJob, Step step)
{
    // By number, not by address: a freed job's address may already belong to the next one.
    QTimer::singleShot(0, this,
        [this, nJob, step]()
        {
            if (Job* pJob = FindJob(nJob))
                (this->*step)(*pJob);
        });
}

QStandInDownload::Job* QStandInDownload::FindJob(quint64 nJob) const
{
    const auto it = m_mapJobs.find(nJob);
    return it == m_mapJobs.end() ? nullptr : it->second.get();
}

void QStandInDownload::StartJob(Job& job)
{
    const QString strScheme = job.url.scheme().toLower();
    if (!job.url.isValid()
        || (strScheme != QLatin1String("file") && strScheme != QLatin1String("http")
            && strScheme != QLatin1String("https")))
    {
        Fail(job, QStringLiteral("不支持的下载地址"));
        return;
    }
    if (!isPlainFileName(job.strFileName))
    {
        Fail(job, QStringLiteral("文件名无效"));
        return;
    }

    // Files go to the platform's download folder and nowhere else.
    const QString strFolder = QGlobalData::Instance()->GetDownloadPath();
    if (strFolder.isEmpty() || !QDir().mkpath(strFolder))
    {
        Fail(job, QStringLiteral("下载目录不可用"));
        return;
    }
    if (!job.strFolder.isEmpty() && normalFolder(job.strFolder) != normalFolder(strFolder))
    {
        Fail(job, QStringLiteral("只能下载到下载目录"));
        return;
    }
    job.strTarget = QDir(normalFolder(strFolder)).filePath(job.strFileName);

    // Read when the download starts, so that a changed setting counts for the next one.
    job.nMaxBytes = positiveSetting(QStringLiteral("downloadMaxBytes"), kDefaultMaxBytes);
    if (strScheme == QLatin1String("file"))
    {
        StartLocal(job);
        return;
    }
    job.nIdleTimeoutMs
        = int(qMin<qint64>(positiveSetting(QStringLiteral("downloadIdleTimeoutMs"), kDefaultIdleTimeoutMs),
            std::numeric_limits<int>::max()));
    job.strServer = serverOf(job.url);
    job.bWaiting = true;
    StartWaiting(job.strServer);
}

bool QStandInDownload::OpenTarget(Job& job)
{
    const QFileInfo target(job.strTarget);
    // A link or folder under that name would send the bytes somewhere else.
    if (target.isSymLink() || target.isDir())
    {
        Fail(job, QStringLiteral("无法写入文件"));
        return false;
    }
    job.pFile = std::make_unique<QSaveFile>(job.strTarget);
    if (!job.pFile->open(QIODevice::WriteOnly))
    {
        Fail(job, QStringLiteral("无法写入文件"));
        return false;
    }
    return true;
}

void QStandInDownload::StartLocal(Job& job)
{
    job.pSource = std::make_unique<QFile>(job.url.toLocalFile());
    const QFileInfo source(job.pSource->fileName());
    if (!source.exists() || source.isDir())
    {
        Fail(job, QStringLiteral("无法读取源文件"));
        return;
    }
    // Opening a pipe blocks until someone writes to it, and a device may never end.
    if (!source.isFile())
    {
        Fail(job, QStringLiteral("源不是普通文件"));
        return;
    }
    if (!job.pSource->open(QIODevice::ReadOnly))
    {
        Fail(job, QStringLiteral("无法读取源文件"));
        return;
    }
    if (job.pSource->isSequential())
    {
        Fail(job, QStringLiteral("源不是普通文件"));
        return;
    }
    job.nTotal = job.pSource->size();
    if (job.nTotal > job.nMaxBytes)
    {
        Fail(job, QStringLiteral("文件超过大小上限"));
        return;
    }
    if (!OpenTarget(job))
        return;
    ReportProgress(job, true);
    Later(job.nId, &QStandInDownload::PumpLocal);
}

void QStandInDownload::PumpLocal(Job& job)
{
    // One chunk per turn of the event loop, so that StopAll and the page keep running.
    const QByteArray baChunk = job.pSource->read(kChunkSize);
    if (baChunk.isEmpty())
    {
        if (job.pSource->error() != QFileDevice::NoError)
            Fail(job, QStringLiteral("无法读取源文件"));
        else
            Finish(job);
        return;
    }
    // The file may grow while it is read.
    if (!Write(job, baChunk))
        return;
    ReportProgress(job, false);
    Later(job.nId, &QStandInDownload::PumpLocal);
}

void QStandInDownload::StartWaiting(const QString& strServer)
{
    // In the order of the posts, as long as the server has a free request.
    for (;;)
    {
        int nOut = 0;
        Job* pNext = nullptr;
        for (const auto& entry : m_mapJobs)
        {
            Job& job = *entry.second;
            if (job.strServer != strServer)
                continue;
            if (job.pReply)
                ++nOut;
            else if (job.bWaiting && !pNext)
                pNext = &job;
        }
        if (!pNext || nOut >= kRequestsPerServer)
            return;
        pNext->bWaiting = false;
        StartNetwork(*pNext);
    }
}

void QStandInDownload::StartNetwork(Job& job)
{
    if (!OpenTarget(job))
        return;
    if (!m_pNetwork)
        m_pNetwork = new QNetworkAccessManager(this);
    QNetworkRequest request(job.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* pReply = m_pNetwork->get(request);
    // Without a limit the reply takes in whatever the server sends, however fast.
    pReply->setReadBufferSize(kChunkSize);
    job.pReply = pReply;

    // A server that goes quiet ends the download; every sign of life starts the wait again.
    // Discard cuts these connections, so each finds its job while it runs.
    const quint64 nJob = job.nId;
    job.pIdleTimer = new QTimer(this);
    job.pIdleTimer->setSingleShot(true);
    job.pIdleTimer->setInterval(job.nIdleTimeoutMs);
    connect(job.pIdleTimer, &QTimer::timeout, this,
        [this, nJob]()
        {
            if (Job* pJob = FindJob(nJob))
                Fail(*pJob, QStringLiteral("下载超时"));
        });
    connect(pReply, &QNetworkReply::metaDataChanged, this,
        [this, nJob]()
        {
            if (Job* pJob = FindJob(nJob))
                CheckAnnouncedLength(*pJob);
        });
    connect(pReply, &QNetworkReply::readyRead, this,
        [this, nJob, pReply]()
        {
            Job* pJob = FindJob(nJob);
            if (!pJob)
                return;
            pJob->pIdleTimer->start();
            Write(*pJob, pReply->readAll());
        });
    connect(pReply, &QNetworkReply::downloadProgress, this,
        [this, nJob](qint64, qint64 nTotal)
        {
            Job* pJob = FindJob(nJob);
            if (!pJob)
                return;
            pJob->pIdleTimer->start();
            pJob->nTotal = nTotal;
            ReportProgress(*pJob, false);
        });
    connect(pReply, &QNetworkReply::finished, this,
        [this, nJob, pReply]()
        {
            Job* pJob = FindJob(nJob);
            if (!pJob)
                return;
            if (pReply->error() != QNetworkReply::NoError)
            {
                Fail(*pJob, pReply->errorString());
                return;
            }
            if (!Write(*pJob, pReply->readAll()))
                return;
            if (pJob->nTotal < 0)
                pJob->nTotal = pJob->nReceived;
            Finish(*pJob);
        });
    job.pIdleTimer->start();
    ReportProgress(job, true);
}

void QStandInDownload::CheckAnnouncedLength(Job& job)
{
    job.pIdleTimer->start();
    // Before any of the body, so that nothing is written of a file that is refused.
    // Qt drops the header when it unpacks a compressed body: a length here is the body's.
    bool bOk = false;
    const qint64 nLength = job.pReply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&bOk);
    if (!bOk)
        return;
    job.nTotal = nLength;
    if (nLength > job.nMaxBytes)
        Fail(job, QStringLiteral("文件超过大小上限"));
}

bool QStandInDownload::Write(Job& job, const QByteArray& baChunk)
{
    if (baChunk.size() > job.nMaxBytes - job.nReceived)
    {
        Fail(job, QStringLiteral("文件超过大小上限"));
        return false;
    }
    if (job.pFile->write(baChunk) != baChunk.size())
    {
        Fail(job, QStringLiteral("无法写入文件"));
        return false;
    }
    job.nReceived += baChunk.size();
    return true;
}

void QStandInDownload::ReportProgress(Job& job, bool bForce)
{
    if (!bForce && job.bProgressSent && job.lastProgress.elapsed() < kProgressIntervalMs)
        return;
    QJsonObject report = job.report;
    report.insert(QStringLiteral("state"), QStringLiteral("progress"));
    report.insert(QStringLiteral("received"), double(job.nReceived));
    report.insert(QStringLiteral("total"), double(job.nTotal));
    if (!job.bProgressSent)
    {
        report.insert(QStringLiteral("maxBytes"), double(job.nMaxBytes));
        if (!job.strServer.isEmpty())
            report.insert(QStringLiteral("idleTimeoutMs"), job.nIdleTimeoutMs);
    }
    job.bProgressSent = true;
    job.lastProgress.start();
    emit SNLDownloadInfo(report);
}

void QStandInDownload::Finish(Job& job)
{
    if (!job.pFile->commit())
    {
        Fail(job, QStringLiteral("无法写入文件"));
        return;
    }
    QJsonObject report = job.report;
    report.insert(QStringLiteral("state"), QStringLiteral("finished"));
    report.insert(QStringLiteral("received"), double(job.nReceived));
    report.insert(QStringLiteral("total"), double(job.nTotal < 0 ? job.nReceived : job.nTotal));
    report.insert(QStringLiteral("filePath"), QDir::fromNativeSeparators(job.strTarget));
    End(job, report);
}

void QStandInDownload::Fail(Job& job, const QString& strError)
{
    QJsonObject report = job.report;
    report.insert(QStringLiteral("state"), QStringLiteral("failed"));
    report.insert(QStringLiteral("received"), double(job.nReceived));
    report.insert(QStringLiteral("total"), double(job.nTotal));
    report.insert(QStringLiteral("error"), strError);
    End(job, report);
}

void QStandInDownload::End(Job& job, const QJsonObject& report)
{
    // A request that was out frees its place for the next download of that server.
    const QString strServer = job.pReply ? job.strServer : QString();
    Discard(job);
    if (!strServer.isEmpty())
        QTimer::singleShot(0, this, [this, strServer]() { StartWaiting(strServer); });
    emit SNLDownloadInfo(report);
}

void QStandInDownload::Discard(Job& job)
{
    if (job.pReply)
    {
        QNetworkReply* pReply = job.pReply;
        pReply->disconnect(this);
        pReply->abort();
        pReply->deleteLater();
    }
    // Later: this may run inside the timer's own signal.
    if (job.pIdleTimer)
    {
        job.pIdleTimer->stop();
        job.pIdleTimer->deleteLater();
    }
    // A QSaveFile that was not committed leaves nothing behind.
    if (job.pFile && job.pFile->isOpen())
        job.pFile->cancelWriting();
    m_mapJobs.erase(job.nId);
}
