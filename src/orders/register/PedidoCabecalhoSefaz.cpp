// The header's taxpayer-registry consult of an order's customer and remittance customer: every answer is
// recorded as a customer occurrence with the answer attached, and a customer the registry reports as not
// enabled is blocked. The rows are written on the caller's transaction (the save of the order).
#include "orders/register/PedidoCabecalho.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "lookups/TF_SEFAZ.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/register/DigitacaoPedidoChecagens.h"
#include "orders/register/DigitacaoPedidoChecagensSql.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"

#include <QDate>

using frame::execQuery;
using frame::hasRows;
using frame::openQuery;
using platform::lit;

namespace {

// The file name joins the CNPJ, the current day as ddMMyyyy and ".xml", so two consults of one
// CNPJ on the same day carry the same name.
void RegistraConsultaSefaz(const QString& cnpj, const QString& resposta, const QVariant& cliente)
{
    execQuery(
        lit(orders::pedido::kRegistraConsultaSefaz),
        {{"CODIGO_CLIENTE", cliente},
         {"NOME_ARQUIVO", cnpj + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml")},
         {"ARQUIVO", resposta}});
}

void BloqueiaClienteInativoSefaz(const QVariant& cliente)
{
    execQuery(lit(orders::pedido::kBloqueiaClienteInativoSefaz), {{"CODIGO_CLIENTE", cliente}});
}

} // namespace

namespace orders {

// Two gates in a row: DeveConsultarSefaz decides for the order's company and customer entity, then
// the category has to be listed by kConsultaSefazCategoria. A category of 0 skips the second gate
// and counts as due.
bool PedidoCabecalho::ativaConsultaSEFAZ(double categoriaPedido)
{
    if (!DeveConsultarSefaz(QStringLiteral("PEDIDO"), campo("CODIGO_EMPRESA")->asFloat(),
                            campo("ID_ENTIDADE_CLIENTE")->asFloat()))
        return false;
    if (categoriaPedido == 0)
        return true;
    return hasRows(lit(orders::editor::kConsultaSefazCategoria), {{"CATEGORIA_PEDIDO", categoriaPedido}});
}

// Answers with one letter. 'H' stands for a customer that is absent or whose TIPO_PESSOA is not
// "J", and for the results 0, 2 and -1; 'B' for result 1, after the block is written; 'N' when
// there is no registry form, the result is another number or a standard exception is thrown.
QChar PedidoCabecalho::ConsultaSefazCliente(double codigoCliente, double codigoEmpresa)
{
    // The code arrives as a double and is bound as a whole number, so 1234.0 goes into the three
    // statements as 1234.
    const QVariant cliente = qint64(codigoCliente);
    const auto c = openQuery(lit(orders::pedido::kClienteSefaz), {{"CODIGO_CLIENTE", cliente}});
    if (c->isEmpty() || c->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString() != u"J")
        return u'H';
    const QString cgc = c->fieldByName(QStringLiteral("CGC"))->asString();
    if (!F_SEFAZ)
        return u'N';
    try {
        const int resultado =
            F_SEFAZ->ConsultaCNPJ(codigoEmpresa, cgc, c->fieldByName(QStringLiteral("UF"))->asString());
        // Results outside -1 to 2 leave before any write: neither occurrence nor block.
        if (resultado != 0 && resultado != 1 && resultado != 2 && resultado != -1)
            return u'N';
        // The XML is read from the shared form straight after the consult, before another consult
        // can replace it. The occurrence comes before the block, so a blocked customer has its
        // answer on record.
        RegistraConsultaSefaz(cgc, F_SEFAZ->XMLCadastro.XML, cliente);
        if (resultado != 1)
            return u'H';
        BloqueiaClienteInativoSefaz(cliente);
        return u'B';
    } catch (const std::exception&) {
        // An answer that cannot be recorded leaves the customer not consulted.
        return u'N';
    }
}

// Sets the remittance customer's situation, or clears it when no consult is due, and then tells an
// open editor whether that customer is inactive. With the editor closed the situation is cleared
// and nothing is emitted.
void PedidoCabecalho::ConsultaClienteNotaRemessaSituacaoSEFAZ()
{
    platform::data::Field* situacao = MainTable->fieldByName(QStringLiteral("SITUACAO_SEFAZ_REMESSA"));
    const platform::data::Field* remessa = MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE_REMESSA"));
    const platform::data::Field* categoria = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (remessa->asFloat() <= 0 || categoria->asFloat() <= 0) {
        situacao->clear();
        if (EditorAberto)
            Q_EMIT remessaInativaSefaz(false);
        return;
    }
    const auto gera =
        openQuery(lit(orders::pedido::kGeraNotaRemessa), {{"SEQUENCIAL_CATEGORIA_PEDIDO", categoria->value()}});
    // Only a first column of 1 marks a remittance category; an unknown category, with no row,
    // counts as none.
    const bool notaRemessa = !gera->isEmpty() && gera->field(0)->asInteger() == 1;
    if (notaRemessa && EditorAberto && ativaConsultaSEFAZ(categoria->asFloat()))
        situacao->setValue(QString(ConsultaSefazCliente(remessa->asFloat(), Empresa.toDouble())));
    else
        situacao->clear();
    // Asked after the consult, because that may just have blocked the customer.
    if (EditorAberto)
        Q_EMIT remessaInativaSefaz(
            hasRows(lit(orders::editor::kRemessaInativaSefaz), {{"CODIGO_CLIENTE", remessa->value()}}));
}

} // namespace orders

namespace orders::pedido {

void ChecagensPedido::situacaoSefazCliente()
{
    // The tests run from cheap to dear: ativaConsultaSEFAZ, which can query the database, is
    // reached only with the editor open and the customer or category changed.
    if (!c_.EditorAberto || !(mudou("CODIGO_CLIENTE") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        || !c_.ativaConsultaSEFAZ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asFloat()))
        return;
    const QString codigo(c_.ConsultaSefazCliente(campo("CODIGO_CLIENTE")->asFloat(), empresaRegistro().toDouble()));
    campo("SITUACAO_SINTEGRA")->setValue(codigo);
    Q_EMIT c_.situacaoSefazConsultada(codigo);
}

void ChecagensPedido::situacaoSefazRemessa()
{
    // No editor test here: the called method handles a closed editor itself.
    if (mudou("CODIGO_CLIENTE_REMESSA") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        c_.ConsultaClienteNotaRemessaSituacaoSEFAZ();
}

} // namespace orders::pedido
