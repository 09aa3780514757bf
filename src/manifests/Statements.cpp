/*
 * Joins the statement lists of this folder's sources into the one list that the statement
 * catalogue works from. Each source defines its own function next to its SQL, and all() only names
 * these functions and hands them to platform::data::gather, so no SQL text is kept here. A name
 * listed here without a definition fails at link time, but a function left out still builds and
 * its statements are simply absent from the result.
 */
#include "manifests/Statements.h"

namespace manifests::catalogue {

StatementList all()
{
    // The names stand without parentheses because gather takes the functions themselves, not their
    // results. Several of them, such as TF_AdicionaPedidoRomaneioBase, are also names of form
    // classes in the global namespace; inside manifests::catalogue the function is found first, so
    // this list has to stay within that namespace.
    return platform::data::gather({AdicionaPedidoRomaneioEnvio,
                                   AdicionaPedidoRomaneioInclusao,
                                   AdicionaPedidoRomaneioSql,
                                   ArquivoArmazem,
                                   ExpedicaoArquivo,
                                   IntegracaoMonitoramento,
                                   MontagemCargaAdiciona,
                                   MontagemCargaBlocos,
                                   MontagemCargaCriterios,
                                   MontagemCargaFiltro,
                                   MonitoramentoViagem,
                                   RomaneioDetalheAnexos,
                                   RomaneioDetalheBuscas,
                                   RomaneioDetalheCertificados,
                                   RomaneioDetalheMonitoramento,
                                   RomaneioDetalheRemocao,
                                   RomaneioDetalheTransbordo,
                                   RomaneioEquipe,
                                   RomaneioPlanejamento,
                                   RomaneioRefaturamento,
                                   RomaneioRegistro,
                                   RomaneioRegras,
                                   SafeTraceEnvio,
                                   SafeTraceMensagem,
                                   RomaneioDetalheSafeTrace,
                                   TF_AdicionaPedidoRomaneioBase,
                                   TF_DigitacaoPedidoSelecionaRomaneio,
                                   TF_InformaMotivoCancelamento,
                                   TF_InformarMotivoRemocaoPedido,
                                   TF_Login_Romaneio,
                                   TF_Romaneio,
                                   TF_RomaneioArquivoExpedicao,
                                   TF_Romaneio_Detalhe,
                                   TF_Romaneio_Detalhe_Itens_Pedido,
                                   TF_Romaneio_Detalhe_Ordem_Carregamento,
                                   TF_Romaneio_Detalhe_Pedido_Romaneio,
                                   TF_Romaneio_Detalhe_Pedido_Transbordo,
                                   TF_Romaneio_Detalhe_Transbordo});
}

} // namespace manifests::catalogue
