// The practice window on a real screen: it covers the available area with two
// pixels to spare on each side, and its form keeps its title bar and page inset.

#include "practicefixture.h"

#include "qexamdlg.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace PracticeFixture;

class tst_PracticeWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void coversAvailableArea();
    void resizeToDesktop();
    void formLayout();

private:
    static QRect expectedGeometry();
    std::unique_ptr<PracticeData> m_pData;
};

QRect tst_PracticeWindowGeometry::expectedGeometry()
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QRect rcAvailable = QApplication::desktop()->availableGeometry();
    QT_WARNING_POP
    return QRect(-2, -2, rcAvailable.width() + 4, rcAvailable.height() + 4);
}

void tst_PracticeWindowGeometry::init()
{
    KXStandIn::resetAll();
    KXStandIn::setWebPagesEnabled(false);
    m_pData = std::make_unique<PracticeData>();
    m_pData->write(QStringLiteral("造价基础"), true);
}

void tst_PracticeWindowGeometry::cleanup()
{
    m_pData.reset();
    KXStandIn::resetAll();
}

void tst_PracticeWindowGeometry::coversAvailableArea()
{
    // A real screen, not the offscreen platform's fixed 800 x 600.
    QVERIFY(QApplication::primaryScreen());
    QVERIFY(QApplication::primaryScreen()->size() != QSize(800, 600));

    auto pWindow = openWindow(*m_pData);
    QCOMPARE(pWindow->geometry(), expectedGeometry());

    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
    QTRY_COMPARE(pWindow->geometry(), expectedGeometry());
    QCOMPARE(pWindow->frameGeometry(), expectedGeometry());
}

void tst_PracticeWindowGeometry::resizeToDesktop()
{
    auto pWindow = openWindow(*m_pData);
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
    pWindow->setGeometry(100, 120, 640, 480);
    QTRY_COMPARE(pWindow->geometry(), QRect(100, 120, 640, 480));

    pWindow->ResizeToDesktop();
    QTRY_COMPARE(pWindow->geometry(), expectedGeometry());
}

void tst_PracticeWindowGeometry::formLayout()
{
    auto pWindow = openWindow(*m_pData);
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
    QTRY_COMPARE(pWindow->size(), expectedGeometry().size());

    auto* pTitleBar = pWindow->findChild<QGroupBox*>(QStringLiteral("groupBox"));
    auto* pName = pWindow->findChild<QLabel*>(QStringLiteral("examName"));
    auto* pMini = pWindow->findChild<QToolButton*>(QStringLiteral("miniBtn"));
    auto* pExit = pWindow->findChild<QToolButton*>(QStringLiteral("exitBtn"));
    auto* pContent = pWindow->findChild<QWidget*>(QStringLiteral("widget"));
    QVERIFY(pTitleBar && pName && pMini && pExit && pContent);
    auto* pExamDlg = pContent->findChild<QExamDlg*>();
    QVERIFY(pExamDlg);

    // Title bar: inside the 11-pixel margins, 2 more at the top, 50 high at any width.
    QCOMPARE(pTitleBar->geometry(), QRect(11, 13, pWindow->width() - 22, 50));
    QCOMPARE(pName->height(), 25);
    QCOMPARE(pName->x(), 9);
    // The buttons keep to the right end, 15 pixels in, 10 apart.
    QCOMPARE(pExit->size(), QSize(94, 30));
    QCOMPARE(pMini->size(), QSize(94, 30));
    QCOMPARE(pExit->geometry().right() + 1, pTitleBar->width() - 15);
    QCOMPARE(pMini->geometry().right() + 1 + 10, pExit->x());

    // The page fills the rest, inset 100 on the sides and 20 at the top.
    QCOMPARE(pContent->geometry(), QRect(11, 63, pWindow->width() - 22, pWindow->height() - 63 - 11));
    QCOMPARE(pExamDlg->geometry(), QRect(100, 20, pContent->width() - 200, pContent->height() - 20));
}

QTEST_MAIN(tst_PracticeWindowGeometry)
#include "tst_practicewindowgeometry.moc"
