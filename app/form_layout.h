#pragma once

// Where every control of the main window stands and how it looks. Positions and sizes
// are in twips (15 twips make one device-independent pixel), font sizes in hundredths
// of a point, as the window was laid out; px() and fontPixels() convert them.

#include <Qt>

#include <array>

namespace layout {

constexpr int px(int twips) { return (twips + 7) / 15; }
// Points to pixels at 96 dpi: px = pt × 4 / 3.
constexpr int fontPixels(int centiPoints) { return (centiPoints * 4 + 150) / 300; }

enum class Colour { WindowGreen, ButtonGreen, PaleGreen, DarkGreen, White, DarkRed, PlatformFace, PlatformField };

struct Rgb {
    int red, green, blue;
};
// The window's own colours. PlatformFace and PlatformField are the platform's button
// face and text field colours, which only its palette knows: white stands in for them.
constexpr Rgb rgbOf(Colour colour)
{
    switch (colour) {
    case Colour::WindowGreen: return {0, 128, 0};
    case Colour::ButtonGreen: return {0, 192, 0};
    case Colour::PaleGreen: return {192, 255, 192};
    case Colour::DarkGreen: return {0, 64, 0};
    case Colour::White: return {255, 255, 255};
    case Colour::DarkRed: return {192, 0, 0};
    case Colour::PlatformFace:
    case Colour::PlatformField: break;
    }
    return {255, 255, 255};
}

struct Rect {
    int left, top, width, height;  // twips
};

struct Font {
    int centiPoints;
    bool bold;
};

enum class Align { Left, Centre, Right };

// A label's text stands at its top, where the window was laid out to have it.
constexpr Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignTop;
    case Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case Align::Centre: return Qt::AlignHCenter | Qt::AlignTop;
    }
    return Qt::AlignLeft;
}

struct LabelSpec {
    int number;  // LabelN
    Rect rect;
    const char* text;
    Font font;
    Colour text_colour;
    Colour background;
    Align align;
    bool border;
};

struct ButtonSpec {
    int number;  // CommandN
    Rect rect;
    const char* caption;
    Font font;
    bool green;  // painted in button green; otherwise the platform's usual look
};

struct ColumnSpec {
    int headerText;  // TextN of the header cell; 0 for Result, whose header is Label3
    int left;
    int width;
    Font cellFont;
    bool darkGreenText;  // otherwise the platform's field colours
};

struct SlotSpec {
    int left, top;  // twips; the size is that of the picture
};

inline constexpr int kLabelCount = 19;
inline constexpr int kButtonCount = 8;
inline constexpr int kTextCount = 80;
inline constexpr int kColumnCount = 9;

extern const std::array<LabelSpec, kLabelCount> kLabels;
extern const std::array<ButtonSpec, kButtonCount> kButtons;
extern const std::array<ColumnSpec, kColumnCount> kColumns;
extern const std::array<SlotSpec, 22> kSlots;  // by bank number 1..22

// The grid: the header row at top 2400, row r at 2400 + 360·r, every cell 375 high.
inline constexpr int kGridTop = 2400;
inline constexpr int kRowPitch = 360;
inline constexpr int kCellHeight = 375;
inline constexpr Font kArgumentHeaderFont{1575, true};
inline constexpr Font kDraftHeaderFont{1200, true};

// The client area of the main window and where it opens on the screen.
inline constexpr Rect kWindow{2805, 825, 9330, 8190};

// Where controls go when the test reaches its last question or the grade screen.
inline constexpr int kCheckOnLastLeft = 3200, kCheckOnLastTop = 6300;
inline constexpr int kNextGoneLeft = 14000, kNextGoneTop = 10000;
inline constexpr int kGradeLeft = 1000, kGradeTop = 3000;

// Cell (column k, row r) is TextN with n = 4 + 8·k + (r − 1).
constexpr int cellTextNumber(int column, int row) { return 4 + 8 * column + (row - 1); }

}  // namespace layout
