#pragma once
// The statements of the load manifests, for the statement catalogue (its test prepares each one and checks
// its plan): every source of this folder that runs SQL lists it in a function declared here, and all()
// gathers them. A source that gets SQL adds its function here and in Statements.cpp.
#include "platform/data/StatementCatalog.h"

namespace manifests::catalogue {

using platform::data::StatementList;

StatementList AdicionaPedidoRomaneioEnvio();
StatementList AdicionaPedidoRomaneioInclusao();
StatementList AdicionaPedidoRomaneioSql();
StatementList ArquivoArmazem();
StatementList ExpedicaoArquivo();
StatementList IntegracaoMonitoramento();
StatementList MontagemCargaAdiciona();
StatementList MontagemCargaBlocos();
StatementList MontagemCargaCriterios();
StatementList MontagemCargaFiltro();
StatementList MonitoramentoViagem();
StatementList RomaneioDetalheAnexos();
StatementList RomaneioDetalheBuscas();
StatementList RomaneioDetalheCertificados();
StatementList RomaneioDetalheMonitoramento();
StatementList RomaneioDetalheRemocao();
StatementList RomaneioDetalheTransbordo();
StatementList RomaneioEquipe();
StatementList RomaneioPlanejamento();
StatementList RomaneioRefaturamento();
StatementList RomaneioRegistro();
StatementList RomaneioRegras();
StatementList SafeTraceEnvio();
StatementList SafeTraceMensagem();
StatementList RomaneioDetalheSafeTrace();
StatementList TF_AdicionaPedidoRomaneioBase();
StatementList TF_DigitacaoPedidoSelecionaRomaneio();
StatementList TF_InformaMotivoCancelamento();
StatementList TF_InformarMotivoRemocaoPedido();
StatementList TF_Login_Romaneio();
StatementList TF_Romaneio();
StatementList TF_RomaneioArquivoExpedicao();
StatementList TF_Romaneio_Detalhe();
StatementList TF_Romaneio_Detalhe_Itens_Pedido();
StatementList TF_Romaneio_Detalhe_Ordem_Carregamento();
StatementList TF_Romaneio_Detalhe_Pedido_Romaneio();
StatementList TF_Romaneio_Detalhe_Pedido_Transbordo();
StatementList TF_Romaneio_Detalhe_Transbordo();

StatementList all();

} // namespace manifests::catalogue
