#include "manifests/AdicionaPedidoRomaneioSql.h"
#include "manifests/Statements.h"

#include "platform/Lit.h"

#include <QStringList>

namespace manifests::adiciona {

namespace {

using platform::lit;

// The order's customer, its descriptions and its delivery place.
const char* const kColunas = R"(PEDIDO.*,
       ENT.CPF_CNPJ CGC_CLIENTE, ENT.NOME RAZAO_SOCIAL_CLIENTE, ENT.FANTASIA, ENT.BAIRRO,
       ENT.CEP, NVL(CID.DESCRICAO, ENT.CIDADE) CIDADE, NVL(CID.UF, ENT.UF) UF,
       SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,
       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,
       REP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
       CAT.DESCRICAO DESCRICAO_CATEGORIA,
       DECODE(PEDIDO.TIPO_FRETE, 'C', 'CIF', 'F', 'FOB', '') FRETE,
       DECODE(PEDIDO.SEQUENCIAL_LOCAL_ENTREGA, NULL, ENT.ENDERECO || ' - ' || ENT.NUMERO || ' ,' || NVL(CID.DESCRICAO, ENT.CIDADE),
              LE.ENDERECO || ' - ' || LE.NUMERO || ' ,' || LE.CIDADE) LOCAL_ENTREGA,
       TORVA_VEN.CALCULA_PESO_ITENS_PEDIDO(PEDIDO.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO,)";

const char* const kJuncoes = R"(  FROM TORVA_VEN.PEDIDO PEDIDO
  /*J*/JOIN TORVA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
  /*J*/JOIN TORVA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO
  /*J*/JOIN TORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO
  /*J*/JOIN TORVA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO
  /*J*/JOIN TORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA
  /*J*/JOIN TORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE
  /*J*/JOIN TORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = CLI.ID_ENTIDADE
  LEFT JOIN TORVA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = CLI.SEQUENCIAL_SITUACAO_CLIENTE
  LEFT JOIN TORVA_FIN.CEP CEP ON CEP.CEP = ENT.CEP
  LEFT JOIN TORVA_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE
  LEFT JOIN TORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN TORVA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = REP.ID_TIPO_COMISSAO)";

// Item value rounded to cents: a unit item of a product sold by the kilo is worth quantity x gross weight
// x price, another unit item its shipped quantity (the ordered one until something is shipped) x price, a
// weight item quantity x price. "/*UNIDADE*/" and "/*EXPEDIDO*/" differ by dialog.
const char* const kValorTotal = R"(       (SELECT SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U',
                         DECODE(/*UNIDADE*/, 'KG', I.QUANTIDADE * PR.PESO_BRUTO * I.VALOR_UNITARIO,
                                DECODE(/*EXPEDIDO*/, 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO) * I.VALOR_UNITARIO),
                         I.QUANTIDADE * I.VALOR_UNITARIO), 2))
          FROM TORVA_VEN.ITEM_PEDIDO I, TORVA_VEN.PRODUTO PR
         WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO
           AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO))";

// A marchant order: its representative is the customer's own entity and composes its commission by 'R'.
const char* const kMarchant = R"(SELECT COUNT(1)
          FROM TORVA_VEN.PEDIDO PM, TORVA_FIN.CLIENTE CM, TORVA_FIN.REPRESENTANTE RM, TORVA_FIN.TIPO_COMISSAO TM
         WHERE /*ONDE*/
           AND CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE
           AND RM.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE
           AND RM.ID_ENTIDADE = CM.ID_ENTIDADE
           AND TM.ID_TIPO_COMISSAO = RM.ID_TIPO_COMISSAO
           AND TM.COMPOSICAO = 'R')";

// Counts lot rows, not items: an order with one item in three lots and another in none gives 3.
// The text brings its own parentheses, unlike kMarchant, which has to be wrapped when it serves as
// a column.
const char* const kItensExpedidos = R"((SELECT COUNT(1)
          FROM TORVA_VEN.ITEM_PEDIDO I, TORVA_VEN.ITEM_PEDIDO_LOTE L
         WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO
           AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO))";

// The same count over all orders of the row's manifest, so it repeats on each row. The inner order
// needs its own alias P2, because PEDIDO must go on meaning the row of the outer query.
const char* const kItensExpedidosRomaneio = R"((SELECT COUNT(1)
          FROM TORVA_VEN.PEDIDO P2, TORVA_VEN.ITEM_PEDIDO I, TORVA_VEN.ITEM_PEDIDO_LOTE L
         WHERE P2.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO
           AND I.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO
           AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO))";

// Gives a scalar subquery in its own parentheses that reads the outer alias PEDIDO. For 10 units
// at 2.50 with a shipped quantity of 0 it yields 25.00; if the product is sold by the kilo and
// weighs 1.2 gross, 10 x 1.2 x 2.50 = 30.00. An order without items gives null, not 0.
QString valorTotal(const Variante& v)
{
    QString t = lit(kValorTotal);
    // The plain dialog asks the weight unit first and falls back on the unit of measure. A product
    // with weight unit KG and another unit of measure is thus priced by weight there, but by count
    // in the loading dialog.
    t.replace(QStringLiteral("/*UNIDADE*/"),
              v.carregamento ? QStringLiteral("PR.CODIGO_UNIDADE_MEDIDA")
                             : QStringLiteral("NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)"));
    // A null shipped quantity counts as 0 in the plain dialog, so the ordered quantity is priced.
    // In the loading dialog DECODE passes the null on and SUM leaves that item out.
    t.replace(QStringLiteral("/*EXPEDIDO*/"), v.carregamento ? QStringLiteral("I.QUANTIDADE_EXPEDIDO")
                                                             : QStringLiteral("NVL(I.QUANTIDADE_EXPEDIDO, 0)"));
    return t;
}

// The condition is put directly after WHERE and the next line starts with AND, so it must not be
// empty and must not begin with AND itself. It should restrict the alias PM; it may also refer to
// PEDIDO when the text is nested in a query that has that alias.
QString marchant(const QString& onde) { return lit(kMarchant).replace(QStringLiteral("/*ONDE*/"), onde); }

// The available list needs every description; the manifest's list shows its orders whatever they lack.
QString juncoes(bool externas)
{
    QString t = lit(kJuncoes);
    t.replace(QStringLiteral("/*J*/JOIN"), externas ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"));
    return t;
}

} // namespace

// The static is built on the first call and lives until the program ends, so callers may keep the
// reference or its address. The values follow the field order of Variante: the first list of
// columns is for the available orders, the second for the manifest.
const Variante& varianteSimples()
{
    // The campo names must match columns of the statements. DESCRICAO_COMPOSICAO is selected by
    // sqlPedidos for this variant alone, so it cannot be moved to the other dialog or to the
    // manifest's list without extending the SQL.
    static const Variante v{
        false,
        "/*PRG# 0231*/",
        "Adiciona Pedido ao Romaneio",
        {{"SEQUENCIAL_PEDIDO", "Pedido"},
         {"DATA_EMISSAO", "Emissão"},
         {"DATA_CHEGADA", "Entrega"},
         {"VALOR_TOTAL", "Valor"},
         {"CODIGO_CLIENTE", "Código"},
         {"FANTASIA", "Nome Fantasia"},
         {"LOCAL_ENTREGA", "Local de Entrega"},
         {"CODIGO_MODALIDADE_FRETE", "Frete"},
         {"CEP", "CEP"},
         {"CIDADE", "Cidade"},
         {"UF", "UF"},
         {"BAIRRO", "Bairro"},
         {"DESCRICAO_COMPOSICAO", "Tipo Comissão"},
         {"DATA_ENTREGA", "Previsão Embarque"},
         {"PESO_TOTAL_PEDIDO", "Peso Pedido"}},
        {{"ORDEM_CARREGAMENTO", "Ord."},
         {"SEQUENCIAL_PEDIDO", "Pedido"},
         {"DATA_EMISSAO", "Emissão"},
         {"VALOR_TOTAL", "Valor"},
         {"CODIGO_CLIENTE", "Código"},
         {"FANTASIA", "Nome Fantasia"},
         {"LOCAL_ENTREGA", "Local de Entrega"},
         {"CODIGO_MODALIDADE_FRETE", "Frete"},
         {"DATA_ENTREGA", "Previsão Embarque"},
         {"CIDADE", "Cidade"},
         {"UF", "UF"},
         {"BAIRRO", "Bairro"},
         {"PESO_TOTAL_PEDIDO", "Peso Pedido"}},
        false,
    };
    return v;
}

// Same lifetime as varianteSimples. Its freight column is FRETE, the CIF or FOB text decoded in
// kColunas, where the plain dialog shows CODIGO_MODALIDADE_FRETE, which kColunas can supply only
// through PEDIDO.*.
const Variante& varianteCarregamento()
{
    static const Variante v{
        true,
        "/*PRG# 6544*/",
        "-",
        {{"SEQUENCIAL_PEDIDO", "Pedido"},
         {"DATA_CHEGADA", "Entrega"},
         {"DATA_EMISSAO", "Emissão"},
         {"VALOR_TOTAL", "Valor"},
         {"CODIGO_CLIENTE", "Código"},
         {"FANTASIA", "Nome Fantasia"},
         {"LOCAL_ENTREGA", "Local de Entrega"},
         {"FRETE", "Frete"},
         {"CEP", "CEP"},
         {"CIDADE", "Cidade"},
         {"UF", "UF"},
         {"BAIRRO", "Bairro"},
         {"DATA_ENTREGA", "Previsão Embarque"},
         {"PESO_TOTAL_PEDIDO", "Peso Pedido"}},
        {{"ORDEM_CARREGAMENTO", "Ord."},
         {"SEQUENCIAL_PEDIDO", "Pedido"},
         {"DATA_EMISSAO", "Emissão"},
         {"VALOR_TOTAL", "Valor"},
         {"CODIGO_CLIENTE", "Código"},
         {"FANTASIA", "Nome Fantasia"},
         {"LOCAL_ENTREGA", "Local de Entrega"},
         {"FRETE", "Frete"},
         {"CIDADE", "Cidade"},
         {"UF", "UF"},
         {"BAIRRO", "Bairro"},
         {"DATA_ENTREGA", "Previsão Embarque"},
         {"PESO_TOTAL_PEDIDO", "Peso Pedido"}},
        true,
    };
    return v;
}

// Adds lines in strict SQL order: columns, joins, conditions, then the outer filter. The real
// WHERE opens with a fixed condition, so each optional condition after it can simply begin with
// AND.
QString sqlPedidos(const Variante& v, bool regiao, bool filtroData)
{
    const bool simples = !v.carregamento;
    // A null region never equals another, so an order without a region gets a marchant count of 0.
    QString grupo = regiao ? QStringLiteral("PM.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA")
                           : QStringLiteral("PM.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA");
    // The marchant count is narrowed to the same delivery date in three of the four plain forms;
    // only the plain team list without date filter counts across delivery dates. The loading
    // dialog never narrows it.
    if (simples && (regiao || filtroData))
        grupo += QStringLiteral("\n           AND PM.DATA_ENTREGA = PEDIDO.DATA_ENTREGA");
    // Counts marchant orders still waiting, with the same company, emission date and group as the
    // row. The row's own order is included when it is a marchant one.
    const QString qtdeMarchant = QStringLiteral("       (")
                                 + marchant(QStringLiteral("PM.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
                                                           "           AND PM.DATA_EMISSAO = PEDIDO.DATA_EMISSAO\n"
                                                           "           AND ")
                                            + grupo
                                            + QStringLiteral("\n           AND PM.SITUACAO <> 'C'\n"
                                                             "           AND PM.SEQUENCIAL_ROMANEIO IS NULL"))
                                 + QStringLiteral(") QTDE_MARCHANT,");

    QStringList s;
    // The query is nested as X because the outer WHERE compares VALOR_TOTAL with PEDIDO_MINIMO,
    // and these aliases cannot be used in the WHERE of the select that defines them. MAX keeps the
    // minimum to one value if several rows match, and NVL makes it 0 if none does.
    s << QStringLiteral("SELECT ") + lit(v.tag) + QStringLiteral(" X.*")
      << QStringLiteral("  FROM (SELECT ") + lit(kColunas) << valorTotal(v) + QStringLiteral(" VALOR_TOTAL,")
      << QStringLiteral("       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM TORVA_FIN.ESPECIE_COBRANCA_REPRES ECR")
      << QStringLiteral("             WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE")
      << QStringLiteral("               AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,")
      << QStringLiteral("       TC.COMPOSICAO,");
    if (simples)
        s << QStringLiteral(
            "       DECODE(TC.COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'M', 'Margem') "
            "DESCRICAO_COMPOSICAO,");
    // POSICAO is a constant here, while sqlPedidoRomaneio computes a real rank under the same
    // name.
    s << qtdeMarchant << QStringLiteral("       1 POSICAO") << juncoes(false);
    // Needed for the test on CODIGO_EQUIPE_VENDA below. As an inner join it also drops orders
    // without a team, even when '0' asks for all teams.
    if (!regiao)
        s << QStringLiteral(
            "  JOIN TORVA_VEN.EQUIPE_VENDA EQUIPE_VENDA ON EQUIPE_VENDA.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA");
    s << QStringLiteral(" WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0")
      << QStringLiteral("   AND PEDIDO.SEQUENCIAL_ROMANEIO IS NULL");
    // In both branches a null SITUACAO fails the comparison, so such an order is not listed.
    if (simples)
        s << QStringLiteral("   AND PEDIDO.SITUACAO NOT IN ('C', 'R', 'E')")
          << QStringLiteral("   AND PEDIDO.FECHADO = 1");
    else
        s << QStringLiteral("   AND PEDIDO.SITUACAO <> 'C'");
    s << QStringLiteral("   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The value 0 for the region, or the text '0' for the team, switches the condition off. Only
    // one of the two parameters exists in a given form.
    if (regiao)
        s << QStringLiteral(
            "   AND (:SEQUENCIAL_REGIAO_VENDA = 0 OR PEDIDO.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA)");
    else
        s << QStringLiteral(
            "   AND (:CODIGO_EQUIPE_VENDA = '0' OR EQUIPE_VENDA.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA)");
    // The upper bound is the day after DATA_FINAL, exclusive: with the 10th at midnight as
    // DATA_FINAL, an order issued on the 10th at 15:30 is still in. FILTRAR_DATA exists only in
    // the first branch, so it can be bound only there.
    if (simples && !filtroData)
        // Without the date filter (the opener's selection) no period applies; either way the waiting orders
        // are found by their own index (company, no manifest, closing, state), not through years of emissions.
        s << QStringLiteral("   AND (:FILTRAR_DATA = 0")
          << QStringLiteral("        OR (PEDIDO.DATA_EMISSAO >= :DATA AND PEDIDO.DATA_EMISSAO < :DATA_FINAL + 1))");
    else
        s << QStringLiteral("   AND PEDIDO.DATA_EMISSAO >= :DATA AND PEDIDO.DATA_EMISSAO < :DATA_FINAL + 1");
    // The delivery period comes on top of the emission period and does not replace it.
    if (filtroData)
        s << QStringLiteral(
            "   AND PEDIDO.DATA_ENTREGA >= :DATA_INICIAL_FILTRO AND PEDIDO.DATA_ENTREGA < :DATA_FINAL_FILTRO + 1");
    // USER is the database account of the session, so the restriction works only if
    // USUARIO_DIGITACAO holds that same name.
    if (simples)
        s << QStringLiteral("   AND (:VISUALIZA_PEDIDOS_USUARIO = 0 OR PEDIDO.USUARIO_DIGITACAO = USER)");
    // NVL is needed because null NOT IN (...) is not true and would hide orders that have no such
    // state.
    s << QStringLiteral("   AND NVL(PEDIDO.SITUACAO_SINTEGRA, 'X') NOT IN ('N', 'B')")
      << QStringLiteral(
             "   AND EXISTS (SELECT 1 FROM TORVA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)");
    // The marker ends the inner WHERE, so a text put in its place must go on with AND. Left as it
    // is, it is a mere SQL comment.
    if (simples && !filtroData)
        s << QStringLiteral("/*FILTRO_PEDIDOS*/");
    // Keeps orders that reach the minimum: with a minimum of 500, one of 320 is dropped unless its
    // customer has exactly one row in ESPECIE_COBRANCA_CLIENTE; none or two do not help. A null
    // value is replaced by the minimum and passes.
    s << (simples ? QStringLiteral(" ORDER BY PEDIDO.SEQUENCIAL_PEDIDO) X")
                  : QStringLiteral(" ORDER BY PEDIDO.NUMERO_PEDIDO) X"))
      << QStringLiteral(" WHERE (NVL(X.VALOR_TOTAL, X.PEDIDO_MINIMO) >= X.PEDIDO_MINIMO")
      << QStringLiteral(
             "        OR (SELECT COUNT(1) FROM TORVA_FIN.ESPECIE_COBRANCA_CLIENTE ECC WHERE ECC.CODIGO_CLIENTE = X.CODIGO_CLIENTE) = 1)")
      << QStringLiteral("/* Clausula ORDER BY */")
      << QStringLiteral(
             " ORDER BY X.SEQUENCIAL_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, X.FANTASIA, X.LOCAL_ENTREGA");
    return s.join(u'\n');
}

// The dialogs treat position 0 differently: positions 0, 2, 1 come out as 1, 2, 0 in the plain
// dialog, where 0 sorts as 9999, and as 0, 1, 2 in the loading one.
QString sqlPedidoRomaneio(const Variante& v)
{
    // Value and place are the last ties of the list's order; the order number decides before them.
    const QString ordem = v.carregamento
                              ? QStringLiteral("PEDIDO.ORDEM_CARREGAMENTO, PEDIDO.NUMERO_PEDIDO, PEDIDO.DATA_EMISSAO, "
                                               "PEDIDO.CODIGO_CLIENTE, ENT.FANTASIA, PEDIDO.SEQUENCIAL_PEDIDO")
                              : QStringLiteral("DECODE(PEDIDO.ORDEM_CARREGAMENTO, 0, 9999, PEDIDO.ORDEM_CARREGAMENTO), "
                                               "PEDIDO.NUMERO_PEDIDO, PEDIDO.DATA_EMISSAO, PEDIDO.CODIGO_CLIENTE, "
                                               "PEDIDO.SEQUENCIAL_PEDIDO");
    const QString valor = valorTotal(v);
    const QString itens = lit(kItensExpedidos);
    QStringList s;
    // Here a null value becomes 0, as no minimum is tested. QDTE_EXPEDIDO covers one order in the
    // loading dialog but the whole manifest in the plain one, while ITEM_EXPEDIDO is per order in
    // both.
    s << QStringLiteral("SELECT ") + lit(v.tag) + QStringLiteral(" ") + lit(kColunas)
      << QStringLiteral("       NVL(") + valor.trimmed() + QStringLiteral(", 0) VALOR_TOTAL,")
      << QStringLiteral("       ") + itens + QStringLiteral(" ITEM_EXPEDIDO,")
      << QStringLiteral(
             "       (SELECT COUNT(1) FROM TORVA_VEN.PEDIDO P2 WHERE P2.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO) "
             "QUANTIDADE_REGISTROS,")
      << QStringLiteral("       (") + marchant(QStringLiteral("PM.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO"))
             + QStringLiteral(") MARCHANT,")
      << QStringLiteral("       ") + (v.carregamento ? itens : lit(kItensExpedidosRomaneio))
             + QStringLiteral(" QDTE_EXPEDIDO,");
    if (!v.carregamento)
        s << QStringLiteral("       ENT.ID_ENTIDADE ID_ENTIDADE_CLIENTE,");
    // Ranks run from 1 without gaps over the rows that pass the WHERE. The order key as last
    // tie-breaker keeps them the same from one run to the next.
    s << QStringLiteral("       ROW_NUMBER() OVER (ORDER BY ") + ordem + QStringLiteral(") POSICAO") << juncoes(true)
      << QStringLiteral(" WHERE PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA")
      << QStringLiteral("   AND PEDIDO.SEQUENCIAL_ROMANEIO = :ROMANEIO") << QStringLiteral("/* Clausula ORDER BY */")
      << QStringLiteral(" ORDER BY POSICAO");
    return s.join(u'\n');
}

// The aggregate returns one row even for a manifest without orders, and NVL turns its null into 0.
QString sqlOrdemCarregamento(const Variante& v)
{
    return QStringLiteral("SELECT ") + lit(v.tag)
           + QStringLiteral(" NVL(MAX(ORDEM_CARREGAMENTO), 0) ordem_carregamento\n  FROM TORVA_VEN.PEDIDO\n"
                            " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio");
}

// Drops the 7 characters of "SELECT " from the fragment so that the tag can follow a new SELECT,
// then names the count QUANTIDADE for reading by name.
QString sqlMarchant(const Variante& v)
{
    return QStringLiteral("SELECT ") + lit(v.tag) + QStringLiteral(" ")
           + marchant(QStringLiteral("PM.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"))
                 .mid(7)
                 .replace(QStringLiteral("COUNT(1)"), QStringLiteral("COUNT(1) QUANTIDADE"));
}

// The clause is pasted in as text, not bound, so it must be a comma-separated list of whole
// numbers such as "1,2". An empty one would leave IN (), which Oracle rejects. If no order
// matches, the sum is null.
QString sqlPeso(const Variante& v, const QString& clausula)
{
    // A 'P' item already holds its weight as quantity: 30 of it plus 10 units of 2.5 gross give
    // 55. The tag is written out here, so it must be changed together with the variant's, and the
    // result column is PESO_BRUTO, not PESO_TOTAL_PEDIDO.
    if (v.carregamento)
        return QStringLiteral(
                   "SELECT /*PRG# 6544*/ SUM(NVL(DECODE(ITEM_PEDIDO.TIPO_UNIDADE_MEDIDA, 'P',\n"
                   "       ITEM_PEDIDO.QUANTIDADE, PRODUTO.PESO_BRUTO * ITEM_PEDIDO.QUANTIDADE),0)) PESO_BRUTO\n"
                   "  FROM TORVA_VEN.PEDIDO PEDIDO, TORVA_VEN.ITEM_PEDIDO ITEM_PEDIDO, TORVA_VEN.PRODUTO PRODUTO\n"
                   " WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
                   "   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_PEDIDO.SEQUENCIAL_PRODUTO\n"
                   "   AND PEDIDO.SEQUENCIAL_PEDIDO IN (")
               + clausula + QStringLiteral(")");
    return QStringLiteral(
               "SELECT SUM(PESO_TOTAL_PEDIDO) PESO_TOTAL_PEDIDO \n"
               "  FROM (SELECT TORVA_VEN.CALCULA_PESO_ITENS_PEDIDO(PEDIDO.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO \n"
               "          FROM TORVA_VEN.PEDIDO PEDIDO\n"
               "         WHERE PEDIDO.SEQUENCIAL_PEDIDO IN (")
           + clausula + QStringLiteral("))");
}

} // namespace manifests::adiciona

// Lists eight statements per dialog; the dialog's prefix keeps the names apart.
platform::data::StatementList manifests::catalogue::AdicionaPedidoRomaneioSql()
{
    using platform::data::Runs;
    using namespace manifests::adiciona;
    // Goes with the two lists without delivery-date filter, the only calls in which sqlPedidos can
    // write this marker.
    const platform::data::CatalogStatement::Markers semFiltro{{"/*FILTRO_PEDIDOS*/", ""}};
    platform::data::StatementList out;
    for (const Variante* v : {&varianteSimples(), &varianteCarregamento()}) {
        const QString tela = v->carregamento ? QStringLiteral("TF_AdicionaPedidoRomaneioCarregamento.")
                                             : QStringLiteral("TF_AdicionaPedidoRomaneio.");
        // The two flags are region first, then date filter; they must agree with the name given to
        // the entry.
        out.push_back(
            {tela + QStringLiteral("Q_PedidosEquipe"), sqlPedidos(*v, false, false), Runs::EveryOpening, semFiltro});
        out.push_back(
            {tela + QStringLiteral("Q_PedidosRegiao"), sqlPedidos(*v, true, false), Runs::EveryOpening, semFiltro});
        out.push_back(
            {tela + QStringLiteral("Q_PedidoEquipeFiltroData"), sqlPedidos(*v, false, true), Runs::EveryOpening});
        out.push_back(
            {tela + QStringLiteral("Q_PedidoRegiaoFiltroData"), sqlPedidos(*v, true, true), Runs::EveryOpening});
        out.push_back({tela + QStringLiteral("Q_Pedido_Romaneio"), sqlPedidoRomaneio(*v), Runs::EveryOpening});
        out.push_back({tela + QStringLiteral("Q_OrdemCarregamento"), sqlOrdemCarregamento(*v)});
        out.push_back({tela + QStringLiteral("Q_Marchant"), sqlMarchant(*v)});
        // The list "1,2" is a sample that makes the statement complete, since the clause cannot be
        // left empty.
        out.push_back(
            {tela + QStringLiteral("mostraTotais (weight)"), sqlPeso(*v, QStringLiteral("1,2")), Runs::EveryOpening});
    }
    return out;
}
