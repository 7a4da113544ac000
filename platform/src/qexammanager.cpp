#include "qexammanager.h"

#include "kxstandin_p.h"
#include "kxstandincore_p.h"
#include "qexamdata.h"
#include "qfilemanager.h"
#include "qquesbase.h"
#include "qserverdata.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <limits>

namespace
{
constexpr qint64 kDefaultDurationSeconds = 5400;
constexpr quint64 kMaxMillis = std::numeric_limits<quint64>::max();

// A non-negative whole number from a JSON number or numeric text; 0 for anything else.
quint64 readNumber(const QJsonValue& value, bool* pbGiven = nullptr)
{
    if (pbGiven)
        *pbGiven = false;
    if (value.isDouble())
    {
        if (pbGiven)
            *pbGiven = true;
        const double dValue = value.toDouble();
        if (!(dValue > 0.0))
            return 0;
        if (dValue >= 18446744073709551616.0)
            return kMaxMillis;
        return static_cast<quint64>(dValue);
    }
    if (value.isString())
    {
        bool bOk = false;
        const qlonglong llValue = value.toString().trimmed().toLongLong(&bOk);
        if (!bOk)
            return 0;
        if (pbGiven)
            *pbGiven = true;
        return llValue > 0 ? static_cast<quint64>(llValue) : 0;
    }
    return 0;
}
} // namespace

QExamManager* QExamManager::Instance()
{
    static QExamManager* s_pInstance = []
    {
        auto* pManager = new QExamManager;
        KXStandInPrivate::addResetHook(
            [pManager]
            {
                qDeleteAll(pManager->m_listQuestions);
                pManager->m_listQuestions.clear();
            });
        return pManager;
    }();
    return s_pInstance;
}

QExamManager::QExamManager() = default;

QExamManager::~QExamManager()
{
    qDeleteAll(m_listQuestions);
}

bool QExamManager::InitExamManager()
{
    const QJsonObject jsonInfo = KXStandInCore::readJsonObject(QFileManager::Instance()->GetExamInfoPath());
    const QJsonObject jsonExam = jsonInfo.value(QStringLiteral("exam")).toObject();

    QExamData* pExam = QExamData::Instance();
    pExam->m_strExamName = jsonExam.value(QStringLiteral("name")).toString();
    pExam->m_strTaskCode = jsonExam.value(QStringLiteral("taskCode")).toString();
    pExam->m_bLayoutVideoDlg = jsonExam.value(QStringLiteral("layoutVideoDlg")).toBool(false);
    pExam->m_bLimitEnterTimes = jsonExam.value(QStringLiteral("limitEnterTimes")).toBool(false);
    pExam->m_bServerCountDown = jsonExam.value(QStringLiteral("serverCountDown")).toBool(false);

    // Without a server time the exam runs on the local clock.
    quint64 ullServer = readNumber(jsonExam.value(QStringLiteral("serverTime")));
    if (ullServer == 0)
        ullServer = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());

    quint64 ullEnd = readNumber(jsonExam.value(QStringLiteral("endTime")));
    if (ullEnd == 0)
    {
        bool bGiven = false;
        quint64 ullSeconds = readNumber(jsonExam.value(QStringLiteral("durationSeconds")), &bGiven);
        if (!bGiven)
            ullSeconds = kDefaultDurationSeconds;
        const quint64 ullRoom = kMaxMillis - ullServer;
        ullEnd = ullSeconds > ullRoom / 1000 ? kMaxMillis : ullServer + ullSeconds * 1000;
    }
    QServerData::Instance()->m_ullServerValue = ullServer;
    pExam->m_ullExamEndTime = ullEnd;

    qDeleteAll(m_listQuestions);
    m_listQuestions.clear();
    const QJsonObject jsonPaper = KXStandInCore::readJsonObject(QFileManager::Instance()->GetExamPaperPath());
    const QJsonArray arrQuestions
        = jsonPaper.value(QStringLiteral("data")).toObject().value(QStringLiteral("questions")).toArray();
    for (const QJsonValue& value : arrQuestions)
    {
        if (value.isObject())
            m_listQuestions.append(new QQuesBase(value.toObject()));
    }
    return !jsonInfo.isEmpty();
}

void QExamManager::GetAllQuestions(QList<QQuesBase*>& listQuestions)
{
    listQuestions += m_listQuestions;
}
