// Every stored file the module reads, in each bad state a platform can leave it
// in: the window still comes up, the page data keeps its shape, the user panel
// shows what it can, and nothing crashes or hangs.

#include "globalstrings.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qbasehtmlmgr.h"
#include "qdealmanager.h"
#include "qexamdlg.h"
#include "qexamwindowbase.h"
#include "qlogindata.h"
#include "qscenemanager.h"
#include "quserdlg.h"
#include "windowcleanup.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace
{

enum class StoredFile
{
    EntryExamInfo, // read by the entry for the scene
    Paper, // read by the page host
    PageExamInfo, // read by the page host
    UserInfo, // tested, then loaded at start-up
    UserPhoto, // shown by the user panel
};

enum class Kind
{
    Whole, // the good document: what a lenient read would have acted on
    Missing,
    Empty,
    Folder,
    Binary,
    InvalidUtf8,
    TruncatedJson,
    JsonArray,
    VeryLarge,
    TruncatedImage,
    EmptyPath, // the platform names no file at all
    Fifo, // nobody writes to it: opening it to read would block
    Device, // a link to /dev/zero: reading it would never end
};

constexpr qint64 kLargeBytes = 64 * 1024 * 1024;
const QString kPresetName = QStringLiteral("预设考生");
const QString kLargeName = QStringLiteral("大文件考生");

// A document the module would act on if it read the file leniently: the
// practice scene, a named paper, a named user.
QByteArray lenientDocument(StoredFile file)
{
    switch (file)
    {
    case StoredFile::EntryExamInfo:
        return R"({"scene": {"exercise": true, "userDlg": true}, "exam": {"name": "练习一"}})";
    case StoredFile::Paper:
        return R"({"code": 0, "data": {"paperName": "试卷", "questions": [{"id": "q1", "title": "第1题"}]}})";
    case StoredFile::PageExamInfo:
        return R"({"scene": {"exercise": false}, "exam": {"name": "考试"}})";
    case StoredFile::UserInfo:
        return R"({"name": "张三", "account": "zs01"})";
    case StoredFile::UserPhoto:
        return R"({"image": "tx.png"})";
    }
    return QByteArray();
}

QByteArray binaryBytes()
{
    QByteArray ba(4096, '\0');
    quint32 nState = 12345;
    for (char& ch : ba)
    {
        nState = nState * 1103515245u + 12345u;
        ch = char(nState >> 24);
    }
    ba[0] = '\x89'; // not a UTF-8 byte-order mark
    return ba;
}

QByteArray invalidUtf8(StoredFile file)
{
    // The lenient document with bytes no UTF-8 text holds, inside its first string value.
    QByteArray ba = lenientDocument(file);
    ba.insert(ba.indexOf("\": \"") + 4, "\xff\xfe\xc3\x28");
    return ba;
}

// A 4096 x 4096 photo in 32-bit BMP: 64 MiB of pixels behind a 54-byte header.
bool writeLargeBmp(QFile& file)
{
    const quint32 nSide = 4096;
    const quint32 nPixelBytes = nSide * nSide * 4;
    QByteArray header(54, '\0');
    auto put32 = [&header](int nAt, quint32 nValue)
    {
        for (int i = 0; i < 4; ++i)
            header[nAt + i] = char((nValue >> (8 * i)) & 0xff);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + nPixelBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, nSide);
    put32(22, nSide);
    header[26] = 1; // planes
    header[28] = 32; // bits per pixel
    put32(34, nPixelBytes);
    if (file.write(header) != header.size())
        return false;
    QByteArray row;
    for (quint32 i = 0; i < nSide; ++i)
        row.append("\x40\x80\xc0\x00", 4);
    for (quint32 i = 0; i < nSide; ++i)
    {
        if (file.write(row) != row.size())
            return false;
    }
    return true;
}

// A valid document of about 64 MiB whose telling member comes after the padding,
// so that only a complete read sees it.
bool writeLargeDocument(QFile& out, StoredFile file)
{
    QByteArray baHead;
    QByteArray baTail;
    switch (file)
    {
    case StoredFile::EntryExamInfo:
        baHead = R"({"pad": ")";
        baTail = R"(", "scene": {"exercise": true}, "exam": {"name": "大练习"}})";
        break;
    case StoredFile::Paper:
        baHead = R"({"code": 0, "data": {"pad": ")";
        baTail = R"(", "questions": [{"id": "last", "title": "最后一题"}]}})";
        break;
    case StoredFile::PageExamInfo:
        baHead = R"({"exam": {"name": "考试"}, "pad": ")";
        baTail = R"(", "scene": {"exercise": false}})";
        break;
    case StoredFile::UserInfo:
        baHead = R"({"pad": ")";
        baTail = R"(", "name": "大文件考生"})";
        break;
    case StoredFile::UserPhoto:
        return writeLargeBmp(out);
    }
    if (out.write(baHead) != baHead.size())
        return false;
    const QByteArray baChunk(1024 * 1024, 'x');
    for (qint64 n = 0; n < kLargeBytes; n += baChunk.size())
    {
        if (out.write(baChunk) != baChunk.size())
            return false;
    }
    return out.write(baTail) == baTail.size();
}

const QColor kPhotoColour(0xc0, 0x80, 0x40);

QImage photoImage()
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(kPhotoColour);
    return image;
}

QByteArray truncatedPng()
{
    QByteArray ba;
    QBuffer buffer(&ba);
    buffer.open(QIODevice::WriteOnly);
    photoImage().save(&buffer, "PNG");
    return ba.left(ba.size() / 2);
}

// Leaves strPath in the state the kind names.
bool makeStoredFile(const QString& strPath, StoredFile storedFile, Kind kind)
{
    if (kind == Kind::Missing)
        return !QFileInfo::exists(strPath);
    if (kind == Kind::EmptyPath)
        return strPath.isEmpty();
    if (kind == Kind::Folder)
        return QDir().mkpath(strPath);
    if (kind == Kind::Fifo)
        return ::mkfifo(QFile::encodeName(strPath).constData(), 0600) == 0;
    if (kind == Kind::Device)
        return QFile::link(QStringLiteral("/dev/zero"), strPath);

    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray baContent;
    switch (kind)
    {
    case Kind::Whole:
        if (storedFile == StoredFile::UserPhoto)
        {
            file.close();
            return photoImage().save(strPath, "PNG");
        }
        baContent = lenientDocument(storedFile);
        break;
    case Kind::Empty:
        break;
    case Kind::Binary:
        baContent = binaryBytes();
        break;
    case Kind::InvalidUtf8:
        baContent = invalidUtf8(storedFile);
        break;
    case Kind::TruncatedJson:
    {
        const QByteArray baWhole = lenientDocument(storedFile);
        baContent = baWhole.left(baWhole.size() * 2 / 3);
        break;
    }
    case Kind::JsonArray:
        baContent = "[" + lenientDocument(storedFile) + "]";
        break;
    case Kind::VeryLarge:
        return writeLargeDocument(file, storedFile);
    case Kind::TruncatedImage:
        baContent = truncatedPng();
        break;
    case Kind::Missing:
    case Kind::EmptyPath:
    case Kind::Folder:
    case Kind::Fifo:
    case Kind::Device:
        break;
    }
    return file.write(baContent) == baContent.size();
}

bool writeFile(const QString& strPath, const QByteArray& baData)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
}

QByteArray readBack(const QString& strPath)
{
    QFile file(strPath);
    if (!QFileInfo(strPath).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

template <typename T> T* findWidget()
{
    for (QWidget* pWidget : QApplication::allWidgets())
    {
        if (T* pFound = qobject_cast<T*>(pWidget))
            return pFound;
    }
    return nullptr;
}

QString pageData()
{
    QObject* pBridge = QBaseHtmlMgr::m_pDealManager
        ? QBaseHtmlMgr::m_pDealManager->GetPageBridge(GlobalStrings::kPaperPreview)
        : nullptr;
    QString strReply = QStringLiteral("<no bridge>");
    if (pBridge)
        QMetaObject::invokeMethod(
            pBridge, "GetExamHtml", Qt::DirectConnection, Q_RETURN_ARG(QString, strReply));
    return strReply;
}

const char* kindName(Kind kind)
{
    switch (kind)
    {
    case Kind::Whole:
        return "whole document";
    case Kind::Missing:
        return "missing";
    case Kind::Empty:
        return "empty";
    case Kind::Folder:
        return "a folder";
    case Kind::Binary:
        return "binary bytes";
    case Kind::InvalidUtf8:
        return "invalid UTF-8";
    case Kind::TruncatedJson:
        return "truncated JSON";
    case Kind::JsonArray:
        return "a JSON array";
    case Kind::VeryLarge:
        return "very large";
    case Kind::TruncatedImage:
        return "truncated image";
    case Kind::EmptyPath:
        return "empty path";
    case Kind::Fifo:
        return "a FIFO";
    case Kind::Device:
        return "a device";
    }
    return "?";
}

// Everything Qt prints while a row runs. The module logs nothing, and a bad
// file must not make Qt complain either ("QDir::exists: Empty or null file
// name", "QPixmap::scaled: Pixmap is a null pixmap").
QStringList g_listMessages;
QtMessageHandler g_pPreviousHandler = nullptr;

void recordMessages(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    g_listMessages << strMessage;
    if (g_pPreviousHandler)
        g_pPreviousHandler(type, context, strMessage);
}

// What Qt says of a window whatever the stored files hold: its title bar's
// translucent style sheet, an rgb() with an alpha as the form gives it, and
// the offscreen platform, which cannot raise a window or take size hints.
QStringList windowMessages(bool bPractice)
{
    return { QStringLiteral("QCssParser::parseColorValue: Specified color without alpha value but alpha "
                            "given: 'rgb %1,%1,%1,70%'")
                 .arg(bPractice ? 255 : 0),
        QStringLiteral("This plugin does not support raise()"),
        QStringLiteral("This plugin does not support propagateSizeHints()") };
}

} // namespace

Q_DECLARE_METATYPE(StoredFile)
Q_DECLARE_METATYPE(Kind)

class tst_BadFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedFile_data();
    void storedFile();

private:
    void checkEntry(const QString& strExpected);
    void checkPageData(StoredFile file, Kind kind, const QString& strExpected);
    void checkUserInfo(Kind kind, const QString& strExpected);
    void checkUserPhoto(const QString& strExpected);

    std::unique_ptr<QTemporaryDir> m_pDir;
    QString m_strBadPath;
};

void tst_BadFiles::init()
{
    g_listMessages.clear();
    g_pPreviousHandler = qInstallMessageHandler(recordMessages);
    KXStandIn::resetAll();
    KXStandIn::setWebPagesEnabled(false);
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    m_strBadPath = m_pDir->filePath(QStringLiteral("stored/bad.file"));
    QVERIFY(QDir().mkpath(m_pDir->filePath(QStringLiteral("stored"))));

    // Every stored file somewhere missing; the case puts its one file in place.
    KXStandIn::setDataDir(m_pDir->path());
    const QString strSuffix = QString::number(QCoreApplication::applicationPid());
    const QList<QPair<QString, QString>> listSettings {
        { "examInfo", m_pDir->filePath("none/ExamInfo.json") },
        { "examPaper", m_pDir->filePath("none/PaperInfo.json") },
        { "userFile", m_pDir->filePath("none/UserInfo.json") },
        { "userImage", m_pDir->filePath("none/UserImage.jpg") },
        { "mainProcess", "kxbad-main-" + strSuffix },
        { "scProcess", "kxbad-sc-" + strSuffix },
        { "taskbarExe", "kxbad-bar-" + strSuffix },
        { "examProcess", "kxbad-exam-" + strSuffix },
        { "downloadDir", m_pDir->filePath("Download") },
    };
    for (const auto& setting : listSettings)
        KXStandIn::setSetting(setting.first, setting.second);
}

void tst_BadFiles::cleanup()
{
    qInstallMessageHandler(g_pPreviousHandler);
    deleteAllWindows();
    KXStandIn::resetAll();
    m_pDir.reset();
}

void tst_BadFiles::storedFile_data()
{
    QTest::addColumn<StoredFile>("file");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages"); // the only ones Qt may print

    const QList<Kind> listKinds { Kind::Whole, Kind::Missing, Kind::Empty, Kind::Folder, Kind::Binary,
        Kind::InvalidUtf8, Kind::TruncatedJson, Kind::JsonArray, Kind::VeryLarge, Kind::EmptyPath, Kind::Fifo,
        Kind::Device };
    auto addRow = [](const char* pszFile, StoredFile file, Kind kind, const char* pszExpected,
                      const QStringList& listMessages = QStringList())
    {
        QTest::addRow("%s: %s", pszFile, kindName(kind))
            << file << kind << QString::fromLatin1(pszExpected) << listMessages;
    };
    auto isRead = [](Kind kind) { return kind == Kind::Whole || kind == Kind::VeryLarge; };

    // The entry reads the scene from an empty object unless the file is a whole JSON object.
    for (Kind kind : listKinds)
        addRow("entry exam information", StoredFile::EntryExamInfo, kind,
            isRead(kind) ? "practice window" : "exam window", windowMessages(isRead(kind)));

    // A folder, a FIFO or a device exists, so it gives a reply, built around an empty object.
    for (Kind kind : listKinds)
        addRow("page exam paper", StoredFile::Paper, kind,
            kind == Kind::Missing || kind == Kind::EmptyPath ? "empty reply"
                : isRead(kind)                               ? "paper and exam"
                                                             : "exam only");
    for (Kind kind : listKinds)
        addRow("page exam information", StoredFile::PageExamInfo, kind,
            kind == Kind::Missing || kind == Kind::EmptyPath ? "empty reply" : "paper and exam");

    for (Kind kind : listKinds)
        addRow("user information", StoredFile::UserInfo, kind, isRead(kind) ? "name loaded" : "name kept",
            windowMessages(false));

    QList<Kind> listPhotoKinds = listKinds;
    listPhotoKinds << Kind::TruncatedImage;
    for (Kind kind : listPhotoKinds)
        addRow("user photo", StoredFile::UserPhoto, kind,
            kind == Kind::Missing || kind == Kind::EmptyPath ? "default photo"
                : isRead(kind)                               ? "photo 112x112"
                                                             : "blank photo");
}

void tst_BadFiles::storedFile()
{
    QFETCH(StoredFile, file);
    QFETCH(Kind, kind);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);

    if (kind == Kind::EmptyPath)
        m_strBadPath.clear();
    QVERIFY(makeStoredFile(m_strBadPath, file, kind));
    switch (file)
    {
    case StoredFile::EntryExamInfo:
        KXStandIn::setSetting(QStringLiteral("examInfo"), m_strBadPath);
        checkEntry(expected);
        break;
    case StoredFile::Paper:
    case StoredFile::PageExamInfo:
        checkPageData(file, kind, expected);
        break;
    case StoredFile::UserInfo:
        KXStandIn::setSetting(QStringLiteral("userFile"), m_strBadPath);
        checkUserInfo(kind, expected);
        break;
    case StoredFile::UserPhoto:
        KXStandIn::setSetting(QStringLiteral("userImage"), m_strBadPath);
        checkUserPhoto(expected);
        break;
    }
    for (const QString& strMessage : qAsConst(g_listMessages))
        QVERIFY2(messages.contains(strMessage), qPrintable(strMessage));
}

void tst_BadFiles::checkEntry(const QString& strExpected)
{
    QWidget* pWindow
        = QExamWindowBase::GetDesktop({ QStringLiteral("kxhost"), QStringLiteral("a,b,c,1") }, 1);
    QVERIFY(pWindow);
    QCOMPARE(QString::fromLatin1(pWindow->metaObject()->className()),
        QString::fromLatin1(
            strExpected == QLatin1String("practice window") ? "QDefaultDesktop" : "QExamDesktop"));
    QCOMPARE(QSceneManager::Instance()->IsExerciseScene(), strExpected == QLatin1String("practice window"));
    // An exam window from an empty object has no scene panels.
    if (strExpected == QLatin1String("exam window"))
        QVERIFY(!findWidget<QUserDlg>());
}

void tst_BadFiles::checkPageData(StoredFile file, Kind kind, const QString& strExpected)
{
    const QString strPaper
        = file == StoredFile::Paper ? m_strBadPath : m_pDir->filePath("stored/PaperInfo.json");
    const QString strInfo
        = file == StoredFile::PageExamInfo ? m_strBadPath : m_pDir->filePath("stored/ExamInfo.json");
    if (file != StoredFile::Paper)
        QVERIFY(writeFile(strPaper, lenientDocument(StoredFile::Paper)));
    if (file != StoredFile::PageExamInfo)
        QVERIFY(writeFile(strInfo, lenientDocument(StoredFile::PageExamInfo)));
    KXStandIn::setSetting(QStringLiteral("examPaper"), strPaper);
    KXStandIn::setSetting(QStringLiteral("examInfo"), strInfo);
    QDealManager::Instance()->InitDealManager(1);
    QExamDlg dlg(nullptr);

    const QString strReply = pageData();
    if (strExpected == QLatin1String("empty reply"))
    {
        QCOMPARE(strReply, QString(""));
        QVERIFY(!strReply.isNull());
        return;
    }
    QVERIFY(!strReply.contains(QLatin1Char('\n')));
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(strReply.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject data = root.value(QStringLiteral("data")).toObject();
    // The information reaches the page as its whole text, read as UTF-8.
    QCOMPARE(data.value(QStringLiteral("exam")), QJsonValue(QString::fromUtf8(readBack(strInfo))));

    if (strExpected == QLatin1String("exam only"))
    {
        QCOMPARE(root.keys(), QStringList { "data" });
        QCOMPARE(data.keys(), QStringList { "exam" });
    }
    else if (file == StoredFile::Paper && kind == Kind::VeryLarge)
    {
        QCOMPARE(root.keys(), (QStringList { "code", "data" }));
        QCOMPARE(data.keys(), (QStringList { "exam", "pad", "questions" }));
        QCOMPARE(data.value(QStringLiteral("pad")).toString().size(), int(kLargeBytes));
        QCOMPARE(data.value(QStringLiteral("questions")).toArray().at(0).toObject().value("id"),
            QJsonValue("last"));
    }
    else
    {
        QCOMPARE(root.keys(), (QStringList { "code", "data" }));
        QCOMPARE(data.keys(), (QStringList { "exam", "paperName", "questions" }));
        QCOMPARE(data.value(QStringLiteral("paperName")), QJsonValue(QStringLiteral("试卷")));
    }
}

void tst_BadFiles::checkUserInfo(Kind kind, const QString& strExpected)
{
    const QString strInfo = m_pDir->filePath(QStringLiteral("stored/ExamInfo.json"));
    QVERIFY(writeFile(strInfo, R"({"scene": {"exercise": false, "userDlg": true}})"));
    KXStandIn::setSetting(QStringLiteral("examInfo"), strInfo);
    // What the platform knew before: a file without a user object keeps it.
    QLoginData::Instance()->m_strUserName = kPresetName;

    QWidget* pWindow
        = QExamWindowBase::GetDesktop({ QStringLiteral("kxhost"), QStringLiteral("a,b,c,1") }, 1);
    QVERIFY(pWindow);
    QCOMPARE(QString::fromLatin1(pWindow->metaObject()->className()), QStringLiteral("QExamDesktop"));
    QString strName = kPresetName;
    if (strExpected == QLatin1String("name loaded"))
        strName = kind == Kind::VeryLarge ? kLargeName : QStringLiteral("张三");
    QCOMPARE(QLoginData::Instance()->GetUserNameOrAccount(), strName);
    QUserDlg* pPanel = findWidget<QUserDlg>();
    QVERIFY(pPanel);
    QLabel* pName = pPanel->findChild<QLabel*>(QStringLiteral("label_name"));
    QVERIFY(pName);
    QCOMPARE(pName->text(), GlobalStrings::kLabelNamePrefix + strName);
}

void tst_BadFiles::checkUserPhoto(const QString& strExpected)
{
    QUserDlg panel(nullptr);
    QLabel* pPhoto = panel.findChild<QLabel*>(QStringLiteral("label"));
    QVERIFY(pPhoto);
    const QPixmap pixmap = pPhoto->property("pixmap").value<QPixmap>();
    if (strExpected == QLatin1String("default photo"))
    {
        const QImage defaultPhoto = QPixmap(QStringLiteral(":/KXData/tx.png")).toImage();
        QVERIFY(!defaultPhoto.isNull());
        QCOMPARE(pixmap.toImage(), defaultPhoto);
    }
    else if (strExpected == QLatin1String("blank photo"))
    {
        QVERIFY(pixmap.isNull());
    }
    else
    {
        QCOMPARE(pixmap.size(), QSize(112, 112));
        QCOMPARE(pixmap.toImage().pixelColor(56, 56), kPhotoColour);
    }
}

QTEST_MAIN(tst_BadFiles)
#include "tst_badfiles.moc"
