#pragma once

#include "kxplatform_global.h"
#include "kxplatformdefs.h"

#include <QColor>
#include <QDialog>

class QLabel;
class QVBoxLayout;

// The platform's framed dialog: a title row over a content area.
class KXPLATFORM_EXPORT QDialogBase : public QDialog
{
    Q_OBJECT
public:
    explicit QDialogBase(QWidget* parent = nullptr, enDLGTYPE eType = DLG_TYPE_SIDE_FRAME);
    ~QDialogBase() override;

    // A new dialog of the type with the given parent, or null.
    static QDialogBase* GetDialogByType(enDLGTYPE eType, QObject* parent);

    enDLGTYPE GetDialogType() const;

    virtual void SetContentStyle(const QString& strStyle);
    virtual void SetTitleStyle(const QString& strStyle);
    virtual void SetContentTitle(const QString& strTitle);
    virtual void AddContentWidget(QWidget* pWidget);
    virtual void ShowVideoLight(bool bShow);
    virtual QWidget* GetContentBox();
    virtual void SetContentBKColor(const QColor& color);
    virtual void InitialWindows();
    virtual void InitialLinkWidget(QObject* pLinkObject);
    virtual void SetWidgetSize(const int& nWidth, const int& nHeight);
    virtual void SetMoveEnable(bool bEnable);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    enDLGTYPE m_eType;
    QLabel* m_pTitleLabel = nullptr;
    QWidget* m_pTitleBar = nullptr;
    QWidget* m_pContentBox = nullptr;
    QVBoxLayout* m_pContentLayout = nullptr;
    QObject* m_pLinkObject = nullptr;
    bool m_bMoveEnable = false;
    bool m_bDragging = false;
    QPoint m_ptDragOffset;
};
