#pragma once

// The family's shared string table, caption part: generic button and title captions.

#include <QString>

namespace GlobalStrings
{

const QString kBtnExit = QStringLiteral("退出"); // 65
const QString kBtnDelete = QStringLiteral("删除"); // 27
const QString kTitleTip = QStringLiteral("提示"); // 203
const QString kTitleError = QStringLiteral("错误"); // 39
const QString kBtnExport = QStringLiteral("导出"); // 71
const QString kBtnScore = QStringLiteral("评分"); // 101
const QString kBtnOverwrite = QStringLiteral("覆盖"); // 26
const QString kBtnOpen = QStringLiteral("打开"); // 134
const QString kBtnOk = QStringLiteral("确定"); // 133
const QString kBtnCancel = QStringLiteral("取消"); // 15
const QString kBtnSave = QStringLiteral("保存"); // 211
const QString kBtnDontSave = QStringLiteral("不保存"); // 118
const QString kTitleWarning = QStringLiteral("警告"); // 341
const QString kCaptionExpired = QStringLiteral("到期"); // 70
const QString kBtnRetry = QStringLiteral("重试"); // 210
const QString kBtnClose = QStringLiteral("关闭"); // 18

} // namespace GlobalStrings
