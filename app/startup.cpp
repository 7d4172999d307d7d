#include "startup.h"

#include "app_icon.h"
#include "form_layout.h"
#include "main_window.h"
#include "platform/screen_fit.h"
#include "quiz_style.h"
#include "toolkit_setup.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QTimer>
#include <QWidget>

namespace {

// The application icon, drawn at all its sizes the first time anything asks for it. A
// platform that puts icons on windows asks as soon as they get it; one that shows none
// never pays for drawing seven pictures.
class IconDrawnOnFirstUse : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().pixmap(size, 1.0, mode, state);  // the size is in device pixels already
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new IconDrawnOnFirstUse(*this); }

private:
    const QIcon& drawn()
    {
        if (drawn_.isNull())
            drawn_ = appIcon();
        return drawn_;
    }

    QIcon drawn_;
};

// Gives the windows their icon once the first window has shown its first frame. An X11
// window takes its icon when it is created, at every size the icon has (_NET_WM_ICON),
// and the pupil would wait for all of them to be drawn before seeing the window; the
// window manager shows the icon as soon as it comes, a moment after the window.
class IconAfterFirstFrame : public QObject {
public:
    explicit IconAfterFirstFrame(QObject* parent) : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
        // A timer, unlike a posted call, runs in a later pass of the event loop, after the
        // frame painted in this one has been sent to the window system.
        afterFrame_.setSingleShot(true);
        afterFrame_.callOnTimeout(this, [this] {
            QApplication::setWindowIcon(QIcon(new IconDrawnOnFirstUse));
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The controls are painted after their window, in the same pass.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            afterFrame_.start(0);
        }
        return false;
    }

private:
    QTimer afterFrame_;
};

}  // namespace

void configureApplication(QApplication& app)
{
    QApplication::setStyle(new QuizStyle);
    setUpToolkitTextsAndColours(app);
    new IconAfterFirstFrame(&app);
    // Lets docks and task switchers match the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TT_APP_ID));
    app.setQuitOnLastWindowClosed(true);
}

int runProgram(QApplication& app)
{
    // The main window is the largest of the program's windows: what fits it fits them all.
    platform::fitScaleToScreen({layout::px(layout::kWindow.width), layout::px(layout::kWindow.height)});
    MainWindow window;
    platform::placeOnScreen(window);
    window.show();
    return app.exec();
}
