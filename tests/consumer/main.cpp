// Loads the module as a host would (installed, or built in the host's tree) and asks it for a window.

#include <kxexam.h>
#include <qdealmanager.h>
#include <qexamdesktop.h>
#include <qexamwindowbase.h>
#include <qpagebase.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    KXExam module;
    module = KXExam();

    // Any kind but 1 gives no window and touches nothing.
    if (QExamWindowBase::GetDesktop({ QStringLiteral("host"), QStringLiteral("a,b,c,1") }, 0))
    {
        std::puts("consumer: a window for kind 0");
        return 1;
    }
    // One class of each library, so that all three are linked and their headers found.
    std::printf("consumer: linked %s, %s, %s; kind 0 gives no window\n",
        QExamDesktop::staticMetaObject.className(), QDealManager::staticMetaObject.className(),
        QPageBase::staticMetaObject.className());
    return 0;
}
