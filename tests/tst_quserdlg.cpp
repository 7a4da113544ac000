// The user panel: the candidate's name and the photo fitted into its area.

#include "kxstandin.h"
#include "qlogindata.h"
#include "quserdlg.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

QLabel* label(QWidget* pPanel, const char* pszName)
{
    QLabel* pLabel = pPanel->findChild<QLabel*>(QLatin1String(pszName));
    if (!pLabel)
        qFatal("no label %s", pszName);
    return pLabel;
}

QPixmap shownPhoto(QWidget* pPanel)
{
    // The property reads the same whether pixmap() returns a pointer or a value.
    return label(pPanel, "label")->property("pixmap").value<QPixmap>();
}

QImage defaultPhoto()
{
    return QPixmap(QStringLiteral(":/KXData/tx.png")).toImage();
}

} // namespace

class tst_QUserDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void name_data();
    void name();
    void photo_data();
    void photo();
    void updateUserImage();

private:
    QString writeImage(const QString& strName, const QSize& size, const char* pszFormat);
    QTemporaryDir m_dir;
};

void tst_QUserDlg::init()
{
    QVERIFY(m_dir.isValid());
    KXStandIn::resetAll();
    KXStandIn::setSetting(QStringLiteral("userImage"), m_dir.filePath(QStringLiteral("missing.png")));
}

void tst_QUserDlg::cleanup()
{
    KXStandIn::resetAll();
}

QString tst_QUserDlg::writeImage(const QString& strName, const QSize& size, const char* pszFormat)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString strPath = m_dir.filePath(strName);
    if (!image.save(strPath, pszFormat))
        qFatal("cannot write %s", qPrintable(strPath));
    return strPath;
}

void tst_QUserDlg::name_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("shown");

    QTest::newRow("name") << "张三"
                          << "zhangsan01"
                          << "姓名：张三";
    QTest::newRow("account only") << ""
                                  << "zhangsan01"
                                  << "姓名：zhangsan01";
    QTest::newRow("neither") << ""
                             << ""
                             << "姓名：";
    QTest::newRow("leading blank kept") << " 李四"
                                        << ""
                                        << "姓名： 李四";
}

void tst_QUserDlg::name()
{
    QFETCH(QString, userName);
    QFETCH(QString, account);
    QFETCH(QString, shown);

    QLoginData::Instance()->m_strUserName = userName;
    QLoginData::Instance()->m_strAccount = account;
    QUserDlg panel(nullptr);
    QCOMPARE(label(&panel, "label_name")->text(), shown);
    QVERIFY(label(&panel, "label_number")->isHidden());

    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(!label(&panel, "label_number")->isVisible());
    QCOMPARE(panel.size(), QSize(160, 180));
}

void tst_QUserDlg::photo_data()
{
    QTest::addColumn<QString>("file"); // what to put at the photo path
    QTest::addColumn<QSize>("fileSize"); // of the image written there
    QTest::addColumn<QSize>("shown"); // empty: the default photo; null size: blank

    QTest::newRow("square 300x300") << "image.png" << QSize(300, 300) << QSize(112, 112);
    QTest::newRow("wide 600x224") << "image.png" << QSize(600, 224) << QSize(150, 56);
    QTest::newRow("small 75x56") << "image.png" << QSize(75, 56) << QSize(150, 112);
    QTest::newRow("tall 100x400") << "image.png" << QSize(100, 400) << QSize(28, 112);
    QTest::newRow("exact 150x112") << "image.png" << QSize(150, 112) << QSize(150, 112);
    QTest::newRow("jpeg by its content") << "image.dat" << QSize(300, 300) << QSize(112, 112);
    QTest::newRow("folder") << "folder" << QSize() << QSize(0, 0);
    QTest::newRow("not an image") << "broken.jpg" << QSize() << QSize(0, 0);
    QTest::newRow("no file") << "" << QSize() << QSize();
    QTest::newRow("empty path") << "<empty>" << QSize() << QSize();
}

void tst_QUserDlg::photo()
{
    QFETCH(QString, file);
    QFETCH(QSize, fileSize);
    QFETCH(QSize, shown);

    QString strPath = m_dir.filePath(QStringLiteral("missing.png"));
    if (file == QLatin1String("<empty>"))
    {
        strPath.clear();
    }
    else if (file == QLatin1String("folder"))
    {
        strPath = m_dir.filePath(file);
        QVERIFY(QDir().mkpath(strPath));
    }
    else if (file == QLatin1String("broken.jpg"))
    {
        strPath = m_dir.filePath(file);
        QFile broken(strPath);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is no picture");
    }
    else if (!file.isEmpty())
    {
        strPath = writeImage(file, fileSize, file.endsWith(QLatin1String(".dat")) ? "JPG" : "PNG");
    }
    KXStandIn::setSetting(QStringLiteral("userImage"), strPath);

    QUserDlg panel(nullptr);
    const QPixmap pixmap = shownPhoto(&panel);
    if (!shown.isValid())
    {
        QVERIFY(!defaultPhoto().isNull());
        QCOMPARE(pixmap.toImage(), defaultPhoto());
    }
    else if (shown.isNull())
    {
        QVERIFY(pixmap.isNull());
    }
    else
    {
        QCOMPARE(pixmap.size(), shown);
    }
    QCOMPARE(label(&panel, "label")->size(), QSize(150, 112));
}

void tst_QUserDlg::updateUserImage()
{
    const QString strPath = m_dir.filePath(QStringLiteral("later.png"));
    QFile::remove(strPath);
    KXStandIn::setSetting(QStringLiteral("userImage"), strPath);
    QUserDlg panel(nullptr);
    QCOMPARE(shownPhoto(&panel).toImage(), defaultPhoto());

    writeImage(QStringLiteral("later.png"), QSize(600, 224), "PNG");
    panel.UpdateUserImage();
    QCOMPARE(shownPhoto(&panel).size(), QSize(150, 56));
}

QTEST_MAIN(tst_QUserDlg)
#include "tst_quserdlg.moc"
