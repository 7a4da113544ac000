#include "qparseuserinfojson.h"

#include "qlogindata.h"
#include "rwpublic.h"

#include <QJsonDocument>
#include <QJsonObject>

QParseUserInfoJson::QParseUserInfoJson(const QString& strPath, QObject* parent)
    : QObject(parent)
{
    QByteArray baData;
    RWReadJson(strPath, baData);
    const QJsonDocument doc = QJsonDocument::fromJson(baData);
    // A file that holds no user object keeps what is known.
    if (!doc.isObject())
        return;
    const QJsonObject jsonUser = doc.object();
    QLoginData* pLogin = QLoginData::Instance();
    pLogin->m_strUserName = jsonUser.value(QStringLiteral("name")).toString();
    pLogin->m_strAccount = jsonUser.value(QStringLiteral("account")).toString();
}

QParseUserInfoJson::~QParseUserInfoJson() = default;
