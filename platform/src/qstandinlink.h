#pragma once

#include "qdealbase.h"

#include <QJsonObject>

// A link object (deal type 16): the practice window's own, and one per entry
// of the exam information's links for the link query.
class QStandInLink : public QDealBase
{
    Q_OBJECT
public:
    explicit QStandInLink(const QString& strName, QObject* parent = nullptr);
    ~QStandInLink() override;

signals:
    void SNLSubmiExercise();
    void SNLLoginHMX(const QJsonObject& json);
    void SNLCheckSoftName(const QJsonObject& json);
    void SNLRefreshData(const QJsonObject& json);
    void SNLShowScore();

protected:
    // Takes the window notices [23] (shown) and [24] (minimised).
    bool HandleDealData(const QVariant& data) override;
};
