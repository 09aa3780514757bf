/*
 * Builds the SQL behind the load assembly's criteria from one table, kCriterios, whose index is
 * also the position in the criterion combo box. For a position, one function gives the statement
 * that lists its values, selected from the candidate orders as X, and another gives the condition
 * that filters the list rows V by the chosen key. Both first pass the position through the same
 * check, so the entry for no criterion, or no selection at all, gives an empty string. The
 * catalogue function at the end registers the value statements built by that same code.
 */
#include "manifests/MontagemCargaCriterios.h"

#include "manifests/MontagemCargaSql.h"
#include "manifests/Statements.h"

namespace manifests::montagem {

namespace {

// The orders whose values the lists offer: open, of the company, on no manifest, with items (or without
// under 'METODO_D'), under the exchange rule of the order's company.
const char* const kCandidatos = R"(  FROM TORVA_VEN.PEDIDO P
  JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN TORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN TORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.SITUACAO = 'A'
   AND (P.SEQUENCIAL_ROMANEIO IS NULL OR P.SEQUENCIAL_ROMANEIO = 0)
   AND (EXISTS (SELECT 1 FROM TORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
        OR EXISTS (SELECT 1 FROM TORVA.CONFIG_TORVA CT WHERE CT.CALCULO_FATURAMENTO = 'METODO_D'))
   AND CP.OPERACAO IS NOT NULL
   AND ((PA.PEDIDO_TROCA_ROMANEIO = 0 AND CP.OPERACAO <> 'T') OR PA.PEDIDO_TROCA_ROMANEIO = 1))";

// The SQL pieces of one criterion. chave, descricao and ordem are expressions over X or the table
// that juncao adds to it, while condicao is written against V and takes the parameter's name in
// place of %1.
struct Criterio {
    const char* texto;
    const char* chave;
    const char* descricao;
    const char* juncao; // joined to the candidate orders
    const char* ordem;
    const char* condicao;
};

// The order of the entries is part of the logic: position 7 is tested by number for the date list,
// and index kFixos must stay the entry that depends on the 'R' filter. An entry inserted in
// between shifts both, and also the positions that the filter screen compares.
const Criterio kCriterios[] = {
    {"Região Venda", "RV.SEQUENCIAL_REGIAO_VENDA", "RV.NOME",
     "  JOIN TORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = X.SEQUENCIAL_REGIAO_VENDA", "RV.NOME",
     "V.SEQUENCIAL_REGIAO_VENDA = :%1"},
    {"Agente de Vendas", "R.CODIGO_REPRESENTANTE", "R.RAZAO_SOCIAL || ' (' || R.CODIGO_REPRESENTANTE || ')'",
     "  JOIN TORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = X.CODIGO_REPRESENTANTE", "R.RAZAO_SOCIAL",
     "V.CODIGO_REPRESENTANTE = :%1"},
    // "+ 0": the few candidates are sorted; the company's orders are not walked in the order of their number.
    {"Pedido", "X.SEQUENCIAL_PEDIDO", "X.NUMERO_PEDIDO", "", "X.NUMERO_PEDIDO + 0", "V.SEQUENCIAL_PEDIDO = :%1"},
    {"Cliente", "X.CODIGO_CLIENTE", "X.RAZAO_SOCIAL || ' (' || X.CGC || ')'", "", "X.RAZAO_SOCIAL",
     "V.CODIGO_CLIENTE = :%1"},
    {"Nome Fantasia", "X.CODIGO_CLIENTE", "X.NOME_FANTAZIA", "", "X.NOME_FANTAZIA", "V.CODIGO_CLIENTE = :%1"},
    {"Cidade", "CI.CODIGO", "CI.DESCRICAO || ' (' || CI.UF || ')'",
     "  JOIN TORVA_FIN.CIDADE CI ON CI.ID_CIDADE = X.CODIGO_CIDADE", "CI.DESCRICAO",
     "((V.LOCAL_ENTREGA > 0 AND EXISTS (SELECT 1 FROM TORVA_FIN.LOCAL_ENTREGA L WHERE L.CODIGO_CLIENTE = "
     "V.CODIGO_CLIENTE AND L.CODIGO_CIDADE = :%1)) OR (V.LOCAL_ENTREGA = 0 AND V.CODIGO_CIDADE = :%1))"},
    {"Categoria Pedido", "CA.SEQUENCIAL_CATEGORIA_PEDIDO", "CA.DESCRICAO",
     "  JOIN TORVA_VEN.CATEGORIA_PEDIDO CA ON CA.SEQUENCIAL_CATEGORIA_PEDIDO = X.SEQUENCIAL_CATEGORIA_PEDIDO "
     "AND CA.OPERACAO <> 'T'",
     "CA.DESCRICAO", "V.SEQUENCIAL_CATEGORIA_PEDIDO = :%1"},
    {"Data Preferência Faturamento", "X.PREFERENCIA_FATURAMENTO",
     "TO_CHAR(X.PREFERENCIA_FATURAMENTO, 'DD/MM/YYYY') || ' - ' || TO_CHAR(X.PREFERENCIA_FATURAMENTO, 'MON') || ' - ' "
     "|| TO_CHAR(X.PREFERENCIA_FATURAMENTO, 'DAY')",
     "", "X.PREFERENCIA_FATURAMENTO", "V.PREFERENCIA_FATURAMENTO = :%1"},
    {"Setor de Entrega", "SE.ID_SETOR_ENTREGA", "SE.DESCRICAO",
     "  JOIN TORVA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = X.ID_SETOR_ENTREGA", "SE.DESCRICAO",
     "V.ID_SETOR_ENTREGA = :%1"},
    {"Setor de Venda", "SV.SEQUENCIAL_SETOR_VENDA", "SV.NOME",
     "  JOIN TORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = X.SEQUENCIAL_REGIAO_VENDA_PEDIDO\n"
     "  JOIN TORVA_FIN.SETOR_VENDA SV ON SV.SEQUENCIAL_SETOR_VENDA = RV.SEQUENCIAL_SETOR_VENDA",
     "SV.NOME", "V.SEQUENCIAL_SETOR_VENDA = :%1"},
};

// Also the index of "Setor de Venda", the entry after the fixed ones, so the table needs kFixos +
// 1 entries.
constexpr int kFixos = 9; // the texts every company has

// The candidate orders with what the lists need of them; the date list keeps only those whose situation
// test gives 'A'.
QString candidatos(bool situacaoTeste)
{
    // Two sales regions are selected, the customer's and the order's, the latter under its own
    // alias: "Região Venda" joins by the customer's region, "Setor de Venda" by the order's. The
    // preference date falls back to the delivery date when the order has none.
    QString colunas = QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC, C.NOME_FANTAZIA, "
        "C.SEQUENCIAL_REGIAO_VENDA, P.SEQUENCIAL_REGIAO_VENDA SEQUENCIAL_REGIAO_VENDA_PEDIDO, C.CODIGO_CIDADE, "
        "C.ID_SETOR_ENTREGA, P.CODIGO_REPRESENTANTE, P.SEQUENCIAL_CATEGORIA_PEDIDO, "
        "NVL(P.PREFERENCIA_FATURAMENTO, P.DATA_ENTREGA) PREFERENCIA_FATURAMENTO\n");
    // kCandidatos ends inside its WHERE clause, so the situation test can be appended as further
    // AND conditions. An order passes when its items' value is not below the minimum: with a
    // minimum of 100, a total of 80 is left out and 100 stays. The largest minimum found counts,
    // and a missing one counts as 0.
    QString sql = colunas + QString::fromUtf8(kCandidatos);
    // The situation test: the items' value by the assembly's value rule against the agent's minimum.
    if (situacaoTeste)
        sql +=
            QStringLiteral(
                "\n   AND EXISTS (SELECT 1 FROM TORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"
                "\n   AND NVL(P.SITUACAO_SINTEGRA, ' ') <> 'N'"
                "\n   AND NOT NVL((SELECT SUM(")
            + QString::fromUtf8(kValorItem)
            + QStringLiteral(
                ") FROM TORVA_VEN.ITEM_PEDIDO I"
                " LEFT JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) < NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM"
                " TORVA_FIN.ESPECIE_COBRANCA_REPRES ECR WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND"
                " ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0)");
    return sql;
}

// Tells whether the position stands for a real criterion. With 'R', 9 is "Setor de Venda" and 10
// is "< Nenhum >"; with another filter value, 9 is already "< Nenhum >" and is refused. A combo
// box without selection gives -1, refused as well.
bool valida(int posicao, const QString& filtroDigitacao)
{
    if (posicao < 0)
        return false;
    if (posicao < kFixos)
        return true;
    return posicao == kFixos && filtroDigitacao == QLatin1String("R");
}

} // namespace

QStringList textosCriterios(const QString& filtroDigitacao)
{
    QStringList out;
    for (int i = 0; i < kFixos; ++i)
        out << QString::fromUtf8(kCriterios[i].texto);
    if (filtroDigitacao == QLatin1String("R"))
        out << QString::fromUtf8(kCriterios[kFixos].texto);
    // Kept as the last entry, because posicaoNenhum() finds it as the size minus one.
    out << QStringLiteral("< Nenhum >");
    return out;
}

QString sqlValorCriterio(int posicao, const QString& filtroDigitacao)
{
    if (!valida(posicao, filtroDigitacao))
        return {};
    const Criterio& c = kCriterios[posicao];
    // A DISTINCT query can sort only by what it selects, so the sort expression is selected as a
    // third column and ORDER BY 3 refers to it. The three texts go into one arg() call, which
    // replaces all the markers in a single pass.
    QString sql = QStringLiteral("SELECT /*PRG #4712*/ DISTINCT %1 CHAVE, %2 DESCRICAO, %3 ORDEM_LISTA\n  FROM (")
                      .arg(QString::fromUtf8(c.chave), QString::fromUtf8(c.descricao), QString::fromUtf8(c.ordem));
    sql += candidatos(posicao == 7) + QStringLiteral(") X\n") + QString::fromUtf8(c.juncao);
    // An order with neither a preference date nor a delivery date has no value to offer in the
    // date list.
    if (posicao == 7)
        sql += QStringLiteral("\n WHERE X.PREFERENCIA_FATURAMENTO IS NOT NULL");
    sql += QStringLiteral("\n ORDER BY 3");
    return sql;
}

QString condicaoCriterio(int posicao, const QString& filtroDigitacao, const QString& parametro)
{
    if (!valida(posicao, filtroDigitacao))
        return {};
    // arg() replaces every occurrence of %1, which the city condition needs: at position 5 with
    // FILTRO1, both the delivery place and the customer's city are compared with :FILTRO1, bound
    // once by name.
    return QStringLiteral("\n   AND ") + QString::fromUtf8(kCriterios[posicao].condicao).arg(parametro);
}

} // namespace manifests::montagem

// Runs up to and including kFixos and passes 'R', the only filter value under which the last
// position gives a statement; with another value that entry would be empty.
platform::data::StatementList manifests::catalogue::MontagemCargaCriterios()
{
    platform::data::StatementList out;
    for (int i = 0; i <= montagem::kFixos; ++i)
        out.emplace_back(QStringLiteral("TF_Romaneio_Detalhe_Pedido_Romaneio.criterioClick (%1)")
                             .arg(QString::fromUtf8(montagem::kCriterios[i].texto)),
                         montagem::sqlValorCriterio(i, QStringLiteral("R")));
    return out;
}
