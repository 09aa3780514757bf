// The number and defaults of an order the register's list inserts, from its search box and period.
#include "orders/register/TF_DigitacaoPedido.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>

using orders::OrigemPedido;

namespace {

using frame::execQuery;
using frame::openQuery;
using platform::lit;
using platform::data::Dataset;

// Gives the name of the company's own order-number sequence, one value per company.
// sequenciaPedido falls back to kSequenciaPadrao when the company has no row or the column is
// blank.
const char* const kSequenciaPedido = R"(SELECT /*PRG# 0263*/ SQ_PEDIDO
  FROM TORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The id, user and both dates come from the database, so the occurrence does not depend on the
// workstation's clock. Only the order number and the company are bound.
const char* const kOcorrenciaPedido = R"(INSERT INTO TORVA_VEN.OCORRENCIA_PEDIDO
  (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, DATA_ULT_ALTERACAO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO,
   STATUS_FATURAMENTO, DATA_PEDIDO)
VALUES
  (TORVA_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :SEQUENCIAL_PEDIDO, :CODIGO_EMPRESA, SYSDATE, 0, USER, 0, SYSDATE))";

const QString kSequenciaPadrao = QStringLiteral("Torva_Ven.SQ_Pedido");

platform::data::Field* campo(Dataset& ds, const char* nome) { return ds.fieldByName(lit(nome)); }

} // namespace

void TF_DigitacaoPedido::MainTableNewRecord(Dataset&)
{
    // The order editor enables its agent-code edit for a new order once it exists.
}

// Numbers the new row first and then fills its defaults, so nothing is preset on a row whose
// number could not be drawn. Any exception up to the occurrence insert cancels the row and goes on
// to the caller.
void TF_DigitacaoPedido::MainTableAfterInsert(Dataset& DataSet)
{
    // A row that could not be numbered is given up: it would otherwise wait for a save that cannot work.
    try {
        Log.clear();
        const QString sequencia = sequenciaPedido();
        // Both flags live in the shared header object, so they are reset here; otherwise the
        // previous order's values would carry over to the new one.
        Cabecalho.vExibirQtdeNegociadaMixProduto = false;
        Cabecalho.vQtdeNegociadaPorItem = false;
        // Drawn once and used three times: as the key, as the initial NUMERO_PEDIDO and in the
        // occurrence. A second call would make them disagree.
        const double sequencial = ProximoSequencial(sequencia);
        campo(DataSet, "SEQUENCIAL_PEDIDO")->setAsFloat(sequencial);
        campo(DataSet, "CODIGO_EMPRESA")->setValue(Empresa());
        campo(DataSet, "USUARIO_DIGITACAO")->setAsString(UsuarioAtual());

        // A region search text that is no whole number presets no region: the customer's applies then.
        bool regiaoValida = false;
        // RegVenda gives "0" when the search box is not on the region field, so that case is a
        // valid number and also ends as 0. "12" gives 12, while "12a" fails to convert and gives
        // 0.
        const int regiao = RegVenda().toInt(&regiaoValida);
        campo(DataSet, "SEQUENCIAL_REGIAO_VENDA")->setAsInteger(regiaoValida ? regiao : 0);
        preencheEquipeVenda(DataSet);

        campo(DataSet, "MERCADO")->setAsString(QStringLiteral("I"));
        campo(DataSet, "SITUACAO")->setAsString(QStringLiteral("A"));
        // The server's clock is read once, so the arrival date, the creation stamp and the issue
        // date all agree, even around midnight.
        const QDateTime agora = DataHoraServidor();
        const QDate hoje = agora.date();
        campo(DataSet, "DATA_CHEGADA")->setAsDateTime(QDateTime(hoje, QTime(0, 0)));
        campo(DataSet, "CRIACAO")->setAsString(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        // A future issue date chosen in the list stays.
        const QDate escolhida = Data->isEmpty() ? QDate() : Data->date();
        // With today the 10th, a list date of the 15th is kept, while the 5th or an empty box
        // gives the 10th. The time part is midnight, as for DATA_CHEGADA.
        campo(DataSet, "DATA_EMISSAO")
            ->setAsDateTime(QDateTime(escolhida.isValid() && escolhida > hoje ? escolhida : hoje, QTime(0, 0)));
        campo(DataSet, "PERCENTUAL_FATURAMENTO")->setAsFloat(0);
        campo(DataSet, "PERCENTUAL_RECEBIMENTO")->setAsFloat(0);
        campo(DataSet, "NUMERO_PEDIDO")->setAsFloat(sequencial);
        campo(DataSet, "ORDEM_CARREGAMENTO")->setAsInteger(0);
        campo(DataSet, "REGIAO_VENDA")->setAsString(lbRegiaoVenda->text());
        campo(DataSet, "TIPO_FRETE")->setAsString(QStringLiteral("C"));
        // These start at an explicit 0 instead of null.
        for (const char* zero : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
                                 "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
            campo(DataSet, zero)->setAsInteger(0);
        campo(DataSet, "SITUACAO_PED")->setAsString(QStringLiteral("Incompleto"));
        // Copies the default freight of the current company row, so Q_Empresa must be open and
        // standing on the right company before an insert.
        campo(DataSet, "CODIGO_MODALIDADE_FRETE")
            ->setValue(Cabecalho.Q_Empresa->fieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->value());
        campo(DataSet, "DESCRICAO_CARTAO_SITUACAO")->setAsString(QStringLiteral("Aguardando geração do link."));
        // The customer is preset only when the order comes from a Boletim and a customer code was
        // handed over; otherwise the field stays as the insert left it.
        if (Cabecalho.origem == OrigemPedido::Boletim && CODIGO_CLIENTE_REFATURAMENTO > 0)
            campo(DataSet, "CODIGO_ENTIDADE_CLIENTE")->setAsFloat(CODIGO_CLIENTE_REFATURAMENTO);
        Cabecalho.AtribuiOrigemPedido(DataSet);
        // Stays inside the try: if the occurrence cannot be written, the new row is cancelled too.
        if (v_controla_numeracao_pedido == 1)
            registraOcorrenciaPedido(sequencial);
    } catch (...) {
        // The row is dropped before the rethrow, so the caller gets the original exception with
        // the dataset no longer inserting.
        DataSet.cancel();
        throw;
    }
    // These run after the try, once the row is completely filled; an exception from either one
    // does not cancel the new row.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

QString TF_DigitacaoPedido::sequenciaPedido() const
{
    const auto q = openQuery(lit(kSequenciaPedido), {{"CODIGO_EMPRESA", Empresa()}});
    const QString nome = q->isEmpty() ? QString() : q->field(0)->asString();
    return nome.isEmpty() ? kSequenciaPadrao : nome;
}

void TF_DigitacaoPedido::preencheEquipeVenda(Dataset& DataSet)
{
    // EqpVenda answers "0" when the search box is on another field, so both "0" and blank mean
    // that no team was typed. The team is preset only under filter "E", which
    // PedidoCabecalho::LeParametros loads.
    const QString equipe = EqpVenda().trimmed();
    if (Cabecalho.vFiltro_digitacao_pedido != QLatin1String("E") || equipe.isEmpty() || equipe == QLatin1String("0"))
        return;
    campo(DataSet, "CODIGO_EQUIPE_VENDA")->setAsString(equipe);
    // An unknown team gives 0, which the posting checks refuse.
    const QVariant id = BuscaValor(QStringLiteral("TORVA_VEN.EQUIPE_VENDA"), QStringLiteral("ID_EQUIPE_VENDA"),
                                   QStringLiteral("CODIGO_EQUIPE_VENDA"), QString(), equipe);
    campo(DataSet, "ID_EQUIPE_VENDA")->setAsFloat(id.isNull() ? 0 : id.toDouble());
    campo(DataSet, "DESCRICAO_EQUIPE_VENDA")->setAsString(lblEqpVenda->text());
}

void TF_DigitacaoPedido::registraOcorrenciaPedido(double sequencialPedido)
{
    // Called while the new order is still being inserted, so the occurrence exists before the
    // order row is posted.
    execQuery(lit(kOcorrenciaPedido), {{"SEQUENCIAL_PEDIDO", sequencialPedido}, {"CODIGO_EMPRESA", Empresa()}});
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoNovo()
{
    return {
        {"TF_DigitacaoPedido.SequenciaPedido", kSequenciaPedido},
        {"TF_DigitacaoPedido.OcorrenciaPedido", kOcorrenciaPedido},
    };
}
