/*
 * Rewrites a list's SQL so that it is ordered by a clicked field. Two forms exist: one cuts at the
 * first marker or wraps the whole statement, the other works line by line from the last marker.
 * Both write the marker back ahead of the new order, so the next click finds it and replaces the
 * order instead of adding another.
 */
#include "base/OrdenacaoSql.h"

#include "base/ReabreLista.h"
#include "base/Statements.h"
#include "platform/data/Query.h"
#include "platform/ui/HandlerGuard.h"

#include <stdexcept>

namespace base {

const QString kClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString kClausulaWhere = QStringLiteral("/* Clausula WHERE */");

// Doubling keeps an inner quote part of the name: A"B becomes "A""B".
QString campoEntreAspas(const QString& campo)
{
    QString q = campo;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// direcao is appended as it comes, so it needs its own leading space, as in " ASC". A statement is
// wrapped once at most, since the marker added here sends later calls down the cutting branch.
void OrdenaSqlEnvolvendo(QStringList& sql, const QString& campo, const QString& direcao)
{
    const QString text = sql.join(u'\n');
    const qsizetype at = text.indexOf(kClausulaOrderBy);
    if (at >= 0) {
        QString kept = text.left(at);
        if (kept.endsWith(u'\n'))
            kept.chop(1);
        sql = kept.isEmpty() ? QStringList() : kept.split(u'\n');
    } else {
        sql = (QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") X")).split(u'\n');
    }
    sql << kClausulaOrderBy << QStringLiteral("ORDER BY ") + campoEntreAspas(campo) + direcao;
}

void OrdenaSqlPorMarcador(QStringList& sql, const QString& campo, const QString& sufixo, bool whereSeFaltar)
{
    // Looked up before the cut, because a WHERE marker standing after the ORDER BY marker is
    // removed with it.
    const bool hadWhere = sql.join(u'\n').contains(kClausulaWhere);
    qsizetype last = -1;
    for (qsizetype i = sql.size() - 1; i >= 0; --i)
        if (sql[i].contains(kClausulaOrderBy)) {
            last = i;
            break;
        }
    const bool cut = last > 0;
    if (cut)
        sql.erase(sql.begin() + last, sql.end());
    if (whereSeFaltar ? !hadWhere : !cut)
        sql << kClausulaWhere;
    // Sorting the single line SELECT * FROM T by NOME gives four lines: the statement, the WHERE
    // marker, the ORDER BY marker and the order. On the next sort the marker is at index 2, so two
    // lines are kept and two are added.
    sql << kClausulaOrderBy << QStringLiteral("ORDER BY ") + campoEntreAspas(campo) + sufixo;
}

void OrdenaConsultaPorMarcador(platform::data::Dataset* dados, const QString& campo, const QString& sufixo,
                               bool whereSeFaltar)
{
    platform::ui::HourglassCursor hourglass;
    // The cast also gives null for a null dataset, so that case ends in the same error.
    auto* q = qobject_cast<platform::data::Query*>(dados);
    if (!q)
        throw std::runtime_error("A grade não está ligada a uma consulta.");
    reabreLista(*q, [&] {
        QStringList sql = q->sql();
        OrdenaSqlPorMarcador(sql, campo, sufixo, whereSeFaltar);
        q->setSql(sql);
    });
}

} // namespace base

platform::data::StatementList base::catalogue::OrdenacaoSql()
{
    // The sample may hold several lines in one entry; the sort joins and splits the text itself.
    QStringList sql{QString::fromUtf8(kAmostra)};
    OrdenaSqlEnvolvendo(sql, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral(" ASC"));
    return {{"OrdenaSqlEnvolvendo (around a list's statement)", sql.join(u'\n')}};
}
