#include "platform/announcement.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleWidget>
#endif

namespace platform {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

// Qt 6.8 has an event made for this. Linux: the AT-SPI announcement signal, which Orca
// (48) speaks as it comes. Windows: a UI Automation notification, which NVDA and
// Narrator speak.
void announce(QWidget& window, const QString& text)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleAnnouncementEvent event(&window, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}

#else

namespace {

// Before Qt 6.8 there is no such event, and Orca ignores name changes of anything but
// the focused control. What it does speak without focus is a notification that
// appears: this empty child of zero size plays the notification, a new one shown for
// each text ("notification <text>"), and keeps the last text for a screen reader that
// goes looking. A new one, because Orca 3.38 speaks a notification on every change of
// its showing state: one hidden and shown again would be heard twice. Deleting the old
// one tells the bridge only that the object is gone, which no screen reader speaks.
// Qt's UI Automation bridge passes on neither an object appearing nor a name change
// (combo boxes only), but it turns a value change whose value is a text into a UI
// Automation notification (Windows 10 1709 and later).
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent) : QWidget(parent) { setGeometry(0, 0, 0, 0); }
};

QAccessibleInterface* notificationRole(const QString&, QObject* object)
{
    if (auto* announcer = dynamic_cast<Announcer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}

Announcer* announcerOf(QWidget& window)
{
    for (QObject* child : window.children())
        if (auto* announcer = dynamic_cast<Announcer*>(child))
            return announcer;
    return nullptr;
}

}  // namespace

void announce(QWidget& window, const QString& text)
{
    if (!QAccessible::isActive())
        return;
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationRole);
        return true;
    }();
    delete announcerOf(window);
    auto* announcer = new Announcer(&window);
    announcer->setAccessibleName(text);
    announcer->show();
#ifdef Q_OS_WIN
    QAccessibleValueChangeEvent notification(announcer, text);
    QAccessible::updateAccessibility(&notification);
#endif
}

#endif

void describeMessageBox(QWidget& box, const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && !defined(Q_OS_WIN)
    // Orca 48, which comes with Qt 6.8 (Debian 13), reads a message box by its title and
    // its description, or failing that by those of its labels that have three words or
    // more: "Введите ответ" would go unsaid. Orca 43, with Qt 6.4 (Debian 12), reads every
    // label of the box and then the description too: it would say the text twice.
    box.setAccessibleDescription(text.trimmed());
#else
    Q_UNUSED(box);
    Q_UNUSED(text);
#endif
}

}  // namespace platform
