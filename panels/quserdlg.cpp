#include "quserdlg.h"

#include "globalstrings.h"
#include "qfilemanager.h"
#include "qlogindata.h"

#include <QDir>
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
    // Without a stored photo the form's default one stays.
    if (!QDir().exists(strPath))
        return;

    const QPixmap pixmap(strPath);
    // A file that does not decode leaves the photo area blank.
    ui.label->setPixmap(
        pixmap.scaled(ui.label->width(), ui.label->height(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
