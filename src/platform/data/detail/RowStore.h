#pragma once
// The rows of a dataset, kept compactly: one 16-byte cell per column, texts in a pool of UTF-16 chunks,
// blobs aside. A row's cells are contiguous; a modified row keeps its read cells for the old values.
// A text read out shares its chunk (no copy, no allocation): a chunk is written only while nothing
// shares it, so a string handed out never changes, and a chunk lives while a string of it does.
#include "platform/data/Dataset.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QSysInfo>
#include <QVariant>

#include <algorithm>
#include <bit>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace platform::data::detail {

enum class CellKind : quint8 { Null, Int, Real, Text, Blob };

// Cells are written whole as rows come; growing the store need not clear them first.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct Cell {
    union {
        qint64 i;
        double d;
        struct {
            quint32 off; // a text's first character in its chunk; a blob's index
            quint32 len; // a text's characters
        } s;
    };
    CellKind kind;
    quint32 chunk; // a text's chunk of the pool
};
static_assert(sizeof(Cell) == 16);

struct RowInfo {
    quint64 id = 0;                                     // bookmark
    quint32 cur = 0;                                    // first cell of the current values
    quint32 old = kNone;                                // first cell of the read values, when modified
    quint32 changeSeq = 0;                              // order of the first pending change
    UpdateStatus status : 8 = UpdateStatus::Unmodified; // a byte: a row's record stays within 24 bytes
    bool calcValid = false;
    static constexpr quint32 kNone = 0xffffffffu;
};
static_assert(sizeof(RowInfo) == 24);

struct StoreColumn {
    QString name;
    QString declType;
    FieldType type = FieldType::Unknown;
    int size = 0;
};

// Hidden: used only inside the library, so that its small members are inlined rather than called.
class Q_DECL_HIDDEN RowStore {
public:
    std::vector<StoreColumn> columns; // data columns, as the source describes them
    int width = 0;                    // cells per row: data columns, then calculated ones
    int extra = 0;                    // calculated columns (set by the dataset before the rows come)
    std::vector<Cell, DefaultInitAllocator<Cell>> cells;
    std::vector<QString> texts; // the pool: each text followed by a NUL, as a QString's data is
    std::vector<QByteArray> blobs;
    std::vector<RowInfo> rows;    // in dataset order
    std::vector<RowInfo> deleted; // pending deletions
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
        texts.clear();
        textFill_ = 0;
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

    // A text from its UTF-8 bytes.
    void setText(Cell& c, const char* p, size_t n)
    {
        if (n == 0) { // Oracle: an empty text is NULL
            c.kind = CellKind::Null;
            return;
        }
        // UTF-16 takes no more characters than UTF-8 takes bytes. ASCII and the two-byte sequences of the
        // accented letters are decoded here; from anything else on, the rest goes to the full decoder.
        QChar* out = reserveText(c, qsizetype(n));
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        QChar* end = out;
        size_t i = 0;
        while (i < n) {
            if (n - i >= 8) {
                // Eight bytes widened at once; as many of them count as are ASCII. The output never runs
                // ahead of the input, so the eight characters fit in what was reserved.
                quint64 eight;
                std::memcpy(&eight, u + i, 8);
                const quint64 high = eight & 0x8080808080808080ull;
                const int ascii = high == 0 ? 8 : asciiBytes(high);
                widen8(end, u + i);
                end += ascii;
                i += size_t(ascii);
                if (ascii == 8)
                    continue;
            }
            if (u[i] < 0x80) {
                *end++ = QChar(char16_t(u[i++]));
            } else if (u[i] >= 0xC2 && u[i] <= 0xDF && i + 1 < n && (u[i + 1] & 0xC0) == 0x80) {
                *end++ = QChar(char16_t(((u[i] & 0x1F) << 6) | (u[i + 1] & 0x3F)));
                i += 2;
            } else {
                // A byte order mark is dropped at the start of a text only, as QString::fromUtf8 does.
                QStringDecoder& decoder = i == 0 ? utf8_ : utf8Within_;
                end = decoder.appendToBuffer(end, QByteArrayView(p + i, qsizetype(n - i)));
                break;
            }
        }
        finishText(c, out, end);
    }
    void setText(Cell& c, QStringView t)
    {
        if (t.isEmpty()) {
            c.kind = CellKind::Null;
            return;
        }
        QChar* out = reserveText(c, t.size());
        std::copy(t.begin(), t.end(), out);
        finishText(c, out, out + t.size());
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

    // The text of a cell, sharing the pool's chunk.
    QString textOf(const Cell& c) const
    {
        QString::DataPointer d(texts[c.chunk].data_ptr()); // one more reference to the chunk
        d.ptr += c.s.off;
        d.size = qsizetype(c.s.len);
        return QString(std::move(d));
    }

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

    void copyCells(quint32 from, quint32 to) { std::memcpy(&cells[to], &cells[from], sizeof(Cell) * size_t(width)); }

private:
    // The ASCII bytes before the first one with its high bit set (high: the high bits of eight bytes, read in
    // memory order).
    static int asciiBytes(quint64 high)
    {
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
            return std::countr_zero(high) / 8;
        else
            return std::countl_zero(high) / 8;
    }
    static void widen8(QChar* out, const unsigned char* in)
    {
        char16_t wide[8];
        for (int k = 0; k < 8; ++k)
            wide[k] = in[k];
        std::memcpy(static_cast<void*>(out), wide, sizeof wide);
    }

    // Chunks grow from small (a dataset of a few rows) to kChunk characters, what a string handed out may
    // keep alive at most besides its own text.
    static constexpr qsizetype kFirstChunk = 256;
    static constexpr qsizetype kChunk = 16384;

    // Room for a text of up to n characters and its NUL in the last chunk, or in a new one when the last is
    // shared or full. A chunk is made whole at once; textFill_ tells how much of the last one is written.
    QChar* reserveText(Cell& c, qsizetype n)
    {
        if (Q_UNLIKELY(texts.empty() || texts.back().size() - textFill_ < n + 1 || !texts.back().isDetached()))
            newChunk(n);
        c.chunk = quint32(texts.size() - 1);
        c.s.off = quint32(textFill_);
        return textBase_ + textFill_;
    }
    void newChunk(qsizetype n)
    {
        const qsizetype size = texts.empty() ? kFirstChunk : std::min(kChunk, texts.back().size() * 2);
        texts.emplace_back(std::max(size, n + 1), Qt::Uninitialized);
        textBase_ = texts.back().data();
        textFill_ = 0;
    }
    void finishText(Cell& c, QChar* begin, QChar* end)
    {
        *end = QChar(0);
        c.s.len = quint32(end - begin);
        textFill_ += qsizetype(c.s.len) + 1;
        c.kind = CellKind::Text;
    }

    qsizetype textFill_ = 0;
    QChar* textBase_ = nullptr; // the last chunk's characters, written while it is not shared

    QStringDecoder utf8_{QStringDecoder::Utf8, QStringConverter::Flag::Stateless};
    QStringDecoder utf8Within_{QStringDecoder::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom};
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
