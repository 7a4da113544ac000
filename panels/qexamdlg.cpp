#include "qexamdlg.h"
#include "qexamdlg_p.h"

#include "globalcaptions.h"
#include "globalstrings.h"
#include "kxplatformdefs.h"
#include "qbasedealmgr.h"
#include "qbasehtmlmgr.h"
#include "qconfigdata.h"
#include "qdealbase.h"
#include "qfilemanager.h"
#include "qglobaldata.h"
#include "qmessagedlg.h"
#include "qpagebase.h"
#include "qpagemanager.h"
#include "rwpublic.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QList>
#include <QStandardPaths>
#include <QVariantList>
#include <QVector>

#include <cstring>

namespace
{
// Containers at least this large are taken apart; smaller ones go to Qt whole.
constexpr int kPieceBytes = 64 * 1024;
// Small array elements go to Qt in runs of about this size.
constexpr int kBatchBytes = 64 * 1024;
// Qt refuses deeper nesting; stay well clear of it and let the whole-document steps decide.
constexpr int kMaxDepth = 512;

// The reply in pieces, in order. Qt's array texts keep their brackets until the
// pieces are joined, which saves copying every piece once more.
struct Piece
{
    QByteArray ba;
    bool bBracketed = false;
};
using Rope = QList<Piece>;

void appendText(Rope& rope, const QByteArray& ba)
{
    rope.append(Piece { ba, false });
}

inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Qt's compact text of a JSON string holding strText.
QByteArray stringText(const QString& strText)
{
    const QByteArray ba = QJsonDocument(QJsonArray { strText }).toJson(QJsonDocument::Compact);
    return ba.mid(1, ba.size() - 2);
}

// Writes the compact form of a paper piece by piece: containers of kPieceBytes
// and more are taken apart here, everything smaller is parsed and written by
// Qt itself, so every value, key order and duplicate is Qt's own. Any doubt
// about the text makes it fail; the caller then runs the whole-document steps.
class PieceWriter
{
public:
    PieceWriter(const char* pData, int nSize)
        : m_p(pData)
        , m_n(nSize)
    {
    }

    struct Member
    {
        int nKeyBegin = 0;
        int nKeyEnd = 0;
        int nValueBegin = 0;
        Rope text;
        // The object members of a "data" member, kept apart for the reply.
        QVector<Member> listDataMembers;
        QJsonObject dataSkeleton;
        bool bDataObject = false;
    };

    // The reply: the paper with data.exam set, as the whole-document steps make it.
    bool Reply(const QString& strInfo, Rope& out)
    {
        const int i = SkipSpace(0);
        if (i >= m_n || m_p[i] != '{')
            return false;
        QVector<Member> listMembers;
        int nEnd = 0;
        if (!Members(i, 0, true, listMembers, nEnd) || SkipSpace(nEnd) != m_n)
            return false;
        QJsonObject skeleton;
        if (!Skeleton(listMembers, skeleton))
            return false;

        // data = root["data"] as an object, with "exam" set.
        const QString strData = QStringLiteral("data");
        const QJsonValue valueData = skeleton.value(strData);
        QVector<Member> listData;
        QJsonObject dataSkeleton;
        if (valueData.isDouble() && listMembers[valueData.toInt()].bDataObject)
        {
            listData = std::move(listMembers[valueData.toInt()].listDataMembers);
            dataSkeleton = listMembers[valueData.toInt()].dataSkeleton;
        }
        dataSkeleton.insert(QStringLiteral("exam"), -1);
        Member exam;
        appendText(exam.text, stringText(strInfo));
        listData.append(std::move(exam));
        Member data;
        Emit(listData, dataSkeleton, data.text);

        skeleton.insert(strData, -1);
        listMembers.append(std::move(data));
        Emit(listMembers, skeleton, out);
        return true;
    }

private:
    int SkipSpace(int i) const
    {
        while (i < m_n && isSpace(m_p[i]))
            ++i;
        return i;
    }

    // The end of the string that starts at i, or -1.
    int SkipString(int i) const
    {
        const char* pBegin = m_p + i + 1;
        const char* p = pBegin;
        const char* pEnd = m_p + m_n;
        for (;;)
        {
            const char* pQuote = static_cast<const char*>(std::memchr(p, '"', size_t(pEnd - p)));
            if (!pQuote)
                return -1;
            const char* pSlash = pQuote;
            while (pSlash > pBegin && pSlash[-1] == '\\')
                --pSlash;
            if (((pQuote - pSlash) & 1) == 0)
                return int(pQuote - m_p) + 1;
            p = pQuote + 1;
        }
    }

    static constexpr int kLarge = -2;
    // The end of the value at i, or -1; kLarge for a container of kPieceBytes or more.
    int SkipValue(int i, int nLevel) const
    {
        const char c = m_p[i];
        if (c == '"')
            return SkipString(i);
        if (c != '{' && c != '[')
        {
            while (i < m_n)
            {
                const char ch = m_p[i];
                if (isSpace(ch) || ch == ',' || ch == ']' || ch == '}')
                    break;
                ++i;
            }
            return i;
        }
        const int nLimit = i + kPieceBytes;
        int nDepth = 0;
        while (i < m_n)
        {
            const char ch = m_p[i];
            if (ch == '"')
            {
                i = SkipString(i);
                if (i < 0)
                    return -1;
                if (i >= nLimit)
                    return kLarge;
                continue;
            }
            if (ch == '{' || ch == '[')
            {
                if (++nDepth + nLevel > kMaxDepth)
                    return -1;
            }
            else if ((ch == '}' || ch == ']') && --nDepth == 0)
            {
                return i + 1;
            }
            if (++i >= nLimit)
                return kLarge;
        }
        return -1;
    }

    // Qt's compact text of the comma-separated values in [nBegin, nEnd).
    bool QtPiece(int nBegin, int nEnd, Rope& out) const
    {
        QByteArray baArray;
        baArray.reserve(nEnd - nBegin + 2);
        baArray += '[';
        baArray.append(m_p + nBegin, nEnd - nBegin);
        baArray += ']';
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(baArray, &error);
        if (error.error != QJsonParseError::NoError || !doc.isArray())
            return false;
        baArray = QByteArray();
        out.append(Piece { doc.toJson(QJsonDocument::Compact), true });
        return true;
    }

    // The value at i: its compact text in out, its end in nEnd.
    bool Value(int i, int nLevel, Rope& out, int& nEnd) const
    {
        if (nLevel > kMaxDepth || i >= m_n)
            return false;
        nEnd = SkipValue(i, nLevel);
        if (nEnd == -1 || nEnd == i)
            return false;
        if (nEnd != kLarge)
            return QtPiece(i, nEnd, out);
        if (m_p[i] == '[')
            return Array(i, nLevel, out, nEnd);
        QVector<Member> listMembers;
        QJsonObject skeleton;
        if (!Members(i, nLevel, false, listMembers, nEnd) || !Skeleton(listMembers, skeleton))
            return false;
        Emit(listMembers, skeleton, out);
        return true;
    }

    bool Array(int i, int nLevel, Rope& out, int& nEnd) const
    {
        appendText(out, QByteArrayLiteral("["));
        i = SkipSpace(i + 1);
        bool bFirst = true;
        int nRun = -1;
        int nRunEnd = -1;
        const auto separate = [&out, &bFirst]()
        {
            if (!bFirst)
                appendText(out, QByteArrayLiteral(","));
            bFirst = false;
        };
        const auto flush = [&]()
        {
            if (nRun < 0)
                return true;
            separate();
            const int nBegin = nRun;
            nRun = -1;
            return QtPiece(nBegin, nRunEnd, out);
        };
        if (i < m_n && m_p[i] == ']')
        {
            appendText(out, QByteArrayLiteral("]"));
            nEnd = i + 1;
            return true;
        }
        for (;;)
        {
            if (i >= m_n)
                return false;
            int nElementEnd = SkipValue(i, nLevel + 1);
            if (nElementEnd == -1 || nElementEnd == i)
                return false;
            if (nElementEnd == kLarge)
            {
                if (!flush())
                    return false;
                separate();
                if (!Value(i, nLevel + 1, out, nElementEnd))
                    return false;
            }
            else
            {
                if (nRun < 0)
                    nRun = i;
                nRunEnd = nElementEnd;
                if (nRunEnd - nRun >= kBatchBytes && !flush())
                    return false;
            }
            i = SkipSpace(nElementEnd);
            if (i >= m_n)
                return false;
            if (m_p[i] == ']')
            {
                if (!flush())
                    return false;
                appendText(out, QByteArrayLiteral("]"));
                nEnd = i + 1;
                return true;
            }
            if (m_p[i] != ',')
                return false;
            i = SkipSpace(i + 1);
        }
    }

    // The members of the object at i, each value written; at the top level a
    // member named "data" whose value is an object also keeps its members.
    bool Members(int i, int nLevel, bool bTop, QVector<Member>& listMembers, int& nEnd) const
    {
        i = SkipSpace(i + 1);
        if (i < m_n && m_p[i] == '}')
        {
            nEnd = i + 1;
            return true;
        }
        for (;;)
        {
            if (i >= m_n || m_p[i] != '"')
                return false;
            Member member;
            member.nKeyBegin = i;
            i = SkipString(i);
            if (i < 0)
                return false;
            member.nKeyEnd = i;
            i = SkipSpace(i);
            if (i >= m_n || m_p[i] != ':')
                return false;
            i = SkipSpace(i + 1);
            if (i >= m_n)
                return false;
            member.nValueBegin = i;
            int nValueEnd = 0;
            if (bTop && m_p[i] == '{' && KeyIs(member, QStringLiteral("data")))
            {
                member.bDataObject = true;
                if (!Members(i, nLevel + 1, false, member.listDataMembers, nValueEnd)
                    || !Skeleton(member.listDataMembers, member.dataSkeleton))
                    return false;
            }
            else if (!Value(i, nLevel + 1, member.text, nValueEnd))
            {
                return false;
            }
            listMembers.append(std::move(member));
            i = SkipSpace(nValueEnd);
            if (i >= m_n)
                return false;
            if (m_p[i] == '}')
            {
                nEnd = i + 1;
                return true;
            }
            if (m_p[i] != ',')
                return false;
            i = SkipSpace(i + 1);
        }
    }

    bool KeyIs(const Member& member, const QString& strKey) const
    {
        const QByteArray baKey
            = QByteArray::fromRawData(m_p + member.nKeyBegin, member.nKeyEnd - member.nKeyBegin);
        if (baKey.indexOf('\\') < 0)
            return baKey.size() == strKey.size() + 2 && baKey.mid(1, baKey.size() - 2) == strKey.toUtf8();
        const QJsonDocument doc = QJsonDocument::fromJson('[' + baKey + ']');
        return doc.array().at(0).toString() == strKey;
    }

    // Qt's order of the keys, and its choice among duplicates: Qt parses the
    // keys with each value replaced by the member's position.
    bool Skeleton(const QVector<Member>& listMembers, QJsonObject& skeleton) const
    {
        QByteArray ba("{");
        for (int n = 0; n < listMembers.size(); ++n)
        {
            if (n)
                ba += ',';
            ba.append(m_p + listMembers[n].nKeyBegin, listMembers[n].nKeyEnd - listMembers[n].nKeyBegin);
            ba += ':';
            ba += QByteArray::number(n);
        }
        ba += '}';
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(ba, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return false;
        skeleton = doc.object();
        return true;
    }

    // The object in the skeleton's order; placeholder -1 is the last member.
    static void Emit(QVector<Member>& listMembers, const QJsonObject& skeleton, Rope& out)
    {
        appendText(out, QByteArrayLiteral("{"));
        bool bFirst = true;
        for (auto it = skeleton.constBegin(); it != skeleton.constEnd(); ++it)
        {
            QByteArray baKey = bFirst ? QByteArray() : QByteArrayLiteral(",");
            bFirst = false;
            baKey += stringText(it.key());
            baKey += ':';
            appendText(out, baKey);
            const int n = it.value().toInt();
            out += listMembers[n < 0 ? listMembers.size() - 1 : n].text;
        }
        appendText(out, QByteArrayLiteral("}"));
    }

    const char* m_p;
    int m_n;
};
} // namespace

QByteArray QExamDlgPrivate::WholePageData(const QByteArray& baPaper, const QString& strInfo)
{
    QJsonObject root = QJsonDocument::fromJson(baPaper).object();
    QJsonObject data = root.value(QStringLiteral("data")).toObject();
    data.insert(QStringLiteral("exam"), strInfo);
    root.insert(QStringLiteral("data"), data);
    data = QJsonObject();
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray QExamDlgPrivate::PageData(QByteArray baPaper, const QString& strInfo, bool* pPiecewise)
{
    Rope rope;
    const bool bPiecewise = PieceWriter(baPaper.constData(), baPaper.size()).Reply(strInfo, rope);
    if (pPiecewise)
        *pPiecewise = bPiecewise;
    if (!bPiecewise)
    {
        rope.clear();
        return WholePageData(baPaper, strInfo);
    }
    baPaper = QByteArray();

    int nSize = 0;
    for (const Piece& piece : qAsConst(rope))
        nSize += piece.bBracketed ? piece.ba.size() - 2 : piece.ba.size();
    QByteArray baText;
    baText.reserve(nSize);
    while (!rope.isEmpty())
    {
        const Piece piece = rope.takeFirst();
        if (piece.bBracketed)
            baText.append(piece.ba.constData() + 1, piece.ba.size() - 2);
        else
            baText.append(piece.ba);
    }
    return baText;
}

QExamDlg::QExamDlg(QWidget* parent)
    : QWidget(parent)
    , m_pExamPage(nullptr)
    , m_pFileDialog(nullptr)
    , m_pDownloadDeal(nullptr)
{
    ui.setupUi(this);

    m_pDownloadDeal = QBaseDealMgr::m_pDealManager->GetDealObject(DEAL_TYPE_DOWNLOAD);

    // The page's requests are answered only when the downloads can be served as well.
    QBaseHtmlMgr* pHtmlMgr = QBaseHtmlMgr::m_pDealManager;
    if (pHtmlMgr && m_pDownloadDeal)
    {
        // The answers travel back as return values, so these must be direct (same thread).
        connect(pHtmlMgr, SIGNAL(SNLGetExamHtml()), this, SLOT(SLTGetExamHtml()));
        connect(pHtmlMgr, SIGNAL(SNLGetFileSavePath(const QString&)), this,
            SLOT(SLTGetFileSavePath(const QString&)), Qt::UniqueConnection);
        connect(pHtmlMgr, SIGNAL(SNLDownloadFile(const QString&)), this,
            SLOT(SLTDownloadFile(const QString&)), Qt::UniqueConnection);
        connect(m_pDownloadDeal, SIGNAL(SNLDownloadInfo(const QJsonObject&)), this,
            SLOT(SLTDownloadInfo(const QJsonObject&)), Qt::UniqueConnection);
    }

    m_strSaveDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    m_pFileDialog = new QFileDialog();
    m_pFileDialog->setWindowTitle(QStringLiteral("保存文件"));

    m_pExamPage = QPageManager::Instance()->GetPageByType(PAGE_TYPE_EXAM_PAPER);
}

QExamDlg::~QExamDlg()
{
    delete m_pFileDialog;
    m_pFileDialog = nullptr;
}

void QExamDlg::CreateExamPage()
{
    if (!m_pExamPage)
        return;

    PageRecord record;
    record.nPageFlag = 0;
    record.strPageKey = GlobalStrings::kPaperPreview;
    record.strPageUrl = QFileManager::Instance()->GetExamHtmlPath();
    record.bShowDevTools = false;
    record.bTransparent = false;
    record.bNoCache = false;

    QString strConfigured;
    if (QConfigData::Instance()->GetStringByIndex(record.strPageKey, strConfigured))
        record.strPageUrl = strConfigured;

    m_pExamPage->SetPageHost(this);

    // Without an HTML manager the page is still shown, only without its bridge.
    QObject* pBridge = nullptr;
    if (QBaseHtmlMgr::m_pDealManager)
        pBridge = QBaseHtmlMgr::m_pDealManager->GetPageBridge(record.strPageKey);

    m_pExamPage->CreateHtmlPage(&record, pBridge);
}

QString QExamDlg::SLTGetExamHtml()
{
    QString strReply = QStringLiteral("");

    const QString strPaperPath = QFileManager::Instance()->GetExamPaperPath();
    const QString strInfoPath = QFileManager::Instance()->GetExamInfoPath();
    // An empty path counts as missing; QDir::exists would only warn about it.
    const QDir dir;
    if (strPaperPath.isEmpty() || !dir.exists(strPaperPath) || strInfoPath.isEmpty()
        || !dir.exists(strInfoPath))
        return strReply;

    QByteArray baData;
    RWReadJson(strPaperPath, baData);
    // The paper's bytes stay until the reply is written; the information goes beside them.
    QByteArray baInfo;
    RWReadJson(strInfoPath, baInfo);
    const QString strInfo = QString::fromUtf8(baInfo);
    baInfo.clear();

    const QByteArray baReply = QExamDlgPrivate::PageData(std::move(baData), strInfo);
    strReply = QString::fromUtf8(baReply);
    return strReply;
}

QString QExamDlg::SLTGetFileSavePath(const QString& strPath)
{
    const int nDot = strPath.lastIndexOf(QLatin1Char('.'));
    const QString strSuffix = nDot < 0 ? strPath : strPath.mid(nDot);
    const QString strFilter = QStringLiteral("Filter file(*%1)").arg(strSuffix);

    m_pFileDialog->setNameFilter(strFilter);
    m_pFileDialog->setAcceptMode(QFileDialog::AcceptSave);
    m_pFileDialog->setDirectory(m_strSaveDir);
    m_pFileDialog->selectFile(strPath);

    QString strReply = QStringLiteral("");
    if (m_pFileDialog->exec() == QDialog::Accepted)
    {
        const QStringList listFiles = m_pFileDialog->selectedFiles();
        if (!listFiles.isEmpty())
            strReply = listFiles.first();
    }

    if (!strReply.isEmpty())
        m_strSaveDir = strReply.left(strReply.lastIndexOf(QLatin1Char('/')));

    if (QFileInfo::exists(strReply) && !QFile::remove(strReply))
    {
        QMessageDlg::Instance()->PromptMessage(
            GlobalStrings::kTitleTip, GlobalStrings::kMsgFileInUse, QString(), GlobalStrings::kBtnOk, false);
        strReply.clear();
    }
    return strReply;
}

void QExamDlg::SLTDownloadFile(const QString& strText)
{
    QJsonObject request = QJsonDocument::fromJson(strText.toUtf8()).object();
    request.insert(QStringLiteral("path"), QGlobalData::Instance()->GetDownloadPath());

    if (QDealBase* pDeal = qobject_cast<QDealBase*>(m_pDownloadDeal))
        pDeal->PostDealData(QVariant(QVariantList { int(DEAL_CMD_DOWNLOAD_FILE), request }));
}

void QExamDlg::SLTDownloadInfo(const QJsonObject& json)
{
    // The manager may have gone since the connection was made.
    if (!QBaseHtmlMgr::m_pDealManager)
        return;
    const QString strText = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    QBaseHtmlMgr::m_pDealManager->SendPageMessage(
        GlobalStrings::kPaperPreview, PAGE_MSG_DOWNLOAD_INFO, strText);
}

void QExamDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the frame around the page; it is kept here.
    if (event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(event);
}
