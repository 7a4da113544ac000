#pragma once

// What a host does when it is done with a window: the windows leave parentless
// pieces (backdrop, page host, panels) to it.

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

// One at a time, since deleting one can take others with it.
inline void deleteAllWindows()
{
    for (;;)
    {
        QWidget* pVictim = nullptr;
        for (QWidget* pWidget : QApplication::topLevelWidgets())
        {
            if (!pWidget->parentWidget())
            {
                pVictim = pWidget;
                break;
            }
        }
        if (!pVictim)
            break;
        delete pVictim;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
