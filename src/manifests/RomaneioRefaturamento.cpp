/*
 * Creates or reuses a manifest for a bulletin's re-invoiced order, ties the two together, and can
 * remove the order again with its items and link. Generation looks for an open link first, inserts
 * a manifest only when none is found, then writes the link and finally updates the order. The
 * writes run on the session from Data_Base() inside a savepoint-type TransactionScope, so a step
 * that throws before commit() leaves none of them. Generation and linking put their own message in
 * front of a failure's cause, while removal lets the cause through as it is. The removal commits
 * before the form's bulletin is read again.
 */
#include "manifests/RomaneioRefaturamento.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/Statements.h"
#include "orders/BoletimRefaturamento.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Params.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"

#include <functional>
#include <stdexcept>

namespace manifests {

namespace {

using platform::data::Params;
using platform::data::Session;
using platform::lit;

// The bulletin's links whose order is still open: not invoiced, and no cancelled outgoing invoice.
const char* const kRomaneioBoletim = R"( SELECT bpr.sequencial_romaneio
   FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO BPR
  WHERE BPR.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
    AND NOT EXISTS (SELECT 1 FROM TORVA_VEN.PEDIDO P
                     WHERE P.SEQUENCIAL_PEDIDO = BPR.SEQUENCIAL_PEDIDO
                       AND P.SITUACAO = 'F')
    AND NOT EXISTS (SELECT 1 FROM TORVA_MAT.NOTA_SAIDA NS
                     WHERE NS.SEQUENCIAL_PEDIDO = BPR.SEQUENCIAL_PEDIDO
                       AND NS.SITUACAO = 'C'))";

const char* const kInsereRomaneio = R"(Insert Into /*PRG# 8339*/ Torva_Ven.Romaneio
( Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto, placa_veiculo, numero_lacre, sequencial_transportadora, liberado, uf_placa, placa_carreta, placa_carreta2,codigo_veiculo, expedido )
values(:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda, :Usuario_visto, :placa_veiculo, :numero_lacre, :sequencial_transportadora, 1, :uf_placa, :placa_carreta, :placa_carreta2, :codigo_veiculo, 1 ))";

// Touches the closed flag alone; the order's manifest is written by kRomaneioPedido.
const char* const kFechaPedido = R"(update /*PRG# 8339*/ torva_ven.pedido
   set fechado = 1
where sequencial_pedido = :sequencial_pedido)";

const char* const kRomaneioPedido = R"(update torva_ven.pedido
   set ordem_carregamento = :ordem_carregamento
     , sequencial_romaneio = :sequencial_romaneio
 where sequencial_pedido = :sequencial_pedido)";

// Sets the three columns to the values the WHERE clause already matched, so no data changes. Its
// use is the affected-row count, which tells vincula whether the link exists.
const char* const kAtualizaVinculo = R"(UPDATE TORVA_VEN.BOLETIM_PEDIDO_REFATURADO
   SET ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV,
       SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO,
       SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
   AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// Takes the same three parameters as kAtualizaVinculo, which lets vincula run both with one
// Params; the row's own id comes from the sequence.
const char* const kInsereVinculo = R"(INSERT INTO TORVA_VEN.BOLETIM_PEDIDO_REFATURADO
   (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO)
 VALUES (TORVA_VEN.SQ_BOLETIM_PEDIDO_REFATURADO.NEXTVAL, :ID_BOLETIM_OCORRENCIA_DEV, :SEQUENCIAL_ROMANEIO,
         :SEQUENCIAL_PEDIDO))";

// With refaturamento at 1, a pending flag of 0 makes kPendencia answer 'SIM'.
const char* const kLiberaBoletim = R"(update torva_ven.boletim_ocorrencia_dev
   set pendente_refaturamento = 0
 where id_boletim_ocorrencia_dev = :id_boletim_ocorrencia_dev)";

// Filters by the order alone, so links of this order go whatever their bulletin or manifest.
const char* const kExcluiVinculo = R"(delete /*PRG# 8321*/ from torva_ven.boletim_pedido_refaturado 
 where sequencial_pedido = :sequencial_pedido)";

// Runs just before kExcluiItens on the same rows, so the items already have their quantities at
// zero when they are deleted.
const char* const kZeraItens = R"(update torva_ven.item_pedido
   set expedido =  0,
       quantidade_expedido = 0,
       quantidade_peso     = 0
 where sequencial_pedido = :sequencial_pedido)";

const char* const kExcluiItens = R"(delete from TORVA_VEN.ITEM_PEDIDO
 where sequencial_pedido = :sequencial_pedido)";

const char* const kExcluiPedido = R"(delete from TORVA_VEN.PEDIDO
 where sequencial_pedido = :sequencial_pedido)";

// Refaturamento 1 with pending 0 gives 'SIM', 1 with pending 1 gives 'NÃO', and 0 gives 'NÃO'.
// There is no ELSE, so a null refaturamento gives a null description. The alias is read by this
// exact spelling in atualizarPendenciaBoletim.
const char* const kPendencia = R"(Select bo.pendente_refaturamento,
       CASE WHEN bo.refaturamento = 1 AND bo.pendente_refaturamento = 0 THEN 'SIM'
            WHEN bo.refaturamento = 1 THEN 'NÃO'
            WHEN bo.refaturamento = 0 THEN 'NÃO'
       END DESC_RAFATURAMENTO
  from torva_ven.boletim_ocorrencia_dev bo 
 where bo.id_boletim_ocorrencia_dev = :id_boletim_ocorrencia_dev)";

// A step's failure as its own message, the cause on the next line. A silent abort stays silent.
void passo(const char* mensagem, const std::function<void()>& corpo)
{
    try {
        corpo();
    } catch (const platform::Abort&) {
        // Handlers are tried in order, so this one has to stay ahead of the general one to keep an
        // abort from being rewrapped as an error with text.
        throw;
    } catch (const std::exception& e) {
        // A bulletin without an order, for example, surfaces as "Problemas ao Gerar o Romaneio! ",
        // a line break, and "O boletim não indica o pedido do refaturamento."
        throw std::runtime_error(
            (QString::fromUtf8(mensagem) + QStringLiteral("\r\n") + QString::fromUtf8(e.what())).toStdString());
    }
}

// Turns a null field into an invalid QVariant, a form placaRefaturamento passes on unchanged.
QVariant valorDe(const platform::data::Dataset& ds, const char* campo)
{
    const platform::data::Field* f = ds.fieldByName(lit(campo));
    return f->isNull() ? QVariant() : f->value();
}

// Combines the order's company, region and issue date with the form's vehicle data. It opens no
// transaction of its own and counts on the one held by gerarRomaneioRefaturamento.
double criaRomaneio(Session& s, orders::BoletimRefaturamento& form)
{
    const platform::data::Dataset* pedido = form.Pedido;
    if (!pedido)
        throw std::runtime_error("O boletim não indica o pedido do refaturamento.");
    const platform::data::Dataset& veiculo = form.Veiculo();
    // Taken before the insert because the same number is bound here and then returned for the link
    // and the order.
    const double romaneio = ProximoSequencial(QStringLiteral("Torva_Ven.SQ_Romaneio"));
    Params p;
    p.add(QStringLiteral("Sequencial_Romaneio")).setAsFloat(romaneio);
    p.add(QStringLiteral("Codigo_Empresa")).setValue(valorDe(*pedido, "Codigo_Empresa"));
    p.add(QStringLiteral("Data_Saida")).setValue(valorDe(*pedido, "Data_Emissao"));
    p.add(QStringLiteral("Sequencial_Regiao_Venda")).setValue(valorDe(*pedido, "Sequencial_regiao_venda"));
    p.add(QStringLiteral("Usuario_visto")).setAsString(UsuarioAtual());
    p.add(QStringLiteral("uf_placa")).setAsString(veiculo.fieldByName(QStringLiteral("uf_placa"))->asString());
    p.add(QStringLiteral("codigo_veiculo")).setValue(valorDe(veiculo, "codigo_veiculo"));
    p.add(QStringLiteral("numero_lacre")).setValue(valorDe(veiculo, "numero_lacre"));
    p.add(QStringLiteral("sequencial_transportadora")).setValue(valorDe(veiculo, "sequencial_transportadora"));
    // Each name serves both as the vehicle's field and as the parameter, so the two must stay
    // spelled alike.
    for (const char* placa : {"placa_veiculo", "placa_carreta", "placa_carreta2"})
        p.add(lit(placa)).setValue(placaRefaturamento(valorDe(veiculo, placa)));
    s.execSql(lit(kInsereRomaneio), p);
    return romaneio;
}

// Update first, insert only if nothing matched. The first call for a trio updates 0 rows and
// inserts; a second call updates 1 row and stops. The caller holds the transaction.
void vincula(Session& s, double boletim, double pedido, double romaneio)
{
    Params p;
    p.add(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).setAsFloat(boletim);
    p.add(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
    p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
    if (s.execSql(lit(kAtualizaVinculo), p) == 0)
        s.execSql(lit(kInsereVinculo), p);
}

// The two updates carry different parameter sets, hence two Params. The loading order is set to 0
// along with the manifest.
void colocaPedido(Session& s, double pedido, double romaneio)
{
    Params fecha;
    fecha.add(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
    s.execSql(lit(kFechaPedido), fecha);
    Params p;
    p.add(QStringLiteral("ordem_carregamento")).setAsInteger(0);
    p.add(QStringLiteral("sequencial_romaneio")).setAsFloat(romaneio);
    p.add(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
    s.execSql(lit(kRomaneioPedido), p);
}

} // namespace

QVariant placaRefaturamento(const QVariant& placa)
{
    if (!placa.isValid() || placa.isNull())
        return {};
    const QString texto = placa.toString();
    const QString aparada = texto.trimmed();
    // " ABC1D23 " trims to 7 characters and becomes "ABC 1D23". "ABC-1234" has 8 and falls through
    // to the untrimmed text.
    if (aparada.size() == 7)
        return QString(aparada.left(3) + QLatin1Char(' ') + aparada.mid(3, 4));
    return texto;
}

double romaneioBoletimRefaturamento(double boletim)
{
    // The query has no ORDER BY, so with several open links the manifest is whichever row comes
    // first.
    auto q = frame::openQuery(lit(kRomaneioBoletim), {{"ID_BOLETIM_OCORRENCIA_DEV", boletim}});
    return q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat();
}

// The original left each step in place when a later one failed, so the caller's undo could leave a
// released, empty manifest behind: here the three writes go together.
void gerarRomaneioRefaturamento(orders::BoletimRefaturamento& form, double boletim, double pedido)
{
    Session& s = Data_Base();
    platform::data::TransactionScope tx(s, platform::data::TransactionScope::Nested::Savepoint);
    double romaneio = romaneioBoletimRefaturamento(boletim);
    // romaneio is captured by reference, so the new number reaches the two steps below.
    if (romaneio == 0)
        passo("Problemas ao Gerar o Romaneio! ", [&] { romaneio = criaRomaneio(s, form); });
    if (romaneio > 0) {
        passo("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ",
              [&] { vincula(s, boletim, pedido, romaneio); });
        passo("Problemas ao Relacionar o Pedido com o Romaneio! ", [&] { colocaPedido(s, pedido, romaneio); });
    }
    // Outside passo, so a failing commit shows its own text without a step's message.
    tx.commit();
}

void relacionarPedidoBoletimRefaturado(double boletim, double pedido, double romaneio)
{
    // Here the transaction and its commit sit inside passo, so a commit failure also carries the
    // linking message.
    passo("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ", [&] {
        Session& s = Data_Base();
        platform::data::TransactionScope tx(s, platform::data::TransactionScope::Nested::Savepoint);
        vincula(s, boletim, pedido, romaneio);
        tx.commit();
    });
}

void desfazerPedidoRefaturado(orders::BoletimRefaturamento& form, double pedido)
{
    {
        // The inner block ends the transaction before the refresh below, so a failure while
        // refreshing does not undo the removal.
        Session& s = Data_Base();
        platform::data::TransactionScope tx(s, platform::data::TransactionScope::Nested::Savepoint);
        if (!form.MantemPendencia()) {
            Params b;
            b.add(QStringLiteral("id_boletim_ocorrencia_dev"))
                .setValue(form.Boletim().fieldByName(QStringLiteral("id_boletim_ocorrencia_dev"))->value());
            s.execSql(lit(kLiberaBoletim), b);
        }
        Params p;
        p.add(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
        // The order of the list matters: link and items go before the order they refer to. All
        // four statements take only the order's number, so one Params serves them.
        for (const char* sql : {kExcluiVinculo, kZeraItens, kExcluiItens, kExcluiPedido})
            s.execSql(lit(sql), p);
        tx.commit();
    }
    atualizarPendenciaBoletim(form);
}

void atualizarPendenciaBoletim(orders::BoletimRefaturamento& form)
{
    platform::data::Dataset& boletim = form.Boletim();
    auto q = frame::openQuery(
        lit(kPendencia),
        {{"id_boletim_ocorrencia_dev", boletim.fieldByName(QStringLiteral("id_boletim_ocorrencia_dev"))->value()}});
    // Field values are set only on a bulletin in edit; otherwise, or when the database has no such
    // bulletin, the form keeps what it shows.
    if (q->isEmpty() || !boletim.isEditing())
        return;
    boletim.fieldByName(QStringLiteral("PENDENTE_REFATURAMENTO"))
        ->setValue(q->fieldByName(QStringLiteral("PENDENTE_REFATURAMENTO"))->value());
    boletim.fieldByName(QStringLiteral("DESC_RAFATURAMENTO"))
        ->setValue(q->fieldByName(QStringLiteral("DESC_RAFATURAMENTO"))->value());
}

// Pairs each SQL constant above with a label naming the function that uses it. The two link
// statements are listed under relacionarPedidoBoletimRefaturado, though gerarRomaneioRefaturamento
// also runs them through vincula.
platform::data::StatementList catalogue::RomaneioRefaturamento()
{
    return {
        {"romaneioBoletimRefaturamento", kRomaneioBoletim},
        {"gerarRomaneioRefaturamento (manifest)", kInsereRomaneio},
        {"gerarRomaneioRefaturamento (close order)", kFechaPedido},
        {"gerarRomaneioRefaturamento (order on manifest)", kRomaneioPedido},
        {"relacionarPedidoBoletimRefaturado (update)", kAtualizaVinculo},
        {"relacionarPedidoBoletimRefaturado (insert)", kInsereVinculo},
        {"desfazerPedidoRefaturado (bulletin)", kLiberaBoletim},
        {"desfazerPedidoRefaturado (link)", kExcluiVinculo},
        {"desfazerPedidoRefaturado (items reset)", kZeraItens},
        {"desfazerPedidoRefaturado (items)", kExcluiItens},
        {"desfazerPedidoRefaturado (order)", kExcluiPedido},
        {"atualizarPendenciaBoletim", kPendencia},
    };
}

} // namespace manifests
