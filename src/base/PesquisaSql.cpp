/*
 * Builds the SQL text of the search dialogs as a list of lines. The caller's statement becomes a
 * subquery followed by two marker comments, which later edits look up: replaceWhere rewrites the
 * part between them, replaceOrderBy the part from the second on. criterio supplies the WHERE line
 * together with the value to bind to it, so what the user typed does not become part of the SQL.
 */
#include "base/PesquisaSql.h"

#include "base/Statements.h"

#include <stdexcept>

namespace pesquisa {

QString quoted(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QStringList framed(const QString& sql, const QString& orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kMarcaWhere, kMarcaOrderBy};
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quoted(orderField.trimmed());
    return lines;
}

QStringList framedReport(const QString& sql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), kMarcaWhere, kMarcaOrderBy};
}

int lastLineWith(const QStringList& lines, const QString& marker, int from)
{
    // The search runs backwards so that the frame's own marker wins when the caller's statement
    // holds the same text.
    for (int i = int(lines.size()) - 1; i >= from; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

void replaceWhere(QStringList& lines, const QStringList& whereLines)
{
    int where = lastLineWith(lines, kMarcaWhere);
    if (where < 0)
        where = int(lines.size());
    int order = lastLineWith(lines, kMarcaOrderBy);
    // This also covers a missing ORDER BY marker (-1): everything from the WHERE marker to the end
    // is then replaced.
    if (order < where)
        order = int(lines.size());
    lines.erase(lines.begin() + where, lines.begin() + order);
    lines.insert(where, kMarcaWhere);
    for (int i = 0; i < whereLines.size(); ++i)
        lines.insert(where + 1 + i, whereLines[i]);
}

void replaceOrderBy(QStringList& lines, const QString& orderLine)
{
    const int order = lastLineWith(lines, kMarcaOrderBy);
    if (order >= 0)
        lines.erase(lines.begin() + order, lines.end());
    lines << kMarcaOrderBy << orderLine;
}

Criterio criterio(const QString& coluna, const QString& operador, const QString& digitado, Caixa caixa)
{
    QString valor = digitado.trimmed();
    QString expressao = quoted(coluna);
    switch (caixa) {
    case Caixa::Maiusculas:
        expressao = QStringLiteral("Upper(%1)").arg(expressao);
        valor = valor.toUpper();
        break;
    case Caixa::Minusculas:
        expressao = QStringLiteral("Lower(%1)").arg(expressao);
        valor = valor.toLower();
        break;
    case Caixa::Identico: break;
    }
    QString comparacao;
    if (operador == QLatin1String("Contendo")) {
        comparacao = QStringLiteral("LIKE");
        valor = u'%' + valor + u'%';
    } else if (operador == QLatin1String("Iniciado")) {
        comparacao = QStringLiteral("LIKE");
        valor += u'%';
    } else if (operador == QLatin1String("Finalizado")) {
        comparacao = QStringLiteral("LIKE");
        valor.prepend(u'%');
    } else if (QStringList{"=", "<", "<=", ">", ">=", "<>"}.contains(operador)) {
        comparacao = operador;
    } else {
        throw std::invalid_argument("Operador de pesquisa desconhecido: " + operador.toStdString());
    }
    // Column NOME, "Iniciado", typed " an " and Maiusculas give WHERE Upper("NOME") LIKE
    // :PESQUISA_VALOR with the value AN%.
    return {QStringLiteral("WHERE %1 %2 :%3").arg(expressao, comparacao, kParametroValor), valor};
}

} // namespace pesquisa

platform::data::StatementList base::catalogue::PesquisaSql()
{
    const QString amostra = QString::fromUtf8(kAmostra);
    return {
        {"Pesquisa framed (around a search's statement)",
         pesquisa::framed(amostra, QStringLiteral("RAZAO_SOCIAL")).join(u'\n')},
        {"Pesquisa framedReport (around a search's statement)", pesquisa::framedReport(amostra).join(u'\n')},
    };
}
