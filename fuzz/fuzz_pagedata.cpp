// Fuzzes the page-data reply. The input is the stored exam paper, then the line
// "#info#", then the stored exam information; without that line the whole input
// is the paper and the information file is empty. Both are written to files
// (in /dev/shm when there is one) before each run.

#include "fuzz_jsonshape.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qdealmanager.h"
#include "qexamdlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
class FuzzExamDlg : public QExamDlg
{
public:
    using QExamDlg::SLTGetExamHtml;
};

const QByteArray kSeparator = QByteArrayLiteral("\n#info#\n");

struct Fixture
{
    std::unique_ptr<QApplication> pApp;
    std::unique_ptr<QTemporaryDir> pDir;
    std::unique_ptr<FuzzExamDlg> pDlg;
    QString strPaper;
    QString strInfo;
};

Fixture* g_pFixture = nullptr;
volatile int g_nShapeSink = 0;

void fail(const char* pszWhat)
{
    std::fprintf(stderr, "fuzz_pagedata: %s\n", pszWhat);
    std::abort();
}

bool writeFile(const QString& strPath, const QByteArray& baData)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(baData) == baData.size();
}

QSet<QString> keysOf(const QJsonObject& json)
{
    QSet<QString> setKeys;
    for (const QString& strKey : json.keys())
        setKeys.insert(strKey);
    return setKeys;
}

// The reply as a page's parser reads it. Qt's own parser drops a U+FEFF that
// opens an unescaped string, so those are escaped first (in compact output the
// character can only stand inside a string).
QJsonDocument parseReply(const QString& strReply, QJsonParseError* pError)
{
    QByteArray baReply = strReply.toUtf8();
    baReply.replace("\xef\xbb\xbf", "\\ufeff");
    return QJsonDocument::fromJson(baReply, pError);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* pFixture = new Fixture;
    pFixture->pApp = std::make_unique<QApplication>(*pArgc, *pArgv);
    const QString strShm = QStringLiteral("/dev/shm");
    pFixture->pDir = QDir(strShm).exists()
        ? std::make_unique<QTemporaryDir>(strShm + QStringLiteral("/kxfuzz-pagedata-XXXXXX"))
        : std::make_unique<QTemporaryDir>();
    if (!pFixture->pDir->isValid())
        fail("no temporary folder");
    pFixture->strPaper = pFixture->pDir->filePath(QStringLiteral("PaperInfo.json"));
    pFixture->strInfo = pFixture->pDir->filePath(QStringLiteral("ExamInfo.json"));

    KXStandIn::setWebPagesEnabled(false);
    KXStandIn::setDataDir(pFixture->pDir->path());
    KXStandIn::setSetting(QStringLiteral("examPaper"), pFixture->strPaper);
    KXStandIn::setSetting(QStringLiteral("examInfo"), pFixture->strInfo);
    KXStandIn::setSetting(
        QStringLiteral("downloadDir"), pFixture->pDir->filePath(QStringLiteral("Download")));
    QDealManager::Instance()->InitDealManager(1);
    pFixture->pDlg = std::make_unique<FuzzExamDlg>();
    g_pFixture = pFixture;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray baInput = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const int nSplit = baInput.indexOf(kSeparator);
    const QByteArray baPaper = nSplit < 0 ? QByteArray(baInput) : baInput.left(nSplit);
    const QByteArray baInfo = nSplit < 0 ? QByteArray() : baInput.mid(nSplit + kSeparator.size());

    if (!writeFile(g_pFixture->strPaper, baPaper) || !writeFile(g_pFixture->strInfo, baInfo))
        fail("cannot write the stored files");

    const QString strReply = g_pFixture->pDlg->SLTGetExamHtml();

    // Both files exist, so there is always a reply, and it is one JSON object.
    if (strReply.isEmpty())
        fail("empty reply although both files exist");
    // Qt 5.15 reads a key that opens with U+FEFF as a different key that prints
    // the same, so the shape checks below do not hold for such papers.
    if (baPaper.contains("\xef\xbb\xbf") || baPaper.toLower().contains("\\ufeff"))
        return 0;
    QJsonParseError error;
    const QJsonDocument doc = parseReply(strReply, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        fail("reply is not a JSON object");
    if (strReply.contains(QLatin1Char('\n')))
        fail("reply is not compact");

    const QJsonObject root = doc.object();
    const QJsonValue vData = root.value(QStringLiteral("data"));
    if (!vData.isObject())
        fail("reply has no \"data\" object");
    const QJsonValue vExam = vData.toObject().value(QStringLiteral("exam"));
    if (!vExam.isString() || vExam.toString() != QString::fromUtf8(baInfo))
        fail("\"data\".\"exam\" is not the information text");

    // The paper's own members stay, at both levels.
    QJsonParseError paperError;
    const QJsonDocument paper = QJsonDocument::fromJson(baPaper, &paperError);
    g_nShapeSink += shapeOf(paper.isArray() ? QJsonValue(paper.array()) : QJsonValue(paper.object()), 0);
    switch (paperError.error)
    {
    case QJsonParseError::NoError:
        g_nShapeSink += 1;
        break;
    case QJsonParseError::IllegalUTF8String:
        g_nShapeSink += 2;
        break;
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::UnterminatedString:
        g_nShapeSink += 3;
        break;
    default:
        g_nShapeSink += 4;
        break;
    }
    if (paper.isObject())
    {
        QSet<QString> setExpected = keysOf(paper.object());
        setExpected.insert(QStringLiteral("data"));
        if (keysOf(root) != setExpected)
            fail("the paper's top-level members changed");
        const QJsonValue vPaperData = paper.object().value(QStringLiteral("data"));
        if (vPaperData.isObject())
        {
            QSet<QString> setData = keysOf(vPaperData.toObject());
            setData.insert(QStringLiteral("exam"));
            if (keysOf(vData.toObject()) != setData)
                fail("the paper's \"data\" members changed");
        }
    }
    else if (root.size() != 1 || vData.toObject().size() != 1)
    {
        fail("a paper that is no object gave more than {\"data\": {\"exam\": ...}}");
    }
    return 0;
}
