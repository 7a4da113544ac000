// bench_pagedata: the page-data reply (QExamDlg::SLTGetExamHtml) on generated
// exam papers of 1, 10 and 50 MB, against the bare Qt work it consists of
// (read both files, QJsonDocument::fromJson, insert, toJson(Compact)) in the
// same run.
//
// Time: medians of pairs run back to back in this process, alternating which
// of the two goes first; the ratio is the median of the pairs' ratios.
// Memory: each measurement runs once in a fresh child process (this program
// with --child), which reads its resident set before the call, resets the
// kernel's high-water mark (/proc/self/clear_refs, "5") and reads VmHWM after
// it; the peak is VmHWM minus the resident set before. Where the reset is not
// allowed the child falls back to getrusage's ru_maxrss, which can only
// overstate the setup and so understate the peak; the output says which.
// "tree/size" is the heap that Qt's parsed tree of the whole paper takes
// (mallinfo2), for comparison: the bare steps hold it together with the text.
//
//   bench_pagedata [--quick]

#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qdealmanager.h"
#include "qexamdlg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

class BenchExamDlg : public QExamDlg
{
public:
    using QExamDlg::SLTGetExamHtml;
};

QByteArray baselineReply(const QString& strPaper, const QString& strInfo)
{
    QFile paper(strPaper);
    QFile info(strInfo);
    if (!paper.open(QIODevice::ReadOnly) || !info.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray baPaper = paper.readAll();
    const QByteArray baInfo = info.readAll();
    QJsonObject root = QJsonDocument::fromJson(baPaper).object();
    QJsonObject data = root.value(QStringLiteral("data")).toObject();
    data.insert(QStringLiteral("exam"), QString::fromUtf8(baInfo));
    root.insert(QStringLiteral("data"), data);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// A paper of about nBytes: questions of the sample's shape, half Chinese text.
QByteArray generatePaper(qint64 nBytes)
{
    QByteArray ba;
    ba.reserve(int(nBytes + 4096));
    ba += "{\n    \"code\": 0,\n    \"msg\": \"ok\",\n    \"data\": {\n        \"paperName\": "
          "\"生成的试卷\",\n"
          "        \"questions\": [\n";
    static const char* const s_types[] = { "single", "multiple", "judge", "blank", "essay" };
    for (int i = 0; ba.size() < nBytes; ++i)
    {
        if (i)
            ba += ",\n";
        ba += "            {\"id\": \"q" + QByteArray::number(i) + "\", \"type\": \"" + s_types[i % 5]
            + "\", \"title\": \"第" + QByteArray::number(i + 1)
            + "题：按照工程量清单计价的规定，分部分项工程量清单的项目编码应采用几位阿拉伯数字表示？"
              "(item code of bill of quantities, question "
            + QByteArray::number(i) + ")\", \"options\": [\"A 9位\", \"B 10位\", \"C 12位\", \"D 15位\"], "
            + "\"score\": " + QByteArray::number(5 + i % 6) + ", \"analysis\": {\"answer\": [\"C\"], "
            + "\"text\": \"Twelve digits: the first nine are fixed by the standard, the last three by the "
              "bidder.\", \"weight\": 0."
            + QByteArray::number(i % 100) + "}}";
    }
    ba += "\n        ]\n    }\n}\n";
    return ba;
}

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
    return qint64(heapBytes()) - qint64(nBefore) + (root.isEmpty() ? -1 : 0);
}

// --child module|baseline|tree DIR PAPER INFO: one call, prints "peak <bytes> <method> <reply bytes>".
int runChild(const QStringList& listArgs)
{
    const QString strMode = listArgs.value(0);
    const QString strDir = listArgs.value(1);
    const QString strPaper = listArgs.value(2);
    const QString strInfo = listArgs.value(3);
    if (strMode == QLatin1String("tree"))
    {
        std::printf("peak %lld mallinfo2 0\n", static_cast<long long>(treeBytes(strPaper)));
        return 0;
    }
    setUpPlatform(strDir, strPaper, strInfo);
    BenchExamDlg dlg;

    const qint64 nRssBefore = statusKiB("VmRSS");
    bool bReset = false;
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        bReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    }
    const qint64 nMaxBefore = maxRssKiB();

    qint64 nReply = 0;
    if (strMode == QLatin1String("module"))
        nReply = dlg.SLTGetExamHtml().size() * 2;
    else
        nReply = baselineReply(strPaper, strInfo).size();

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
    std::printf("peak %lld %s %lld\n", static_cast<long long>(nPeakKiB) * 1024, pszMethod,
        static_cast<long long>(nReply));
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
    {
        QFile file(strInfo);
        if (!file.open(QIODevice::WriteOnly) || file.write(kInfo) != kInfo.size())
            return 1;
    }

    struct Size
    {
        int nMiB;
        int nRuns;
    };
    const std::vector<Size> listSizes = bQuick ? std::vector<Size> { { 1, 5 }, { 10, 3 }, { 50, 1 } }
                                               : std::vector<Size> { { 1, 101 }, { 10, 21 }, { 50, 9 } };
    std::printf("bench_pagedata: Qt %s; times: medians of %d/%d/%d interleaved pairs (ratio: median of the"
                " pairs' ratios); peaks: fresh child processes\n",
        qVersion(), listSizes[0].nRuns, listSizes[1].nRuns, listSizes[2].nRuns);
    std::printf("%-7s %11s %11s %7s %10s %9s %9s %9s %9s\n", "paper", "module ms", "baseline ms", "ratio",
        "ms/MiB", "peak MiB", "base MiB", "peak/size", "tree/size");

    bool bRatioOk = true;
    bool bPeakOk = true;
    std::vector<double> listPerMiB;
    QString strMethod;
    for (const Size& size : listSizes)
    {
        const QString strPaper = dir.filePath(QStringLiteral("Paper%1.json").arg(size.nMiB));
        const QByteArray baPaper = generatePaper(qint64(size.nMiB) * 1024 * 1024);
        {
            QFile file(strPaper);
            if (!file.open(QIODevice::WriteOnly) || file.write(baPaper) != baPaper.size())
                return 1;
        }
        const double dPaperMiB = baPaper.size() / (1024.0 * 1024.0);

        // Both in this process, interleaved, after one warm-up each (page cache, first-use costs).
        setUpPlatform(dir.path(), strPaper, strInfo);
        BenchExamDlg dlg;
        qint64 nSink = dlg.SLTGetExamHtml().size() + baselineReply(strPaper, strInfo).size();
        std::vector<double> listModule;
        std::vector<double> listBase;
        std::vector<double> listRatio;
        QElapsedTimer timer;
        for (int i = 0; i < size.nRuns; ++i)
        {
            // Pairs close in time, alternating which goes first, so drift and order cancel.
            double dM = 0;
            double dB = 0;
            for (int nHalf = 0; nHalf < 2; ++nHalf)
            {
                timer.start();
                if ((i + nHalf) % 2 == 0)
                {
                    nSink += dlg.SLTGetExamHtml().size();
                    dM = timer.nsecsElapsed() / 1e6;
                }
                else
                {
                    nSink += baselineReply(strPaper, strInfo).size();
                    dB = timer.nsecsElapsed() / 1e6;
                }
            }
            listModule.push_back(dM);
            listBase.push_back(dB);
            listRatio.push_back(dM / dB);
        }
        if (nSink <= 0)
            return 1;
        const double dModule = median(listModule);
        const double dBase = median(listBase);
        const double dRatio = median(listRatio);
        listPerMiB.push_back(dModule / dPaperMiB);

        const Peak module = childPeak(QStringLiteral("module"), dir.path(), strPaper, strInfo);
        const Peak base = childPeak(QStringLiteral("baseline"), dir.path(), strPaper, strInfo);
        const Peak tree = childPeak(QStringLiteral("tree"), dir.path(), strPaper, strInfo);
        strMethod = module.strMethod;
        const double dPeakRatio = module.nBytes / double(baPaper.size());
        bRatioOk = bRatioOk && dRatio <= 1.10;
        bPeakOk = bPeakOk && module.nBytes >= 0 && dPeakRatio <= 4.0;

        std::printf("%4d MB %11.2f %11.2f %7.3f %10.2f %9.1f %9.1f %9.2f %9.2f\n", size.nMiB, dModule, dBase,
            dRatio, dModule / dPaperMiB, module.nBytes / (1024.0 * 1024.0), base.nBytes / (1024.0 * 1024.0),
            dPeakRatio, tree.nBytes / double(baPaper.size()));
        std::fflush(stdout);
        QFile::remove(strPaper);
        KXStandIn::resetAll();
    }

    // Linear: the time per MiB stays within a factor 1.5 of the smallest paper's.
    const double dGrowth = listPerMiB.back() / listPerMiB.front();
    const bool bLinear = dGrowth <= 1.5 && listPerMiB[1] / listPerMiB.front() <= 1.5;
    std::printf("peak method: %s\n", qPrintable(strMethod));
    std::printf("goal time <= 1.10 x baseline at every size: %s\n", bRatioOk ? "met" : "MISSED");
    std::printf(
        "goal linear growth (ms/MiB at 50 MB / at 1 MB = %.2f): %s\n", dGrowth, bLinear ? "met" : "MISSED");
    std::printf("goal peak <= 4 x paper size: %s\n", bPeakOk ? "met" : "MISSED");
    return 0;
}
