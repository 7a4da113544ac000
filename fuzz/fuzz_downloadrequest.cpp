// Fuzzes the page's download request: the input, read as UTF-8, is the text the
// page sends. A download object of our own takes the post in place of the platform's.

#include "fakedownload.h"
#include "fuzz_jsonshape.h"
#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qdealbase.h"
#include "qdealmanager.h"
#include "qexamdlg.h"
#include "qglobaldata.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariantList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
class FuzzExamDlg : public QExamDlg
{
public:
    using QExamDlg::SLTDownloadFile;
};

struct Fixture
{
    std::unique_ptr<QApplication> pApp;
    std::unique_ptr<QTemporaryDir> pDir;
    std::unique_ptr<FakeDownload> pDownload;
    std::unique_ptr<FuzzExamDlg> pDlg;
    QString strDownloadDir;
};

Fixture* g_pFixture = nullptr;
volatile int g_nShapeSink = 0;

void fail(const char* pszWhat)
{
    std::fprintf(stderr, "fuzz_downloadrequest: %s\n", pszWhat);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* pFixture = new Fixture;
    pFixture->pApp = std::make_unique<QApplication>(*pArgc, *pArgv);
    pFixture->pDir = std::make_unique<QTemporaryDir>();
    if (!pFixture->pDir->isValid())
        fail("no temporary folder");
    pFixture->strDownloadDir = pFixture->pDir->filePath(QStringLiteral("下载 folder"));

    KXStandIn::setWebPagesEnabled(false);
    KXStandIn::setDataDir(pFixture->pDir->path());
    KXStandIn::setSetting(QStringLiteral("downloadDir"), pFixture->strDownloadDir);
    pFixture->pDownload = std::make_unique<FakeDownload>();
    KXStandIn::registerDealObject(DEAL_TYPE_DOWNLOAD, pFixture->pDownload.get());
    QDealManager::Instance()->InitDealManager(1);
    if (QGlobalData::Instance()->GetDownloadPath() != pFixture->strDownloadDir)
        fail("the download folder setting did not arrive");
    pFixture->pDlg = std::make_unique<FuzzExamDlg>();
    g_pFixture = pFixture;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString strText = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    // Every post is journaled; the journal must not grow over the run.
    KXStandIn::clearJournal();
    g_pFixture->pDownload->m_listPosts.clear();

    g_pFixture->pDlg->SLTDownloadFile(strText);

    if (g_pFixture->pDownload->m_listPosts.size() != 1)
        fail("not exactly one post");
    const QVariant vPost = g_pFixture->pDownload->m_listPosts.first();
    if (vPost.userType() != QMetaType::QVariantList)
        fail("the post is not a list");
    const QVariantList listPost = vPost.toList();
    if (listPost.size() != 2 || listPost.at(0).userType() != QMetaType::Int || listPost.at(0).toInt() != 27
        || listPost.at(1).userType() != QMetaType::QJsonObject)
        fail("the post is not [27, object]");

    QJsonObject request = listPost.at(1).toJsonObject();
    if (request.value(QStringLiteral("path")) != QJsonValue(g_pFixture->strDownloadDir))
        fail("\"path\" is not the download folder");

    // Everything else the page sent passes unchanged.
    QJsonObject sent = QJsonDocument::fromJson(strText.toUtf8()).object();
    g_nShapeSink += shapeOf(sent);
    sent.remove(QStringLiteral("path"));
    request.remove(QStringLiteral("path"));
    if (request != sent)
        fail("the page's other members changed");
    return 0;
}
