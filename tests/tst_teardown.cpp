// A host may tear down by deleting every top-level widget, in whatever order
// it finds them: the window, its parentless pieces (backdrop, page host, paper
// frame, panels), the frames tied to it and the page host's save dialog. No
// order may crash or free anything twice; the sanitizer build checks that.
// The host may also do so while the module waits in a nested event loop (a
// question, the save dialog, the server clock's answer, the pending events at
// the start of a step): the module then ends that step quietly.
// With KX_TEARDOWN_WEB=1 (on a real screen) the pages are real web views.

#include "globalstrings.h"
#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qbasehtmlmgr.h"
#include "qexamwindowbase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

namespace
{

enum class Order
{
    Forward, // as QApplication lists them
    Reverse,
    WindowFirst, // its pieces outlive it
    WindowLast, // it outlives its pieces
};

// Where the module waits when the host deletes everything.
enum class NestedLoop
{
    ExitQuestion,
    HandInAnswer, // the exam-operation object's, before the exit question
    ServerTime,
    SaveDialog,
};

// The host's way out: every top-level widget, one at a time, from a fresh list
// each time, since deleting one may take others with it. pKeep (the box the
// module waits in) stays.
void deleteAllTopLevels(Order order, const QPointer<QWidget>& pWindow, QWidget* pKeep = nullptr)
{
    for (;;)
    {
        QWidgetList listTop = QApplication::topLevelWidgets();
        listTop.removeAll(pKeep);
        if (listTop.isEmpty())
            break;
        QWidget* pVictim = nullptr;
        switch (order)
        {
        case Order::Forward:
            pVictim = listTop.constFirst();
            break;
        case Order::Reverse:
            pVictim = listTop.constLast();
            break;
        case Order::WindowFirst:
            pVictim = pWindow ? pWindow.data() : listTop.constFirst();
            break;
        case Order::WindowLast:
            pVictim = listTop.constFirst() == pWindow && listTop.size() > 1 ? listTop.at(1)
                                                                            : listTop.constFirst();
            break;
        }
        delete pVictim;
        // Let deferred deletions and queued signals of the deleted run between the steps.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A bus object, connected the way the platform's are: the server clock or the
// exam-operation object. Once armed, its next answer first runs a nested
// event loop with fnInside in it.
class NestingDeal : public QObject
{
    Q_OBJECT
public:
    std::function<void()> m_fnInside;

signals:
    void SNLExitExam();
    void SNLShowScore();

public slots:
    qulonglong SLTGetCurServerTime()
    {
        RunInside();
        return 1700000000000ULL;
    }
    bool SLTIsSubmited()
    {
        RunInside();
        return false;
    }
    void SLTHandInPaper() { }
    void SLTSaveAnswer() { }

private:
    void RunInside()
    {
        if (!m_fnInside)
            return;
        const std::function<void()> fnInside = std::exchange(m_fnInside, nullptr);
        QEventLoop loop;
        QTimer::singleShot(0, &loop,
            [&]()
            {
                fnInside();
                loop.quit();
            });
        loop.exec();
    }
};

// Runs fnStep once, on the first modal widget that shows.
class ModalWatch : public QObject
{
public:
    explicit ModalWatch(std::function<void(QWidget*)> fnStep)
        : m_fnStep(std::move(fnStep))
    {
        connect(&m_timer, &QTimer::timeout, this,
            [this]()
            {
                QWidget* pModal = QApplication::activeModalWidget();
                if (!pModal || !pModal->isVisible())
                    return;
                m_timer.stop();
                m_bDone = true;
                m_fnStep(pModal);
            });
        m_timer.start(20);
    }
    bool Done() const { return m_bDone; }

private:
    std::function<void(QWidget*)> m_fnStep;
    QTimer m_timer;
    bool m_bDone = false;
};

// Counts the passes over pending events by an event it posts itself again
// each time (Qt delivers it once a pass); on the n-th pass it runs fnAt.
class PassCounter : public QObject
{
public:
    PassCounter(int nPass, std::function<void()> fnAt)
        : m_nPass(nPass)
        , m_fnAt(std::move(fnAt))
    {
        QCoreApplication::postEvent(this, new QEvent(kPassEvent));
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != kPassEvent)
            return QObject::event(event);
        if (++m_nSeen == m_nPass)
            m_fnAt();
        else
            QCoreApplication::postEvent(this, new QEvent(kPassEvent));
        return true;
    }

private:
    static constexpr QEvent::Type kPassEvent = QEvent::Type(QEvent::User + 17);
    int m_nPass;
    int m_nSeen = 0;
    std::function<void()> m_fnAt;
};

QString processName(const char* pszRole)
{
    return QStringLiteral("kxteardown-%1-%2")
        .arg(QLatin1String(pszRole))
        .arg(QCoreApplication::applicationPid());
}

QStringList journalSince(int nFrom)
{
    return KXStandIn::journalLines().mid(nFrom);
}

QObject* pageBridge()
{
    return QBaseHtmlMgr::m_pDealManager
        ? QBaseHtmlMgr::m_pDealManager->GetPageBridge(GlobalStrings::kPaperPreview)
        : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(NestedLoop)

class tst_Teardown : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deleteTopLevels_data();
    void deleteTopLevels();
    void deletedDuringStartUp_data();
    void deletedDuringStartUp();
    void deletedInNestedLoop_data();
    void deletedInNestedLoop();

private:
    void prepare(const QString& strSample, bool bServerCountDown);
    QWidget* startWindow();

    std::unique_ptr<QTemporaryDir> m_pDir;
};

void tst_Teardown::init()
{
    KXStandIn::setWebPagesEnabled(qEnvironmentVariableIntValue("KX_TEARDOWN_WEB") == 1);
    KXStandIn::resetAll();
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
}

void tst_Teardown::cleanup()
{
    // A failed row may leave windows behind; the next row starts clean.
    while (!QApplication::topLevelWidgets().isEmpty())
        delete QApplication::topLevelWidgets().constFirst();
    KXStandIn::registerDealObject(DEAL_TYPE_SERVER_TIME, nullptr);
    KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, nullptr);
    KXStandIn::resetAll();
    m_pDir.reset();
}

// The sample's data folder, with the countdown as asked and processes of our own.
void tst_Teardown::prepare(const QString& strSample, bool bServerCountDown)
{
    const QString strData = QDir(QStringLiteral(KX_SAMPLES_DIR "/") + strSample).absolutePath();
    KXStandIn::setDataDir(strData);
    if (strSample == QLatin1String("exam"))
    {
        QFile file(strData + QStringLiteral("/json/ExamData/ExamInfo.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        QJsonObject exam = root.value(QStringLiteral("exam")).toObject();
        exam.insert(QStringLiteral("serverCountDown"), bServerCountDown);
        root.insert(QStringLiteral("exam"), exam);
        QFile out(m_pDir->filePath(QStringLiteral("ExamInfo.json")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(out.write(QJsonDocument(root).toJson()) > 0);
        out.close();
        KXStandIn::setSetting(QStringLiteral("examInfo"), out.fileName());
    }
    // Nothing this test starts may end a process of somebody else's.
    for (const char* pszKey : { "mainProcess", "scProcess", "taskbarExe", "examProcess" })
        KXStandIn::setSetting(QString::fromLatin1(pszKey), processName(pszKey));
    KXStandIn::setSetting(QStringLiteral("downloadDir"), m_pDir->filePath(QStringLiteral("Download")));
}

QWidget* tst_Teardown::startWindow()
{
    return QExamWindowBase::GetDesktop(
        { QCoreApplication::applicationFilePath(), QStringLiteral("kxhost,paper01,srv01,1,C1001,A2001") }, 1);
}

void tst_Teardown::deleteTopLevels_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("serverCountDown");
    QTest::addColumn<Order>("order");

    const QList<QPair<const char*, Order>> listOrders { { "forward", Order::Forward },
        { "reverse", Order::Reverse }, { "window first", Order::WindowFirst },
        { "window last", Order::WindowLast } };
    for (const auto& order : listOrders)
    {
        QTest::addRow("exam window, server countdown, %s", order.first) << "exam" << true << order.second;
        // The countdown is then the platform's, made with the window as parent.
        QTest::addRow("exam window, platform countdown, %s", order.first) << "exam" << false << order.second;
        QTest::addRow("practice window, %s", order.first) << "practice" << false << order.second;
    }
}

void tst_Teardown::deleteTopLevels()
{
    QFETCH(QString, sample);
    QFETCH(bool, serverCountDown);
    QFETCH(Order, order);
    prepare(sample, serverCountDown);

    QPointer<QWidget> pWindow(startWindow());
    QVERIFY(pWindow);
    pWindow->show();
    QTest::qWait(200);
    // The page host's save dialog is one of them.
    bool bSaveDialog = false;
    for (QWidget* pTop : QApplication::topLevelWidgets())
        bSaveDialog = bSaveDialog || pTop->inherits("QFileDialog");
    QVERIFY(bSaveDialog);

    deleteAllTopLevels(order, pWindow);
    QVERIFY(!pWindow);
    QTest::qWait(100);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_Teardown::deletedDuringStartUp_data()
{
    QTest::addColumn<QString>("sample");

    QTest::newRow("exam window") << "exam";
    QTest::newRow("practice window") << "practice";
}

// The host deletes everything at the first pass over pending events of the
// start-up, then at the second, and so on, until the start-up ends first.
void tst_Teardown::deletedDuringStartUp()
{
    QFETCH(QString, sample);

    int nPasses = 0;
    for (int nPass = 1;; ++nPass)
    {
        // A start-up that never ends would keep the loop going.
        QVERIFY(nPass <= 100);
        KXStandIn::resetAll();
        prepare(sample, true);

        int nJournalAtDeletion = -1;
        QPointer<QWidget> pReturned;
        {
            PassCounter counter(nPass,
                [&nJournalAtDeletion]()
                {
                    deleteAllTopLevels(Order::Forward, nullptr);
                    nJournalAtDeletion = KXStandIn::journalLines().size();
                });
            pReturned = startWindow();
        }
        if (nJournalAtDeletion < 0)
        {
            // The start-up needed fewer passes: each of them has been tried.
            QVERIFY(pReturned);
            break;
        }
        ++nPasses;
        // Told that there is no window, and nothing more was sent for it.
        QVERIFY2(!pReturned, qPrintable(QStringLiteral("pass %1").arg(nPass)));
        QCOMPARE(journalSince(nJournalAtDeletion), QStringList());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
    // Both start-ups pass over pending events more than once.
    QVERIFY(nPasses > 1);
}

void tst_Teardown::deletedInNestedLoop_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<NestedLoop>("loop");
    QTest::addColumn<bool>("yes"); // the exit question's answer
    QTest::addColumn<QStringList>("sent"); // after the deletion

    // Confirmed: whatever the end step sends without the window still goes out.
    const QStringList listExamEnd { "command 19 21", "command 7", "kill " + processName("scProcess"),
        "kill " + processName("taskbarExe"), "stop 22", "kill " + processName("examProcess") };
    const QStringList listPracticeEnd { "command 10 [6]", "command 7", "kill " + processName("scProcess"),
        "kill " + processName("examProcess") };

    QTest::newRow("exam window, exit question, yes")
        << "exam" << NestedLoop::ExitQuestion << true << listExamEnd;
    QTest::newRow("exam window, exit question, no")
        << "exam" << NestedLoop::ExitQuestion << false << QStringList();
    QTest::newRow("practice window, exit question, yes")
        << "practice" << NestedLoop::ExitQuestion << true << listPracticeEnd;
    QTest::newRow("practice window, exit question, no")
        << "practice" << NestedLoop::ExitQuestion << false << QStringList();
    QTest::newRow("exam window, hand-in answer, yes")
        << "exam" << NestedLoop::HandInAnswer << true << listExamEnd;
    QTest::newRow("practice window, hand-in answer, yes")
        << "practice" << NestedLoop::HandInAnswer << true << listPracticeEnd;
    QTest::newRow("exam window, server time") << "exam" << NestedLoop::ServerTime << false << QStringList();
    QTest::newRow("exam window, save dialog") << "exam" << NestedLoop::SaveDialog << false << QStringList();
    QTest::newRow("practice window, save dialog")
        << "practice" << NestedLoop::SaveDialog << false << QStringList();
}

void tst_Teardown::deletedInNestedLoop()
{
    QFETCH(QString, sample);
    QFETCH(NestedLoop, loop);
    QFETCH(bool, yes);
    QFETCH(QStringList, sent);

    NestingDeal deal;
    if (loop == NestedLoop::ServerTime)
        KXStandIn::registerDealObject(DEAL_TYPE_SERVER_TIME, &deal);
    if (loop == NestedLoop::HandInAnswer)
        KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, &deal);
    prepare(sample, true);
    QPointer<QWidget> pWindow(startWindow());
    QVERIFY(pWindow);
    pWindow->show();
    QTest::qWait(100);

    int nJournal = -1;
    const auto hostDeletesAll = [&pWindow, &nJournal](QWidget* pKeep)
    {
        deleteAllTopLevels(Order::Forward, pWindow, pKeep);
        nJournal = KXStandIn::journalLines().size();
    };
    switch (loop)
    {
    case NestedLoop::HandInAnswer:
        // Deleted before the question: the question still comes, and its answer counts.
        deal.m_fnInside = [&hostDeletesAll]() { hostDeletesAll(nullptr); };
        Q_FALLTHROUGH();
    case NestedLoop::ExitQuestion:
    {
        ModalWatch watch(
            [&](QWidget* pModal)
            {
                auto* pBox = qobject_cast<QMessageBox*>(pModal);
                QVERIFY(pBox);
                hostDeletesAll(pBox);
                const QString strAnswer = yes ? QStringLiteral("是") : QStringLiteral("否");
                for (QAbstractButton* pButton : pBox->buttons())
                {
                    if (pButton->text() == strAnswer)
                        QMetaObject::invokeMethod(pButton, "click", Qt::QueuedConnection);
                }
            });
        // As the platform asks: through the slot's name.
        QVERIFY(QMetaObject::invokeMethod(pWindow, "SLTExitExam"));
        QVERIFY(watch.Done());
        break;
    }
    case NestedLoop::ServerTime:
        deal.m_fnInside = [&hostDeletesAll]() { hostDeletesAll(nullptr); };
        QTRY_VERIFY(nJournal >= 0);
        // Further ticks would come by now.
        QTest::qWait(1200);
        break;
    case NestedLoop::SaveDialog:
    {
        ModalWatch watch(
            [&](QWidget* pModal)
            {
                QVERIFY(pModal->inherits("QFileDialog"));
                hostDeletesAll(nullptr);
            });
        QString strReply = QStringLiteral("<none>");
        QVERIFY(QMetaObject::invokeMethod(pageBridge(), "GetFileSavePath", Qt::DirectConnection,
            Q_RETURN_ARG(QString, strReply), Q_ARG(QString, QStringLiteral("answer.pdf"))));
        QVERIFY(watch.Done());
        QCOMPARE(strReply, QString());
        break;
    }
    }
    QVERIFY(!pWindow);
    QVERIFY(nJournal >= 0);
    QCOMPARE(journalSince(nJournal), sent);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(tst_Teardown)
#include "tst_teardown.moc"
