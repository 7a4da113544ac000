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

QString normalFolder(const QString& strPath)
{
    const QFileInfo info(strPath);
    const QString strCanonical = info.canonicalFilePath();
    return strCanonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : strCanonical;
}
} // namespace

struct QStandInDownload::Job
{
    QJsonObject report; // "url", "fileName" and "id" as requested
    QUrl url;
    QString strFolder;
    QString strFileName;
    QString strTarget;
    std::unique_ptr<QSaveFile> pFile;
    std::unique_ptr<QFile> pSource;
    QPointer<QNetworkReply> pReply;
    QTimer* pIdleTimer = nullptr; // child of the download object
    qint64 nMaxBytes = kDefaultMaxBytes;
    qint64 nReceived = 0;
    qint64 nTotal = -1;
    QElapsedTimer lastProgress;
    bool bProgressSent = false;
};

QStandInDownload::QStandInDownload(QObject* parent)
    : QDealBase(22, parent)
{
}

QStandInDownload::~QStandInDownload()
{
    // Nobody listens any more: drop the downloads without reports.
    const QList<Job*> listJobs = m_listJobs;
    m_listJobs.clear();
    for (Job* pJob : listJobs)
        Discard(pJob);
}

void QStandInDownload::StopAll()
{
    const QList<Job*> listJobs = m_listJobs;
    for (Job* pJob : listJobs)
        Fail(pJob, QStringLiteral("下载已停止"));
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

    auto* pJob = new Job;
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
    m_listJobs.append(pJob);

    QTimer::singleShot(0, this,
        [this, pJob]()
        {
            if (IsRunning(pJob))
                StartJob(pJob);
        });
    return true;
}

bool QStandInDownload::IsRunning(const Job* pJob) const
{
    return m_listJobs.contains(const_cast<Job*>(pJob));
}

void QStandInDownload::StartJob(Job* pJob)
{
    const QString strScheme = pJob->url.scheme().toLower();
    if (!pJob->url.isValid()
        || (strScheme != QLatin1String("file") && strScheme != QLatin1String("http")
            && strScheme != QLatin1String("https")))
    {
        Fail(pJob, QStringLiteral("不支持的下载地址"));
        return;
    }
    if (!isPlainFileName(pJob->strFileName))
    {
        Fail(pJob, QStringLiteral("文件名无效"));
        return;
    }

    // Files go to the platform's download folder and nowhere else.
    const QString strFolder = QGlobalData::Instance()->GetDownloadPath();
    if (strFolder.isEmpty() || !QDir().mkpath(strFolder))
    {
        Fail(pJob, QStringLiteral("下载目录不可用"));
        return;
    }
    if (!pJob->strFolder.isEmpty() && normalFolder(pJob->strFolder) != normalFolder(strFolder))
    {
        Fail(pJob, QStringLiteral("只能下载到下载目录"));
        return;
    }

    pJob->strTarget = QDir(normalFolder(strFolder)).filePath(pJob->strFileName);
    const QFileInfo target(pJob->strTarget);
    // A link or folder under that name would send the bytes somewhere else.
    if (target.isSymLink() || target.isDir())
    {
        Fail(pJob, QStringLiteral("无法写入文件"));
        return;
    }
    // Read when the download starts, so that a changed setting counts for the next one.
    pJob->nMaxBytes = positiveSetting(QStringLiteral("downloadMaxBytes"), kDefaultMaxBytes);
    pJob->pFile = std::make_unique<QSaveFile>(pJob->strTarget);
    if (!pJob->pFile->open(QIODevice::WriteOnly))
    {
        Fail(pJob, QStringLiteral("无法写入文件"));
        return;
    }

    if (strScheme == QLatin1String("file"))
        StartLocal(pJob);
    else
        StartNetwork(pJob);
}

void QStandInDownload::StartLocal(Job* pJob)
{
    pJob->pSource = std::make_unique<QFile>(pJob->url.toLocalFile());
    const QFileInfo source(pJob->pSource->fileName());
    if (!source.exists() || source.isDir())
    {
        Fail(pJob, QStringLiteral("无法读取源文件"));
        return;
    }
    // Opening a pipe blocks until someone writes to it, and a device may never end.
    if (!source.isFile())
    {
        Fail(pJob, QStringLiteral("源不是普通文件"));
        return;
    }
    if (!pJob->pSource->open(QIODevice::ReadOnly))
    {
        Fail(pJob, QStringLiteral("无法读取源文件"));
        return;
    }
    if (pJob->pSource->isSequential())
    {
        Fail(pJob, QStringLiteral("源不是普通文件"));
        return;
    }
    pJob->nTotal = pJob->pSource->size();
    if (pJob->nTotal > pJob->nMaxBytes)
    {
        Fail(pJob, QStringLiteral("文件超过大小上限"));
        return;
    }
    ReportProgress(pJob, true);
    QTimer::singleShot(0, this,
        [this, pJob]()
        {
            if (IsRunning(pJob))
                PumpLocal(pJob);
        });
}

void QStandInDownload::PumpLocal(Job* pJob)
{
    // One chunk per turn of the event loop, so that StopAll and the page keep running.
    const QByteArray baChunk = pJob->pSource->read(kChunkSize);
    if (baChunk.isEmpty())
    {
        if (pJob->pSource->error() != QFileDevice::NoError)
            Fail(pJob, QStringLiteral("无法读取源文件"));
        else
            Finish(pJob);
        return;
    }
    // The file may grow while it is read.
    if (!Write(pJob, baChunk))
        return;
    ReportProgress(pJob, false);
    QTimer::singleShot(0, this,
        [this, pJob]()
        {
            if (IsRunning(pJob))
                PumpLocal(pJob);
        });
}

void QStandInDownload::StartNetwork(Job* pJob)
{
    if (!m_pNetwork)
        m_pNetwork = new QNetworkAccessManager(this);
    QNetworkRequest request(pJob->url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* pReply = m_pNetwork->get(request);
    // Without a limit the reply takes in whatever the server sends, however fast.
    pReply->setReadBufferSize(kChunkSize);
    pJob->pReply = pReply;

    // A server that goes quiet ends the download; every sign of life starts the wait again.
    pJob->pIdleTimer = new QTimer(this);
    pJob->pIdleTimer->setSingleShot(true);
    pJob->pIdleTimer->setInterval(
        int(qMin<qint64>(positiveSetting(QStringLiteral("downloadIdleTimeoutMs"), kDefaultIdleTimeoutMs),
            std::numeric_limits<int>::max())));
    connect(pJob->pIdleTimer, &QTimer::timeout, this,
        [this, pJob]()
        {
            if (IsRunning(pJob))
                Fail(pJob, QStringLiteral("下载超时"));
        });
    connect(pReply, &QNetworkReply::metaDataChanged, this,
        [this, pJob]()
        {
            if (IsRunning(pJob))
                pJob->pIdleTimer->start();
        });

    connect(pReply, &QNetworkReply::readyRead, this,
        [this, pJob, pReply]()
        {
            if (!IsRunning(pJob))
                return;
            pJob->pIdleTimer->start();
            Write(pJob, pReply->readAll());
        });
    connect(pReply, &QNetworkReply::downloadProgress, this,
        [this, pJob](qint64, qint64 nTotal)
        {
            if (!IsRunning(pJob))
                return;
            pJob->pIdleTimer->start();
            pJob->nTotal = nTotal;
            if (nTotal > pJob->nMaxBytes)
            {
                Fail(pJob, QStringLiteral("文件超过大小上限"));
                return;
            }
            ReportProgress(pJob, false);
        });
    connect(pReply, &QNetworkReply::finished, this,
        [this, pJob, pReply]()
        {
            if (!IsRunning(pJob))
                return;
            if (pReply->error() != QNetworkReply::NoError)
            {
                Fail(pJob, pReply->errorString());
                return;
            }
            if (!Write(pJob, pReply->readAll()))
                return;
            if (pJob->nTotal < 0)
                pJob->nTotal = pJob->nReceived;
            Finish(pJob);
        });
    pJob->pIdleTimer->start();
    ReportProgress(pJob, true);
}

bool QStandInDownload::Write(Job* pJob, const QByteArray& baChunk)
{
    if (baChunk.size() > pJob->nMaxBytes - pJob->nReceived)
    {
        Fail(pJob, QStringLiteral("文件超过大小上限"));
        return false;
    }
    if (pJob->pFile->write(baChunk) != baChunk.size())
    {
        Fail(pJob, QStringLiteral("无法写入文件"));
        return false;
    }
    pJob->nReceived += baChunk.size();
    return true;
}

void QStandInDownload::ReportProgress(Job* pJob, bool bForce)
{
    if (!bForce && pJob->bProgressSent && pJob->lastProgress.elapsed() < kProgressIntervalMs)
        return;
    pJob->bProgressSent = true;
    pJob->lastProgress.start();
    QJsonObject report = pJob->report;
    report.insert(QStringLiteral("state"), QStringLiteral("progress"));
    report.insert(QStringLiteral("received"), double(pJob->nReceived));
    report.insert(QStringLiteral("total"), double(pJob->nTotal));
    emit SNLDownloadInfo(report);
}

void QStandInDownload::Finish(Job* pJob)
{
    if (!pJob->pFile->commit())
    {
        Fail(pJob, QStringLiteral("无法写入文件"));
        return;
    }
    QJsonObject report = pJob->report;
    report.insert(QStringLiteral("state"), QStringLiteral("finished"));
    report.insert(QStringLiteral("received"), double(pJob->nReceived));
    report.insert(QStringLiteral("total"), double(pJob->nTotal < 0 ? pJob->nReceived : pJob->nTotal));
    report.insert(QStringLiteral("filePath"), QDir::fromNativeSeparators(pJob->strTarget));
    m_listJobs.removeOne(pJob);
    Discard(pJob);
    emit SNLDownloadInfo(report);
}

void QStandInDownload::Fail(Job* pJob, const QString& strError)
{
    QJsonObject report = pJob->report;
    report.insert(QStringLiteral("state"), QStringLiteral("failed"));
    report.insert(QStringLiteral("received"), double(pJob->nReceived));
    report.insert(QStringLiteral("total"), double(pJob->nTotal));
    report.insert(QStringLiteral("error"), strError);
    m_listJobs.removeOne(pJob);
    Discard(pJob);
    emit SNLDownloadInfo(report);
}

void QStandInDownload::Discard(Job* pJob)
{
    if (pJob->pReply)
    {
        QNetworkReply* pReply = pJob->pReply;
        pReply->disconnect(this);
        pReply->abort();
        pReply->deleteLater();
    }
    // Later: this may run inside the timer's own signal.
    if (pJob->pIdleTimer)
    {
        pJob->pIdleTimer->stop();
        pJob->pIdleTimer->deleteLater();
    }
    // A QSaveFile that was not committed leaves nothing behind.
    if (pJob->pFile && pJob->pFile->isOpen())
        pJob->pFile->cancelWriting();
    delete pJob;
}
