/*
 * Reads the number out of each direct child's object name ("Text37", "Command4", "Label19") or
 * matches an "Image" name, and turns it into a spoken name and description. Text boxes are named
 * by arithmetic on the grid numbering, buttons and changing labels by lookup in fixed tables, and
 * pictures by matching the question bank's slot names. It must run after every control has been
 * created and named, because only the children present at that moment are described.
 */
#include "app/accessible_names.h"

#include "app/form_layout.h"
#include "quiz/bank.h"

#include <QString>
#include <QStringView>
#include <QWidget>

#include <array>
#include <optional>

namespace {

// The grid columns as a pupil reads them, A to Result.
constexpr std::array<QStringView, layout::kColumnCount> kColumnNames{
    u"A", u"B", u"C", u"Черновик 1", u"Черновик 2", u"Черновик 3", u"Черновик 4", u"Черновик 5", u"Результат"};
// Text4 is the first grid cell (column A, row 1); the numbers 1..3 below it are the argument
// headers.
constexpr int kFirstCell = layout::cellTextNumber(0, 1);
// The last cell of the Result column; every TextN above it is a draft header. With the eight rows
// that the stride of cellTextNumber assumes, this is 75, so Text76 heads the first draft.
constexpr int kLastCell = layout::cellTextNumber(layout::kColumnCount - 1, quiz::kRows);
constexpr int kArgumentHeaderCount = 3;  // Text1..Text3 head A, B and C

// A control's number paired with what a screen reader should say about it; the tables are searched
// by number, not indexed, so the order of their entries does not matter.
struct Description {
    int number;
    QStringView text;
};

constexpr std::array<Description, layout::kButtonCount> kButtonDescriptions{{
    {1, u"Начинает тест: 22 выражения в случайном порядке"},
    {2, u"Проверяет ответ на вопрос: столбцы аргументов и результата. Ответ проверяется один раз"},
    {3, u"Завершает тест и показывает оценку; следующее нажатие закрывает программу"},
    {4, u"Переходит к следующему вопросу, когда ответ на этот проверен"},
    {5, u"Открывает справку о логических операциях НЕ, ИЛИ и И"},
    {6, u"Открывает пример заполненной таблицы истинности"},
    {7, u"Открывает справку о порядке выполнения логических операций"},
    {8, u"Проверяет столбцы черновика. На оценку не влияет"},
}};

// Only the labels whose text the program changes: they keep their text as their name.
constexpr std::array<Description, 8> kChangingLabelDescriptions{{
    {1, u"Задание; в конце теста — оценка"},
    {2, u"Результат проверки ответа"},
    {4, u"Число ошибок"},
    {6, u"Номер вопроса"},
    {11, u"Минуты с начала работы"},
    {13, u"Секунды с начала работы"},
    {17, u"Результат проверки черновика"},
    {19, u"Ответ, данный в столбце результата"},
}};

// The number after `prefix` in an object name such as "Text37"; nothing for other names.
std::optional<int> numberAfter(QStringView name, QStringView prefix)
{
    if (!name.startsWith(prefix))
        return std::nullopt;
    bool isNumber = false;
    // A name that is only the prefix, or that has anything but digits after it, fails toInt and
    // yields nothing, so the caller goes on to try the next kind.
    const int number = name.mid(prefix.size()).toInt(&isNumber);
    return isNumber ? std::optional<int>(number) : std::nullopt;
}

template <std::size_t N>
QStringView descriptionOf(const std::array<Description, N>& table, int number)
{
    // Linear search where the first entry with the number wins; a number with no entry gives an
    // empty view, which callers treat as having no description.
    for (const Description& entry : table)
        if (entry.number == number)
            return entry.text;
    return {};
}

void describeTextBox(QWidget* box, int number)
{
    // Numbers 1..3 index kColumnNames directly: Text2 becomes "Заголовок столбца B".
    if (number <= kArgumentHeaderCount) {
        box->setAccessibleName(QStringLiteral("Заголовок столбца %1").arg(kColumnNames[std::size_t(number - 1)]));
        return;
    }
    // Above the last cell only draft headers remain, and the draft index counts from 1: when
    // kLastCell is 75, Text80 becomes draft 5.
    if (number > kLastCell) {
        const int draft = number - kLastCell;
        box->setAccessibleName(QStringLiteral("Заголовок черновика %1").arg(draft));
        box->setAccessibleDescription(
            QStringLiteral("Здесь можно записать действие, которое вычисляется в столбце черновика %1").arg(draft));
        return;
    }
    // Inverts cellTextNumber: with eight rows, Text37 gives column (37 − 4) / 8 = 4, which is
    // "Черновик 2", and row 33 % 8 + 1 = 2.
    const int column = (number - kFirstCell) / quiz::kRows;
    const int row = (number - kFirstCell) % quiz::kRows + 1;
    box->setAccessibleName(QStringLiteral("%1, строка %2").arg(kColumnNames[std::size_t(column)], QString::number(row)));
    // Columns 0..2 are arguments, column 3 up to the next-to-last are drafts, and the last column
    // is Result.
    const QStringView description = column < kArgumentHeaderCount          ? u"Значение аргумента: 0 или 1"
                                    : column < layout::kColumnCount - 1 ? u"Промежуточное действие: 0 или 1"
                                                                        : u"Значение всего выражения: 0 или 1";
    box->setAccessibleDescription(description.toString());
}

// "¬A·(B+¬C)" is read "не A и (B или не C)".
QString expressionInWords(std::string_view expression)
{
    QString words;
    // Works on UTF-16 characters, so the multi-byte UTF-8 signs "·" and "¬" arrive as single
    // characters; letters, brackets and spaces are copied unchanged.
    for (const QChar character : QString::fromUtf8(expression.data(), qsizetype(expression.size()))) {
        switch (character.unicode()) {
        case u'\u00B7': words += u" и "; break;
        case u'+': words += u" или "; break;
        case u'\u00AC': words += u"не "; break;
        default: words += character;
        }
    }
    return words;
}

void describePicture(QWidget* slot)
{
    // The first bank question whose slot name equals this widget's object name names it; a widget
    // that matches none keeps whatever it had.
    for (int bank = 1; bank <= quiz::kQuestionCount; ++bank) {
        const quiz::Question& question = quiz::questionBank().question(bank);
        if (slot->objectName() == QLatin1String(question.pictureSlot.data(), qsizetype(question.pictureSlot.size()))) {
            // The main window reads this name back when it announces a question.
            slot->setAccessibleName(QStringLiteral("Выражение: %1").arg(expressionInWords(question.expression)));
            slot->setAccessibleDescription(QStringLiteral("Составьте таблицу истинности этого выражения"));
            return;
        }
    }
}

}  // namespace

void describeForAssistiveTechnology(QWidget* mainWindow)
{
    mainWindow->setAccessibleDescription(QStringLiteral("Тренажёр: составьте таблицу истинности логического выражения"));
    // One pass over the window's controls; each kind is told apart by its name.
    for (QObject* child : mainWindow->children()) {
        // children() lists only direct children and includes non-widget objects such as the
        // window's timer, which are skipped here.
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        const QString name = widget->objectName();
        if (const auto text = numberAfter(name, u"Text")) {
            describeTextBox(widget, *text);
        } else if (const auto button = numberAfter(name, u"Command")) {
            // A button's caption already is its name.
            widget->setAccessibleDescription(descriptionOf(kButtonDescriptions, *button).toString());
        } else if (const auto label = numberAfter(name, u"Label")) {
            const QStringView description = descriptionOf(kChangingLabelDescriptions, *label);
            // A label with no table entry keeps whatever description it already had.
            if (!description.isEmpty())
                widget->setAccessibleDescription(description.toString());
        } else if (name.startsWith(u"Image")) {
            // Picture slots are matched by their full name in describePicture, not by a number.
            describePicture(widget);
        }
    }
}
