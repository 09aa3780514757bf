#include "platform/ui/DataGrid.h"
#include "platform/data/FormatFloat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/HandlerGuard.h"
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QAction>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::ui {

using platform::data::Bookmark;
using platform::data::Field;

namespace {
const QString kButtonEdit = QStringLiteral("ButtonEdit");
const QString kButtonEditSearch = QStringLiteral("ButtonEditSearch");
}

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const GridColumn* c = columnAt(index);
        if (c && c->button)
            return buttonEditor(parent, index, *c);
        if (c && c->decimals >= 0)
            return numberEditor(parent, *c);
        if (!c || c->picks.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        for (const auto& pick : c->picks)
            combo->addItem(pick.second, pick.first);
        // A choice is written and posted at once.
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo] {
            Q_EMIT const_cast<GridDelegate*>(this)->commitData(combo);
        });
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() >= 0 && combo->currentData().toString() != index.data(Qt::EditRole).toString())
                model->setData(index, combo->currentData(), Qt::EditRole);
            return;
        }
        const GridColumn* c = columnAt(index);
        auto* edit = qobject_cast<QLineEdit*>(editor);
        // Moving on with Enter opens editors the user may leave untouched: those write nothing.
        if (grid_->enterToNextCell_ && edit && edit->text() == index.data(Qt::EditRole).toString())
            return;
        if (c && c->validate && edit) {
            QString errorText;
            bool error = false;
            const auto validate = c->validate;
            if (!guard([&] { validate(edit->text(), errorText, error); }, grid_)) {
                grid_->refused_ = true;
                return;
            }
            if (error) {
                grid_->refused_ = true;
                messageBox(errorText, MsgKind::Error, MsgButtons::Ok);
                return;
            }
        }
        const QByteArray property = editor->metaObject()->userProperty().name();
        if (property.isEmpty()) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // The model refuses what the dataset refused (an abort before posting, say).
        if (!model->setData(index, editor->property(property.constData()), Qt::EditRole))
            grid_->refused_ = true;
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The event's kind first: the editor still gets events while the grid is being destroyed.
        auto* editor = event->type() == QEvent::KeyPress ? qobject_cast<QWidget*>(object) : nullptr;
        const auto* key = editor ? static_cast<QKeyEvent*>(event) : nullptr;
        if (!key || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return QStyledItemDelegate::eventFilter(object, event);
        if (grid_->enterToNextCell_ && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            grid_->enterToNextCell(editor);
            return true;
        }
        // Enter commits and closes once the editor has had the key, as Qt's own delegate does; by then a tab
        // change or a click may have closed the editor already, and the view holds it no more.
        if (!fixedUp(editor))
            return true;
        const QPointer<QWidget> held(editor);
        QMetaObject::invokeMethod(this, [this, held] {
            if (!held || held->isHidden())
                return;  // released by the view: hidden, waiting to be deleted
            Q_EMIT commitData(held);
            Q_EMIT closeEditor(held, QAbstractItemDelegate::NoHint);
        }, Qt::QueuedConnection);
        return false;
    }

protected:
    // A line edit's text passes its validator, after the validator's fixup when it did not.
    static bool fixedUp(QWidget* editor)
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit || edit->hasAcceptableInput())
            return true;
        if (const QValidator* validator = edit->validator()) {
            QString text = edit->text();
            validator->fixup(text);
            edit->setText(text);
        }
        return edit->hasAcceptableInput();
    }

    // Digits with the decimal separator and at most the column's decimals.
    QWidget* numberEditor(QWidget* parent, const GridColumn& column) const
    {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(column.alignment);
        const QString decimals = column.decimals > 0
            ? QStringLiteral("(\\%1\\d{0,%2})?").arg(decimalSeparator()).arg(column.decimals) : QString();
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?\\d*") + decimals), edit));
        return edit;
    }

    // A line edit with a search button at its end; the button hands its click to the grid.
    QWidget* buttonEditor(QWidget* parent, const QModelIndex& index, const GridColumn& column) const
    {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(kButtonEdit);
        QAction* search = edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                          QLineEdit::TrailingPosition);
        search->setObjectName(kButtonEditSearch);
        const int at = index.column();
        const QString field = column.fieldName;
        connect(search, &QAction::triggered, grid_, [grid = grid_, at, field] { Q_EMIT grid->buttonClicked(at, field); });
        return edit;
    }

    const GridColumn* columnAt(const QModelIndex& index) const
    {
        const auto& columns = grid_->model_->columns();
        return index.column() < int(columns.size()) ? &columns[size_t(index.column())] : nullptr;
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        CellInfo info;
        info.row = index.row();
        info.column = index.column();
        if (index.column() < int(grid_->model_->columns().size()))
            info.fieldName = grid_->model_->columns()[size_t(index.column())].fieldName;
        info.selected = option->state & QStyle::State_Selected;
        info.focused = grid_->currentIndex().row() == index.row();
        CellStyle style;
        const GridColumn* column = columnAt(index);
        if (info.selected) {
            style.background = grid_->selectedBackground_;
            style.text = grid_->selectedText_;
        } else if (column && column->background.isValid()) {
            style.background = column->background;
        }
        if (grid_->onCustomDraw)
            guard([&] { grid_->onCustomDraw(info, style); }, grid_);
        if (info.selected)
            keepSelectionReadable(style, grid_->selectedBackground_, grid_->selectedText_);
        applyCellStyle(*option, style);
        if (!grid_->model_->groupField().isEmpty()
            && info.fieldName.compare(grid_->model_->groupField(), Qt::CaseInsensitive) == 0)
            option->font.setBold(true);
    }

private:
    DataGrid* grid_;
};

class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid* grid) : QWidget(grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        std::vector<std::pair<int, QString>> cells;
        for (size_t i = 0; i < grid_->summaries_.size(); ++i)
            cells.emplace_back(grid_->model_->columnOf(grid_->summaries_[i].column), grid_->summaryText(int(i)));
        const int offset = grid_->verticalHeader()->isVisible() ? grid_->verticalHeader()->width() : 0;
        paintFooter(*this, *grid_->horizontalHeader(), offset, cells);
    }

private:
    DataGrid* grid_;
};

class BandHeader : public QWidget {
public:
    explicit BandHeader(DataGrid* grid) : QWidget(grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int offset = grid_->verticalHeader()->isVisible() ? grid_->verticalHeader()->width() : 0;
        std::vector<std::pair<QRect, QString>> cells;
        for (int b = 0; b < grid_->bandCount(); ++b)
            cells.emplace_back(grid_->bandRect(b).translated(offset, 0), grid_->bands_[size_t(b)].caption);
        paintBands(*this, cells);
    }

private:
    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), model_(new DatasetModel(nullptr, this)), footer_(new GridFooter(this)),
      bandHeader_(new BandHeader(this)),
      selectedBackground_(selectedRowBackground()), selectedText_(selectedRowText())
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    footer_->hide();
    bandHeader_->hide();
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(horizontalHeader(), signal, this, [this] {
            bandHeader_->update();
            footer_->update();
        });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::columnResized);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QString field = column < int(model_->columns().size()) ? model_->columns()[size_t(column)].fieldName : QString();
        guard([&] { Q_EMIT titleClicked(column, field); }, this);
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        selectionOrder_.clear();
        followDataset();
        updateFooter();
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, [this] { updateFooter(); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { updateFooter(); });
}

void DataGrid::setDataset(platform::data::Dataset* dataset)
{
    if (model_->dataset())
        disconnect(model_->dataset(), nullptr, this, nullptr);
    model_->setDataset(dataset);
    if (dataset)
        connect(dataset, &platform::data::Dataset::currentChanged, this, [this] { followDataset(); });
    followDataset();
}

void DataGrid::followDataset()
{
    auto* ds = model_->dataset();
    if (!ds || !ds->isActive() || syncing_ || !selectionModel())
        return;
    const int row = ds->currentRow();
    if (row < 0 || row >= model_->rowCount() || currentIndex().row() == row)
        return;
    syncing_ = true;
    const int column = std::max(0, currentIndex().column());
    const auto flags = selectionMode() == QAbstractItemView::SingleSelection
        ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
        : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(model_->index(row, column), flags);
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    auto* ds = model_->dataset();
    if (syncing_ || !ds || !ds->isActive() || !current.isValid() || ds->currentRow() == current.row())
        return;
    guard([&] { ds->setCurrentRow(current.row()); }, this);
    if (ds->currentRow() != current.row()) {
        // The dataset refused to move (an abort in its scroll events, or a row it could not post): the grid
        // follows it back. The view selects the row it moved to after this, so the selection follows later.
        syncing_ = true;
        selectionModel()->setCurrentIndex(model_->index(ds->currentRow(), current.column()), QItemSelectionModel::NoUpdate);
        syncing_ = false;
        if (selectionMode() == QAbstractItemView::SingleSelection)
            QMetaObject::invokeMethod(this, [this] {
                const QModelIndex at = currentIndex();
                if (at.isValid() && !selectionModel()->isRowSelected(at.row(), {}))
                    selectionModel()->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }, Qt::QueuedConnection);
    }
    viewport()->update();
}

void DataGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    auto* ds = model_->dataset();
    if (!ds)
        return;
    for (const QModelIndex& i : deselected.indexes())
        if (!selectionModel()->isRowSelected(i.row(), {}))
            selectionOrder_.removeAll(ds->bookmarkAt(i.row()));
    QList<int> rows;
    for (const QModelIndex& i : selected.indexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        const Bookmark b = ds->bookmarkAt(row);
        if (!selectionOrder_.contains(b))
            selectionOrder_ << b;
    }
}

int DataGrid::addColumn(GridColumn column) { return model_->addColumn(std::move(column)); }

void DataGrid::setColumnVisible(const QString& fieldName, bool visible)
{
    const int c = columnOf(fieldName);
    if (c >= 0)
        setColumnHidden(c, !visible);
    footer_->update();
}

bool DataGrid::isColumnVisible(const QString& fieldName) const
{
    const int c = columnOf(fieldName);
    return c >= 0 && !isColumnHidden(c);
}

void DataGrid::setColumnCaption(const QString& fieldName, const QString& caption)
{
    const int c = columnOf(fieldName);
    if (c < 0)
        return;
    model_->column(c).caption = caption;
    Q_EMIT model_->headerDataChanged(Qt::Horizontal, c, c);
}

void DataGrid::setColumnWidthOf(const QString& fieldName, int width)
{
    const int c = columnOf(fieldName);
    if (c >= 0)
        setColumnWidth(c, width);
}

void DataGrid::setColumnMinWidthOf(const QString& fieldName, int width)
{
    const int c = columnOf(fieldName);
    if (c < 0)
        return;
    model_->column(c).minWidth = width;
    if (!isColumnHidden(c) && columnWidth(c) < width)
        setColumnWidth(c, width);
}

// A column is kept at its minimum width, also when shown again; a column resized other than through its
// band's width leaves the band following its columns (hiding and showing do not).
void DataGrid::columnResized(int column, int oldWidth, int newWidth)
{
    if (newWidth <= 0 || column < 0 || column >= int(model_->columns().size()))
        return;
    const int minimum = model_->columns()[size_t(column)].minWidth;
    if (newWidth < minimum) {
        setColumnWidth(column, minimum);
        return;
    }
    if (sizingBand_ || oldWidth <= 0)
        return;
    const QString& field = model_->columns()[size_t(column)].fieldName;
    for (Band& b : bands_)
        if (b.fields.contains(field, Qt::CaseInsensitive))
            b.width = -1;
}

void DataGrid::setColumnReadOnly(const QString& fieldName, bool readOnly)
{
    const int c = columnOf(fieldName);
    if (c >= 0)
        model_->column(c).readOnly = readOnly;
}

void DataGrid::moveColumnAfter(const QString& fieldName, const QString& afterFieldName)
{
    const int c = columnOf(fieldName), after = columnOf(afterFieldName);
    if (c < 0 || after < 0 || c == after)
        return;
    QHeaderView* header = horizontalHeader();
    const int from = header->visualIndex(c);
    int to = header->visualIndex(after);
    if (from > to)
        ++to;
    header->moveSection(from, to);
}

void DataGrid::setColumnsFitWidth(bool fit)
{
    horizontalHeader()->setSectionResizeMode(fit ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void DataGrid::setReadOnly(bool readOnly)
{
    model_->setReadOnly(readOnly);
    viewport()->update();
}

void DataGrid::setSelectedColors(const QColor& background, const QColor& text)
{
    selectedBackground_ = background;
    selectedText_ = text;
    viewport()->update();
}

DataGrid::SortOrder DataGrid::sortOrder(int column) const
{
    return column == sortColumn_ ? sortOrder_ : SortOrder::None;
}

void DataGrid::setSortOrder(int column, SortOrder order)
{
    sortColumn_ = order == SortOrder::None ? -1 : column;
    sortOrder_ = order;
    horizontalHeader()->setSortIndicatorShown(sortColumn_ >= 0);
    if (sortColumn_ >= 0)
        horizontalHeader()->setSortIndicator(column, order == SortOrder::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void DataGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<Bookmark> DataGrid::selectedBookmarks() const
{
    QList<Bookmark> out;
    auto* ds = model_->dataset();
    for (const Bookmark& b : selectionOrder_)
        if (ds && ds->bookmarkValid(b))
            out << b;
    return out;
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::deselectRow(int row)
{
    selectionModel()->select(model_->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

int DataGrid::addBand(const QString& caption, const QStringList& fieldNames)
{
    bands_.push_back(Band{caption, fieldNames, true});
    bandHeader_->show();
    updateGeometries();
    return int(bands_.size()) - 1;
}

void DataGrid::setBandVisible(int band, bool visible)
{
    Band& b = bands_.at(size_t(band));
    b.visible = visible;
    for (const QString& field : b.fields)
        setColumnVisible(field, visible);
    bandHeader_->update();
    syncFixedBand();
}

int DataGrid::bandWidth(int band) const
{
    const int given = bands_.at(size_t(band)).width;
    return given >= 0 ? given : columnsWidth(band);
}

int DataGrid::columnsWidth(int band) const
{
    int width = 0;
    for (const QString& field : bands_.at(size_t(band)).fields) {
        const int c = columnOf(field);
        if (c >= 0 && !isColumnHidden(c))
            width += columnWidth(c);
    }
    return width;
}

void DataGrid::setBandWidth(int band, int width)
{
    std::vector<int> columns;
    int total = 0;
    for (const QString& field : bands_.at(size_t(band)).fields) {
        const int c = columnOf(field);
        if (c >= 0 && !isColumnHidden(c)) {
            columns.push_back(c);
            total += std::max(columnWidth(c), 1);
        }
    }
    sizingBand_ = true;
    int left = width;
    for (size_t i = 0; i < columns.size(); ++i) {
        // The last column takes what rounding left over, so the band is exactly as wide as asked.
        const int w = i + 1 == columns.size() ? left : width * std::max(columnWidth(columns[i]), 1) / total;
        setColumnWidth(columns[i], std::max(w, model_->columns()[size_t(columns[i])].minWidth));
        left -= w;
    }
    sizingBand_ = false;
    bands_.at(size_t(band)).width = width;
    syncFixedBand();
}

void DataGrid::setFixedBand(int band)
{
    fixedBand_ = band;
    if (band >= 0 && !fixedView_) {
        fixedView_ = new QTableView(this);
        fixedView_->setObjectName(QStringLiteral("FixedBand"));
        fixedView_->setModel(model_);
        fixedView_->setSelectionModel(selectionModel());
        fixedView_->setItemDelegate(new GridDelegate(this));  // a delegate serves one view
        fixedView_->setSelectionBehavior(QAbstractItemView::SelectRows);
        fixedView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        fixedView_->setFocusPolicy(Qt::NoFocus);
        fixedView_->setFrameShape(QFrame::NoFrame);
        fixedView_->verticalHeader()->hide();
        fixedView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        fixedView_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        fixedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fixedView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fixedView_->verticalScrollBar(), &QAbstractSlider::setValue);
        connect(fixedView_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { syncFixedBand(); });
    }
    syncFixedBand();
}

// The fixed band's view lies over the main view's left edge, showing only that band's columns.
void DataGrid::syncFixedBand()
{
    if (!fixedView_)
        return;
    const bool shown = fixedBand_ >= 0 && fixedBand_ < bandCount() && bands_[size_t(fixedBand_)].visible;
    fixedView_->setVisible(shown);
    if (!shown)
        return;
    const QStringList& fields = bands_[size_t(fixedBand_)].fields;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const bool inBand = fields.contains(model_->columns()[size_t(c)].fieldName, Qt::CaseInsensitive);
        fixedView_->setColumnHidden(c, !inBand || isColumnHidden(c));
        fixedView_->setColumnWidth(c, columnWidth(c));
    }
    const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    fixedView_->horizontalHeader()->setFixedHeight(headerHeight);
    fixedView_->horizontalHeader()->setVisible(headerHeight > 0);
    fixedView_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    const QRect v = viewport()->geometry();
    fixedView_->setGeometry(v.left(), v.top() - headerHeight, std::min(columnsWidth(fixedBand_), v.width()),
                            v.height() + headerHeight);
    fixedView_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

QRect DataGrid::bandRect(int band) const
{
    const Band& b = bands_.at(size_t(band));
    QRect span;
    if (!b.visible)
        return span;
    const QHeaderView* header = horizontalHeader();
    for (const QString& field : b.fields) {
        const int c = columnOf(field);
        if (c < 0 || isColumnHidden(c))
            continue;
        span |= QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), 1);
    }
    return span;
}

int DataGrid::bandHeight() const
{
    return bands_.empty() ? 0 : fontMetrics().height() + 6;
}

int DataGrid::addSummary(GridSummary summary)
{
    summaries_.push_back(std::move(summary));
    updateFooter();
    return int(summaries_.size()) - 1;
}

void DataGrid::clearSummaries()
{
    summaries_.clear();
    updateFooter();
}

void paintFooter(QWidget& footer, const QHeaderView& header, int offset, const std::vector<std::pair<int, QString>>& cells)
{
    std::vector<std::pair<QRect, QString>> spans;
    for (const auto& [column, text] : cells) {
        if (column < 0 || header.isSectionHidden(column))
            continue;
        spans.emplace_back(QRect(offset + header.sectionViewportPosition(column), 0, header.sectionSize(column), 1), text);
    }
    paintFooter(footer, spans);
}

void paintFooter(QWidget& footer, const std::vector<std::pair<QRect, QString>>& cells)
{
    QPainter p(&footer);
    p.fillRect(footer.rect(), footer.palette().color(QPalette::Button));
    p.setPen(footer.palette().color(QPalette::Mid));
    p.drawLine(0, 0, footer.width(), 0);
    p.setPen(footer.palette().color(QPalette::ButtonText));
    for (const auto& [span, text] : cells) {
        if (span.isEmpty())
            continue;
        const QRect cell(span.left(), 0, span.width(), footer.height());
        p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

void paintBands(QWidget& row, const std::vector<std::pair<QRect, QString>>& cells)
{
    QPainter p(&row);
    p.fillRect(row.rect(), row.palette().color(QPalette::Button));
    for (const auto& [span, caption] : cells) {
        if (span.isEmpty())
            continue;
        const QRect cell(span.left(), 0, span.width(), row.height());
        p.fillRect(cell, row.palette().color(QPalette::Button));
        p.setPen(row.palette().color(QPalette::Mid));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(row.palette().color(QPalette::ButtonText));
        p.drawText(cell, Qt::AlignCenter, caption);
    }
}

double DataGrid::summaryValue(int index) const { return summaryOf(model_->dataset(), summaries_.at(size_t(index))); }

namespace {

// The summary over rows rowAt(0) .. rowAt(rows - 1) of an open dataset.
template <class RowAt>
double summaryOver(platform::data::Dataset* ds, const GridSummary& s, int rows, RowAt rowAt)
{
    Field* f = s.fieldName.isEmpty() ? nullptr : ds->findField(s.fieldName);
    if (s.kind == SummaryKind::Count && !f)
        return rows;
    double total = 0, best = 0;
    int counted = 0;
    for (int i = 0; i < rows && f; ++i) {
        const QVariant v = ds->valueAt(rowAt(i), f->index());
        if (v.isNull())
            continue;
        const double x = v.toDouble();
        best = counted == 0 ? x : s.kind == SummaryKind::Min ? std::min(best, x) : std::max(best, x);
        total += x;
        ++counted;
    }
    switch (s.kind) {
    case SummaryKind::Sum: return total;
    case SummaryKind::Count: return counted;
    case SummaryKind::Min:
    case SummaryKind::Max: return best;
    case SummaryKind::Average: return counted ? total / counted : 0;
    }
    return 0;
}

} // namespace

double summaryOf(platform::data::Dataset* ds, const GridSummary& s)
{
    if (!ds || !ds->isActive())
        return 0;
    return summaryOver(ds, s, ds->viewRowCount(), [](int i) { return i; });
}

double summaryOf(platform::data::Dataset* ds, const GridSummary& s, const std::vector<int>& rows)
{
    if (!ds || !ds->isActive())
        return 0;
    return summaryOver(ds, s, int(rows.size()), [&rows](int i) { return rows[size_t(i)]; });
}

QString DataGrid::summaryText(int index) const
{
    return platform::data::formatFloat(summaries_.at(size_t(index)).format, summaryValue(index));
}

QString DataGrid::cellText(int row, const QString& fieldName) const
{
    auto* ds = model_->dataset();
    Field* f = ds && ds->isActive() ? ds->findField(fieldName) : nullptr;
    return f ? ds->displayTextAt(row, f->index()) : QString();
}

QVariant DataGrid::cellValue(int row, const QString& fieldName) const
{
    auto* ds = model_->dataset();
    Field* f = ds && ds->isActive() ? ds->findField(fieldName) : nullptr;
    return f ? ds->valueAt(row, f->index()) : QVariant();
}

int DataGrid::footerHeight() const
{
    return footerVisible() ? fontMetrics().height() + 8 : 0;
}

void DataGrid::updateFooter()
{
    footer_->setVisible(footerVisible());
    updateGeometries();
    footer_->update();
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    const QMargins m = viewportMargins();
    const int h = footerHeight();
    const int band = bandHeight();
    const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    if (m.bottom() != h || m.top() != headerHeight + band)
        setViewportMargins(m.left(), headerHeight + band, m.right(), h);
    const QRect v = viewport()->geometry();
    footer_->setGeometry(frameWidth(), v.bottom() + 1, width() - 2 * frameWidth(), h);
    if (band) {
        horizontalHeader()->setGeometry(v.left(), v.top() - headerHeight, v.width(), headerHeight);
        bandHeader_->setGeometry(frameWidth(), v.top() - headerHeight - band, width() - 2 * frameWidth(), band);
        bandHeader_->update();
    }
    syncFixedBand();
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (enterToNextCell_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        enterToNextCell(nullptr);
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!fixedView_ || !fixedView_->isVisible() || !index.isValid() || !fixedView_->isColumnHidden(index.column()))
        return;
    // A cell of the scrolling columns is brought out from under the fixed band.
    const int fixedWidth = columnsWidth(fixedBand_);
    QScrollBar* bar = horizontalScrollBar();
    if (horizontalScrollMode() == QAbstractItemView::ScrollPerPixel) {
        const int hidden = fixedWidth - visualRect(index).left();
        if (hidden > 0)
            bar->setValue(bar->value() - hidden);
        return;
    }
    while (visualRect(index).left() < fixedWidth && bar->value() > bar->minimum())
        bar->setValue(bar->value() - 1);
}

void DataGrid::enterToNextCell(QWidget* editor)
{
    const QModelIndex from = currentIndex();
    refused_ = false;
    if (editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    if (refused_ || !from.isValid())
        return;  // the cell keeps the focus
    const QModelIndex next = nextCell(from);
    if (!next.isValid())
        return;
    setCurrentIndex(next);
    if (currentIndex() == next && (model_->flags(next) & Qt::ItemIsEditable))
        edit(next);
}

// The next editable cell in view order, the next row's after the row's last; where the row has no
// editable cell, the next shown one. Invalid after the last.
QModelIndex DataGrid::nextCell(const QModelIndex& from) const
{
    const QHeaderView* header = horizontalHeader();
    const int columns = model_->columnCount();
    const auto shown = [&](int visual) { return !isColumnHidden(header->logicalIndex(visual)); };
    const auto editable = [&](int row, int visual) {
        return shown(visual) && (model_->flags(model_->index(row, header->logicalIndex(visual))) & Qt::ItemIsEditable);
    };
    bool anyEditable = false;
    for (int v = 0; v < columns && !anyEditable; ++v)
        anyEditable = editable(from.row(), v);
    const auto takes = [&](int row, int visual) { return anyEditable ? editable(row, visual) : shown(visual); };
    int visual = header->visualIndex(from.column()) + 1;
    for (int row = from.row(); row < model_->rowCount(); ++row, visual = 0)
        for (; visual < columns; ++visual)
            if (takes(row, visual))
                return model_->index(row, header->logicalIndex(visual));
    return {};
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateGeometries();
}

} // namespace platform::ui
