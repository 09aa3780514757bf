// The order header's posting checks: when they run, the order of their steps, and what the steps share.
#include "orders/register/DigitacaoPedidoChecagens.h"

#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/register/DigitacaoPedidoChecagensSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"

namespace orders::pedido {

using platform::lit;
using platform::data::DatasetState;
using platform::data::Field;

// Both members are references, so the header and its main table must outlive this object, and
// MainTable must already be set because it is dereferenced here. The steps hand results to one
// another through that table's current record: one step sets a field and a later one reads it
// back, while c_ supplies the editor's flags, lists and parameter query.
ChecagensPedido::ChecagensPedido(PedidoCabecalho& cabecalho) : c_(cabecalho), d_(*cabecalho.MainTable) {}

// There is no return value: a step that accepts the order simply returns, and one that refuses
// leaves by exception, so the steps after it do not run. Nothing here restores the fields that
// earlier steps have already set in the record.
void ChecagensPedido::executa()
{
    using Passo = void (ChecagensPedido::*)();
    // The order matters because steps depend on earlier ones. tabelaPreco fills
    // SEQUENCIAL_TABELA_PRECO before tabelaBloqueada, tabelaDoRepresentante and condicaoDaTabela
    // query with it, and condicaoPagamento fills SEQUENCIAL_CONDICAO_PAGAMENTO before the
    // condition and species checks use it. A new step runs only once it has its place in this
    // array.
    static constexpr Passo passos[] = {
        &ChecagensPedido::categoriaAtiva,  // 1
        &ChecagensPedido::tipoFrete,       // 2
        &ChecagensPedido::gruposIcmsItens, // 3
        &ChecagensPedido::enderecoCliente, // 4, 5
        &ChecagensPedido::situacaoSefazSemConsulta,
        &ChecagensPedido::regiaoVenda,
        &ChecagensPedido::numeroReservado,
        &ChecagensPedido::regiaoDoUsuario,
        &ChecagensPedido::equipeVenda, // 10
        &ChecagensPedido::agenteDoPedido,
        &ChecagensPedido::pedidoDuplicado,
        &ChecagensPedido::clienteBloqueado,
        &ChecagensPedido::remessaInativaSefaz,
        &ChecagensPedido::clienteDoRepresentante, // 15
        &ChecagensPedido::tabelaPreco,
        &ChecagensPedido::tabelaBloqueada,
        &ChecagensPedido::tabelaDoRepresentante,
        &ChecagensPedido::condicaoPagamento,
        &ChecagensPedido::condicaoDaSituacao, // 20
        &ChecagensPedido::parcelasCondicao,
        &ChecagensPedido::condicaoDaTabela,
        &ChecagensPedido::especieCobranca,
        &ChecagensPedido::regrasDaRegiao,
        &ChecagensPedido::categoriaPermitida, // 25
        &ChecagensPedido::clienteDoAgente,
        &ChecagensPedido::categoriaEmExpedicao,
        &ChecagensPedido::limiteCredito,
        &ChecagensPedido::limitePedido,
        &ChecagensPedido::descontosMaximos, // 30
        &ChecagensPedido::localEntrega,
        &ChecagensPedido::secaoComercial,
        &ChecagensPedido::suframa,
        &ChecagensPedido::pedidoAgrupado,
        &ChecagensPedido::pedidoFaturado, // 35
        &ChecagensPedido::portoExportacao,
        &ChecagensPedido::situacaoSefazCliente,
        &ChecagensPedido::situacaoSefazRemessa,
        &ChecagensPedido::origemPedido,
        &ChecagensPedido::equipeRefaturamento, // 40
        &ChecagensPedido::acordoComercial,
        &ChecagensPedido::notaDevolucao,
        &ChecagensPedido::setorVenda,
        &ChecagensPedido::distribuicaoDesfeita,
        &ChecagensPedido::dataEntregaObrigatoria, // 45
        &ChecagensPedido::clienteAtivo,
        &ChecagensPedido::agenteAtivo,
        &ChecagensPedido::freteCobrado,
    };
    // Cleared at the start of each run, so that a value left by an earlier run of the same object
    // cannot make clienteDoAgente ask for a third party's warehouse.
    retornoBenefTerceiro_ = false;
    for (Passo passo : passos)
        (this->*passo)();
}

// The callers use the returned pointer without testing it, so a name passed here must be a field
// of the order record.
Field* ChecagensPedido::campo(const char* nome) const { return d_.fieldByName(lit(nome)); }

// This is not the opposite of editando(): in any state other than Insert and Edit both return
// false, so a step must choose its test with care.
bool ChecagensPedido::novo() const { return d_.state() == DatasetState::Insert; }

bool ChecagensPedido::editando() const { return d_.state() == DatasetState::Edit; }

bool ChecagensPedido::mudou(const char* nome) const
{
    // A new record has no earlier value to compare with, so every field counts as changed and the
    // checks that depend on a change run in full.
    if (novo())
        return true;
    // Outside Insert and Edit nothing counts as changed, whatever the field holds.
    if (!editando())
        return false;
    const Field* f = campo(nome);
    const QVariant atual = f->value();
    const QVariant antigo = f->oldValue();
    // Null is settled apart from the value comparison: null to null is no change, while null to 5,
    // or 5 to null, is one. This also keeps null distinct from 0.
    if (atual.isNull() || antigo.isNull())
        return atual.isNull() != antigo.isNull();
    return atual != antigo;
}

// This is the company held by the header object, not the record's CODIGO_EMPRESA field.
// tabelaPreco filters with this one, while condicaoDaSituacao and acordoComercial read the field.
QVariant ChecagensPedido::empresaRegistro() const { return c_.Empresa; }

// Reads a column of the permission query the header already holds and does not open it, so a query
// that is still closed also means no right.
int ChecagensPedido::permissao(const char* coluna) const
{
    // A user without an employee row has no right.
    if (!c_.Q_VerificaPermissao->isActive() || c_.Q_VerificaPermissao->isEmpty())
        return 0;
    return int(c_.Q_VerificaPermissao->fieldByName(lit(coluna))->asInteger());
}

QVariant ChecagensPedido::entidadeCliente() const
{
    // With a null entity code and CODIGO_CLIENTE 120 the result is 120; when both are null the
    // result is null. clienteDoAgente passes this value as its entity parameter.
    const Field* f = campo("CODIGO_ENTIDADE_CLIENTE");
    return f->isNull() ? campo("CODIGO_CLIENTE")->value() : f->value();
}

QVariant ChecagensPedido::entidadeRepresentante() const
{
    // The agent's code stands in for a null entity code, in the same way as for the customer.
    const Field* f = campo("CODIGO_ENTIDADE_REPRESENTANTE");
    return f->isNull() ? campo("CODIGO_REPRESENTANTE")->value() : f->value();
}

} // namespace orders::pedido

// Pairs each statement's text with a label. The steps use the SQL constants directly, so a
// statement added to a step also needs its own entry to appear in this list.
platform::data::StatementList orders::catalogue::DigitacaoPedidoChecagens()
{
    using namespace orders::pedido;
    using platform::data::Runs;
    return {
        {"ChecagensPedido.ItensGrupoIcms", kItensGrupoIcms},
        {"ChecagensPedido.ConsultarSefazPedido", kConsultarSefazPedido},
        {"ChecagensPedido.RegiaoExiste", kRegiaoExiste},
        {"ChecagensPedido.RegiaoDoUsuario", kRegiaoDoUsuario},
        {"ChecagensPedido.RegiaoDoUsuarioTrim", kRegiaoDoUsuarioTrim},
        {"ChecagensPedido.EquipeDoUsuario", kEquipeDoUsuario},
        {"ChecagensPedido.MembroDaEquipe", kMembroDaEquipe},
        {"ChecagensPedido.PedidoDuplicado", kPedidoDuplicado},
        {"ChecagensPedido.UltimoBloqueio", kUltimoBloqueio},
        {"ChecagensPedido.ClienteRepresentante", kClienteRepresentante},
        {"ChecagensPedido.TabelaPorNumero", kTabelaPorNumero},
        {"ChecagensPedido.TabelaPorNumero (company's)",
         kTabelaPorNumero,
         Runs::OnDemand,
         {{"/*EMPRESA*/", kTabelaDaEmpresa}}},
        {"ChecagensPedido.UltimaOcorrenciaTabela", kUltimaOcorrenciaTabela},
        {"ChecagensPedido.TabelaDoRepresentante", kTabelaDoRepresentante},
        {"ChecagensPedido.CondicaoDaSituacao", kCondicaoDaSituacao},
        {"ChecagensPedido.ParcelasCondicao", kParcelasCondicao},
        {"ChecagensPedido.CondicaoDaTabela", kCondicaoDaTabela},
        {"ChecagensPedido.EspecieDoCliente", kEspecieDoCliente},
        {"ChecagensPedido.EspecieDoRepresentante", kEspecieDoRepresentante},
        {"ChecagensPedido.EspeciesDaRegiao", kEspeciesDaRegiao},
        {"ChecagensPedido.RepresentanteDaRegiao", kRepresentanteDaRegiao},
        {"ChecagensPedido.RepresentanteRegiaoUsuario", kRepresentanteRegiaoUsuario},
        {"ChecagensPedido.CategoriaPermitida (agent)",
         kCategoriaPermitida,
         Runs::OnDemand,
         {{"/*VINCULO*/", kVinculoRepresentante}}},
        {"ChecagensPedido.CategoriaPermitida (customer)",
         kCategoriaPermitida,
         Runs::OnDemand,
         {{"/*VINCULO*/", kVinculoCliente}}},
        {"ChecagensPedido.CategoriaPermitida (either)",
         kCategoriaPermitida,
         Runs::OnDemand,
         {{"/*VINCULO*/", kVinculoAmbos}}},
        {"ChecagensPedido.ClienteDoAgente", kClienteDoAgente},
        {"ChecagensPedido.SecoesDoCliente", kSecoesDoCliente},
        {"ChecagensPedido.SuframaCliente", kSuframaCliente},
        {"ChecagensPedido.PedidoAgrupado", kPedidoAgrupado},
        {"ChecagensPedido.PedidoFaturado", kPedidoFaturado},
        {"ChecagensPedido.PortoExiste", kPortoExiste},
        {"ChecagensPedido.Q_AcordoComercial", kAcordoComercial},
        {"ChecagensPedido.ApagaDistribuicaoRede", kApagaDistribuicaoRede},
        {"TF_DigitacaoPedido.ClienteSefaz", kClienteSefaz},
        {"TF_DigitacaoPedido.RegistraConsultaSefaz", kRegistraConsultaSefaz},
        {"TF_DigitacaoPedido.BloqueiaClienteInativoSefaz", kBloqueiaClienteInativoSefaz},
        {"TF_DigitacaoPedido.GeraNotaRemessa", kGeraNotaRemessa},
        {"TF_DigitacaoPedido.DataLimiteDiasUteis", kVencimentoProrrogado},
    };
}
