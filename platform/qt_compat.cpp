#include "platform/qt_compat.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPalette>
#include <QPixmap>

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>
#include <QtGui/private/qicon_p.h>

#include <QAccessible>
#include <QRect>
#endif

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) && defined(Q_OS_LINUX)
#include "platform/x11_dpi.h"

#include <QDBusConnection>
#include <QEvent>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <cstdlib>
#endif

namespace platform {
namespace {

class IconDrawnOnFirstUse : public QIconEngine {
public:
    explicit IconDrawnOnFirstUse(QIcon (*draw)()) : draw_(draw) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().actualSize(size, mode, state);
    }
    // The size is in device pixels already.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        // Qt 5's QIcon::pixmap would scale the size by the application's pixel ratio: ask
        // the drawn icon's own engine, which takes device pixels as this one does.
        drawn();
        return drawn_.data_ptr()->engine->pixmap(size, mode, state);
#else
        return drawn().pixmap(size, 1.0, mode, state);
#endif
    }
    QIconEngine* clone() const override { return new IconDrawnOnFirstUse(*this); }

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 asks for the sizes and emptiness through this hook.
    void virtual_hook(int id, void* data) override
    {
        switch (id) {
        case AvailableSizesHook: {
            auto& argument = *static_cast<AvailableSizesArgument*>(data);
            argument.sizes = drawn().availableSizes(argument.mode, argument.state);
            return;
        }
        case IsNullHook:
            *static_cast<bool*>(data) = false;
            return;
        default:
            QIconEngine::virtual_hook(id, data);
        }
    }
#else
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
#endif

private:
    const QIcon& drawn()
    {
        if (drawn_.isNull())
            drawn_ = draw_();
        return drawn_;
    }

    QIcon (*draw_)();
    QIcon drawn_;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) && defined(Q_OS_LINUX)
// Debian's Qt 5.15 (patch a11y_root.diff, for programs run as root) has the AT-SPI bridge
// look, one pass of the event loop after it is made, whether accessibility is enabled, and
// go live if so. The bridge asks the session bus for the accessibility bus's address at
// the moment it is made, and that answer always comes after that pass: the bridge goes
// live on a connection that is not there yet. It then never registers with the registry,
// never exports its objects and never learns which events the screen reader listens to,
// and it cannot start over. Without that look the answer makes it go live itself, connected.
// This drops the look while the bus connection (Qt's, named "a11y") is not yet made; where
// it is, as when the bus's address is read from the X server, the look goes ahead.
class EarlyBridgeActivationFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MetaCall)
            return false;
        watched->removeEventFilter(this);
        deleteLater();
        return !QDBusConnection(QStringLiteral("a11y")).isConnected();
    }
};
#endif

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// Qt 5 gives a new accessible object the last id it handed out when that one's object is
// gone by then (Qt 6 never hands an id out twice), and the id is the object's name on the
// accessibility bus. A screen reader still knows the name as the object that is gone,
// with that one's role: the announcer of a notification taken for the message box closed
// just before ("alert", which Orca does not read out when it appears), a message box's
// label for something else. An id whose object goes is made to stay taken, by an empty
// stand-in that is never freed, while it is still the last one handed out.
class RetiredId : public QAccessibleInterface {
public:
    bool isValid() const override { return false; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override { return {}; }
};

class IdRetirement : public QObject {
public:
    using QObject::QObject;
    ~IdRetirement() override { instance = nullptr; }

    static IdRetirement* instance;

    // Consulted before every other factory as Qt makes an object's accessible
    // interface, and so before Qt's cache watches the object's end: the stand-in takes
    // its place while the object's own id is still taken.
    static QAccessibleInterface* watch(const QString&, QObject* object)
    {
        if (instance && object)
            connect(object, &QObject::destroyed, instance, &IdRetirement::retire,
                    Qt::UniqueConnection);
        return nullptr;
    }

    void retire() { QAccessible::registerAccessibleInterface(new RetiredId); }
};

IdRetirement* IdRetirement::instance = nullptr;
#endif

}  // namespace

void scaleForHighDpiAsQt6Does()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QGuiApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) && defined(Q_OS_LINUX)
    // Where the desktop sets no DPI (a bare X server), Qt 5's X11 platform takes the DPI the
    // server reports from its screen's size in millimetres, so a 100-dpi screen scales the
    // windows by 100/96; Qt 6 takes 96 there. QT_FONT_DPI is the logical DPI Qt 5 then takes
    // for every screen instead. It is read once, so an Xft/DPI that a settings manager starts
    // sending later goes unheeded. Set only where an X server is reachable (Qt 5's Wayland
    // platform takes 96 by itself), and without overwriting: one set from outside wins, and
    // the program reads no environment variable itself.
    if (x11DesktopSetsDpi() == false)
        setenv("QT_FONT_DPI", "96", 0);
#endif
}

QIcon iconDrawnOnFirstUse(QIcon (*draw)())
{
    return QIcon(new IconDrawnOnFirstUse(draw));
}

void markEveryColourSet(QPalette& palette)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    palette.resolve(~0u);
#else
    palette.setResolveMask(~QPalette::ResolveMask(0));
#endif
}

void forgetQuitRequest()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    if (QCoreApplication* application = QCoreApplication::instance())
        QObjectPrivate::get(application)->threadData.loadRelaxed()->quitNow = false;
#endif
}

QStringList installedFontFamilies()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase().families();
#else
    return QFontDatabase::families();
#endif
}

QSizeF deviceIndependentSize(const QPixmap& pixmap)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
#else
    return pixmap.deviceIndependentSize();
#endif
}

void meetScreenReadersAsQt6Does()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    if (!IdRetirement::instance) {
        IdRetirement::instance = new IdRetirement(QCoreApplication::instance());
        QAccessible::installFactory(IdRetirement::watch);
    }
#endif
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) && defined(Q_OS_LINUX)
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    // Makes the bridge now, if the window system has one, before any event is handled.
    auto* bridge = dynamic_cast<QObject*>(integration ? integration->accessibility() : nullptr);
    if (bridge)
        bridge->installEventFilter(new EarlyBridgeActivationFilter(bridge));
#endif
}

}  // namespace platform
