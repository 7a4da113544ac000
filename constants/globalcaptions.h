#pragma once

// The family's shared string table, caption part: generic button and title captions.

#include <QString>

namespace GlobalStrings
{

const QString kTitleTip = QStringLiteral("提示");
const QString kBtnOk = QStringLiteral("确定");
const QString kTitleWarning = QStringLiteral("警告");

} // namespace GlobalStrings
