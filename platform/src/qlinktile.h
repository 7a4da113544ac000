#pragma once

#include "qdialogbase.h"

class QLabel;

// A link tile on the left of the exam desktop: an icon over the software's name.
// Used as it is for direct links, which report nothing.
class QLinkTile : public QDialogBase
{
    Q_OBJECT
public:
    QLinkTile(QWidget* parent, enDLGTYPE eType);
    ~QLinkTile() override;

    void InitialLinkWidget(QObject* pLinkObject) override;

    QString GetSoftName() const;

protected:
    virtual QColor IconColor() const;
    virtual void UpdateToolTip();

    QLabel* m_pIconLabel = nullptr;
    QLabel* m_pCaptionLabel = nullptr;
    QString m_strSoftName;
};
