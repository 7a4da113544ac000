#include "quserdlg.h"

#include "globalstrings.h"
#include "qfilemanager.h"
#include "qlogindata.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

using namespace GlobalStrings;

QUserDlg::QUserDlg(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    ui.label_number->hide();
    ui.label_name->setText(kLabelNamePrefix + QLoginData::Instance()->GetUserNameOrAccount());
    UpdateUserImage();
}

QUserDlg::~QUserDlg() = default;

void QUserDlg::UpdateUserImage()
{
    const QString strPath = QFileManager::Instance()->GetUserImagePath();
    // Without a stored photo the form's default one stays. An empty path is
    // missing; QDir::exists would also warn about it.
    if (strPath.isEmpty() || !QDir().exists(strPath))
        return;

    // Only a regular file is read: opening a FIFO would block, a device never
    // ends. Anything else leaves the photo area blank, as an undecodable file
    // does; an empty picture has nothing to scale.
    QPixmap pixmap;
    if (QFileInfo(strPath).isFile())
        pixmap.load(strPath);
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(
            ui.label->width(), ui.label->height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ui.label->setPixmap(pixmap);
}
