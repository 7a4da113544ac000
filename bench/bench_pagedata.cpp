// bench_pagedata: the page-data reply (QExamDlg::SLTGetExamHtml) on generated
// exam papers of about 1, 10 and 50 MiB and on the 50 MiB paper cut off before
// its end, against the bare Qt steps it consists of, in the same run: read both
// files, QJsonDocument::fromJson, set "exam", toJson(Compact), QString::fromUtf8.
//
// The papers look like stored ones: sections of questions with nested options,
// analyses and references, mostly Chinese text with some escapes, numbers, and
// now and then a base64 image.
//
// Time: pairs run back to back in this process, alternating which of the two
// goes first; the ratio is the median of the pairs' ratios.
// Memory: each measurement runs in a fresh child process (this program with
// --child), five of each kind; the medians are compared, and a difference
// within the spread of the repeated runs counts as none. A child makes one
// small reply first, reads its resident set, resets the kernel's high-water
// mark (/proc/self/clear_refs, "5"), makes the reply and reads VmHWM; the peak
// is VmHWM minus the resident set before. Where the reset is not allowed the
// child falls back to getrusage's ru_maxrss, which can only overstate the
// setup and so understate the peak; the output says which.
// "tree/size" is the heap that Qt's parsed tree of the whole paper takes
// (mallinfo2), for comparison.
//
//   bench_pagedata [--quick]

#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qdealmanager.h"
#include "qexamdlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace
{

class BenchExamDlg : public QExamDlg
{
public:
    using QExamDlg::SLTGetExamHtml;
};

// The steps the reply is made of, written the plain way.
QString bareReply(const QString& strPaper, const QString& strInfo)
{
    QFile paper(strPaper);
    QFile info(strInfo);
    if (!paper.open(QIODevice::ReadOnly) || !info.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray baPaper = paper.readAll();
    const QByteArray baInfo = info.readAll();
    QJsonObject root = QJsonDocument::fromJson(baPaper).object();
    QJsonObject data = root.value(QStringLiteral("data")).toObject();
    data.insert(QStringLiteral("exam"), QString::fromUtf8(baInfo));
    root.insert(QStringLiteral("data"), data);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Writes a paper of about a given size; the same text for the same size.
class PaperWriter
{
public:
    QByteArray Paper(qint64 nBytes)
    {
        m_rng.seed(20110);
        m_ba.clear();
        m_ba.reserve(int(nBytes + 256 * 1024));
        m_ba += "{\n  \"code\": 0,\n  \"msg\": \"成功\",\n  \"data\": {\n    \"paperId\": \"P-2023-0917\",\n"
                "    \"paperName\": \"建设工程计量与计价实务（土木建筑工程）模拟试卷\",\n"
                "    \"totalScore\": 120,\n    \"duration\": 9000,\n    \"allowReview\": true,\n"
                "    \"sections\": [\n";
        int nQuestion = 0;
        for (int nSection = 0; m_ba.size() < nBytes; ++nSection)
        {
            if (nSection)
                m_ba += ",\n";
            const int nType = nSection % 5;
            m_ba += "      {\"sectionNo\": " + QByteArray::number(nSection + 1)
                + ", \"type\": " + QByteArray::number(nType + 1) + ", \"title\": \"" + s_sections[nType]
                + "\", \"remark\": \"" + Chinese(20, 60) + "\",\n       \"questions\": [\n";
            for (int i = 0; i < 200 && m_ba.size() < nBytes; ++i)
            {
                if (i)
                    m_ba += ",\n";
                Question(++nQuestion, nType);
            }
            m_ba += "\n       ]}";
        }
        m_ba += "\n    ]\n  }\n}\n";
        return m_ba;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    // Chinese text of nMin to nMax characters, some terms quoted, now and then a line break.
    QByteArray Chinese(int nMin, int nMax)
    {
        const int nChars = nMin + Pick(nMax - nMin + 1);
        QByteArray ba;
        int n = 0;
        while (n < nChars)
        {
            const char* pszPhrase = s_phrases[Pick(int(sizeof(s_phrases) / sizeof(*s_phrases)))];
            const int nRoll = Pick(40);
            if (nRoll == 0)
                ba += "\\n";
            else if (nRoll < 4)
                ba += QByteArray("\\\"") + pszPhrase + "\\\"";
            else if (nRoll < 6)
                ba += s_codes[Pick(int(sizeof(s_codes) / sizeof(*s_codes)))];
            else
                ba += pszPhrase;
            ba += s_marks[Pick(int(sizeof(s_marks) / sizeof(*s_marks)))];
            // Three bytes a character, near enough.
            n = ba.size() / 3;
        }
        return ba;
    }

    QByteArray Decimal(int nMax) { return QByteArray::number((1 + Pick(nMax * 100 - 1)) / 100.0, 'f', 2); }

    QByteArray Image()
    {
        QByteArray baBytes(8 * 1024 + Pick(32 * 1024), Qt::Uninitialized);
        for (char& c : baBytes)
            c = char(Pick(256));
        return "{\"name\": \"图" + QByteArray::number(1 + Pick(20)) + ".png\", \"width\": "
            + QByteArray::number(320 + Pick(640)) + ", \"height\": " + QByteArray::number(200 + Pick(480))
            + ", \"src\": \"data:image/png;base64," + baBytes.toBase64() + "\"}";
    }

    void Question(int nNo, int nType)
    {
        m_ba += "        {\"id\": \"" + QByteArray::number(0x5f3a0000 + nNo * 7919, 16) + "\", \"no\": "
            + QByteArray::number(nNo) + ", \"score\": " + QByteArray::number(1 + nType % 3 * 2)
            + ", \"difficulty\": " + Decimal(1) + ", \"stem\": \"" + Chinese(60, 240) + "\", \"options\": [";
        const int nOptions = nType < 2 ? 4 + Pick(2) : 0;
        for (int i = 0; i < nOptions; ++i)
        {
            m_ba += i ? ", " : "";
            m_ba += "{\"key\": \"" + QByteArray(1, char('A' + i)) + "\", \"text\": \"" + Chinese(6, 40)
                + "\", \"value\": " + Decimal(10) + "}";
        }
        m_ba += "], \"answer\": [\"" + QByteArray(1, char('A' + Pick(4))) + "\"";
        if (nType == 1)
            m_ba += ", \"" + QByteArray(1, char('A' + Pick(4))) + "\"";
        m_ba += "], \"analysis\": {\"text\": \"" + Chinese(40, 160) + "\", \"knowledge\": [\""
            + Chinese(4, 12) + "\", \"" + Chinese(4, 12) + "\"], \"refs\": [{\"book\": \"" + Chinese(8, 16)
            + "\", \"page\": " + QByteArray::number(1 + Pick(600)) + ", \"clause\": \""
            + QByteArray::number(1 + Pick(9)) + "." + QByteArray::number(1 + Pick(20))
            + "\"}]}, \"tags\": [\"" + Chinese(2, 6) + "\"], \"images\": [";
        if (Pick(200) == 0)
            m_ba += Image();
        m_ba += "]}";
    }

    static constexpr const char* s_sections[]
        = { "一、单项选择题", "二、多项选择题", "三、判断题", "四、填空题", "五、案例分析题" };
    static constexpr const char* s_phrases[]
        = { "按照工程量清单计价规范", "分部分项工程", "综合单价", "措施项目费", "其他项目费", "规费和税金",
              "人工费", "材料费", "施工机具使用费", "企业管理费", "利润", "暂列金额", "暂估价", "计日工",
              "总承包服务费", "工程量计算规则", "现浇混凝土", "钢筋工程", "模板及支架", "土方开挖",
              "基础回填", "砌筑工程", "屋面防水", "项目编码", "项目特征", "计量单位", "下列说法正确的是",
              "不包括", "应当按照", "根据合同约定", "关于", "招标控制价", "投标报价", "竣工结算", "工程变更",
              "索赔", "价款调整", "建筑面积", "外墙外保温", "脚手架", "垂直运输", "超高施工增加" };
    static constexpr const char* s_codes[]
        = { "C30", "HRB400", "010502001", "12.5m³", "3.6m", "GB 50500", "2013", "15%", "φ8@200" };
    static constexpr const char* s_marks[] = { "", "", "", "，", "，", "。", "、", "；", "：", "（一）" };

    std::mt19937 m_rng;
    QByteArray m_ba;
};

const QByteArray kInfo = QByteArrayLiteral(
    "{\n  \"scene\": {\"exercise\": false, \"userDlg\": true, \"oprtDlg\": true, \"videoDlg\": true},\n"
    "  \"scenes\": [{\"taskCode\": \"T1\", \"submitBtnName\": \"交卷\", \"saveBtnName\": \"保存\","
    " \"submitTitle\": \"剩余时间\", \"showSubmitBtn\": true, \"showSaveBtn\": true}],\n"
    "  \"exam\": {\"name\": \"建设工程计量与计价实务综合考试\", \"taskCode\": \"T1\", \"durationSeconds\": "
    "5400},\n"
    "  \"links\": [{\"name\": \"造价软件\", \"property\": \"VEQ_DirLink\"}, {\"name\": \"计价软件\"}]\n}\n");

qint64 statusKiB(const char* pszField)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray baField = QByteArray(pszField) + ':';
    for (const QByteArray& baLine : file.readAll().split('\n'))
    {
        if (baLine.startsWith(baField))
            return baLine.mid(baField.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

qint64 maxRssKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void setUpPlatform(const QString& strDir, const QString& strPaper, const QString& strInfo)
{
    KXStandIn::setWebPagesEnabled(false);
    KXStandIn::setDataDir(strDir);
    KXStandIn::setSetting(QStringLiteral("examPaper"), strPaper);
    KXStandIn::setSetting(QStringLiteral("examInfo"), strInfo);
    KXStandIn::setSetting(QStringLiteral("downloadDir"), strDir + QStringLiteral("/Download"));
    QDealManager::Instance()->InitDealManager(1);
}

size_t heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap that Qt's parsed tree of the paper holds once the text is gone.
qint64 treeBytes(const QString& strPaper)
{
    QFile file(strPaper);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QByteArray baPaper = file.readAll();
    const size_t nBefore = heapBytes() - size_t(baPaper.capacity());
    const QJsonObject root = QJsonDocument::fromJson(baPaper).object();
    baPaper = QByteArray();
    return qint64(heapBytes()) - qint64(nBefore);
}

// --child module|bare|tree DIR PAPER INFO: one call, prints "peak <bytes> <method>".
int runChild(const QStringList& listArgs)
{
    const QString strMode = listArgs.value(0);
    const QString strDir = listArgs.value(1);
    const QString strPaper = listArgs.value(2);
    const QString strInfo = listArgs.value(3);
    if (strMode == QLatin1String("tree"))
    {
        std::printf("peak %lld mallinfo2\n", static_cast<long long>(treeBytes(strPaper)));
        return 0;
    }
    // One small reply first (the information file serves as the paper), so that
    // code paged in and first-use allocations are not counted.
    setUpPlatform(strDir, strInfo, strInfo);
    BenchExamDlg dlg;
    const bool bModule = strMode == QLatin1String("module");
    if ((bModule ? dlg.SLTGetExamHtml() : bareReply(strInfo, strInfo)).isEmpty())
        return 1;
    KXStandIn::setSetting(QStringLiteral("examPaper"), strPaper);

    const qint64 nRssBefore = statusKiB("VmRSS");
    bool bReset = false;
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        bReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    }
    const qint64 nMaxBefore = maxRssKiB();

    const QString strReply = bModule ? dlg.SLTGetExamHtml() : bareReply(strPaper, strInfo);

    qint64 nPeakKiB = 0;
    const char* pszMethod = "VmHWM";
    if (bReset)
    {
        nPeakKiB = statusKiB("VmHWM") - nRssBefore;
    }
    else
    {
        pszMethod = "ru_maxrss";
        nPeakKiB = maxRssKiB() - std::max(nMaxBefore, nRssBefore);
    }
    if (strReply.isEmpty())
        return 1;
    std::printf("peak %lld %s\n", static_cast<long long>(nPeakKiB) * 1024, pszMethod);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Peak
{
    qint64 nBytes = -1;
    QString strMethod;
};

Peak childPeak(const QString& strMode, const QString& strDir, const QString& strPaper, const QString& strInfo)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--child"), strMode, strDir, strPaper, strInfo });
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return Peak();
    const QList<QByteArray> listFields = child.readAllStandardOutput().trimmed().split(' ');
    Peak peak;
    if (listFields.value(0) == "peak")
    {
        peak.nBytes = listFields.value(1).toLongLong();
        peak.strMethod = QString::fromLatin1(listFields.value(2));
    }
    return peak;
}

bool writeFile(const QString& strPath, const QByteArray& baData)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList listArgs = QCoreApplication::arguments().mid(1);
    if (listArgs.value(0) == QLatin1String("--child"))
        return runChild(listArgs.mid(1));
    const bool bQuick = listArgs.contains(QStringLiteral("--quick"));

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString strInfo = dir.filePath(QStringLiteral("ExamInfo.json"));
    if (!writeFile(strInfo, kInfo))
        return 1;

    struct Case
    {
        const char* pszName;
        int nMiB;
        // Bytes missing at the end, as when a download stopped short.
        int nCut;
        int nRuns;
    };
    const std::vector<Case> listCases = bQuick
        ? std::vector<Case> { { "1 MiB", 1, 0, 5 }, { "10 MiB", 10, 0, 3 }, { "50 MiB", 50, 0, 1 },
              { "50 MiB cut off", 50, 1000, 1 } }
        : std::vector<Case> { { "1 MiB", 1, 0, 101 }, { "10 MiB", 10, 0, 31 }, { "50 MiB", 50, 0, 25 },
              { "50 MiB cut off", 50, 1000, 25 } };
    const int nPeakRuns = bQuick ? 3 : 5;
    std::printf("bench_pagedata: Qt %s; times: medians of %d/%d/%d/%d interleaved pairs (ratio: median of"
                " the pairs' ratios); peaks: medians of %d fresh child processes each\n",
        qVersion(), listCases[0].nRuns, listCases[1].nRuns, listCases[2].nRuns, listCases[3].nRuns,
        nPeakRuns);
    std::printf("%-14s %8s %9s %9s %7s %9s %9s %7s %9s %9s\n", "paper", "size MiB", "module ms", "bare ms",
        "ratio", "peak MiB", "bare MiB", "spread", "peak/size", "tree/size");

    bool bRatioOk = true;
    bool bPeakOk = true;
    QString strMethod;
    PaperWriter writer;
    QByteArray baPaper;
    int nPaperMiB = 0;
    for (const Case& c : listCases)
    {
        if (c.nMiB != nPaperMiB)
        {
            baPaper = QByteArray();
            baPaper = writer.Paper(qint64(c.nMiB) * 1024 * 1024);
            nPaperMiB = c.nMiB;
        }
        const QString strPaper = dir.filePath(QStringLiteral("PaperInfo.json"));
        const int nSize = baPaper.size() - c.nCut;
        if (!writeFile(strPaper, QByteArray::fromRawData(baPaper.constData(), nSize)))
            return 1;
        const double dPaperMiB = nSize / (1024.0 * 1024.0);

        // Both in this process, interleaved, after one warm-up each (page cache, first-use costs).
        setUpPlatform(dir.path(), strPaper, strInfo);
        BenchExamDlg dlg;
        const QString strModule = dlg.SLTGetExamHtml();
        const QString strBare = bareReply(strPaper, strInfo);
        // Both must do the same work to be compared.
        if (strModule != strBare || (strModule.size() > 4096) != (c.nCut == 0))
        {
            std::printf(
                "%s: the reply differs from the bare steps' or is not what the paper gives\n", c.pszName);
            return 1;
        }
        qint64 nSink = 0;
        std::vector<double> listModule;
        std::vector<double> listBare;
        std::vector<double> listRatio;
        QElapsedTimer timer;
        for (int i = 0; i < c.nRuns; ++i)
        {
            // Pairs close in time, alternating which goes first, so drift and order cancel.
            double dModule = 0;
            double dBare = 0;
            for (int nHalf = 0; nHalf < 2; ++nHalf)
            {
                timer.start();
                if ((i + nHalf) % 2 == 0)
                {
                    nSink += dlg.SLTGetExamHtml().size();
                    dModule = timer.nsecsElapsed() / 1e6;
                }
                else
                {
                    nSink += bareReply(strPaper, strInfo).size();
                    dBare = timer.nsecsElapsed() / 1e6;
                }
            }
            listModule.push_back(dModule);
            listBare.push_back(dBare);
            listRatio.push_back(dModule / dBare);
        }
        if (nSink <= 0)
            return 1;
        const double dRatio = median(listRatio);

        // Several fresh children each; the medians are compared, and differences
        // within the spread of repeated runs count as equal.
        std::vector<double> listModulePeaks;
        std::vector<double> listBarePeaks;
        for (int i = 0; i < nPeakRuns; ++i)
        {
            for (const bool bModule : { true, false })
            {
                const Peak peak = childPeak(bModule ? QStringLiteral("module") : QStringLiteral("bare"),
                    dir.path(), strPaper, strInfo);
                if (peak.nBytes < 0)
                    return 1;
                strMethod = peak.strMethod;
                (bModule ? listModulePeaks : listBarePeaks).push_back(peak.nBytes / (1024.0 * 1024.0));
            }
        }
        const auto spread = [](const std::vector<double>& values) {
            return *std::max_element(values.begin(), values.end())
                - *std::min_element(values.begin(), values.end());
        };
        const double dModulePeak = median(listModulePeaks);
        const double dBarePeak = median(listBarePeaks);
        const double dSpread = std::max(spread(listModulePeaks), spread(listBarePeaks));
        // A cut-off paper leaves no tree to weigh.
        QByteArray baTree = "-";
        if (!c.nCut)
        {
            const Peak tree = childPeak(QStringLiteral("tree"), dir.path(), strPaper, strInfo);
            baTree = QByteArray::number(tree.nBytes / double(nSize), 'f', 2);
        }
        bRatioOk = bRatioOk && dRatio <= 1.03;
        bPeakOk = bPeakOk && dModulePeak <= dBarePeak + dSpread;

        std::printf("%-14s %8.2f %9.2f %9.2f %7.3f %9.1f %9.1f %7.2f %9.2f %9s\n", c.pszName, dPaperMiB,
            median(listModule), median(listBare), dRatio, dModulePeak, dBarePeak, dSpread,
            dModulePeak / dPaperMiB, baTree.constData());
        std::fflush(stdout);
        KXStandIn::resetAll();
    }

    std::printf("peak method: %s\n", qPrintable(strMethod));
    std::printf("goal time <= 1.03 x bare steps for every paper: %s\n", bRatioOk ? "met" : "MISSED");
    std::printf("goal peak <= bare steps' peak (within the spread) for every paper: %s\n",
        bPeakOk ? "met" : "MISSED");
    return 0;
}
