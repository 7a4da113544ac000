#pragma once

#include "ui_quserdlg.h"

#include <QWidget>

// The candidate panel: photo and name.
class QUserDlg : public QWidget
{
    Q_OBJECT
public:
    explicit QUserDlg(QWidget* parent = nullptr);
    ~QUserDlg() override;

    void UpdateUserImage();

private:
    Ui::QUserDlg ui;
};
