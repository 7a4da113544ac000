#pragma once

#include "kxplatform_global.h"

#include <QWidget>

// The platform's backdrop behind the exam windows.
class KXPLATFORM_EXPORT QBackground : public QWidget
{
    Q_OBJECT
public:
    explicit QBackground(QWidget* parent = nullptr);
    ~QBackground() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
