// kxexam-host: plays the platform's host process around the exam-window module.

#include "kxstandin.h"
#include "qexamwindowbase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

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

QString geometryText(const QWidget* pWidget)
{
    const QRect rc = pWidget->frameGeometry();
    return QStringLiteral("%1x%2 at %3,%4").arg(rc.width()).arg(rc.height()).arg(rc.x()).arg(rc.y());
}

// KEY=VALUE pairs of a repeatable option; a pair without "=" is refused.
bool splitPairs(
    const QStringList& listPairs, const QString& strOption, QList<QPair<QString, QString>>& listOut)
{
    for (const QString& strPair : listPairs)
    {
        const int nEq = strPair.indexOf(QLatin1Char('='));
        if (nEq <= 0)
        {
            std::fprintf(stderr, "kxexam-host: --%s needs KEY=VALUE, not \"%s\"\n", qPrintable(strOption),
                strPair.toUtf8().constData());
            return false;
        }
        listOut.append({ strPair.left(nEq), strPair.mid(nEq + 1) });
    }
    return true;
}

// A text in double quotes with JSON's escapes, so that a line break or a quote
// in it cannot break the line.
QString quoted(const QString& strText)
{
    const QByteArray ba = QJsonDocument(QJsonArray { strText }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(ba.mid(1, ba.size() - 2));
}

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

// The digits of every countdown on screen, e.g. "01:29:55".
QStringList countdownTexts()
{
    QStringList listTexts;
    const QWidgetList listWidgets = QApplication::allWidgets();
    for (QWidget* pWidget : listWidgets)
    {
        if (!pWidget->inherits("QCountdownDlg") || !pWidget->isVisible())
            continue;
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
    const QWidgetList listWidgets = QApplication::allWidgets();
    for (QWidget* pWidget : listWidgets)
    {
        if (!pWidget->inherits("QCountdownDlg") || !pWidget->isVisible())
            continue;
        const auto* pColon = pWidget->findChild<QLabel*>(QStringLiteral("labelColon1"));
        if (pColon && pColon->text().isEmpty())
            return false;
    }
    return true;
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

// Tells when the module's window is shown and hidden (the end step hides it).
class QWindowReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        if (pWidget && (pEvent->type() == QEvent::Show || pEvent->type() == QEvent::Hide))
        {
            report(
                QStringLiteral("window %1 %2 %3")
                    .arg(QString::fromLatin1(pWidget->metaObject()->className()),
                        pEvent->type() == QEvent::Show ? QStringLiteral("shown") : QStringLiteral("hidden"),
                        geometryText(pWidget)));
        }
        return QObject::eventFilter(pWatched, pEvent);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // The exam paper is a web page; the web engine needs this before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kxexam-host"));
    // The page's console.log lines come out as "js: ..." (the web engine keeps only warnings by default).
    QLoggingCategory::setFilterRules(QStringLiteral("js.info=true"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host process for the exam-window module."));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"),
        QStringLiteral("Data folder of the stand-in platform."), QStringLiteral("DIR"),
        QStringLiteral(KXEXAM_DEFAULT_DATA_DIR));
    const QCommandLineOption settingOption(QStringLiteral("setting"),
        QStringLiteral("Override one setting of the data folder's platform.json (repeatable)."),
        QStringLiteral("KEY=VALUE"));
    const QCommandLineOption configOption(QStringLiteral("config"),
        QStringLiteral("Override one string of the data folder's config.json (repeatable)."),
        QStringLiteral("KEY=VALUE"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
        QStringLiteral("Save a screenshot of the screen to FILE, then quit."), QStringLiteral("FILE"));
    const QCommandLineOption shotDelayOption(QStringLiteral("screenshot-after"),
        QStringLiteral("Milliseconds from the start to the screenshot (default 3000)."), QStringLiteral("MS"),
        QStringLiteral("3000"));
    const QCommandLineOption exitOption(QStringLiteral("exit-after"),
        QStringLiteral("After MS milliseconds ask the window to exit, answering its question with yes."),
        QStringLiteral("MS"));
    const QCommandLineOption exitWhenOption(QStringLiteral("exit-when"),
        QStringLiteral("Ask the window to exit, as --exit-after does, once FILE exists."),
        QStringLiteral("FILE"));
    const QCommandLineOption reportOption(QStringLiteral("report-every"),
        QStringLiteral("Print the countdown's digits every MS milliseconds."), QStringLiteral("MS"));
    const QCommandLineOption quitOption(QStringLiteral("quit-after"),
        QStringLiteral("Quit MS milliseconds after the start."), QStringLiteral("MS"));
    const QCommandLineOption journalOption(
        QStringLiteral("journal"), QStringLiteral("Print what the module sends to the platform."));
    parser.addOptions({ dataOption, settingOption, configOption, shotOption, shotDelayOption, exitOption,
        exitWhenOption, reportOption, quitOption, journalOption });
    parser.addPositionalArgument(QStringLiteral("ARGUMENT"),
        QStringLiteral("Arguments handed to the module (default: a sample start argument)."),
        QStringLiteral("[ARGUMENT...]"));
    parser.process(app);

    QList<QPair<QString, QString>> listSettings;
    QList<QPair<QString, QString>> listConfig;
    if (!splitPairs(parser.values(settingOption), settingOption.names().first(), listSettings)
        || !splitPairs(parser.values(configOption), configOption.names().first(), listConfig))
        return 2;

    // The overrides come after the data folder, which reloads its files.
    KXStandIn::setDataDir(QDir(parser.value(dataOption)).absolutePath());
    for (const auto& pair : qAsConst(listSettings))
        KXStandIn::setSetting(pair.first, pair.second);
    for (const auto& pair : qAsConst(listConfig))
        KXStandIn::setConfigString(pair.first, pair.second);
    KXStandIn::setJournalEcho(parser.isSet(journalOption));
    KXStandIn::setMessageObserver(reportMessage);

    // The module reads the start argument from the second string, as the platform passes it.
    QStringList listParams { QCoreApplication::applicationFilePath() };
    listParams += parser.positionalArguments();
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
    if (parser.isSet(shotOption))
    {
        const QString strFile = parser.value(shotOption);
        QTimer::singleShot(parser.value(shotDelayOption).toInt(), &app,
            [strFile, &run]()
            {
                // Wait out a blink of the countdown's separators (at most one period).
                auto* pShotTimer = new QTimer(qApp);
                QObject::connect(pShotTimer, &QTimer::timeout, qApp,
                    [pShotTimer, strFile, &run, nTries = 0]() mutable
                    {
                        if (!separatorsShown() && ++nTries < 50)
                            return;
                        pShotTimer->stop();
                        QScreen* pScreen = QGuiApplication::primaryScreen();
                        const bool bSaved = pScreen && pScreen->grabWindow(0).save(strFile);
                        std::fprintf(stderr, "kxexam-host: screenshot %s %s\n", qPrintable(strFile),
                            bSaved ? "saved" : "failed");
                        if (run.bStartingUp)
                            report(QStringLiteral("screenshot taken") + startUpNote());
                        endRun(run, bSaved ? 0 : 1);
                    });
                pShotTimer->start(20);
            });
    }
    if (parser.isSet(quitOption))
    {
        QTimer::singleShot(parser.value(quitOption).toInt(), &app,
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
        std::fprintf(stderr, "kxexam-host: the module gave no window\n");
        return 1;
    }
    if (run.bEnded)
    {
        // The event loops were told to end; exec() would start a new one that nothing ends.
        report(QStringLiteral("the start-up returned after the run was ended (%1)").arg(run.nCode));
        delete pWindow;
        return run.nCode;
    }
    QWindowReporter windowReporter;
    pWindow->installEventFilter(&windowReporter);
    pWindow->show();

    if (parser.isSet(reportOption))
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
        pReportTimer->start(qMax(100, parser.value(reportOption).toInt()));
    }

    // As the platform would: the window's exit slot found by name, its question answered with yes.
    const auto requestExit = [pWindow]()
    {
        report(QStringLiteral("exit requested"));
        KXStandIn::queueMessageAnswer(1);
        const bool bInvoked = QMetaObject::invokeMethod(pWindow, "SLTExitExam");
        report(bInvoked ? QStringLiteral("exit slot returned") : QStringLiteral("exit slot not found"));
    };
    if (parser.isSet(exitOption))
        QTimer::singleShot(parser.value(exitOption).toInt(), pWindow, requestExit);
    if (parser.isSet(exitWhenOption))
    {
        // A script says when it has seen enough by creating the file.
        auto* pWatchTimer = new QTimer(pWindow);
        const QString strFile = parser.value(exitWhenOption);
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

    const int nResult = app.exec();
    report(QStringLiteral("event loop ended (%1)").arg(nResult));
    pWindow->removeEventFilter(&windowReporter);
    delete pWindow;
    return nResult;
}
