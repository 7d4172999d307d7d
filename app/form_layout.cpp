/*
 * Fills the layout tables that the main window reads once while building itself: one row per label
 * and per button, one per grid column, and one position per picture slot, all in twips. Each row
 * carries its control's number, and the window files the control under that number. The order of
 * the rows is therefore only the order in which controls are created, and where rectangles
 * overlap, later siblings paint over earlier ones. Colours are layout::Colour values that the
 * window resolves, taking the platform ones from the application palette.
 */
#include "form_layout.h"

#include "attribution.h"

namespace layout {

// clang-format off
const std::array<LabelSpec, kLabelCount> kLabels{{
    { 5, { 360,  120, 1335, 375}, "Вопрос:",      {1200, true},  Colour::PaleGreen, Colour::WindowGreen,  Align::Right,  false},
    { 6, {1800,  120,  615, 375}, "",             {1200, true},  Colour::PaleGreen, Colour::WindowGreen,  Align::Left,   false},
    {14, {3840,    0, 1815, 255}, "мин  :  сек",  { 975, false}, Colour::PaleGreen, Colour::WindowGreen,  Align::Centre, false},
    {11, {3600,  240,  855, 375}, "",             {1200, true},  Colour::PaleGreen, Colour::WindowGreen,  Align::Right,  false},
    {12, {4560,  240,  375, 375}, ":",            {1425, true},  Colour::PaleGreen, Colour::WindowGreen,  Align::Centre, false},
    {13, {5040,  240,  855, 375}, "",             {1200, true},  Colour::PaleGreen, Colour::WindowGreen,  Align::Left,   false},
    {10, {6840,  120, 1335, 255}, "Ошибок:",      {1200, true},  Colour::PaleGreen, Colour::WindowGreen,  Align::Right,  false},
    { 4, {8280,  120,  615, 255}, "",             {1200, true},  Colour::PaleGreen, Colour::WindowGreen,  Align::Left,   false},
    { 1, { 840,  600, 7695, 375}, "Составьте таблицу истинности логического выражения",
                                                  {1425, false}, Colour::White,     Colour::WindowGreen,  Align::Centre, false},
    { 8, {2160, 1560, 5175, 255}, "Черновик для выполнения действий",
                                                  {1200, false}, Colour::PlatformFace, Colour::PlatformFace, Align::Centre, false},
    {15, { 360, 1920, 1455, 375}, "Аргументы",    {1200, false}, Colour::PlatformFace, Colour::PlatformFace, Align::Centre, false},
    {17, {4440, 2040, 1935, 255}, "",             {1125, true},  Colour::PaleGreen, Colour::WindowGreen,  Align::Centre, false},
    {19, {6480, 1920, 2535, 255}, "",             { 975, true},  Colour::DarkRed,   Colour::PlatformFace, Align::Centre, false},
    { 3, {7560, 2400, 1335, 375}, "Результат",    {1200, true},  Colour::DarkGreen, Colour::PaleGreen,    Align::Centre, true},
    { 7, { 360, 5760, 3855, 495}, "Исправления принимаются только до нажатия на кнопку ПРОВЕРИТЬ",
                                                  {1125, false}, Colour::White,     Colour::WindowGreen,  Align::Centre, false},
    {16, {5280, 5760, 3735, 495}, "Используйте клавишу TAB для перемещения по таблице",
                                                  {1125, false}, Colour::White,     Colour::WindowGreen,  Align::Centre, false},
    { 2, {3120, 6840, 3015, 375}, "",             {1200, true},  Colour::White,     Colour::WindowGreen,  Align::Centre, false},
    {18, {7320, 7080, 1695, 495}, kAttributionFirst,
                                                  { 900, false}, Colour::White,     Colour::WindowGreen,  Align::Left,   false},
    { 9, {7320, 7560, 1455, 495}, kAttributionSecond,
                                                  { 900, false}, Colour::White,     Colour::WindowGreen,  Align::Left,   false},
}};

// Only buttons 1, 2, 3 and 4 are green; the four small reference and draft-check buttons keep the
// platform look. Each number from 1 to 8 appears exactly once, since the window stores and
// connects buttons by number.
const std::array<ButtonSpec, kButtonCount> kButtons{{
    {1, {3240,  960, 3015, 495}, "Начать тест",            {1200, true}, true},
    {8, {2040, 1920, 2295, 375}, "Проверить черновик",     { 975, true}, false},
    {2, { 600, 6360, 3015, 495}, "Проверить",              {1200, true}, true},
    {4, {5640, 6360, 3015, 495}, "Следующий вопрос",       {1200, true}, true},
    {5, { 600, 6960, 2295, 255}, "Некот. логич. операции", { 825, true}, false},
    {3, {3720, 7200, 1935, 495}, "Выход",                  {1200, true}, true},
    {6, { 600, 7320, 2295, 255}, "Пример",                 { 825, true}, false},
    {7, { 600, 7680, 2295, 255}, "Порядок действий",       { 825, true}, false},
}};

// Each column starts 15 twips, one pixel, before the previous one ends (360 + 495 = 855, and the
// next left is 840), so neighbouring cell borders fall on one line. Rows overlap the same way,
// with a pitch of 360 against a height of 375. As a worked conversion, A's left of 360 twips gives
// (360 + 7) / 15 = 24 pixels, and its 1425-centipoint font gives (5700 + 150) / 300 = 19 pixels.
const std::array<ColumnSpec, kColumnCount> kColumns{{
    { 1,  360,  495, {1425, true},  true},   // A
    { 2,  840,  495, {1425, true},  true},   // B
    { 3, 1320,  495, {1425, true},  true},   // C
    {76, 1800,  855, {1200, false}, false},  // Draft1
    {77, 2640,  975, {1200, false}, false},  // Draft2
    {78, 3600, 1095, {1200, false}, false},  // Draft3
    {79, 4680, 1335, {1200, false}, false},  // Draft4
    {80, 6000, 1575, {1200, false}, false},  // Draft5
    { 0, 7560, 1335, {1425, true},  true},   // Result; its header is Label3
}};

// Top-left corners only, indexed by bank number minus one; each picture's size comes from its
// question. Most slots stand at top 960, the top of the Start button, which showNextQuestion
// hides.
const std::array<SlotSpec, 22> kSlots{{
    {4080, 960}, {3600, 960}, {3480, 960}, {3240, 960}, {3960, 960}, {3600, 1080}, {3960, 960}, {3960, 960},
    {3600, 960}, {3600, 960}, {3720, 960}, {3600, 960}, {3720, 960}, {3480, 960}, {3600, 960}, {2880, 960},
    {3600, 960}, {3600, 960}, {3720, 960}, {3600, 960}, {3360, 960}, {3480, 960},
}};
// clang-format on

}  // namespace layout
