// The exam-paper page end to end in a real web engine: the sample page loads in
// the page host, gets the sample paper through the bridge, and a download from
// a loopback server lands in the download folder with its report on the page.

#include "globalstrings.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "loopbackhttp.h"
#include "qdealmanager.h"
#include "qexamdlg.h"
#include "qfilemanager.h"
#include "qglobaldata.h"
#include "webtestmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace
{

QJsonObject readObject(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Runs a script in the page and waits for its result (an invalid QVariant on timeout).
QVariant evalJs(QWebEnginePage* pPage, const QString& strScript)
{
    auto pResult = std::make_shared<QPair<bool, QVariant>>(false, QVariant());
    pPage->runJavaScript(strScript,
        [pResult](const QVariant& value)
        {
            pResult->first = true;
            pResult->second = value;
        });
    if (!QTest::qWaitFor([pResult]() { return pResult->first; }, 5000))
        qWarning("script gave no result in time: %s", qPrintable(strScript));
    return pResult->second;
}

QString jsString(const QString& strText)
{
    // A JSON string is a JavaScript string literal.
    const QByteArray ba = QJsonDocument(QJsonArray { strText }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(ba.mid(1, ba.size() - 2));
}

} // namespace

class tst_ExamPageE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageShowsPaper();
    void downloadReachesFolderAndPage();
    void unsafeNameRefusedOnPage();

private:
    QTemporaryDir m_files;
    std::unique_ptr<QExamDlg> m_pDlg;
    QWebEngineView* m_pView = nullptr;
};

void tst_ExamPageE2E::initTestCase()
{
    QVERIFY(m_files.isValid());
    KXStandIn::setWebPagesEnabled(true);
    KXStandIn::setDataDir(QStringLiteral(KX_SAMPLES_DIR "/exam"));
    KXStandIn::setSetting(QStringLiteral("downloadDir"), m_files.filePath(QStringLiteral("Download")));
    QVERIFY(QFileInfo::exists(QFileManager::Instance()->GetExamPaperPath()));
    QVERIFY(QFileInfo::exists(QFileManager::Instance()->GetExamHtmlPath()));
    QDealManager::Instance()->InitDealManager(1);

    m_pDlg = std::make_unique<QExamDlg>();
    m_pDlg->CreateExamPage();
    m_pView = m_pDlg->findChild<QWebEngineView*>();
    QVERIFY(m_pView);
    QSignalSpy loaded(m_pView, &QWebEngineView::loadFinished);
    m_pDlg->resize(1000, 800);
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg.get()));
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, 60000);
    QCOMPARE(loaded.first().first().toBool(), true);
    // The view fills its host.
    QCOMPARE(m_pView->geometry(), m_pDlg->rect());
}

void tst_ExamPageE2E::cleanupTestCase()
{
    m_pDlg.reset();
}

void tst_ExamPageE2E::pageShowsPaper()
{
    const QJsonObject paper = readObject(QFileManager::Instance()->GetExamPaperPath());
    const QJsonArray arrQuestions = paper.value("data").toObject().value("questions").toArray();
    QVERIFY(!arrQuestions.isEmpty());
    const QString strFirstTitle = arrQuestions.first().toObject().value("title").toString();
    QVERIFY(!strFirstTitle.isEmpty());
    const QString strExamName = readObject(QFileManager::Instance()->GetExamInfoPath())
                                    .value("exam")
                                    .toObject()
                                    .value("name")
                                    .toString();

    QWebEnginePage* pPage = m_pView->page();
    QTRY_COMPARE_WITH_TIMEOUT(
        evalJs(pPage,
            "(function(){var e=document.querySelector('li.question .qtitle');return e?e.textContent:'';})()")
            .toString(),
        strFirstTitle, 20000);
    QCOMPARE(evalJs(pPage, "document.querySelectorAll('li.question').length").toInt(), arrQuestions.size());
    // The exam information travels inside the paper, as text, and the page reads it.
    if (!strExamName.isEmpty())
        QVERIFY(evalJs(pPage, "document.getElementById('examInfo').textContent")
                    .toString()
                    .contains(strExamName));
}

void tst_ExamPageE2E::downloadReachesFolderAndPage()
{
    LoopbackHttp server;
    QVERIFY(server.IsListening());
    QByteArray baBody(512 * 1024, Qt::Uninitialized);
    for (int i = 0; i < baBody.size(); ++i)
        baBody[i] = char(i % 253);
    server.SetAnswer(QStringLiteral("/files/handout.bin"), { 200, baBody, -1 });

    QWebEnginePage* pPage = m_pView->page();
    QTRY_VERIFY_WITH_TIMEOUT(
        evalJs(pPage, "!!(window.kxExamPage && window.kxExamPage.bridge)").toBool(), 20000);
    const QString strUrl = server.Url(QStringLiteral("/files/handout.bin")).toString();
    evalJs(pPage,
        QStringLiteral("window.kxExamPage.download(%1, %2)").arg(jsString(strUrl), jsString("讲义.bin")));

    const QString strTarget = QGlobalData::Instance()->GetDownloadPath() + QStringLiteral("/讲义.bin");
    QTRY_VERIFY_WITH_TIMEOUT(
        evalJs(pPage, "document.getElementById('downloadState').getAttribute('data-state')").toString()
            == "finished",
        20000);
    QFile file(strTarget);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == baBody);
    QCOMPARE(server.Requests(), 1);

    const QJsonObject last = QJsonDocument::fromJson(
        evalJs(pPage, "window.kxExamPage.reports[window.kxExamPage.reports.length-1]").toString().toUtf8())
                                 .object();
    QCOMPARE(last.value("state").toString(), QStringLiteral("finished"));
    QCOMPARE(last.value("fileName").toString(), QStringLiteral("讲义.bin"));
    QCOMPARE(last.value("url").toString(), strUrl);
    QCOMPARE(last.value("filePath").toString(), strTarget);
    QVERIFY(evalJs(pPage, "document.getElementById('downloadState').textContent")
                .toString()
                .contains("下载完成"));
}

void tst_ExamPageE2E::unsafeNameRefusedOnPage()
{
    LoopbackHttp server;
    QVERIFY(server.IsListening());
    server.SetAnswer(QStringLiteral("/x.bin"), { 200, QByteArray("payload"), -1 });

    QWebEnginePage* pPage = m_pView->page();
    QTRY_VERIFY_WITH_TIMEOUT(
        evalJs(pPage, "!!(window.kxExamPage && window.kxExamPage.bridge)").toBool(), 20000);
    const int nReports = evalJs(pPage, "window.kxExamPage.reports.length").toInt();
    evalJs(pPage,
        QStringLiteral("window.kxExamPage.download(%1, '../escape.bin')")
            .arg(jsString(server.Url(QStringLiteral("/x.bin")).toString())));
    QTRY_VERIFY_WITH_TIMEOUT(evalJs(pPage, "window.kxExamPage.reports.length").toInt() > nReports, 20000);
    QCOMPARE(evalJs(pPage, "document.getElementById('downloadState').getAttribute('data-state')").toString(),
        QStringLiteral("failed"));
    QVERIFY(!QFileInfo::exists(m_files.filePath(QStringLiteral("escape.bin"))));
    QCOMPARE(server.Requests(), 0);
}

KX_WEB_TEST_MAIN(tst_ExamPageE2E)

#include "tst_exampage_e2e.moc"
