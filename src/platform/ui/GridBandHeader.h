#pragma once
// The row of band captions over a DataGrid's column titles: each caption centred in a framed cell over the
// columns of its band that are shown.
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

namespace platform::ui {

class DataGrid;

// Paints a row of band captions, each centred in a framed cell over its span.
void paintBands(QWidget& row, const std::vector<std::pair<QRect, QString>>& cells);

class GridBandHeader : public QWidget {
public:
    explicit GridBandHeader(DataGrid* grid);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DataGrid* grid_;
};

} // namespace platform::ui
