#include "qdialogbase.h"

#include "kxstandin_p.h"
#include "kxstyle_p.h"
#include "qcountdowndlg.h"
#include "qlinkdlg.h"
#include "qlinktile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QVBoxLayout>

namespace
{

const QString kVideoCaption = QStringLiteral("视频");
const QString kFrameName = QStringLiteral("kxFrame");
const QString kVideoLightName = QStringLiteral("kxVideoLight");
const QString kLinkCaptionName = QStringLiteral("kxLinkCaption");

struct DialogScript
{
    QSet<int> setDisabled;
};

DialogScript& dialogScript()
{
    static DialogScript script;
    static const bool bHooked = []
    {
        KXStandInPrivate::addResetHook([] { script.setDisabled.clear(); });
        return true;
    }();
    Q_UNUSED(bHooked);
    return script;
}

// Escape would reject the dialog, which hides a frame that the exam needs.
class QEscapeFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(pWatched, event);
    }
};

bool isCountdownType(enDLGTYPE eType)
{
    return eType == DLG_TYPE_COUNTDOWN || eType == DLG_TYPE_SERVER_COUNTDOWN;
}

} // namespace

namespace KXStandIn
{

void setDialogTypeDisabled(int nType, bool bDisabled)
{
    if (bDisabled)
        dialogScript().setDisabled.insert(nType);
    else
        dialogScript().setDisabled.remove(nType);
}

} // namespace KXStandIn

QDialogBase::QDialogBase(QWidget* parent, enDLGTYPE eType)
    : QDialog(parent)
    , m_eType(eType)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    installEventFilter(new QEscapeFilter(this));
    // The paper frame hosts a web page, which does not sit well in a
    // translucent window; the countdowns end up inside other panels.
    if (eType != DLG_TYPE_EXAM_PAPER && !isCountdownType(eType))
        setAttribute(Qt::WA_TranslucentBackground);

    auto* pOuter = new QVBoxLayout(this);
    pOuter->setContentsMargins(0, 0, 0, 0);
    pOuter->setSpacing(0);
    auto* pFrame = new QFrame(this);
    pFrame->setObjectName(kFrameName);
    pOuter->addWidget(pFrame);

    auto* pFrameLayout = new QVBoxLayout(pFrame);
    pFrameLayout->setContentsMargins(0, 0, 0, 0);
    pFrameLayout->setSpacing(0);

    m_pTitleBar = new QWidget(pFrame);
    m_pTitleBar->setObjectName(QStringLiteral("kxTitleBar"));
    m_pTitleBar->setAttribute(Qt::WA_StyledBackground);
    m_pTitleBar->setFixedHeight(28);
    auto* pTitleLayout = new QHBoxLayout(m_pTitleBar);
    pTitleLayout->setContentsMargins(8, 0, 8, 0);
    pTitleLayout->setSpacing(6);
    m_pTitleLabel = new QLabel(m_pTitleBar);
    m_pTitleLabel->setObjectName(QStringLiteral("kxTitle"));
    pTitleLayout->addWidget(m_pTitleLabel, 1);
    auto* pLight = new QLabel(m_pTitleBar);
    pLight->setObjectName(kVideoLightName);
    pLight->setFixedSize(8, 8);
    pLight->setStyleSheet(KXStyle::videoLightSheet());
    pLight->setVisible(false);
    pTitleLayout->addWidget(pLight);
    // No title row until there is something to show in it.
    m_pTitleBar->setVisible(false);
    pFrameLayout->addWidget(m_pTitleBar);

    m_pContentBox = new QWidget(pFrame);
    m_pContentBox->setObjectName(QStringLiteral("kxContentBox"));
    m_pContentLayout = new QVBoxLayout(m_pContentBox);
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->setSpacing(0);
    pFrameLayout->addWidget(m_pContentBox, 1);

    InitialWindows();
}

QDialogBase::~QDialogBase() = default;

QDialogBase* QDialogBase::GetDialogByType(enDLGTYPE eType, QObject* parent)
{
    if (dialogScript().setDisabled.contains(int(eType)))
        return nullptr;

    QWidget* pParentWidget = qobject_cast<QWidget*>(parent);
    QDialogBase* pDialog = nullptr;
    switch (eType)
    {
    case DLG_TYPE_VIDEO:
    case DLG_TYPE_SIDE_FRAME:
        pDialog = new QDialogBase(pParentWidget, eType);
        break;
    case DLG_TYPE_EXAM_PAPER:
        // A top-level window: a Qt parent would tie it to the parent's window.
        pDialog = new QDialogBase(nullptr, eType);
        break;
    case DLG_TYPE_LINK:
        pDialog = new QLinkDlg(pParentWidget);
        break;
    case DLG_TYPE_COUNTDOWN:
        pDialog = new QCountdownDlg(pParentWidget, eType);
        break;
    case DLG_TYPE_DIR_LINK:
        pDialog = new QLinkTile(pParentWidget, eType);
        break;
    default:
        return nullptr;
    }

    // Without Qt parenthood the dialog still goes when the given parent goes.
    if (parent && pDialog->parent() != parent)
        connect(parent, &QObject::destroyed, pDialog, [pDialog]() { delete pDialog; });
    return pDialog;
}

enDLGTYPE QDialogBase::GetDialogType() const
{
    return m_eType;
}

void QDialogBase::SetContentStyle(const QString& strStyle)
{
    m_pContentBox->setStyleSheet(strStyle);
}

void QDialogBase::SetTitleStyle(const QString& strStyle)
{
    m_pTitleBar->setStyleSheet(strStyle);
}

void QDialogBase::SetContentTitle(const QString& strTitle)
{
    m_pTitleLabel->setText(strTitle);
    setWindowTitle(strTitle);
    auto* pLight = m_pTitleBar->findChild<QLabel*>(kVideoLightName);
    m_pTitleBar->setVisible(!strTitle.isEmpty() || (pLight && !pLight->isHidden()));
}

void QDialogBase::AddContentWidget(QWidget* pWidget)
{
    if (!pWidget)
        return;
    m_pContentLayout->addWidget(pWidget);
}

void QDialogBase::ShowVideoLight(bool bShow)
{
    auto* pLight = m_pTitleBar->findChild<QLabel*>(kVideoLightName);
    if (!pLight)
        return;
    pLight->setVisible(bShow);
    m_pTitleBar->setVisible(bShow || !m_pTitleLabel->text().isEmpty());
}

QWidget* QDialogBase::GetContentBox()
{
    return m_pContentBox;
}

void QDialogBase::SetContentBKColor(const QColor& color)
{
    QPalette palette = m_pContentBox->palette();
    palette.setColor(QPalette::Window, color);
    m_pContentBox->setPalette(palette);
    m_pContentBox->setAutoFillBackground(color.isValid());
}

// The look and size each kind of dialog starts with.
void QDialogBase::InitialWindows()
{
    if (isCountdownType(m_eType))
    {
        setStyleSheet(KXStyle::transparentFrameSheet());
        // Seen only while it is a window of its own; placed in a panel it
        // shows the panel behind it.
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(20, 32, 52));
        setPalette(palette);
    }
    else
        setStyleSheet(KXStyle::frameSheet(m_eType == DLG_TYPE_EXAM_PAPER));
    SetTitleStyle(KXStyle::titleSheet());

    switch (m_eType)
    {
    case DLG_TYPE_VIDEO:
        SetContentTitle(kVideoCaption);
        SetContentBKColor(QColor(0, 0, 0, 170));
        SetWidgetSize(160, 220);
        break;
    case DLG_TYPE_EXAM_PAPER:
        resize(1024, 720);
        break;
    case DLG_TYPE_SIDE_FRAME:
        resize(160, 180);
        break;
    case DLG_TYPE_LINK:
    case DLG_TYPE_DIR_LINK:
        SetWidgetSize(64, 90);
        break;
    default:
        break;
    }
}

void QDialogBase::InitialLinkWidget(QObject* pLinkObject)
{
    m_pLinkObject = pLinkObject;
    const QString strCaption = pLinkObject ? pLinkObject->objectName() : QString();
    setWindowTitle(strCaption);
    setToolTip(strCaption);
    if (auto* pCaption = findChild<QLabel*>(kLinkCaptionName))
        pCaption->setText(strCaption);
    else
        SetContentTitle(strCaption);
}

void QDialogBase::SetWidgetSize(const int& nWidth, const int& nHeight)
{
    setFixedSize(nWidth, nHeight);
}

void QDialogBase::SetMoveEnable(bool bEnable)
{
    m_bMoveEnable = bEnable;
    if (!bEnable)
        m_bDragging = false;
}

void QDialogBase::mousePressEvent(QMouseEvent* event)
{
    if (m_bMoveEnable && event->button() == Qt::LeftButton && m_pTitleBar->isVisible()
        && m_pTitleBar->rect().contains(m_pTitleBar->mapFrom(this, event->pos())))
    {
        m_bDragging = true;
        // pos() and the global position move by the same amount, for a window
        // as well as for a child.
        m_ptDragOffset = event->globalPos() - pos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void QDialogBase::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging && (event->buttons() & Qt::LeftButton))
    {
        move(event->globalPos() - m_ptDragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void QDialogBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDragging && event->button() == Qt::LeftButton)
    {
        m_bDragging = false;
        event->accept();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}
