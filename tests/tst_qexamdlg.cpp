// The exam-paper page host: its form, the page it has the platform create, and
// its answers to the page's requests for data, a save path and downloads.

#include "fakedownload.h"
#include "globalstrings.h"
#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qbasehtmlmgr.h"
#include "qdealbase.h"
#include "qdealmanager.h"
#include "qexamdlg.h"
#include "qfilemanager.h"
#include "qglobaldata.h"
#include "qpagebase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{

// Stands in for the page object and keeps what the page host hands it.
class RecordingPage : public QPageBase
{
public:
    RecordingPage()
        : QPageBase(PAGE_TYPE_EXAM_PAPER)
    {
    }

    void SetPageHost(QWidget* pHost) override
    {
        m_listCalls << QStringLiteral("host");
        m_pHost = pHost;
    }
    void CreateHtmlPage(const void* pRecord, QObject* pBridge) override
    {
        m_listCalls << QStringLiteral("create");
        m_record = *static_cast<const PageRecord*>(pRecord);
        m_pBridge = pBridge;
    }

    QStringList m_listCalls;
    QWidget* m_pHost = nullptr;
    PageRecord m_record;
    QObject* m_pBridge = nullptr;
};

// Answers modal windows from a timer, one step per window, in order. A step
// gets the window that is modal at that moment and must close it (queued, so
// that a window it opens in turn is answered by the next step).
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(QList<QPair<QByteArray, Step>> listSteps)
        : m_listSteps(std::move(listSteps))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this]() { Poll(); });
        m_timer.start();
    }

    int Done() const { return m_nDone; }
    // Modal windows that came when no step (or another step) was due; they were closed.
    int Unexpected() const { return m_nUnexpected; }

private:
    void Poll()
    {
        // A window counts once while it shows. One already answered can still
        // be modal for a while after the window it opened has closed (the save
        // dialog, as its accept returns from the overwrite question): it is not
        // a new window then. Shown again later, it counts again.
        m_listSeen.erase(std::remove_if(m_listSeen.begin(), m_listSeen.end(),
                             [](const QPointer<QWidget>& pSeen) { return !pSeen || !pSeen->isVisible(); }),
            m_listSeen.end());
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal || !pModal->isVisible() || m_listSeen.contains(pModal))
            return;
        m_listSeen.append(pModal);
        if (m_nDone >= m_listSteps.size() || !pModal->inherits(m_listSteps.at(m_nDone).first.constData()))
        {
            // Never leave the test hanging in a modal loop.
            ++m_nUnexpected;
            QMetaObject::invokeMethod(pModal, "reject", Qt::QueuedConnection);
            return;
        }
        m_listSteps.at(m_nDone++).second(pModal);
    }

    QList<QPair<QByteArray, Step>> m_listSteps;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_listSeen;
    int m_nDone = 0;
    int m_nUnexpected = 0;
};

struct SaveDialogState
{
    QString strDir;
    QStringList listFilters;
    QString strName;
    QString strTitle;
    QFileDialog::AcceptMode eMode = QFileDialog::AcceptOpen;
};

QLineEdit* fileNameEdit(QWidget* pDialog)
{
    return pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

SaveDialogState saveDialogState(QFileDialog* pDialog)
{
    SaveDialogState state;
    state.strDir = pDialog->directory().absolutePath();
    state.listFilters = pDialog->nameFilters();
    state.strName = fileNameEdit(pDialog) ? fileNameEdit(pDialog)->text() : QStringLiteral("<native>");
    state.strTitle = pDialog->windowTitle();
    state.eMode = pDialog->acceptMode();
    return state;
}

// Notes what the save dialog shows, then answers it with strChoice, or cancels when that is null.
ModalScript::Step answerSaveDialog(SaveDialogState* pState, const QString& strChoice)
{
    return [pState, strChoice](QWidget* pWidget)
    {
        auto* pDialog = qobject_cast<QFileDialog*>(pWidget);
        if (pState)
            *pState = saveDialogState(pDialog);
        if (strChoice.isNull())
        {
            QMetaObject::invokeMethod(pDialog, "reject", Qt::QueuedConnection);
            return;
        }
        if (QLineEdit* pEdit = fileNameEdit(pDialog))
            pEdit->setText(strChoice);
        QMetaObject::invokeMethod(pDialog, "accept", Qt::QueuedConnection);
    };
}

ModalScript::Step confirmOverwrite()
{
    return [](QWidget* pWidget)
    {
        auto* pBox = qobject_cast<QMessageBox*>(pWidget);
        QMetaObject::invokeMethod(pBox->button(QMessageBox::Yes), "click", Qt::QueuedConnection);
    };
}

bool writeFile(const QString& strPath, const QByteArray& baData)
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
}

QObject* pageBridge()
{
    return QBaseHtmlMgr::m_pDealManager
        ? QBaseHtmlMgr::m_pDealManager->GetPageBridge(GlobalStrings::kPaperPreview)
        : nullptr;
}

// The page's three requests, made the way the page's script makes them.
QString askPageData()
{
    QString strReply;
    QMetaObject::invokeMethod(
        pageBridge(), "GetExamHtml", Qt::DirectConnection, Q_RETURN_ARG(QString, strReply));
    return strReply;
}

QString askSavePath(const QString& strName)
{
    QString strReply;
    QMetaObject::invokeMethod(pageBridge(), "GetFileSavePath", Qt::DirectConnection,
        Q_RETURN_ARG(QString, strReply), Q_ARG(QString, strName));
    return strReply;
}

void askDownload(const QString& strText)
{
    QMetaObject::invokeMethod(pageBridge(), "DownloadFile", Qt::DirectConnection, Q_ARG(QString, strText));
}

// Raw literals stay out of macros: moc's preprocessor misreads them there.
QString text(const char* pszUtf8)
{
    return QString::fromUtf8(pszUtf8);
}

// Marks a fixture file that the row leaves out, or whose path is empty.
const QByteArray kMissing = QByteArrayLiteral("<missing>");
const QByteArray kEmptyPath = QByteArrayLiteral("<empty path>");
const QByteArray kFolder = QByteArrayLiteral("<folder>");
// Marks a reply that only Qt's own reading of the stored files decides.
const QString kByQtSteps = QStringLiteral("<Qt's steps>");

// Qt's steps on the stored files: read, parse, take the object, set the
// information text as "exam" in "data", write compact, read as UTF-8.
QString replyByQtSteps(const QString& strPaper, const QString& strInfo)
{
    QFile paper(strPaper);
    QFile info(strInfo);
    if (!paper.open(QIODevice::ReadOnly) || !info.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable fixture>");
    QJsonObject root = QJsonDocument::fromJson(paper.readAll()).object();
    QJsonObject data = root.value(QStringLiteral("data")).toObject();
    data.insert(QStringLiteral("exam"), QString::fromUtf8(info.readAll()));
    root.insert(QStringLiteral("data"), data);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Keeps what would be printed through Qt's message handler while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        s_pLog = this;
        m_previous = qInstallMessageHandler(&MessageLog::Handle);
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        s_pLog = nullptr;
    }
    QStringList Messages() const { return m_listMessages; }

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& strMessage)
    {
        s_pLog->m_listMessages << strMessage;
    }

    static inline MessageLog* s_pLog = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_listMessages;
};

} // namespace

class tst_QExamDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void form();
    void createExamPage_data();
    void createExamPage();
    void createExamPageMissingParts_data();
    void createExamPageMissingParts();

    void pageData_data();
    void pageData();

    void saveDialogSetup_data();
    void saveDialogSetup();
    void saveFolderRemembered();
    void saveOverExistingFile();
    void saveOverFileInUse();
    void saveRequestWhileOpen();

    void downloadRequest_data();
    void downloadRequest();
    void downloadReport_data();
    void downloadReport();
    void missingPlatformObjects_data();
    void missingPlatformObjects();

    void keys_data();
    void keys();

private:
    void startPlatform();

    QTemporaryDir m_home;
    std::unique_ptr<QTemporaryDir> m_pFiles;
    std::unique_ptr<FakeDownload> m_pDownload;
};

void tst_QExamDlg::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The save dialog starts in the documents folder: keep it inside the test's own home.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("Documents")));
    QCOMPARE(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), m_home.path() + "/Documents");

    KXStandIn::setWebPagesEnabled(false);
}

void tst_QExamDlg::init()
{
    m_pDownload.reset();
    KXStandIn::resetAll();
    m_pFiles = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pFiles->isValid());
    KXStandIn::setDataDir(m_pFiles->path());
    KXStandIn::setSetting(QStringLiteral("downloadDir"), m_pFiles->filePath(QStringLiteral("Download")));
    KXStandIn::clearShownMessages();
}

void tst_QExamDlg::startPlatform()
{
    QDealManager::Instance()->InitDealManager(1);
}

void tst_QExamDlg::form()
{
    startPlatform();
    auto pDlg = std::make_unique<QExamDlg>();
    QCOMPARE(pDlg->objectName(), QStringLiteral("QExamDlg"));
    QCOMPARE(pDlg->size(), QSize(299, 235));
    QCOMPARE(pDlg->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(pDlg->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(pDlg->sizePolicy().horizontalStretch(), 0);
    QCOMPARE(pDlg->sizePolicy().verticalStretch(), 0);
    QVERIFY(!pDlg->styleSheet().isNull());
    QVERIFY(pDlg->styleSheet().isEmpty());
    QCOMPARE(pDlg->windowTitle(), QStringLiteral("QExamDlg"));
    QVERIFY(pDlg->findChildren<QWidget*>().isEmpty());

    // The one save dialog is its own window, and goes with the page host.
    QPointer<QFileDialog> pSaveDialog;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
    {
        if (auto* pDialog = qobject_cast<QFileDialog*>(pWidget))
            pSaveDialog = pDialog;
    }
    QVERIFY(pSaveDialog);
    QCOMPARE(pSaveDialog->windowTitle(), QStringLiteral("保存文件"));
    QVERIFY(!pSaveDialog->parent());
    pDlg.reset();
    QVERIFY(!pSaveDialog);
}

void tst_QExamDlg::createExamPage_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("configValue");

    QTest::newRow("address of the file manager") << false << QString();
    QTest::newRow("configured address") << true << QStringLiteral("http://127.0.0.1:8080/paper.html");
    QTest::newRow("configured empty address") << true << QStringLiteral("");
}

void tst_QExamDlg::createExamPage()
{
    QFETCH(bool, configured);
    QFETCH(QString, configValue);

    KXStandIn::setSetting(QStringLiteral("examHtml"), QStringLiteral("pages/paper.html"));
    if (configured)
        KXStandIn::setConfigString(GlobalStrings::kPaperPreview, configValue);
    RecordingPage page;
    KXStandIn::setPageObject(PAGE_TYPE_EXAM_PAPER, &page);
    startPlatform();

    QExamDlg dlg;
    QVERIFY(page.m_listCalls.isEmpty());
    dlg.CreateExamPage();

    QCOMPARE(page.m_listCalls, QStringList({ "host", "create" }));
    QCOMPARE(page.m_pHost, &dlg);
    QCOMPARE(page.m_record.nPageFlag, 0);
    QCOMPARE(page.m_record.strPageKey, QStringLiteral("试卷预览"));
    const QString strExpected = configured ? configValue : QFileManager::Instance()->GetExamHtmlPath();
    QVERIFY(!strExpected.isNull());
    QCOMPARE(page.m_record.strPageUrl, strExpected);
    QCOMPARE(page.m_record.bShowDevTools, false);
    QCOMPARE(page.m_record.bTransparent, false);
    QCOMPARE(page.m_record.bNoCache, false);
    QVERIFY(page.m_record.listArgs.isEmpty());
    QVERIFY(page.m_pBridge);
    QCOMPARE(page.m_pBridge, pageBridge());
}

void tst_QExamDlg::createExamPageMissingParts_data()
{
    QTest::addColumn<bool>("htmlManager");
    QTest::addColumn<bool>("pageObject");
    QTest::addColumn<QStringList>("calls");

    // Without the HTML manager the page is still made, with no bridge.
    QTest::newRow("no HTML manager") << false << true << QStringList({ "host", "create" });
    QTest::newRow("no page object") << true << false << QStringList();
    QTest::newRow("neither") << false << false << QStringList();
}

void tst_QExamDlg::createExamPageMissingParts()
{
    QFETCH(bool, htmlManager);
    QFETCH(bool, pageObject);
    QFETCH(QStringList, calls);

    RecordingPage page;
    KXStandIn::setPageObject(PAGE_TYPE_EXAM_PAPER, pageObject ? &page : nullptr);
    KXStandIn::setHtmlManagerEnabled(htmlManager);
    startPlatform();
    QCOMPARE(QBaseHtmlMgr::m_pDealManager != nullptr, htmlManager);

    QExamDlg dlg;
    dlg.CreateExamPage();
    QCOMPARE(page.m_listCalls, calls);
    if (pageObject)
    {
        QCOMPARE(page.m_pBridge, nullptr);
        QCOMPARE(page.m_record.strPageKey, QStringLiteral("试卷预览"));
    }
    QVERIFY(dlg.findChildren<QWidget*>().isEmpty());
}

void tst_QExamDlg::pageData_data()
{
    QTest::addColumn<QByteArray>("paper");
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("reply");

    const QByteArray baInfo = R"({"exam":{"name":"期中"}})";

    QTest::newRow("both files")
        << QByteArray(
               R"({"code":0,"data":{"paperName":"造价基础","questions":[{"id":"q1","title":"题一"}]},"msg":"ok"})")
        << baInfo
        << text(R"({"code":0,"data":{"exam":"{\"exam\":{\"name\":\"期中\"}}","paperName":"造价基础",)"
                R"("questions":[{"id":"q1","title":"题一"}]},"msg":"ok"})");
    QTest::newRow("indented paper comes back compact")
        << QByteArray("{\n    \"data\": {\n        \"n\": [1, 2]\n    }\n}\n") << QByteArray("{}")
        << text(R"({"data":{"exam":"{}","n":[1,2]}})");
    QTest::newRow("information text kept verbatim")
        << QByteArray(R"({"data":{}})")
        << QByteArray("{\n  \"name\": \"期中\\\"考试\\\"\",\t\"e\": \"😀\"\n}\n")
        << text(R"({"data":{"exam":"{\n  \"name\": \"期中\\\"考试\\\"\",\t\"e\": \"😀\"\n}\n"}})");
    QTest::newRow("information not JSON") << QByteArray(R"({"data":{}})") << QByteArray("名单 \"甲\"")
                                          << text(R"({"data":{"exam":"名单 \"甲\""}})");
    QTest::newRow("information file empty")
        << QByteArray(R"({"data":{"k":1}})") << QByteArray() << text(R"({"data":{"exam":"","k":1}})");
    QTest::newRow("exam member replaced")
        << QByteArray(R"({"data":{"exam":{"old":true},"k":1}})") << QByteArray(R"({"a":1})")
        << text(R"({"data":{"exam":"{\"a\":1}","k":1}})");
    QTest::newRow("paper without data")
        << QByteArray(R"({"code":0})") << QByteArray("{}") << text(R"({"code":0,"data":{"exam":"{}"}})");
    QTest::newRow("data is an array") << QByteArray(R"({"data":[1,2],"code":3})") << QByteArray("{}")
                                      << text(R"({"code":3,"data":{"exam":"{}"}})");
    QTest::newRow("data is a string")
        << QByteArray(R"({"data":"x"})") << QByteArray("{}") << text(R"({"data":{"exam":"{}"}})");
    QTest::newRow("paper not JSON") << QByteArray("试卷") << QByteArray("{}")
                                    << text(R"({"data":{"exam":"{}"}})");
    QTest::newRow("paper is an array")
        << QByteArray("[1,2]") << QByteArray("{}") << text(R"({"data":{"exam":"{}"}})");
    QTest::newRow("data is null") << QByteArray(R"({"data":null,"code":1})") << QByteArray("{}")
                                  << text(R"({"code":1,"data":{"exam":"{}"}})");

    // Papers that Qt reads in its own way (keys twice, escaped keys and ones
    // opening with U+FEFF, a byte order mark, nesting, cut-off text, bad UTF-8,
    // number forms) and information text that Qt reads as UTF-8 in its own way
    // (bad bytes, a byte order mark, a NUL byte): the reply is what Qt's own
    // steps make of the stored files, whichever Qt 5 that is.
    const QByteArray baSmall = R"({"a":1})";
    const QByteArray baBom = "\xef\xbb\xbf";
    const QList<QPair<const char*, QByteArray>> listQtPapers {
        { "data twice", R"({"data":{"k":1},"code":0,"data":{"j":2}})" },
        { "data twice, the last an array", R"({"data":{"k":1},"data":[1]})" },
        { "members twice in data", R"({"data":{"k":1,"k":2,"exam":3,"exam":4}})" },
        { "data key escaped", R"({"dat\u0061":{"k":1}})" },
        { "data key opens with U+FEFF", "{\"" + baBom + R"(data":{"k":1}})" },
        { "data key opens with an escaped U+FEFF", R"({"\ufeffdata":{"k":1}})" },
        { "key in data opens with U+FEFF", R"({"data":{")" + baBom + R"(k":1,"k":2}})" },
        { "byte order mark before the paper", baBom + R"({"data":{"k":1}})" },
        { "nested deep", R"({"data":{"deep":)" + QByteArray(1000, '[') + QByteArray(1000, ']') + "}}" },
        { "nested past Qt's limit",
            R"({"code":0,"data":{"deep":)" + QByteArray(1100, '[') + QByteArray(1100, ']') + "}}" },
        { "cut off", R"({"code":0,"data":{"k":1})" },
        { "cut off in a string", R"({"data":{"k":"ab)" },
        { "text after the paper", R"({"data":{"k":1}} x)" },
        { "white space after the paper", "{\"data\":{\"k\":1}}\r\n\t " },
        { "invalid UTF-8 in a value", "{\"data\":{\"k\":\"\xc3\"}}" },
        { "invalid UTF-8 in a key", "{\"data\":{\"k\xff\":1}}" },
        { "numbers and escapes",
            R"({"data":{"n":1.0,"m":1e2,"big":123456789012345678901,"p":9007199254740993,)"
            R"("neg":-0,"u":"\u00e9\ud83d\ude00\/","s":"\ud800"}})" },
    };
    for (const auto& paper : listQtPapers)
        QTest::newRow(paper.first) << paper.second << baSmall << kByQtSteps;
    QTest::newRow("information not UTF-8")
        << QByteArray(R"({"data":{}})") << QByteArray("\xc3(") << kByQtSteps;
    QTest::newRow("information opens with a byte order mark")
        << QByteArray(R"({"data":{}})") << QByteArray(baBom + R"({"a":1})") << kByQtSteps;
    QTest::newRow("information holds a NUL byte")
        << QByteArray(R"({"data":{}})") << QByteArray("a\0b", 3) << kByQtSteps;

    // A folder counts as existing; reading it gives nothing.
    QTest::newRow("paper is a folder") << kFolder << QByteArray("{}") << text(R"({"data":{"exam":"{}"}})");
    QTest::newRow("paper missing") << kMissing << baInfo << QStringLiteral("");
    QTest::newRow("information missing") << QByteArray(R"({"data":{}})") << kMissing << QStringLiteral("");
    QTest::newRow("both missing") << kMissing << kMissing << QStringLiteral("");
    QTest::newRow("paper path empty") << kEmptyPath << baInfo << QStringLiteral("");
    QTest::newRow("information path empty")
        << QByteArray(R"({"data":{}})") << kEmptyPath << QStringLiteral("");
}

void tst_QExamDlg::pageData()
{
    QFETCH(QByteArray, paper);
    QFETCH(QByteArray, info);
    QFETCH(QString, reply);

    const auto place = [this](const char* pszKey, const QString& strName, const QByteArray& baContent)
    {
        const QString strPath = m_pFiles->filePath(strName);
        if (baContent == kEmptyPath)
        {
            KXStandIn::setSetting(QLatin1String(pszKey), QString());
            return true;
        }
        KXStandIn::setSetting(QLatin1String(pszKey), strPath);
        if (baContent == kMissing)
            return true;
        if (baContent == kFolder)
            return QDir().mkpath(strPath);
        return writeFile(strPath, baContent);
    };
    QVERIFY(place("examPaper", QStringLiteral("paper/PaperInfo.json"), paper));
    QVERIFY(place("examInfo", QStringLiteral("info/ExamInfo.json"), info));
    if (reply == kByQtSteps)
        reply = replyByQtSteps(m_pFiles->filePath(QStringLiteral("paper/PaperInfo.json")),
            m_pFiles->filePath(QStringLiteral("info/ExamInfo.json")));
    startPlatform();

    QExamDlg dlg;
    QString strReply;
    QStringList listLogged;
    {
        MessageLog log;
        strReply = askPageData();
        listLogged = log.Messages();
    }
    QCOMPARE(strReply, reply);
    // Answered, even when there is nothing to give.
    QVERIFY(!strReply.isNull());
    // Nothing is logged, not even Qt's warning about an empty path.
    QVERIFY2(listLogged.isEmpty(), qPrintable(listLogged.join(QLatin1Char('\n'))));
}

void tst_QExamDlg::saveDialogSetup_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("filter");

    QTest::newRow("pdf") << QStringLiteral("答题卡.pdf") << QStringLiteral("Filter file(*.pdf)");
    QTest::newRow("two dots") << QStringLiteral("paper.v2.docx") << QStringLiteral("Filter file(*.docx)");
    QTest::newRow("no dot") << QStringLiteral("答题卡") << QStringLiteral("Filter file(*答题卡)");
    QTest::newRow("trailing dot") << QStringLiteral("answer.") << QStringLiteral("Filter file(*.)");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("Filter file(*)");
}

void tst_QExamDlg::saveDialogSetup()
{
    QFETCH(QString, suggested);
    QFETCH(QString, filter);
    startPlatform();
    QExamDlg dlg;

    SaveDialogState state;
    ModalScript script({ { "QFileDialog", answerSaveDialog(&state, QString()) } });
    const QString strReply = askSavePath(suggested);
    QCOMPARE(script.Done(), 1);

    QCOMPARE(state.listFilters, QStringList { filter });
    QCOMPARE(state.eMode, QFileDialog::AcceptSave);
    QCOMPARE(state.strDir, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(state.strName, suggested);
    QCOMPARE(state.strTitle, QStringLiteral("保存文件"));
    // Cancelled: answered with an empty path, and nothing shown.
    QCOMPARE(strReply, QStringLiteral(""));
    QVERIFY(!strReply.isNull());
    QVERIFY(KXStandIn::shownMessages().isEmpty());
}

void tst_QExamDlg::saveFolderRemembered()
{
    startPlatform();
    QExamDlg dlg;
    const QString strFolder = m_pFiles->filePath(QStringLiteral("answers"));
    QVERIFY(QDir().mkpath(strFolder));
    const QString strChosen = strFolder + QStringLiteral("/答题卡.txt");

    SaveDialogState first;
    {
        ModalScript script({ { "QFileDialog", answerSaveDialog(&first, strChosen) } });
        QCOMPARE(askSavePath(QStringLiteral("答题卡.txt")), strChosen);
        QCOMPARE(script.Done(), 1);
    }
    QCOMPARE(first.strDir, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(!QFileInfo::exists(strChosen));

    // The next request opens where the last one chose, also after a cancel.
    for (const char* pszRound : { "after a choice", "after a cancel" })
    {
        SaveDialogState next;
        ModalScript script({ { "QFileDialog", answerSaveDialog(&next, QString()) } });
        QCOMPARE(askSavePath(QStringLiteral("other.pdf")), QStringLiteral(""));
        QCOMPARE(script.Done(), 1);
        QVERIFY2(next.strDir == strFolder, pszRound);
        QCOMPARE(next.listFilters, QStringList { QStringLiteral("Filter file(*.pdf)") });
        QCOMPARE(next.strName, QStringLiteral("other.pdf"));
    }
}

void tst_QExamDlg::saveOverExistingFile()
{
    startPlatform();
    QExamDlg dlg;
    const QString strChosen = m_pFiles->filePath(QStringLiteral("old/answer.txt"));
    QVERIFY(writeFile(strChosen, "old answers"));

    // The dialog asks before it overwrites; once confirmed the old file goes at once.
    ModalScript script(
        { { "QFileDialog", answerSaveDialog(nullptr, strChosen) }, { "QMessageBox", confirmOverwrite() } });
    QCOMPARE(askSavePath(QStringLiteral("answer.txt")), strChosen);
    QCOMPARE(script.Done(), 2);
    QCOMPARE(script.Unexpected(), 0);
    QVERIFY(!QFileInfo::exists(strChosen));
    QVERIFY(KXStandIn::shownMessages().isEmpty());
}

void tst_QExamDlg::saveOverFileInUse()
{
    startPlatform();
    QExamDlg dlg;
    const QString strFolder = m_pFiles->filePath(QStringLiteral("busy"));
    QVERIFY(QDir().mkpath(strFolder));
    const QString strChosen = strFolder + QStringLiteral("/answer.txt");

    // Once the choice is made, something else holds the name: a non-empty folder,
    // which QFile::remove cannot take away, whoever runs the test.
    QObject guard;
    QFileDialog* pDialog = nullptr;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
    {
        if (auto* pFound = qobject_cast<QFileDialog*>(pWidget))
            pDialog = pFound;
    }
    QVERIFY(pDialog);
    connect(pDialog, &QDialog::accepted, &guard,
        [strChosen]() { writeFile(strChosen + QStringLiteral("/held.txt"), "in use"); });

    KXStandIn::queueMessageAnswer(1);
    {
        // Gone before the next request: a script still polling would take its dialog.
        ModalScript script({ { "QFileDialog", answerSaveDialog(nullptr, strChosen) } });
        const QString strReply = askSavePath(QStringLiteral("answer.txt"));
        QCOMPARE(script.Done(), 1);
        QCOMPARE(script.Unexpected(), 0);
        QCOMPARE(strReply, QStringLiteral(""));
    }
    QVERIFY(QFileInfo::exists(strChosen + QStringLiteral("/held.txt")));

    const QList<KXStandIn::ShownMessage> listShown = KXStandIn::shownMessages();
    QCOMPARE(listShown.size(), 1);
    QCOMPARE(listShown.first().kind, QStringLiteral("prompt"));
    QCOMPARE(listShown.first().title, QStringLiteral("提示"));
    QCOMPARE(listShown.first().text, QStringLiteral("无法替换文件，请查看该文件是否正在使用！"));
    QCOMPARE(listShown.first().text2, QString());
    QCOMPARE(listShown.first().text3, QStringLiteral("确定"));

    // The folder of the refused choice is remembered all the same.
    SaveDialogState next;
    ModalScript again({ { "QFileDialog", answerSaveDialog(&next, QString()) } });
    QCOMPARE(askSavePath(QStringLiteral("answer.txt")), QStringLiteral(""));
    QCOMPARE(again.Done(), 1);
    QCOMPARE(next.strDir, strFolder);
}

// The HTML manager may deliver a second request inside the dialog's loop:
// that one is answered as cancelled and the open dialog stays as it was.
void tst_QExamDlg::saveRequestWhileOpen()
{
    startPlatform();
    QExamDlg dlg;
    const QString strChosen = m_pFiles->filePath(QStringLiteral("first.pdf"));

    SaveDialogState before;
    SaveDialogState after;
    QString strSecond = QStringLiteral("<none>");
    QStringList listLogged;
    const ModalScript::Step fnAnswer = answerSaveDialog(nullptr, strChosen);
    ModalScript script({ { "QFileDialog",
        [&](QWidget* pWidget)
        {
            before = saveDialogState(qobject_cast<QFileDialog*>(pWidget));
            {
                MessageLog log;
                strSecond = askSavePath(QStringLiteral("second.docx"));
                listLogged = log.Messages();
            }
            after = saveDialogState(qobject_cast<QFileDialog*>(pWidget));
            fnAnswer(pWidget);
        } } });
    QCOMPARE(askSavePath(QStringLiteral("first.pdf")), strChosen);
    QCOMPARE(script.Done(), 1);
    QCOMPARE(script.Unexpected(), 0);

    QCOMPARE(strSecond, QStringLiteral(""));
    QVERIFY(!strSecond.isNull());
    QCOMPARE(before.listFilters, QStringList { QStringLiteral("Filter file(*.pdf)") });
    QCOMPARE(before.strName, QStringLiteral("first.pdf"));
    QCOMPARE(after.listFilters, before.listFilters);
    QCOMPARE(after.strName, before.strName);
    QCOMPARE(after.strDir, before.strDir);
    // Not run a second time: Qt would say so.
    QVERIFY2(listLogged.isEmpty(), qPrintable(listLogged.join(QLatin1Char('\n'))));
}

void tst_QExamDlg::downloadRequest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // without "path"

    QTest::newRow("page's path replaced")
        << text(R"({"url":"http://h/a.pdf","fileName":"a.pdf","path":"/etc"})")
        << text(R"({"fileName":"a.pdf","url":"http://h/a.pdf"})");
    QTest::newRow("path added") << text(R"({"url":"file:///tmp/x","id":7,"opts":{"a":[1]}})")
                                << text(R"({"id":7,"opts":{"a":[1]},"url":"file:///tmp/x"})");
    QTest::newRow("non-ASCII kept") << text(R"({"fileName":"资料 \"一\".pdf"})")
                                    << text(R"({"fileName":"资料 \"一\".pdf"})");
    QTest::newRow("not JSON") << QStringLiteral("下载") << QStringLiteral("{}");
    QTest::newRow("JSON array") << QStringLiteral("[1,2]") << QStringLiteral("{}");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("{}");
}

void tst_QExamDlg::downloadRequest()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    m_pDownload = std::make_unique<FakeDownload>();
    KXStandIn::registerDealObject(DEAL_TYPE_DOWNLOAD, m_pDownload.get());
    startPlatform();
    QExamDlg dlg;

    askDownload(text);
    QCOMPARE(m_pDownload->m_listPosts.size(), 1);
    const QVariantList listMessage = m_pDownload->m_listPosts.first().toList();
    QCOMPARE(listMessage.size(), 2);
    QCOMPARE(listMessage.at(0).userType(), int(QMetaType::Int));
    QCOMPARE(listMessage.at(0).toInt(), 27);
    QCOMPARE(listMessage.at(1).userType(), int(QMetaType::QJsonObject));

    QJsonObject request = listMessage.at(1).toJsonObject();
    const QString strFolder = QGlobalData::Instance()->GetDownloadPath();
    QVERIFY(!strFolder.isEmpty());
    QCOMPARE(request.value(QStringLiteral("path")).toString(), strFolder);
    request.remove(QStringLiteral("path"));
    QCOMPARE(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)), expected);
}

void tst_QExamDlg::downloadReport_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("text");

    QTest::newRow("finished")
        << QByteArray(R"({"state": "finished", "fileName": "资料.pdf",
                                                "received": 10, "total": 10, "filePath": "/d/资料.pdf"})")
        << text(
               R"({"fileName":"资料.pdf","filePath":"/d/资料.pdf","received":10,"state":"finished","total":10})");
    QTest::newRow("nested and quoted") << QByteArray(R"({"error": "say \"no\"\n", "x": {"y": [true, null]}})")
                                       << text(R"({"error":"say \"no\"\n","x":{"y":[true,null]}})");
    QTest::newRow("empty") << QByteArray("{}") << QStringLiteral("{}");
}

void tst_QExamDlg::downloadReport()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, text);

    m_pDownload = std::make_unique<FakeDownload>();
    KXStandIn::registerDealObject(DEAL_TYPE_DOWNLOAD, m_pDownload.get());
    startPlatform();
    QExamDlg dlg;
    QSignalSpy spy(pageBridge(), SIGNAL(SNLPageMessage(QString, int, QString)));
    QVERIFY(spy.isValid());

    emit m_pDownload->SNLDownloadInfo(QJsonDocument::fromJson(report).object());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("试卷预览"));
    QCOMPARE(spy.at(0).at(1).toInt(), 302);
    QCOMPARE(spy.at(0).at(2).toString(), text);
}

void tst_QExamDlg::missingPlatformObjects_data()
{
    QTest::addColumn<bool>("htmlManager");
    QTest::addColumn<bool>("downloadObject");

    QTest::newRow("no HTML manager") << false << true;
    QTest::newRow("no download object") << true << false;
    QTest::newRow("neither") << false << false;
}

void tst_QExamDlg::missingPlatformObjects()
{
    QFETCH(bool, htmlManager);
    QFETCH(bool, downloadObject);

    QVERIFY(writeFile(m_pFiles->filePath(QStringLiteral("p.json")), R"({"data":{}})"));
    QVERIFY(writeFile(m_pFiles->filePath(QStringLiteral("i.json")), "{}"));
    KXStandIn::setSetting(QStringLiteral("examPaper"), m_pFiles->filePath(QStringLiteral("p.json")));
    KXStandIn::setSetting(QStringLiteral("examInfo"), m_pFiles->filePath(QStringLiteral("i.json")));
    KXStandIn::setHtmlManagerEnabled(htmlManager);
    if (downloadObject)
    {
        m_pDownload = std::make_unique<FakeDownload>();
        KXStandIn::registerDealObject(DEAL_TYPE_DOWNLOAD, m_pDownload.get());
    }
    else
    {
        KXStandIn::setDefaultHandlerDisabled(DEAL_TYPE_DOWNLOAD, true);
    }
    startPlatform();

    QExamDlg dlg;
    if (m_pDownload)
    {
        QCOMPARE(m_pDownload->Listeners(), 0);
        emit m_pDownload->SNLDownloadInfo(QJsonObject { { "state", "finished" } });
    }
    if (!QBaseHtmlMgr::m_pDealManager)
        return;

    // The page asks and nobody answers: the emitter's defaults, no dialog, no post.
    QSignalSpy spy(pageBridge(), SIGNAL(SNLPageMessage(QString, int, QString)));
    QVERIFY(askPageData().isNull());
    SaveDialogState state;
    ModalScript script({ { "QFileDialog", answerSaveDialog(&state, QString()) } });
    QVERIFY(askSavePath(QStringLiteral("a.pdf")).isNull());
    QCOMPARE(script.Done(), 0);
    askDownload(text(R"({"url":"http://h/a"})"));
    for (const KXStandIn::JournalEntry& entry : KXStandIn::journal())
        QVERIFY(entry.kind != KXStandIn::JournalEntry::Post);
    QCOMPARE(spy.count(), 0);
}

void tst_QExamDlg::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reachesParent");

    QTest::newRow("escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("letter") << int(Qt::Key_A) << true;
    QTest::newRow("enter") << int(Qt::Key_Return) << true;
    QTest::newRow("F5") << int(Qt::Key_F5) << true;
}

namespace
{
class KeyFrame : public QWidget
{
public:
    QList<int> m_listKeys;

protected:
    void keyPressEvent(QKeyEvent* event) override { m_listKeys << event->key(); }
};
} // namespace

void tst_QExamDlg::keys()
{
    QFETCH(int, key);
    QFETCH(bool, reachesParent);
    startPlatform();

    KeyFrame frame;
    auto* pDlg = new QExamDlg(&frame);
    QTest::keyClick(pDlg, Qt::Key(key));
    QCOMPARE(frame.m_listKeys, reachesParent ? QList<int> { key } : QList<int>());
}

QTEST_MAIN(tst_QExamDlg)
#include "tst_qexamdlg.moc"
