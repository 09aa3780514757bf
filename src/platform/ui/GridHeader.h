#pragma once
// The column titles of the grids: a title wider than the room the style gives its label loses its end
// ("Ordem Carreg…"), never both ends, whatever the style draws; each line of a title of several lines its own.
#include <QHeaderView>

namespace platform::ui {

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    // A mouse button is down on the header: a section resized meanwhile is the user's doing.
    bool isPressed() const { return pressed_; }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace platform::ui
