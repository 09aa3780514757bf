/*
 * Builds the printables by handing each class's own ItemKind, the name and the geometry to
 * ReportItem. Kind and name have no setters, so they hold for the object's life, and code such as
 * the report snapshot casts by kind() alone: a new class needs an ItemKind of its own.
 */
#include "platform/report/ReportItems.h"

namespace platform::report {

// In geometry(geometry) the outer name is the member and the inner one the parameter; constructors
// below use the same form.
ReportItem::ReportItem(ItemKind kind, QString name, QRectF geometry)
    : geometry(geometry), font(QStringLiteral("Arial"), 10), kind_(kind), name_(std::move(name))
{}

Label::Label(QString name, QRectF geometry, QString caption)
    : ReportItem(ItemKind::Label, std::move(name), geometry), caption(std::move(caption))
{}

DataField::DataField(QString name, QRectF geometry, QString field)
    : ReportItem(ItemKind::DataField, std::move(name), geometry), field(std::move(field))
{}

Memo::Memo(QString name, QRectF geometry) : ReportItem(ItemKind::Memo, std::move(name), geometry)
{
    alignment = Qt::AlignLeft | Qt::AlignTop;
}

LineItem::LineItem(QString name, QRectF geometry, Qt::Orientation orientation)
    : ReportItem(ItemKind::Line, std::move(name), geometry), orientation(orientation)
{}

Shape::Shape(QString name, QRectF geometry, ShapeKind shape)
    : ReportItem(ItemKind::Shape, std::move(name), geometry), shape(shape)
{}

ImageItem::ImageItem(QString name, QRectF geometry) : ReportItem(ItemKind::Image, std::move(name), geometry) {}

SystemVariable::SystemVariable(QString name, QRectF geometry, SysVar what)
    : ReportItem(ItemKind::SystemVariable, std::move(name), geometry), what(what)
{}

} // namespace platform::report
