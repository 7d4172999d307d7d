/*
 * Turns the UTF-8 text into a QString, has the platform layer describe the box, and blocks in exec
 * until it closes.
 */
#include "message_box.h"

#include "platform/announcement.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

void showAttention(QWidget* parent, std::string_view text)
{
    // The view need not end in a null byte: its size bounds the read.
    const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QMessageBox box(QMessageBox::Information, QStringLiteral("Внимание!"), message, QMessageBox::Ok, parent);
    platform::describeMessageBox(box, message);
    // Qt's Russian translation leaves the button's text in Latin letters.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
}
