#pragma once
// The statement rules shared by the search dialogs: the caller's statement framed between markers, the
// WHERE line built from the search panel (the typed value always bound), and the ORDER BY part.
#include <QString>
#include <QStringList>

namespace pesquisa {

inline const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
// The parameter that carries the typed value or pattern.
inline const QString kParametroValor = QStringLiteral("PESQUISA_VALOR");

enum class Caixa { Maiusculas, Minusculas, Identico };

// "NAME" with any double quote doubled.
QString quoted(const QString& name);

// The caller's statement as the common dialogs run it; an order line when orderField is not blank.
QStringList framed(const QString& sql, const QString& orderField = {});
// The same for the multi-select variant.
QStringList framedReport(const QString& sql);

// Index of the last line holding the marker at or after `from`, -1 when none.
int lastLineWith(const QStringList& lines, const QString& marker, int from = 0);

// Replaces what stands between the WHERE marker and the ORDER BY marker with the marker and these lines.
void replaceWhere(QStringList& lines, const QStringList& whereLines);
// Replaces everything from the ORDER BY marker on with the marker and this line.
void replaceOrderBy(QStringList& lines, const QString& orderLine);

// One search criterion: the WHERE line and the value bound to kParametroValor.
struct Criterio {
    QString linha;
    QString valor;
};
// operador: "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
Criterio criterio(const QString& coluna, const QString& operador, const QString& digitado, Caixa caixa);

} // namespace pesquisa
