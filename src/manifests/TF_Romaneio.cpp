#include "manifests/TF_Romaneio.h"

#include "base/PesquisaGlobais.h"
#include "base/PesquisaTypes.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TNumEdit.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/RomaneioPlanejamento.h"
#include "manifests/Statements.h"
#include "manifests/TF_InformaMotivoCancelamento.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Legenda.h"
#include "manifests/expedicao/TF_RomaneioArquivoExpedicao.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Romaneio> F_Romaneio;

namespace {

using platform::lit;
using platform::ui::MsgKind;

const char* const kEmpresa = R"(SELECT E.CODIGO_EMPRESA,
       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       E.RAMO_ATIVIDADE,
       P.UTILIZA_MONITORAMENTO_VIAGEM,
       DECODE(P.LAYOUT_INTEGRACAO, 'R', 'Ravex', P.LAYOUT_INTEGRACAO) DESCRICAO_TITULO_INTEG,
       P.CAMINHO_EXPORTACAO_XML,
       P.INTEGRA_SAFE_TRACE,
       NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,
       NVL(P.ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE,
       NVL(P.FRETE_ROMANEIO_MESTRE, 0) FRETE_ROMANEIO_MESTRE,
       P.LAYOUT_INTEGRACAO,
       NVL(PCP.UTILIZA_PRODUCAO_ENCOMENDA, 0) UTILIZA_PRODUCAO_ENCOMENDA
  FROM TORVA_FIS.EMPRESA E
 INNER JOIN TORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA
  LEFT JOIN TORVA_PCP.PARAMETROS PCP ON PCP.CODIGO_EMPRESA = E.CODIGO_EMPRESA
 WHERE TORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY 2)";

// The manifests of a company, period and state; an inline view gives the invoiced flags once.
const char* const kRomaneio = R"(SELECT X.*,
       CASE WHEN X.SEQUENCIAL_NOTA_REENTREGA > 0 THEN X.SEQUENCIAL_NOTA_REENTREGA ELSE X.SEQUENCIAL_NOTASAIDA END SEQUENCIAL_NOTA_SAIDA
  FROM (SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA, R.DATA_SAIDA, R.HORARIO_SAIDA, R.DATA_REMESSA,
               R.HORARIO_SAIDA_REMESSA, R.OBSERVACOES, R.OBSERVACAO_NOTA_GERAL, R.EXPORTACAO, R.FRETE, R.VALOR_FRETE,
               R.CODIGO_MODALIDADE_FRETE, R.TIPO_TRANSPORTE, R.SEQUENCIAL_TRANSPORTADORA, R.CODIGO_VEICULO,
               R.PLACA_VEICULO, R.UF_PLACA, R.PLACA_CARRETA, R.PLACA_CARRETA2, R.CODIGO_MOTORISTA, R.CODIGO_ENTREGADOR,
               R.CODIGO_ENTREGADOR2, R.SEQUENCIAL_REGIAO_VENDA, R.EMBARCACAO, R.NUMERO_LACRE, R.NUMERO_CONTAINER,
               R.NUMERO_LACRE_AGENCIA, R.SELO_FISCAL_NUMERO, R.SELO_FISCAL_DIGITO, R.SELO_FISCAL_SERIE, R.CARREGAMENTO,
               R.LIBERADO, R.EXPEDIDO, R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO_FRETE,
               R.POSSUI_ROMANEIO_TRANSBORDO, R.TRANSBORDO_CARGA, R.ID_PESAGEM, R.ID_CTE_PEDIDO, R.LOCAL_EXPEDICAO,
               R.ID_ARMAZEM_EXPORTACAO, R.ID_SETOR_ENTREGA, R.ID_TIPO_OPERACAO_TRANSP, R.SITUACAO, R.DATA_CANCELAMENTO,
               R.USUARIO_CANCELAMENTO, R.ID_MOTIVO_CANCELAMENTO, R.STATUS_MONITORAMENTO, R.DATA_ENVIO_MONITORAMENTO,
               R.USUARIO_ENVIO_MONITORAMENTO, R.DATA_CANCELAMENTO_MONI, R.USUARIO_CANCELAMENTO_MONI,
               R.PROTOCOLO_ENVIO_MONI, R.USUARIO_VISTO, R.DATA_VISTO, R.USUARIO_BAIXA, R.DATA_BAIXA, R.KM_INICIAL,
               R.KM_FINAL, R.VALE, R.DATA_RETORNO, R.DATA_FINANCEIRO,
               CASE WHEN EXISTS (SELECT 1
                                   FROM TORVA_MAT.NOTA_SAIDA NS
                                  WHERE (NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                         OR NS.SEQUENCIAL_ROMANEIO IN (SELECT RF.SEQUENCIAL_ROMANEIO
                                                                         FROM TORVA_VEN.ROMANEIO RF
                                                                        WHERE RF.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO
                                                                           OR (RF.SEQUENCIAL_ROMANEIO_MESTRE IS NULL
                                                                               AND RF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)))
                                    AND NOT EXISTS (SELECT 1
                                                      FROM TORVA_VEN.PEDIDO PR, TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CE
                                                     WHERE PR.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
                                                       AND NVL(PR.REENTREGA, 0) = 1
                                                       AND CE.SEQUENCIAL_PEDIDO = PR.SEQUENCIAL_PEDIDO
                                                       AND PR.SEQUENCIAL_ROMANEIO = CE.SEQUENCIAL_ROMANEIO_REENTREGA))
                    THEN 1 ELSE 0 END SEQUENCIAL_NOTASAIDA,
               CASE WHEN EXISTS (SELECT 1
                                   FROM TORVA_MAT.NOTA_SAIDA NS
                                  WHERE NS.SITUACAO = 'I'
                                    AND (NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                         OR NS.SEQUENCIAL_ROMANEIO IN (SELECT RF.SEQUENCIAL_ROMANEIO
                                                                         FROM TORVA_VEN.ROMANEIO RF
                                                                        WHERE RF.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO
                                                                           OR (RF.SEQUENCIAL_ROMANEIO_MESTRE IS NULL
                                                                               AND RF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)))
                                    AND NOT EXISTS (SELECT 1
                                                      FROM TORVA_VEN.PEDIDO PR, TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CE
                                                     WHERE PR.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
                                                       AND NVL(PR.REENTREGA, 0) = 1
                                                       AND CE.SEQUENCIAL_PEDIDO = PR.SEQUENCIAL_PEDIDO
                                                       AND PR.SEQUENCIAL_ROMANEIO = CE.SEQUENCIAL_ROMANEIO_REENTREGA))
                    THEN 1 ELSE 0 END ALTERA_TRANSBORDO,
               CASE WHEN EXISTS (SELECT 1
                                   FROM TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CE, TORVA_MAT.NOTA_SAIDA NS
                                  WHERE CE.SITUACAO = 'F'
                                    AND (CE.SEQUENCIAL_ROMANEIO_REENTREGA = R.SEQUENCIAL_ROMANEIO
                                         OR CE.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
                                    AND NS.SEQUENCIAL_PEDIDO = CE.SEQUENCIAL_PEDIDO)
                    THEN 1 ELSE 0 END SEQUENCIAL_NOTA_REENTREGA,
               (SELECT COUNT(*) FROM TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) CONSULTA_SEFAZ,
               (SELECT COUNT(*)
                  FROM TORVA_VEN.PEDIDO P
                 WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                   AND EXISTS (SELECT 1 FROM TORVA_VEN.ITEM_PEDIDO I
                                WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                                  AND NVL(I.ROTULO, ' ') <> 'CANCELADO')
                   AND NOT EXISTS (SELECT 1 FROM TORVA_MAT.NOTA_SAIDA NS
                                    WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)) POSSUI_PEDIDO_SEM_FATURAR,
               RV.NOME NOME_REGIAO,
               NVL(RM.PLACA_VEICULO, ' ') || ' - ' || NVL(FM.NOME, ' ') DESCRICAO_ROMANEIO_MESTRE,
               NVL(RFR.PLACA_VEICULO, ' ') || ' - ' || NVL(FF.NOME, ' ') DESCRICAO_ROMANEIO_FRETE,
               DECODE(R.EXPORTACAO, 0, 'N', 'S') DESCRICAO_EXPORTACAO,
               T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,
               T.UTILIZA_SISTEMA_MONITORAMENTO,
               MO.NOME MOTORISTA_NOME,
               E1.NOME ENTREGADOR_NOME,
               E2.NOME ENTREGADOR_NOME2,
               SUBSTR(TORVA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) VEICULO_DESCRICAO,
               TRIM(PS.PLACA) || ' - ' || TO_CHAR(PS.DATA_TARA, 'DD/MM/YYYY HH24:MI:SS') DESCRICAO_PESAGEM,
               AE.NOME NOME_ARMAZEM,
               SE.CODIGO_SETOR_ENTREGA,
               SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
               CASE WHEN R.SEQUENCIAL_TRANSPORTADORA IS NULL THEN NULL
                    ELSE DECODE(NVL(R.STATUS_MONITORAMENTO, 'P'), 'A', 'Enviado', 'M', 'Enviado Manualmente', 'C', 'Cancelado',
                                DECODE(NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0), 0, NULL, 'Pendente')) END SITUACAO_INTEGRACAO,
               DECODE((SELECT MAX(ST.SITUACAO) FROM TORVA_VEN.SAFETRACE ST WHERE ST.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO),
                      'P', 'Pendente', 'E', 'Enviado', 'N/A') SITUACAO_SAFETRACE,
               DECODE(R.SITUACAO, 'A', 'APROVADO', 'C', 'CANCELADO', NULL) DESC_SITUACAO_ROMANEIO,
               MC.DESCRICAO MOTIVO_CANCELAMENTO,
               PA.ATIVAR_CONTROLE_PALLET,
               SUBSTR(R.OBSERVACOES, 1, 100) OBS_CARGA
          FROM TORVA_VEN.ROMANEIO R
          LEFT JOIN TORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA
          LEFT JOIN TORVA_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO_MESTRE
          LEFT JOIN TORVA_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = RM.CODIGO_MOTORISTA
          LEFT JOIN TORVA_VEN.ROMANEIO RFR ON RFR.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO_FRETE
          LEFT JOIN TORVA_RH.FUNCIONARIO FF ON FF.CODIGO_FUNCIONARIO = RFR.CODIGO_MOTORISTA
          LEFT JOIN TORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
          LEFT JOIN TORVA_RH.FUNCIONARIO MO ON MO.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
          LEFT JOIN TORVA_RH.FUNCIONARIO E1 ON E1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
          LEFT JOIN TORVA_RH.FUNCIONARIO E2 ON E2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2
          LEFT JOIN TORVA_PEC.PESAGEM PS ON PS.ID_PESAGEM = R.ID_PESAGEM
          LEFT JOIN TORVA_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO
          LEFT JOIN TORVA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA
          LEFT JOIN TORVA_VEN.MOTIVO_CANCELAMENTO_ROMANEIO MC ON MC.ID_MOTIVO_CANCELAMENTO = R.ID_MOTIVO_CANCELAMENTO
          LEFT JOIN TORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA
         WHERE R.SEQUENCIAL_ROMANEIO > 0
           AND (R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO OR :SEQUENCIAL_ROMANEIO = 0)
           AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND R.DATA >= :DATA_INICIAL AND R.DATA < :DATA_FINAL + 1
           AND NVL(R.TRANSBORDO_CARGA, 0) <> 1
           AND R.SITUACAO = :SITUACAO) X
/* Clausula ORDER BY */
ORDER BY X.SEQUENCIAL_ROMANEIO DESC)";

const char* const kRomaneioInsert = R"(INSERT /*PRG # 4232*/ INTO TORVA_VEN.ROMANEIO
  (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, HORARIO_SAIDA, DATA_REMESSA, HORARIO_SAIDA_REMESSA,
   OBSERVACOES, OBSERVACAO_NOTA_GERAL, EXPORTACAO, FRETE, VALOR_FRETE, CODIGO_MODALIDADE_FRETE, TIPO_TRANSPORTE,
   SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, PLACA_VEICULO, UF_PLACA, PLACA_CARRETA, PLACA_CARRETA2,
   CODIGO_MOTORISTA, CODIGO_ENTREGADOR, CODIGO_ENTREGADOR2, SEQUENCIAL_REGIAO_VENDA, EMBARCACAO, NUMERO_LACRE,
   SELO_FISCAL_NUMERO, SELO_FISCAL_DIGITO, SELO_FISCAL_SERIE, CARREGAMENTO, LIBERADO, EXPEDIDO,
   SEQUENCIAL_ROMANEIO_MESTRE, SEQUENCIAL_ROMANEIO_FRETE, POSSUI_ROMANEIO_TRANSBORDO, ID_PESAGEM, ID_CTE_PEDIDO,
   LOCAL_EXPEDICAO, ID_ARMAZEM_EXPORTACAO, ID_SETOR_ENTREGA, ID_TIPO_OPERACAO_TRANSP, SITUACAO,
   STATUS_MONITORAMENTO, DATA_ENVIO_MONITORAMENTO, USUARIO_ENVIO_MONITORAMENTO, DATA_CANCELAMENTO_MONI,
   USUARIO_CANCELAMENTO_MONI, PROTOCOLO_ENVIO_MONI)
VALUES
  (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, :DATA, :DATA_SAIDA, :HORARIO_SAIDA, :DATA_REMESSA, :HORARIO_SAIDA_REMESSA,
   :OBSERVACOES, :OBSERVACAO_NOTA_GERAL, :EXPORTACAO, :FRETE, :VALOR_FRETE, :CODIGO_MODALIDADE_FRETE, :TIPO_TRANSPORTE,
   :SEQUENCIAL_TRANSPORTADORA, :CODIGO_VEICULO, :PLACA_VEICULO, :UF_PLACA, :PLACA_CARRETA, :PLACA_CARRETA2,
   :CODIGO_MOTORISTA, :CODIGO_ENTREGADOR, :CODIGO_ENTREGADOR2, :SEQUENCIAL_REGIAO_VENDA, :EMBARCACAO, :NUMERO_LACRE,
   :SELO_FISCAL_NUMERO, :SELO_FISCAL_DIGITO, :SELO_FISCAL_SERIE, :CARREGAMENTO, NVL(:LIBERADO, 0), NVL(:EXPEDIDO, 0),
   :SEQUENCIAL_ROMANEIO_MESTRE, :SEQUENCIAL_ROMANEIO_FRETE, :POSSUI_ROMANEIO_TRANSBORDO, :ID_PESAGEM, :ID_CTE_PEDIDO,
   :LOCAL_EXPEDICAO, :ID_ARMAZEM_EXPORTACAO, :ID_SETOR_ENTREGA, :ID_TIPO_OPERACAO_TRANSP, :SITUACAO,
   :STATUS_MONITORAMENTO, :DATA_ENVIO_MONITORAMENTO, :USUARIO_ENVIO_MONITORAMENTO, :DATA_CANCELAMENTO_MONI,
   :USUARIO_CANCELAMENTO_MONI, :PROTOCOLO_ENVIO_MONI))";

const char* const kRomaneioUpdate = R"(UPDATE /*PRG # 4232*/ TORVA_VEN.ROMANEIO
   SET CODIGO_EMPRESA = :CODIGO_EMPRESA, DATA = :DATA, DATA_SAIDA = :DATA_SAIDA, HORARIO_SAIDA = :HORARIO_SAIDA,
       DATA_REMESSA = :DATA_REMESSA, HORARIO_SAIDA_REMESSA = :HORARIO_SAIDA_REMESSA, OBSERVACOES = :OBSERVACOES,
       OBSERVACAO_NOTA_GERAL = :OBSERVACAO_NOTA_GERAL, EXPORTACAO = :EXPORTACAO, FRETE = :FRETE,
       VALOR_FRETE = :VALOR_FRETE, CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE,
       TIPO_TRANSPORTE = :TIPO_TRANSPORTE, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,
       CODIGO_VEICULO = :CODIGO_VEICULO, PLACA_VEICULO = :PLACA_VEICULO, UF_PLACA = :UF_PLACA,
       PLACA_CARRETA = :PLACA_CARRETA, PLACA_CARRETA2 = :PLACA_CARRETA2, CODIGO_MOTORISTA = :CODIGO_MOTORISTA,
       CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR, CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2,
       SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA, EMBARCACAO = :EMBARCACAO, NUMERO_LACRE = :NUMERO_LACRE,
       NUMERO_CONTAINER = :NUMERO_CONTAINER, NUMERO_LACRE_AGENCIA = :NUMERO_LACRE_AGENCIA,
       SELO_FISCAL_NUMERO = :SELO_FISCAL_NUMERO, SELO_FISCAL_DIGITO = :SELO_FISCAL_DIGITO,
       SELO_FISCAL_SERIE = :SELO_FISCAL_SERIE, CARREGAMENTO = :CARREGAMENTO, LIBERADO = NVL(:LIBERADO, 0),
       EXPEDIDO = NVL(:EXPEDIDO, 0), SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO_MESTRE,
       SEQUENCIAL_ROMANEIO_FRETE = :SEQUENCIAL_ROMANEIO_FRETE, POSSUI_ROMANEIO_TRANSBORDO = :POSSUI_ROMANEIO_TRANSBORDO,
       ID_PESAGEM = :ID_PESAGEM, ID_CTE_PEDIDO = :ID_CTE_PEDIDO, LOCAL_EXPEDICAO = :LOCAL_EXPEDICAO,
       ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO, ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA,
       ID_TIPO_OPERACAO_TRANSP = :ID_TIPO_OPERACAO_TRANSP, SITUACAO = :SITUACAO,
       STATUS_MONITORAMENTO = :STATUS_MONITORAMENTO, DATA_ENVIO_MONITORAMENTO = :DATA_ENVIO_MONITORAMENTO,
       USUARIO_ENVIO_MONITORAMENTO = :USUARIO_ENVIO_MONITORAMENTO, DATA_CANCELAMENTO_MONI = :DATA_CANCELAMENTO_MONI,
       USUARIO_CANCELAMENTO_MONI = :USUARIO_CANCELAMENTO_MONI, PROTOCOLO_ENVIO_MONI = :PROTOCOLO_ENVIO_MONI
 WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO)";

const char* const kRomaneioDelete = R"(DELETE /*PRG # 4232*/ FROM TORVA_VEN.ROMANEIO
 WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO)";

const char* const kCancelaRomaneio = R"(UPDATE TORVA_VEN.ROMANEIO
   SET USUARIO_CANCELAMENTO = USER,
       DATA_CANCELAMENTO = SYSDATE,
       ID_MOTIVO_CANCELAMENTO = :ID_MOTIVO_CANCELAMENTO,
       SITUACAO = 'C'
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// The manifest-number search: the company and the period are bound values.
const char* const kPesquisaRomaneio = R"(SELECT SEQUENCIAL_ROMANEIO "Código",
       SUBSTR(OBSERVACOES, 1, 30) "Observação"
  FROM TORVA_VEN.ROMANEIO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DATA >= :DATA_INICIAL AND DATA < :DATA_FINAL + 1)";

const char* const kPermiteCancelar = R"(SELECT 1
  FROM TORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND USUARIO = USER)";

const char* const kPedidosRomaneio = R"(SELECT 1
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

const char* const kCampoIntegracao = "SITUACAO_INTEGRACAO";
const char* const kCampoSafeTrace = "SITUACAO_SAFETRACE";

int inteiro(platform::data::Dataset* ds, const char* campo)
{
    return int(ds->fieldByName(lit(campo))->asInteger());
}

} // namespace

TF_Romaneio::TF_Romaneio(QWidget* owner) : TF_EntryGrid2(owner)
{
    createComponents();
    createLayout();
}

TF_Romaneio::~TF_Romaneio() = default;

void TF_Romaneio::createComponents()
{
    using platform::ui::connectGuarded;
    setObjectName(QStringLiteral("F_Romaneio"));
    setWindowTitle(QStringLiteral("Romaneios"));
    B_Exclui->setText(QStringLiteral("&Cancelar"));
    B_Exclui->setToolTip(QStringLiteral("Cancela o Romaneio"));
    B_Print->setEnabled(true);
    B_Localiza = base::addToolButton(Bar, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                     QStringLiteral("Localiza um registro"), 67, 26);
    B_Legenda = base::addToolButton(Bar, QStringLiteral("B_Legenda"), QStringLiteral("&Legenda"), QString(), 67, 26);
    B_ArquivoExpedicao = base::addToolButton(Bar, QStringLiteral("B_ArquivoExpedicao"),
                                             QStringLiteral("A&rquivo Expedição"), QString(), 130, 26);
    cxStyle24 = platform::ui::clInfoBk();
    cxStyle25 = QColor(255, 255, 0);

    Q_Empresa = new platform::data::Query(&Data_Base(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSqlText(lit(kEmpresa));
    DS_Empresa = Q_Empresa;

    Q_Romaneio = new platform::data::Query(&Data_Base(), this);
    Q_Romaneio->setObjectName(QStringLiteral("Q_Romaneio"));
    Q_Romaneio->setSqlText(lit(kRomaneio));
    Upd_Romaneio.setInsertSql(lit(kRomaneioInsert).split(u'\n'));
    Upd_Romaneio.setModifySql(lit(kRomaneioUpdate).split(u'\n'));
    Upd_Romaneio.setDeleteSql(lit(kRomaneioDelete).split(u'\n'));
    Q_Romaneio->setCachedUpdates(true);
    Q_Romaneio->setUpdateObject(&Upd_Romaneio);
    DS_Romaneio = Q_Romaneio;
    Q_Romaneio->afterOpen.add([this](platform::data::Dataset&) { Q_RomaneioAfterOpen(); });
    Q_Romaneio->afterScroll.add([this](platform::data::Dataset&) { Q_RomaneioAfterScroll(); });
    Q_Romaneio->afterInsert.add([this](platform::data::Dataset&) { Q_RomaneioAfterInsert(); });
    Q_Romaneio->beforePost.add([this](platform::data::Dataset&) { Q_RomaneioBeforePost(); });
    Q_Romaneio->beforeDelete.add([this](platform::data::Dataset&) { Q_RomaneioBeforeDelete(); });

    Q_CancelaRomaneio = new platform::data::Query(&Data_Base(), this);
    Q_CancelaRomaneio->setObjectName(QStringLiteral("Q_CancelaRomaneio"));
    Q_CancelaRomaneio->setSqlText(lit(kCancelaRomaneio));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheetRomaneios = new QWidget(PageControl1);
    TabSheetRomaneios->setObjectName(QStringLiteral("TabSheetRomaneios"));
    PanelFiltro = new QWidget(TabSheetRomaneios);
    PanelFiltro->setObjectName(QStringLiteral("PanelFiltro"));
    LabelEmpresa = new QLabel(QStringLiteral("Empresa"), PanelFiltro);
    combo_empresas = new platform::ui::DBLookupCombo(PanelFiltro);
    combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
    combo_empresas->setListSource(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    combo_empresas->setMinimumWidth(320);
    LabelPeriodo = new QLabel(QStringLiteral("Periodo"), PanelFiltro);
    AdrockDateTimeEdit1 = new platform::ui::DateEdit(PanelFiltro);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = new platform::ui::DateEdit(PanelFiltro);
    AdrockDateTimeEdit2->setObjectName(QStringLiteral("AdrockDateTimeEdit2"));
    LabelRomaneio = new QLabel(QStringLiteral("Romaneio"), PanelFiltro);
    NumEdit1 = new TNumEdit(PanelFiltro);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->installEventFilter(this);
    b_Romaneio = new QToolButton(PanelFiltro);
    b_Romaneio->setObjectName(QStringLiteral("b_Romaneio"));
    b_Romaneio->setText(QStringLiteral("..."));
    RB_Ativos = new QRadioButton(QStringLiteral("Ativos"), PanelFiltro);
    RB_Ativos->setObjectName(QStringLiteral("RB_Ativos"));
    RB_Ativos->setChecked(true);
    RB_Cancelados = new QRadioButton(QStringLiteral("Cancelados"), PanelFiltro);
    RB_Cancelados->setObjectName(QStringLiteral("RB_Cancelados"));

    grdRomaneio = new platform::ui::DataGrid(TabSheetRomaneios);
    grdRomaneio->setObjectName(QStringLiteral("grdRomaneio"));
    grdRomaneioDBTableView1 = grdRomaneio;
    grdRomaneio->setReadOnly(true);
    grdRomaneio->setDataset(Q_Romaneio);
    createGridColumns();
    Planejamento = new RomaneioPlanejamento(*this, PageControl1);

    grdRomaneio->onCustomDraw = [this](const platform::ui::CellInfo& cell, platform::ui::CellStyle& style) {
        grdRomaneioDBTableView1CustomDrawCell(cell, style);
    };

    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(B_Legenda, &QToolButton::clicked, this, [this] { B_LegendaClick(); });
    connectGuarded(B_ArquivoExpedicao, &QToolButton::clicked, this, [this] { B_ArquivoExpedicaoClick(); });
    connectGuarded(combo_empresas, &platform::ui::DBLookupCombo::closeUp, this, [this] { combo_empresasCloseUp(); });
    connectGuarded(b_Romaneio, &QToolButton::clicked, this, [this] { b_RomaneioClick(); });
    connectGuarded(RB_Ativos, &QRadioButton::clicked, this, [this] { RB_AtivosClick(); });
    connectGuarded(RB_Cancelados, &QRadioButton::clicked, this, [this] { RB_CanceladosClick(); });
    connectGuarded(grdRomaneio, &QAbstractItemView::doubleClicked, this, [this] { grdRomaneioDBTableView1DblClick(); });
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

void TF_Romaneio::createGridColumns()
{
    using platform::ui::GridColumn;
    const auto coluna = [this](const char* campo, const QString& titulo) {
        GridColumn c(lit(campo));
        c.caption = titulo;
        grdRomaneio->addColumn(c);
    };
    coluna("SEQUENCIAL_ROMANEIO", QStringLiteral("Número"));
    coluna("DATA", QStringLiteral("Data"));
    coluna("DATA_SAIDA", QStringLiteral("Saída"));
    coluna("SEQUENCIAL_ROMANEIO_MESTRE", QStringLiteral("Mestre"));
    GridColumn transbordo(QStringLiteral("POSSUI_ROMANEIO_TRANSBORDO"));
    transbordo.caption = QStringLiteral("Transbordo");
    transbordo.tick = true;
    grdRomaneio->addColumn(transbordo);
    coluna("SEQUENCIAL_TRANSPORTADORA", QStringLiteral("Transportadora"));
    coluna("RAZAO_SOCIAL_TRANSPORTADORA", QStringLiteral("Razão Social"));
    coluna("PLACA_VEICULO", QStringLiteral("Placa Veículo"));
    coluna(kCampoIntegracao, QStringLiteral("Ravex"));
    coluna(kCampoSafeTrace, QStringLiteral("Safe Trace"));
    coluna("MOTORISTA_NOME", QStringLiteral("Motorista"));
    coluna("FRETE", QStringLiteral("Frete"));
    coluna("DATA_REMESSA", QStringLiteral("Remessa"));
    coluna("EMBARCACAO", QStringLiteral("Embarcação"));
    coluna("OBS_CARGA", QStringLiteral("Observação"));
    coluna("SEQUENCIAL_NOTA_SAIDA", QString());
    coluna("LIBERADO", QString());
    grdRomaneio->setColumnVisible(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), false);
    grdRomaneio->setColumnVisible(QStringLiteral("LIBERADO"), false);
}

void TF_Romaneio::createLayout()
{
    setWindowState(Qt::WindowMaximized);
    // Company on the first line; period, number and state on the second.
    auto* filtro = new QGridLayout(PanelFiltro);
    filtro->setContentsMargins(4, 4, 4, 4);
    filtro->addWidget(LabelEmpresa, 0, 0);
    filtro->addWidget(combo_empresas, 0, 1, 1, 3);
    auto* linha = new QHBoxLayout;
    linha->addWidget(AdrockDateTimeEdit1);
    linha->addWidget(AdrockDateTimeEdit2);
    linha->addSpacing(12);
    linha->addWidget(LabelRomaneio);
    linha->addWidget(NumEdit1);
    linha->addWidget(b_Romaneio);
    linha->addSpacing(12);
    linha->addWidget(RB_Ativos);
    linha->addWidget(RB_Cancelados);
    linha->addStretch(1);
    filtro->addWidget(LabelPeriodo, 1, 0);
    filtro->addLayout(linha, 1, 1, 1, 3);
    filtro->setColumnStretch(3, 1);
    NumEdit1->setMinimumWidth(70);
    auto* pagina = new QVBoxLayout(TabSheetRomaneios);
    pagina->setContentsMargins(0, 0, 0, 0);
    pagina->addWidget(PanelFiltro);
    pagina->addWidget(grdRomaneio, 1);
    PageControl1->addTab(TabSheetRomaneios, QStringLiteral("Romaneios"));
    PageControl1->addTab(Planejamento, QStringLiteral("Planejamento do Dia"));
    FormLayout->addWidget(PageControl1, 1);
}

int TF_Romaneio::EmpresaSelecionada() const
{
    const QVariant chave = combo_empresas->keyValue();
    return chave.isValid() && !chave.isNull() ? chave.toInt() : 0;
}

// ---- form ----

void TF_Romaneio::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_Romaneio;
    F_Romaneio_Detalhe.assign(new TF_Romaneio_Detalhe(*this, this));
}

void TF_Romaneio::FormShow()
{
    TF_EntryGrid2::FormShow();
    Selecionando = false;
    Q_Empresa->close();
    Q_Empresa->open();
    combo_empresas->setKeyValue(EmpresaAtual());
    Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), combo_empresas->keyValue());
    const QDate hoje = DataHoraServidor().date();
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
    B_LocalizaClick();
    AjustaColunasEmpresa();
    PageControl1->setCurrentWidget(TabSheetRomaneios);
    Planejamento->DesmarcaJanela();
}

void TF_Romaneio::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    Q_Empresa->close();
}

// The integration and traceability columns follow the chosen company's parameters.
void TF_Romaneio::AjustaColunasEmpresa()
{
    const QString integracao = lit(kCampoIntegracao);
    const bool temEmpresa = Q_Empresa->isActive() && !Q_Empresa->isEmpty();
    grdRomaneio->setColumnCaption(integracao,
                                  temEmpresa ? Q_Empresa->fieldByName(QStringLiteral("DESCRICAO_TITULO_INTEG"))->asString()
                                             : QString());
    grdRomaneio->setColumnVisible(integracao, temEmpresa && inteiro(Q_Empresa, "UTILIZA_MONITORAMENTO_VIAGEM") == 1);
    grdRomaneio->setColumnVisible(lit(kCampoSafeTrace), temEmpresa && inteiro(Q_Empresa, "INTEGRA_SAFE_TRACE") == 1);
}

void TF_Romaneio::combo_empresasCloseUp()
{
    Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), combo_empresas->keyValue());
    AjustaColunasEmpresa();
}

// ---- the list ----

void TF_Romaneio::B_LocalizaClick()
{
    LeRomaneios();
    if (PageControl1->currentWidget() == Planejamento)
        Planejamento->Releitura();
}

void TF_Romaneio::PageControl1Change()
{
    if (PageControl1->currentWidget() == Planejamento)
        Planejamento->PageControl1Change();
}

void TF_Romaneio::LeRomaneios()
{
    Q_Romaneio->close();
    Q_Romaneio->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaSelecionada());
    Q_Romaneio->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(AdrockDateTimeEdit1->date());
    Q_Romaneio->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(AdrockDateTimeEdit2->date());
    Q_Romaneio->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(NumEdit1->Value());
    Q_Romaneio->paramByName(QStringLiteral("SITUACAO")).setAsString(RB_Cancelados->isChecked() ? QStringLiteral("C")
                                                                                                 : QStringLiteral("A"));
    Q_Romaneio->open();
}

void TF_Romaneio::RB_AtivosClick() { B_Localiza->click(); }

void TF_Romaneio::RB_CanceladosClick() { B_Localiza->click(); }

void TF_Romaneio::Q_RomaneioAfterOpen()
{
    Q_Romaneio->fieldByName(QStringLiteral("VALOR_FRETE"))->setDisplayFormat(QStringLiteral("##,##0.00"));
    campoNotaSaida_ = Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    campoLiberado_ = Q_Romaneio->fieldByName(QStringLiteral("LIBERADO"));
    campoSituacao_ = Q_Romaneio->fieldByName(QStringLiteral("SITUACAO"));
    Q_RomaneioAfterScroll();
}

void TF_Romaneio::Q_RomaneioAfterScroll()
{
    if (Q_Romaneio->isEditing())
        return;
    // SEQUENCIAL_NOTA_SAIDA is a flag despite its name: 1 when the manifest (or its family) is invoiced.
    const bool faturado = !Q_Romaneio->isEmpty() && inteiro(Q_Romaneio, "SEQUENCIAL_NOTA_SAIDA") == 1;
    const bool cancelado = !Q_Romaneio->isEmpty() && Q_Romaneio->fieldByName(QStringLiteral("SITUACAO"))->asString() == u"C";
    const bool alteravel = !faturado && !cancelado;
    B_Altera->setText(alteravel ? QStringLiteral("&Altera") : QStringLiteral("&Detalhes"));
    B_Exclui->setEnabled(alteravel);
    Exclui1->setEnabled(alteravel);
}

void TF_Romaneio::grdRomaneioDBTableView1CustomDrawCell(const platform::ui::CellInfo& cell,
                                                        platform::ui::CellStyle& style)
{
    if (!Q_Romaneio->isActive() || !campoSituacao_ || cell.row < 0 || cell.row >= Q_Romaneio->viewRowCount())
        return;
    const auto valor = [&](const platform::data::Field* f) { return Q_Romaneio->valueAt(cell.row, f->index()).toInt(); };
    if (valor(campoNotaSaida_) == 1)
        style.text = QColor(Qt::black);
    else if (valor(campoLiberado_) == 1)
        style.text = QColor(0, 128, 0);
    else
        style.text = QColor(Qt::blue);
    if (cell.selected) {
        style.text = platform::ui::selectedRowText();
        style.background = platform::ui::delphiColor(0x6A240A);
    }
    // The current row's state colours every row: a cancelled manifest under the cursor paints the list red,
    // as the suite's register always has.
    if (campoSituacao_->asString() == u"C")
        style.text = QColor(Qt::red);
}

// ---- the manifest-number search ----

void TF_Romaneio::b_RomaneioClick()
{
    NumEdit1->setFocus();
    const PesquisaParametros parametros{
        {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()},
        {QStringLiteral("DATA_INICIAL"), AdrockDateTimeEdit1->date()},
        {QStringLiteral("DATA_FINAL"), AdrockDateTimeEdit2->date()},
    };
    const QVariant escolhido = F_PesquisaGlobal5->Open(lit(kPesquisaRomaneio), 1, 1, 1, pgWordSearch, QString(), parametros);
    if (escolhido.isValid() && !escolhido.isNull())
        NumEdit1->setValue(escolhido.toDouble());
}

bool TF_Romaneio::NumEdit1KeyDown(QKeyEvent* Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    if (b_Romaneio->isEnabled())
        b_Romaneio->click();
    return true;
}

bool TF_Romaneio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        bool consumido = false;
        platform::ui::guard([&] { consumido = NumEdit1KeyDown(static_cast<QKeyEvent*>(event)); }, NumEdit1);
        if (consumido)
            return true;
    }
    return TF_EntryGrid2::eventFilter(watched, event);
}

// ---- new, open, cancel ----

void TF_Romaneio::B_NovoClick()
{
    flag = 1;
    manifests::AberturaDetalhe abertura;
    abertura.novo = true;
    abertura.cabecalho = true;
    F_Romaneio_Detalhe->Abre(abertura);
}

void TF_Romaneio::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    if (PageControl1->currentWidget() == Planejamento)
        Planejamento->LocalizaRomaneioPlanejamento();
    flag = 2;
    manifests::AberturaDetalhe abertura;
    if (ValorConfigTorva(QStringLiteral("FORMA_FATURAMENTO")).toString() == u"R") {
        if (inteiro(Q_Romaneio, "POSSUI_PEDIDO_SEM_FATURAR") != 0 || inteiro(Q_Romaneio, "SEQUENCIAL_NOTA_SAIDA") != 1) {
            abertura.montagemCarga = abertura.transbordo = abertura.cabecalho = abertura.pedidosCarga = true;
        } else {
            const bool alteraTransbordo = inteiro(Q_Romaneio, "ALTERA_TRANSBORDO") > 0;
            abertura.montagemCarga = abertura.transbordo = abertura.cabecalho = alteraTransbordo;
            abertura.pedidosCarga = false;
        }
    }
    if (Q_Romaneio->fieldByName(QStringLiteral("SITUACAO"))->asString() == u"C") {
        abertura.montagemCarga = false;
        abertura.pedidosCarga = false;
    }
    abertura.novo = false;
    F_Romaneio_Detalhe->Abre(abertura);
}

void TF_Romaneio::grdRomaneioDBTableView1DblClick() { B_Altera->click(); }

bool TF_Romaneio::PermiteCancelarRomaneio()
{
    return frame::hasRows(lit(kPermiteCancelar), {{"CODIGO_EMPRESA", EmpresaSelecionada()}});
}

bool TF_Romaneio::VerificaPedidosRomaneio(double romaneio)
{
    return frame::hasRows(lit(kPedidosRomaneio), {{"SEQUENCIAL_ROMANEIO", romaneio}});
}

void TF_Romaneio::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (PageControl1->currentWidget() == Planejamento)
        Planejamento->LocalizaRomaneioPlanejamento();
    if (!Q_Romaneio->isActive() || Q_Romaneio->isEmpty())
        platform::ui::refuse(QStringLiteral("Selecione um registro para Cancelar!"));
    if (!PermiteCancelarRomaneio())
        platform::ui::refuse(QStringLiteral("Usuário sem premissão para Cancelar Romaneios! Por favor, verifique as "
                                            "Permissões nos Parametros Comerciais!"));

    // From here on the dialog is freed and the list read again however the action ends.
    F_InformaMotivoCancelamento.create(this);
    const auto encerra = [this] {
        F_InformaMotivoCancelamento.free();
        B_Localiza->click();
    };
    try {
        const double motivo = F_InformaMotivoCancelamento->MotivoCancelamento();
        if (F_InformaMotivoCancelamento->modalResult() != int(platform::ui::Answer::Ok))
            throw platform::Abort();
        const double romaneio = Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat();
        if (VerificaPedidosRomaneio(romaneio))
            platform::ui::refuse(QStringLiteral("Operação não permitida! O Romaneio ")
                                 + Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asString()
                                 + QStringLiteral(" possui Pedidos vinculados a ele!") + u'\r'
                                 + QStringLiteral("Por favor, utilize a opção de Remover Pedidos do Romaneio e "
                                                  "repita a operação!"));
        if (motivo != 0)
            CancelaRomaneio(motivo, romaneio);
    } catch (...) {
        encerra();
        throw;
    }
    encerra();
}

void TF_Romaneio::CancelaRomaneio(double motivo, double romaneio)
{
    try {
        Q_CancelaRomaneio->setSession(&Data_Base());
        Q_CancelaRomaneio->paramByName(QStringLiteral("ID_MOTIVO_CANCELAMENTO")).setAsFloat(motivo);
        Q_CancelaRomaneio->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
        Q_CancelaRomaneio->execSql();
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        platform::ui::refuse(QStringLiteral("Houve um problema ao cancelar o Romaneio! Erro: ") + QString::fromUtf8(e.what()));
    }
}

// ---- legend and listing ----

void TF_Romaneio::B_LegendaClick()
{
    F_Romaneio_Legenda.create(this);
    auto liberaAoSair = F_Romaneio_Legenda.releaseOnExit();
    F_Romaneio_Legenda->showModal();
}

void TF_Romaneio::B_ArquivoExpedicaoClick()
{
    if (Q_Romaneio->isEmpty())
        return;
    F_RomaneioArquivoExpedicao.create(this);
    auto liberaAoSair = F_RomaneioArquivoExpedicao.releaseOnExit();
    F_RomaneioArquivoExpedicao->showModal();
}

void TF_Romaneio::B_PrintClick()
{
    cxGridTV = grdRomaneioDBTableView1;
    TF_EntryGrid2::B_PrintClick();
}

platform::data::StatementList manifests::catalogue::TF_Romaneio()
{
    using platform::data::Runs;
    return {
        {"TF_Romaneio.Q_Empresa", kEmpresa, Runs::EveryOpening},
        {"TF_Romaneio.Q_Romaneio", kRomaneio, Runs::EveryOpening},
        {"TF_Romaneio.Upd_Romaneio (insert)", kRomaneioInsert},
        {"TF_Romaneio.Upd_Romaneio (modify)", kRomaneioUpdate},
        {"TF_Romaneio.Upd_Romaneio (delete)", kRomaneioDelete},
        {"TF_Romaneio.Q_CancelaRomaneio", kCancelaRomaneio},
        {"TF_Romaneio.b_RomaneioClick (search)", kPesquisaRomaneio},
        {"TF_Romaneio.PermiteCancelar", kPermiteCancelar},
        {"TF_Romaneio.PedidosRomaneio", kPedidosRomaneio},
    };
}
