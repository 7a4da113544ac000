// kxexam-host: plays the platform's host process around the exam-window module.

#include "kxstandin.h"
#include "qexamwindowbase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The exam paper is a web page; the web engine needs this before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kxexam-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host process for the exam-window module."));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder of the stand-in platform."),
                                        QStringLiteral("DIR"), QStringLiteral(KXEXAM_DEFAULT_DATA_DIR));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a screenshot of the screen to FILE, then quit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption shotDelayOption(QStringLiteral("screenshot-after"),
                                             QStringLiteral("Milliseconds before the screenshot (default 3000)."),
                                             QStringLiteral("MS"), QStringLiteral("3000"));
    const QCommandLineOption quitOption(QStringLiteral("quit-after"), QStringLiteral("Quit after MS milliseconds."),
                                        QStringLiteral("MS"));
    const QCommandLineOption journalOption(QStringLiteral("journal"),
                                           QStringLiteral("Print what the module sends to the platform."));
    parser.addOptions({dataOption, shotOption, shotDelayOption, quitOption, journalOption});
    parser.addPositionalArgument(QStringLiteral("ARGUMENT"), QStringLiteral("Arguments handed to the module."),
                                 QStringLiteral("[ARGUMENT...]"));
    parser.process(app);

    KXStandIn::setDataDir(QDir(parser.value(dataOption)).absolutePath());
    KXStandIn::setJournalEcho(parser.isSet(journalOption));

    // The module reads the start argument from the second string, as the platform passes it.
    QStringList listParams{QCoreApplication::applicationFilePath()};
    listParams += parser.positionalArguments();

    QWidget* pWindow = QExamWindowBase::GetDesktop(listParams, 1);
    if (!pWindow) {
        std::fprintf(stderr, "kxexam-host: the module gave no window\n");
        return 1;
    }
    pWindow->show();

    if (parser.isSet(shotOption)) {
        const QString strFile = parser.value(shotOption);
        QTimer::singleShot(parser.value(shotDelayOption).toInt(), &app, [strFile]() {
            QScreen* pScreen = QGuiApplication::primaryScreen();
            const bool bSaved = pScreen && pScreen->grabWindow(0).save(strFile);
            std::fprintf(stderr, "kxexam-host: screenshot %s %s\n", qPrintable(strFile), bSaved ? "saved" : "failed");
            QCoreApplication::exit(bSaved ? 0 : 1);
        });
    }
    if (parser.isSet(quitOption))
        QTimer::singleShot(parser.value(quitOption).toInt(), &app, &QCoreApplication::quit);

    const int nResult = app.exec();
    delete pWindow;
    return nResult;
}
