// bench_startup: the host's GetDesktop call for the exam window (hand-in and
// user panels, the video frame, ten link objects, the paper page object
// present but making no web view) and for the practice window, and the idle
// CPU of a running exam window.
//
//   bench_startup [--runs N]          time both windows: the first (cold) call and
//                                     the median of N warm calls (default 21)
//   bench_startup --once exam|practice [--warm]
//                                     exactly one measured GetDesktop (with --warm
//                                     after one uncounted call), for callgrind:
//       valgrind --tool=callgrind --toggle-collect=kxBenchMeasured \
//           bench_startup --once exam
//   bench_startup --idle [SECONDS]    the exam window with a running server countdown
//                                     and the process watcher on a process of its
//                                     own; the event loop runs SECONDS (default 10)
//                                     and the process CPU time is printed as a
//                                     percentage of one core
//
// Runs on whatever QT_QPA_PLATFORM gives (offscreen when unset); the real-screen
// figures come from tests/run-xvfb.sh 1920x1080 bench_startup ...

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qcountdown.h"
#include "qdialogbase.h"
#include "qexamwindowbase.h"
#include "qsubmitdlg.h"
#include "quserdlg.h"
#include "windowcleanup.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// The one measured call; callgrind's --toggle-collect names it, so a warm-up
// call before it is not counted.
extern "C" Q_DECL_EXPORT __attribute__((noinline)) QWidget* kxBenchMeasured(const QStringList& listParams)
{
    return QExamWindowBase::GetDesktop(listParams, 1);
}

namespace
{

const QStringList kParams { QStringLiteral("kxhost"), QStringLiteral("bench,paper01,srv01,1,C1001,A2001") };

bool writeFile(const QString& strPath, const QByteArray& baData)
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
}

// A data folder for one kind of window, as the platform leaves it before the host starts.
class BenchData
{
public:
    bool prepare(bool bPractice, const QString& strMainProcess)
    {
        if (!m_dir.isValid())
            return false;
        const QString strSuffix = QString::number(QCoreApplication::applicationPid());
        QJsonArray links;
        for (int i = 1; i <= 10; ++i)
        {
            QJsonObject link { { "name", QStringLiteral("软件%1").arg(i) } };
            if (i % 3 == 0)
                link.insert("property", "VEQ_DirLink");
            links.append(link);
        }
        const QJsonObject scene { { "exercise", bPractice }, { "userDlg", true }, { "oprtDlg", true },
            { "videoDlg", true }, { "videoList", false } };
        const QJsonArray scenes { QJsonObject { { "taskCode", "T1" },
            { "submitBtnName", QStringLiteral("交卷") }, { "saveBtnName", QStringLiteral("保存") },
            { "submitTitle", QStringLiteral("剩余时间") }, { "showSubmitBtn", true },
            { "showSaveBtn", true } } };
        const QJsonObject exam { { "name", QStringLiteral("建设工程计量与计价实务") }, { "taskCode", "T1" },
            { "layoutVideoDlg", true }, { "limitEnterTimes", false }, { "serverCountDown", true },
            { "serverTime", double(QDateTime::currentMSecsSinceEpoch()) }, { "durationSeconds", 5400 } };
        const QJsonObject info { { "scene", scene }, { "scenes", scenes }, { "exam", exam },
            { "links", links } };

        QJsonArray questions;
        for (int i = 1; i <= 40; ++i)
            questions.append(QJsonObject { { "id", QStringLiteral("q%1").arg(i) }, { "type", "single" },
                { "title", QStringLiteral("第%1题").arg(i) },
                { "options", QJsonArray { "A", "B", "C", "D" } }, { "score", 2.5 } });
        const QJsonObject paper { { "code", 0 },
            { "data",
                QJsonObject { { "paperName", QStringLiteral("模拟试卷") }, { "questions", questions } } } };

        QImage photo(300, 400, QImage::Format_RGB32);
        photo.fill(QColor(90, 120, 160));
        const QString strPhoto = m_dir.filePath(QStringLiteral("json/UserData/UserImage.jpg"));
        QDir().mkpath(QFileInfo(strPhoto).absolutePath());

        const QJsonObject settings { { "examInfo", "json/ExamData/ExamInfo.json" },
            { "examPaper", "json/ExamData/PaperInfo.json" }, { "userFile", "json/UserData/UserInfo.json" },
            { "userImage", "json/UserData/UserImage.jpg" },
            { "mainProcess", strMainProcess.isEmpty() ? "kxbench-main-" + strSuffix : strMainProcess },
            { "scProcess", "kxbench-sc-" + strSuffix }, { "taskbarExe", "kxbench-bar-" + strSuffix },
            { "examProcess", "kxbench-exam-" + strSuffix },
            { "downloadDir", m_dir.filePath(QStringLiteral("Download")) } };
        const QJsonObject user { { "name", QStringLiteral("张三") }, { "account", "zhangsan01" } };
        return writeFile(m_dir.filePath("json/ExamData/ExamInfo.json"), QJsonDocument(info).toJson())
            && writeFile(m_dir.filePath("json/ExamData/PaperInfo.json"), QJsonDocument(paper).toJson())
            && writeFile(m_dir.filePath("json/UserData/UserInfo.json"), QJsonDocument(user).toJson())
            && photo.save(strPhoto, "JPG")
            && writeFile(m_dir.filePath("platform.json"), QJsonDocument(settings).toJson());
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

void freshPlatform(const QString& strDataDir)
{
    KXStandIn::resetAll();
    KXStandIn::setWebPagesEnabled(false);
    KXStandIn::setDataDir(strDataDir);
}

// One GetDesktop call in ms; the window class is checked so that a wrong scene shows.
double timeOnce(const BenchData& data, const char* pszClass, bool bKeep = false)
{
    freshPlatform(data.path());
    QElapsedTimer timer;
    timer.start();
    QWidget* pWindow = kxBenchMeasured(kParams);
    const double dMs = timer.nsecsElapsed() / 1e6;
    if (!pWindow || qstrcmp(pWindow->metaObject()->className(), pszClass) != 0)
    {
        std::fprintf(stderr, "bench_startup: GetDesktop did not give a %s\n", pszClass);
        std::exit(2);
    }
    if (!bKeep)
    {
        deleteAllWindows();
        KXStandIn::resetAll();
    }
    return dMs;
}

// What the exam window made, so that the figures are known to be of the whole window.
QString examWindowContents(const BenchData& data)
{
    timeOnce(data, "QExamDesktop", true);
    int nLinks = 0;
    int nVideo = 0;
    for (QWidget* pWidget : QApplication::allWidgets())
    {
        if (auto* pDialog = qobject_cast<QDialogBase*>(pWidget))
        {
            nLinks
                += pDialog->GetDialogType() == DLG_TYPE_LINK || pDialog->GetDialogType() == DLG_TYPE_DIR_LINK;
            nVideo += pDialog->GetDialogType() == DLG_TYPE_VIDEO;
        }
    }
    bool bSubmit = false;
    bool bUser = false;
    for (QWidget* pWidget : QApplication::allWidgets())
    {
        bSubmit = bSubmit || qobject_cast<QSubmitDlg*>(pWidget);
        bUser = bUser || qobject_cast<QUserDlg*>(pWidget);
    }
    deleteAllWindows();
    KXStandIn::resetAll();
    return QStringLiteral("%1 link dialogs, %2 video frame, hand-in panel %3, user panel %4")
        .arg(nLinks)
        .arg(nVideo)
        .arg(bSubmit ? "yes" : "NO")
        .arg(bUser ? "yes" : "NO");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString screenText()
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    const QSize size = pScreen ? pScreen->size() : QSize();
    return QStringLiteral("%1, screen %2x%3")
        .arg(QGuiApplication::platformName())
        .arg(size.width())
        .arg(size.height());
}

int runTimes(int nRuns)
{
    BenchData exam;
    BenchData practice;
    if (!exam.prepare(false, QString()) || !practice.prepare(true, QString()))
        return 1;
    std::printf("bench_startup: Qt %s, %s, %d warm runs\n", qVersion(), qPrintable(screenText()), nRuns);
    std::printf("%-16s %10s %12s %10s %10s\n", "window", "cold ms", "warm median", "warm min", "warm max");

    struct Kind
    {
        const char* pszName;
        const BenchData* pData;
        const char* pszClass;
    };
    for (const Kind& kind : { Kind { "exam window", &exam, "QExamDesktop" },
             Kind { "practice window", &practice, "QDefaultDesktop" } })
    {
        const double dCold = timeOnce(*kind.pData, kind.pszClass);
        std::vector<double> listWarm;
        for (int i = 0; i < nRuns; ++i)
            listWarm.push_back(timeOnce(*kind.pData, kind.pszClass));
        std::printf("%-16s %10.2f %12.2f %10.2f %10.2f\n", kind.pszName, dCold, median(listWarm),
            *std::min_element(listWarm.begin(), listWarm.end()),
            *std::max_element(listWarm.begin(), listWarm.end()));
        std::fflush(stdout);
    }
    std::printf("exam window: %s\n", qPrintable(examWindowContents(exam)));
    return 0;
}

int runOnce(const QString& strKind, bool bWarm)
{
    const bool bPractice = strKind == QLatin1String("practice");
    if (!bPractice && strKind != QLatin1String("exam"))
    {
        std::fprintf(stderr, "bench_startup: --once takes exam or practice\n");
        return 1;
    }
    BenchData data;
    if (!data.prepare(bPractice, QString()))
        return 1;
    const char* pszClass = bPractice ? "QDefaultDesktop" : "QExamDesktop";
    if (bWarm)
    {
        // First-use costs (fonts, style, icons, images) are paid here, outside the count.
        freshPlatform(data.path());
        QExamWindowBase::GetDesktop(kParams, 1);
        deleteAllWindows();
        KXStandIn::resetAll();
    }
    const double dMs = timeOnce(data, pszClass);
    std::printf("bench_startup --once %s%s: %.2f ms (%s)\n", qPrintable(strKind), bWarm ? " --warm" : "", dMs,
        qPrintable(screenText()));
    return 0;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QString countdownText()
{
    for (QWidget* pWidget : QApplication::allWidgets())
    {
        if (auto* pCountDown = qobject_cast<QCountDown*>(pWidget))
        {
            // Hours, minutes and seconds; the blinking separators are left out.
            QStringList listParts;
            for (const QLabel* pLabel : pCountDown->findChildren<QLabel*>())
            {
                if (pLabel->text().size() == 2)
                    listParts << pLabel->text();
            }
            return listParts.join(QLatin1Char(':'));
        }
    }
    return QStringLiteral("<no countdown>");
}

int runIdle(int nSeconds)
{
    QTemporaryDir procDir;
    if (!procDir.isValid())
        return 1;
    // The watched main process: a copy of sleep under a name nothing else runs under.
    const QString strMain = QStringLiteral("kxbench-main-%1").arg(QCoreApplication::applicationPid());
    const QString strMainPath = procDir.filePath(strMain);
    if (!QFile::copy(QStringLiteral("/bin/sleep"), strMainPath)
        || !QFile::setPermissions(strMainPath, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
        return 1;
    QProcess mainProcess;
    mainProcess.start(strMainPath, { QString::number(nSeconds + 600) });
    if (!mainProcess.waitForStarted(10000))
        return 1;

    BenchData data;
    if (!data.prepare(false, strMain))
        return 1;
    const double dStartMs = timeOnce(data, "QExamDesktop", true);
    QWidget* pWindow = nullptr;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
    {
        if (pWidget->inherits("QExamDesktop"))
            pWindow = pWidget;
    }
    pWindow->show();

    // Let the first paint and layout settle before measuring.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    const QString strCountBefore = countdownText();
    const double dCpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(nSeconds * 1000, Qt::PreciseTimer, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    const double dWall = wall.nsecsElapsed() / 1e9;
    const double dCpu = cpuSeconds() - dCpuBefore;
    const QString strCountAfter = countdownText();

    // The watcher must still be live: ending the process ends the exam.
    const bool bWatcherLive = mainProcess.state() == QProcess::Running;
    mainProcess.kill();
    mainProcess.waitForFinished(10000);
    QElapsedTimer end;
    end.start();
    bool bEnded = false;
    while (!bEnded && end.elapsed() < 5000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        bEnded = !pWindow->isVisible();
    }

    std::printf("bench_startup --idle: Qt %s, %s\n", qVersion(), qPrintable(screenText()));
    std::printf("start-up %.1f ms; countdown %s -> %s; watched process %s\n", dStartMs,
        qPrintable(strCountBefore), qPrintable(strCountAfter), bWatcherLive ? "running" : "GONE");
    std::printf("idle %.2f s: CPU %.3f s = %.2f %% of one core (goal < 1 %%: %s)\n", dWall, dCpu,
        100.0 * dCpu / dWall, 100.0 * dCpu / dWall < 1.0 ? "met" : "MISSED");
    std::printf("main process ended -> exam window closed: %s\n", bEnded ? "yes" : "NO");
    deleteAllWindows();
    KXStandIn::resetAll();
    return bEnded && bWatcherLive ? 0 : 3;
}

} // namespace

// Qt's warnings (style sheets, the offscreen platform) would be timed along.
void dropMessage(QtMsgType eType, const QMessageLogContext&, const QString& strMessage)
{
    if (eType == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(strMessage));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("KX_BENCH_VERBOSE"))
        qInstallMessageHandler(dropMessage);
    const QStringList listArgs = QCoreApplication::arguments().mid(1);
    if (listArgs.value(0) == QLatin1String("--once"))
        return runOnce(listArgs.value(1), listArgs.contains(QStringLiteral("--warm")));
    if (listArgs.value(0) == QLatin1String("--idle"))
        return runIdle(listArgs.size() > 1 ? std::max(1, listArgs.value(1).toInt()) : 10);
    int nRuns = 21;
    if (listArgs.value(0) == QLatin1String("--runs"))
        nRuns = std::max(1, listArgs.value(1).toInt());
    return runTimes(nRuns);
}
