#include "qprocessmonitor.h"

#include "kxprocess_p.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

// Each watched process is a pidfd: it turns readable when the process ends,
// so the event loop tells us without any polling.
struct QProcessMonitor::Private
{
    struct Watch
    {
        int nFd = -1;
        QSocketNotifier* pNotifier = nullptr;
    };
    QList<Watch> listWatches;
    // Bumped by every start, so that a report queued for an earlier set is dropped.
    quint64 ullGeneration = 0;

    void closeWatch(Watch& watch)
    {
        if (watch.pNotifier)
        {
            // Off the dispatcher first, then the fd can go.
            watch.pNotifier->setEnabled(false);
            watch.pNotifier->deleteLater();
            watch.pNotifier = nullptr;
        }
        if (watch.nFd >= 0)
            ::close(watch.nFd);
        watch.nFd = -1;
    }

    void clear()
    {
        for (Watch& watch : listWatches)
            closeWatch(watch);
        listWatches.clear();
    }
};

QProcessMonitor::QProcessMonitor(QObject* parent)
    : QObject(parent)
    , d(new Private)
{
}

QProcessMonitor::~QProcessMonitor()
{
    for (Private::Watch& watch : d->listWatches)
    {
        // The notifiers are our children; delete them now rather than later.
        if (watch.pNotifier)
        {
            watch.pNotifier->setEnabled(false);
            delete watch.pNotifier;
            watch.pNotifier = nullptr;
        }
        if (watch.nFd >= 0)
            ::close(watch.nFd);
    }
    delete d;
}

// When no process of the names runs at the call, this returns false, watches
// nothing and never reports. A process that was found but ended before it could
// be watched counts as ended: the report then follows from the event loop.
bool QProcessMonitor::StartMonitor(const QStringList& listNames)
{
    d->clear();
    const quint64 ullGeneration = ++d->ullGeneration;

    const QList<pid_t> listPids = KXProcess::findByNames(listNames);
    if (listPids.isEmpty())
        return false;

    for (pid_t nPid : listPids)
    {
        const int nFd = KXProcess::openPidFd(nPid);
        if (nFd < 0)
            continue; // gone already (ESRCH) or not ours to watch
        auto* pNotifier = new QSocketNotifier(nFd, QSocketNotifier::Read, this);
        d->listWatches.append(Private::Watch { nFd, pNotifier });
        connect(pNotifier, &QSocketNotifier::activated, this,
            [this, pNotifier]()
            {
                for (int i = 0; i < d->listWatches.size(); ++i)
                {
                    if (d->listWatches[i].pNotifier == pNotifier)
                    {
                        d->closeWatch(d->listWatches[i]);
                        d->listWatches.removeAt(i);
                        break;
                    }
                }
                if (d->listWatches.isEmpty())
                    emit SNLMonitorFinished();
            });
    }

    if (d->listWatches.isEmpty())
    {
        QMetaObject::invokeMethod(
            this,
            [this, ullGeneration]()
            {
                if (d->ullGeneration == ullGeneration && d->listWatches.isEmpty())
                    emit SNLMonitorFinished();
            },
            Qt::QueuedConnection);
    }
    return true;
}
