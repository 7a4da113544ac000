// The stand-in's message dialog: real modal boxes, scripted answers and the
// record of every box.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "qmessagedlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

// Answers the next modal box by clicking the button with the text (or by
// Escape when the text is empty), and keeps what the box showed.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(const QString& strButton)
        : m_strButton(strButton)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::tryAnswer);
        m_timer.start();
    }

    bool m_bAnswered = false;
    QString m_strTitle;
    QString m_strText;
    QStringList m_listButtons;

private:
    void tryAnswer()
    {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        m_timer.stop();
        m_strTitle = pBox->windowTitle();
        m_strText = pBox->text();
        for (QAbstractButton* pButton : pBox->buttons())
            m_listButtons.append(pButton->text());
        if (m_strButton.isEmpty())
        {
            QTest::keyClick(pBox, Qt::Key_Escape);
        }
        else
        {
            for (QAbstractButton* pButton : pBox->buttons())
            {
                if (pButton->text() == m_strButton)
                    pButton->click();
            }
        }
        m_bAnswered = true;
    }

    QString m_strButton;
    QTimer m_timer;
};

} // namespace

class tst_MessageDlg : public QObject
{
    Q_OBJECT

private:
    // Runs the box of the kind with fixed texts; the button set and flag come from the row.
    static int showBox(const QString& strKind, int nButtons)
    {
        QMessageDlg* pDlg = QMessageDlg::Instance();
        if (strKind == QLatin1String("confirm"))
            return pDlg->ShowMessage(MSG_CONFIRM, QStringLiteral("确定要退出考试吗？"));
        if (strKind == QLatin1String("warning"))
            return pDlg->WarningMessage(QStringLiteral("警告"), QStringLiteral("考试参数错误，直接退出！"),
                QStringLiteral("第二行"), QString(), enMsgBtnType(nButtons));
        return pDlg->PromptMessage(QStringLiteral("提示"), QStringLiteral("文件正在使用"), QString(),
            nButtons ? QStringLiteral("知道了") : QString(), false);
    }

private slots:
    void init() { KXStandIn::resetAll(); }

    void realBoxes_data()
    {
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<int>("nButtons");
        QTest::addColumn<QString>("strClick"); // "" presses Escape
        QTest::addColumn<int>("nAnswer");
        QTest::addColumn<QStringList>("listButtons");
        QTest::addColumn<QString>("strTitle");
        QTest::addColumn<QString>("strText");
        const QStringList listYesNo { QStringLiteral("是"), QStringLiteral("否") };
        const QString strConfirm = QStringLiteral("确定要退出考试吗？");
        const QString strWarning = QStringLiteral("考试参数错误，直接退出！\n第二行");
        QTest::newRow("confirm, yes") << "confirm" << 0 << "是" << 1 << listYesNo << "提示" << strConfirm;
        QTest::newRow("confirm, no") << "confirm" << 0 << "否" << 0 << listYesNo << "提示" << strConfirm;
        QTest::newRow("confirm, escape is no")
            << "confirm" << 0 << "" << 0 << listYesNo << "提示" << strConfirm;
        QTest::newRow("warning, OK") << "warning" << int(MSG_BTN_OK) << "确定" << 1 << QStringList { "确定" }
                                     << "警告" << strWarning;
        QTest::newRow("warning, yes/no, no")
            << "warning" << int(MSG_BTN_YES_NO) << "否" << 0 << listYesNo << "警告" << strWarning;
        QTest::newRow("prompt, own button")
            << "prompt" << 1 << "知道了" << 1 << QStringList { "知道了" } << "提示"
            << "文件正在使用";
        QTest::newRow("prompt, no button text")
            << "prompt" << 0 << "确定" << 1 << QStringList { "确定" } << "提示"
            << "文件正在使用";
    }

    void realBoxes()
    {
        QFETCH(QString, strKind);
        QFETCH(int, nButtons);
        QFETCH(QString, strClick);
        QFETCH(int, nAnswer);
        QFETCH(QStringList, listButtons);
        QFETCH(QString, strTitle);
        QFETCH(QString, strText);

        BoxAnswerer answerer(strClick);
        QCOMPARE(showBox(strKind, nButtons), nAnswer);
        QVERIFY(answerer.m_bAnswered);
        QCOMPARE(answerer.m_strTitle, strTitle);
        QCOMPARE(answerer.m_strText, strText);
        QStringList listShownButtons = answerer.m_listButtons;
        listShownButtons.sort();
        listButtons.sort();
        QCOMPARE(listShownButtons, listButtons);

        const QList<KXStandIn::ShownMessage> listShown = KXStandIn::shownMessages();
        QCOMPARE(listShown.size(), 1);
        QCOMPARE(listShown.first().kind, strKind);
    }

    void scriptedAnswersComeInOrder()
    {
        KXStandIn::queueMessageAnswer(1);
        KXStandIn::queueMessageAnswer(0);
        KXStandIn::queueMessageAnswer(7);
        QMessageDlg* pDlg = QMessageDlg::Instance();
        QCOMPARE(pDlg->ShowMessage(MSG_CONFIRM, QStringLiteral("一")), 1);
        QCOMPARE(pDlg->WarningMessage(
                     QStringLiteral("警告"), QStringLiteral("二"), QString(), QString(), MSG_BTN_OK),
            0);
        QCOMPARE(pDlg->PromptMessage(QStringLiteral("提示"), QStringLiteral("三"), QStringLiteral("补充"),
                     QStringLiteral("确定"), true),
            7);
        QVERIFY(!QApplication::activeModalWidget());

        const QList<KXStandIn::ShownMessage> listShown = KXStandIn::shownMessages();
        QCOMPARE(listShown.size(), 3);
        QCOMPARE(listShown[0].kind, QStringLiteral("confirm"));
        QCOMPARE(listShown[0].text, QStringLiteral("一"));
        QCOMPARE(listShown[1].kind, QStringLiteral("warning"));
        QCOMPARE(listShown[1].title, QStringLiteral("警告"));
        QCOMPARE(listShown[1].text, QStringLiteral("二"));
        QCOMPARE(listShown[1].buttons, int(MSG_BTN_OK));
        QCOMPARE(listShown[2].kind, QStringLiteral("prompt"));
        QCOMPARE(listShown[2].text2, QStringLiteral("补充"));
        QCOMPARE(listShown[2].text3, QStringLiteral("确定"));

        KXStandIn::clearShownMessages();
        QVERIFY(KXStandIn::shownMessages().isEmpty());
    }

    // The observer hears of each box while it waits, before anyone answers it.
    void observerSeesBoxBeforeAnswer_data()
    {
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<int>("nButtons");
        QTest::addColumn<bool>("bScripted");
        QTest::addColumn<QString>("strTitle");
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QString>("strText2");
        QTest::newRow("confirm, real box") << "confirm" << 0 << false << ""
                                           << "确定要退出考试吗？"
                                           << "";
        QTest::newRow("confirm, scripted") << "confirm" << 0 << true << ""
                                           << "确定要退出考试吗？"
                                           << "";
        QTest::newRow("warning, real box") << "warning" << int(MSG_BTN_OK) << false << "警告"
                                           << "考试参数错误，直接退出！"
                                           << "第二行";
        QTest::newRow("prompt, scripted") << "prompt" << 1 << true << "提示"
                                          << "文件正在使用"
                                          << "";
    }

    void observerSeesBoxBeforeAnswer()
    {
        QFETCH(QString, strKind);
        QFETCH(int, nButtons);
        QFETCH(bool, bScripted);
        QFETCH(QString, strTitle);
        QFETCH(QString, strText);
        QFETCH(QString, strText2);

        std::unique_ptr<BoxAnswerer> pAnswerer;
        if (bScripted)
            KXStandIn::queueMessageAnswer(1);
        else
            pAnswerer = std::make_unique<BoxAnswerer>(QString());
        QList<KXStandIn::ShownMessage> listSeen;
        bool bAnsweredFirst = false;
        KXStandIn::setMessageObserver(
            [&](const KXStandIn::ShownMessage& message)
            {
                listSeen.append(message);
                bAnsweredFirst = pAnswerer && pAnswerer->m_bAnswered;
            });
        showBox(strKind, nButtons);

        QCOMPARE(listSeen.size(), 1);
        QVERIFY(!bAnsweredFirst);
        if (pAnswerer)
            QVERIFY(pAnswerer->m_bAnswered);
        QCOMPARE(listSeen.first().kind, strKind);
        QCOMPARE(listSeen.first().title, strTitle);
        QCOMPARE(listSeen.first().text, strText);
        QCOMPARE(listSeen.first().text2, strText2);
        // The record of shown boxes is kept as before.
        QCOMPARE(KXStandIn::shownMessages().size(), 1);
    }

    void observerRemoved_data()
    {
        QTest::addColumn<bool>("bByReset");
        QTest::newRow("empty function") << false;
        QTest::newRow("reset") << true;
    }

    void observerRemoved()
    {
        QFETCH(bool, bByReset);
        int nSeen = 0;
        KXStandIn::setMessageObserver([&nSeen](const KXStandIn::ShownMessage&) { ++nSeen; });
        KXStandIn::queueMessageAnswer(1);
        QMessageDlg::Instance()->ShowMessage(MSG_CONFIRM, QStringLiteral("一"));
        QCOMPARE(nSeen, 1);

        if (bByReset)
            KXStandIn::resetAll();
        else
            KXStandIn::setMessageObserver(KXStandIn::MessageObserver());
        KXStandIn::queueMessageAnswer(1);
        QCOMPARE(QMessageDlg::Instance()->ShowMessage(MSG_CONFIRM, QStringLiteral("二")), 1);
        QCOMPARE(nSeen, 1);
        QCOMPARE(KXStandIn::shownMessages().size(), bByReset ? 1 : 2);
    }

    void resetForgetsScriptAndRecord()
    {
        KXStandIn::queueMessageAnswer(1);
        QCOMPARE(QMessageDlg::Instance()->ShowMessage(MSG_CONFIRM, QStringLiteral("一")), 1);
        KXStandIn::queueMessageAnswer(1);
        KXStandIn::resetAll();
        QVERIFY(KXStandIn::shownMessages().isEmpty());

        // The queued answer is gone: the next box is a real one.
        BoxAnswerer answerer(QStringLiteral("否"));
        QCOMPARE(QMessageDlg::Instance()->ShowMessage(MSG_CONFIRM, QStringLiteral("二")), 0);
        QVERIFY(answerer.m_bAnswered);
    }
};

QTEST_MAIN(tst_MessageDlg)
#include "tst_messagedlg.moc"
