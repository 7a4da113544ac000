// The hand-in panel: scene buttons, wiring to the exam-operation object,
// the countdown it hosts and the keys it keeps to itself.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "qcountdown.h"
#include "qdealmanager.h"
#include "qdialogbase.h"
#include "qexamdata.h"
#include "qscenemanager.h"
#include "qsubmitdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace
{

// The bus's exam-operation object, counting what reaches it.
class FakeExamOprt : public QObject
{
    Q_OBJECT
public:
    int m_nHandIn = 0;
    int m_nSave = 0;

signals:
    void SNLExitExam();
    void SNLShowScore();

public slots:
    bool SLTIsSubmited() { return m_nHandIn > 0; }
    void SLTHandInPaper() { ++m_nHandIn; }
    void SLTSaveAnswer() { ++m_nSave; }
};

// A frame that notes every key that reaches it.
class KeyFrame : public QWidget
{
public:
    QList<int> m_listKeys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        m_listKeys << event->key();
        QWidget::keyPressEvent(event);
    }
};

QJsonObject sceneInfo(bool bWithScene, bool bShowSubmit, bool bShowSave)
{
    QJsonObject scene { { "exercise", false }, { "userDlg", true }, { "oprtDlg", true } };
    QJsonObject info { { "scene", scene } };
    if (bWithScene)
    {
        info.insert("scenes",
            QJsonArray { QJsonObject { { "taskCode", "T1" }, { "submitBtnName", "提交试卷" },
                { "saveBtnName", "保存答案" }, { "submitTitle", "考试剩余时间" },
                { "showSubmitBtn", bShowSubmit }, { "showSaveBtn", bShowSave } } });
    }
    return info;
}

template <typename T> T* child(QWidget* pParent, const char* pszName)
{
    T* pChild = pParent->findChild<T*>(QLatin1String(pszName));
    if (!pChild)
        qFatal("no child %s", pszName);
    return pChild;
}

} // namespace

class tst_QSubmitDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sceneButtons_data();
    void sceneButtons();
    void submitAboveSave();
    void buttonsReachExamOprt();
    void withoutExamOprt();
    void entryRowHidden_data();
    void entryRowHidden();
    void clockRow();
    void countDownOwned_data();
    void countDownOwned();
    void nullCountDown();
    void keys_data();
    void keys();
    void escapeKeepsDialogFrameOpen();
    void enterActivates();

private:
    FakeExamOprt m_oprt;
};

void tst_QSubmitDlg::init()
{
    KXStandIn::resetAll();
    m_oprt.m_nHandIn = 0;
    m_oprt.m_nSave = 0;
    KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, &m_oprt);
    QDealManager::Instance()->InitDealManager(1);
    QExamData::Instance()->m_strTaskCode = QStringLiteral("T1");
    QSceneManager::Instance()->UpdateSceneData(sceneInfo(true, true, true));
}

void tst_QSubmitDlg::cleanup()
{
    KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, nullptr);
    KXStandIn::resetAll();
}

void tst_QSubmitDlg::sceneButtons_data()
{
    QTest::addColumn<QJsonObject>("info");
    QTest::addColumn<QString>("taskCode");
    QTest::addColumn<bool>("submitShown");
    QTest::addColumn<QString>("submitText");
    QTest::addColumn<bool>("saveShown");
    QTest::addColumn<QString>("saveText");
    QTest::addColumn<QString>("title");

    QTest::newRow("both flags") << sceneInfo(true, true, true) << "T1" << true << "提交试卷" << true
                                << "保存答案"
                                << "考试剩余时间";
    QTest::newRow("save flag only") << sceneInfo(true, false, true) << "T1" << false << "提交试卷" << true
                                    << "保存答案"
                                    << "考试剩余时间";
    QTest::newRow("submit flag only")
        << sceneInfo(true, true, false) << "T1" << true << "提交试卷" << false << "保存答案"
        << "考试剩余时间";
    QTest::newRow("neither flag") << sceneInfo(true, false, false) << "T1" << false << "提交试卷" << false
                                  << "保存答案"
                                  << "考试剩余时间";
    QTest::newRow("no scene list") << sceneInfo(false, true, true) << "T1" << true << "交卷" << false
                                   << "保存"
                                   << "作答时长";
    QTest::newRow("other task code") << sceneInfo(true, true, true) << "T2" << true << "交卷" << false
                                     << "保存"
                                     << "作答时长";
}

void tst_QSubmitDlg::sceneButtons()
{
    QFETCH(QJsonObject, info);
    QFETCH(QString, taskCode);
    QFETCH(bool, submitShown);
    QFETCH(QString, submitText);
    QFETCH(bool, saveShown);
    QFETCH(QString, saveText);
    QFETCH(QString, title);

    QSceneManager::Instance()->UpdateSceneData(info);
    QExamData::Instance()->m_strTaskCode = taskCode;

    QSubmitDlg panel(nullptr);
    auto* pSubmit = child<QToolButton>(&panel, "btn_Finished");
    auto* pSave = child<QToolButton>(&panel, "btn_Save");
    auto* pTitle = child<QLabel>(&panel, "label_tip");
    // Before the scene is applied: the form's texts, the save button hidden.
    QVERIFY(!pSubmit->isHidden());
    QVERIFY(pSave->isHidden());

    panel.InitSceneButtons();
    QCOMPARE(!pSubmit->isHidden(), submitShown);
    QCOMPARE(pSubmit->text(), submitText);
    QCOMPARE(!pSave->isHidden(), saveShown);
    QCOMPARE(pSave->text(), saveText);
    QCOMPARE(pTitle->text(), title);
}

void tst_QSubmitDlg::submitAboveSave()
{
    QSubmitDlg panel(nullptr);
    panel.InitSceneButtons();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* pSubmit = child<QToolButton>(&panel, "btn_Finished");
    auto* pSave = child<QToolButton>(&panel, "btn_Save");
    QVERIFY(pSubmit->isVisible());
    QVERIFY(pSave->isVisible());
    QVERIFY(pSubmit->geometry().bottom() < pSave->geometry().top());
    QCOMPARE(panel.width(), 160);
}

void tst_QSubmitDlg::buttonsReachExamOprt()
{
    QSubmitDlg panel(nullptr);
    panel.InitSceneButtons();

    child<QToolButton>(&panel, "btn_Finished")->click();
    QCOMPARE(m_oprt.m_nHandIn, 1);
    QCOMPARE(m_oprt.m_nSave, 0);

    child<QToolButton>(&panel, "btn_Save")->click();
    QCOMPARE(m_oprt.m_nHandIn, 1);
    QCOMPARE(m_oprt.m_nSave, 1);
}

void tst_QSubmitDlg::withoutExamOprt()
{
    KXStandIn::registerDealObject(DEAL_TYPE_EXAM_OPRT, nullptr);
    KXStandIn::resetAll();
    KXStandIn::setDefaultHandlerDisabled(DEAL_TYPE_EXAM_OPRT, true);
    QDealManager::Instance()->InitDealManager(1);
    QExamData::Instance()->m_strTaskCode = QStringLiteral("T1");
    QSceneManager::Instance()->UpdateSceneData(sceneInfo(true, true, true));

    QSubmitDlg panel(nullptr);
    panel.InitSceneButtons();
    QVERIFY(!child<QToolButton>(&panel, "btn_Finished")->isHidden());
    QVERIFY(!child<QToolButton>(&panel, "btn_Save")->isHidden());
    child<QToolButton>(&panel, "btn_Finished")->click();
    child<QToolButton>(&panel, "btn_Save")->click();
    QCOMPARE(m_oprt.m_nHandIn, 0);
    QCOMPARE(m_oprt.m_nSave, 0);
}

void tst_QSubmitDlg::entryRowHidden_data()
{
    QTest::addColumn<bool>("limited");
    QTest::addColumn<QString>("entryText");

    QTest::newRow("limited entries") << true << "剩余进入考试次数：0次";
    QTest::newRow("free entries") << false << "剩余进入考试次数:9次";
}

void tst_QSubmitDlg::entryRowHidden()
{
    QFETCH(bool, limited);
    QFETCH(QString, entryText);

    QExamData::Instance()->m_bLimitEnterTimes = limited;
    QSubmitDlg panel(nullptr);
    auto* pRow = child<QWidget>(&panel, "enterTipwidget");
    QVERIFY(pRow->isHidden());
    QCOMPARE(child<QLabel>(&panel, "enterTimeslabel")->text(), entryText);
    QCOMPARE(child<QLabel>(&panel, "numTiplabel")->toolTip(),
        QStringLiteral("提示：在本考试时间内，您还有0次进入考试作答的机会。"));

    panel.UpdateEnterTimes();
    QVERIFY(pRow->isHidden());
    QCOMPARE(child<QLabel>(&panel, "enterTimeslabel")->text(), entryText);

    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(!pRow->isVisible());
}

void tst_QSubmitDlg::clockRow()
{
    QSubmitDlg panel(nullptr);
    auto* pClock = child<QLabel>(&panel, "label_curr_time");
    QVERIFY(pClock->isHidden());
    QCOMPARE(pClock->text(), QStringLiteral("*********  ******"));

    QVERIFY(QMetaObject::invokeMethod(&panel, "SLTTimeout"));
    const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    QVERIFY2(re.match(pClock->text()).hasMatch(), qPrintable(pClock->text()));
    QVERIFY(pClock->isHidden());
}

void tst_QSubmitDlg::countDownOwned_data()
{
    QTest::addColumn<int>("kind");

    QTest::newRow("plain widget") << 0;
    QTest::newRow("server countdown") << int(DLG_TYPE_SERVER_COUNTDOWN);
    QTest::newRow("platform countdown") << int(DLG_TYPE_COUNTDOWN);
}

void tst_QSubmitDlg::countDownOwned()
{
    QFETCH(int, kind);

    QWidget window;
    QPointer<QWidget> pCountDown;
    if (kind == 0)
        pCountDown = new QWidget(nullptr);
    else if (kind == DLG_TYPE_SERVER_COUNTDOWN)
        pCountDown = new QCountDown(nullptr, DLG_TYPE_SERVER_COUNTDOWN);
    else
        pCountDown = QDialogBase::GetDialogByType(DLG_TYPE_COUNTDOWN, &window);
    QVERIFY(pCountDown);

    auto pPanel = std::make_unique<QSubmitDlg>(nullptr);
    auto* pTime = child<QLabel>(pPanel.get(), "label_time");
    pPanel->SetCountDownWidget(pCountDown);

    QCOMPARE(pCountDown->parentWidget(), pTime);
    QVERIFY(!pCountDown->isWindow());
    auto* pLayout = qobject_cast<QHBoxLayout*>(pTime->layout());
    QVERIFY(pLayout);
    QCOMPARE(pLayout->count(), 1);
    QCOMPARE(pLayout->itemAt(0)->widget(), pCountDown.data());
    QCOMPARE(pLayout->spacing(), 0);
    QCOMPARE(pLayout->contentsMargins(), QMargins(0, 0, 0, 0));

    pPanel->show();
    QVERIFY(QTest::qWaitForWindowExposed(pPanel.get()));
    QVERIFY(pCountDown->isVisible());
    if (kind == 0)
        QCOMPARE(pCountDown->geometry(), pTime->contentsRect());

    pPanel.reset();
    QVERIFY(pCountDown.isNull());
}

void tst_QSubmitDlg::nullCountDown()
{
    QSubmitDlg panel(nullptr);
    panel.SetCountDownWidget(nullptr);
    auto* pTime = child<QLabel>(&panel, "label_time");
    QVERIFY(!pTime->layout());
    QVERIFY(pTime->text().isEmpty());
    QVERIFY(pTime->findChildren<QWidget*>().isEmpty());
}

void tst_QSubmitDlg::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reachesFrame");

    QTest::newRow("escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("return") << int(Qt::Key_Return) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << true;
    QTest::newRow("f1") << int(Qt::Key_F1) << true;
}

void tst_QSubmitDlg::keys()
{
    QFETCH(int, key);
    QFETCH(bool, reachesFrame);

    KeyFrame frame;
    auto* pPanel = new QSubmitDlg(&frame);
    Q_UNUSED(pPanel);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(pPanel, &event);
    QCOMPARE(frame.m_listKeys.contains(key), reachesFrame);
    if (!reachesFrame)
        QVERIFY(event.isAccepted());
}

void tst_QSubmitDlg::escapeKeepsDialogFrameOpen()
{
    QDialog frame;
    auto* pPanel = new QSubmitDlg(&frame);
    QSignalSpy spyRejected(&frame, &QDialog::rejected);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    pPanel->setFocus();
    QTest::keyClick(pPanel, Qt::Key_Escape);
    QCOMPARE(spyRejected.count(), 0);
    QVERIFY(frame.isVisible());
}

void tst_QSubmitDlg::enterActivates()
{
    QWidget frame;
    auto* pPanel = new QSubmitDlg(&frame);
    QWidget other;
    frame.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(pPanel, &enter);
    QTRY_COMPARE(QApplication::activeWindow(), &frame);
}

QTEST_MAIN(tst_QSubmitDlg)
#include "tst_qsubmitdlg.moc"
