#pragma once

// The family's shared string table, main part. Every unit that includes it
// holds its own instances (namespace-scope const has internal linkage).
// Two kinds: machine-facing ASCII texts are built at load from an 8-bit
// literal; everything else is a QStringLiteral in static data.

#include <QString>

namespace GlobalStrings
{

// ---- short codes ----
const QString kIdCOI = "COI"; // 24
const QString kIdCOLI = "COLI"; // 25

// ---- captions of the platform desktop's menus and tools ----
const QString kMenuAttendClass = QStringLiteral("上课"); // 2
const QString kMenuCourse = QStringLiteral("课程"); // 22
const QString kMenuTeaching = QStringLiteral("教学"); // 305
const QString kMenuAnalysis = QStringLiteral("分析"); // 97
const QString kMenuDiscover = QStringLiteral("发现"); // 75
const QString kMenuLearningStatus = QStringLiteral("学情"); // 96
const QString kMenuMine = QStringLiteral("我的"); // 103
const QString kMenuStudy = QStringLiteral("学习"); // 250
const QString kMenuManagement = QStringLiteral("管理"); // 100
const QString kMenuCourseCenter = QStringLiteral("课程中心"); // 23
const QString kMenuEnterClassroom = QStringLiteral("进入课堂"); // 89
const QString kMenuWhiteboard = QStringLiteral("电子白板"); // 342
const QString kMenuWhiteboardWeb = QStringLiteral("电子白板web"); // 11
const QString kMenuWhiteboardNative = QStringLiteral("电子白板native"); // 10
const QString kPaperPreview = QStringLiteral("试卷预览"); // 50
const QString kMenuVirtualSimulation = QStringLiteral("虚拟仿真"); // 229
const QString kMenuSpeechToText = QStringLiteral("语音转文字"); // 339
const QString kMenuRemoteControlWeb = QStringLiteral("远程控制web"); // 206
const QString kMenuClassManagement = QStringLiteral("班级管理"); // 17

// ---- numeric codes, the direct-link tag, platform tags ----
const QString kIdCode0002_1 = "0002_1"; // 105
const QString kIdCode0000_2 = "0000_2"; // 104
const QString kIdCode0002_2 = "0002_2"; // 106
const QString kIdCode0002_4 = "0002_4"; // 107
const QString kIdCode0004_1 = "0004_1"; // 108
const QString kIdCode0004_2 = "0004_2"; // 109
const QString kDirLinkTag = "VEQ_DirLink"; // 28
const QString kIdPlatformVersion = "ZUNO-1.0"; // 34
const QString kIdPlatformUL = "ZUNO-UL"; // 95

// ---- user menu, candidate information, exam paper, hand-in progress ----
const QString kMenuPersonalCenter = QStringLiteral("个人中心"); // 335
const QString kMenuScoreHistory = QStringLiteral("历史成绩"); // 338
const QString kMenuChangePassword = QStringLiteral("修改密码"); // 337
const QString kMenuFeedback = QStringLiteral("意见反馈"); // 334
const QString kMenuAboutUs = QStringLiteral("关于我们"); // 332
const QString kMenuExit = QStringLiteral("退出"); // 333
const QString kLabelNotLoggedIn = QStringLiteral("未登录"); // 336
const QString kMenuCheckUpdate = QStringLiteral("检查更新"); // 326
const QString kMenuOfficialSite = QStringLiteral("官网"); // 132
const QString kTitleCandidateInfo = QStringLiteral("考生信息"); // 51
const QString kLabelNamePrefix = QStringLiteral("姓名："); // 331
const QString kExamQuestionsTitle = QStringLiteral("试题"); // 42
const QString kCaptionExamFolder = QStringLiteral("数字教学平台考试文件夹"); // 329
const QString kMsgHandInInProgress = QStringLiteral("正在交卷中，请耐心等待！"); // 87
const QString kTitleHandInProgress = QStringLiteral("交卷进度提示"); // 88

// ---- executable names ----
const QString kExeZUDL = "ZUDL.exe"; // 52
const QString kExeZUDLd = "ZUDLd.exe"; // 53
const QString kExeZUSC = "ZUSC.exe"; // 58
const QString kExeZUSCd = "ZUSCd.exe"; // 59
const QString kExeZUEX = "ZUEX.exe"; // 56
const QString kExeZUEXd = "ZUEXd.exe"; // 57
const QString kExeZUNO = "ZUNO.exe"; // 54
const QString kExeZUNOd = "ZUNOd.exe"; // 55
const QString kExeTSQServer = "TSQServer.exe"; // 62
const QString kExeZUTB = "ZUTB.exe"; // 60
const QString kExeZUTBd = "ZUTBd.exe"; // 61

// ---- file-type keys ----
const QString kFileTypeRAR = "RAR"; // 294
const QString kFileTypeZIP = "ZIP"; // 301
const QString kFileType7Z = "7Z"; // 259
const QString kFileTypeDOC = "DOC"; // 269
const QString kFileTypeDOCX = "DOCX"; // 270
const QString kFileTypeAVI = "AVI"; // 266
const QString kFileTypeMOV = "MOV"; // 285
const QString kFileTypeRMVB = "RMVB"; // 296
const QString kFileTypeRM = "RM"; // 295
const QString kFileTypeFLV = "FLV"; // 272
const QString kFileTypeMP4 = "MP4"; // 287
const QString kFileTypeMPEG = "MPEG"; // 288
const QString kFileType3GP = "3GP"; // 258
const QString kFileTypeM4V = "M4V"; // 282
const QString kFileTypeMKV = "MKV"; // 284
const QString kFileTypeVOB = "VOB"; // 297
const QString kFileTypeDAT = "DAT"; // 268
const QString kFileTypeWMV = "WMV"; // 300
const QString kFileTypeASF = "ASF"; // 264
const QString kFileTypeASX = "ASX"; // 265
const QString kFileTypeWAV = "WAV"; // 298
const QString kFileTypeMP3 = "MP3"; // 286
const QString kFileTypeFLAC = "FLAC"; // 271
const QString kFileTypeAAC = "AAC"; // 260
const QString kFileTypeAPE = "APE"; // 263
const QString kFileTypeMID = "MID"; // 283
const QString kFileTypeWMA = "WMA"; // 299
const QString kFileTypeRA = "RA"; // 293
const QString kFileTypeAIF = "AIF"; // 261
const QString kFileTypeAIFF = "AIFF"; // 262
const QString kFileTypePPT = "PPT"; // 291
const QString kFileTypePDF = "PDF"; // 289
const QString kFileTypeBMP = "BMP"; // 267
const QString kFileTypeJPG = "JPG"; // 281
const QString kFileTypeJPEG = "JPEG"; // 280
const QString kFileTypePNG = "PNG"; // 290
const QString kFileTypeGIF = "GIF"; // 276
const QString kFileTypePSD = "PSD"; // 292
const QString kFileTypeRYM2021 = "RYM2021"; // 278
const QString kFileTypeRYM2021D = "RYM2021_D"; // 279
const QString kFileTypeRYM2018 = "RYM2018"; // 277
const QString kFileTypeTAVO6 = "TAVO6"; // 274
const QString kFileTypeTAVO6D = "TAVO6_D"; // 275
const QString kFileTypeTAVO5 = "TAVO5"; // 273

// ---- maker identifier ----
const QString kIdObjectKey = "VelmoraObject"; // 124

// ---- exam-type keys ----
const QString kExamTypeNormal = "EXAM_EX_NORMAL_TYPE_NORMAL"; // 310
const QString kExamTypeExercises = "EXAM_EX_NORMAL_TYPE_EXERCISES"; // 314
const QString kExamTypeTrain = "EXAM_EX_NORMAL_TYPE_TRAIN"; // 313
const QString kExamTypeRzMatch = "EXAM_TYPE_RZ_MATCH"; // 311
const QString kExamTypeRz = "EXAM_TYPE_RZ"; // 312

// ---- stored-data paths and file names ----
const QString kFileSystemIni = "/config/system.ini"; // 303
const QString kPathJsonUserData = "/json/UserData/"; // 327
const QString kFileUserInfoJson = "/json/UserData/UserInfo.json"; // 328
const QString kFileUserImageJpg = "/json/UserData/UserImage.jpg"; // 330
const QString kPathJsonInstallSoft = "/json/InstallSoft/"; // 230
const QString kFileSoftInfoJson = "/SoftInfo.json"; // 231
const QString kFileInstallSoftInfoJson = "/json/InstallSoft/SoftInfo.json"; // 232
const QString kFileInstallScoreSoftInfoJson = "/json/InstallSoft/ScoreSoftInfo.json"; // 220
const QString kPathJsonExamData = "/json/ExamData/"; // 43
const QString kFileExamContentJson = "/ExamContent.json"; // 45
const QString kFileExamInfoJson = "/ExamInfo.json"; // 48
const QString kFilePaperInfoJson = "/PaperInfo.json"; // 142
const QString kFileMidFileInfoJson = "/MidFileInfo.json"; // 102
const QString kPathJsonTeachingVideo = "/json/TeachingVideo/"; // 306
const QString kFileTeachingVideoJson = "/TeachingVideo.json"; // 307
const QString kFileExamAnswerHtml = "/Html/Navi/html/examAnswer.html"; // 46
const QString kPathPFTool = "/PFTool/"; // 141
const QString kPathTempAttachment = "/Temp/Attachment/"; // 1
const QString kPathTemp = "/Temp"; // 308
const QString kFilePFSoftCfg = "/PFTool/PFSoft.cfg"; // 16
const QString kFilePFCommonErrCfg = "/PFTool/PFCommonErr.cfg"; // 136
const QString kFilePFCommonErrTipCfgJson = "/PFTool/PFCommonErrTipCfg.json"; // 137
const QString kFilePFErrTipCfgJson = "/PFErrTipCfg.json"; // 138
const QString kPathProgramDataPlatform = "/ProgramData/Velmora/ZUNO/"; // 99
const QString kFileConfigIni = "/config.ini"; // 98
const QString kIdEduNewExam = "edunewexam"; // 12
const QString kPathExamServerRecordData = "/examserver/examrecorddata/"; // 204

// ---- exam-flow messages ----
const QString kMsgConfirmExit = QStringLiteral("确定退出？"); // 66
const QString kMsgExitWithoutHandIn = QStringLiteral("您尚未交卷，确定退出？"); // 68
const QString kMsgExitWithoutProjectFile = QStringLiteral("您尚未提交工程文件，确定退出？"); // 69
const QString kTitleOperatingGuide = QStringLiteral("Velmora实训教学平台操作指南"); // 86
const QString kTitleTaskbar = QStringLiteral("Velmora实训教学平台任务栏"); // 304
const QString kMsgExamNotStarted = QStringLiteral("当前考试未开始，请稍后再试！"); // 121
const QString kMsgExamEnded = QStringLiteral("当前考试已结束！"); // 35
const QString kMsgExamSystemError = QStringLiteral("考试系统异常，请重新安装和保持网络畅通！"); // 219
const QString kMsgPracticalSoftMissing = QStringLiteral("实操软件未安装！"); // 233
const QString kMsgExamIdError = QStringLiteral("考试信息（id）异常！"); // 47
const QString kMsgNoEnterPermission = QStringLiteral("没有权限进入考试！"); // 113
const QString kMsgDataTimeout = QStringLiteral("获取数据超时！"); // 112
const QString kMsgNetworkInterrupted = QStringLiteral("网络中断！"); // 110
const QString kMsgInvalidHostName = QStringLiteral("无效的主机名！"); // 122
const QString kMsgUnknownNetworkError = QStringLiteral("检测到与网络相关的未知错误！"); // 325
const QString kMsgExamParamError = QStringLiteral("考试参数错误，直接退出！"); // 49
const QString kMsgHandInAgain = QStringLiteral("请重新交卷，否则客观题将得0分!"); // 131
const QString kMsgHandInExtractFailed = QStringLiteral("交卷异常，客观题作答数据提取失败！"); // 130
const QString kScoreCodePfNe001 = QStringLiteral("PF_NE_001"); // 218
const QString kScoreNormal = QStringLiteral("评分正常"); // 217
const QString kMsgSaveExtractFailed = QStringLiteral("保存异常，客观题作答数据提取失败！"); // 125
const QString kMsgSaveAgain = QStringLiteral("请重新保存，否则作答数据无法记录！"); // 126
const QString kMsgNetworkNotConnected = QStringLiteral("网络未链接！"); // 111
const QString kDownloadInstallManagement = QStringLiteral("下载安装管理"); // 31
const QString kMsgTotalScoreFailed = QStringLiteral("获取总得分失败！"); // 216
const QString kMsgHandInScoringFailed = QStringLiteral("交卷评分失败、超时、不存在！"); // 128
const QString kMsgHandInScoringTimeout = QStringLiteral("交卷评分超时!"); // 129
const QString kMsgHandInDataMissing = QStringLiteral("交卷数据数据不存在!"); // 127
const QString kBtnReselect = QStringLiteral("重新选择"); // 208
const QString kTitleSelectAnswerProjectFolder = QStringLiteral("选择作答工程文件夹"); // 225
const QString kBtnAddProjectFile = QStringLiteral("添加工程文件"); // 0
const QString kTitleSelectAnswerProjectFile = QStringLiteral("选择作答工程文件"); // 226
const QString kMsgWrongProjectFile = QStringLiteral("选择的工程文件有误，请重新选择！"); // 223
const QString kMsgPathSpecialChars
    = QStringLiteral("选择的文件夹名称或路径存在特殊字符\"_ .\"，请重新选择！"); // 222
const QString kMsgNoProjectFileChosen = QStringLiteral("没有选择工程文件，请先选择再提交！"); // 119
const QString kMsgSubmittedFileMissing = QStringLiteral("提交的工程文件不存在或已被删除！"); // 224
const QString kMsgChooseProjectFileAgain = QStringLiteral("请重新选择并提交工程文件！"); // 209
const QString kMsgPracticeAlreadyOpen
    = QStringLiteral("当前有打开中的练习，无法打开新的练习。\n需退出打开的练习后才能打开新的练习。"); // 302
const QString kBtnHandIn = QStringLiteral("交卷"); // 253
const QString kBtnContinueAnswering = QStringLiteral("继续作答"); // 20
const QString kBtnContinueHandIn = QStringLiteral("继续交卷"); // 21
const QString kBtnExit2 = QStringLiteral("退出"); // 67
const QString kTitleSelectAnswerProject = QStringLiteral("选择作答工程"); // 227
const QString kMsgNoAnswerFileChosen = QStringLiteral("未选择作答工程文件。"); // 120
const QString kMsgChooseAnswerFile = QStringLiteral("请选择作答的工程文件，否则实操题将得0分!"); // 228
const QString kMsgChosenAnswerFileMissing
    = QStringLiteral("选择的作答工程文件不存在，请重新选择作答文件，否则实操题将得0分!"); // 117
const QString kMsgAnswerFileMissing = QStringLiteral("作答工程文件不存在。"); // 116
const QString kMsgCheckProjectBeforeHandIn = QStringLiteral(
    "请检查提交的工程是否绘制模型、套取了清单、填写了工程量表达式，并重新汇总计算保存后再交卷。"); // 344
const QString kMsgSaveNetworkError = QStringLiteral("保存异常，请保持网络畅通再试！"); // 213
const QString kMsgFileInUse = QStringLiteral("无法替换文件，请查看该文件是否正在使用！"); // 207
const QString kMsgAnswersSaved = QStringLiteral("保存作答成功"); // 214
const QString kMsgInvalidUrl = QStringLiteral("无效的URL链接地址"); // 93
const QString kMsgFileMissingOpenFailed = QStringLiteral("文件不存在，打开失败！"); // 135
const QString kBtnLaunch = QStringLiteral("启动"); // 234
const QString kFmtErrorCode = QStringLiteral("错误编码：%1"); // 40
const QString kFmtTip = QStringLiteral("提示：%1"); // 309
const QString kFmtRemainEnterCount = QStringLiteral("剩余进入考试次数：%1次"); // 36
const QString kFmtEnterChanceTip
    = QStringLiteral("提示：在本考试时间内，您还有%1次进入考试作答的机会。"); // 37
const QString kMsgHandInDoneAwaitResults
    = QStringLiteral("<p align=\"center\">交卷成功!</p>请等待考试组委会公布考试成绩。"); // 257
const QString kMsgHandInDoneSeeWebsite
    = QStringLiteral("<p align=\"center\">交卷成功!</p>考试结束后可登录教学平台网站查看成绩。"); // 254
const QString kMsgHandInDone = QStringLiteral("交卷成功!"); // 256
const QString kMsgSaved = QStringLiteral("保存成功!"); // 215
const QString kBtnSubmit = QStringLiteral("提交"); // 212
const QString kBtnSaveDraft = QStringLiteral("暂存"); // 221
const QString kBtnHandIn2 = QStringLiteral("交卷"); // 251
const QString kLabelAnswerDuration = QStringLiteral("作答时长"); // 44
const QString kLabelTimeToHandIn = QStringLiteral("距离交卷还有"); // 205
const QString kDownloadInProgress = QStringLiteral("正在下载"); // 32
const QString kDownloadDone = QStringLiteral("下载完成"); // 30
const QString kDownloadFailed = QStringLiteral("下载失败"); // 29
const QString kDownloadWaiting = QStringLiteral("等待下载"); // 33
const QString kInstallInProgress = QStringLiteral("安装中..."); // 92
const QString kInstallDone = QStringLiteral("安装完成"); // 91
const QString kInstallFailed = QStringLiteral("安装失败"); // 90
const QString kInstallWaiting = QStringLiteral("等待安装"); // 340
const QString kLabelClickToEnterPracticeDesktop = QStringLiteral("单击进入练习桌面"); // 94
const QString kMsgAssistantNotInstalled = QStringLiteral("您尚未安装Mibo智能客服，请安装后再试！"); // 123
const QString kFmtExitWithUnclosed = QStringLiteral("存在未关闭的%1，是否继续退出！"); // 64
const QString kCaptionHomework = QStringLiteral("作业"); // 343
const QString kCaptionExam = QStringLiteral("考试"); // 41
const QString kCaptionPractice = QStringLiteral("练习"); // 63
const QString kBtnBackToClassroom = QStringLiteral("返回课堂"); // 7
const QString kBtnBackToPractice = QStringLiteral("返回练习"); // 8
const QString kBtnBackToCourseware = QStringLiteral("返回课件"); // 9
const QString kMsgNoHandInPermission = QStringLiteral("没有权限交卷！"); // 114
const QString kMsgHandInError = QStringLiteral("交卷异常！"); // 252
const QString kMsgAnswerResultError = QStringLiteral("获取作答成绩异常！"); // 255
const QString kUploadScoreReportError = QStringLiteral("上传评分报告异常！"); // 323
const QString kUploadProjectFileError = QStringLiteral("上传工程文件异常！"); // 322

// ---- check and scoring states of project files ----
const QString kScoreProcessDefaultInitial = QStringLiteral("评分过程默认初始值"); // 144
const QString kCheckScoreFileOk = QStringLiteral("待评分工程文件正常"); // 191
const QString kCheckStandardFileOk = QStringLiteral("评分标准工程文件正常"); // 239
const QString kCheckScoreFileMissing = QStringLiteral("待评分工程文件不存在"); // 192
const QString kCheckStandardFileMissing = QStringLiteral("评分标准工程文件不存在"); // 240
const QString kCheckScoreFileDecompressFailed = QStringLiteral("待评分工程文件解压失败"); // 199
const QString kCheckStandardFileDecompressFailed = QStringLiteral("评分标准工程文件解压失败"); // 246
const QString kCheckScoreFileUnrecognized = QStringLiteral("待评分工程文件不识别"); // 190
const QString kCheckStandardFileUnrecognized = QStringLiteral("评分标准工程文件不识别"); // 236
const QString kCheckScoreFileNoBillItems = QStringLiteral("待评分工程文件未套清单"); // 193
const QString kCheckStandardFileNoBillItems = QStringLiteral("评分标准工程文件未套清单"); // 241
const QString kCheckScoreFileNotSummarized = QStringLiteral("待评分工程文件未汇总计算"); // 194
const QString kCheckStandardFileNotSummarized = QStringLiteral("评分标准工程文件未汇总计算"); // 242
const QString kCheckScoreFileInfoDbFailed = QStringLiteral("待评分工程文件工程信息数据库解析失败"); // 196
const QString kCheckStandardFileInfoDbFailed
    = QStringLiteral("评分标准工程文件工程信息数据库解析失败"); // 244
const QString kCheckScoreFileBillQtyDbFailed = QStringLiteral("待评分工程文件清单量数据库解析失败"); // 200
const QString kCheckStandardFileBillQtyDbFailed
    = QStringLiteral("评分标准工程文件清单量数据库解析失败"); // 247
const QString kCheckParseFileMissing = QStringLiteral("待解析工程文件不存在"); // 180
const QString kCheckParseFileOk = QStringLiteral("待解析工程文件正常"); // 179
const QString kCheckParseFileDecompressFailed = QStringLiteral("待解析工程文件解压失败"); // 186
const QString kCheckParseFileExtensionUnrecognized = QStringLiteral("待解析工程文件扩展名不识别"); // 177
const QString kCheckParseFileNoBillItems = QStringLiteral("待解析工程文件未套清单"); // 181
const QString kCheckParseFileNotSummarized = QStringLiteral("待解析工程文件未汇总计算"); // 182
const QString kCheckParseFileInfoDbFailed = QStringLiteral("待解析工程文件工程信息数据库解析失败"); // 183
const QString kCheckParseFileBillQtyDbFailed = QStringLiteral("待解析工程文件清单量数据库解析失败"); // 187
const QString kCheckParseFileArgCountError = QStringLiteral("待解析工程文件传入参数数量错误"); // 185
const QString kScoreStartArgCountError = QStringLiteral("启动评分功能时传入参数数量错误"); // 145
const QString kScoreProjectScoringDone = QStringLiteral("工程评分结束"); // 143
const QString kScoreExportStandardOk = QStringLiteral("导出评分标准正常"); // 73
const QString kScoreExportReportOk = QStringLiteral("导出评分报告正常"); // 74
const QString kScoreExportStandardFailed = QStringLiteral("导出评分标准失败"); // 72
const QString kCheckStandardFileParseFailed = QStringLiteral("评分标准工程文件解析失败"); // 237
const QString kCheckParseFileParseFailed = QStringLiteral("待解析工程工程文件解析失败"); // 178
const QString kCheckScoreFileParseFailed = QStringLiteral("待评分工程文件解析失败"); // 202
const QString kCheckStandardFileParseFailed2 = QStringLiteral("评分标准工程文件解析失败"); // 249
const QString kCheckScoreFileOpenFailed = QStringLiteral("待评分工程文件打开操作失败"); // 195
const QString kCheckStandardFileOpenFailed = QStringLiteral("评分标准工程文件打开操作失败"); // 243
const QString kCheckStandardFileTypeMatchError = QStringLiteral("评分标准工程文件类型匹配错误"); // 238
const QString kCheckScoreFileInfoDbFailed2 = QStringLiteral("待评分工程文件工程信息数据库解析失败"); // 197
const QString kCheckStandardFileInfoDbFailed2
    = QStringLiteral("评分标准工程文件工程信息数据库解析失败"); // 245
const QString kCheckParseFileInfoDbFailed2 = QStringLiteral("待解析工程文件工程信息数据库解析失败"); // 184
const QString kCheckScoreFileBillQtyDbFailed2 = QStringLiteral("待评分工程文件清单量数据库解析失败"); // 201
const QString kCheckStandardFileBillQtyDbFailed2
    = QStringLiteral("评分标准工程文件清单量数据库解析失败"); // 248
const QString kCheckParseFileBillQtyDbFailed2 = QStringLiteral("待解析工程文件清单量数据库解析失败"); // 188
const QString kCheckScoreFileCrashed = QStringLiteral("待评分工程文件解析过程中崩溃"); // 189
const QString kCheckStandardFileCrashed = QStringLiteral("评分标准工程文件解析过程中崩溃"); // 235
const QString kCheckParseFileCrashed = QStringLiteral("待解析工程文件解析过程中崩溃"); // 176
const QString kCheckProjectTypeMismatch = QStringLiteral("工程类型与标准工程类型不一致"); // 198
const QString kScoreGeneralParseSucceeded = QStringLiteral("工程文件通用解析成功"); // 19

// ---- production service and component ----
const QString kProdServiceMissing = QStringLiteral("生产服务不存在"); // 167
const QString kProdServiceParamError = QStringLiteral("生产服务参数输入有误"); // 174
const QString kProdServiceRunAborted = QStringLiteral("生产服务运行异常，生产中断退出"); // 175
const QString kProdServiceDataFailed = QStringLiteral("生产服务运行完成，但生产数据失败"); // 169
const QString kProdServiceStageFileFailed = QStringLiteral("生产服务运行完成，但生产阶段工程文件失败"); // 170
const QString kProdServiceCutConfigMissing = QStringLiteral("生产服务切割工程所需配置数据不存在"); // 168
const QString kProdRYMFileServiceMissing = QStringLiteral("RYM工程文件生产服务不存在"); // 172
const QString kProdRYMFileServiceRunNormal = QStringLiteral("RYM工程文件生产服务运行过程中正常"); // 173
const QString kProdRYMFileServiceRunAbnormal = QStringLiteral("RYM工程文件生产服务运行过程中异常"); // 171
const QString kProdRYMRunNormal = QStringLiteral("RYM生产组件运行正常"); // 157
const QString kProdRYMArgError = QStringLiteral("RYM生产组件传入参数错误"); // 158
const QString kProdRYMFilePathError = QStringLiteral("RYM生产组件文件路径错误"); // 162
const QString kProdRYMComponentOpenFailed = QStringLiteral("RYM生产组件工程打开失败"); // 160
const QString kProdRYMJsonParseFailed = QStringLiteral("RYM生产组件json文件解析失败"); // 161
const QString kProdRYMCopyProjectFileError = QStringLiteral("RYM生产组件拷贝工程文件出错"); // 149
const QString kProdRYMRoomComponentsFailed = QStringLiteral("RYM生产组件获取房间依附构件失败"); // 164
const QString kProdRYMSummaryCalcFailed = QStringLiteral("RYM生产组件汇总计算失败"); // 165
const QString kProdRYMEntityCheckFailed = QStringLiteral("RYM生产组件图元合法性检查失败"); // 159
const QString kProdRYMCivilSummaryFailed = QStringLiteral("RYM生产组件土建汇总失败"); // 154
const QString kProdRYMRebarSummaryFailed = QStringLiteral("RYM生产组件钢筋汇总失败"); // 156
const QString kProdRYMCivilLibLoadFailed = QStringLiteral("RYM生产组件土建库加载失败"); // 153
const QString kProdRYMRebarLibLoadFailed = QStringLiteral("RYM生产组件钢筋库加载失败"); // 155
const QString kProdRYMDeleteComponentsFailed = QStringLiteral("RYM生产组件删除构件失败"); // 147
const QString kProdRYMDeleteEntitiesFailed = QStringLiteral("RYM生产组件删除图元失败"); // 152
const QString kProdRYMProjectOpenFailed = QStringLiteral("RYM工程打开失败"); // 163
const QString kProdRYMProjectDataExportFailed = QStringLiteral("RYM工程数据导出失败"); // 151
const QString kProdRYMProjectInfoCheckFailed = QStringLiteral("RYM工程信息校验失败"); // 150
const QString kProdRYMCompressDataFailed = QStringLiteral("RYM中间生产数据压缩失败"); // 148
const QString kProdRYMUnknownError = QStringLiteral("RYM生产组件未知错误"); // 166
const QString kMsgNoIdleThread = QStringLiteral("没有空闲的处理线程"); // 115

// ---- scoring tools' run states ----
const QString kScoreToolRunInitial = QStringLiteral("评分软件运行初始状态"); // 139
const QString kScoreToolRunTimeout = QStringLiteral("评分软件运行超时，自动退出"); // 140
const QString kScoreZEFPFRunNormal = QStringLiteral("ZEFPF运行过程中正常"); // 83
const QString kScoreZEFPFRunAbnormal = QStringLiteral("ZEFPF运行过程中异常"); // 82
const QString kScoreHOXPFRunNormal = QStringLiteral("HOXPF运行过程中正常"); // 81
const QString kScoreHOXPFRunAbnormal = QStringLiteral("HOXPF运行过程中异常"); // 80
const QString kScoreNUVPFRunNormal = QStringLiteral("NUVPF运行过程中正常"); // 79
const QString kScoreNUVPFRunAbnormal = QStringLiteral("NUVPF运行过程中异常"); // 78
const QString kScoreRYMPFRunNormal = QStringLiteral("RYMPF运行过程中正常"); // 85
const QString kScoreRYMPFRunAbnormal = QStringLiteral("RYMPF运行过程中异常"); // 84
const QString kScoreTrelixV25RunNormal = QStringLiteral("Trelix评分软件V2.5运行过程中正常"); // 4
const QString kScoreTrelixV25RunAbnormal = QStringLiteral("Trelix评分软件V2.5运行过程中异常"); // 3
const QString kScoreTrelixV35RunNormal = QStringLiteral("Trelix评分软件V3.5运行过程中正常"); // 6
const QString kScoreTrelixV35RunAbnormal = QStringLiteral("Trelix评分软件V3.5运行过程中异常"); // 5
const QString kScorePricingToolRunNormal = QStringLiteral("计价评分软件运行过程中正常"); // 77
const QString kScorePricingToolRunAbnormal = QStringLiteral("计价评分软件运行过程中异常"); // 76
const QString kScoreParseToolRunNormal = QStringLiteral("解析软件运行过程中正常"); // 14
const QString kScoreParseToolRunAbnormal = QStringLiteral("解析评分软件运行过程中异常"); // 13
const QString kMsgUnknownError = QStringLiteral("未知错误"); // 324

// ---- host name, error-tip configuration ----
const QString kIdWebHostName = QStringLiteral("www.example.com"); // 146
const QString kFileErrTipConfigCsv = QStringLiteral("/config/errTipConfig.csv"); // 38

// ---- upload states ----
const QString kUploadCloudFileOk = QStringLiteral("上传Pellux文件成功"); // 319
const QString kUploadCloudFileFailed = QStringLiteral("上传Pellux文件失败"); // 317
const QString kUploadCloudFileTimeout = QStringLiteral("上传Pellux文件超时"); // 320
const QString kUploadCloudFileIdFailed = QStringLiteral("获取上传Pellux文件ID失败"); // 318
const QString kUploadCloudResultConfirmOk = QStringLiteral("上传Pellux结果确认到中台成功"); // 316
const QString kUploadCloudResultConfirmFailed = QStringLiteral("上传Pellux结果确认到中台失败"); // 315
const QString kUploadCloudInfoFailed = QStringLiteral("获取上传Pellux信息失败"); // 321

} // namespace GlobalStrings
