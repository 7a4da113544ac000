#include "rwpublic.h"

#include <QFile>
#include <QFileInfo>

void RWReadJson(const QString& strPath, QByteArray& baData)
{
    baData.clear();
    if (strPath.isEmpty())
        return;
    // Folders, devices and pipes are not stored files; reading them could block.
    const QFileInfo info(strPath);
    if (!info.isFile())
        return;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray baRead = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    baData = std::move(baRead);
}
