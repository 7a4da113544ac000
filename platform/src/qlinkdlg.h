#pragma once

#include "qlinktile.h"

#include <QJsonObject>

// A link tile that reports clicks: a click asks to check the software, a
// double click asks to log in to it.
class QLinkDlg : public QLinkTile
{
    Q_OBJECT
public:
    explicit QLinkDlg(QWidget* parent);
    ~QLinkDlg() override;

    QJsonObject GetCourseRecord() const;

signals:
    void SNLLoginHMX(const QJsonObject& json);
    void SNLCheckSoftName(const QJsonObject& json);
    // Relay target of the window's course record.
    void SNLRefreshData(const QJsonObject& json);

protected:
    QColor IconColor() const override;
    void UpdateToolTip() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private slots:
    void SLTRefreshData(const QJsonObject& json);

private:
    QJsonObject SoftNameObject() const;

    QJsonObject m_jsonCourse;
    bool m_bPressed = false;
};
