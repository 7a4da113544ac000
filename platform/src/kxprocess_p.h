#pragma once

// Process look-up shared by the kill and the monitor (Linux /proc).

#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace KXProcess
{

// Image name of a running process: the file name of its executable, or of
// argv[0] when the executable link cannot be read; "" when it is gone.
QString imageName(pid_t nPid);

// Every running process whose image name is one of the names (exact match;
// empty names match nothing).
QList<pid_t> findByNames(const QStringList& listNames);

// A pidfd for the process, or -1 (errno set).
int openPidFd(pid_t nPid);

} // namespace KXProcess
