#include "message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

void showAttention(QWidget* parent, std::string_view text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Внимание!"),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok, parent);
    // Qt's Russian translation leaves the button's text in Latin letters.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
}
