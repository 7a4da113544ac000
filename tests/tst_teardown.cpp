// A host may tear down by deleting every top-level widget, in whatever order
// it finds them: the window, its parentless pieces (backdrop, page host, paper
// frame, panels), the frames tied to it and the page host's save dialog. No
// order may crash or free anything twice; the sanitizer build checks that.
// With KX_TEARDOWN_WEB=1 (on a real screen) the pages are real web views.

#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qexamwindowbase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{

enum class Order
{
    Forward, // as QApplication lists them
    Reverse,
    WindowFirst, // its pieces outlive it
    WindowLast, // it outlives its pieces
};

} // namespace

Q_DECLARE_METATYPE(Order)

class TstTeardown : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deleteTopLevels_data();
    void deleteTopLevels();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void TstTeardown::init()
{
    KXStandIn::setWebPagesEnabled(qEnvironmentVariableIntValue("KX_TEARDOWN_WEB") == 1);
    KXStandIn::resetAll();
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
}

void TstTeardown::cleanup()
{
    // A failed row may leave windows behind; the next row starts clean.
    while (!QApplication::topLevelWidgets().isEmpty())
        delete QApplication::topLevelWidgets().constFirst();
    KXStandIn::resetAll();
    m_pDir.reset();
}

void TstTeardown::deleteTopLevels_data()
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

void TstTeardown::deleteTopLevels()
{
    QFETCH(QString, sample);
    QFETCH(bool, serverCountDown);
    QFETCH(Order, order);

    const QString strData = QDir(QStringLiteral(KX_SAMPLES_DIR "/") + sample).absolutePath();
    KXStandIn::setDataDir(strData);
    if (sample == QLatin1String("exam"))
    {
        QFile file(strData + QStringLiteral("/json/ExamData/ExamInfo.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        QJsonObject exam = root.value(QStringLiteral("exam")).toObject();
        exam.insert(QStringLiteral("serverCountDown"), serverCountDown);
        root.insert(QStringLiteral("exam"), exam);
        QFile out(m_pDir->filePath(QStringLiteral("ExamInfo.json")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(out.write(QJsonDocument(root).toJson()) > 0);
        out.close();
        KXStandIn::setSetting(QStringLiteral("examInfo"), out.fileName());
    }
    // Nothing this test starts may end a process of somebody else's.
    const QString strSuffix = QString::number(QCoreApplication::applicationPid());
    for (const char* pszKey : { "mainProcess", "scProcess", "taskbarExe", "examProcess" })
        KXStandIn::setSetting(QString::fromLatin1(pszKey), QStringLiteral("kxteardown-") + strSuffix);
    KXStandIn::setSetting(QStringLiteral("downloadDir"), m_pDir->filePath(QStringLiteral("Download")));

    QPointer<QWidget> pWindow(QExamWindowBase::GetDesktop(
        { QCoreApplication::applicationFilePath(), QStringLiteral("kxhost,paper01,srv01,1,C1001,A2001") }, 1));
    QVERIFY(pWindow);
    pWindow->show();
    QTest::qWait(200);
    // The page host's save dialog is one of them.
    bool bSaveDialog = false;
    for (QWidget* pTop : QApplication::topLevelWidgets())
        bSaveDialog = bSaveDialog || pTop->inherits("QFileDialog");
    QVERIFY(bSaveDialog);

    // One at a time, from a fresh list each time: deleting one may take others with it.
    for (;;)
    {
        const QWidgetList listTop = QApplication::topLevelWidgets();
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
            pVictim = listTop.constFirst() == pWindow && listTop.size() > 1 ? listTop.at(1) : listTop.constFirst();
            break;
        }
        delete pVictim;
        // Let deferred deletions and queued signals of the deleted run between the steps.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QVERIFY(!pWindow);
    QTest::qWait(100);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(TstTeardown)
#include "tst_teardown.moc"
