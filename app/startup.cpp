#include "startup.h"

#include "app_icon.h"
#include "form_layout.h"
#include "main_window.h"
#include "platform/platform_choice.h"
#include "platform/qt_compat.h"
#include "platform/screen_fit.h"
#include "quiz_style.h"
#include "toolkit_setup.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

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
            // Drawn at all its sizes the first time anything asks for it: a platform that
            // shows no icons never pays for drawing seven pictures.
            QApplication::setWindowIcon(platform::iconDrawnOnFirstUse(appIcon));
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
    platform::meetScreenReadersAsQt6Does();
    platform::meetTheWindowSystem();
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
    // At its own size on every platform, also where a platform would show a new window
    // full screen (a web page).
    window.showNormal();
    return app.exec();
}
