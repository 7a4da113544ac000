#include "qlinkdlg.h"

#include <QJsonDocument>
#include <QMouseEvent>

QLinkDlg::QLinkDlg(QWidget* parent)
    : QLinkTile(parent, DLG_TYPE_LINK)
{
    connect(this, &QLinkDlg::SNLRefreshData, this, &QLinkDlg::SLTRefreshData);
}

QLinkDlg::~QLinkDlg() = default;

QJsonObject QLinkDlg::GetCourseRecord() const
{
    return m_jsonCourse;
}

QColor QLinkDlg::IconColor() const
{
    return QColor(38, 132, 222);
}

void QLinkDlg::UpdateToolTip()
{
    QString strTip = m_strSoftName;
    if (!m_jsonCourse.isEmpty())
    {
        const QString strCourse
            = QString::fromUtf8(QJsonDocument(m_jsonCourse).toJson(QJsonDocument::Compact));
        strTip = strTip.isEmpty() ? strCourse : strTip + QLatin1Char('\n') + strCourse;
    }
    setToolTip(strTip);
}

void QLinkDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_bPressed = true;
        event->accept();
        return;
    }
    QLinkTile::mousePressEvent(event);
}

void QLinkDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bPressed)
    {
        m_bPressed = false;
        event->accept();
        // A press dragged off the tile is no click.
        if (rect().contains(event->pos()) && !m_strSoftName.isEmpty())
            emit SNLCheckSoftName(SoftNameObject());
        return;
    }
    QLinkTile::mouseReleaseEvent(event);
}

void QLinkDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click comes here, not to mousePressEvent,
    // so its release is not another click.
    if (event->button() == Qt::LeftButton)
    {
        m_bPressed = false;
        event->accept();
        if (!m_strSoftName.isEmpty())
            emit SNLLoginHMX(SoftNameObject());
        return;
    }
    QLinkTile::mouseDoubleClickEvent(event);
}

void QLinkDlg::SLTRefreshData(const QJsonObject& json)
{
    m_jsonCourse = json;
    UpdateToolTip();
}

QJsonObject QLinkDlg::SoftNameObject() const
{
    return QJsonObject { { QStringLiteral("softName"), m_strSoftName } };
}
