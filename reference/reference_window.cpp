#include "reference/reference_window.h"

#include "reference/reference_pictures.h"
#include "reference/reference_table.h"

#include <QCloseEvent>
#include <QPainter>

namespace reference {

ReferenceWindow::ReferenceWindow(ReferenceKind kind)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      kind_(kind)
{
    const ReferenceWindowData& data = referenceWindowData(kind);
    setObjectName(QString::fromLatin1(data.objectName));
    setWindowTitle(data.caption.toString());
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt leaves tool windows out when it decides whether the last window has closed.
    // These windows count like the main window: the program ends only when every one is closed.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(data.clientArea.size());
    setGeometry(data.clientArea);  // places the client area, not the frame
}

void ReferenceWindow::paintEvent(QPaintEvent* /*event*/)
{
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio)
        picture_ = renderReferencePicture(kind_, ratio);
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
