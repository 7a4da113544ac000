// The demo host's command line: what it refuses before anything starts, the
// edge values it takes, and a screenshot that cannot be saved.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>

namespace
{

struct HostRun
{
    int nExitCode = -1;
    QString strOut;
    QStringList listErrLines;
};

// A run of the built host on the Qt platform given, ended when it outlasts the time.
HostRun runHost(
    const QStringList& listArgs, const QString& strPlatform, const QString& strWorkDir, int nTimeoutMs)
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), strPlatform);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Its private runtime folder goes with the test's folder.
    env.insert(QStringLiteral("TMPDIR"), strWorkDir);
    host.setProcessEnvironment(env);
    host.setWorkingDirectory(QStringLiteral(KX_SOURCE_DIR));
    host.start(QStringLiteral(KX_HOST_BIN), listArgs);
    HostRun run;
    if (!host.waitForFinished(nTimeoutMs))
    {
        host.kill();
        host.waitForFinished();
    }
    else if (host.exitStatus() == QProcess::NormalExit)
    {
        run.nExitCode = host.exitCode();
    }
    run.strOut = QString::fromUtf8(host.readAllStandardOutput());
    run.listErrLines = QString::fromUtf8(host.readAllStandardError()).split(QLatin1Char('\n'));
    run.listErrLines.removeAll(QString());
    return run;
}

} // namespace

class tst_Host : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refused_data();
    void refused();
    void runs_data();
    void runs();

private:
    QTemporaryDir m_dir;
    QString path(const QString& strName) const { return m_dir.filePath(strName); }
};

void tst_Host::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("empty")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("pipedsettings")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.png")));
    // Pipes nobody writes to or reads from: opening one would never return.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(path(QStringLiteral("pipedsettings/platform.json"))).constData(), 0600),
        0);
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    QFile file(path(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void tst_Host::refused_data()
{
    QTest::addColumn<QStringList>("args");
    // The whole line, as a pattern.
    QTest::addColumn<QString>("line");

    const QString strMs = QStringLiteral(" needs a whole number of milliseconds from 0 to 2147483647, not ");
    for (const QString& strOption :
        QStringList { "quit-after", "exit-after", "screenshot-after", "report-every" })
    {
        const QString strLine = QStringLiteral("host: --") + strOption + strMs;
        for (const auto& row : QList<QPair<const char*, QString>> { { "unit", "5s" }, { "word", "soon" },
                 { "negative", "-1" }, { "fraction", "1.5" }, { "sign", "+5" }, { "blank", " 5" },
                 { "empty", "" }, { "too_large", "2147483648" }, { "hex", "0x10" } })
        {
            QTest::addRow("%s_%s", qPrintable(strOption), row.first)
                << QStringList { QStringLiteral("--") + strOption + QLatin1Char('=') + row.second }
                << QRegularExpression::escape(strLine + QLatin1Char('"') + row.second + QLatin1Char('"'));
        }
    }
    QTest::newRow("quit_after_separate_value")
        << QStringList { "--quit-after", "soon" } << QString("host: --quit-after" + strMs + "\"soon\"");

    const QString strExpected
        = QStringLiteral("; expected a data folder that holds platform.json, such as .*");
    QTest::newRow("data_missing") << QStringList { "--data", "/nonexistent" }
                                  << QString("host: --data \"/nonexistent\" is not a folder" + strExpected);
    QTest::newRow("data_typo") << QStringList { "--data", "samples/exma" }
                               << QString("host: --data \"samples/exma\" is not a folder" + strExpected);
    QTest::newRow("data_empty") << QStringList { "--data=" }
                                << QString("host: --data \"\" is not a folder" + strExpected);
    QTest::newRow("data_file") << QStringList { "--data", path("file") }
                               << QString(".* is not a folder" + strExpected);
    QTest::newRow("data_no_settings")
        << QStringList { "--data", path("empty") } << QString(".* holds no platform.json file" + strExpected);
    QTest::newRow("data_settings_pipe") << QStringList { "--data", path("pipedsettings") }
                                        << QString(".* holds no platform.json file" + strExpected);
    QTest::newRow("data_samples_root") << QStringList { "--data",
        "samples" } << QString("host: --data \"samples\" holds no platform.json file" + strExpected);

    const QString strFormats = QStringLiteral("expected one of .*png.*");
    QTest::newRow("shot_no_folder")
        << QStringList { "--screenshot", "/nonexistent/shot.png" }
        << QString("host: --screenshot \"/nonexistent/shot.png\": the folder "
                   "\"/nonexistent\" does not exist; expected a file in an existing folder");
    QTest::newRow("shot_no_extension") << QStringList { "--screenshot", path("shot") }
                                       << QString(".*\" has no file extension; " + strFormats);
    QTest::newRow("shot_unknown_extension") << QStringList { "--screenshot", path("shot.xyz") }
                                            << QString(".*: Qt writes no \"xyz\" pictures; " + strFormats);
    QTest::newRow("shot_readonly_format") << QStringList { "--screenshot", path("shot.gif") }
                                          << QString(".*: Qt writes no \"gif\" pictures; " + strFormats);
    QTest::newRow("shot_empty") << QStringList { "--screenshot=" }
                                << QString("host: --screenshot needs a file name, such as shot.png");
    QTest::newRow("shot_folder") << QStringList { "--screenshot",
        path("folder.png") } << QString(".* is not a regular file; expected a new or existing picture file");
    QTest::newRow("shot_pipe") << QStringList { "--screenshot",
        path("pipe.png") } << QString(".* is not a regular file; expected a new or existing picture file");

    QTest::newRow("setting_no_pair") << QStringList { "--setting", "examPaper" }
                                     << QString("host: --setting needs KEY=VALUE, not \"examPaper\"");
    QTest::newRow("config_no_key") << QStringList { "--config", "=x" }
                                   << QString("host: --config needs KEY=VALUE, not \"=x\"");
    QTest::newRow("unknown_option") << QStringList { "--quit-afterr",
        "5" } << QString("host: Unknown option 'quit-afterr'\\. \\(kxexam-host --help lists the options\\)");
    QTest::newRow("missing_value") << QStringList { "--quit-after" }
                                   << QString("host: Missing value after '--quit-after'\\. .*");
    // The first refusal is the one told; nothing else is said before it.
    QTest::newRow("only_the_first_told") << QStringList { "--setting", "colour=red", "--data", "/nonexistent",
        "--quit-after", "1s" } << QString("host: --quit-after" + strMs + "\"1s\"");
}

void tst_Host::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, line);

    // Nothing needs a screen before the refusal; a host that takes the value
    // starts the module and runs on, until it is ended here.
    const HostRun run = runHost(args, QStringLiteral("offscreen"), m_dir.path(), 20000);
    QCOMPARE(run.nExitCode, 2);
    QCOMPARE(run.strOut, QString());
    QCOMPARE(run.listErrLines.size(), 1);
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(line))
                 .match(run.listErrLines.first())
                 .hasMatch(),
        qPrintable(run.listErrLines.first()));
}

void tst_Host::runs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // Lines that each come exactly once.
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("quit_after_zero") << QStringList { "--quit-after", "0" } << 0
                                     << QStringList { "host: quit-after reached during the start-up: .*" };
    QTest::newRow("largest_ms") << QStringList { "--report-every=2147483647", "--exit-after", "2147483647",
        "--quit-after=0" } << 0 << QStringList { "host: quit-after reached .*" };
    QTest::newRow("relative_data") << QStringList { "--data", "samples/practice", "--quit-after", "0" } << 0
                                   << QStringList { "host: quit-after reached .*" };
    QTest::newRow("unknown_setting")
        << QStringList { "--setting", "colour=red", "--setting", "scProcess=kxsc-tst-host", "--quit-after",
               "0" }
        << 0
        << QStringList {
               "host: warning: --setting \"colour\" is no key the stand-in platform reads \\(examInfo, "
               "examPaper, examHtml, userFile, userImage, mainProcess, scProcess, taskbarExe, examProcess, "
               "downloadDir, downloadMaxBytes, downloadIdleTimeoutMs\\); set all the same",
               "host: quit-after reached .*"
           };
    QTest::newRow("screenshot_now_upper_case")
        << QStringList { "--screenshot", m_dir.filePath("SHOT.PNG"), "--screenshot-after", "0" } << 0
        << QStringList { "host: window QExamDesktop shown .*", "host: screenshot .*/SHOT\\.PNG saved" };
    // A folder that takes no new files: the line says why, and the run ends with 1.
    QTest::newRow("screenshot_not_saved")
        << QStringList { "--screenshot", "/proc/shot.png", "--screenshot-after", "0" } << 1
        << QStringList { "host: window QExamDesktop shown .*",
               "host: screenshot /proc/shot.png failed: the file cannot be made: .+" };
}

void tst_Host::runs()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, lines);

    const HostRun run = runHost(args, QStringLiteral("xcb"), m_dir.path(), 60000);
    const QString strErr = run.listErrLines.join(QLatin1Char('\n'));
    QVERIFY2(run.nExitCode == code, qPrintable(strErr));
    for (const QString& strLine : lines)
    {
        const QRegularExpression re(QRegularExpression::anchoredPattern(strLine));
        const int nFound = int(std::count_if(run.listErrLines.cbegin(), run.listErrLines.cend(),
            [&re](const QString& strErrLine) { return re.match(strErrLine).hasMatch(); }));
        QVERIFY2(nFound == 1, qPrintable(strLine + QStringLiteral("\nin\n") + strErr));
    }
    // Only the one unknown key is warned about.
    QCOMPARE(run.listErrLines.filter(QRegularExpression(QStringLiteral("^host: warning: "))).size(),
        lines.filter(QStringLiteral("warning")).size());
    if (args.contains(QStringLiteral("--screenshot")))
    {
        // A picture asked for during the start-up waits for the window.
        const int nShown
            = run.listErrLines.indexOf(QRegularExpression(QStringLiteral("^host: window .* shown .*")));
        const int nShot
            = run.listErrLines.indexOf(QRegularExpression(QStringLiteral("^host: screenshot .*")));
        QVERIFY2(nShown >= 0 && nShown < nShot, qPrintable(strErr));
    }
    if (args.contains(QStringLiteral("--screenshot")) && code == 0)
    {
        QImage image(m_dir.filePath(QStringLiteral("SHOT.PNG")), "png");
        QCOMPARE(image.size(), QSize(1920, 1080));
    }
}

QTEST_GUILESS_MAIN(tst_Host)
#include "tst_host.moc"
