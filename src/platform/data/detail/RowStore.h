#pragma once
// The rows of a dataset, kept compactly: one 16-byte cell per column, texts as UTF-8 in one pool, blobs
// aside. A row's cells are contiguous; a modified row keeps its read cells for the old values.
#include "platform/data/Dataset.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QVariant>

#include <cstring>
#include <string>
#include <vector>

namespace platform::data::detail {

enum class CellKind : quint8 { Null, Int, Real, Text, Blob };

struct Cell {
    union {
        qint64 i;
        double d;
        struct {
            quint32 off;
            quint32 len;
        } s;
    };
    CellKind kind;
};
static_assert(sizeof(Cell) == 16);

struct RowInfo {
    quint64 id = 0;        // bookmark
    quint32 cur = 0;       // first cell of the current values
    quint32 old = kNone;   // first cell of the read values, when modified
    quint32 changeSeq = 0; // order of the first pending change
    UpdateStatus status = UpdateStatus::Unmodified;
    bool calcValid = false;
    static constexpr quint32 kNone = 0xffffffffu;
};

struct StoreColumn {
    QString name;
    QString declType;
    FieldType type = FieldType::Unknown;
    int size = 0;
};

class RowStore {
public:
    std::vector<StoreColumn> columns;  // data columns, as the source describes them
    int width = 0;                     // cells per row: data columns, then calculated ones
    int extra = 0;                     // calculated columns (set by the dataset before the rows come)
    std::vector<Cell> cells;
    std::string text;
    std::vector<QByteArray> blobs;
    std::vector<RowInfo> rows;     // in dataset order
    std::vector<RowInfo> deleted;  // pending deletions
    quint64 nextId = 1;
    quint32 nextChange = 1;

    void setColumns(std::vector<StoreColumn> cols)
    {
        columns = std::move(cols);
        width = int(columns.size()) + extra;
    }

    void clear()
    {
        columns.clear();
        width = 0;
        cells.clear();
        text.clear();
        blobs.clear();
        rows.clear();
        deleted.clear();
        nextId = 1;
        nextChange = 1;
    }

    // A new row at the end of the cells (not yet placed in rows); returns its first cell.
    quint32 newCells()
    {
        const auto base = quint32(cells.size());
        cells.resize(cells.size() + size_t(width));
        for (int c = 0; c < width; ++c)
            cells[base + quint32(c)].kind = CellKind::Null;
        return base;
    }
    void appendRow(quint32 base)
    {
        RowInfo r;
        r.id = nextId++;
        r.cur = base;
        rows.push_back(r);
    }

    void setText(Cell& c, const char* p, size_t n)
    {
        if (n == 0) {  // Oracle: an empty text is NULL
            c.kind = CellKind::Null;
            return;
        }
        c.s.off = quint32(text.size());
        c.s.len = quint32(n);
        text.append(p, n);
        c.kind = CellKind::Text;
    }
    void setBlob(Cell& c, QByteArray b)
    {
        if (b.isEmpty()) {
            c.kind = CellKind::Null;
            return;
        }
        c.s.off = quint32(blobs.size());
        c.s.len = 0;
        blobs.push_back(std::move(b));
        c.kind = CellKind::Blob;
    }

    QString textOf(const Cell& c) const { return QString::fromUtf8(text.data() + c.s.off, qsizetype(c.s.len)); }

    // The raw value: qint64, double, QString, QByteArray or null.
    QVariant raw(const Cell& c) const
    {
        switch (c.kind) {
        case CellKind::Null: return QVariant();
        case CellKind::Int: return c.i;
        case CellKind::Real: return c.d;
        case CellKind::Text: return textOf(c);
        case CellKind::Blob: return blobs[c.s.off];
        }
        return QVariant();
    }

    // Stores a typed value (QDateTime and QDate as days).
    void store(Cell& c, const QVariant& v);

    void copyCells(quint32 from, quint32 to)
    {
        std::memcpy(&cells[to], &cells[from], sizeof(Cell) * size_t(width));
    }
};

// The field type for a declared column type ("NUMBER(10,2)", "VARCHAR2(40)", "DATE"...); size set for texts.
FieldType fieldTypeFromDecl(const QString& decl, int* size);
// Result column names as Oracle gives them: an unquoted name in upper case, a quoted alias exactly as the
// statement writes it. The statement's quoted names are read only when a name is not upper case already.
class ColumnNames {
public:
    explicit ColumnNames(const QString& statement) : statement_(statement) {}
    QString display(const QString& name);

private:
    const QString& statement_;
    QSet<QString> quoted_;
    bool read_ = false;
};

} // namespace platform::data::detail
