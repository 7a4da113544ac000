#pragma once

#include "kxplatform_global.h"

#include <QString>

// One task scene: the hand-in panel's texts and buttons.
class KXPLATFORM_EXPORT QSceneBase
{
public:
    QSceneBase();
    virtual ~QSceneBase();

    virtual QString GetSubmitBtnName() const;
    virtual QString GetSaveBtnName() const;
    virtual QString GetSubmitTitle() const;

    bool m_bShowSubmitBtn = true;
    bool m_bShowSaveBtn = false;

    QString m_strSubmitBtnName;
    QString m_strSaveBtnName;
    QString m_strSubmitTitle;
};
