/*
 * Decides whether the current user may release a price below the previous one, and answers the
 * questions that surround such a release. VerificaAlcada measures the discount, reads the user's
 * bands and special permission, and leaves the verdict to ClassificaAlcada, which touches no
 * database. The other functions find a price table, compute a product's table price, list the
 * payment conditions open to a client and refuse inactive entities. Nothing is cached between
 * calls: each query runs afresh on Data_Base(), and the condition queries share one FROM and WHERE
 * text so that they agree on what is admissible.
 */
#include "approvals/RegrasLiberacaoPreco.h"

#include "approvals/Statements.h"
#include "base/Rotinas.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace approvals {

namespace {

using platform::data::Query;

// %1: nothing, or the "<Todas>" row.
const char* const kEmpresas = R"(SELECT CODIGO_EMPRESA,
       '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL
  FROM TORVA_FIS.EMPRESA
 WHERE TORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1%1
 ORDER BY 2)";
// Goes in before the ORDER BY, so the sort covers the union as a whole, which is why it names a
// column position. Both halves must keep the same columns in the same order; code 0 stands for all
// companies.
const char* const kEmpresaTodas = R"(
UNION ALL
SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL)";

// The current user's bands, lowest minimum first.
const char* const kFaixas = R"(SELECT F.PERCENTUAL_MINIMO, F.PERCENTUAL_MAXIMO, F.TIPO_FAIXA
  FROM TORVA_VEN.FAIXA_LIBERACAO_PRECO F
 INNER JOIN TORVA_VEN.FAIXA_LIBERACAO_PRECO_USER U ON U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO
 WHERE TRIM(U.USUARIO) = TRIM(USER)
 ORDER BY F.PERCENTUAL_MINIMO)";

// The sheet's reading: one hull per band kind.
const char* const kFaixasPlanilha =
    R"(SELECT MIN(F.PERCENTUAL_MINIMO) PERCENTUAL_MINIMO, MAX(F.PERCENTUAL_MAXIMO) PERCENTUAL_MAXIMO,
       F.TIPO_FAIXA
  FROM TORVA_VEN.FAIXA_LIBERACAO_PRECO F
 INNER JOIN TORVA_VEN.FAIXA_LIBERACAO_PRECO_USER U ON U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO
 WHERE TRIM(U.USUARIO) = TRIM(USER)
 GROUP BY F.TIPO_FAIXA
 ORDER BY 1)";

const char* const kPermissaoUsuario = R"(SELECT PERMITE_PREC_FORA_FX_LIBERACAO
  FROM TORVA_RH.FUNCIONARIO
 WHERE USERNAME = TRIM(USER))";

// /*EMPRESA*/ takes the company's condition when tables belong to a company.
const char* const kTabelaPorNumero = R"(SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO,
       NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM TORVA_VEN.TABELA_PRECO
 WHERE NUMERO_TABELA = :NUMERO_TABELA
/*EMPRESA*/)";
// As an SQL comment, the marker is harmless when left in place: without a company the statement
// runs as it stands.
const char* const kMarcadorEmpresa = "/*EMPRESA*/";
// The bind variable arrives with this text, so CODIGO_EMPRESA is a parameter only after the
// replacement.
const char* const kFiltroEmpresa = "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The table price: the base price with its discount and the tier's amount when the price varies with the
// quantity, the plain price otherwise; then the condition's surcharge and discount limit, each rounded by
// the database to the condition's precision.
const char* const kPrecoTabela = R"(SELECT X.PRECO
       + DECODE(X.ACRESCIMO, 0, 0, ROUND(X.PRECO * X.ACRESCIMO / 100, X.PRECISAO))
       - DECODE(X.LIMITE_DESCONTO, 0, 0, ROUND(X.PRECO * X.LIMITE_DESCONTO / 100, X.PRECISAO)) PRECO,
       X.PRECO_CUSTO, X.VENDA_LIBERADA
  FROM (SELECT CASE WHEN NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) = 1 THEN
                    DECODE(NVL(V.PERMITE_DESCONTO, 0), 1, NVL(V.PRECO, 0) * (1 - NVL(V.DESCONTO, 0) / 100), NVL(V.PRECO, 0))
                    + CASE WHEN :QUANTIDADE <= V.FAIXA1 OR V.FAIXA2 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA, 0)
                           WHEN :QUANTIDADE <= V.FAIXA2 OR V.FAIXA3 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA2, 0)
                           WHEN :QUANTIDADE <= V.FAIXA3 OR V.FAIXA4 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA3, 0)
                           WHEN :QUANTIDADE <= V.FAIXA4 OR V.FAIXA5 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA4, 0)
                           WHEN :QUANTIDADE <= V.FAIXA5 OR V.FAIXA6 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA5, 0)
                           ELSE NVL(V.VLR_DESCONTO_FAIXA6, 0) END
               ELSE NVL(V.PRECO, 0) END PRECO,
               NVL(V.PRECO_CUSTO, 0) PRECO_CUSTO,
               NVL(V.VENDA_LIBERADA, 0) VENDA_LIBERADA,
               NVL(C.ACRESCIMO, 0) ACRESCIMO,
               NVL(C.PRECISAO, 0) PRECISAO,
               NVL(C.LIMITE_DESCONTO, 0) LIMITE_DESCONTO
          FROM TORVA_VEN.V_TABELA_PRECO_VARIACAO V
          LEFT JOIN TORVA_VEN.TABELA_PRECO_CONDICAO C ON C.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO
                                                     AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO
         WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
           AND V.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) X)";

// The conditions of the client's situation that the table admits: any for 'UN', those with a condition
// row for 'CA', those with a product row for 'CO'.
const char* const kDeCondicoesAdmissiveis = R"(
  FROM TORVA_FIN.CLIENTE C
 INNER JOIN TORVA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
 INNER JOIN TORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND (T.TIPO_PRECO = 'UN'
        OR (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1
                                              FROM TORVA_VEN.TABELA_PRECO_CONDICAO TC
                                             WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                                               AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO))
        OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1
                                              FROM TORVA_VEN.ITEM_PRECO I
                                             WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                                               AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO)))
)";
// The SELECT heads and the filters are glued to kDeCondicoesAdmissiveis, which begins and ends
// with a line break; without these the words at the joins would run together.
const char* const kSelectCondicaoAdmissivel = "SELECT 1";
const char* const kFiltroCondicao = "   AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO";
const char* const kSelectPesquisaCondicoes =
    R"(SELECT DISTINCT CP.DESCRICAO "Descrição", CP.CODIGO_CONDICAO_PAGAMENTO "Código")";
// CondicoesAdmissiveis reads these two columns by position, so their order matters. DISTINCT lists
// a condition once even if the joins reach it several times.
const char* const kSelectCondicoes = "SELECT DISTINCT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO";
const char* const kFiltroPrincipal = "   AND CS.PRINCIPAL = 1";

using platform::lit;

// Zero counts as filled in, since its text is "0"; callers for whom 0 means nothing must test for
// it themselves.
bool preenchido(const QVariant& v) { return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty(); }

// Binds by name before opening and hands the open query to the caller, who owns it. Each name must
// match a bind variable of the text without its colon.
std::unique_ptr<Query> consulta(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros)
{
    auto q = std::make_unique<Query>(&Data_Base());
    q->setSqlText(sql);
    for (const auto& [nome, valor] : parametros)
        q->paramByName(lit(nome)).setValue(valor);
    q->open();
    return q;
}

// Names the discount that was tried, whereas avisoValor names the released price itself, not the
// amount taken off.
QString avisoPercentual(double percentual)
{
    return lit("Usuário não tem permissão de liberação de preço de ")
           + platform::data::formatFloat(QString(), percentual) + QLatin1Char('%');
}

QString avisoValor(double liberado)
{
    return lit("Usuário não tem permissão de liberação de preço de ")
           + platform::data::formatFloat(lit("R$ ##,###,##0.0000"), liberado);
}

} // namespace

const QString kCondicaoNaoCadastrada =
    QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
const QString kClienteInativo =
    QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
const QString kAgenteInativo =
    QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");

// Without the extra row, %1 is replaced by nothing, so the marker never reaches the database.
QString SqlEmpresasPermitidas(bool comTodas) { return lit(kEmpresas).arg(comTodas ? lit(kEmpresaTodas) : QString()); }

// ---- discount and bands ----

Desconto MedeDesconto(double anterior, double liberado)
{
    // A fall from 80 to 70 gives a valor of 10 and a percentual of 12.5. Both are rounded to two
    // places before they are compared, so the bands see the same figure as the refusal message.
    Desconto d;
    d.valor = ArredondaDecimais(anterior - liberado, 2);
    // Without a positive previous price there is no percentage: no percent band can hold the release.
    d.temPercentual = anterior > 0;
    if (d.temPercentual)
        d.percentual = ArredondaDecimais((anterior - liberado) / anterior * 100, 2);
    return d;
}

// Outside the sheet form, the first band that holds the discount settles it. In the sheet form
// only the last band decides. Take a percent band of 0 to 20 followed by a value band of 5 to 50.
// From 80 to 78 the measures are 2.5% and 2: the first band holds it, so other forms accept, but
// the sheet goes on to the value band, which does not, and the result is outside with the R$
// message for 78.
ResultadoAlcada ClassificaAlcada(const std::vector<FaixaLiberacao>& faixas, const Desconto& desconto, double liberado,
                                 bool permissao, FormaAlcada forma)
{
    // The special permission does not bring the release within the bands; it only changes the kind
    // of result and drops the warning text.
    const auto fora = [&](const QString& aviso) {
        return permissao ? ResultadoAlcada{Alcada::ForaComPermissao, {}}
                         : ResultadoAlcada{Alcada::ForaSemPermissao, aviso};
    };
    // A user without bands is outside by definition. Leaving here also ensures that the loop has a
    // last band to decide.
    if (faixas.empty())
        return fora(lit("Usuário não tem permissão para liberação de preço."));
    for (size_t i = 0; i < faixas.size(); ++i) {
        const FaixaLiberacao& f = faixas[i];
        // A value band can be measured without a previous price, a percent band cannot.
        const bool temMedida = f.emValor || desconto.temPercentual;
        const double medida = f.emValor ? desconto.valor : desconto.percentual;
        // Both ends belong to the band: with bands of 0 to 5 and 5 to 10, a discount of exactly 5
        // is inside both.
        const bool contem = temMedida && f.minimo <= medida && medida <= f.maximo;
        const bool ultima = i + 1 == faixas.size();
        if (contem && (forma != FormaAlcada::Planilha || ultima))
            return {Alcada::Dentro, {}};
        if (!contem && ultima) {
            // The last band's kind chooses the message, so the order in which FaixasDoUsuario
            // returns the bands affects what the user reads.
            if (f.emValor)
                return fora(avisoValor(liberado));
            return fora(desconto.temPercentual ? avisoPercentual(desconto.percentual)
                                               : lit("Usuário não tem permissão para liberação de preço."));
        }
    }
    return {Alcada::Dentro, {}}; // not reached: the last band decides
}

// The sheet gets one merged band per kind, so gaps vanish: 0 to 5 and 10 to 15 become 0 to 15,
// which also holds 7. The other forms get the bands as stored. Both come ordered by minimum, and
// ClassificaAlcada relies on that order.
std::vector<FaixaLiberacao> FaixasDoUsuario(FormaAlcada forma)
{
    auto q = consulta(lit(forma == FormaAlcada::Planilha ? kFaixasPlanilha : kFaixas), {});
    const platform::data::Field* minimo = q->fieldByName(QStringLiteral("PERCENTUAL_MINIMO"));
    const platform::data::Field* maximo = q->fieldByName(QStringLiteral("PERCENTUAL_MAXIMO"));
    const platform::data::Field* tipo = q->fieldByName(QStringLiteral("TIPO_FAIXA"));
    std::vector<FaixaLiberacao> faixas;
    // Kind "V" marks amounts of money, although the columns are named as percentages; any other
    // kind is read as percent.
    for (; !q->eof(); q->next())
        faixas.push_back({minimo->asFloat(), maximo->asFloat(), tipo->asString() == QLatin1String("V")});
    return faixas;
}

// A user without an employee row, or with a zero in the column, has no permission.
bool PermiteForaDaAlcada()
{
    auto q = consulta(lit(kPermissaoUsuario), {});
    return !q->isEmpty() && q->field(0)->asFloat() != 0;
}

ResultadoAlcada VerificaAlcada(FormaAlcada forma, double anterior, double liberado)
{
    // An equal or higher price needs no authority, so the default result is returned without
    // reading the database. Below this point the bands and the permission are both read, even if
    // the discount turns out to lie within a band.
    if (!(anterior > liberado))
        return {};
    return ClassificaAlcada(FaixasDoUsuario(forma), MedeDesconto(anterior, liberado), liberado, PermiteForaDaAlcada(),
                            forma);
}

// ---- price tables ----

std::optional<TabelaPreco> TabelaPorNumero(const QString& numero, const std::optional<double>& empresa)
{
    // Does not go through consulta, because the text has to change between setting it and binding
    // the parameters.
    auto q = std::make_unique<Query>(&Data_Base());
    q->setSqlText(lit(kTabelaPorNumero));
    if (empresa) {
        // Must come before CODIGO_EMPRESA is bound, as the parameter does not exist until the
        // filter is in the text.
        SubstituiTextoSQL(*q, lit(kMarcadorEmpresa), lit(kFiltroEmpresa));
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(*empresa);
    }
    q->paramByName(QStringLiteral("NUMERO_TABELA")).setAsString(numero);
    q->open();
    // If several tables share the number, the first row returned is taken; the statement sets no
    // order.
    if (q->isEmpty())
        return std::nullopt;
    return TabelaPreco{q->fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->asFloat(),
                       q->fieldByName(QStringLiteral("DESCRICAO"))->asString(),
                       q->fieldByName(QStringLiteral("TIPO_PRECO"))->asString(),
                       int(q->fieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->asInteger())};
}

// Take a base price of 100 that varies with quantity, 10% discount allowed, quantity 15, tiers
// ending at 10 and 20, and a second-tier amount of 2: 90 + 2 = 92. With a 5% surcharge, a 10%
// discount limit and precision 2, the result is 92 + 4.60 - 9.20 = 87.40. Both percentages apply
// to the 92, not to each other's result. A condition without a row for the table adds and
// subtracts nothing.
std::optional<PrecoTabela> CalculaPrecoTabela(const QVariant& tabela, const QVariant& produto, const QVariant& condicao,
                                              double quantidade)
{
    auto q = consulta(lit(kPrecoTabela), {{"QUANTIDADE", quantidade},
                                          {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao},
                                          {"SEQUENCIAL_TABELA_PRECO", tabela},
                                          {"SEQUENCIAL_PRODUTO", produto}});
    // Empty when the table does not hold the product, which differs from a price of 0.
    if (q->isEmpty())
        return std::nullopt;
    return PrecoTabela{q->fieldByName(QStringLiteral("PRECO"))->asFloat(),
                       q->fieldByName(QStringLiteral("PRECO_CUSTO"))->asFloat(),
                       int(q->fieldByName(QStringLiteral("VENDA_LIBERADA"))->asInteger())};
}

// ---- payment conditions ----

bool CondicaoAdmissivel(const QVariant& cliente, const QVariant& tabela, const QVariant& condicao)
{
    // Asks about one condition by adding a filter to the shared text, so the answer agrees with
    // the lists below.
    auto q = consulta(lit(kSelectCondicaoAdmissivel) + lit(kDeCondicoesAdmissiveis) + lit(kFiltroCondicao),
                      {{"SEQUENCIAL_TABELA_PRECO", tabela},
                       {"CODIGO_CLIENTE", cliente},
                       {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}});
    return !q->isEmpty();
}

// The text still holds SEQUENCIAL_TABELA_PRECO and CODIGO_CLIENTE as bind variables; whoever opens
// it must supply both.
QString SqlPesquisaCondicoes() { return lit(kSelectPesquisaCondicoes) + lit(kDeCondicoesAdmissiveis); }

// With principais, only conditions marked as principal for the client's situation remain. The
// statement has no ORDER BY, so callers should not rely on the order; an empty list means that the
// table admits none for this client.
std::vector<Condicao> CondicoesAdmissiveis(const QVariant& cliente, const QVariant& tabela, bool principais)
{
    auto q = consulta(lit(kSelectCondicoes) + lit(kDeCondicoesAdmissiveis)
                          + (principais ? lit(kFiltroPrincipal) : QString()),
                      {{"SEQUENCIAL_TABELA_PRECO", tabela}, {"CODIGO_CLIENTE", cliente}});
    std::vector<Condicao> condicoes;
    for (; !q->eof(); q->next())
        condicoes.push_back({q->field(0)->asString(), q->field(1)->asString()});
    return condicoes;
}

// ---- entities ----

QVariant IdEntidade(const QVariant& codigoEntidade)
{
    return BuscaValor(QStringLiteral("TORVA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                      QStringLiteral("CODIGO_ENTIDADE"), QString(), codigoEntidade);
}

// Expects the internal id from IdEntidade, not the code users type. A value that does not convert
// to a number is looked up as 0.
bool EntidadeInativa(const QVariant& idEntidade) { return EntidadeAtiva(idEntidade.toDouble()) == 0; }

void RecusaEntidadeInativa(TipoEntidade tipo)
{
    // Every kind other than Cliente gets the agent's message.
    platform::ui::refuse(tipo == TipoEntidade::Cliente ? kClienteInativo : kAgenteInativo,
                         platform::ui::MsgKind::Error);
}

void VerificaEntidadeAtiva(const QVariant& codigoEntidade, TipoEntidade tipo)
{
    // A blank or zero code means that no entity was chosen, so there is nothing to refuse. The
    // separate test for 0 is needed because preenchido accepts it.
    if (!preenchido(codigoEntidade) || codigoEntidade.toDouble() == 0)
        return;
    if (EntidadeInativa(IdEntidade(codigoEntidade)))
        RecusaEntidadeInativa(tipo);
}

} // namespace approvals

// Joins the same pieces as the functions above, so a change to a fragment shows up here by itself;
// a new statement must be added by hand. TabelaPorNumero is listed with its marker and filter,
// which lets the variant with a company be derived, and CondicoesAdmissiveis in its longer form,
// with the principal filter.
platform::data::StatementList approvals::catalogue::RegrasLiberacaoPreco()
{
    using platform::data::Runs;
    const QString condicoes = lit(kDeCondicoesAdmissiveis);
    return {
        {"SqlEmpresasPermitidas", SqlEmpresasPermitidas(false), Runs::EveryOpening},
        {"SqlEmpresasPermitidas (with all)", SqlEmpresasPermitidas(true), Runs::EveryOpening},
        {"FaixasDoUsuario", kFaixas},
        {"FaixasDoUsuario (sheet)", kFaixasPlanilha},
        {"PermiteForaDaAlcada", kPermissaoUsuario},
        {"TabelaPorNumero", kTabelaPorNumero, Runs::OnDemand, {{kMarcadorEmpresa, kFiltroEmpresa}}},
        {"CalculaPrecoTabela", kPrecoTabela},
        {"CondicaoAdmissivel", lit(kSelectCondicaoAdmissivel) + condicoes + lit(kFiltroCondicao)},
        {"SqlPesquisaCondicoes", SqlPesquisaCondicoes()},
        {"CondicoesAdmissiveis", lit(kSelectCondicoes) + condicoes + lit(kFiltroPrincipal)},
    };
}
