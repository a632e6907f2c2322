#include "FirstPaint.h"

#include <QEvent>

namespace {

// Waits for the window's first paint event, then calls once the painting is over, and goes.
// Qt copies what it painted to the screen before it takes the next event: a queued call comes
// after that copy.
class TAfterFirstPaint : public QObject {
public:
    TAfterFirstPaint(QWidget& window, std::function<void()> then) : QObject(&window), Then(std::move(then))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] {
                Then();
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    const std::function<void()> Then;
};

} // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> then)
{
    new TAfterFirstPaint(window, std::move(then));
}
