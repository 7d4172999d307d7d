#pragma once

#include <QProxyStyle>

// The program's widget style: Fusion, whose button colours follow the palette on every
// platform. The frame of a text box, an anti-aliased rounded rectangle, is drawn once per
// size, state and colours and then copied: the main window shows 80 text boxes in a few
// sizes, and drawing each frame anew was a tenth of the work before its first frame.
class QuizStyle : public QProxyStyle {
    Q_OBJECT
public:
    QuizStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
