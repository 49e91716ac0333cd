#include "app/arrange_once_shown.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

// Watches the windows' expose events; owned by the first window, deleted once it has arranged.
class ExposeWatch : public QObject {
public:
    ExposeWatch(const QList<QWidget*>& watched, std::function<void()> arrangeOnce)
        : QObject(watched.front()), arrange(std::move(arrangeOnce))
    {
        for (QWidget* w : watched) {
            w->winId();  // makes the native window, whose exposure is watched
            windows.push_back(w->windowHandle());
            w->windowHandle()->installEventFilter(this);
        }
    }

    void ArrangeIfAllShown()
    {
        // A window destroyed before it was shown ends the watch unarranged.
        if (done || !std::all_of(windows.begin(), windows.end(),
                                 [](const QPointer<QWindow>& w) { return w && w->isExposed(); }))
            return;
        done = true;
        for (QWindow* w : windows) w->removeEventFilter(this);
        arrange();
        deleteLater();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            // Qt marks the window exposed after its filters have seen the event.
            QMetaObject::invokeMethod(
                this, [this] { ArrangeIfAllShown(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> arrange;
    std::vector<QPointer<QWindow>> windows;
    bool done = false;
};

}  // namespace

void ArrangeOnceShown(const QList<QWidget*>& windows, std::function<void()> arrange)
{
    if (windows.isEmpty()) return;
    auto* watch = new ExposeWatch(windows, std::move(arrange));
    watch->ArrangeIfAllShown();
}
