#pragma once

#include <QLabel>
#include <QList>
#include <QRectF>

class QTextLayout;

// A label of the main window that shows every line of its text whole. Several labels
// are a pixel or two lower than their font's natural lines (a 12-point line in a
// 17-pixel label; two lines of an 11.25-point hint in 33 pixels), which would cut the
// descenders off the last line. The label sets its plain text like a top-aligned, word-
// wrapped QLabel, and where the ink of the lines would run past the bottom it moves them
// up into the empty space above the first line's letters and, if that is not enough,
// draws the lines closer together, never so close that they touch.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    struct Line {
        QString text;
        QRectF ink;  // where its letters reach, in the label's coordinates
    };
    // How the text is set, line by line, as it is painted.
    QList<Line> lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text out and returns the top-left corner of each line.
    QList<QPointF> layOut(QTextLayout& layout, QList<Line>* lines) const;
};
