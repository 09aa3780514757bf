#pragma once
// The criteria of the load assembly's filter: the value list of each kind of criterion (only values that
// occur among the candidate orders) and the condition it puts on the upper list, its key bound as a
// parameter.
#include <QString>
#include <QStringList>

namespace manifests::montagem {

// The texts offered, in order; "Setor de Venda" only when the order entry filters by region ('R').
QStringList textosCriterios(const QString& filtroDigitacao);
// The statement of the value list at this position (CHAVE, DESCRICAO; :CODIGO_EMPRESA); empty for none.
QString sqlValorCriterio(int posicao, const QString& filtroDigitacao);
// The AND condition on the list row V for this position, comparing with :parametro; empty for none.
QString condicaoCriterio(int posicao, const QString& filtroDigitacao, const QString& parametro);

} // namespace manifests::montagem
