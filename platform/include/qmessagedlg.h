#pragma once

#include "kxplatform_global.h"
#include "kxplatformdefs.h"

#include <QString>
#include <QVariant>

// The platform's modal message boxes.
class KXPLATFORM_EXPORT QMessageDlg
{
public:
    static QMessageDlg* Instance();

    // MSG_CONFIRM with the text in vData: yes/no; non-zero is yes.
    int ShowMessage(enNRVMessage eMessage, QVariant vData);
    int WarningMessage(const QString& strTitle, const QString& strText, const QString& strText2,
        const QString& strText3, enMsgBtnType eButtons);
    int PromptMessage(const QString& strTitle, const QString& strText, const QString& strText2,
        const QString& strButton, bool bFlag);

private:
    QMessageDlg();
};
