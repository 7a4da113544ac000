// kxexam-host: plays the platform's host process around the exam-window module.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "qexamwindowbase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unistd.h>

namespace
{

// Everything goes to stderr, unbuffered, so that the lines keep their order with
// the journal and the page's console, and none is lost when the end step kills
// this process.
void report(const QString& strLine)
{
    std::fprintf(stderr, "host: %s\n", strLine.toUtf8().constData());
    std::fflush(stderr);
}

// A text in double quotes with JSON's escapes, so that a line break or a quote
// in it cannot break the line.
QString quoted(const QString& strText)
{
    const QByteArray ba = QJsonDocument(QJsonArray { strText }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(ba.mid(1, ba.size() - 2));
}

// ---- options ---------------------------------------------------------------------

// What the command line asks for, checked before anything starts.
struct HostOptions
{
    QString strDataDir;
    QList<QPair<QString, QString>> listSettings;
    QList<QPair<QString, QString>> listConfig;
    QString strShotFile;
    QByteArray baShotFormat;
    int nShotAfterMs = 3000;
    int nExitAfterMs = -1;
    QString strExitWhenFile;
    int nReportEveryMs = -1;
    int nQuitAfterMs = -1;
    bool bJournal = false;
    QStringList listArguments;
};

struct HostParser
{
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption data { QStringLiteral("data"),
        QStringLiteral(
            "Data folder of the stand-in platform, holding platform.json (default: the sample exam)."),
        QStringLiteral("DIR"), QStringLiteral(KXEXAM_DEFAULT_DATA_DIR) };
    QCommandLineOption setting { QStringLiteral("setting"),
        QStringLiteral("Override one setting of the data folder's platform.json (repeatable)."),
        QStringLiteral("KEY=VALUE") };
    QCommandLineOption config { QStringLiteral("config"),
        QStringLiteral("Override one string of the data folder's config.json (repeatable)."),
        QStringLiteral("KEY=VALUE") };
    QCommandLineOption shot { QStringLiteral("screenshot"),
        QStringLiteral(
            "Save a picture of the screen to FILE (its extension names the image format), then quit."),
        QStringLiteral("FILE") };
    QCommandLineOption shotAfter { QStringLiteral("screenshot-after"),
        QStringLiteral("Milliseconds from the start to the screenshot (default 3000)."), QStringLiteral("MS"),
        QStringLiteral("3000") };
    QCommandLineOption exitAfter { QStringLiteral("exit-after"),
        QStringLiteral("After MS milliseconds ask the window to exit, answering its question with yes."),
        QStringLiteral("MS") };
    QCommandLineOption exitWhen { QStringLiteral("exit-when"),
        QStringLiteral("Ask the window to exit, as --exit-after does, once FILE exists."),
        QStringLiteral("FILE") };
    QCommandLineOption reportEvery { QStringLiteral("report-every"),
        QStringLiteral("Print the countdown's digits every MS milliseconds (100 at the least)."),
        QStringLiteral("MS") };
    QCommandLineOption quitAfter { QStringLiteral("quit-after"),
        QStringLiteral("Quit MS milliseconds after the start."), QStringLiteral("MS") };
    QCommandLineOption journal { QStringLiteral("journal"),
        QStringLiteral("Print what the module sends to the platform.") };

    HostParser()
    {
        parser.setApplicationDescription(QStringLiteral(
            "Host process for the exam-window module: it plays the platform around the window.\n"
            "A practice run ends with code 0 once the module's exit is done; the exam window\n"
            "ends the run itself. A value the host cannot use ends it with code 2."));
        parser.addOptions(
            { data, setting, config, shot, shotAfter, exitAfter, exitWhen, reportEvery, quitAfter, journal });
        parser.addPositionalArgument(QStringLiteral("ARGUMENT"),
            QStringLiteral("Arguments handed to the module (default: a sample start argument)."),
            QStringLiteral("[ARGUMENT...]"));
    }
};

// A time option: a whole number of milliseconds, 0 and up, that a timer takes.
bool readMs(const HostParser& p, const QCommandLineOption& option, int& nMs, QString& strError)
{
    if (!p.parser.isSet(option) && option.defaultValues().isEmpty())
        return true;
    const QString strValue = p.parser.value(option);
    // toInt alone would also take a sign and blanks around the digits.
    static const QRegularExpression s_digits(QStringLiteral("\\A[0-9]+\\z"));
    bool bOk = false;
    const int nValue = s_digits.match(strValue).hasMatch() ? strValue.toInt(&bOk) : -1;
    if (!bOk)
    {
        strError = QStringLiteral("--%1 needs a whole number of milliseconds from 0 to %2, not %3")
                       .arg(option.names().first())
                       .arg(std::numeric_limits<int>::max())
                       .arg(quoted(strValue));
        return false;
    }
    nMs = nValue;
    return true;
}

// KEY=VALUE pairs of a repeatable option; a pair without a key is refused.
bool readPairs(const HostParser& p, const QCommandLineOption& option, QList<QPair<QString, QString>>& listOut,
    QString& strError)
{
    for (const QString& strPair : p.parser.values(option))
    {
        const int nEq = strPair.indexOf(QLatin1Char('='));
        if (nEq <= 0)
        {
            strError
                = QStringLiteral("--%1 needs KEY=VALUE, not %2").arg(option.names().first(), quoted(strPair));
            return false;
        }
        listOut.append({ strPair.left(nEq), strPair.mid(nEq + 1) });
    }
    return true;
}

bool readDataDir(const HostParser& p, QString& strDir, QString& strError)
{
    const QString strGiven = p.parser.value(p.data);
    const QString strExpected
        = QStringLiteral("; expected a data folder that holds platform.json, such as %1")
              .arg(QDir::cleanPath(QStringLiteral(KXEXAM_DEFAULT_DATA_DIR)));
    const QFileInfo info(strGiven);
    if (strGiven.isEmpty() || !info.isDir())
    {
        strError = QStringLiteral("--data %1 is not a folder").arg(quoted(strGiven)) + strExpected;
        return false;
    }
    strDir = info.absoluteFilePath();
    // A pipe or a device under that name is no settings file either.
    if (!QFileInfo(QDir(strDir).filePath(QStringLiteral("platform.json"))).isFile())
    {
        strError
            = QStringLiteral("--data %1 holds no platform.json file").arg(quoted(strGiven)) + strExpected;
        return false;
    }
    return true;
}

QString writableFormats()
{
    QStringList listFormats;
    for (const QByteArray& baFormat : QImageWriter::supportedImageFormats())
        listFormats.append(QString::fromLatin1(baFormat));
    return listFormats.join(QStringLiteral(", "));
}

bool readShotFile(const HostParser& p, QString& strFile, QByteArray& baFormat, QString& strError)
{
    if (!p.parser.isSet(p.shot))
        return true;
    strFile = p.parser.value(p.shot);
    const QFileInfo info(strFile);
    const QString strName = QStringLiteral("--screenshot ") + quoted(strFile);
    if (strFile.isEmpty())
        strError = QStringLiteral("--screenshot needs a file name, such as shot.png");
    else if (info.exists() && !info.isFile())
        // A folder, a pipe or a device: writing a picture there could never finish well.
        strError
            = strName + QStringLiteral(" is not a regular file; expected a new or existing picture file");
    else if (!info.absoluteDir().exists())
        strError = strName
            + QStringLiteral(": the folder %1 does not exist; expected a file in an existing folder")
                  .arg(quoted(info.absolutePath()));
    else if (info.suffix().isEmpty())
        strError = strName + QStringLiteral(" has no file extension; expected one of ") + writableFormats();
    else if (!QImageWriter::supportedImageFormats().contains(info.suffix().toLower().toLatin1()))
        strError = strName
            + QStringLiteral(": Qt writes no %1 pictures; expected one of ").arg(quoted(info.suffix()))
            + writableFormats();
    else
        baFormat = info.suffix().toLower().toLatin1();
    return strError.isEmpty();
}

// Refuses what the run could not use, with one line that says why.
bool readOptions(const HostParser& p, HostOptions& options)
{
    QString strError;
    const bool bOk = readMs(p, p.shotAfter, options.nShotAfterMs, strError)
        && readMs(p, p.exitAfter, options.nExitAfterMs, strError)
        && readMs(p, p.reportEvery, options.nReportEveryMs, strError)
        && readMs(p, p.quitAfter, options.nQuitAfterMs, strError)
        && readDataDir(p, options.strDataDir, strError)
        && readPairs(p, p.setting, options.listSettings, strError)
        && readPairs(p, p.config, options.listConfig, strError)
        && readShotFile(p, options.strShotFile, options.baShotFormat, strError);
    if (!bOk)
    {
        report(strError);
        return false;
    }
    options.strExitWhenFile = p.parser.value(p.exitWhen);
    options.bJournal = p.parser.isSet(p.journal);
    options.listArguments = p.parser.positionalArguments();
    return true;
}

// ---- what the host shows ---------------------------------------------------------

// Every message box as it is asked for: without a visible screen this is the
// only way to learn what the run waits for.
void reportMessage(const KXStandIn::ShownMessage& message)
{
    QString strLine
        = message.kind + QLatin1Char(' ') + quoted(message.title) + QLatin1Char(' ') + quoted(message.text);
    if (!message.text2.isEmpty())
        strLine += QLatin1Char(' ') + quoted(message.text2);
    std::fprintf(stderr, "message: %s\n", strLine.toUtf8().constData());
    std::fflush(stderr);
}

// The visible countdowns of the module.
QList<QWidget*> countdowns()
{
    QList<QWidget*> listCountdowns;
    const QWidgetList listWidgets = QApplication::allWidgets();
    for (QWidget* pWidget : listWidgets)
    {
        if (pWidget->inherits("QCountdownDlg") && pWidget->isVisible())
            listCountdowns.append(pWidget);
    }
    return listCountdowns;
}

// The digits of every countdown on screen, e.g. "01:29:55".
QStringList countdownTexts()
{
    QStringList listTexts;
    for (const QWidget* pWidget : countdowns())
    {
        const auto* pHour = pWidget->findChild<QLabel*>(QStringLiteral("labelHour"));
        const auto* pMinute = pWidget->findChild<QLabel*>(QStringLiteral("labelMinute"));
        const auto* pSecond = pWidget->findChild<QLabel*>(QStringLiteral("labelSecond"));
        if (pHour && pMinute && pSecond)
        {
            listTexts.append(QStringLiteral("%1:%2:%3").arg(pHour->text(), pMinute->text(), pSecond->text()));
            continue;
        }
        QStringList listParts;
        const QList<QLabel*> listLabels = pWidget->findChildren<QLabel*>();
        for (const QLabel* pLabel : listLabels)
            listParts.append(pLabel->text());
        listTexts.append(listParts.join(QLatin1Char(' ')));
    }
    return listTexts;
}

// Whether every countdown on screen shows its separators (they blink).
bool separatorsShown()
{
    for (const QWidget* pWidget : countdowns())
    {
        const auto* pColon = pWidget->findChild<QLabel*>(QStringLiteral("labelColon1"));
        if (pColon && pColon->text().isEmpty())
            return false;
    }
    return true;
}

// The picture of the whole screen; the reason when there is none.
QString saveScreen(const QString& strFile, const QByteArray& baFormat)
{
    // A label's new text is painted only later: the picture must show what the label says now.
    for (QWidget* pWidget : countdowns())
        pWidget->repaint();
    QScreen* pScreen = QGuiApplication::primaryScreen();
    if (!pScreen)
        return QStringLiteral("there is no screen");
    const QImage image = pScreen->grabWindow(0).toImage();
    if (image.isNull())
        return QStringLiteral("the screen gave no picture");
    // Written aside and renamed, so that a failed write leaves no broken picture.
    QSaveFile file(strFile);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("the file cannot be made: ") + file.errorString();
    QImageWriter writer(&file, baFormat);
    if (!writer.write(image))
        return QStringLiteral("the picture cannot be written: ") + writer.errorString();
    if (!file.commit())
        return QStringLiteral("the file cannot be saved: ") + file.errorString();
    return QString();
}

// How --quit-after and --screenshot end the run.
struct RunEnd
{
    bool bStartingUp = false; // inside GetDesktop
    bool bEnded = false;
    int nCode = 0;
};

// What ending the run means while GetDesktop has not returned yet.
QString startUpNote()
{
    if (QApplication::activeModalWidget())
        return QStringLiteral(
            " while the start-up waits in a message box: the box is closed and the module ends the run");
    return QStringLiteral(" during the start-up: the run ends when the start-up is over");
}

void endRun(RunEnd& run, int nCode)
{
    run.bEnded = true;
    run.nCode = nCode;
    // This ends the event loop of an open modal box as well, so the code that asked goes on.
    QCoreApplication::exit(nCode);
}

QString geometryText(const QWidget* pWidget)
{
    const QRect rc = pWidget->frameGeometry();
    return QStringLiteral("%1x%2 at %3,%4").arg(rc.width()).arg(rc.height()).arg(rc.x()).arg(rc.y());
}

// Which part of the module a top-level window is: the exam window's own widget
// is only its title bar, so its size alone would look like a broken window.
QString windowPart(const QWidget* pWidget)
{
    if (pWidget->inherits("QExamDesktop"))
        return QStringLiteral(" (the exam window's title bar; the backdrop, the paper frame and the panels "
                              "are windows of their own)");
    if (pWidget->inherits("QDefaultDesktop"))
        return QStringLiteral(" (the practice window)");
    return QString();
}

int examEndsSent()
{
    int nEnds = 0;
    for (const KXStandIn::JournalEntry& entry : KXStandIn::journal())
    {
        if (entry.kind == KXStandIn::JournalEntry::Command && entry.type == DEAL_TYPE_EXAM_END)
            ++nEnds;
    }
    return nEnds;
}

bool moduleWindowVisible()
{
    const QWidgetList listWindows = QApplication::topLevelWidgets();
    for (const QWidget* pWindow : listWindows)
    {
        if (pWindow->isVisible() && pWindow->windowType() != Qt::ToolTip)
            return true;
    }
    return false;
}

// Tells when the module's window is shown and hidden, and ends the run as the
// platform would once the module's exit is over and nothing of it is left on
// screen. The exam window gets there by closing every window itself; the
// practice window only hides and leaves the end of the process to the platform.
class QWindowWatcher : public QObject
{
public:
    QWindowWatcher()
        : m_nEndsBefore(examEndsSent())
    {
        // The end step hides the window first and sends the exam's end after it.
        m_endCheck.setInterval(50);
        connect(&m_endCheck, &QTimer::timeout, this, &QWindowWatcher::checkEnd);
        connect(qApp, &QGuiApplication::lastWindowClosed, this, [this]() { m_bAllClosed = true; });
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        if (pWidget && (pEvent->type() == QEvent::Show || pEvent->type() == QEvent::Hide))
        {
            const bool bShown = pEvent->type() == QEvent::Show;
            report(QStringLiteral("window %1 %2 %3%4")
                       .arg(QString::fromLatin1(pWidget->metaObject()->className()),
                           bShown ? QStringLiteral("shown") : QStringLiteral("hidden"), geometryText(pWidget),
                           bShown ? windowPart(pWidget) : QString()));
            if (bShown)
                m_endCheck.stop();
            else if (!pEvent->spontaneous())
                m_endCheck.start();
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    // Polls until the end has been sent and nothing is visible: a dialog of the
    // module (the save dialog) may stay open for a while after the window hid.
    void checkEnd()
    {
        if (m_bAllClosed)
        {
            m_endCheck.stop();
            return;
        }
        if (examEndsSent() == m_nEndsBefore || moduleWindowVisible())
            return;
        m_endCheck.stop();
        report(QStringLiteral("the module's exit is done and none of its windows is visible: the platform "
                              "would end this process now"));
        QCoreApplication::exit(0);
    }

    QTimer m_endCheck;
    const int m_nEndsBefore;
    bool m_bAllClosed = false;
};

// Qt falls back to a shared folder, with a warning, when the session gives no
// runtime folder; this run gets one of its own, removed when it ends.
// Plain bytes: they are read from a signal handler and after exit().
char g_szRuntimeDir[PATH_MAX] = {};

void removeRuntimeDir()
{
    if (g_szRuntimeDir[0])
        ::rmdir(g_szRuntimeDir);
}

// Ctrl+C or a TERM still end the run as they would, only without leaving the folder behind.
void removeRuntimeDirAndEnd(int nSignal)
{
    removeRuntimeDir();
    std::signal(nSignal, SIG_DFL);
    std::raise(nSignal);
}

std::unique_ptr<QTemporaryDir> makeRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return nullptr;
    auto pDir
        = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kxexam-host-runtime-XXXXXX"));
    const QByteArray baPath = QFile::encodeName(pDir->path());
    if (!pDir->isValid() || baPath.size() >= int(sizeof(g_szRuntimeDir)))
        return nullptr;
    qstrcpy(g_szRuntimeDir, baPath.constData());
    qputenv("XDG_RUNTIME_DIR", baPath);
    // The module's end step may leave through exit(), past every destructor.
    std::atexit(removeRuntimeDir);
    for (const int nSignal : { SIGINT, SIGTERM, SIGHUP })
    {
        // A signal that the caller ignores (nohup, a background job) stays ignored.
        struct sigaction old = {};
        if (::sigaction(nSignal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            std::signal(nSignal, removeRuntimeDirAndEnd);
    }
    return pDir;
}

void armScreenshot(QApplication& app, const HostOptions& options, RunEnd& run)
{
    const QString strFile = options.strShotFile;
    const QByteArray baFormat = options.baShotFormat;
    QTimer::singleShot(options.nShotAfterMs, &app,
        [strFile, baFormat, &run]()
        {
            // Wait out a blink of the countdown's separators (at most one period).
            auto* pShotTimer = new QTimer(qApp);
            QObject::connect(pShotTimer, &QTimer::timeout, qApp,
                [pShotTimer, strFile, baFormat, &run, nTries = 0]() mutable
                {
                    // A slow start-up is waited out, so that the picture shows the window;
                    // one that waits in a message box is pictured as it is.
                    if (run.bStartingUp && !QApplication::activeModalWidget())
                        return;
                    if (!separatorsShown() && ++nTries < 50)
                        return;
                    pShotTimer->stop();
                    const QString strWhyNot = saveScreen(strFile, baFormat);
                    report(QStringLiteral("screenshot %1 ").arg(strFile)
                        + (strWhyNot.isEmpty() ? QStringLiteral("saved")
                                               : QStringLiteral("failed: ") + strWhyNot));
                    if (run.bStartingUp)
                        report(QStringLiteral("screenshot taken") + startUpNote());
                    endRun(run, strWhyNot.isEmpty() ? 0 : 1);
                });
            pShotTimer->start(20);
        });
}

void armExit(QWidget* pWindow, const HostOptions& options)
{
    // As the platform would: the window's exit slot found by name, its question answered with yes.
    const auto requestExit = [pWindow]()
    {
        report(QStringLiteral("exit requested"));
        KXStandIn::queueMessageAnswer(1);
        const bool bInvoked = QMetaObject::invokeMethod(pWindow, "SLTExitExam");
        report(bInvoked ? QStringLiteral("exit slot returned") : QStringLiteral("exit slot not found"));
    };
    if (options.nExitAfterMs >= 0)
        QTimer::singleShot(options.nExitAfterMs, pWindow, requestExit);
    if (!options.strExitWhenFile.isEmpty())
    {
        // A script says when it has seen enough by creating the file.
        const QString strFile = options.strExitWhenFile;
        report(QStringLiteral("the exit is asked for once %1 exists")
                   .arg(QFileInfo(strFile).absoluteFilePath()));
        auto* pWatchTimer = new QTimer(pWindow);
        QObject::connect(pWatchTimer, &QTimer::timeout, pWindow,
            [pWatchTimer, strFile, requestExit]()
            {
                if (!QFileInfo::exists(strFile))
                    return;
                pWatchTimer->stop();
                requestExit();
            });
        pWatchTimer->start(100);
    }
}

void armCountdownReport(QApplication& app, int nEveryMs)
{
    auto* pReportTimer = new QTimer(&app);
    QObject::connect(pReportTimer, &QTimer::timeout, &app,
        [bNoneReported = false]() mutable
        {
            const QStringList listTexts = countdownTexts();
            if (!listTexts.isEmpty())
                report(QStringLiteral("countdown ") + listTexts.join(QLatin1Char(' ')));
            else if (!bNoneReported)
                report(QStringLiteral("countdown none"));
            bNoneReported = listTexts.isEmpty();
        });
    pReportTimer->start(qMax(100, nEveryMs));
}

} // namespace

int main(int argc, char* argv[])
{
    // The options are read before the application exists: a refused value must
    // not depend on a screen (without one, QApplication itself would abort).
    QStringList listArgs;
    for (int i = 0; i < argc; ++i)
        listArgs.append(QString::fromLocal8Bit(argv[i]));
    HostParser p;
    if (!p.parser.parse(listArgs))
    {
        report(p.parser.errorText() + QStringLiteral(" (kxexam-host --help lists the options)"));
        return 2;
    }
    const bool bHelp = p.parser.isSet(p.help) || p.parser.optionNames().contains(QStringLiteral("help-all"));
    HostOptions options;
    if (!bHelp && !readOptions(p, options))
        return 2;

    const std::unique_ptr<QTemporaryDir> pRuntimeDir = makeRuntimeDir();
    // The exam paper is a web page; the web engine needs this before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kxexam-host"));
    // The page's console.log lines come out as "js: ..." (the web engine keeps only warnings by default).
    QLoggingCategory::setFilterRules(QStringLiteral("js.info=true"));
    if (bHelp)
        p.parser.process(app); // prints the usage and ends the process

    const QStringList listKnownKeys = KXStandIn::settingKeys();
    for (const auto& pair : qAsConst(options.listSettings))
    {
        if (!listKnownKeys.contains(pair.first))
            report(QStringLiteral(
                "warning: --setting %1 is no key the stand-in platform reads (%2); set all the same")
                       .arg(quoted(pair.first), listKnownKeys.join(QStringLiteral(", "))));
    }
    if (pRuntimeDir)
        report(QStringLiteral("XDG_RUNTIME_DIR is not set: this run's runtime folder is ")
            + pRuntimeDir->path());

    // The overrides come after the data folder, which reloads its files.
    KXStandIn::setDataDir(options.strDataDir);
    for (const auto& pair : qAsConst(options.listSettings))
        KXStandIn::setSetting(pair.first, pair.second);
    for (const auto& pair : qAsConst(options.listConfig))
        KXStandIn::setConfigString(pair.first, pair.second);
    KXStandIn::setJournalEcho(options.bJournal);
    KXStandIn::setMessageObserver(reportMessage);

    // The module reads the start argument from the second string, as the platform passes it.
    QStringList listParams { QCoreApplication::applicationFilePath() };
    listParams += options.listArguments;
    if (listParams.size() == 1)
    {
        // Without one the module refuses to start and waits in its warning box.
        const QString strSample = QStringLiteral("kxhost,paper01,srv01,1,C1001,A2001");
        listParams.append(strSample);
        report(QStringLiteral("no ARGUMENT given: the module gets the sample start argument ")
            + quoted(strSample));
    }

    if (const QScreen* pScreen = QGuiApplication::primaryScreen())
        report(QStringLiteral("screen %1x%2").arg(pScreen->size().width()).arg(pScreen->size().height()));

    // Armed before the start-up: a refused start argument keeps GetDesktop in a
    // modal box, and only that box's own event loop runs these timers.
    RunEnd run;
    if (!options.strShotFile.isEmpty())
        armScreenshot(app, options, run);
    if (options.nQuitAfterMs >= 0)
    {
        QTimer::singleShot(options.nQuitAfterMs, &app,
            [&run]()
            {
                report(QStringLiteral("quit-after reached") + (run.bStartingUp ? startUpNote() : QString()));
                endRun(run, 0);
            });
    }

    run.bStartingUp = true;
    QWidget* pWindow = QExamWindowBase::GetDesktop(listParams, 1);
    run.bStartingUp = false;
    if (!pWindow)
    {
        report(QStringLiteral("the module gave no window"));
        return 1;
    }
    if (run.bEnded)
    {
        // The event loops were told to end; exec() would start a new one that nothing ends.
        report(QStringLiteral("the start-up returned after the run was ended (%1)").arg(run.nCode));
        delete pWindow;
        return run.nCode;
    }
    QWindowWatcher windowWatcher;
    pWindow->installEventFilter(&windowWatcher);
    pWindow->show();

    if (options.nReportEveryMs >= 0)
        armCountdownReport(app, options.nReportEveryMs);
    armExit(pWindow, options);

    const int nResult = app.exec();
    report(QStringLiteral("event loop ended (%1)").arg(nResult));
    pWindow->removeEventFilter(&windowWatcher);
    delete pWindow;
    return nResult;
}
