#include "reference/reference_window.h"

#include "reference/reference_pictures.h"
#include "reference/reference_table.h"
#include "platform/screen_fit.h"
#include "platform/desktop_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>

#include <map>
#include <utility>

namespace reference {
namespace {

using KeptPictures = std::map<std::pair<ReferenceKind, qreal>, QPixmap>;

KeptPictures& keptPictures()
{
    static KeptPictures pictures;
    return pictures;
}

// Each picture is drawn once per pixel ratio and kept for the rest of the run, so a window
// that is closed and opened again shows it without drawing it anew. They are released
// with the application object, while the graphics system they belong to still exists.
const QPixmap& keptPicture(ReferenceKind kind, qreal devicePixelRatio)
{
    KeptPictures& pictures = keptPictures();
    if (pictures.empty())
        qAddPostRoutine([] { keptPictures().clear(); });
    auto [found, added] = pictures.try_emplace({kind, devicePixelRatio});
    if (added)
        found->second = renderReferencePicture(kind, devicePixelRatio);
    return found->second;
}

// The picture is the window's whole content: a screen reader reads it as these words.
QString pictureInWords(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::Operations:
        return QStringLiteral(
            "Логические операции. НЕ (инверсия), логическое отрицание, обозначения not и ¬: "
            "не 0 равно 1, не 1 равно 0. ИЛИ (дизъюнкция), логическое сложение, обозначения or, ∨ и +: "
            "A + B равно 0 только при A = 0 и B = 0. И (конъюнкция), логическое умножение, "
            "обозначения and, ∧, & и *: A * B равно 1 только при A = 1 и B = 1. "
            "Под каждой таблицей диаграмма Эйлера-Венна.");
    case ReferenceKind::Example:
        return QStringLiteral(
            "Пример заполненной таблицы истинности выражения A и не B, записанного как A * (- B). "
            "Столбец A: 0, 0, 1, 1. Столбец B: 0, 1, 0, 1. Черновик «- B»: 1, 0, 1, 0. "
            "Черновик «A * (- B)»: 0, 0, 1, 0. Результат: 0, 0, 1, 0.");
    case ReferenceKind::Priority:
        return QStringLiteral(
            "Логические операции имеют следующий приоритет: действия в скобках, инверсия, конъюнкция, "
            "дизъюнкция, импликация, эквиваленция.");
    }
    return {};
}

}  // namespace

ReferenceWindow::ReferenceWindow(ReferenceKind kind)
    : QWidget(nullptr, platform::fixedWindowFlags()),
      kind_(kind)
{
    const ReferenceWindowData& data = referenceWindowData(kind);
    setObjectName(QString::fromLatin1(data.objectName));
    setWindowTitle(data.caption.toString());
    setAccessibleName(windowTitle());
    setAccessibleDescription(pictureInWords(kind));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends only when every window, this one included, is closed.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(data.clientArea.size());
    setGeometry(data.clientArea);  // places the client area, not the frame
    platform::placeOnScreen(*this);
    // A plain top-level window, not a tool window: window managers keep tool windows above
    // the main window. Kept out of the task bar by asking the window manager instead.
    platform::keepOffTaskBar(*this);
}

void ReferenceWindow::paintEvent(QPaintEvent* /*event*/)
{
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio)
        picture_ = keptPicture(kind_, ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void ReferenceWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

}  // namespace reference
