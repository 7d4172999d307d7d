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

}  // namespace

void scaleForHighDpiAsQt6Does()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QGuiApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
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

}  // namespace platform
