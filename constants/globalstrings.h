#pragma once

// The family's shared string table, main part. Every unit that includes it
// holds its own instances (namespace-scope const has internal linkage).
// Two kinds: machine-facing ASCII texts are built at load from an 8-bit
// literal; everything else is a QStringLiteral in static data.

#include <QString>

namespace GlobalStrings
{

// ---- short codes ----

// ---- captions of the platform desktop's menus and tools ----
const QString kPaperPreview = QStringLiteral("试卷预览");

// ---- numeric codes, the direct-link tag, platform tags ----
const QString kDirLinkTag = "VEQ_DirLink";

// ---- user menu, candidate information, exam paper, hand-in progress ----
const QString kLabelNamePrefix = QStringLiteral("姓名：");
const QString kExamQuestionsTitle = QStringLiteral("试题");

// ---- executable names ----

// ---- file-type keys ----

// ---- maker identifier ----

// ---- exam-type keys ----

// ---- stored-data paths and file names ----

// ---- exam-flow messages ----
const QString kMsgConfirmExit = QStringLiteral("确定退出？");
const QString kMsgExitWithoutHandIn = QStringLiteral("您尚未交卷，确定退出？");
const QString kMsgExitWithoutProjectFile = QStringLiteral("您尚未提交工程文件，确定退出？");
const QString kMsgExamParamError = QStringLiteral("考试参数错误，直接退出！");
const QString kMsgFileInUse = QStringLiteral("无法替换文件，请查看该文件是否正在使用！");
const QString kFmtRemainEnterCount = QStringLiteral("剩余进入考试次数：%1次");
const QString kFmtEnterChanceTip = QStringLiteral("提示：在本考试时间内，您还有%1次进入考试作答的机会。");

// ---- check and scoring states of project files ----

// ---- production service and component ----

// ---- scoring tools' run states ----

// ---- host name, error-tip configuration ----

// ---- upload states ----

} // namespace GlobalStrings
