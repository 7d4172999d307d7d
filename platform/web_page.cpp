#include "platform/platform_choice.h"
#include "platform/web_page.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

namespace platform {

using emscripten::val;

namespace {

// Qt activates a page's window before its controls are shown, and the focus goes to the
// first control in the TAB order instead of the one the window gave it. The first window
// gets its own choice back once it is on the page.
class FocusAsTheWindowChose : public QObject {
public:
    explicit FocusAsTheWindowChose(QObject* parent) : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        // Polished first thing when it is shown, before anything is activated.
        if (event->type() == QEvent::Polish && !chosen_)
            chosen_ = window->focusWidget();
        if (event->type() == QEvent::Show) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                if (chosen_ && chosen_->isVisible() && chosen_->isEnabled() && QApplication::focusWidget() != chosen_)
                    chosen_->setFocus(Qt::ActiveWindowFocusReason);
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> chosen_;
};

}  // namespace

val windowsRoot()
{
    val document = val::global("document");
    val container = document.call<val>("getElementById", std::string("qt-shadow-container"));
    if (container.isNull() || container["shadowRoot"].isNull())
        return document;
    return container["shadowRoot"];
}

void meetTheWindowSystem()
{
    mirrorControlsForScreenReaders();
    new FocusAsTheWindowChose(QCoreApplication::instance());
    // The title bars that Qt draws in the page take the page's default face, a serif one in
    // most browsers; the program's windows have their titles in the desktop's sans serif.
    val style = val::global("document").call<val>("createElement", std::string("style"));
    style.set("textContent", std::string(".title-bar .window-name { font-family: Arial, 'Liberation Sans', sans-serif; }"));
    windowsRoot().call<void>("appendChild", style);
    // In a page, the program's event loop never returns: the page learns of the end from
    // an event of its document, and says that the test is over instead of showing nothing.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        val event = val::global("CustomEvent").new_(std::string("programended"));
        val::global("document").call<bool>("dispatchEvent", event);
    });
}

}  // namespace platform
