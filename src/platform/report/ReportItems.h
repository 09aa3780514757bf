#pragma once
// The printables of a band. Geometry is in the report's design units, relative to the band's top-left.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace platform::report {

class RowSource;

// Assignments that leave a value alone when it already holds the same shared data: a report laid out
// again finds most of its placed values so, and a copy costs reference counts.
inline void assignShared(QString& to, const QString& from)
{
    if (!to.isSharedWith(from) || to.constData() != from.constData() || to.size() != from.size())
        to = from;
}
inline void assignShared(QFont& to, const QFont& from)
{
    if (!to.isCopyOf(from) || to.resolveMask() != from.resolveMask())
        to = from;
}
inline void assignShared(QImage& to, const QImage& from)
{
    if (to.cacheKey() != from.cacheKey())
        to = from;
}

enum class ItemKind { Label, DataField, Memo, Line, Shape, Image, SystemVariable };

class ReportItem {
public:
    ReportItem(ItemKind kind, QString name, QRectF geometry);
    virtual ~ReportItem() = default;
    ReportItem(const ReportItem&) = delete;
    ReportItem& operator=(const ReportItem&) = delete;

    ItemKind kind() const { return kind_; }
    const QString& name() const { return name_; }

    QRectF geometry;
    bool visible = true;
    QFont font; // Arial 10 unless set
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool transparent = true; // otherwise filled with background
    QColor background = Qt::white;
    Qt::Edges frame;       // thin framed sides
    double frameWidth = 0; // design units; 0 is a hairline
    int z = 0;             // drawing order inside the band

private:
    ItemKind kind_;
    QString name_;
};

class Label : public ReportItem {
public:
    Label(QString name, QRectF geometry, QString caption = {});
    QString caption;
    bool wordWrap = false;
};

enum class Aggregate { None, Sum, Count };

// A value of the current row. `displayFormat` is a Delphi float mask for numbers ("#,##0.00") or a
// date pattern for dates ("dd/mm/yyyy"); `editMask` is an edit mask ("99.999.999/9999-99;0;_").
// Without either the row source's display text is printed.
class DataField : public ReportItem {
public:
    DataField(QString name, QRectF geometry, QString field);
    QString field;
    RowSource* source = nullptr; // null: the band's rows
    QString displayFormat;
    QString editMask;
    bool wordWrap = false;
    bool stretch = false;                  // grows downwards with wrapped text
    Aggregate aggregate = Aggregate::None; // totals over the detail rows of its group or report
};

// Several lines of text, from its own lines or from a field; by default it grows with its text.
class Memo : public ReportItem {
public:
    Memo(QString name, QRectF geometry);
    QStringList lines;
    QString field; // when set, the text is the field's
    RowSource* source = nullptr;
    bool stretch = true;  // false: fixed height, text clipped
    bool justify = false; // full justification
};

class LineItem : public ReportItem {
public:
    LineItem(QString name, QRectF geometry, Qt::Orientation orientation = Qt::Horizontal);
    Qt::Orientation orientation;
    double penWidth = 0;                   // design units; 0 is a hairline
    Qt::PenStyle penStyle = Qt::SolidLine; // Qt::DotLine for cut lines
};

enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse };

class Shape : public ReportItem {
public:
    Shape(QString name, QRectF geometry, ShapeKind shape = ShapeKind::Rectangle);
    ShapeKind shape;
    double penWidth = 0;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor penColor = Qt::black;
    QColor fill; // invalid: not filled
};

class ImageItem : public ReportItem {
public:
    ImageItem(QString name, QRectF geometry);
    QImage image;
    bool stretch = true; // fill the rect; otherwise drawn at its own size
    bool keepAspect = false;
    bool sharp = false; // bar and QR codes: scaled without smoothing, stored losslessly in PDF files
    QString field;      // a BLOB column with the picture; a bad picture keeps the design one
    RowSource* source = nullptr;
    void clear() { image = QImage(); }
};

enum class SysVar { PrintDateTime, PrintDate, PrintTime, PageNumber, PageCount, PageNofM };

class SystemVariable : public ReportItem {
public:
    SystemVariable(QString name, QRectF geometry, SysVar what);
    SysVar what;
    QString text; // printed before the value
    // Dates: a Delphi date-time mask ("dd/mm/yyyy hh:nn:ss"); pages: a pattern where %1 is the page
    // number and %2 the page count ("%1 de %2"). Empty: the default of the kind.
    QString format;
};

} // namespace platform::report
