// The stand-in's dialog factory, its frames and link tiles, the backdrop and
// the :/KXData/ images.

#include "kxplatformdefs.h"
#include "kxstandin.h"
#include "qbackground.h"
#include "qcountdowndlg.h"
#include "qdialogbase.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{

bool hasSignal(const QObject* pObject, const char* szSignature)
{
    return pObject->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(szSignature)) >= 0;
}

QWidget* titleBar(QDialogBase* pDialog)
{
    return pDialog->findChild<QWidget*>(QStringLiteral("kxTitleBar"));
}

void sendMouse(QWidget* pWidget, QEvent::Type eType, const QPoint& ptLocal, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(eType, ptLocal, pWidget->mapToGlobal(ptLocal), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// Drags the dialog from the point by the offset, as a left-button drag.
void drag(QDialogBase* pDialog, const QPoint& ptFrom, const QPoint& ptBy)
{
    sendMouse(pDialog, QEvent::MouseButtonPress, ptFrom, Qt::LeftButton);
    // Global positions are what a drag follows; the local one goes with the window.
    const QPoint ptGlobalFrom = pDialog->mapToGlobal(ptFrom);
    const QPoint ptTo = ptFrom + ptBy;
    QMouseEvent move(
        QEvent::MouseMove, ptTo, ptGlobalFrom + ptBy, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pDialog, &move);
    QMouseEvent release(
        QEvent::MouseButtonRelease, ptTo, ptGlobalFrom + ptBy, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pDialog, &release);
}

class RecordSource : public QObject
{
    Q_OBJECT
signals:
    void SNLRefreshData(const QJsonObject& json);
};

} // namespace

class tst_Dialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { KXStandIn::resetAll(); }

    void factoryMakesEachType_data()
    {
        QTest::addColumn<int>("nType");
        QTest::addColumn<QSize>("fixedSize"); // invalid: not fixed
        QTest::addColumn<bool>("bLinkSignals");
        QTest::addColumn<bool>("bCountdown");
        QTest::addColumn<QString>("strTitle");
        QTest::newRow("video") << int(DLG_TYPE_VIDEO) << QSize(160, 220) << false << false
                               << QStringLiteral("视频");
        QTest::newRow("exam paper") << int(DLG_TYPE_EXAM_PAPER) << QSize() << false << false << QString();
        QTest::newRow("link") << int(DLG_TYPE_LINK) << QSize(64, 90) << true << false << QString();
        QTest::newRow("side frame") << int(DLG_TYPE_SIDE_FRAME) << QSize() << false << false << QString();
        QTest::newRow("countdown") << int(DLG_TYPE_COUNTDOWN) << QSize() << false << true << QString();
        QTest::newRow("direct link") << int(DLG_TYPE_DIR_LINK) << QSize(64, 90) << false << false
                                     << QString();
    }

    void factoryMakesEachType()
    {
        QFETCH(int, nType);
        QFETCH(QSize, fixedSize);
        QFETCH(bool, bLinkSignals);
        QFETCH(bool, bCountdown);
        QFETCH(QString, strTitle);
        QWidget parent;
        std::unique_ptr<QDialogBase> pDialog(QDialogBase::GetDialogByType(enDLGTYPE(nType), &parent));
        QVERIFY(pDialog);
        QCOMPARE(int(pDialog->GetDialogType()), nType);
        if (fixedSize.isValid())
        {
            QCOMPARE(pDialog->minimumSize(), fixedSize);
            QCOMPARE(pDialog->maximumSize(), fixedSize);
        }
        for (const char* szSignal :
            { "SNLLoginHMX(QJsonObject)", "SNLCheckSoftName(QJsonObject)", "SNLRefreshData(QJsonObject)" })
            QCOMPARE(hasSignal(pDialog.get(), szSignal), bLinkSignals);
        QCOMPARE(qobject_cast<QCountdownDlg*>(pDialog.get()) != nullptr, bCountdown);
        QCOMPARE(pDialog->findChild<QLabel*>(QStringLiteral("kxTitle"))->text(), strTitle);
        QCOMPARE(titleBar(pDialog.get())->isVisibleTo(pDialog.get()), !strTitle.isEmpty());
    }

    void factoryGivesNullForOtherTypes_data()
    {
        QTest::addColumn<int>("nType");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        QTest::newRow("server countdown, the module's own") << int(DLG_TYPE_SERVER_COUNTDOWN);
        QTest::newRow("9") << 9;
        QTest::newRow("negative") << -1;
    }

    void factoryGivesNullForOtherTypes()
    {
        QFETCH(int, nType);
        QWidget parent;
        QCOMPARE(QDialogBase::GetDialogByType(enDLGTYPE(nType), &parent), nullptr);
        QVERIFY(parent.children().isEmpty());
    }

    void factoryParenting_data()
    {
        QTest::addColumn<int>("nType");
        QTest::addColumn<bool>("bWidgetParent"); // the given parent becomes the Qt parent
        QTest::newRow("video") << int(DLG_TYPE_VIDEO) << true;
        QTest::newRow("exam paper") << int(DLG_TYPE_EXAM_PAPER) << false;
        QTest::newRow("link") << int(DLG_TYPE_LINK) << true;
        QTest::newRow("side frame") << int(DLG_TYPE_SIDE_FRAME) << true;
        QTest::newRow("countdown") << int(DLG_TYPE_COUNTDOWN) << true;
        QTest::newRow("direct link") << int(DLG_TYPE_DIR_LINK) << true;
    }

    void factoryParenting()
    {
        QFETCH(int, nType);
        QFETCH(bool, bWidgetParent);
        auto pParent = std::make_unique<QWidget>();
        QPointer<QDialogBase> pDialog = QDialogBase::GetDialogByType(enDLGTYPE(nType), pParent.get());
        QVERIFY(pDialog);
        std::unique_ptr<QDialogBase> guard(bWidgetParent ? nullptr : pDialog.data());

        QVERIFY(pDialog->isWindow());
        QCOMPARE(pDialog->parentWidget(), bWidgetParent ? pParent.get() : nullptr);
        const Qt::WindowFlags flags = pDialog->windowFlags();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QCOMPARE(pDialog->windowType(), Qt::Tool);

        // Either way the dialog goes with the given parent.
        guard.release();
        pParent.reset();
        QVERIFY(pDialog.isNull());
    }

    void factoryWithObjectParent_data()
    {
        QTest::addColumn<int>("nType");
        QTest::newRow("side frame") << int(DLG_TYPE_SIDE_FRAME);
        QTest::newRow("link") << int(DLG_TYPE_LINK);
    }

    // A parent that is no widget cannot be the Qt parent, but still ends the dialog.
    void factoryWithObjectParent()
    {
        QFETCH(int, nType);
        auto pOwner = std::make_unique<QObject>();
        QPointer<QDialogBase> pDialog = QDialogBase::GetDialogByType(enDLGTYPE(nType), pOwner.get());
        QVERIFY(pDialog);
        QCOMPARE(pDialog->parentWidget(), nullptr);
        pOwner.reset();
        QVERIFY(pDialog.isNull());
    }

    void factoryWithoutParent()
    {
        std::unique_ptr<QDialogBase> pDialog(QDialogBase::GetDialogByType(DLG_TYPE_SIDE_FRAME, nullptr));
        QVERIFY(pDialog);
        QCOMPARE(pDialog->parent(), nullptr);
    }

    void disabledTypes_data()
    {
        QTest::addColumn<int>("nType");
        for (int nType : { 1, 2, 4, 5, 7, 8 })
            QTest::newRow(qPrintable(QString::number(nType))) << nType;
    }

    void disabledTypes()
    {
        QFETCH(int, nType);
        QWidget parent;
        KXStandIn::setDialogTypeDisabled(nType, true);
        QCOMPARE(QDialogBase::GetDialogByType(enDLGTYPE(nType), &parent), nullptr);
        // Other types are not touched.
        const enDLGTYPE eOther = nType == DLG_TYPE_SIDE_FRAME ? DLG_TYPE_VIDEO : DLG_TYPE_SIDE_FRAME;
        std::unique_ptr<QDialogBase> pOther(QDialogBase::GetDialogByType(eOther, &parent));
        QVERIFY(pOther);

        KXStandIn::setDialogTypeDisabled(nType, false);
        std::unique_ptr<QDialogBase> pAgain(QDialogBase::GetDialogByType(enDLGTYPE(nType), &parent));
        QVERIFY(pAgain);

        KXStandIn::setDialogTypeDisabled(nType, true);
        KXStandIn::resetAll();
        std::unique_ptr<QDialogBase> pAfterReset(QDialogBase::GetDialogByType(enDLGTYPE(nType), &parent));
        QVERIFY(pAfterReset);
    }

    void frameTitleAndContent()
    {
        QDialogBase frame(nullptr, DLG_TYPE_SIDE_FRAME);
        QWidget* pBar = titleBar(&frame);
        QVERIFY(!pBar->isVisibleTo(&frame));

        frame.SetContentTitle(QStringLiteral("考试试卷"));
        QCOMPARE(frame.findChild<QLabel*>(QStringLiteral("kxTitle"))->text(), QStringLiteral("考试试卷"));
        QVERIFY(pBar->isVisibleTo(&frame));
        frame.SetContentTitle(QString());
        QVERIFY(!pBar->isVisibleTo(&frame));
        frame.ShowVideoLight(true);
        QVERIFY(pBar->isVisibleTo(&frame));
        frame.ShowVideoLight(false);
        QVERIFY(!pBar->isVisibleTo(&frame));

        auto* pPanel = new QWidget;
        frame.AddContentWidget(pPanel);
        frame.AddContentWidget(nullptr);
        QWidget* pBox = frame.GetContentBox();
        QVERIFY(pBox);
        QCOMPARE(pPanel->parentWidget(), pBox);
        QVERIFY(pBox->layout()->indexOf(pPanel) >= 0);
        QCOMPARE(pBox->layout()->contentsMargins(), QMargins());

        frame.SetWidgetSize(160, 180);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.size(), QSize(160, 180));
        QVERIFY(pPanel->isVisible());
        // The panel fills the frame's width: no margins around it.
        QCOMPARE(pPanel->width(), pBox->width());
    }

    void frameDragging_data()
    {
        QTest::addColumn<bool>("bMoveEnable");
        QTest::addColumn<bool>("bOnTitle");
        QTest::addColumn<bool>("bMoves");
        QTest::newRow("enabled, title row") << true << true << true;
        QTest::newRow("enabled, content area") << true << false << false;
        QTest::newRow("not enabled") << false << true << false;
    }

    void frameDragging()
    {
        QFETCH(bool, bMoveEnable);
        QFETCH(bool, bOnTitle);
        QFETCH(bool, bMoves);
        QDialogBase frame(nullptr, DLG_TYPE_SIDE_FRAME);
        frame.SetContentTitle(QStringLiteral("标题"));
        frame.SetWidgetSize(200, 150);
        frame.SetMoveEnable(bMoveEnable);
        frame.move(100, 100);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QPoint ptStart = frame.pos();

        QWidget* pBar = titleBar(&frame);
        const QPoint ptFrom = bOnTitle ? pBar->mapTo(&frame, pBar->rect().center())
                                       : QPoint(frame.width() / 2, frame.height() - 10);
        drag(&frame, ptFrom, QPoint(40, 25));
        QCOMPARE(frame.pos(), bMoves ? ptStart + QPoint(40, 25) : ptStart);
    }

    void escapeKeepsFrameOpen()
    {
        QDialogBase frame(nullptr, DLG_TYPE_SIDE_FRAME);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTest::keyClick(&frame, Qt::Key_Escape);
        QVERIFY(frame.isVisible());
    }

    void frameContentColour()
    {
        QDialogBase frame(nullptr, DLG_TYPE_SIDE_FRAME);
        const QColor colour(10, 20, 30, 128);
        frame.SetContentBKColor(colour);
        QVERIFY(frame.GetContentBox()->autoFillBackground());
        QCOMPARE(frame.GetContentBox()->palette().color(QPalette::Window), colour);
    }

    void linkTileShowsTheLinkName_data()
    {
        QTest::addColumn<int>("nType");
        QTest::newRow("link") << int(DLG_TYPE_LINK);
        QTest::newRow("direct link") << int(DLG_TYPE_DIR_LINK);
    }

    void linkTileShowsTheLinkName()
    {
        QFETCH(int, nType);
        QWidget parent;
        std::unique_ptr<QDialogBase> pTile(QDialogBase::GetDialogByType(enDLGTYPE(nType), &parent));
        QObject link;
        link.setObjectName(QStringLiteral("造价软件"));
        pTile->InitialLinkWidget(&link);
        auto* pCaption = pTile->findChild<QLabel*>(QStringLiteral("kxLinkCaption"));
        QVERIFY(pCaption);
        QCOMPARE(pCaption->text(), QStringLiteral("造价软件"));
        QVERIFY(pTile->toolTip().contains(QStringLiteral("造价软件")));
    }

    void linkTileReportsClicks_data()
    {
        QTest::addColumn<QString>("strGesture");
        QTest::addColumn<int>("nChecks");
        QTest::addColumn<int>("nLogins");
        QTest::newRow("click") << QStringLiteral("click") << 1 << 0;
        // The first half of a double click is a click of its own.
        QTest::newRow("double click") << QStringLiteral("double") << 1 << 1;
        QTest::newRow("press dragged off the tile") << QStringLiteral("off") << 0 << 0;
        QTest::newRow("right click") << QStringLiteral("right") << 0 << 0;
    }

    void linkTileReportsClicks()
    {
        QFETCH(QString, strGesture);
        QFETCH(int, nChecks);
        QFETCH(int, nLogins);
        QWidget parent;
        std::unique_ptr<QDialogBase> pTile(QDialogBase::GetDialogByType(DLG_TYPE_LINK, &parent));
        {
            // The link object is the platform's; the tile must not need it later.
            QObject link;
            link.setObjectName(QStringLiteral("计价软件"));
            pTile->InitialLinkWidget(&link);
        }
        QSignalSpy spyCheck(pTile.get(), SIGNAL(SNLCheckSoftName(QJsonObject)));
        QSignalSpy spyLogin(pTile.get(), SIGNAL(SNLLoginHMX(QJsonObject)));
        pTile->show();
        QVERIFY(QTest::qWaitForWindowExposed(pTile.get()));

        const QPoint ptIn(32, 40);
        if (strGesture == QLatin1String("click"))
            QTest::mouseClick(pTile.get(), Qt::LeftButton, Qt::NoModifier, ptIn);
        else if (strGesture == QLatin1String("double"))
        {
            // What a double click delivers: press, release, double click, release.
            QTest::mouseClick(pTile.get(), Qt::LeftButton, Qt::NoModifier, ptIn);
            QTest::mouseDClick(pTile.get(), Qt::LeftButton, Qt::NoModifier, ptIn);
            QTest::mouseRelease(pTile.get(), Qt::LeftButton, Qt::NoModifier, ptIn);
        }
        else if (strGesture == QLatin1String("right"))
            QTest::mouseClick(pTile.get(), Qt::RightButton, Qt::NoModifier, ptIn);
        else
        {
            QTest::mousePress(pTile.get(), Qt::LeftButton, Qt::NoModifier, ptIn);
            QTest::mouseRelease(pTile.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
        }

        const QJsonObject expected { { QStringLiteral("softName"), QStringLiteral("计价软件") } };
        QCOMPARE(spyCheck.count(), nChecks);
        QCOMPARE(spyLogin.count(), nLogins);
        for (const QList<QVariant>& args : qAsConst(spyCheck))
            QCOMPARE(args.first().toJsonObject(), expected);
        for (const QList<QVariant>& args : qAsConst(spyLogin))
            QCOMPARE(args.first().toJsonObject(), expected);
    }

    void linkTileWithoutLinkObjectStaysQuiet()
    {
        QWidget parent;
        std::unique_ptr<QDialogBase> pTile(QDialogBase::GetDialogByType(DLG_TYPE_LINK, &parent));
        pTile->InitialLinkWidget(nullptr);
        QSignalSpy spyCheck(pTile.get(), SIGNAL(SNLCheckSoftName(QJsonObject)));
        QSignalSpy spyLogin(pTile.get(), SIGNAL(SNLLoginHMX(QJsonObject)));
        pTile->show();
        QVERIFY(QTest::qWaitForWindowExposed(pTile.get()));
        QTest::mouseDClick(pTile.get(), Qt::LeftButton, Qt::NoModifier, QPoint(32, 40));
        QCOMPARE(spyCheck.count(), 0);
        QCOMPARE(spyLogin.count(), 0);
    }

    void linkTileKeepsTheLastCourseRecord()
    {
        QWidget parent;
        std::unique_ptr<QDialogBase> pTile(QDialogBase::GetDialogByType(DLG_TYPE_LINK, &parent));
        QObject link;
        link.setObjectName(QStringLiteral("造价软件"));
        pTile->InitialLinkWidget(&link);

        // The way the exam window relays its record: a signal-to-signal connection.
        RecordSource source;
        QVERIFY(QObject::connect(&source, SIGNAL(SNLRefreshData(QJsonObject)), pTile.get(),
            SIGNAL(SNLRefreshData(QJsonObject)), Qt::UniqueConnection));
        const QJsonObject first { { QStringLiteral("courseId"), QStringLiteral("C-old") },
            { QStringLiteral("actionId"), QStringLiteral("A-old") } };
        const QJsonObject last { { QStringLiteral("courseId"), QStringLiteral("C-2024") },
            { QStringLiteral("actionId"), QStringLiteral("A-7") } };
        emit source.SNLRefreshData(first);
        emit source.SNLRefreshData(last);

        const QString strTip = pTile->toolTip();
        QVERIFY2(strTip.contains(QStringLiteral("造价软件")), qPrintable(strTip));
        QVERIFY2(strTip.contains(QStringLiteral("C-2024")), qPrintable(strTip));
        QVERIFY2(strTip.contains(QStringLiteral("A-7")), qPrintable(strTip));
        QVERIFY2(!strTip.contains(QStringLiteral("C-old")), qPrintable(strTip));
    }

    void backgroundPaintsItsWholeArea()
    {
        QBackground background;
        background.setFixedSize(320, 200);
        const QImage image = background.grab().toImage();
        QCOMPARE(image.size(), QSize(320, 200));
        for (const QPoint& pt :
            { QPoint(0, 0), QPoint(319, 0), QPoint(0, 199), QPoint(319, 199), QPoint(160, 100) })
        {
            const QColor colour = image.pixelColor(pt);
            QCOMPARE(colour.alpha(), 255);
            // A dark backdrop, for white text and light frames on top of it.
            QVERIFY2(colour.lightness() < 128, qPrintable(colour.name()));
        }
        QVERIFY(image.pixelColor(0, 0) != image.pixelColor(319, 199));
    }

    void resourceImages_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QSize>("size");
        QTest::newRow("logo") << QStringLiteral("logo.png") << QSize(24, 24);
        QTest::newRow("switch desktop") << QStringLiteral("SwitchDesktop.png") << QSize(16, 16);
        QTest::newRow("exit exam") << QStringLiteral("ExitExam.png") << QSize(16, 16);
        QTest::newRow("minimise") << QStringLiteral("Mini_Blue.png") << QSize(16, 16);
        QTest::newRow("exit exercise") << QStringLiteral("ExitExercise.png") << QSize(16, 16);
        QTest::newRow("enter number tip") << QStringLiteral("EnterNumTip.png") << QSize(16, 16);
        QTest::newRow("default photo") << QStringLiteral("tx.png") << QSize(96, 96);
    }

    void resourceImages()
    {
        QFETCH(QString, strName);
        QFETCH(QSize, size);
        const QImage image(QStringLiteral(":/KXData/") + strName);
        QVERIFY2(!image.isNull(), qPrintable(strName));
        QCOMPARE(image.size(), size);
        // Something is drawn: not one colour all over.
        bool bVaries = false;
        for (int y = 0; y < image.height() && !bVaries; ++y)
            for (int x = 0; x < image.width() && !bVaries; ++x)
                bVaries = image.pixel(x, y) != image.pixel(0, 0);
        QVERIFY(bVaries);
    }
};

QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
