#pragma once

// The host owns the window and may delete it whenever the module lets the
// event loop run: pending events at the start of a step, a modal question, a
// platform object that answers through a nested loop. These helpers let a
// step notice that and end quietly, and keep what an end step sends without
// the window where it can still run once the window has gone.

#include <QPointer>
#include <QWidget>

namespace KXExamWindow
{

// Watches a window across a call that may run a nested event loop. A null
// window is not watched: it is never gone.
class WindowWatch
{
public:
    explicit WindowWatch(QWidget* pWindow)
        : m_pWindow(pWindow)
        , m_bWatched(pWindow != nullptr)
    {
    }
    bool Gone() const { return m_bWatched && m_pWindow.isNull(); }

private:
    QPointer<QWidget> m_pWindow;
    bool m_bWatched;
};

// Lets the event loop process pending events, as the steps do first; false
// when pWindow went meanwhile.
bool ProcessPendingEvents(QWidget* pWindow);

// The active-exit request of the practice scene; nothing in the exam scene.
void SendActiveExit();

// The end steps of the exam window and of the practice window. Neither needs
// the window, so a confirmed exit still ends the exam after the host deleted it.
void EndExam();
void EndPractice();

} // namespace KXExamWindow
