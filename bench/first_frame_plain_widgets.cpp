// The floor for the quiz's own first frame: the same window made of plain Qt widgets,
// QLabel, QLineEdit and QPushButton in the Fusion style, with the same texts, fonts,
// colours and places, read from the window's layout table. What the quiz spends beyond
// this is its own: its label drawing, style, accessible names, translations, placement.
#include "first_frame.h"

#include "app/form_layout.h"
#include "quiz/bank.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>

namespace {

using layout::px;

// Each of the rectangle's four values goes through px on its own; the rectangle is not scaled as a
// whole.
QRect pixels(const layout::Rect& r) { return {px(r.left), px(r.top), px(r.width), px(r.height)}; }

// The same font the quiz window uses: Arial, with its pixel size taken from the spec's centipoints
// through fontPixels, and bold only where the spec asks for it.
QFont fontOf(layout::Font spec)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(layout::fontPixels(spec.centiPoints));
    font.setBold(spec.bold);
    return font;
}

// The two Platform colours are looked up in the application palette at call time, so they depend
// on the standard palette set in main having come first. `text` picks the text role (ButtonText or
// Text); otherwise the face or field role is used. Every other colour comes from the fixed table
// through rgbOf.
QColor colourOf(layout::Colour colour, bool text)
{
    const QPalette& platform = QApplication::palette();
    if (colour == layout::Colour::PlatformFace)
        return platform.color(text ? QPalette::ButtonText : QPalette::Button);
    if (colour == layout::Colour::PlatformField)
        return platform.color(text ? QPalette::Text : QPalette::Base);
    const layout::Rgb rgb = layout::rgbOf(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

// The foreground is set on both WindowText and Text, and the background on both Window and Base.
// That way one helper covers labels, which paint with the Window roles, and line edits, which
// paint with Base and Text.
void colour(QWidget* widget, layout::Colour foreground, layout::Colour background)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, colourOf(foreground, true));
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, colourOf(background, false));
    widget->setPalette(palette);
}

}  // namespace

int main(int, char* argv[])
{
    int argumentCount = 1;
    QApplication app(argumentCount, argv);
    // The probe is made before any widget so that its application-wide filter sees the very first
    // paint.
    FirstFrameProbe probe;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Set before any widget exists, so that colourOf's platform lookups give Fusion's light
    // colours whatever palette the desktop has.
    QApplication::setPalette(QApplication::style()->standardPalette());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Таблицы истинности"));
    QPalette green = window.palette();
    green.setColor(QPalette::Window, colourOf(layout::Colour::WindowGreen, false));
    window.setPalette(green);
    window.setAutoFillBackground(true);
    window.setFixedSize(px(layout::kWindow.width), px(layout::kWindow.height));

    for (const layout::LabelSpec& spec : layout::kLabels) {
        auto* label = new QLabel(QString::fromUtf8(spec.text), &window);
        label->setGeometry(pixels(spec.rect));
        label->setFont(fontOf(spec.font));
        colour(label, spec.text_colour, spec.background);
        // Without this a label does not paint its Window colour, and the spec's background would
        // not show.
        label->setAutoFillBackground(true);
        label->setAlignment(layout::alignmentOf(spec.align));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        if (spec.border)
            label->setFrameShape(QFrame::Box);
        label->setVisible(spec.number != 19);  // the draft's verdict, empty at first
    }

    // A text box in the platform's field colours unless it has colours of its own.
    const auto box = [&window](const layout::Rect& rect, layout::Font font, bool coloured, layout::Colour text,
                               layout::Colour background, const char* initial) {
        auto* edit = new QLineEdit(QString::fromLatin1(initial), &window);
        edit->setGeometry(pixels(rect));
        edit->setFont(fontOf(font));
        if (coloured)
            colour(edit, text, background);
        edit->setAlignment(Qt::AlignCenter);
    };
    for (std::size_t k = 0; k < layout::kColumns.size(); ++k) {
        const layout::ColumnSpec& column = layout::kColumns[k];
        // The first three columns are the arguments. A column whose headerText is 0 gets no header
        // box at all. Header texts come from a nine-entry array indexed by k: "A" for column 0,
        // "B" for column 1, empty for the rest.
        const bool argument = k < 3;
        if (column.headerText != 0)
            box({column.left, layout::kGridTop, column.width, layout::kCellHeight},
                argument ? layout::kArgumentHeaderFont : layout::kDraftHeaderFont, true,
                argument ? layout::Colour::DarkGreen : layout::Colour::White,
                argument ? layout::Colour::PaleGreen : layout::Colour::WindowGreen,
                std::array{"A", "B", "", "", "", "", "", "", ""}[k]);
        // Row 0 is the header's place, so cells start one pitch lower; for example, row 2's top is
        // kGridTop + 2 * kRowPitch.
        for (int row = 1; row <= quiz::kRows; ++row)
            box({column.left, layout::kGridTop + layout::kRowPitch * row, column.width, layout::kCellHeight},
                column.cellFont, column.darkGreenText, layout::Colour::DarkGreen, layout::Colour::PlatformField, "");
    }

    for (const layout::ButtonSpec& spec : layout::kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(spec.caption), &window);
        if (spec.number == 2)
            button->setFocus();  // Проверить has the focus at the start
        button->setGeometry(pixels(spec.rect));
        button->setFont(fontOf(spec.font));
        // Only the Button role changes, so the caption keeps the palette's ButtonText colour.
        if (spec.green) {
            QPalette green = button->palette();
            green.setColor(QPalette::Button, colourOf(layout::Colour::ButtonGreen, false));
            button->setPalette(green);
        }
    }

    // Shown last, so every control already exists when the paint that the probe times arrives.
    window.show();
    return app.exec();
}
