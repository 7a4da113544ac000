#include "quserdlg.h"

QUserDlg::QUserDlg(QWidget* parent) : QWidget(parent) { ui.setupUi(this); }
QUserDlg::~QUserDlg() = default;
void QUserDlg::UpdateUserImage() {}
