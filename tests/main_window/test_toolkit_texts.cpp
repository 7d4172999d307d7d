// Qt's own texts that a pupil meets are Russian whatever locale the desktop runs in:
// the context menu of the cells (and of the text cursor in them) and the message box's
// button. Run once per locale by CTest.
#include <QAction>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include "app/startup.h"
#include "window_driver.h"

namespace {

// A menu or button text as the pupil reads it: without the mnemonic mark and without
// the shortcut that a menu shows after a tab.
QString readable(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

bool isRussian(const QString& text)
{
    static const QRegularExpression russian(QStringLiteral("^[А-Яа-яЁё][А-Яа-яЁё .,-]*$"));
    return russian.match(text).hasMatch();
}

// Opens the real context menu of `box`, as a right click or the menu key does, and
// returns its entries.
QStringList contextMenuOf(QLineEdit* box)
{
    const QPoint at = box->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    QMenu* menu = nullptr;
    for (int i = 0; i < 100 && !menu; ++i) {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            QTest::qWait(10);
    }
    QStringList entries;
    if (!menu)
        return entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << readable(action->text());
    QTest::keyClick(menu, Qt::Key_Escape);
    for (int i = 0; i < 100 && QApplication::activePopupWidget(); ++i)
        QTest::qWait(10);
    return entries;
}

}  // namespace

class ToolkitTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Each run proves what it claims: Qt really sees the locale CTest gave it.
        const QString lang = QString::fromLocal8Bit(qgetenv("LANG"));
        qInfo("LANG=%s, Qt's system locale %s", qPrintable(lang), qPrintable(QLocale::system().name()));
        if (lang.startsWith(QLatin1String("en_US")))
            QCOMPARE(QLocale::system().name(), QStringLiteral("en_US"));
        else if (lang.startsWith(QLatin1String("ru_RU")))
            QCOMPARE(QLocale::system().name(), QStringLiteral("ru_RU"));
        else if (lang.startsWith(QLatin1String("C")))
#ifdef Q_OS_WIN
            // Windows has no C locale: Wine, which runs the Windows tests, gives it English.
            QCOMPARE(QLocale::system().name(), QStringLiteral("en_US"));
#else
            QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
#endif
    }

    void cellContextMenuIsRussian()
    {
        WindowDriver d;
        d.type(d.cell(0, 1), QStringLiteral("10"));  // something to cut, copy and delete
        for (QLineEdit* box : {d.cell(0, 1), d.cell(8, 8), d.text(1), d.text(80)}) {
            const QStringList entries = contextMenuOf(box);
            // Undo, Redo, Cut, Copy, Paste, Delete, Select All
            qInfo("%s: %s", qPrintable(box->objectName()), qPrintable(entries.join(QLatin1String(" | "))));
            QVERIFY2(entries.size() >= 7, qPrintable(entries.join(QLatin1String(" | "))));
            for (const QString& entry : entries)
                QVERIFY2(isRussian(entry), qPrintable(box->objectName() + QStringLiteral(": \"") + entry + '"'));
        }
    }

    void messageBoxButtonIsRussian()
    {
        WindowDriver d;
        const std::vector<SeenMessage> seen = d.click(4);  // Next before the start
        QCOMPARE(seen.size(), std::size_t(1));
        const QString okText = readable(seen.front().okText);
        QVERIFY2(isRussian(okText), qPrintable(okText));
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    ToolkitTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_toolkit_texts.moc"
