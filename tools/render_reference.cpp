// Writes each reference picture at pixel ratios 1 and 2, and each reference window as
// it appears on screen, to PNG files in the folder given as the only argument.
#include "reference/reference_pictures.h"
#include "reference/reference_table.h"
#include "reference/reference_window.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_reference OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // "." resolves to the folder itself, so this creates it together with any missing parents.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    bool allWritten = true;
    // A failure is only recorded here; the remaining pictures are still written, and the exit code
    // reports it.
    auto save = [&](const QPixmap& pixmap, const QString& name) {
        const QString path = folder.filePath(name);
        if (!pixmap.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            allWritten = false;
        }
    };
    using reference::ReferenceKind;
    for (ReferenceKind kind : {ReferenceKind::Operations, ReferenceKind::Example, ReferenceKind::Priority}) {
        const QString name = QString::fromLatin1(reference::referenceWindowData(kind).objectName);
        for (int ratio : {1, 2})
            save(reference::renderReferencePicture(kind, ratio), QStringLiteral("%1_picture@%2x.png").arg(name).arg(ratio));
        // The window is never shown; grab() renders it into a pixmap, and it is destroyed at the
        // end of each pass.
        reference::ReferenceWindow window(kind);
        save(window.grab(), name + QStringLiteral("_window.png"));
    }
    return allWritten ? 0 : 1;
}
