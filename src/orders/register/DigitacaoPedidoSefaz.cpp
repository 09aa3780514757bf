// The register's taxpayer-registry consult of an order's customer and remittance customer: every answer is
// recorded as a customer occurrence with the answer attached, and a customer the registry reports as not
// enabled is blocked. The rows are written on the caller's transaction (the save of the order).
#include "orders/register/DigitacaoPedidoChecagens.h"
#include "orders/register/TF_DigitacaoPedido.h"

#include "frame/TempQuery.h"
#include "lookups/TF_SEFAZ.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/DigitacaoPedidoChecagensSql.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

using frame::execQuery;
using frame::hasRows;
using frame::openQuery;
using platform::lit;

namespace {

// The attachment is named after the CNPJ followed by the workstation's date as day, month and
// year, so a consult on the 5th of March adds "0503" and the year. Two consults of one customer on
// the same day get the same file name.
void RegistraConsultaSefaz(const QString& cnpj, const QString& resposta, const QVariant& cliente)
{
    execQuery(lit(orders::pedido::kRegistraConsultaSefaz),
              {{"CODIGO_CLIENTE", cliente},
               {"NOME_ARQUIVO", cnpj + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml")},
               {"ARQUIVO", resposta}});
}

void BloqueiaClienteInativoSefaz(const QVariant& cliente)
{
    execQuery(lit(orders::pedido::kBloqueiaClienteInativoSefaz), {{"CODIGO_CLIENTE", cliente}});
}

// Covers one code more than ConsultaSefazCliente returns: 'F', the user's own release. 'N' and any
// unknown code fall to the last text.
QString textoSituacaoSefaz(const QString& codigo)
{
    if (codigo == u"F")
        return QStringLiteral("HABILITADO PELO USUÁRIO");
    if (codigo == u"H")
        return QStringLiteral("HABILITADO");
    if (codigo == u"B")
        return QStringLiteral("NÃO HABILITADO - VENDA BLOQUEADA!");
    return QStringLiteral("Não foi possível consultar...");
}

} // namespace

// Reduces the consult to one letter: 'H' lets the customer through, 'B' means it was just blocked,
// and 'N' means there is no usable answer. Standard exceptions from the consult or from the writes
// end as 'N' instead of reaching the caller.
QChar TF_DigitacaoPedido::ConsultaSefazCliente(double codigoCliente, double codigoEmpresa)
{
    // Codes travel as double in the header; the cast binds a whole number to the statements.
    const QVariant cliente = qint64(codigoCliente);
    const auto c = openQuery(lit(orders::pedido::kClienteSefaz), {{"CODIGO_CLIENTE", cliente}});
    // A customer that is not found, or is no legal person, gets 'H' without a consult and without
    // an occurrence row.
    if (c->isEmpty() || c->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString() != u"J")
        return u'H';
    const QString cgc = c->fieldByName(QStringLiteral("CGC"))->asString();
    try {
        const int resultado = F_SEFAZ->ConsultaCNPJ(codigoEmpresa, cgc, c->fieldByName(QStringLiteral("UF"))->asString());
        // Only -1, 0, 1 and 2 count as answers. Any other result returns before anything is
        // recorded.
        if (resultado != 0 && resultado != 1 && resultado != 2 && resultado != -1)
            return u'N';
        // Takes the XML that the consult just made left on the shared form, so it must be read
        // before another consult. It is recorded ahead of the block, so a customer is not blocked
        // when its answer could not be stored.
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

// Refreshes the status of the remittance customer. The consult runs only when there is a customer
// and a category, the category generates a remittance note, and an open editor says the consult is
// active; in every other case the status is cleared, so no stale letter stays on the order.
void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ()
{
    TF_DigitacaoPedidoDetalhe* ed = F_DigitacaoPedidoDetalhe.get();
    platform::data::Field* situacao = MainTable->fieldByName(QStringLiteral("SITUACAO_SEFAZ_REMESSA"));
    const platform::data::Field* remessa = MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE_REMESSA"));
    const platform::data::Field* categoria = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (remessa->asFloat() <= 0 || categoria->asFloat() <= 0) {
        situacao->clear();
        if (ed)
            ed->tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
        return;
    }
    const auto gera = openQuery(lit(orders::pedido::kGeraNotaRemessa), {{"SEQUENCIAL_CATEGORIA_PEDIDO", categoria->value()}});
    // A category without a row counts as one that generates no remittance note.
    const bool notaRemessa = !gera->isEmpty() && gera->field(0)->asInteger() == 1;
    if (notaRemessa && ed && ed->ativaConsultaSEFAZ(categoria->asFloat()))
        situacao->setValue(QString(ConsultaSefazCliente(remessa->asFloat(), Empresa().toDouble())));
    else
        situacao->clear();
    // The panel follows a query made after the consult, not the letter stored above, so it can
    // show even when the status was cleared.
    if (ed)
        ed->tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(
            hasRows(lit(orders::editor::kRemessaInativaSefaz), {{"CODIGO_CLIENTE", remessa->value()}}));
}

namespace orders::pedido {

// Consults again only when the customer or the category changed, since each consult records an
// occurrence. Without an editor nothing happens and the stored status is kept.
void ChecagensPedido::situacaoSefazCliente()
{
    if (!ed_ || !(mudou("CODIGO_CLIENTE") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        || !ed_->ativaConsultaSEFAZ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asFloat()))
        return;
    const QString codigo(r_.ConsultaSefazCliente(campo("CODIGO_CLIENTE")->asFloat(), empresaRegistro().toDouble()));
    campo("SITUACAO_SINTEGRA")->setValue(codigo);
    ed_->txtSituacaoConsultaSefaz->setText(textoSituacaoSefaz(codigo));
    // The button is enabled only for 'N', when the registry gave no usable answer; a customer
    // reported as 'B' cannot use it.
    ed_->btnHabilitaPedido->setEnabled(codigo == u"N");
}

void ChecagensPedido::situacaoSefazRemessa()
{
    if (mudou("CODIGO_CLIENTE_REMESSA") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        r_.ConsultaClienteNotaRemessaSituacaoSEFAZ();
}

} // namespace orders::pedido
