#pragma once

#include <QObject>

// Ends a start-up benchmark program at the first frame of its first window: once that
// frame has been painted, it prints one line on standard output, the steady-clock time
// in nanoseconds and the peak resident memory (VmHWM) in kilobytes, and quits the event
// loop. It watches the whole application, so it needs no handle on the window.
class FirstFrameProbe : public QObject {
public:
    FirstFrameProbe();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();

    bool painted_ = false;
};
