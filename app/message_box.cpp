#include "message_box.h"

#include <QMessageBox>
#include <QString>

void showAttention(QWidget* parent, std::string_view text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Внимание!"),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok, parent);
    box.exec();
}
