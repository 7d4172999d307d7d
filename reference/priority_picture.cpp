// Form4: the order in which logical operations are evaluated, three centred lines.
#include "reference/picture_drawing.h"
#include "reference/reference_pictures.h"

#include <QPainter>
#include <QStringList>

namespace reference {

void paintPriorityPicture(QPainter& painter)
{
    const QColor background(168, 255, 170);
    const QColor text(0, 96, 0);
    constexpr int width = 500;
    constexpr int height = 78;
    // The window shows only the top 75 pixels, so the lines keep within them.
    constexpr int top = 2;
    constexpr int lineHeight = 24;

    painter.fillRect(QRect(0, 0, width, height), background);
    const QStringList lines{
        QStringLiteral("Логические операции имеют следующий приоритет:"),
        QStringLiteral("действия в скобках, инверсия, конъюнкция,"),
        QStringLiteral("дизъюнкция, импликация, эквиваленция"),
    };
    const QFont font = arialFont(19, false, true);
    for (qsizetype i = 0; i < lines.size(); ++i)
        drawCentredText(painter, QRect(0, top + lineHeight * int(i), width, lineHeight), lines[i], font, text);
}

}  // namespace reference
