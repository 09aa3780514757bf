#pragma once
// Scalar values to and from their XML Schema text. Numbers never depend on the locale.
#include "platform/soap/Kinds.h"

#include <QString>
#include <QVariant>

namespace platform::soap {

// The text of a simple value held in the storage of `kind` (String .. Boolean, Bytes).
QString scalarToText(Kind kind, const void* storage);
// Parses `text` into the storage of `kind`; throws SoapError on a malformed value.
void scalarFromText(Kind kind, const QString& text, void* storage);

QString doubleToText(double v);

// A scalar variant's XML Schema type name and text (a TXSDecimal as "decimal"); throws SoapError for
// lists, maps and the like.
std::pair<const char*, QString> variantToText(const QVariant& v);
// A variant from text and its XML Schema type name (empty or unknown: text; "decimal": a TXSDecimal).
QVariant variantFromText(const QString& xsdType, const QString& text);

QString enumToText(const EnumInfo& info, quint8 ordinal);
quint8 enumFromText(const EnumInfo& info, const QString& text);

bool isSimpleKind(Kind kind);

} // namespace platform::soap
