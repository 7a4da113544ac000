#include "qcountdown.h"

QCountDown::QCountDown(QWidget* parent, enDLGTYPE eType) : QCountdownDlg(parent, eType) {}
QCountDown::~QCountDown() = default;
void QCountDown::StartCountDown(quint64 ullEndTime) { m_ullEndTime = ullEndTime; }
void QCountDown::UpdateCountDown() {}
