// Where the exam window puts everything on a real screen. The same program runs
// on several screen sizes; the expected places come from the size it sees.

#include "examdesktop_support.h"

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qbackground.h"
#include "qdialogbase.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace
{

// What one screen size gives, as worked out by hand for each size the tests run on.
struct ScreenPlaces
{
    QSize screen;
    QPoint paper; // the paper frame before any shift
    QSize paperSize; // 68 % x 86 % of the screen
    int nTop; // top of the right-hand column
    int nGap; // space between its slots
    int nPerColumn; // link dialogs per column
    int nLinkTop; // top of the link grid
};

const ScreenPlaces kPlaces[] = {
    { { 1920, 1080 }, { 288, 86 }, { 1305, 928 }, 86, 20, 9, 86 },
    { { 1366, 768 }, { 204, 61 }, { 928, 660 }, 61, 5, 6, 61 },
    { { 1280, 720 }, { 192, 57 }, { 870, 619 }, 45, 3, 6, 57 },
    { { 1440, 900 }, { 216, 72 }, { 979, 774 }, 72, 20, 8, 72 },
    { { 1440, 899 }, { 216, 71 }, { 979, 773 }, 71, 5, 8, 71 },
    { { 1200, 750 }, { 180, 60 }, { 816, 645 }, 60, 5, 6, 60 },
    { { 1200, 749 }, { 180, 59 }, { 816, 644 }, 45, 3, 6, 59 },
    // Just high enough for one row of link dialogs, and just too low.
    { { 1024, 112 }, { 153, 8 }, { 696, 96 }, 45, 3, 1, 8 },
    { { 1024, 111 }, { 153, 8 }, { 696, 95 }, 45, 3, 0, 8 },
};

const ScreenPlaces* placesFor(const QSize& screen)
{
    for (const ScreenPlaces& places : kPlaces)
    {
        if (places.screen == screen)
            return &places;
    }
    return nullptr;
}

QList<QDialogBase*> linkDialogs(QWidget* pWindow)
{
    QList<QDialogBase*> listLinks;
    for (QDialogBase* pDialog : pWindow->findChildren<QDialogBase*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (pDialog->GetDialogType() == DLG_TYPE_LINK || pDialog->GetDialogType() == DLG_TYPE_DIR_LINK)
            listLinks << pDialog;
    }
    return listLinks;
}

} // namespace

class tst_ExamDesktopLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void desktop_data();
    void desktop();
    void linkGrid_data();
    void linkGrid();

private:
    const ScreenPlaces* m_pPlaces = nullptr;
    std::unique_ptr<DesktopData> m_pData;
    std::unique_ptr<TestDesktop> m_pDesktop;
    std::unique_ptr<LinkObjects> m_pLinks;
};

void tst_ExamDesktopLayout::initTestCase()
{
    const QSize screen = QApplication::primaryScreen()->geometry().size();
    m_pPlaces = placesFor(screen);
    QVERIFY2(m_pPlaces,
        qPrintable(QStringLiteral("no expected places for a %1 x %2 screen")
                       .arg(screen.width())
                       .arg(screen.height())));
}

void tst_ExamDesktopLayout::init()
{
    KXStandIn::resetAll();
    KXStandIn::setWebPagesEnabled(false);
    m_pData = std::make_unique<DesktopData>();
    QVERIFY(m_pData->isValid());
    m_pLinks = std::make_unique<LinkObjects>();
}

void tst_ExamDesktopLayout::cleanup()
{
    m_pDesktop.reset();
    deleteAllWindows();
    KXStandIn::resetAll();
    m_pLinks.reset();
    m_pData.reset();
}

void tst_ExamDesktopLayout::desktop_data()
{
    QTest::addColumn<bool>("userDlg");
    QTest::addColumn<bool>("oprtDlg");
    QTest::addColumn<bool>("videoDlg");
    QTest::addColumn<bool>("layoutVideoDlg");

    QTest::newRow("both panels, video laid out") << true << true << true << true;
    QTest::newRow("both panels, video not laid out") << true << true << true << false;
    QTest::newRow("user panel only") << true << false << true << true;
    QTest::newRow("hand-in panel only") << false << true << false << false;
    QTest::newRow("no panels, no video") << false << false << false << false;
}

void tst_ExamDesktopLayout::desktop()
{
    QFETCH(bool, userDlg);
    QFETCH(bool, oprtDlg);
    QFETCH(bool, videoDlg);
    QFETCH(bool, layoutVideoDlg);
    const ScreenPlaces& places = *m_pPlaces;
    const int nWidth = places.screen.width();
    const int nHeight = places.screen.height();

    SceneSetup setup;
    setup.bUserDlg = userDlg;
    setup.bOprtDlg = oprtDlg;
    setup.bVideoDlg = videoDlg;
    setup.bLayoutVideoDlg = layoutVideoDlg;
    m_pData->prepare(setup);
    m_pDesktop = std::make_unique<TestDesktop>();
    m_pDesktop->Initialize({ "host", "a,b,c,1" });
    m_pDesktop->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDesktop.get()));

    // The title bar across the top, over the backdrop.
    QCOMPARE(m_pDesktop->pos(), QPoint(0, 0));
    QCOMPARE(m_pDesktop->width(), nWidth);
    const QList<QBackground*> listBackdrops = m_pDesktop->findChildren<QBackground*>();
    QVERIFY(listBackdrops.isEmpty());
    QBackground* pBackdrop = nullptr;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
    {
        if (auto* pFound = qobject_cast<QBackground*>(pWidget))
            pBackdrop = pFound;
    }
    QVERIFY(pBackdrop);
    QVERIFY(pBackdrop->isVisible());
    QCOMPARE(pBackdrop->geometry(), QRect(0, 0, nWidth, nHeight - 40));

    // The paper frame, shifted right when there is no hand-in column.
    QDialogBase* pPaper = paperFrame();
    QVERIFY(pPaper);
    QVERIFY(pPaper->isVisible());
    QCOMPARE(pPaper->size(), places.paperSize);
    QCOMPARE(pPaper->pos(), places.paper + QPoint(oprtDlg ? 0 : 30, 0));

    // The right-hand column: fixed slots, whichever panels there are.
    const int nLeft = nWidth - 200;
    QCOMPARE(m_pDesktop->m_pOprtFrame != nullptr, oprtDlg);
    if (oprtDlg)
    {
        QVERIFY(m_pDesktop->m_pOprtFrame->isVisible());
        QCOMPARE(m_pDesktop->m_pOprtFrame->pos(), QPoint(nLeft, places.nTop));
        QCOMPARE(m_pDesktop->m_pOprtFrame->size(), QSize(160, 180));
    }
    QCOMPARE(m_pDesktop->m_pUserFrame != nullptr, userDlg);
    if (userDlg)
    {
        QVERIFY(m_pDesktop->m_pUserFrame->isVisible());
        QCOMPARE(m_pDesktop->m_pUserFrame->pos(), QPoint(nLeft, places.nTop + 220 + places.nGap));
        QCOMPARE(m_pDesktop->m_pUserFrame->size(), QSize(160, 180));
    }

    const QList<QDialogBase*> listVideo = dialogsOfType(m_pDesktop.get(), DLG_TYPE_VIDEO);
    QCOMPARE(listVideo.size(), videoDlg ? 1 : 0);
    if (videoDlg)
    {
        QDialogBase* pVideo = listVideo.first();
        QVERIFY(!pVideo->isVisible());
        const QPoint videoSlot(nLeft, places.nTop + 2 * (220 + places.nGap) - 3);
        if (layoutVideoDlg)
            QCOMPARE(pVideo->pos(), videoSlot);
        else
            QVERIFY(pVideo->pos() != videoSlot);

        // Laid out again while shown: with the flag it goes back to its slot and
        // out of sight; without it the layout leaves it alone.
        const QPoint elsewhere(nLeft - 300, 300);
        pVideo->move(elsewhere);
        pVideo->show();
        QVERIFY(QTest::qWaitForWindowExposed(pVideo));
        m_pDesktop->LayoutExamDesktop();
        QCOMPARE(pVideo->isVisible(), !layoutVideoDlg);
        QCOMPARE(pVideo->pos(), layoutVideoDlg ? videoSlot : elsewhere);
    }
}

void tst_ExamDesktopLayout::linkGrid_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("no link objects") << 0;
    QTest::newRow("one link object") << 1;
    QTest::newRow("ten link objects") << 10;
    QTest::newRow("nineteen link objects") << 19;
}

void tst_ExamDesktopLayout::linkGrid()
{
    QFETCH(int, count);
    const ScreenPlaces& places = *m_pPlaces;

    for (int nIndex = 0; nIndex < count; ++nIndex)
        m_pLinks->add(
            QStringLiteral("L%1").arg(nIndex), nIndex % 3 == 1 ? QVariant("VEQ_DirLink") : QVariant());
    KXStandIn::setLinkQueryReply(m_pLinks->reply());
    m_pData->prepare(SceneSetup());
    m_pDesktop = std::make_unique<TestDesktop>();
    m_pDesktop->Initialize({ "host", "a,b,c,1" });
    m_pDesktop->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDesktop.get()));

    const QList<QDialogBase*> listLinks = linkDialogs(m_pDesktop.get());
    QCOMPARE(listLinks.size(), count);
    for (int nIndex = 0; nIndex < count; ++nIndex)
    {
        QDialogBase* pLink = listLinks.at(nIndex);
        QCOMPARE(pLink->windowTitle(), QStringLiteral("L%1").arg(nIndex));
        if (places.nPerColumn == 0)
        {
            // Not one row fits: they stay hidden.
            QVERIFY(!pLink->isVisible());
            continue;
        }
        QVERIFY(pLink->isVisible());
        const int nColumn = nIndex / places.nPerColumn;
        const int nRow = nIndex % places.nPerColumn;
        QCOMPARE(pLink->pos(), QPoint(74 * nColumn, places.nLinkTop + 103 * nRow));
    }

    if (places.screen == QSize(1920, 1080) && count == 10)
    {
        // Nine to a column: the first nine down the left edge, the tenth beside them.
        const int nTops[] = { 86, 189, 292, 395, 498, 601, 704, 807, 910 };
        for (int nIndex = 0; nIndex < 9; ++nIndex)
            QCOMPARE(listLinks.at(nIndex)->pos(), QPoint(0, nTops[nIndex]));
        QCOMPARE(listLinks.at(9)->pos(), QPoint(74, 86));
    }
}

QTEST_MAIN(tst_ExamDesktopLayout)
#include "tst_examdesktop_layout.moc"
