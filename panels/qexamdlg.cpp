#include "qexamdlg.h"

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
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QVariantList>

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
    delete m_pFileDialog.data();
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

    // Each step lets go of what the next no longer needs: papers can be large,
    // and the text, the tree and the reply should not all be held at once.
    QByteArray baData;
    RWReadJson(strPaperPath, baData);
    QJsonObject root = QJsonDocument::fromJson(baData).object();
    {
        QJsonObject data = root.value(QStringLiteral("data")).toObject();
        baData.clear();
        RWReadJson(strInfoPath, baData);
        data.insert(QStringLiteral("exam"), QString::fromUtf8(baData));
        baData.clear();
        root.insert(QStringLiteral("data"), data);
    }
    baData = QJsonDocument(root).toJson(QJsonDocument::Compact);
    root = QJsonObject();
    strReply = QString::fromUtf8(baData);
    return strReply;
}

QString QExamDlg::SLTGetFileSavePath(const QString& strPath)
{
    const int nDot = strPath.lastIndexOf(QLatin1Char('.'));
    const QString strSuffix = nDot < 0 ? strPath : strPath.mid(nDot);
    const QString strFilter = QStringLiteral("Filter file(*%1)").arg(strSuffix);

    // Deleted with the host's windows: there is nobody left to ask. Already
    // open (a request delivered inside its own loop): it stays as the first
    // request left it, and this one counts as cancelled.
    if (!m_pFileDialog || m_pFileDialog->isVisible())
        return QStringLiteral("");
    m_pFileDialog->setNameFilter(strFilter);
    m_pFileDialog->setAcceptMode(QFileDialog::AcceptSave);
    m_pFileDialog->setDirectory(m_strSaveDir);
    m_pFileDialog->selectFile(strPath);

    // The host may delete us, and the dialog with us, while it runs.
    const QPointer<QExamDlg> pAlive(this);
    QString strReply = QStringLiteral("");
    const int nResult = m_pFileDialog->exec();
    if (!pAlive)
        return strReply;
    if (nResult == QDialog::Accepted)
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
