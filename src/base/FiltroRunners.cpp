/*
 * Runs each filter dialog as a local object: the caller's data is copied in, Filtro does the work,
 * and the results are copied out before the dialog is destroyed.
 */
#include "base/FiltroRunners.h"

#include "base/TF_FiltroGlobal.h"
#include "base/TF_FiltroGlobal2.h"
#include "platform/data/Query.h"

#include <QPlainTextEdit>

namespace base {

FiltroGlobalResposta runFiltroGlobal(const FiltroGlobalPedido& pedido)
{
    // Created for each use and freed afterwards; what the user chose lives on in the screen.
    TF_FiltroGlobal dialogo;
    dialogo.SQL_MAINTABLE = pedido.sqlInicial;
    dialogo.MemoWhere->setPlainText(pedido.criterio);
    dialogo.CONDICAO_EXTRA = pedido.condicaoExtra;
    dialogo.setOrdemCommaText(pedido.orderBy);

    FiltroGlobalResposta resposta;
    // The inputs above must be in place before Filtro, and the fields below are read only after
    // it, to pick up its changes. The flag is inverted: mostrar false passes true.
    resposta.sql = dialogo.Filtro(pedido.query, !pedido.mostrar);
    resposta.criterio = dialogo.MemoWhere->toPlainText();
    resposta.orderBy = dialogo.ordemCommaText();
    resposta.condicaoExtra = dialogo.CONDICAO_EXTRA;
    for (const TF_FiltroGlobal::ParametroValor& p : dialogo.ParametersValues) {
        platform::data::Param& param = resposta.params.add(p.nome, p.tipo);
        param.setValue(p.valor);
    }
    return resposta;
}

bool runFiltroCriterios(platform::data::Query& mainTable, platform::data::Dataset& criterios)
{
    TF_FiltroGlobal2 dialogo;
    dialogo.copiaCriterios(criterios);
    dialogo.Filtro(&mainTable);
    // Without confirmation nothing is written back to criterios.
    if (dialogo.OK)
        dialogo.devolveCriterios(criterios);
    return dialogo.OK;
}

} // namespace base
