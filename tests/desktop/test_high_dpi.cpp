// The windows on a high-DPI screen. The test runs with QT_SCALE_FACTOR set to the
// screen's scale (1, 1.5 or 2): the main window grows as one piece, its layout in
// device-independent pixels stays as on a 96-dpi screen, and every picture is drawn
// at the screen's pixel ratio rather than drawn small and enlarged.

#include "app/form_layout.h"
#include "app/main_window.h"
#include "platform/qt_compat.h"
#include "app/picture_slot.h"
#include "quiz/bank.h"
#include "reference/reference_pictures.h"
#include "reference/reference_windows.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using reference::ReferenceKind;

// Registers the enum with Qt's meta-type system so that QTest data columns and QFETCH can carry
// it.
Q_DECLARE_METATYPE(ReferenceKind)

namespace {

// The scale the test was started with.
qreal screenScale()
{
    bool isNumber = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isNumber);
    return isNumber ? scale : 1.0;
}

// Rounds each side to the nearest whole device pixel. At scale 1.5, 622×546 becomes 933×819.
QSize devicePixels(QSize logical, qreal ratio)
{
    return {int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))};
}

// Both sides of a pixel comparison go through this, so they are compared in one format, by colour
// alone.
QImage rgb(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); }

// Converts each edge of a layout rectangle with layout::px, giving the device-independent geometry
// a widget should report.
QRect pixels(const layout::Rect& r) { return {layout::px(r.left), layout::px(r.top), layout::px(r.width), layout::px(r.height)}; }

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts from a new, exposed main window that no
    // earlier click has touched.
    void init()
    {
        window_ = std::make_unique<MainWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Runs after every test function; it destroys the window the next init would otherwise
    // replace.
    void cleanup() { window_.reset(); }

    void windowGrowsAsOnePiece()
    {
        const qreal scale = screenScale();
        // The window's ratio must equal the started scale, which shows that Qt applied
        // QT_SCALE_FACTOR to it.
        QCOMPARE(window_->devicePixelRatioF(), scale);
        // The logical size stays 622×546 at every scale; only the device pixels grow.
        QCOMPARE(window_->size(), QSize(622, 546));
        const QPixmap shot = window_->grab();
        QCOMPARE(shot.devicePixelRatio(), scale);
        QCOMPARE(shot.size(), devicePixels(QSize(622, 546), scale));
    }

    void layoutStaysInDeviceIndependentPixels()
    {
        for (const layout::LabelSpec& spec : layout::kLabels) {
            auto* label = window_->findChild<QLabel*>(u"Label%1"_s.arg(spec.number));
            QVERIFY(label);
            // Both geometry and font size must match the layout tables exactly, independent of the
            // scale.
            QCOMPARE(label->geometry(), pixels(spec.rect));
            QCOMPARE(label->font().pixelSize(), layout::fontPixels(spec.font.centiPoints));
        }
        for (const layout::ButtonSpec& spec : layout::kButtons) {
            auto* button = window_->findChild<QPushButton*>(u"Command%1"_s.arg(spec.number));
            QVERIFY(button);
            QCOMPARE(button->geometry(), pixels(spec.rect));
            QCOMPARE(button->font().pixelSize(), layout::fontPixels(spec.font.centiPoints));
        }
        for (int k = 0; k < layout::kColumnCount; ++k) {
            const layout::ColumnSpec& column = layout::kColumns[std::size_t(k)];
            for (int row = 1; row <= quiz::kRows; ++row) {
                auto* cell = window_->findChild<QLineEdit*>(u"Text%1"_s.arg(layout::cellTextNumber(k, row)));
                QVERIFY(cell);
                QCOMPARE(cell->geometry(), pixels({column.left, layout::kGridTop + layout::kRowPitch * row,
                                                   column.width, layout::kCellHeight}));
            }
        }
    }

    void expressionPicturesAreDrawnAtThePixelRatio()
    {
        const qreal scale = screenScale();
        // Until Start is pressed, no question is on screen, and the count below would be zero.
        window_->findChild<QPushButton*>(u"Command1"_s)->click();  // Start shows a question
        // Lets the events queued by the click run, so the grab shows the question's picture.
        QCoreApplication::processEvents();
        const QImage shot = rgb(window_->grab());
        int shown = 0;
        // Every slot's pixmap must be prepared at the ratio, hidden ones too. Only the visible
        // slot is checked against the screenshot.
        for (int bank = 1; bank <= quiz::kQuestionCount; ++bank) {
            const quiz::Question& question = quiz::questionBank().question(bank);
            auto* slot = window_->findChild<PictureSlot*>(
                QString::fromUtf8(question.pictureSlot.data(), qsizetype(question.pictureSlot.size())));
            QVERIFY(slot);
            QCOMPARE(slot->size(), QSize(question.pictureWidth, question.pictureHeight));
            const QPixmap& picture = slot->picture();
            QCOMPARE(picture.devicePixelRatio(), scale);
            QCOMPARE(picture.size(), devicePixels(slot->size(), scale));
            if (!slot->isVisible())
                continue;
            ++shown;
            // The window shows the picture pixel for pixel, not enlarged from a smaller one.
            const QPoint corner(int(std::lround(slot->x() * scale)), int(std::lround(slot->y() * scale)));
            QCOMPARE(shot.copy(QRect(corner, picture.size())), rgb(picture));
        }
        // Exactly one picture slot may be visible for the question on screen.
        QCOMPARE(shown, 1);
    }

    void referencePicturesAreDrawnAtThePixelRatio_data()
    {
        QTest::addColumn<ReferenceKind>("kind");
        QTest::newRow("operations") << ReferenceKind::Operations;
        QTest::newRow("example") << ReferenceKind::Example;
        QTest::newRow("priority") << ReferenceKind::Priority;
    }

    void referencePicturesAreDrawnAtThePixelRatio()
    {
        QFETCH(ReferenceKind, kind);
        const qreal scale = screenScale();
        window_->referenceWindows().show(kind);
        QWidget* window = window_->referenceWindows().window(kind);
        QVERIFY(window);
        // The grab and the ratio check need the window's native surface to exist and be shown.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->devicePixelRatioF(), scale);

        const QPixmap shot = window->grab();
        QCOMPARE(shot.size(), devicePixels(window->size(), scale));
        // The expected picture is rendered here independently, at the same scale, for comparison
        // with what the window shows.
        const QPixmap picture = reference::renderReferencePicture(kind, scale);
        QCOMPARE(picture.size(), devicePixels(reference::pictureSize(kind), scale));
        // Where the picture and the client area overlap, the window shows the picture's own pixels.
        const QRect shared = QRect(QPoint(), shot.size()) & QRect(QPoint(), picture.size());
        QCOMPARE(rgb(shot).copy(shared), rgb(picture).copy(shared));
        // Closed windows delete themselves, so the next data row opens a new one.
        window_->referenceWindows().closeAll();
    }

private:
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(HighDpiTest)
#include "test_high_dpi.moc"
