#include "platform/announcement.h"
#include "platform/web_page.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qaccessiblebridgeutils_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/val.h>

#include <string>

// A web page's screen reader reads the page's own elements. Qt mirrors each control as an
// element of its window's part of the page; what it leaves out, this completes.
namespace platform {
namespace {

using emscripten::val;

val document() { return val::global("document"); }

QPlatformAccessibility* pageAccessibility()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

// The page element that mirrors `iface`, or null.
val mirrorOf(QAccessibleInterface* iface)
{
    const std::string id = QAccessibleBridgeUtils::accessibleId(iface).toStdString();
    return windowsRoot().call<val>("getElementById", id);
}

// A screen reader reads a text field's mirror by its label and its value, and Qt gives it
// neither (it writes the name into the element's name and the text inside the element).
void completeTextFieldMirror(QObject* field)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    if (!iface)
        return;
    val mirror = mirrorOf(iface);
    if (mirror.isNull() || mirror.isUndefined())
        return;
    mirror.call<void>("setAttribute", std::string("aria-label"), iface->text(QAccessible::Name).toStdString());
    mirror.set("value", iface->text(QAccessible::Value).toStdString());
}

// Once the change the event tells of is complete: the field's text is not yet changed when
// it tells of the insertion.
void completeTextFieldMirrorSoon(QObject* field)
{
    QTimer::singleShot(0, field, [field] { completeTextFieldMirror(field); });
}

// The window the focus was in when it last moved.
QPointer<QWidget> focusedWindow;

// Nothing is said before the mirror is made: a screen reader could not yet follow it.
bool mirrorMade = false;

constexpr qsizetype kSpokenValueLength = 100;

// Qt's mirror does not follow the keyboard focus (the page's focus stays on the window's
// canvas), so a screen reader would not say where TAB went: the control that takes the
// focus is said as a desktop screen reader says it, by name, kind, value and description,
// after the title of its window where the focus came from another window, and a message
// box's text.
void sayFocused(QAccessibleInterface* iface)
{
    QObject* object = iface->object();
    if (!mirrorMade || !object || !object->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(object);
    QString said;
    if (QWidget* window = widget->window(); window != focusedWindow) {
        focusedWindow = window;
        said = window->windowTitle() + QStringLiteral(". ");
        if (QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window);
            box && (box->role() == QAccessible::Dialog || box->role() == QAccessible::AlertMessage) &&
            !box->text(QAccessible::Description).isEmpty())
            said += box->text(QAccessible::Description) + QStringLiteral(". ");
    }
    said += iface->text(QAccessible::Name);
    switch (iface->role()) {
    case QAccessible::Button:
        said += QStringLiteral(", кнопка");
        break;
    case QAccessible::EditableText: {
        said += QStringLiteral(", поле");
        // A cell may hold a pasted text of any length: the first kSpokenValueLength
        // characters are said, as of the answer after a check.
        const QString value = iface->text(QAccessible::Value);
        if (!value.isEmpty())
            said += QStringLiteral(": ") + (value.size() > kSpokenValueLength ? value.left(kSpokenValueLength) + QChar(u'…') : value);
        break;
    }
    default:
        return;
    }
    const QString description = iface->text(QAccessible::Description);
    if (!description.isEmpty())
        said += QStringLiteral(". ") + description;
    announce(*widget, said);
}

// The events on which Qt writes a text field's text into its mirror.
bool changesTextField(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::Focus:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::ValueChanged:
        return true;
    default:
        return false;
    }
}

void passOn(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface && iface->role() == QAccessible::EditableText && iface->object() && changesTextField(event->type())) {
        // Qt would write the field's text as the mirror's inner HTML, where markup typed
        // into a cell would become elements of the page: the mirror is kept here instead.
        completeTextFieldMirrorSoon(iface->object());
    } else if (QPlatformAccessibility* accessibility = pageAccessibility()) {
        accessibility->notifyAccessibilityUpdate(event);
    }
    if (iface && event->type() == QAccessible::Focus)
        sayFocused(iface);
}

// Qt builds the mirror only when its visually hidden "Enable Screen Reader" button is
// pressed, which a pupil would have to find first, in English. It is pressed for them as
// soon as the first window is on the page.
class MirrorOnFirstWindow : public QObject {
public:
    explicit MirrorOnFirstWindow(QObject* parent) : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After the window's page element is made, in a later pass of the event loop.
            QTimer::singleShot(0, this, [this] {
                val buttons = windowsRoot().call<val>("querySelectorAll",
                                                   std::string("button.hidden-visually-read-by-screen-reader"));
                const int count = buttons["length"].as<int>();
                for (int i = 0; i < count; ++i)
                    buttons.call<val>("item", i).call<void>("click");
                for (QWidget* widget : QApplication::allWidgets())
                    if (widget->inherits("QLineEdit"))
                        completeTextFieldMirror(widget);
                mirrorMade = true;
                // Where the focus is, as a desktop screen reader says it when a window opens;
                // after the page's other first-frame fix-ups, which may move it.
                QTimer::singleShot(0, this, [this] {
                    if (QWidget* focused = QApplication::focusWidget())
                        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(focused))
                            sayFocused(iface);
                    deleteLater();
                });
            });
        }
        return false;
    }
};

// The page's live region: what it is given, a screen reader says once, politely.
val liveRegion()
{
    val region = document().call<val>("getElementById", std::string("announcement"));
    if (!region.isNull())
        return region;
    region = document().call<val>("createElement", std::string("div"));
    region.set("id", std::string("announcement"));
    region.call<void>("setAttribute", std::string("role"), std::string("status"));
    region.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
    region["classList"].call<void>("add", std::string("visually-hidden"));
    document()["body"].call<void>("appendChild", region);
    return region;
}

}  // namespace

void mirrorControlsForScreenReaders()
{
    // Widgets tell of their changes only while the platform's accessibility is active.
    if (QPlatformAccessibility* accessibility = pageAccessibility())
        accessibility->setActive(true);
    QAccessible::installUpdateHandler(passOn);
    new MirrorOnFirstWindow(QCoreApplication::instance());
    liveRegion();
}

void announce(QWidget&, const QString& text)
{
    if (!mirrorMade)
        return;
    val region = liveRegion();
    // A text equal to the last one is still a change, and is said again.
    region.set("textContent", std::string());
    region.set("textContent", text.toStdString());
}

// Said with the box's title when the focus comes to its button.
void describeMessageBox(QWidget& box, const QString& text)
{
    box.setAccessibleDescription(text.trimmed());
}

}  // namespace platform
