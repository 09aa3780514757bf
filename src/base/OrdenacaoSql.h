#pragma once
// The title-click sort of the list screens and editors: the statement's sort part, from the line
// "/* Clausula ORDER BY */" on, is replaced by an order on the clicked field.
#include <QString>
#include <QStringList>

namespace platform::data {
class Dataset;
}

namespace base {

extern const QString kClausulaOrderBy; // "/* Clausula ORDER BY */"
extern const QString kClausulaWhere;   // "/* Clausula WHERE */"

// The field name in double quotes (a double quote inside doubled).
QString campoEntreAspas(const QString& campo);

// Cuts the statement just before the marker, or wraps it as "SELECT * FROM (...) X" when it has none,
// and appends the marker and "ORDER BY <field><direcao>".
void OrdenaSqlEnvolvendo(QStringList& sql, const QString& campo, const QString& direcao);

// Deletes from the last marker line on (unless it is the first line), appends the WHERE marker when
// needed, then the marker and "ORDER BY <field><sufixo>". With whereSeFaltar the WHERE marker is
// appended when the statement had none; otherwise when no marker line was cut.
void OrdenaSqlPorMarcador(QStringList& sql, const QString& campo, const QString& sufixo, bool whereSeFaltar);

// The title click of a grid: its query ordered by the field (OrdenaSqlPorMarcador) and opened again; a refused
// order puts the list back as it was (reabreLista). A grid that shows no query is an error.
void OrdenaConsultaPorMarcador(platform::data::Dataset* dados, const QString& campo, const QString& sufixo,
                               bool whereSeFaltar);

} // namespace base
