#include "qscenebase.h"

QSceneBase::QSceneBase() = default;

QSceneBase::~QSceneBase() = default;

QString QSceneBase::GetSubmitBtnName() const
{
    return m_strSubmitBtnName;
}

QString QSceneBase::GetSaveBtnName() const
{
    return m_strSaveBtnName;
}

QString QSceneBase::GetSubmitTitle() const
{
    return m_strSubmitTitle;
}
