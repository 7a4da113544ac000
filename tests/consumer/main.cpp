// Loads the installed module as a host would and asks it for a window.

#include <kxexam.h>
#include <qexamdesktop.h>
#include <qexamwindowbase.h>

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
    std::printf("consumer: linked %s, kind 0 gives no window\n", QExamDesktop::staticMetaObject.className());
    return 0;
}
