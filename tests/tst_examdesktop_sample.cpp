// The sample exam as the demo host opens it: the whole exam window on a real
// screen, with the web page of the paper.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "qbackground.h"
#include "qcountdown.h"
#include "qdialogbase.h"
#include "qexamdlg.h"
#include "qexamwindowbase.h"
#include "quserdlg.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace
{

template <typename T> QList<T*> allWidgetsOf()
{
    QList<T*> listFound;
    for (QWidget* pWidget : QApplication::allWidgets())
    {
        if (auto* pTyped = qobject_cast<T*>(pWidget))
            listFound << pTyped;
    }
    return listFound;
}

QWidget* webView(QWidget* pIn)
{
    for (QWidget* pWidget : pIn->findChildren<QWidget*>())
    {
        if (pWidget->inherits("QWebEngineView"))
            return pWidget;
    }
    return nullptr;
}

} // namespace

class tst_ExamDesktopSample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everythingVisible();

private:
    std::unique_ptr<QWidget> m_pWindow;
};

void tst_ExamDesktopSample::initTestCase()
{
    KXStandIn::setDataDir(QDir(QStringLiteral(KX_SAMPLES_DIR "/exam")).absolutePath());
    KXStandIn::resetAll();
}

void tst_ExamDesktopSample::cleanupTestCase()
{
    m_pWindow.reset();
    for (QBackground* pBackdrop : allWidgetsOf<QBackground>())
        delete pBackdrop;
    KXStandIn::resetAll();
}

void tst_ExamDesktopSample::everythingVisible()
{
    // What the demo host passes: its own path, then the start argument.
    m_pWindow.reset(QExamWindowBase::GetDesktop(
        { QCoreApplication::applicationFilePath(), "kxhost,paper01,srv01,1,C1001,A2001" }, 1));
    QVERIFY(m_pWindow);
    QVERIFY(m_pWindow->inherits("QExamDesktop"));
    m_pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pWindow.get()));
    const QSize screen(1920, 1080);
    QCOMPARE(QApplication::primaryScreen()->geometry().size(), screen);

    // Title bar over the backdrop.
    QCOMPARE(m_pWindow->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(m_pWindow->width(), screen.width());
    auto* pExit = m_pWindow->findChild<QWidget*>("exitBtn");
    QVERIFY(pExit && pExit->isVisible());
    const QList<QBackground*> listBackdrops = allWidgetsOf<QBackground>();
    QCOMPARE(listBackdrops.size(), 1);
    QVERIFY(listBackdrops.first()->isVisible());
    QCOMPARE(listBackdrops.first()->geometry(), QRect(0, 0, 1920, 1040));

    // The paper frame with the sample page loaded in it.
    QDialogBase* pPaper = nullptr;
    for (QDialogBase* pDialog : allWidgetsOf<QDialogBase>())
    {
        if (pDialog->GetDialogType() == DLG_TYPE_EXAM_PAPER)
            pPaper = pDialog;
    }
    QVERIFY(pPaper);
    QVERIFY(pPaper->isVisible());
    QCOMPARE(pPaper->geometry(), QRect(288, 86, 1305, 928));
    auto* pHost = pPaper->findChild<QExamDlg*>();
    QVERIFY(pHost && pHost->isVisible());
    QWidget* pView = webView(pHost);
    QVERIFY(pView);
    QVERIFY(pView->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(pView->property("title").toString(), QStringLiteral("试卷预览"), 30000);

    // Both side panels, the hand-in panel with a running server-timed countdown.
    const QList<QUserDlg*> listUsers = allWidgetsOf<QUserDlg>();
    QCOMPARE(listUsers.size(), 1);
    QVERIFY(listUsers.first()->isVisible());
    const QList<QCountDown*> listCountdowns = allWidgetsOf<QCountDown>();
    QCOMPARE(listCountdowns.size(), 1);
    QCountDown* pCountDown = listCountdowns.first();
    QVERIFY(pCountDown->isVisible());
    auto* pHour = pCountDown->findChild<QLabel*>("labelHour");
    auto* pSecond = pCountDown->findChild<QLabel*>("labelSecond");
    QVERIFY(pHour && pSecond);
    QTRY_COMPARE(pHour->text(), QStringLiteral("01"));
    const QString strSecond = pSecond->text();
    QTRY_VERIFY_WITH_TIMEOUT(pSecond->text() != strSecond, 5000);

    // The link dialogs down the left edge.
    int nLinks = 0;
    for (QDialogBase* pDialog : m_pWindow->findChildren<QDialogBase*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (pDialog->GetDialogType() != DLG_TYPE_LINK && pDialog->GetDialogType() != DLG_TYPE_DIR_LINK)
            continue;
        QVERIFY(pDialog->isVisible());
        QCOMPARE(pDialog->pos(), QPoint(0, 86 + 103 * nLinks));
        ++nLinks;
    }
    QVERIFY2(nLinks >= 2, qPrintable(QString::number(nLinks)));
}

int main(int argc, char** argv)
{
    // The web page needs this before the application exists, as in the demo host.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_ExamDesktopSample test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_examdesktop_sample.moc"
