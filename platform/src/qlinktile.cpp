#include "qlinktile.h"

#include "kxstyle_p.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{

constexpr int kIconSize = 44;

QPixmap makeIcon(const QString& strName, const QColor& color)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, kIconSize);
    gradient.setColorAt(0, color.lighter(135));
    gradient.setColorAt(1, color.darker(120));
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, kIconSize - 2, kIconSize - 2), 8, 8);
    painter.fillPath(path, gradient);
    painter.setPen(QColor(255, 255, 255, 90));
    painter.drawPath(path);
    if (!strName.isEmpty())
    {
        QFont font(KXStyle::fontFamily());
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter, strName.left(1));
    }
    return pixmap;
}

} // namespace

QLinkTile::QLinkTile(QWidget* parent, enDLGTYPE eType)
    : QDialogBase(parent, eType)
{
    setCursor(Qt::PointingHandCursor);
    m_pContentLayout->setContentsMargins(2, 6, 2, 2);
    m_pContentLayout->setSpacing(4);

    m_pIconLabel = new QLabel(m_pContentBox);
    m_pIconLabel->setObjectName(QStringLiteral("kxLinkIcon"));
    m_pIconLabel->setFixedSize(kIconSize, kIconSize);
    m_pIconLabel->setPixmap(makeIcon(QString(), IconColor()));
    m_pContentLayout->addWidget(m_pIconLabel, 0, Qt::AlignHCenter);

    m_pCaptionLabel = new QLabel(m_pContentBox);
    m_pCaptionLabel->setObjectName(QStringLiteral("kxLinkCaption"));
    m_pCaptionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pCaptionLabel->setWordWrap(true);
    m_pCaptionLabel->setStyleSheet(KXStyle::captionSheet());
    m_pContentLayout->addWidget(m_pCaptionLabel, 1);
}

QLinkTile::~QLinkTile() = default;

void QLinkTile::InitialLinkWidget(QObject* pLinkObject)
{
    QDialogBase::InitialLinkWidget(pLinkObject);
    // Keep the name: the link object is the platform's and may go first.
    m_strSoftName = pLinkObject ? pLinkObject->objectName() : QString();
    m_pIconLabel->setPixmap(makeIcon(m_strSoftName, IconColor()));
    UpdateToolTip();
}

QString QLinkTile::GetSoftName() const
{
    return m_strSoftName;
}

QColor QLinkTile::IconColor() const
{
    return QColor(222, 128, 38);
}

void QLinkTile::UpdateToolTip()
{
    setToolTip(m_strSoftName);
}
