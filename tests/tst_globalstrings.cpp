// The main part first: it has to stand on its own (the user panel's unit
// includes nothing else).
#include "globalstrings.h"

#include "globalcaptions.h"

#include "globalstrings_otherunit.h"
#include "globalstrings_rows.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <iterator>

using namespace GlobalStrings;

Q_DECLARE_METATYPE(const QString*)

namespace
{

// A QStringLiteral's header is static data with the reference count -1;
// a string built at run time owns counted heap data.
bool isStaticData(const QString& str)
{
    return const_cast<QString&>(str).data_ptr()->ref.isStatic();
}

QString text(const GlobalStringRow& row)
{
    return QString::fromUtf16(row.pszText);
}

QStringList declaredNames(const QString& strFile)
{
    QFile file(QStringLiteral(KX_SOURCE_DIR "/constants/") + strFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString strSource = QString::fromUtf8(file.readAll());
    static const QRegularExpression re(
        QStringLiteral("^const QString (\\w+)"), QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = re.globalMatch(strSource); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

} // namespace

class tst_GlobalStrings : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void declarationOrder();
    void rows_data();
    void rows();
    void otherUnit_data();
    void otherUnit();
    void handWrittenTexts_data();
    void handWrittenTexts();
    void codeUnits_data();
    void codeUnits();
    void leftOpenValues();
    void equalTexts_data();
    void equalTexts();
    void formats_data();
    void formats();

private:
    void addRows();
};

void tst_GlobalStrings::table()
{
    QSet<int> indices;
    QSet<QString> names;
    int nAscii = 0;
    int nCaptionPart = 0;
    for (const GlobalStringRow& row : kGlobalStringRows)
    {
        QVERIFY2(row.nIndex >= 0 && row.nIndex <= 344, row.pszName);
        indices.insert(row.nIndex);
        names.insert(QLatin1String(row.pszName));
        nAscii += row.bAscii ? 1 : 0;
        nCaptionPart += row.bCaptionPart ? 1 : 0;
    }
    QCOMPARE(int(std::size(kGlobalStringRows)), 345);
    QCOMPARE(indices.size(), 345);
    QCOMPARE(names.size(), 345);
    QCOMPARE(nAscii, 99);
    QCOMPARE(nCaptionPart, 16);
}

// The headers declare exactly the table's constants, each part in its order.
void tst_GlobalStrings::declarationOrder()
{
    QStringList mainPart;
    QStringList captionPart;
    for (const GlobalStringRow& row : kGlobalStringRows)
        (row.bCaptionPart ? captionPart : mainPart) << QLatin1String(row.pszName);

    QCOMPARE(declaredNames(QStringLiteral("globalstrings.h")), mainPart);
    QCOMPARE(declaredNames(QStringLiteral("globalcaptions.h")), captionPart);
    QCOMPARE(captionPart,
        QStringList({ "kBtnExit", "kBtnDelete", "kTitleTip", "kTitleError", "kBtnExport", "kBtnScore",
            "kBtnOverwrite", "kBtnOpen", "kBtnOk", "kBtnCancel", "kBtnSave", "kBtnDontSave", "kTitleWarning",
            "kCaptionExpired", "kBtnRetry", "kBtnClose" }));
}

void tst_GlobalStrings::addRows()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kGlobalStringRows)); ++i)
        QTest::newRow(kGlobalStringRows[i].pszName) << i;
}

void tst_GlobalStrings::rows_data()
{
    addRows();
}

void tst_GlobalStrings::rows()
{
    QFETCH(int, row);
    const GlobalStringRow& expected = kGlobalStringRows[row];
    const QString& constant = *expected.pConstant;

    QCOMPARE(constant, text(expected));
    QVERIFY(!constant.isEmpty());
    // Only the kFmt constants carry a placeholder.
    QCOMPARE(constant.contains(QLatin1String("%1")), QByteArray(expected.pszName).startsWith("kFmt"));

    if (expected.bAscii)
    {
        for (const QChar ch : constant)
            QVERIFY2(ch.unicode() < 0x80, qPrintable(constant));
        QVERIFY(!isStaticData(constant));
    }
    else
    {
        QVERIFY(isStaticData(constant));
    }

    // Copies share the constant's data; a literal's copy stays static.
    const QString copy = constant;
    QCOMPARE(copy.constData(), constant.constData());
    QCOMPARE(isStaticData(copy), !expected.bAscii);
}

void tst_GlobalStrings::otherUnit_data()
{
    addRows();
}

void tst_GlobalStrings::otherUnit()
{
    QFETCH(int, row);
    const GlobalStringRow& expected = kGlobalStringRows[row];

    const QString* pOther = OtherUnit::constantAt(expected.nIndex);
    QVERIFY(pOther);
    QVERIFY(pOther != expected.pConstant);
    QCOMPARE(OtherUnit::copyAt(expected.nIndex), *expected.pConstant);
    QCOMPARE(OtherUnit::copyAt(expected.nIndex).compare(*expected.pConstant), 0);
    if (expected.bAscii)
        QVERIFY(pOther->constData() != expected.pConstant->constData());
}

// Written out by hand, apart from the generated rows: the constants the
// windows read and the texts whose marks are easy to get wrong.
void tst_GlobalStrings::handWrittenTexts_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("expected");

    QTest::newRow("28") << kDirLinkTag << QString::fromUtf16(u"VEQ_DirLink");
    QTest::newRow("36") << kFmtRemainEnterCount << QString::fromUtf16(u"剩余进入考试次数：%1次");
    QTest::newRow("37") << kFmtEnterChanceTip
                        << QString::fromUtf16(u"提示：在本考试时间内，您还有%1次进入考试作答的机会。");
    QTest::newRow("42") << kExamQuestionsTitle << QString::fromUtf16(u"试题");
    QTest::newRow("49") << kMsgExamParamError << QString::fromUtf16(u"考试参数错误，直接退出！");
    QTest::newRow("50") << kPaperPreview << QString::fromUtf16(u"试卷预览");
    QTest::newRow("66") << kMsgConfirmExit << QString::fromUtf16(u"确定退出？");
    QTest::newRow("68") << kMsgExitWithoutHandIn << QString::fromUtf16(u"您尚未交卷，确定退出？");
    QTest::newRow("69") << kMsgExitWithoutProjectFile
                        << QString::fromUtf16(u"您尚未提交工程文件，确定退出？");
    QTest::newRow("133") << kBtnOk << QString::fromUtf16(u"确定");
    QTest::newRow("203") << kTitleTip << QString::fromUtf16(u"提示");
    QTest::newRow("207") << kMsgFileInUse << QString::fromUtf16(u"无法替换文件，请查看该文件是否正在使用！");
    QTest::newRow("331") << kLabelNamePrefix << QString::fromUtf16(u"姓名：");
    QTest::newRow("341") << kTitleWarning << QString::fromUtf16(u"警告");

    QTest::newRow("222") << kMsgPathSpecialChars
                         << QString::fromUtf16(u"选择的文件夹名称或路径存在特殊字符\"_ .\"，请重新选择！");
    QTest::newRow("254") << kMsgHandInDoneSeeWebsite
                         << QString::fromUtf16(
                                u"<p align=\"center\">交卷成功!</p>考试结束后可登录教学平台网站查看成绩。");
    QTest::newRow("257") << kMsgHandInDoneAwaitResults
                         << QString::fromUtf16(
                                u"<p align=\"center\">交卷成功!</p>请等待考试组委会公布考试成绩。");
    QTest::newRow("302")
        << kMsgPracticeAlreadyOpen
        << QString::fromUtf16(
               u"当前有打开中的练习，无法打开新的练习。\n需退出打开的练习后才能打开新的练习。");
    QTest::newRow("92") << kInstallInProgress << QString::fromUtf16(u"安装中...");
    QTest::newRow("127") << kMsgHandInDataMissing << QString::fromUtf16(u"交卷数据数据不存在!");
    QTest::newRow("47") << kMsgExamIdError << QString::fromUtf16(u"考试信息（id）异常！");
    QTest::newRow("178") << kCheckParseFileParseFailed << QString::fromUtf16(u"待解析工程工程文件解析失败");
    QTest::newRow("14") << kScoreParseToolRunNormal << QString::fromUtf16(u"解析软件运行过程中正常");
    QTest::newRow("13") << kScoreParseToolRunAbnormal << QString::fromUtf16(u"解析评分软件运行过程中异常");
    QTest::newRow("218") << kScoreCodePfNe001 << QString::fromUtf16(u"PF_NE_001");
    QTest::newRow("38") << kFileErrTipConfigCsv << QString::fromUtf16(u"/config/errTipConfig.csv");
    QTest::newRow("318") << kUploadCloudFileIdFailed << QString::fromUtf16(u"获取上传Pellux文件ID失败");
    QTest::newRow("99") << kPathProgramDataPlatform << QString::fromUtf16(u"/ProgramData/Velmora/ZUNO/");
    QTest::newRow("308") << kPathTemp << QString::fromUtf16(u"/Temp");
}

void tst_GlobalStrings::handWrittenTexts()
{
    QFETCH(QString, constant);
    QFETCH(QString, expected);
    QCOMPARE(constant, expected);
}

// Single code units at fixed places; a negative position counts from the end.
void tst_GlobalStrings::codeUnits_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("codeUnit");
    QTest::addColumn<int>("length");

    const int nAnyLength = -1;
    QTest::newRow("66 full-width question mark") << kMsgConfirmExit << -1 << 0xFF1F << 5;
    QTest::newRow("331 full-width colon") << kLabelNamePrefix << -1 << 0xFF1A << 3;
    QTest::newRow("49 full-width exclamation") << kMsgExamParamError << -1 << 0xFF01 << 12;
    QTest::newRow("68 full-width comma") << kMsgExitWithoutHandIn << 5 << 0xFF0C << 11;
    QTest::newRow("322 full-width exclamation") << kUploadProjectFileError << -1 << 0xFF01 << nAnyLength;
    QTest::newRow("323 full-width exclamation") << kUploadScoreReportError << -1 << 0xFF01 << nAnyLength;
    QTest::newRow("64 full-width exclamation") << kFmtExitWithUnclosed << -1 << 0xFF01 << nAnyLength;
    QTest::newRow("117 ascii exclamation") << kMsgChosenAnswerFileMissing << -1 << 0x21 << nAnyLength;
    QTest::newRow("127 ascii exclamation") << kMsgHandInDataMissing << -1 << 0x21 << nAnyLength;
    QTest::newRow("129 ascii exclamation") << kMsgHandInScoringTimeout << -1 << 0x21 << nAnyLength;
    QTest::newRow("131 ascii exclamation") << kMsgHandInAgain << -1 << 0x21 << nAnyLength;
    QTest::newRow("215 ascii exclamation") << kMsgSaved << -1 << 0x21 << nAnyLength;
    QTest::newRow("228 ascii exclamation") << kMsgChooseAnswerFile << -1 << 0x21 << nAnyLength;
    QTest::newRow("256 ascii exclamation") << kMsgHandInDone << -1 << 0x21 << 5;
    QTest::newRow("254 ascii exclamation") << kMsgHandInDoneSeeWebsite << 22 << 0x21 << nAnyLength;
    QTest::newRow("257 ascii exclamation") << kMsgHandInDoneAwaitResults << 22 << 0x21 << nAnyLength;
    QTest::newRow("302 line feed 20th") << kMsgPracticeAlreadyOpen << 19 << 0x0A << 38;
    QTest::newRow("302 full stop before line feed") << kMsgPracticeAlreadyOpen << 18 << 0x3002 << 38;
    QTest::newRow("92 last full stop") << kInstallInProgress << -1 << 0x2E << 6;
    QTest::newRow("92 second full stop") << kInstallInProgress << -2 << 0x2E << 6;
    QTest::newRow("92 first full stop") << kInstallInProgress << -3 << 0x2E << 6;
    QTest::newRow("222 opening quotation mark") << kMsgPathSpecialChars << 17 << 0x22 << 29;
    QTest::newRow("222 closing quotation mark") << kMsgPathSpecialChars << 21 << 0x22 << 29;
    QTest::newRow("47 full-width parenthesis") << kMsgExamIdError << 4 << 0xFF08 << nAnyLength;
    QTest::newRow("28 eleven ascii characters") << kDirLinkTag << 3 << 0x5F << 11;
}

void tst_GlobalStrings::codeUnits()
{
    QFETCH(QString, constant);
    QFETCH(int, position);
    QFETCH(int, codeUnit);
    QFETCH(int, length);

    if (length >= 0)
        QCOMPARE(constant.size(), length);
    const int nAt = position < 0 ? constant.size() + position : position;
    QVERIFY(nAt >= 0 && nAt < constant.size());
    QCOMPARE(int(constant.at(nAt).unicode()), codeUnit);
}

// The two values the table leaves open still have to fit their rows.
void tst_GlobalStrings::leftOpenValues()
{
    QCOMPARE(kMenuWhiteboardWeb, kMenuWhiteboard + QLatin1String("web"));
    QVERIFY(kMenuWhiteboardNative.startsWith(kMenuWhiteboard));
    QVERIFY(kMenuWhiteboardNative.size() > kMenuWhiteboard.size());
    QVERIFY(kMenuWhiteboardNative != kMenuWhiteboardWeb);

    const QUrl url(QLatin1String("https://") + kIdWebHostName + QLatin1Char('/'));
    QVERIFY(url.isValid());
    QCOMPARE(url.host(), kIdWebHostName);
    QVERIFY(kIdWebHostName.contains(QLatin1Char('.')));
}

// Rows with one text under two names are two constants, not aliases.
void tst_GlobalStrings::equalTexts_data()
{
    QTest::addColumn<const QString*>("first");
    QTest::addColumn<const QString*>("second");

    QTest::newRow("183 184") << &kCheckParseFileInfoDbFailed << &kCheckParseFileInfoDbFailed2;
    QTest::newRow("187 188") << &kCheckParseFileBillQtyDbFailed << &kCheckParseFileBillQtyDbFailed2;
    QTest::newRow("196 197") << &kCheckScoreFileInfoDbFailed << &kCheckScoreFileInfoDbFailed2;
    QTest::newRow("200 201") << &kCheckScoreFileBillQtyDbFailed << &kCheckScoreFileBillQtyDbFailed2;
    QTest::newRow("237 249") << &kCheckStandardFileParseFailed << &kCheckStandardFileParseFailed2;
    QTest::newRow("244 245") << &kCheckStandardFileInfoDbFailed << &kCheckStandardFileInfoDbFailed2;
    QTest::newRow("247 248") << &kCheckStandardFileBillQtyDbFailed << &kCheckStandardFileBillQtyDbFailed2;
    QTest::newRow("65 67") << &kBtnExit << &kBtnExit2;
    QTest::newRow("65 333") << &kBtnExit << &kMenuExit;
    QTest::newRow("251 253") << &kBtnHandIn2 << &kBtnHandIn;
}

void tst_GlobalStrings::equalTexts()
{
    QFETCH(const QString*, first);
    QFETCH(const QString*, second);
    QVERIFY(first != second);
    QCOMPARE(*first, *second);
}

void tst_GlobalStrings::formats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");

    QTest::newRow("36") << kFmtRemainEnterCount << QStringLiteral("3")
                        << QString::fromUtf16(u"剩余进入考试次数：3次");
    QTest::newRow("37") << kFmtEnterChanceTip << QStringLiteral("12")
                        << QString::fromUtf16(u"提示：在本考试时间内，您还有12次进入考试作答的机会。");
    QTest::newRow("40") << kFmtErrorCode << QStringLiteral("PF_NE_001")
                        << QString::fromUtf16(u"错误编码：PF_NE_001");
    QTest::newRow("309") << kFmtTip << QString::fromUtf16(u"网络中断！")
                         << QString::fromUtf16(u"提示：网络中断！");
    QTest::newRow("64") << kFmtExitWithUnclosed << QString::fromUtf16(u"练习")
                        << QString::fromUtf16(u"存在未关闭的练习，是否继续退出！");
    // An argument that itself looks like a placeholder is taken literally.
    QTest::newRow("64 placeholder argument") << kFmtExitWithUnclosed << QStringLiteral("%2")
                                             << QString::fromUtf16(u"存在未关闭的%2，是否继续退出！");
}

void tst_GlobalStrings::formats()
{
    QFETCH(QString, format);
    QFETCH(QString, argument);
    QFETCH(QString, expected);

    QCOMPARE(format.count(QLatin1String("%1")), 1);
    QCOMPARE(format.arg(argument), expected);
}

QTEST_GUILESS_MAIN(tst_GlobalStrings)

#include "tst_globalstrings.moc"
