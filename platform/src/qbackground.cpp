#include "qbackground.h"

#include "kxstyle_p.h"

#include <QLinearGradient>
#include <QPainter>

namespace
{

const QString kCaption = QStringLiteral("在线考试平台");

} // namespace

QBackground::QBackground(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!parent)
        setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
}

QBackground::~QBackground() = default;

void QBackground::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0.0, QColor(10, 28, 58));
    gradient.setColorAt(0.6, QColor(12, 60, 86));
    gradient.setColorAt(1.0, QColor(16, 96, 104));
    painter.fillRect(rect(), gradient);

    // Sized by the width, so that the caption stays in the strip right of the
    // exam-paper frame (about a sixth of the screen) instead of running under it.
    QFont font(KXStyle::fontFamily());
    font.setPixelSize(qMax(14, width() / 45));
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 28));
    painter.drawText(rect().adjusted(0, 0, -24, -30), Qt::AlignRight | Qt::AlignBottom, kCaption);
}
