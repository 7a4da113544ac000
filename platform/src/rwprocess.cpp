#include "kxprocess_p.h"
#include "kxstandin_p.h"
#include "rwpublic.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QVector>

#include <cerrno>
#include <climits>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef SYS_pidfd_open
#define SYS_pidfd_open 434
#endif
#ifndef SYS_pidfd_send_signal
#define SYS_pidfd_send_signal 424
#endif

namespace
{

const QString kDeletedSuffix = QStringLiteral(" (deleted)");
// How long the kill waits for the ended processes to be gone.
constexpr int kKillWaitMs = 2000;

QString fileNameOf(const QByteArray& baPath)
{
    const int nSlash = baPath.lastIndexOf('/');
    return QFile::decodeName(nSlash < 0 ? baPath : baPath.mid(nSlash + 1));
}

QString exeImageName(pid_t nPid)
{
    const QByteArray baLink = QByteArrayLiteral("/proc/") + QByteArray::number(nPid) + "/exe";
    char szTarget[PATH_MAX];
    const ssize_t nLen = ::readlink(baLink.constData(), szTarget, sizeof(szTarget));
    if (nLen <= 0)
        return QString();
    QByteArray baTarget(szTarget, int(nLen));
    const QByteArray baDeleted = kDeletedSuffix.toLatin1();
    if (baTarget.endsWith(baDeleted))
        baTarget.chop(baDeleted.size());
    return fileNameOf(baTarget);
}

QString cmdlineImageName(pid_t nPid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(nPid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // /proc files report size 0: read a path's worth, enough for argv[0].
    const QByteArray baAll = file.read(PATH_MAX + 1);
    const int nEnd = baAll.indexOf('\0');
    return fileNameOf(nEnd < 0 ? baAll : baAll.left(nEnd));
}

// Waits until every pidfd reports its process gone, or the time is up.
void waitForExit(QList<int>& listFds, int nTimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!listFds.isEmpty())
    {
        const qint64 llLeft = nTimeoutMs - timer.elapsed();
        if (llLeft <= 0)
            break;
        QVector<pollfd> vecPoll;
        for (int nFd : qAsConst(listFds))
            vecPoll.append(pollfd { nFd, POLLIN, 0 });
        const int nReady = ::poll(vecPoll.data(), nfds_t(vecPoll.size()), int(llLeft));
        if (nReady < 0 && errno != EINTR)
            break;
        for (const pollfd& item : qAsConst(vecPoll))
        {
            if (item.revents != 0)
            {
                listFds.removeOne(item.fd);
                ::close(item.fd);
            }
        }
    }
}

} // namespace

namespace KXProcess
{

QString imageName(pid_t nPid)
{
    if (nPid <= 0)
        return QString();
    const QString strExe = exeImageName(nPid);
    return strExe.isEmpty() ? cmdlineImageName(nPid) : strExe;
}

QList<pid_t> findByNames(const QStringList& listNames)
{
    QList<pid_t> listPids;
    QStringList listWanted;
    for (const QString& strName : listNames)
    {
        if (!strName.isEmpty())
            listWanted.append(strName);
    }
    if (listWanted.isEmpty())
        return listPids;

    const QStringList listEntries
        = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& strEntry : listEntries)
    {
        bool bOk = false;
        const int nPid = strEntry.toInt(&bOk);
        if (!bOk || nPid <= 0)
            continue;
        if (listWanted.contains(imageName(nPid)))
            listPids.append(nPid);
    }
    return listPids;
}

int openPidFd(pid_t nPid)
{
    return int(::syscall(SYS_pidfd_open, nPid, 0));
}

} // namespace KXProcess

bool RW_KillProcessByName(const QString& strName)
{
    KXStandIn::JournalEntry entry;
    entry.kind = KXStandIn::JournalEntry::Kill;
    entry.text = strName;
    KXStandInPrivate::appendJournal(entry);

    if (strName.isEmpty())
        return false;

    const pid_t nSelf = ::getpid();
    bool bSelf = false;
    bool bEnded = false;
    QList<int> listFds;
    const QList<pid_t> listPids = KXProcess::findByNames(QStringList { strName });
    for (pid_t nPid : listPids)
    {
        if (nPid == nSelf)
        {
            bSelf = true;
            continue;
        }
        const int nFd = KXProcess::openPidFd(nPid);
        if (nFd < 0)
        {
            // Without pidfds (old kernels) fall back to the plain pid.
            if (errno == ENOSYS && ::kill(nPid, SIGKILL) == 0)
                bEnded = true;
            continue;
        }
        // The pid may have been reused between the scan and the open; the
        // pidfd pins the process, so check the name once more through it.
        if (KXProcess::imageName(nPid) == strName
            && ::syscall(SYS_pidfd_send_signal, nFd, SIGKILL, nullptr, 0) == 0)
        {
            bEnded = true;
            listFds.append(nFd);
        }
        else
        {
            ::close(nFd);
        }
    }

    waitForExit(listFds, kKillWaitMs);
    for (int nFd : qAsConst(listFds))
        ::close(nFd);

    // Our own process goes last, so that the others are ended first.
    if (bSelf)
        ::kill(nSelf, SIGKILL);
    return bEnded;
}

namespace KXStandIn
{

QString processImageName(qint64 nPid)
{
    if (nPid <= 0 || nPid > INT_MAX)
        return QString();
    return KXProcess::imageName(pid_t(nPid));
}

} // namespace KXStandIn
