#pragma once

// What a host does when it is done with a window: the windows leave parentless
// pieces (backdrop, page host, panels) to it.

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QWidget>

// One at a time, since deleting one can take others with it. The page host's
// save dialog is the page host's to delete.
inline void deleteAllWindows()
{
    for (;;)
    {
        QWidget* pVictim = nullptr;
        for (QWidget* pWidget : QApplication::topLevelWidgets())
        {
            if (!pWidget->parentWidget() && !qobject_cast<QFileDialog*>(pWidget))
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
