// Renders the program's windows to PNG files: the main window before the start,
// during a question with a draft, on the grade screen, and the three reference windows.
// Usage: render_screens OUTPUT_FOLDER [DEVICE_PIXEL_RATIO]
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "app/main_window.h"
#include "app/startup.h"
#include "quiz/bank.h"
#include "reference/reference_windows.h"

namespace {

// A failed write is only printed; main still returns 0.
void save(QWidget* widget, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + ".png");
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void press(MainWindow& window, int command)
{
    // Buttons are found by object name, so Command<n> must match the names the main window gives
    // its buttons.
    window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(command))->click();
}

QLineEdit* cell(MainWindow& window, int column, int row)
{
    // Editors are numbered eight rows per column from Text4 on: column 1, row 1 gives 4 + 8 + 0 =
    // Text12.
    return window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(4 + 8 * column + row - 1));
}

// The size is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Types the expected columns of the question on screen; `draft` fills the draft columns too.
void fillIn(MainWindow& window, bool draft)
{
    // This is the bank number of the question on screen, which after the shuffle need not equal
    // its position in the test.
    const int bank = window.testState().bankNumberOnScreen();
    const auto answer = quiz::questionBank().expectedAnswerCells(bank);
    // The 32 expected cells are four groups of eight rows, typed into screen columns 0, 1, 2 and
    // 8; the columns between them hold the draft.
    const int columns[] = {0, 1, 2, 8};
    for (int c = 0; c < 4; ++c)
        for (int row = 1; row <= 8; ++row)
            cell(window, columns[c], row)->setText(text(answer[static_cast<std::size_t>(c * 8 + row - 1)]));
    if (!draft)
        return;
    const quiz::Question& q = quiz::questionBank().question(bank);
    // Step s puts its expression in editor Text<76 + s> and its values, one character per row, in
    // column 3 + s.
    for (int s = 0; s < q.stepCount(); ++s) {
        const auto& step = q.steps[static_cast<std::size_t>(s)];
        window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(76 + s))
            ->setText(text(step.expression));
        for (int row = 1; row <= static_cast<int>(step.values.size()); ++row)
            cell(window, 3 + s, row)->setText(QString(QChar(step.values[static_cast<std::size_t>(row - 1)])));
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_screens OUTPUT_FOLDER [DEVICE_PIXEL_RATIO]\n");
        return 2;
    }
    // Qt reads QT_SCALE_FACTOR when QApplication is constructed, so it has to be set before that.
    if (argc > 2)
        qputenv("QT_SCALE_FACTOR", argv[2]);
    QApplication app(argc, argv);
    configureApplication(app);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());

    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    save(&window, folder, "main-before-start");

    // onTick is invoked by name through the meta-object system, so it must stay a slot or
    // invokable; each call stands for one tick with no real waiting.
    press(window, 1);
    for (int i = 0; i < 75; ++i)
        QMetaObject::invokeMethod(&window, "onTick");
    fillIn(window, true);
    press(window, 8);
    press(window, 2);
    QCoreApplication::processEvents();
    save(&window, folder, "main-question");

    press(window, 4);
    fillIn(window, false);
    // After filling, the first cell of column 8 is overwritten, so the grade screen shows a test
    // whose last answer differs from the expected one.
    cell(window, 8, 1)->setText(QStringLiteral("x"));
    press(window, 2);
    press(window, 3);
    QCoreApplication::processEvents();
    save(&window, folder, "main-grade");

    using reference::ReferenceKind;
    const std::pair<ReferenceKind, const char*> references[] = {
        {ReferenceKind::Operations, "reference-operations"},
        {ReferenceKind::Example, "reference-example"},
        {ReferenceKind::Priority, "reference-priority"},
    };
    // Events are processed after each show so that the window is laid out and painted before it is
    // grabbed.
    for (const auto& [kind, name] : references) {
        window.referenceWindows().show(kind);
        QCoreApplication::processEvents();
        save(window.referenceWindows().window(kind), folder, QString::fromLatin1(name));
    }
    window.referenceWindows().closeAll();
    return 0;
}
