#include "startup.h"

#include "app_icon.h"
#include "form_layout.h"
#include "main_window.h"
#include "platform/screen_fit.h"

#include <QApplication>
#include <QIconEngine>
#include <QStyleFactory>

namespace {

// The application icon, drawn at all its sizes the first time anything asks for it. A
// platform that puts icons on windows asks when the first window is created; one that
// shows none never pays for drawing seven pictures before the window appears.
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

}  // namespace

void configureApplication(QApplication& app)
{
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setWindowIcon(QIcon(new IconDrawnOnFirstUse));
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
