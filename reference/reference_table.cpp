#include "reference/reference_table.h"

#include "reference/reference_pictures.h"

#include <array>
#include <cstddef>

namespace reference {
namespace {

// Window places are kept in twips, 15 to the pixel at 96 dpi.
constexpr int px(int twips) { return twips / 15; }

constexpr std::array<ReferenceWindowData, 3> kWindows{{
    {ReferenceKind::Operations, "Form2", u"Некоторые логические операции",
     QRect(px(1425), px(6090), px(8580), px(5040)), QSize(569, 339), paintOperationsPicture},
    // The caption's letters are the Cyrillic А and В, unlike the Latin A and B of the grid.
    {ReferenceKind::Example, "Form3", u"Таблица истинности логического выражения \u0410 * (- \u0412)",
     QRect(px(6540), px(7080), px(8730), px(3870)), QSize(574, 252), paintExamplePicture},
    {ReferenceKind::Priority, "Form4", u"Порядок выполнения логических операций",
     QRect(px(1275), px(6645), px(7515), px(1125)), QSize(500, 78), paintPriorityPicture},
}};

constexpr bool tableFollowsKindOrder()
{
    for (std::size_t i = 0; i < kWindows.size(); ++i) {
        if (static_cast<std::size_t>(kWindows[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(tableFollowsKindOrder(), "the table is indexed by ReferenceKind");

}  // namespace

const ReferenceWindowData& referenceWindowData(ReferenceKind kind)
{
    return kWindows[static_cast<std::size_t>(kind)];
}

}  // namespace reference
