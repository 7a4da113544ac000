#include "qmessagedlg.h"

#include "kxstandin_p.h"

#include <QAbstractButton>
#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QPushButton>
#include <QQueue>

namespace
{

const QString kTitleTip = QStringLiteral("提示");
const QString kBtnYes = QStringLiteral("是");
const QString kBtnNo = QStringLiteral("否");
const QString kBtnOk = QStringLiteral("确定");

struct MessageScript
{
    QQueue<int> queueAnswers;
    QList<KXStandIn::ShownMessage> listShown;
    KXStandIn::MessageObserver observer;
};

MessageScript& messageScript()
{
    static MessageScript script;
    static const bool bHooked = []
    {
        KXStandInPrivate::addResetHook(
            []
            {
                script.queueAnswers.clear();
                script.listShown.clear();
                script.observer = nullptr;
            });
        return true;
    }();
    Q_UNUSED(bHooked);
    return script;
}

using ButtonList = QList<QPair<QString, int>>;

// Records the box; a scripted answer comes back at once, otherwise the user
// answers a real modal box. Closing the box counts as its last button.
int runBox(const KXStandIn::ShownMessage& message, QMessageBox::Icon eIcon, const ButtonList& listButtons)
{
    MessageScript& script = messageScript();
    script.listShown.append(message);
    if (script.observer)
    {
        // A copy: the observer may replace itself while it runs.
        const KXStandIn::MessageObserver observer = script.observer;
        observer(message);
    }
    if (!script.queueAnswers.isEmpty())
        return script.queueAnswers.dequeue();

    QString strText = message.text;
    if (!message.text2.isEmpty())
        strText += QLatin1Char('\n') + message.text2;
    QMessageBox box(
        eIcon, message.title.isEmpty() ? kTitleTip : message.title, strText, QMessageBox::NoButton);
    box.setWindowModality(Qt::ApplicationModal);
    // The exam windows keep themselves on top; the question must not hide behind them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QList<QPair<QAbstractButton*, int>> listMade;
    for (const auto& button : listButtons)
    {
        const auto eRole = listMade.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        listMade.append({ box.addButton(button.first, eRole), button.second });
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(listMade.first().first));
    box.setEscapeButton(listMade.last().first);
    box.exec();
    for (const auto& made : qAsConst(listMade))
    {
        if (box.clickedButton() == made.first)
            return made.second;
    }
    return listMade.last().second;
}

} // namespace

namespace KXStandIn
{

void queueMessageAnswer(int nAnswer)
{
    messageScript().queueAnswers.enqueue(nAnswer);
}

QList<ShownMessage> shownMessages()
{
    return messageScript().listShown;
}

void clearShownMessages()
{
    messageScript().listShown.clear();
}

void setMessageObserver(const MessageObserver& observer)
{
    messageScript().observer = observer;
}

} // namespace KXStandIn

QMessageDlg::QMessageDlg() = default;

QMessageDlg* QMessageDlg::Instance()
{
    static QMessageDlg instance;
    return &instance;
}

int QMessageDlg::ShowMessage(enNRVMessage eMessage, QVariant vData)
{
    KXStandIn::ShownMessage message;
    message.text = vData.toString();
    if (eMessage == MSG_CONFIRM)
    {
        message.kind = QStringLiteral("confirm");
        message.buttons = MSG_BTN_YES_NO;
        return runBox(message, QMessageBox::Question, { { kBtnYes, 1 }, { kBtnNo, 0 } });
    }
    // A message this platform does not know: tell it and answer no.
    message.kind = QStringLiteral("message");
    message.buttons = MSG_BTN_OK;
    return runBox(message, QMessageBox::Information, { { kBtnOk, 0 } });
}

int QMessageDlg::WarningMessage(const QString& strTitle, const QString& strText, const QString& strText2,
    const QString& strText3, enMsgBtnType eButtons)
{
    KXStandIn::ShownMessage message;
    message.kind = QStringLiteral("warning");
    message.title = strTitle;
    message.text = strText;
    message.text2 = strText2;
    message.text3 = strText3;
    message.buttons = eButtons;
    if (eButtons == MSG_BTN_YES_NO)
        return runBox(message, QMessageBox::Warning, { { kBtnYes, 1 }, { kBtnNo, 0 } });
    return runBox(message, QMessageBox::Warning, { { kBtnOk, 1 } });
}

int QMessageDlg::PromptMessage(const QString& strTitle, const QString& strText, const QString& strText2,
    const QString& strButton, bool bFlag)
{
    KXStandIn::ShownMessage message;
    message.kind = QStringLiteral("prompt");
    message.title = strTitle;
    message.text = strText;
    message.text2 = strText2;
    message.text3 = strButton;
    // The flag has no effect on the box; it is kept for whoever inspects it.
    message.buttons = bFlag ? 1 : 0;
    return runBox(message, QMessageBox::Information, { { strButton.isEmpty() ? kBtnOk : strButton, 1 } });
}
