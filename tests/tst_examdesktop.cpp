// The exam window: its title-bar form, its start-up, the exit confirmation, the
// end of the exam by every route, the link dialogs and what happens when the
// platform leaves out an object.

#include "examdesktop_support.h"

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "kxstandinpage.h"
#include "qbackground.h"
#include "qbasedealmgr.h"
#include "qcountdown.h"
#include "qcountdowndlg.h"
#include "qdealbase.h"
#include "qdialogbase.h"
#include "qexamdlg.h"
#include "qglobaldata.h"
#include "qprocessmonitor.h"
#include "qsubmitdlg.h"
#include "quserdlg.h"
#include "ui_qexamdesktop.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace
{

// The exam-operation object of the platform, with a hand-in state the test sets.
class FakeExamOprt : public QDealBase
{
    Q_OBJECT
public:
    FakeExamOprt()
        : QDealBase(DEAL_TYPE_EXAM_OPRT)
    {
    }
    bool m_bSubmited = false;
    int m_nAsked = 0;

signals:
    void SNLExitExam();
    void SNLShowScore();

public slots:
    bool SLTIsSubmited()
    {
        ++m_nAsked;
        return m_bSubmited;
    }
    void SLTHandInPaper() { }
    void SLTSaveAnswer() { }
};

// A server clock that stands still, so that what a countdown shows is known.
class FixedClock : public QDealBase
{
    Q_OBJECT
public:
    FixedClock()
        : QDealBase(DEAL_TYPE_SERVER_TIME)
    {
    }
    qulonglong m_ullNow = 0;

public slots:
    qulonglong SLTGetCurServerTime() { return m_ullNow; }
};

// Reaches the window's private helper without widening the class: naming a
// private member in an explicit instantiation is allowed.
struct SoftIdArrayTag
{
    using type = QJsonArray (QExamDesktop::*)(const QString&);
    friend type privateMember(SoftIdArrayTag);
};
template <typename Tag, typename Tag::type pMember> struct PrivateMember
{
    friend typename Tag::type privateMember(Tag) { return pMember; }
};
template struct PrivateMember<SoftIdArrayTag, &QExamDesktop::GetSoftIdArray>;

QStringList expectedEndSequence(const DesktopData& data)
{
    return { "command 19 21", "command 7", "kill " + data.m_strSc, "kill " + data.m_strTaskbar, "stop 22",
        "mark close QExamDesktop", "kill " + data.m_strExam };
}

QStringList countdownDigits(QWidget* pCountDown)
{
    QStringList listDigits;
    for (const char* pszName : { "labelHour", "labelMinute", "labelSecond" })
    {
        auto* pLabel = pCountDown->findChild<QLabel*>(QString::fromLatin1(pszName));
        listDigits << (pLabel ? pLabel->text() : QStringLiteral("?"));
    }
    return listDigits;
}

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

} // namespace

class tst_ExamDesktop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formWidgets_data();
    void formWidgets();
    void formGrid_data();
    void formGrid();
    void formExitPalette_data();
    void formExitPalette();
    void formObjectName();
    void formStretch();

    void constructorRegisters();
    void courseRecord_data();
    void courseRecord();
    void startUpBuildsWindow();

    void exitConfirmation_data();
    void exitConfirmation();
    void endSequence_data();
    void endSequence();
    void endStepWithoutBus();

    void linkDialogKinds_data();
    void linkDialogKinds();
    void missingPlatformObjects_data();
    void missingPlatformObjects();
    void countdown_data();
    void countdown();

    void backExercise_data();
    void backExercise();
    void backDesktopButton();
    void softIdArray_data();
    void softIdArray();
    void videoWindowHeight_data();
    void videoWindowHeight();

private:
    TestDesktop* start(const SceneSetup& setup, const QStringList& listParams = { "host", "a,b,c,1" });
    QObject* titleChild(const QString& strName) const;

    std::unique_ptr<DesktopData> m_pData;
    std::unique_ptr<TestDesktop> m_pDesktop;
    std::unique_ptr<FakeExamOprt> m_pExamOprt;
    std::unique_ptr<FixedClock> m_pClock;
    std::unique_ptr<LinkObjects> m_pLinks;
};

void tst_ExamDesktop::init()
{
    KXStandIn::resetAll();
    KXStandIn::setWebPagesEnabled(false);
    m_pData = std::make_unique<DesktopData>();
    QVERIFY(m_pData->isValid());
    m_pExamOprt = std::make_unique<FakeExamOprt>();
    m_pClock = std::make_unique<FixedClock>();
    m_pLinks = std::make_unique<LinkObjects>();
}

void tst_ExamDesktop::cleanup()
{
    m_pDesktop.reset();
    deleteAllWindows();
    KXStandIn::resetAll();
    m_pExamOprt.reset();
    m_pClock.reset();
    m_pLinks.reset();
    m_pData.reset();
}

TestDesktop* tst_ExamDesktop::start(const SceneSetup& setup, const QStringList& listParams)
{
    m_pData->prepare(setup);
    m_pDesktop = std::make_unique<TestDesktop>();
    m_pDesktop->Initialize(listParams);
    return m_pDesktop.get();
}

QObject* tst_ExamDesktop::titleChild(const QString& strName) const
{
    return m_pDesktop ? m_pDesktop->findChild<QObject*>(strName) : nullptr;
}

// ---- the title-bar form ------------------------------------------------------------

void tst_ExamDesktop::formWidgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("font"); // the family set, nothing else
    QTest::addColumn<bool>("handCursor");

    const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTest::newRow("groupBox") << "groupBox"
                              << "QGroupBox" << QSize(0, 40) << QSize(QWIDGETSIZE_MAX, 40)
                              << "background:rgb(0,0,0,70%);border: 0px solid;" << QString() << false
                              << false;
    QTest::newRow("label_logo") << "label_logo"
                                << "QLabel" << QSize(24, 24) << QSize(24, 24) << "background:transparent;"
                                << QString() << false << false;
    QTest::newRow("name_label") << "name_label"
                                << "QLabel" << QSize(220, 16) << QSize(220, 16)
                                << QStringLiteral("background:transparent;color: rgb(255, 255, "
                                                  "255);font-family:微软雅黑;font-size:15px;")
                                << QStringLiteral("Velmora实训教学平台") << true << false;
    QTest::newRow("ChangeMacBtn")
        << "ChangeMacBtn"
        << "QPushButton" << QSize(55, 30) << unbounded
        << QStringLiteral(
               "QPushButton\n{\nbackground-color: transparent;\ncolor: rgb(255, 255, 255);\n"
               "font-family:微软雅黑;font-size:12px;\n}\nQPushButton:pressed\n{\n    padding-left:2px;\n"
               "    padding-top:2px;\n}\nQToolTip {\n\t\tbackground-color: white;\n\t\tborder: 1px solid "
               "#333333;\n        color: black;\n};")
        << QStringLiteral("换机操作") << true << true;
    QTest::newRow("ChangeMacIconBtn")
        << "ChangeMacIconBtn"
        << "QToolButton" << QSize(0, 5) << QSize(16, 10)
        << "color: rgb(255, 255, 255);\nbackground-color: transparent;" << QString() << false << true;
    QTest::newRow("gobackBtn") << "gobackBtn"
                               << "QToolButton" << QSize(126, 40) << QSize(126, 40)
                               << QStringLiteral(
                                      "QToolButton{\npadding-left: 10px;\nbackground-color:transparent;\n"
                                      "color:white;\nfont-family:微软雅黑;font-size:12px;\n}\n"
                                      "QToolButton:hover{\nbackground-color:rgba(255,255,255,20%);\n}")
                               << QStringLiteral(" 切换回我的桌面") << true << true;
    QTest::newRow("exitBtn") << "exitBtn"
                             << "QToolButton" << QSize(80, 40) << QSize(80, 40)
                             << QStringLiteral(
                                    "QToolButton{\npadding-left: 10px;\nbackground-color:transparent;\n"
                                    "color:white;\nfont-family:微软雅黑;font-size:12px;\n\n}\n"
                                    "QToolButton:hover{\nbackground-color:rgba(255,255,255,20%);\n}")
                             << QStringLiteral(" 退出") << true << true;
}

void tst_ExamDesktop::formWidgets()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QString, styleSheet);
    QFETCH(QString, text);
    QFETCH(bool, font);
    QFETCH(bool, handCursor);

    QMainWindow window;
    Ui::QExamDesktop ui;
    ui.setupUi(&window);

    auto* pWidget = window.findChild<QWidget*>(name);
    QVERIFY(pWidget);
    QCOMPARE(QString::fromLatin1(pWidget->metaObject()->className()), className);
    QCOMPARE(pWidget->parentWidget(), name == "groupBox" ? ui.centralWidget : ui.groupBox);
    QCOMPARE(pWidget->minimumSize(), minimum);
    QCOMPARE(pWidget->maximumSize(), maximum);
    QCOMPARE(pWidget->styleSheet(), styleSheet);
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        QCOMPARE(pLabel->text(), text);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        QCOMPARE(pButton->text(), text);
    else
        QCOMPARE(static_cast<QGroupBox*>(pWidget)->title(), text);

    if (font)
    {
        QCOMPARE(pWidget->font().family(), QStringLiteral("微软雅黑"));
        QCOMPARE(pWidget->font().resolve(), uint(QFont::FamilyResolved));
    }
    else
    {
        QCOMPARE(pWidget->font().resolve() & QFont::FamilyResolved, 0u);
    }
    QCOMPARE(pWidget->testAttribute(Qt::WA_SetCursor), handCursor);
    if (handCursor)
        QCOMPARE(pWidget->cursor().shape(), Qt::PointingHandCursor);
}

void tst_ExamDesktop::formGrid_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name"); // empty: a spacer
    QTest::addColumn<int>("column");
    QTest::addColumn<QSize>("spacerHint");
    QTest::addColumn<int>("spacerPolicy");

    // The items in the form's own order; the columns put them where they show.
    QTest::newRow("0 logo and name") << 0 << "horizontalLayout" << 0 << QSize() << -1;
    QTest::newRow("1 fixed spacer") << 1 << QString() << 4 << QSize(20, 40) << int(QSizePolicy::Fixed);
    QTest::newRow("2 ChangeMacBtn") << 2 << "ChangeMacBtn" << 2 << QSize() << -1;
    QTest::newRow("3 stretching spacer")
        << 3 << QString() << 1 << QSize(755, 40) << int(QSizePolicy::Expanding);
    QTest::newRow("4 exitBtn") << 4 << "exitBtn" << 7 << QSize() << -1;
    QTest::newRow("5 ChangeMacIconBtn") << 5 << "ChangeMacIconBtn" << 3 << QSize() << -1;
    QTest::newRow("6 gobackBtn") << 6 << "gobackBtn" << 5 << QSize() << -1;
    QTest::newRow("7 end spacer") << 7 << QString() << 6 << QSize(2, 20) << int(QSizePolicy::Fixed);
}

void tst_ExamDesktop::formGrid()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(QSize, spacerHint);
    QFETCH(int, spacerPolicy);

    QMainWindow window;
    Ui::QExamDesktop ui;
    ui.setupUi(&window);
    QCOMPARE(window.centralWidget(), ui.centralWidget);
    QCOMPARE(ui.gridLayout->count(), 8);
    QCOMPARE(ui.gridLayout->spacing(), 0);
    QCOMPARE(ui.gridLayout->contentsMargins(), QMargins(30, 0, 0, 0));
    QCOMPARE(ui.horizontalLayout_2->spacing(), 0);
    QCOMPARE(ui.horizontalLayout_2->contentsMargins(), QMargins(0, 0, 0, 0));

    int nRow = -1, nColumn = -1, nRowSpan = 0, nColumnSpan = 0;
    ui.gridLayout->getItemPosition(index, &nRow, &nColumn, &nRowSpan, &nColumnSpan);
    QCOMPARE(nRow, 1);
    QCOMPARE(nColumn, column);
    QCOMPARE(nRowSpan, 1);
    QCOMPARE(nColumnSpan, 1);

    QLayoutItem* pItem = ui.gridLayout->itemAt(index);
    if (name.isEmpty())
    {
        QSpacerItem* pSpacer = pItem->spacerItem();
        QVERIFY(pSpacer);
        QCOMPARE(pSpacer->sizeHint(), spacerHint);
        QCOMPARE(int(pSpacer->sizePolicy().horizontalPolicy()), spacerPolicy);
        QCOMPARE(pSpacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    }
    else if (pItem->layout())
    {
        QCOMPARE(pItem->layout()->objectName(), name);
        QCOMPARE(pItem->layout()->spacing(), 10);
        QCOMPARE(pItem->layout()->itemAt(0)->widget(), ui.label_logo);
        QCOMPARE(pItem->layout()->itemAt(1)->widget(), ui.name_label);
    }
    else
    {
        QVERIFY(pItem->widget());
        QCOMPARE(pItem->widget()->objectName(), name);
    }
}

void tst_ExamDesktop::formExitPalette_data()
{
    QTest::addColumn<int>("group");
    const QPair<const char*, QPalette::ColorGroup> groups[] = { { "active", QPalette::Active },
        { "inactive", QPalette::Inactive }, { "disabled", QPalette::Disabled } };
    for (const auto& group : groups)
        QTest::newRow(group.first) << int(group.second);
}

void tst_ExamDesktop::formExitPalette()
{
    QFETCH(int, group);
    const auto eGroup = QPalette::ColorGroup(group);

    QMainWindow window;
    Ui::QExamDesktop ui;
    ui.setupUi(&window);
    const QPalette palette = ui.exitBtn->palette();
    for (QPalette::ColorRole eRole : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
    {
        QCOMPARE(palette.brush(eGroup, eRole).color(), QColor(255, 255, 255, 255));
        QCOMPARE(palette.brush(eGroup, eRole).style(), Qt::SolidPattern);
    }
    for (QPalette::ColorRole eRole : { QPalette::Button, QPalette::Base, QPalette::Window })
    {
        QCOMPARE(palette.brush(eGroup, eRole).color(), QColor(0, 0, 0, 0));
        QCOMPARE(palette.brush(eGroup, eRole).style(), Qt::SolidPattern);
    }
    QCOMPARE(palette.brush(eGroup, QPalette::PlaceholderText).color(), QColor(255, 255, 255, 128));
    QCOMPARE(palette.brush(eGroup, QPalette::PlaceholderText).style(), Qt::NoBrush);

    // The rest of what only the buttons and labels carry.
    QCOMPARE(ui.exitBtn->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(ui.exitBtn->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(ui.exitBtn->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(ui.gobackBtn->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(ui.gobackBtn->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(ui.gobackBtn->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(ui.gobackBtn->contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(ui.groupBox->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(ui.groupBox->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(ui.ChangeMacIconBtn->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(ui.ChangeMacIconBtn->layoutDirection(), Qt::LeftToRight);
    QVERIFY(!ui.ChangeMacIconBtn->isCheckable());
    QCOMPARE(ui.ChangeMacIconBtn->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(ui.ChangeMacIconBtn->autoRaise());
    QCOMPARE(ui.ChangeMacIconBtn->arrowType(), Qt::DownArrow);
    QVERIFY(ui.label_logo->hasScaledContents());
    QCOMPARE(ui.label_logo->alignment(), Qt::AlignCenter);
    QCOMPARE(ui.name_label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(ui.ChangeMacBtn->toolTip(),
        QStringLiteral("<html><head/><body><p line-height:20px>本场考试中，当使用的电脑出现<br/>"
                       "问题不可继续作答时，可将未作<br/>答完成的工程文件导到另一台电<br/>脑继续作答。</p>"
                       "</body></html>"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora实训教学平台"));
    // The tab order follows the form's order of buttons.
    QCOMPARE(ui.ChangeMacBtn->nextInFocusChain(), ui.exitBtn);
    QCOMPARE(ui.exitBtn->nextInFocusChain(), ui.ChangeMacIconBtn);
    QCOMPARE(ui.ChangeMacIconBtn->nextInFocusChain(), ui.gobackBtn);
}

void tst_ExamDesktop::formObjectName()
{
    QMainWindow named;
    named.setObjectName("hostWindow");
    Ui::QExamDesktop uiNamed;
    uiNamed.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("hostWindow"));
    QCOMPARE(named.size(), QSize(847, 40));

    QExamDesktop desktop(QStringList(), nullptr);
    QCOMPARE(desktop.objectName(), QStringLiteral("QExamDesktop"));
}

void tst_ExamDesktop::formStretch()
{
    QMainWindow window;
    Ui::QExamDesktop ui;
    ui.setupUi(&window);
    window.resize(1600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(ui.groupBox->height(), 40);
    QCOMPARE(ui.groupBox->width(), 1600);
    // The left group stays 30 pixels in, the exit button at the right edge.
    QCOMPARE(ui.label_logo->x(), 30);
    QCOMPARE(ui.exitBtn->geometry().right(), ui.groupBox->width() - 1);
    QCOMPARE(ui.name_label->x(), 30 + 24 + 10);
}

// ---- construction and start-up -------------------------------------------------------

void tst_ExamDesktop::constructorRegisters()
{
    const QByteArray baBefore = qgetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    {
        QExamDesktop desktop(QStringList { "host", "a,b,c,1" }, nullptr);
        QCOMPARE(QGlobalData::Instance()->GetGlobalPtrByType(GLOBAL_PTR_DESKTOP), &desktop);
        QCOMPARE(qgetenv("QTWEBENGINE_REMOTE_DEBUGGING"), QByteArray(KX_EXPECTED_DEBUG_PORT));
        QCOMPARE(desktop.qt_metacast("QExamWindowBase"),
            static_cast<void*>(static_cast<QExamWindowBase*>(&desktop)));
        // Nothing is built before the start-up.
        QVERIFY(!QBaseDealMgr::m_pDealManager);
        QVERIFY(desktop.findChildren<QDialogBase*>().isEmpty());
    }
    if (!baBefore.isNull())
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", baBefore);
}

void tst_ExamDesktop::courseRecord_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("courseId");
    QTest::addColumn<QString>("actionId");

    QTest::newRow("one string, six fields") << QStringList { "a,b,c,1,C1,A1" } << "C1"
                                            << "A1";
    QTest::newRow("two strings, five fields") << QStringList { "x", "a,b,c,2,C1" } << "C1" << QString();
    QTest::newRow("two strings, six fields") << QStringList { "x", "a,b,c,2,C1,A1" } << "C1"
                                             << "A1";
    QTest::newRow("two strings, empty course") << QStringList { "x", "a,b,c,2,,A1" } << QString() << "A1";
    QTest::newRow("three strings") << QStringList { "x", "a,b,c,1,C1,A1", "y" } << QString() << QString();
    QTest::newRow("seven fields") << QStringList { "x", "a,b,c,1,C1,A1,Z" } << QString() << QString();
    QTest::newRow("four fields") << QStringList { "x", "a,b,c,1" } << QString() << QString();
}

void tst_ExamDesktop::courseRecord()
{
    QFETCH(QStringList, params);
    QFETCH(QString, courseId);
    QFETCH(QString, actionId);

    SceneSetup setup;
    setup.links = QJsonArray { QJsonObject { { "name", QStringLiteral("造价软件") } },
        QJsonObject { { "name", QStringLiteral("直达") }, { "property", "VEQ_DirLink" } },
        QJsonObject { { "name", QStringLiteral("计价软件") } } };
    m_pData->prepare(setup);
    m_pDesktop = std::make_unique<TestDesktop>();
    QSignalSpy windowSpy(m_pDesktop.get(), SIGNAL(SNLRefreshData(QJsonObject)));

    // Listen to the link dialogs once they exist and before the record goes out.
    std::vector<std::unique_ptr<QSignalSpy>> dialogSpies;
    m_pDesktop->m_fnAfterBuild = [&]()
    {
        for (QDialogBase* pDialog : dialogsOfType(m_pDesktop.get(), DLG_TYPE_LINK))
            dialogSpies.push_back(std::make_unique<QSignalSpy>(pDialog, SIGNAL(SNLRefreshData(QJsonObject))));
        QCOMPARE(windowSpy.count(), 0);
    };
    m_pDesktop->Initialize(params);

    const QJsonObject expected { { "courseId", courseId }, { "actionId", actionId } };
    QCOMPARE(windowSpy.count(), 1);
    QCOMPARE(windowSpy.at(0).at(0).toJsonObject(), expected);
    QCOMPARE(int(dialogSpies.size()), 2);
    for (const auto& pSpy : dialogSpies)
    {
        QCOMPARE(pSpy->count(), 1);
        QCOMPARE(pSpy->at(0).at(0).toJsonObject(), expected);
    }
}

void tst_ExamDesktop::startUpBuildsWindow()
{
    SceneSetup setup;
    setup.links = QJsonArray { QJsonObject { { "name", "L1" } } };
    TestDesktop* pDesktop = start(setup);
    const QSize screen = QApplication::primaryScreen()->geometry().size();
    QCOMPARE(screen, QSize(800, 600)); // the offscreen platform's screen

    QCOMPARE(pDesktop->m_pWindow, static_cast<QWidget*>(pDesktop));
    QCOMPARE(pDesktop->m_nScreenWidth, screen.width());
    QCOMPARE(pDesktop->m_nScreenHeight, screen.height());
    // The host shows the window, not the start-up.
    QVERIFY(!pDesktop->isVisible());

    // The title bar.
    QCOMPARE(pDesktop->windowFlags() & ~Qt::Window, Qt::WindowFlags(Qt::FramelessWindowHint));
    QVERIFY(pDesktop->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(pDesktop->minimumWidth(), screen.width());
    QCOMPARE(pDesktop->maximumWidth(), screen.width());
    QCOMPARE(pDesktop->pos(), QPoint(0, 0));
    QVERIFY(qobject_cast<QWidget*>(titleChild("gobackBtn"))->isHidden());
    QVERIFY(qobject_cast<QWidget*>(titleChild("ChangeMacBtn"))->isHidden());
    QVERIFY(qobject_cast<QWidget*>(titleChild("ChangeMacIconBtn"))->isHidden());
    QVERIFY(!qobject_cast<QWidget*>(titleChild("exitBtn"))->isHidden());
    QVERIFY(!qobject_cast<QWidget*>(titleChild("label_logo"))->isHidden());
    QVERIFY(!qobject_cast<QWidget*>(titleChild("name_label"))->isHidden());

    // The backdrop, made without a parent.
    const QList<QBackground*> listBackdrops = allWidgetsOf<QBackground>();
    QCOMPARE(listBackdrops.size(), 1);
    QBackground* pBackdrop = listBackdrops.first();
    QVERIFY(!pBackdrop->parent());
    QVERIFY(pBackdrop->isVisible());
    QCOMPARE(pBackdrop->geometry(), QRect(0, 0, screen.width(), screen.height() - 40));

    // The paper frame holds the page host and is a window of its own.
    QDialogBase* pPaper = paperFrame();
    QVERIFY(pPaper);
    QVERIFY(pPaper->isVisible());
    QCOMPARE(pPaper->windowTitle(), QStringLiteral("试题"));
    QCOMPARE(pPaper->size(), QSize(544, 516));
    QCOMPARE(pPaper->windowFlags() & (Qt::Dialog | Qt::Popup) & ~Qt::Window, Qt::WindowFlags());
    const QList<QExamDlg*> listHosts = pPaper->findChildren<QExamDlg*>();
    QCOMPARE(listHosts.size(), 1);
    QVERIFY(listHosts.first()->isVisibleTo(pPaper));
    auto* pTitle = pPaper->findChild<QLabel*>("kxTitle");
    QVERIFY(pTitle);
    QCOMPARE(pTitle->text(), QStringLiteral("试题"));

    // The side panels in their frames, the hand-in frame under the user frame.
    QVERIFY(pDesktop->m_pUserFrame && pDesktop->m_pOprtFrame);
    QCOMPARE(pDesktop->m_pUserFrame->parentWidget(), static_cast<QWidget*>(pDesktop));
    QCOMPARE(pDesktop->m_pOprtFrame->parentWidget(), static_cast<QWidget*>(pDesktop->m_pUserFrame));
    QVERIFY(pDesktop->m_pUserFrame->isVisible());
    QVERIFY(pDesktop->m_pOprtFrame->isVisible());
    QCOMPARE(pDesktop->m_pOprtFrame->findChildren<QSubmitDlg*>().size(), 1);

    // The video dialog belongs to the window and stays hidden.
    const QList<QDialogBase*> listVideo = dialogsOfType(pDesktop, DLG_TYPE_VIDEO);
    QCOMPARE(listVideo.size(), 1);
    QVERIFY(listVideo.first()->isHidden());

    // The process watcher is the window's child.
    QVERIFY(pDesktop->m_pProcessMonitor);
    QCOMPARE(pDesktop->m_pProcessMonitor->parent(), static_cast<QObject*>(pDesktop));

    const QStringList listJournal = KXStandIn::journalLines();
    const int nClock = listJournal.indexOf(QRegularExpression("^command 24 \\[28, \\d+\\]$"));
    const int nQuery = listJournal.indexOf("request 15 [16]");
    QVERIFY2(nClock >= 0 && nQuery > nClock, qPrintable(listJournal.join('\n')));
}

// ---- leaving the exam ------------------------------------------------------------------

void tst_ExamDesktop::exitConfirmation_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("examOprt");
    QTest::addColumn<bool>("submited");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");

    const QString strNotHandedIn = QStringLiteral("您尚未交卷，确定退出？");
    const QString strNoProjectFile = QStringLiteral("您尚未提交工程文件，确定退出？");
    const QString strConfirm = QStringLiteral("确定退出？");
    for (const QString& strRoute : { QStringLiteral("button"), QStringLiteral("signal") })
    {
        for (int nAnswer : { 0, 1 })
        {
            const QString strTag = strRoute + (nAnswer ? ", yes" : ", no");
            QTest::newRow(qPrintable("not handed in, kind 1, " + strTag))
                << strRoute << true << false << "1" << nAnswer << strNotHandedIn;
            QTest::newRow(qPrintable("not handed in, kind 2, " + strTag))
                << strRoute << true << false << "2" << nAnswer << strNoProjectFile;
            QTest::newRow(qPrintable("handed in, kind 1, " + strTag))
                << strRoute << true << true << "1" << nAnswer << strConfirm;
            QTest::newRow(qPrintable("handed in, kind 2, " + strTag))
                << strRoute << true << true << "2" << nAnswer << strConfirm;
        }
    }
    QTest::newRow("not handed in, kind not a number, button, no")
        << "button" << true << false << "x" << 0 << strNoProjectFile;
    // Without the object nothing answers, which reads as not handed in.
    QTest::newRow("no exam-operation object, kind 1, button, no")
        << "button" << false << false << "1" << 0 << strNotHandedIn;
    QTest::newRow("no exam-operation object, kind 2, button, yes")
        << "button" << false << false << "2" << 1 << strNoProjectFile;
}

void tst_ExamDesktop::exitConfirmation()
{
    QFETCH(QString, route);
    QFETCH(bool, examOprt);
    QFETCH(bool, submited);
    QFETCH(QString, kind);
    QFETCH(int, answer);
    QFETCH(QString, text);

    if (examOprt)
        KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, m_pExamOprt.get());
    else
        KXStandIn::setDefaultHandlerDisabled(DEAL_TYPE_EXAM_OPRT, true);
    m_pExamOprt->m_bSubmited = submited;
    TestDesktop* pDesktop = start(SceneSetup(), { "host", "a,b,c," + kind });
    pDesktop->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDesktop));
    KXStandIn::clearJournal();
    KXStandIn::clearShownMessages();

    KXStandIn::queueMessageAnswer(answer);
    if (route == "button")
        qobject_cast<QToolButton*>(titleChild("exitBtn"))->click();
    else
        QVERIFY(QMetaObject::invokeMethod(m_pExamOprt.get(), "SNLExitExam"));

    const QList<KXStandIn::ShownMessage> listShown = KXStandIn::shownMessages();
    QCOMPARE(listShown.size(), 1);
    QCOMPARE(listShown.first().kind, QStringLiteral("confirm"));
    QCOMPARE(listShown.first().text, text);
    if (examOprt)
        QCOMPARE(m_pExamOprt->m_nAsked, 1);

    if (answer == 0)
    {
        // A refusal leaves everything as it was.
        QCOMPARE(KXStandIn::journalLines(), QStringList());
        QVERIFY(pDesktop->isVisible());
        QVERIFY(paperFrame()->isVisible());
        QVERIFY(allWidgetsOf<QBackground>().first()->isVisible());
    }
    else
    {
        // In the exam scene the yes sends no exit request of its own.
        QCOMPARE(KXStandIn::journalLines().value(0), QStringLiteral("command 19 21"));
        QVERIFY(!KXStandIn::journalLines().contains("command 10 [6]"));
        QVERIFY(!pDesktop->isVisible());
    }
}

void tst_ExamDesktop::endSequence_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("confirmed exit button") << "button";
    QTest::newRow("exam-operation exit signal") << "signal";
    QTest::newRow("main process ended") << "process";
    QTest::newRow("by name") << "name";
}

void tst_ExamDesktop::endSequence()
{
    QFETCH(QString, route);

    KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, m_pExamOprt.get());
    NamedProcess mainProcess(m_pData->path(), m_pData->m_strMain);
    NamedProcess scProcess(m_pData->path(), m_pData->m_strSc);
    NamedProcess taskbar(m_pData->path(), m_pData->m_strTaskbar);
    NamedProcess examProcess(m_pData->path(), m_pData->m_strExam);
    for (NamedProcess* pProcess : { &mainProcess, &scProcess, &taskbar, &examProcess })
        QVERIFY(pProcess->start());
    QTRY_COMPARE(KXStandIn::processImageName(scProcess.pid()), m_pData->m_strSc);
    QTRY_COMPARE(KXStandIn::processImageName(mainProcess.pid()), m_pData->m_strMain);

    SceneSetup setup;
    setup.links = QJsonArray { QJsonObject { { "name", "L1" } },
        QJsonObject { { "name", "L2" }, { "property", "VEQ_DirLink" } } };
    TestDesktop* pDesktop = start(setup);
    pDesktop->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDesktop));
    CloseMarker marker("QExamDesktop");
    KXStandIn::clearJournal();
    KXStandIn::clearShownMessages();

    if (route == "button")
    {
        KXStandIn::queueMessageAnswer(1);
        qobject_cast<QToolButton*>(titleChild("exitBtn"))->click();
    }
    else if (route == "signal")
    {
        KXStandIn::queueMessageAnswer(1);
        QVERIFY(QMetaObject::invokeMethod(m_pExamOprt.get(), "SNLExitExam"));
    }
    else if (route == "process")
    {
        mainProcess.end();
    }
    else
    {
        QVERIFY(QMetaObject::invokeMethod(pDesktop, "SLTEndExamFinished"));
    }

    const QStringList listExpected = expectedEndSequence(*m_pData);
    QTRY_COMPARE_WITH_TIMEOUT(KXStandIn::journalLines(), listExpected, 15000);
    QCOMPARE(KXStandIn::shownMessages().size(), route == "button" || route == "signal" ? 1 : 0);

    // The kills reached the processes, and every window was closed.
    QVERIFY(scProcess.waitForEnd(10000));
    QVERIFY(taskbar.waitForEnd(10000));
    QVERIFY(examProcess.waitForEnd(10000));
    QVERIFY(!pDesktop->isVisible());
    QVERIFY(!paperFrame()->isVisible());
    QVERIFY(!allWidgetsOf<QBackground>().first()->isVisible());
    for (QDialogBase* pDialog : pDesktop->findChildren<QDialogBase*>())
        QVERIFY(!pDialog->isVisible());
}

void tst_ExamDesktop::endStepWithoutBus()
{
    // A refused start argument gets here before the bus exists.
    NamedProcess scProcess(m_pData->path(), m_pData->m_strSc);
    NamedProcess examProcess(m_pData->path(), m_pData->m_strExam);
    QVERIFY(scProcess.start());
    QVERIFY(examProcess.start());
    QTRY_COMPARE(KXStandIn::processImageName(examProcess.pid()), m_pData->m_strExam);
    m_pData->prepare(SceneSetup());

    m_pDesktop = std::make_unique<TestDesktop>();
    m_pDesktop->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDesktop.get()));
    QVERIFY(!QBaseDealMgr::m_pDealManager);
    CloseMarker marker("QExamDesktop");
    KXStandIn::clearJournal();

    m_pDesktop->SLTEndExamFinished();

    QCOMPARE(KXStandIn::journalLines(),
        QStringList({ "kill " + m_pData->m_strSc, "kill " + m_pData->m_strTaskbar, "mark close QExamDesktop",
            "kill " + m_pData->m_strExam }));
    QVERIFY(!m_pDesktop->isVisible());
    QVERIFY(scProcess.waitForEnd(10000));
    QVERIFY(examProcess.waitForEnd(10000));
}

// ---- link dialogs --------------------------------------------------------------------------

void tst_ExamDesktop::linkDialogKinds_data()
{
    QTest::addColumn<QVariant>("property");
    QTest::addColumn<int>("type");

    QTest::newRow("direct-link tag") << QVariant(QStringLiteral("VEQ_DirLink")) << int(DLG_TYPE_DIR_LINK);
    QTest::newRow("tag in other case") << QVariant(QStringLiteral("veq_dirlink")) << int(DLG_TYPE_LINK);
    QTest::newRow("tag with a blank") << QVariant(QStringLiteral("VEQ_DirLink ")) << int(DLG_TYPE_LINK);
    QTest::newRow("tag as bytes") << QVariant(QByteArray("VEQ_DirLink")) << int(DLG_TYPE_LINK);
    QTest::newRow("tag in a list") << QVariant(QStringList { "VEQ_DirLink" }) << int(DLG_TYPE_LINK);
    QTest::newRow("a number") << QVariant(8) << int(DLG_TYPE_LINK);
    QTest::newRow("other text") << QVariant(QStringLiteral("VEQ_Link")) << int(DLG_TYPE_LINK);
    QTest::newRow("no property") << QVariant() << int(DLG_TYPE_LINK);
}

void tst_ExamDesktop::linkDialogKinds()
{
    QFETCH(QVariant, property);
    QFETCH(int, type);

    m_pLinks->add(QStringLiteral("造价软件"), property);
    KXStandIn::setLinkQueryReply(m_pLinks->reply());
    TestDesktop* pDesktop = start(SceneSetup());

    const QList<QDialogBase*> listDialogs = pDesktop->findChildren<QDialogBase*>();
    QList<QDialogBase*> listLinks;
    for (QDialogBase* pDialog : listDialogs)
    {
        if (pDialog->GetDialogType() == DLG_TYPE_LINK || pDialog->GetDialogType() == DLG_TYPE_DIR_LINK)
            listLinks << pDialog;
    }
    QCOMPARE(listLinks.size(), 1);
    QDialogBase* pLink = listLinks.first();
    QCOMPARE(int(pLink->GetDialogType()), type);
    QCOMPARE(pLink->parentWidget(), static_cast<QWidget*>(pDesktop));
    // It was handed its link object.
    QCOMPARE(pLink->windowTitle(), QStringLiteral("造价软件"));
    QVERIFY(pLink->isVisible());

    if (type == DLG_TYPE_LINK)
    {
        KXStandIn::clearJournal();
        const QJsonObject json { { "soft", "GCL" } };
        QVERIFY(QMetaObject::invokeMethod(pLink, "SNLLoginHMX", Q_ARG(QJsonObject, json)));
        QVERIFY(QMetaObject::invokeMethod(pLink, "SNLCheckSoftName", Q_ARG(QJsonObject, json)));
        QCOMPARE(KXStandIn::journalLines(),
            QStringList({ "command 10 [31, {\"soft\":\"GCL\"}]", "command 10 [32, {\"soft\":\"GCL\"}]" }));
    }
}

void tst_ExamDesktop::missingPlatformObjects_data()
{
    QTest::addColumn<QList<int>>("noDialogs");
    QTest::addColumn<QList<int>>("noHandlers");
    QTest::addColumn<QString>("reply"); // "objects", "objects and a null", "number", "plain list"
    QTest::addColumn<bool>("serverCountDown");
    QTest::addColumn<bool>("paper");
    QTest::addColumn<int>("video");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<QString>("countdown"); // class name inside the hand-in panel, or empty

    const QStringList listAll { "A", "B", "C" };
    QTest::newRow("everything there")
        << QList<int>() << QList<int>() << "objects" << true << true << 1 << listAll << true << "QCountDown";
    QTest::newRow("no exam-operation object")
        << QList<int>() << QList<int> { DEAL_TYPE_EXAM_OPRT } << "objects" << true << true << 1 << listAll
        << true << "QCountDown";
    QTest::newRow("no paper frame") << QList<int> { DLG_TYPE_EXAM_PAPER } << QList<int>() << "objects" << true
                                    << false << 1 << listAll << true << "QCountDown";
    QTest::newRow("no video dialog") << QList<int> { DLG_TYPE_VIDEO } << QList<int>() << "objects" << true
                                     << true << 0 << listAll << true << "QCountDown";
    QTest::newRow("link reply a number") << QList<int>() << QList<int>() << "number" << true << true << 1
                                         << QStringList() << true << "QCountDown";
    QTest::newRow("null among the link objects") << QList<int>() << QList<int>() << "objects and a null"
                                                 << true << true << 1 << listAll << true << "QCountDown";
    QTest::newRow("link reply a variant list") << QList<int>() << QList<int>() << "plain list" << true << true
                                               << 1 << QStringList() << true << "QCountDown";
    // A and C are direct links; B has no dialog and takes no cell.
    QTest::newRow("no link dialog for one object")
        << QList<int> { DLG_TYPE_LINK } << QList<int>() << "objects" << true << true << 1
        << QStringList { "A", "C" } << true << "QCountDown";
    QTest::newRow("no side frames") << QList<int> { DLG_TYPE_SIDE_FRAME } << QList<int>() << "objects" << true
                                    << true << 1 << listAll << false << "QCountDown";
    QTest::newRow("no platform countdown") << QList<int> { DLG_TYPE_COUNTDOWN } << QList<int>() << "objects"
                                           << false << true << 1 << listAll << true << QString();
    QTest::newRow("platform countdown") << QList<int>() << QList<int>() << "objects" << false << true << 1
                                        << listAll << true << "QCountdownDlg";
}

void tst_ExamDesktop::missingPlatformObjects()
{
    QFETCH(QList<int>, noDialogs);
    QFETCH(QList<int>, noHandlers);
    QFETCH(QString, reply);
    QFETCH(bool, serverCountDown);
    QFETCH(bool, paper);
    QFETCH(int, video);
    QFETCH(QStringList, links);
    QFETCH(bool, frames);
    QFETCH(QString, countdown);

    for (int nType : noDialogs)
        KXStandIn::setDialogTypeDisabled(nType, true);
    for (int nType : noHandlers)
        KXStandIn::setDefaultHandlerDisabled(nType, true);
    m_pLinks->add("A", QStringLiteral("VEQ_DirLink"));
    m_pLinks->add("B");
    m_pLinks->add("C", QStringLiteral("VEQ_DirLink"));
    if (reply == "objects")
        KXStandIn::setLinkQueryReply(m_pLinks->reply());
    else if (reply == "objects and a null")
        KXStandIn::setLinkQueryReply(QVariant::fromValue(QList<QObject*> {
            nullptr, m_pLinks->list.at(0), nullptr, m_pLinks->list.at(1), m_pLinks->list.at(2) }));
    else if (reply == "number")
        KXStandIn::setLinkQueryReply(QVariant(42));
    else
        KXStandIn::setLinkQueryReply(QVariantList { QVariant::fromValue(m_pLinks->list.first()) });

    SceneSetup setup;
    setup.bServerCountDown = serverCountDown;
    TestDesktop* pDesktop = start(setup);

    QCOMPARE(paperFrame() != nullptr, paper);
    // The page host is made either way; without a frame it stays unplaced.
    const QList<QExamDlg*> listHosts = allWidgetsOf<QExamDlg>();
    QCOMPARE(listHosts.size(), 1);
    QCOMPARE(listHosts.first()->isVisible(), paper);
    QCOMPARE(dialogsOfType(pDesktop, DLG_TYPE_VIDEO).size(), video);

    QStringList listTitles;
    for (QDialogBase* pDialog : pDesktop->findChildren<QDialogBase*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (pDialog->GetDialogType() == DLG_TYPE_LINK || pDialog->GetDialogType() == DLG_TYPE_DIR_LINK)
        {
            listTitles << pDialog->windowTitle();
            QVERIFY(pDialog->isVisible());
        }
    }
    QCOMPARE(listTitles, links);
    // The dialogs that exist take consecutive cells of the first column (48 = 8 % of 600).
    int nCell = 0;
    for (QDialogBase* pDialog : pDesktop->findChildren<QDialogBase*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (pDialog->GetDialogType() == DLG_TYPE_LINK || pDialog->GetDialogType() == DLG_TYPE_DIR_LINK)
            QCOMPARE(pDialog->pos(), QPoint(0, 48 + 103 * nCell++));
    }

    QCOMPARE(pDesktop->m_pOprtFrame != nullptr, frames);
    QCOMPARE(pDesktop->m_pUserFrame != nullptr, frames);
    QVERIFY(pDesktop->m_pSubmitDlg);
    QVERIFY(pDesktop->m_pUserDlg);
    QCOMPARE(pDesktop->m_pSubmitDlg->isVisible(), frames);

    const QList<QCountdownDlg*> listCountdowns = pDesktop->m_pSubmitDlg->findChildren<QCountdownDlg*>();
    if (countdown.isEmpty())
    {
        QVERIFY(listCountdowns.isEmpty());
    }
    else
    {
        QCOMPARE(listCountdowns.size(), 1);
        QCOMPARE(QString::fromLatin1(listCountdowns.first()->metaObject()->className()), countdown);
    }
    QCOMPARE(allWidgetsOf<QCountdownDlg>().size(), listCountdowns.size());

    // The steps that need a missing object leave it out, also later on.
    pDesktop->SLTBackExercise(false);
    pDesktop->SLTBackExercise(true);
    pDesktop->show();
    KXStandIn::queueMessageAnswer(0);
    pDesktop->SLTExitExam();
    QVERIFY(pDesktop->isVisible());
}

void tst_ExamDesktop::countdown_data()
{
    QTest::addColumn<bool>("oprtDlg");
    QTest::addColumn<bool>("serverCountDown");
    QTest::addColumn<QString>("countdown"); // class placed in the panel, or empty
    QTest::addColumn<QStringList>("digits");

    // The clock stands at the exam's start: an hour and a half to go.
    QTest::newRow("server-timed") << true << true << "QCountDown" << QStringList { "01", "30", "00" };
    // Started with 1 rather than the end time, the platform's countdown counts up
    // (with the end time it would count down from 01:29:59).
    QTest::newRow("platform-timed") << true << false << "QCountdownDlg" << QStringList { "00", "00" };
    QTest::newRow("server-timed, no hand-in panel") << false << true << QString() << QStringList();
    QTest::newRow("platform-timed, no hand-in panel") << false << false << QString() << QStringList();
}

void tst_ExamDesktop::countdown()
{
    QFETCH(bool, oprtDlg);
    QFETCH(bool, serverCountDown);
    QFETCH(QString, countdown);
    QFETCH(QStringList, digits);

    KXStandIn::registerDealObject(DEAL_TYPE_SERVER_TIME, m_pClock.get());
    SceneSetup setup;
    setup.bOprtDlg = oprtDlg;
    setup.bServerCountDown = serverCountDown;
    m_pClock->m_ullNow = qulonglong(m_pData->m_llServerTime);
    TestDesktop* pDesktop = start(setup);

    if (countdown.isEmpty())
    {
        // Nowhere to show it: it is not left behind either.
        QVERIFY(!pDesktop->m_pSubmitDlg);
        QVERIFY(allWidgetsOf<QCountdownDlg>().isEmpty());
        return;
    }
    const QList<QCountdownDlg*> listCountdowns = pDesktop->m_pSubmitDlg->findChildren<QCountdownDlg*>();
    QCOMPARE(listCountdowns.size(), 1);
    QCountdownDlg* pCountDown = listCountdowns.first();
    QCOMPARE(QString::fromLatin1(pCountDown->metaObject()->className()), countdown);
    QTRY_COMPARE(countdownDigits(pCountDown).mid(0, digits.size()), digits);
}

// ---- the remaining operations and slots ---------------------------------------------------

void tst_ExamDesktop::backExercise_data()
{
    QTest::addColumn<bool>("show");
    QTest::newRow("shown normally") << true;
    QTest::newRow("minimised") << false;
}

void tst_ExamDesktop::backExercise()
{
    QFETCH(bool, show);
    TestDesktop* pDesktop = start(SceneSetup());
    QDialogBase* pPaper = paperFrame();
    QVERIFY(pPaper);
    pPaper->setWindowState(show ? Qt::WindowMinimized : Qt::WindowNoState);

    QVERIFY(QMetaObject::invokeMethod(pDesktop, "SLTBackExercise", Q_ARG(bool, show)));
    QTRY_COMPARE(pPaper->isMinimized(), !show);
    QVERIFY(pPaper->isVisible());
}

void tst_ExamDesktop::backDesktopButton()
{
    TestDesktop* pDesktop = start(SceneSetup());
    KXStandIn::clearJournal();
    // The button is hidden, but still wired to its slot.
    qobject_cast<QToolButton*>(titleChild("gobackBtn"))->click();
    QVERIFY(QMetaObject::invokeMethod(pDesktop, "SLTBackDesktop"));
    QCOMPARE(KXStandIn::journalLines(), QStringList({ "command 19 21", "command 19 21" }));
}

void tst_ExamDesktop::softIdArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonArray>("expected");

    QTest::newRow("empty") << QString() << QJsonArray();
    QTest::newRow("empty, not null") << QStringLiteral("") << QJsonArray();
    QTest::newRow("one id") << "GCL2013" << QJsonArray { "GCL2013" };
    QTest::newRow("one blank") << " " << QJsonArray { " " };
    QTest::newRow("two ids") << "GCL,GBQ" << QJsonArray { "GCL", "GBQ" };
    QTest::newRow("empty piece between") << "GCL,,GBQ" << QJsonArray { "GCL", "", "GBQ" };
    QTest::newRow("a comma alone") << "," << QJsonArray { "", "" };
    QTest::newRow("trailing comma") << "GCL," << QJsonArray { "GCL", "" };
    QTest::newRow("leading comma") << ",GCL" << QJsonArray { "", "GCL" };
    QTest::newRow("blanks kept") << " GCL , GBQ" << QJsonArray { " GCL ", " GBQ" };
    QTest::newRow("full-width comma is text")
        << QStringLiteral("GCL，GBQ") << QJsonArray { QStringLiteral("GCL，GBQ") };
}

void tst_ExamDesktop::softIdArray()
{
    QFETCH(QString, text);
    QFETCH(QJsonArray, expected);
    QExamDesktop desktop(QStringList(), nullptr);
    const QJsonArray result = (desktop.*privateMember(SoftIdArrayTag()))(text);
    QCOMPARE(result, expected);
    for (const QJsonValue& value : result)
        QVERIFY(value.isString());
}

void tst_ExamDesktop::videoWindowHeight_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("videoHeight");
    QTest::addColumn<int>("expected");

    QTest::newRow("1080") << 1080 << 220 << 220;
    QTest::newRow("900") << 900 << 220 << 220;
    QTest::newRow("899") << 899 << 220 << 230;
    QTest::newRow("720") << 720 << 220 << 230;
    QTest::newRow("unrecorded") << 0 << 220 << 230;
    QTest::newRow("900, other video height") << 900 << 300 << 300;
    QTest::newRow("768, other video height") << 768 << 300 << 310;
}

void tst_ExamDesktop::videoWindowHeight()
{
    QFETCH(int, screenHeight);
    QFETCH(int, videoHeight);
    QFETCH(int, expected);

    TestDesktop desktop;
    QCOMPARE(desktop.m_nVideoHeight, 220);
    desktop.m_nScreenHeight = screenHeight;
    desktop.m_nVideoHeight = videoHeight;
    QCOMPARE(desktop.GetVideoWindowHeight(), expected);
    desktop.InitVideoWindow();
    QCOMPARE(desktop.m_nVideoHeight, videoHeight);
}

QTEST_MAIN(tst_ExamDesktop)
#include "tst_examdesktop.moc"
