#include "orders/register/TF_DigitacaoPedido.h"

#include "base/Componentes.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "lookups/TF_SEFAZ.h"
#include "orders/Statements.h"
#include "orders/register/DigitacaoPedidoSql.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_DigitacaoPedido> F_DigitacaoPedido;

namespace {

using platform::lit;
using platform::data::Dataset;
using platform::data::Query;

// The order's observations; an order not saved yet gets one row of blanks carrying its key, so that
// the editor has a row to edit.
const char* const kObservacoes = R"(SELECT /*PRG# 0263*/ P.SEQUENCIAL_PEDIDO, P.OBSERVACAO, P.OBSERVACAO_NOTA, P.OBSERVACAO_CORPO_NOTA,
       P.OBSERVACAO_CERTIFICADO, P.OBSERVACAO_FRETE, P.OBSERVACAO_PEDIDO, P.OBSERVACAO_NOTA_REMESSA
  FROM TORVA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
UNION ALL
SELECT :SEQUENCIAL_PEDIDO, ' ', ' ', ' ', ' ', ' ', ' ', ' '
  FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))";

const char* const kObservacoesUpdate = R"(UPDATE /*PRG# 0263*/ TORVA_VEN.PEDIDO
   SET OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA, OBSERVACAO_CORPO_NOTA = :OBSERVACAO_CORPO_NOTA,
       OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO, OBSERVACAO_FRETE = :OBSERVACAO_FRETE,
       OBSERVACAO_PEDIDO = :OBSERVACAO_PEDIDO, OBSERVACAO_NOTA_REMESSA = :OBSERVACAO_NOTA_REMESSA
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO)";

// The companies the user may work on that have commercial parameters. The registry access settings
// are left out: nothing here reads them, and they are never shown.
const char* const kEmpresa = R"(SELECT /*PRG# 0263*/ EP.CODIGO_EMPRESA,
       '(' || TO_CHAR(EP.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       PA.FRETE_PADRAO CODIGO_MODALIDADE_FRETE,
       PA.TIPO_NOME_CLIENTE,
       DECODE(PA.TIPO_NOME_CLIENTE, 'R', 'Razão Social', 'Nome Fantasia') DESC_NOME_CLIENTE,
       NVL(PCP.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA,
       NVL(PCP.UTILIZA_PRODUCAO_ENCOMENDA, 0) UTILIZA_PRODUCAO_ENCOMENDA
  FROM TORVA.EMPRESAS_PERMITIDAS EP
 INNER JOIN TORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = EP.CODIGO_EMPRESA
 INNER JOIN TORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = EP.CODIGO_EMPRESA
  LEFT JOIN TORVA_PCP.PARAMETROS PCP ON PCP.CODIGO_EMPRESA = EP.CODIGO_EMPRESA
 ORDER BY 2)";

// Matched by equality: a user name holding "_" must not take another employee's rights.
const char* const kVerificaPermissao = R"(SELECT /*PRG# 0263*/ VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, ALTERAR_PEDIDOS,
       ALTERA_PEDIDO_APROVADO, CANCELAR_PEDIDO, VISUALIZAR_REGIOES
  FROM TORVA_RH.FUNCIONARIO
 WHERE USERNAME = :USUARIO)";

const char* const kParametros = R"(SELECT /*PRG# 0263*/ UTILIZA_ORDEM_CARREGAMENTO, UTILIZA_LIMITE_CREDITO_RPL, CONSULTA_SINTEGRA,
       CONSULTA_SINTEGRA_MARCHANT, UTILIZA_FRETE_PEDIDO, DIAS_MAXIMO_ENTREGA, TABELA_PRECO_DESCENTRALIZADA,
       FILTRO_DIGITACAO_PEDIDO, VALIDAR_TIPO_FRETE_ROMANEIO, ALTERA_COMISSAO_ITEM_PEDIDO, CORTE_AUTOMATICO_PEDIDO,
       NVL(LAYOUT_EXPORTACAO_DADOS, 0) LAYOUT_EXPORTACAO_DADOS,
       NVL(EMITIR_ALERTA_PEDIDO_PENDENTE, 0) EMITIR_ALERTA_PEDIDO_PENDENTE,
       NVL(EMITIR_ALERT_PEDIDO_DT_FUTURA, 0) EMITIR_ALERT_PEDIDO_DT_FUTURA,
       NVL(CANCELAR_AUT_PEDIDOS, 0) CANCELAR_AUT_PEDIDOS,
       NVL(BUSCA_ESPECIE_COBRANCA_VENDA, 0) BUSCA_ESPECIE_COBRANCA_VENDA,
       ID_ESPECIE_COBRANCA_PADRAO, ITEM_PEDIDO_ABAIXO_TABELA,
       NVL(TIPO_DIAS_MAXIMO_ENTREGA, 'C') TIPO_DIAS_MAXIMO_ENTREGA,
       NVL(PED_EXIBIR_OBS_CORPO, 0) PED_EXIBIR_OBS_CORPO,
       NVL(UTILIZA_ESTOQUE_RESERVADO, 0) UTILIZA_ESTOQUE_RESERVADO,
       NVL(PED_EXIBIR_OBS_FATURAMENTO, 0) PED_EXIBIR_OBS_FATURAMENTO,
       VALIDAR_DUPLICIDADE_PEDIDO
  FROM TORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

} // namespace

TF_DigitacaoPedido::TF_DigitacaoPedido(QWidget* owner) : TF_EntryGrid5(owner)
{
    createComponents();
    createLayout();
    // A manifest uses the register without showing it: the creation steps run now.
    created();
}

TF_DigitacaoPedido::~TF_DigitacaoPedido() = default;

void TF_DigitacaoPedido::createComponents()
{
    setObjectName(QStringLiteral("F_DigitacaoPedido"));
    setWindowTitle(QStringLiteral("Digitação Pedido Venda"));

    MainTable->setSqlText(orders::pedido::cabecalhoPedido());
    // The order's value: an order without items reads 0, and item posts change it by cents.
    MainTable->setFieldTypeOverride(QStringLiteral("VALOR_TOTAL"), platform::data::FieldType::Float);
    UPD_MainTable = platform::data::UpdateSql({lit(orders::pedido::kUpdatePedido)}, {lit(orders::pedido::kInsertPedido)},
                                              {lit(orders::pedido::kDeletePedido)});
    MainTable->afterScroll.add([this](Dataset& ds) { MainTableAfterScroll(ds); });
    MainTable->onNewRecord.add([this](Dataset& ds) { MainTableNewRecord(ds); });
    MainTable->afterInsert.add([this](Dataset& ds) { MainTableAfterInsert(ds); });
    MainTable->beforeEdit.add([this](Dataset& ds) { MainTableBeforeEdit(ds); });
    MainTable->afterCancel.add([this](Dataset& ds) { MainTableAfterCancel(ds); });
    MainTable->beforeDelete.add([this](Dataset& ds) { MainTableBeforeDelete(ds); });
    MainTable->beforePost.add([this](Dataset& ds) { MainTableBeforePost(ds); });

    Q_Observacoes = new Query(&Data_Base(), this);
    Q_Observacoes->setObjectName(QStringLiteral("Q_Observacoes"));
    Q_Observacoes->setSqlText(lit(kObservacoes));
    UPD_Observacoes = platform::data::UpdateSql({lit(kObservacoesUpdate)}, {QStringLiteral(" ")}, {QStringLiteral(" ")});
    Q_Observacoes->setCachedUpdates(true);
    Q_Observacoes->setUpdateObject(&UPD_Observacoes);
    Q_Observacoes->afterPost.add([this](Dataset& ds) { Q_ObservacoesAfterPost(ds); });
    DS_Observacoes = Q_Observacoes;

    Q_Empresa = new Query(&Data_Base(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSqlText(lit(kEmpresa));
    Q_Empresa->afterOpen.add([this](Dataset& ds) { Q_EmpresaAfterOpen(ds); });
    Q_Empresa->afterScroll.add([this](Dataset& ds) { Q_EmpresaAfterScroll(ds); });
    DsQ_Empresa = Q_Empresa;

    Q_VerificaPermissao = new Query(&Data_Base(), this);
    Q_VerificaPermissao->setObjectName(QStringLiteral("Q_VerificaPermissao"));
    Q_VerificaPermissao->setSqlText(lit(kVerificaPermissao));

    Q_Parametros = new Query(&Data_Base(), this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSqlText(lit(kParametros));

    ComboEmpresa = new platform::ui::DBLookupCombo(this);
    ComboEmpresa->setObjectName(QStringLiteral("ComboEmpresa"));
    ComboEmpresa->setListSource(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));

    ComboCampo = new QComboBox(this);
    ComboCampo->setObjectName(QStringLiteral("ComboCampo"));
    ComboCampo->addItems({QStringLiteral("Número Pedido"), QStringLiteral("Categoria"), QStringLiteral("Romaneio"),
                          QStringLiteral("Cliente"), QStringLiteral("CNPJ/CPF Cliente"), QStringLiteral("Equipe de Venda"),
                          QStringLiteral("Região de Venda")});
    ComboCampo->setCurrentIndex(0);

    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Data = new platform::ui::DateEdit(this);
    Data->setObjectName(QStringLiteral("Data"));
    DataFinal = new platform::ui::DateEdit(this);
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    lbRegiaoVenda = new QLabel(this);
    lbRegiaoVenda->setObjectName(QStringLiteral("lbRegiaoVenda"));
    lblEqpVenda = new QLabel(this);
    lblEqpVenda->setObjectName(QStringLiteral("lblEqpVenda"));

    B_Carregamento = new QToolButton(this);
    B_Carregamento->setObjectName(QStringLiteral("B_Carregamento"));
    B_Carregamento->setText(QStringLiteral("&Gerar Romaneio"));
    B_Cancela = new QToolButton(this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setText(QStringLiteral("&Cancela"));
    B_Cancela->setToolTip(QStringLiteral("Cancelar Pedido"));
    B_MoverPedido = new QToolButton(this);
    B_MoverPedido->setObjectName(QStringLiteral("B_MoverPedido"));
    B_MoverPedido->setText(QStringLiteral("&Mover"));
    B_MoverPedido->setToolTip(QStringLiteral("Mover o pedido para outra Empresa"));
    createListComponents();
}

void TF_DigitacaoPedido::createLayout()
{
    resize(1000, 600);
    auto* campos = new QGridLayout;
    auto* lbEmpresa = new QLabel(QStringLiteral("Emp&resa"), this);
    lbEmpresa->setBuddy(ComboEmpresa);
    auto* lbPesquisa = new QLabel(QStringLiteral("&Pesquisa"), this);
    lbPesquisa->setBuddy(Word_Search);
    campos->addWidget(lbEmpresa, 0, 0);
    campos->addWidget(ComboEmpresa, 0, 1, 1, 4);
    campos->addWidget(ComboCampo, 1, 0);
    campos->addWidget(ComboOperador, 1, 1);
    campos->addWidget(lbPesquisa, 1, 2);
    campos->addWidget(Word_Search, 1, 3);
    auto* nomes = new QHBoxLayout;
    nomes->addWidget(btnPesquisaCliente);
    nomes->addWidget(btnPesqEquipeVendas);
    nomes->addWidget(btnPesqRegiaoVenda);
    nomes->addWidget(lbCliente);
    nomes->addWidget(lbRegiaoVenda);
    nomes->addWidget(lblEqpVenda);
    campos->addLayout(nomes, 1, 4);
    campos->addWidget(ComboTipoData, 2, 0);
    campos->addWidget(lbPeriodo, 2, 1);
    campos->addWidget(ComboPeriodo, 2, 2);
    auto* datas = new QHBoxLayout(pnlPeriodo);
    datas->setContentsMargins(0, 0, 0, 0);
    datas->addWidget(Data);
    datas->addWidget(lbA);
    datas->addWidget(DataFinal);
    campos->addWidget(pnlPeriodo, 2, 3);
    auto* aguardando = new QHBoxLayout(pnlAguardandoLiberacao);
    aguardando->setContentsMargins(0, 0, 0, 0);
    aguardando->addWidget(cb_somente_aguardando_liberacao);
    campos->addWidget(pnlAguardandoLiberacao, 3, 0, 1, 4);

    auto* situacoes = new QGridLayout(gbSituacoes);
    situacoes->addWidget(cbSituacoes, 0, 0, 1, 2);
    for (int i = 0; i < situacoes_.size(); ++i)
        situacoes->addWidget(situacoes_[i], 1 + i / 2, i % 2);
    auto* producao = new QVBoxLayout(pnlProducaoEncomenda);
    producao->addWidget(ckbProducaoSobEncomenda);
    for (QCheckBox* c : producao_)
        producao->addWidget(c);

    auto* busca = new QHBoxLayout;
    busca->addLayout(campos, 1);
    busca->addWidget(gbSituacoes);
    busca->addWidget(pnlProducaoEncomenda);

    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, btnExportaExcel, b_Expandir, b_Retrair})
        rodape->addWidget(b);
    rodape->addStretch();
    auto* acoes = new QHBoxLayout;
    acoes->addStretch();
    acoes->addWidget(B_Carregamento);
    acoes->addWidget(B_Cancela);
    acoes->addWidget(B_MoverPedido);
    acoes->addWidget(btnPreferencias);
    FormLayout->addLayout(busca);
    FormLayout->addWidget(grd_Pedido, 1);
    FormLayout->addLayout(rodape);
    FormLayout->addLayout(acoes);
}

QVariant TF_DigitacaoPedido::Empresa() const { return ComboEmpresa->keyValue(); }

void TF_DigitacaoPedido::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    Q_Empresa->close();
    Q_Empresa->open();
    const QVariant empresa = EmpresaAtual();
    ComboEmpresa->setKeyValue(empresa);
    Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), empresa);
    MainTableOriginal = MainTable->sqlText();
    F_SEFAZ = new TF_SEFAZ(this);
    validarGravacaoPedido = true;
    BuscaPermissaoUsuario();
    B_Cancela->setEnabled(Q_VerificaPermissao->fieldByName(QStringLiteral("CANCELAR_PEDIDO"))->asInteger() == 1);
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_Parametros->open();
    vFiltro_digitacao_pedido = Q_Parametros->fieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO"))->asString();
    vGerarRomaneioPedido = ValorConfigTorva(QStringLiteral("gerar_romaneio_pedido")).toInt();
    B_Carregamento->setVisible(vGerarRomaneioPedido != 0);
}

void TF_DigitacaoPedido::FormDestroy()
{
    TF_EntryGrid5::FormDestroy();
    TF_SEFAZ* sefaz = F_SEFAZ;
    F_SEFAZ = nullptr;
    delete sefaz;
}

void TF_DigitacaoPedido::BuscaPermissaoUsuario()
{
    Q_VerificaPermissao->close();
    Q_VerificaPermissao->paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
    Q_VerificaPermissao->open();
}

QString TF_DigitacaoPedido::SomenteNumeros(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    return digitos;
}

void TF_DigitacaoPedido::Q_EmpresaAfterOpen(Dataset& DataSet)
{
    grd_Pedido->setColumnCaption(QStringLiteral("NOME_CLIENTE"), DataSet.fieldByName(QStringLiteral("DESC_NOME_CLIENTE"))->asString());
    ProcessoSimplificadoExpedicaoManual =
        int(DataSet.fieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->asInteger());
}

void TF_DigitacaoPedido::Q_EmpresaAfterScroll(Dataset& DataSet)
{
    ProcessoSimplificadoExpedicaoManual =
        int(DataSet.fieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->asInteger());
}

void TF_DigitacaoPedido::MainTableAfterOpen(Dataset& DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    DataSet.fieldByName(QStringLiteral("DESCONTO_PROMOCIONAL"))->setDisplayFormat(QStringLiteral(",0.000000"));
    for (const char* campo : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
        DataSet.fieldByName(lit(campo))->setDisplayFormat(QStringLiteral(",0.00"));
    fCondicaoPedido_ = DataSet.fieldByName(QStringLiteral("CONDICAO_PEDIDO"));
    fEmpresaMovido_ = DataSet.fieldByName(QStringLiteral("CODIGO_EMPRESA_MOVIDO"));
    // Only the shown list has an item level.
    if (origem == QLatin1String("CA")) {
        formataColunasLista(DataSet);
        AtualizaItensPedido();
    }
}

void TF_DigitacaoPedido::MainTableAfterScroll(Dataset& DataSet)
{
    if (DataSet.currentRow() < 0)
        return;
    const bool movido = fCondicaoPedido_->asString() != QLatin1String("CANCELADO") && !fEmpresaMovido_->isNull();
    B_MoverPedido->setText(movido ? QStringLiteral("Desfazer &Mover") : QStringLiteral("&Mover"));
    if (origem == QLatin1String("CA"))
        view_PedidoFocusedRecordChanged();
}

void TF_DigitacaoPedido::MainTableBeforeEdit(Dataset&) { vSelecao = false; }

void TF_DigitacaoPedido::MainTableAfterCancel(Dataset&)
{
    if (Q_Observacoes->isActive())
        Q_Observacoes->cancel();
}

void TF_DigitacaoPedido::Q_ObservacoesAfterPost(Dataset& DataSet)
{
    DataSet.applyUpdates();
    DataSet.commitUpdates();
}

platform::data::StatementList orders::catalogue::TF_DigitacaoPedido()
{
    using platform::data::Runs;
    namespace sql = orders::pedido;
    const QString dia = QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA ");
    return {
        {"TF_DigitacaoPedido.MainTable (the day's orders)", sql::cabecalhoPedido(), Runs::EveryOpening,
         {{"/*FILTRO_DATA*/", dia}}},
        {"TF_DigitacaoPedido.MainTable (one order, from a manifest)", sql::cabecalhoPedido(), Runs::EveryOpening,
         {{"/*FILTRO_DATA*/", dia}, {"/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "}}},
        {"TF_DigitacaoPedido.MainTable (the list, by issue date and situation)", sql::cabecalhoPedido(), Runs::EveryOpening,
         {{"/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO >= TRUNC(:DATA) AND PEDIDO.DATA_EMISSAO < TRUNC(:DATA_FINAL) + 1 "},
          {"/*FILTRO_SITUACAO*/", " AND (SITUACAO_PED IN ( 'Pendente','Aprovado' ) ) "},
          {"/*FILTRO_PRODUCAO_ENCOMENDA*/", " AND (DESCRICAO_SITUACAO_PRODUCAO IN ( 'Planejamento' ) ) "}}},
        {"TF_DigitacaoPedido.MainTable (the list, by invoicing date and customer)", sql::cabecalhoPedido(), Runs::OnDemand,
         {{"/*FILTRO_DATA*/",
           " AND PEDIDO.DATA_FATURAMENTO >= TRUNC(:DATA) AND PEDIDO.DATA_FATURAMENTO < TRUNC(:DATA_FINAL) + 1 "},
          {"/*FILTRO*/", " AND CODIGO_CLIENTE = :PESQUISA "}}},
        {"TF_DigitacaoPedido.MainTable (the list, one order number)", sql::cabecalhoPedido(), Runs::OnDemand,
         {{"/*FILTRO_PEDIDO*/", " AND PEDIDO.NUMERO_PEDIDO = :PESQUISA "}}},
        {"TF_DigitacaoPedido.MainTable (the list, one manifest)", sql::cabecalhoPedido(), Runs::OnDemand,
         {{"/*FILTRO_ROMANEIO*/", " AND PEDIDO.SEQUENCIAL_ROMANEIO = :PESQUISA "}}},
        {"TF_DigitacaoPedido.UPD_MainTable (modify)", sql::kUpdatePedido},
        {"TF_DigitacaoPedido.UPD_MainTable (insert)", sql::kInsertPedido},
        {"TF_DigitacaoPedido.UPD_MainTable (delete)", sql::kDeletePedido},
        {"TF_DigitacaoPedido.Q_Observacoes", kObservacoes, Runs::EveryOpening},
        {"TF_DigitacaoPedido.UPD_Observacoes (modify)", kObservacoesUpdate},
        {"TF_DigitacaoPedido.Q_Empresa", kEmpresa, Runs::EveryOpening},
        {"TF_DigitacaoPedido.Q_VerificaPermissao", kVerificaPermissao, Runs::EveryOpening},
        {"TF_DigitacaoPedido.Q_Parametros", kParametros, Runs::EveryOpening},
    };
}
