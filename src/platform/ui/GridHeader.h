#pragma once
// The column titles of the grids: a title wider than its column loses its end ("Ordem Carreg…"), never
// both ends, whatever the style draws.
#include <QHeaderView>

namespace platform::ui {

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

} // namespace platform::ui
