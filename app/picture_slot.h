#pragma once

#include <QPixmap>
#include <QWidget>

#include <string_view>

// Shows one expression picture at its natural size. The picture is drawn the first
// time the slot is painted and kept; it is drawn again only if the slot moves to a
// screen with another device pixel ratio.
class PictureSlot : public QWidget {
    Q_OBJECT
public:
    PictureSlot(std::string_view expression, QWidget* parent);

    const QPixmap& picture();  // drawn on first use

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string_view expression_;
    QPixmap picture_;
};
