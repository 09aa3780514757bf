/*
 * Collects the traceability data of a manifest from the database into a tree of records and turns
 * such a tree into XML. Building goes from the manifest to its participating orders, then to each
 * order's boxes, and from the boxes' production tables to the quarters they came from, possibly in
 * another unit's database through a link. Writing is generic: the records describe their own
 * members, and two functions call each other to walk down the tree. The statements here only read;
 * storing the text is left to the caller.
 */
#include "manifests/safetrace/SafeTraceMensagem.h"

#include "frame/TempQuery.h"
#include "manifests/Statements.h"
#include "manifests/safetrace/SafeTraceSql.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace manifests::safetrace {

namespace {

using platform::soap::Kind;
using platform::soap::TRemotable;

// SEQUENCIAL_PEDIDO works as a switch: 0 takes every participating order of the manifest, another
// number just that order. A company that does not integrate gives no rows, which leads to a
// manifest without orders rather than to an error.
const char* const kPedidos = R"(SELECT /*PRG#0263*/ P.SEQUENCIAL_PEDIDO, PA.DESTINATARIO_SAFE_TRACE, E.SIF
  FROM TORVA_VEN.PEDIDO P
  JOIN TORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN TORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN TORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND PA.INTEGRA_SAFE_TRACE = 1
   AND (:SEQUENCIAL_PEDIDO = 0 OR P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)
)" SAFETRACE_GRUPO_PARTICIPA " ORDER BY P.SEQUENCIAL_PEDIDO";

// Asks whether the table holds a slaughter record at all, not whether this order has one. ROWNUM =
// 1 stops the search at the first row found.
const char* const kAbateLocal = R"(SELECT /*PRG#0263*/ 1 FROM TORVA_PEC.REGISTRO_ABATE WHERE ROWNUM = 1)";

// One row per production lot of the order, once per invoice of the order.
const char* const kCaixas = R"(SELECT /*PRG#0263*/ LE.ID_LOTE_ENTRADA, LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, LE.DATA_ABATE,
       LE.CODIGO_SIF, LE.ID_PALLET_EXPEDICAO, LE.ID_TABELA_PCP, IPL.PESO, PR.DESCRICAO, PR.CODIGO_BARRA,
       (SELECT MAX(EAN.CODIGO_EAN) FROM TORVA_VEN.PRODUTO_EAN EAN
         WHERE EAN.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND EAN.CODIGO_EMPRESA = P.CODIGO_EMPRESA
           AND EAN.PADRAO = '13') CODIGO_EAN,
       NS.NOTA_SAIDA, TORVA.SO_NUMERO(CL.CGC) CNPJ_DESTINO
  FROM TORVA_VEN.PEDIDO P
  JOIN TORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN TORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN TORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
  JOIN TORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
  JOIN TORVA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
)" SAFETRACE_GRUPO_PARTICIPA " ORDER BY NS.NOTA_SAIDA, LE.ID_LOTE_ENTRADA";

// Without a slaughter of its own: the slaughter date and inspection number of the box's raw material.
const char* const kMateriaPrima = R"(SELECT /*PRG#0263*/ NVL(LE.DATA_ABATE, OP.DATA_ABATE) DATA_ABATE, OP.SIF
  FROM TORVA_PCP.LOTE_ENTRADA LE
  JOIN TORVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = LE.ID_TABELA_PCP
  JOIN TORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = TP.ID_ORDEM_PRODUCAO
 WHERE LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA
   AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL
UNION ALL
SELECT NVL(LE.DATA_ABATE, IRP.DATA_ABATE) DATA_ABATE, IRP.SIF
  FROM TORVA_PCP.LOTE_ENTRADA LE
  JOIN TORVA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
 WHERE LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA)";

// How each part of kLinks starts: the order's lots and the boning weighings of their production tables.
#define EMPRESAS_DAS_DESOSSAS_DO_PEDIDO                                                                                \
    "       SELECT CIR.CODIGO_EMPRESA_ORIGEM\n"                                                                        \
    "         FROM TORVA_VEN.ITEM_PEDIDO IP\n"                                                                         \
    "         JOIN TORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"         \
    "         JOIN TORVA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE\n"                    \
    "         JOIN TORVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = LE.ID_TABELA_PCP\n"                                   \
    "         JOIN TORVA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = TP.ID_ORDEM_PRODUCAO\n"

// The links of the units the order's received raw material came from: re-boned lots, and received lots
// whose quarters were boned into the production table of a lot of the order.
const char* const kLinks =
    R"(SELECT /*PRG#0263*/ DISTINCT U.DBLINK
  FROM TORVA.UNIDADE U
 WHERE U.DBLINK IS NOT NULL
   AND U.CODIGO_EMPRESA IN (
)" EMPRESAS_DAS_DESOSSAS_DO_PEDIDO
    R"(         JOIN TORVA_PCP.LOTE_ENTRADA LCMENOR ON LCMENOR.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
         JOIN TORVA_PCP.TABELA_PCP TPC ON TPC.ID_TABELA_PCP = LCMENOR.ID_TABELA_PCP
         JOIN TORVA_PEC.PESAGEM_DESOSSA PDCMENOR ON PDCMENOR.ID_ORDEM_PRODUCAO = TPC.ID_ORDEM_PRODUCAO
         JOIN TORVA_PCP.LOTE_ENTRADA LMP ON LMP.ID_LOTE_ENTRADA = PDCMENOR.ID_LOTE_ENTRADA
         JOIN TORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR ON CIR.ID_ITEM_RECEPCAO_PRODUTO = LMP.ID_ITEM_RECEPCAO_PRODUTO
        WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
          AND PD.ID_REGISTRO_ABATE IS NULL
       UNION
)" EMPRESAS_DAS_DESOSSAS_DO_PEDIDO
    R"(         JOIN TORVA_PCP.LOTE_ENTRADA LMP ON LMP.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
         JOIN TORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR ON CIR.ID_ITEM_RECEPCAO_PRODUTO = LMP.ID_ITEM_RECEPCAO_PRODUTO
        WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
          AND PD.ID_REGISTRO_ABATE IS NOT NULL
          AND EXISTS (SELECT 1 FROM TORVA_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = LMP.ID_LOTE_ENTRADA))
 ORDER BY 1)";

// The columns of a quarter row, from the aliases every part gives its tables.
#define COLUNAS_QUARTEIO(PEDIDO, DESOSSA, LOTE)                                                                         \
    "SELECT " PEDIDO " NUMERO_PEDIDO, TO_CHAR(LA.DATA, 'YYYY-MM-DD HH24:MI:SS') DATA_ABATE,\n"                          \
    "       LA.SEQUENCIA LOTE_ABATE, RA.SEQUENCIA_ABATE, RA.SEXO, Q.BANDA, RA.NUMERO_DENTES,\n"                         \
    "       QC.DESCRICAO ACABAMENTO, DECODE(Q.BANDA, 1, CP.PESO1, CP.PESO2) PESO_CARCACA,\n"                            \
    "       TO_CHAR(" DESOSSA ".DATA_MOVIMENTO, 'YYYY-MM-DD HH24:MI:SS') DATA_DESOSSA,\n"                               \
    "       " DESOSSA ".ID_PESAGEM_DESOSSA LOTE_DESOSSA, F.DESCRICAO NOME_QUARTO,\n"                                    \
    "       E.SIF SIF_FRIGORIFICO, E.RAZAO_SOCIAL RAZAO_FRIGORIFICO, TORVA.SO_NUMERO(E.CGC) CNPJ_FRIGORIFICO,\n"        \
    "       E.UF UF_FRIGORIFICO, E.CIDADE MUNICIPIO_FRIGORIFICO, PRR.DESCRICAO NOME_PROPRIEDADE,\n"                     \
    "       DECODE(PRR.CNPJ_PROPRIEDADE, NULL, ET.NOME, PRR.DESCRICAO) RAZAO_PROPRIEDADE,\n"                            \
    "       TORVA.SO_NUMERO(NVL(PRR.CNPJ_PROPRIEDADE, ET.CPF_CNPJ)) CNPJ_PROPRIEDADE,\n"                                \
    "       CI.UF UF_PROPRIEDADE, PRR.NIRF, CI.DESCRICAO MUNICIPIO_PROPRIEDADE, CI.LATITUDE, CI.LONGITUDE,\n"           \
    "       PRR.NUMERO_CAR, PRR.ID_PROPRIEDADE_RURAL,\n"                                                                \
    "       (SELECT MAX(NFP.NUMERO_NOTA_FISCAL_PRODUTOR)\n"                                                             \
    "          FROM TORVA_PEC.RECEBIMENTO_GADO/*@LINK*/ RG\n"                                                           \
    "          JOIN TORVA_PEC.NOTA_FISCAL_PRODUTOR/*@LINK*/ NFP ON NFP.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO\n"  \
    "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) NF_PROPRIEDADE,\n"                               \
    "       (SELECT MAX(G.NUMERO_GTA)\n"                                                                                \
    "          FROM TORVA_PEC.RECEBIMENTO_GADO/*@LINK*/ RG\n"                                                           \
    "          JOIN TORVA_PEC.GTA/*@LINK*/ G ON G.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO\n"                       \
    "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) GTA,\n"                                          \
    "       " LOTE ".CODIGO_SIF SIF_DESOSSA,\n"                                                                         \
    "       (SELECT MAX(GE.DESCRICAO)\n"                                                                                \
    "          FROM TORVA_PEC.RECEBIMENTO_GADO/*@LINK*/ RG\n"                                                           \
    "          JOIN TORVA_PEC.ITEM_RECEBIMENTO_GADO/*@LINK*/ IRG ON IRG.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO\n" \
    "          JOIN TORVA_PEC.ESPECIE_GADO/*@LINK*/ EG ON EG.ID_ESPECIE_GADO = IRG.ID_ESPECIE_GADO\n"                   \
    "          JOIN TORVA_PEC.GRUPO_ESPECIE/*@LINK*/ GE ON GE.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE\n"                 \
    "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) TIPO_PROTEINA\n"

// The slaughter record's side, read in the slaughtering unit's database ("/*@LINK*/" becomes "@" and the
// unit's link for raw material from another unit).
#define LADO_ABATE(ENTIDADE, ENDERECO)                                                                                 \
    "  JOIN TORVA_PEC.REGISTRO_ABATE/*@LINK*/ RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n"                      \
    "  JOIN TORVA_PEC.CARCACA_PESAGEM/*@LINK*/ CP ON CP.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE\n"                    \
    "  JOIN TORVA_PEC.QUALIDADE_CARCACA/*@LINK*/ QC ON QC.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"            \
    "  JOIN TORVA_PEC.LOTE_ABATE/*@LINK*/ LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE\n"                                 \
    "  JOIN TORVA_PEC.ORDEM_COMPRA_GADO/*@LINK*/ OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO\n"            \
    "  JOIN TORVA_PEC.PROPRIEDADE_RURAL/*@LINK*/ PRR ON PRR.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL\n"          \
    "  JOIN TORVA_VEN.ENTIDADE/*@LINK*/ ET ON ET.ID_ENTIDADE = " ENTIDADE "\n"                                         \
    "  " ENDERECO " JOIN TORVA_FIN.CEP/*@LINK*/ CE ON CE.CEP = PRR.CEP\n"                                              \
    "  " ENDERECO " JOIN TORVA_FIN.CIDADE/*@LINK*/ CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"                            \
    "  JOIN TORVA_FIS.EMPRESA/*@LINK*/ E ON E.CODIGO_EMPRESA = RA.CODIGO_EMPRESA\n"

// Quarters slaughtered and boned into the box lots' production tables.
const char* const kParteAbate =
    COLUNAS_QUARTEIO("TP.ID_TABELA_PCP", "PD",
                     "LE") "  FROM TORVA_PCP.TABELA_PCP TP\n"
                           "  JOIN TORVA_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA\n"
                           "  JOIN TORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = TP.ID_ORDEM_PRODUCAO\n"
                           "  JOIN TORVA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
                           "  JOIN TORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
                           "  JOIN TORVA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA\n" LADO_ABATE(
                               "PRR.ID_ENTIDADE", "LEFT") " WHERE 1 = 1\n"
                                                          "   AND TP.ID_TABELA_PCP IN (/*TABELAS*/)\n";

// Re-boning: lots boned, without a slaughter record, from lots that a first boning produced.
const char* const kParteRedesossa = COLUNAS_QUARTEIO(
    "TPC.ID_TABELA_PCP", "PDCMENOR",
    "LMP") "  FROM TORVA_PCP.TABELA_PCP TP\n"
           "  JOIN TORVA_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA\n"
           "  JOIN TORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = TP.ID_ORDEM_PRODUCAO\n"
           "  JOIN TORVA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
           "  JOIN TORVA_PCP.LOTE_ENTRADA LCMENOR ON LCMENOR.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
           "  JOIN TORVA_PCP.TABELA_PCP TPC ON TPC.ID_TABELA_PCP = LCMENOR.ID_TABELA_PCP\n"
           "  JOIN TORVA_PCP.ORDEM_PRODUCAO OPCMENOR ON OPCMENOR.ID_ORDEM_PRODUCAO = TPC.ID_ORDEM_PRODUCAO\n"
           "  JOIN TORVA_PEC.PESAGEM_DESOSSA PDCMENOR ON PDCMENOR.ID_ORDEM_PRODUCAO = OPCMENOR.ID_ORDEM_PRODUCAO\n"
           "  JOIN TORVA_PCP.LOTE_ENTRADA LMP ON LMP.ID_LOTE_ENTRADA = PDCMENOR.ID_LOTE_ENTRADA\n"
           "  JOIN TORVA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LMP.ID_LOTE_ENTRADA\n" LADO_ABATE(
               "OC.ID_ENTIDADE_PROPRIETARIO", "INNER") " WHERE PD.ID_REGISTRO_ABATE IS NULL\n"
                                                       "   AND TP.ID_TABELA_PCP IN (/*TABELAS*/)\n";

// Opens two nested selects, which kQuarteiosFim closes. The inner DISTINCT removes rows that the
// UNION ALL parts have in common before COUNT(1) OVER () runs, so of three rows with one repeated
// the count is 2.
const char* const kQuarteiosInicio = "SELECT /*PRG#0263*/ DISTINCT TMP1.*, COUNT(1) OVER () QTDE_REG FROM (\n"
                                     "SELECT DISTINCT TMP.* FROM (\n";
// Sorts by the column aliases set in COLUNAS_QUARTEIO, so renaming one there means changing it
// here. This order is also the order of the entries in the message.
const char* const kQuarteiosFim =
    ") TMP\n) TMP1\n ORDER BY NUMERO_PEDIDO, LOTE_DESOSSA, LOTE_ABATE, SEQUENCIA_ABATE, BANDA";

// The quarters query: the local slaughter part, the remote one when the raw material came through a
// link, and the re-boning part, over the list of production tables (integers only).
QString sqlQuarteios(const QString& link, const QString& tabelas)
{
    QString sql = QString::fromLatin1(kQuarteiosInicio) + QString::fromUtf8(kParteAbate);
    if (!link.isEmpty())
        sql += QStringLiteral("UNION ALL\n")
               + QString::fromUtf8(kParteAbate).replace(QStringLiteral("/*@LINK*/"), QLatin1Char('@') + link);
    sql += QStringLiteral("UNION ALL\n") + QString::fromUtf8(kParteRedesossa) + QString::fromLatin1(kQuarteiosFim);
    // Done last, on the joined text, so that each part gets the same list: the tables 12 and 15
    // turn the marker into "IN (12,15)".
    return sql.replace(QStringLiteral("/*TABELAS*/"), tabelas);
}

QString texto(const platform::data::Query& q, const char* campo)
{
    return q.fieldByName(QString::fromLatin1(campo))->asString();
}

// A date and time text of the database followed by " UTC"; empty without one.
QString dataUtc(const QString& data) { return data.isEmpty() ? QString() : data + QStringLiteral(" UTC"); }

// The date is formatted as it stands, with the suffix appended and no shift between time zones.
// Without comHora the time is left out, and a null field gives an empty string, which the writer
// turns into an empty element.
QString dataUtc(const platform::data::Field* campo, bool comHora)
{
    if (campo->isNull())
        return {};
    const QDateTime d = campo->asDateTime();
    return d.toString(comHora ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(" UTC");
}

// The result is 64 bits wide because a 13-digit product code or a 14-digit CNPJ does not fit in
// 32. Leading zeros are lost, as "00123" gives 123. Empty text is not a number either and raises
// the error, so a record lacking such a value stops the whole message.
qint64 inteiro64(const QString& valor)
{
    bool ok = false;
    const qint64 v = valor.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(valor).toStdString());
    return v;
}

// Fills one box from the row the query stands on, without moving the query. Where the slaughter
// date and inspection number come from depends on abateLocal, which the caller works out once for
// all boxes.
std::unique_ptr<caixa> lerCaixa(const platform::data::Query& q, qint64 pedido, bool abateLocal)
{
    auto c = std::make_unique<caixa>();
    c->SetcodigoArquivo(2);
    // The left() calls in this function cut the texts to a fixed length: 10 characters here, 13
    // for the product code, 25 for its name and 15 for the box number.
    c->SetnumeroPedido(QString::number(pedido).left(10));
    const QString ean = texto(q, "CODIGO_EAN");
    // The standard EAN goes first, and the product's own bar code is used only when there is none.
    // The cut to 13 characters comes before the conversion, so a 14-digit code loses its last
    // digit.
    c->SetcodigoProduto(inteiro64((ean.isEmpty() ? texto(q, "CODIGO_BARRA") : ean).left(13)));
    c->SetnomeProduto(texto(q, "DESCRICAO").left(25));
    c->SetpesoLiquidoProduto(formataPeso(q.fieldByName(QStringLiteral("PESO"))->asFloat()));
    c->SetidCaixa(texto(q, "NUMERO_CAIXA").left(15));
    c->SetdataDesossa(dataUtc(q.fieldByName(QStringLiteral("DATA_PRODUCAO")), true));
    auto lote = std::make_unique<loteDesossa>();
    if (abateLocal) {
        lote->Setinter(dataUtc(q.fieldByName(QStringLiteral("DATA_ABATE")), false));
        c->SetsifFrigorifico(texto(q, "CODIGO_SIF"));
    } else {
        // The statement's two halves exclude each other: the first wants a lot without a reception
        // item, the second joins on that item. Without a row, the date and the inspection number
        // simply stay unset.
        auto mp =
            frame::openQuery(QString::fromUtf8(kMateriaPrima),
                             {{"ID_LOTE_ENTRADA", q.fieldByName(QStringLiteral("ID_LOTE_ENTRADA"))->asInteger()}});
        if (!mp->eof()) {
            lote->Setinter(dataUtc(mp->fieldByName(QStringLiteral("DATA_ABATE")), false));
            c->SetsifFrigorifico(texto(*mp, "SIF"));
        }
    }
    // The lot record is handed over even when its date is empty, so the box always has one; the
    // pointer must not be used after the move.
    c->SetloteDesossa(std::move(lote));
    c->SetnumeroNota(texto(q, "NOTA_SAIDA"));
    c->Setpalete(texto(q, "ID_PALLET_EXPEDICAO"));
    c->SetcnpjDestino(inteiro64(texto(q, "CNPJ_DESTINO")));
    return c;
}

// Fills one entry from the current row of the quarters query, whose columns are the aliases set in
// COLUNAS_QUARTEIO. Under the alias NUMERO_PEDIDO that macro delivers the ID of a production
// table, unlike the order number a box carries under the same member name.
std::unique_ptr<entrada> lerEntrada(const platform::data::Query& q)
{
    auto e = std::make_unique<entrada>();
    e->SetcodigoArquivo(1);
    e->SetnumeroPedido(texto(q, "NUMERO_PEDIDO"));
    // TO_CHAR in the query has already made this date a text, so the overload for strings is used,
    // which only appends the suffix. The same goes for the boning date below.
    e->SetdataAbate(dataUtc(texto(q, "DATA_ABATE")));
    e->SetloteAbate(texto(q, "LOTE_ABATE"));
    e->SetsequencialAbateLote(texto(q, "SEQUENCIA_ABATE"));
    e->Setsexo(texto(q, "SEXO"));
    e->SetidBanda(texto(q, "BANDA"));
    e->SetqtdeDentes(qint32(q.fieldByName(QStringLiteral("NUMERO_DENTES"))->asInteger()));
    e->Setacabamento(texto(q, "ACABAMENTO"));
    // The null check keeps a missing weight apart from a weight of zero: the first becomes an
    // empty element, the second "0.000".
    const platform::data::Field* peso = q.fieldByName(QStringLiteral("PESO_CARCACA"));
    e->SetpesoCarcacaQuente(peso->isNull() ? QString() : formataPeso(peso->asFloat()));
    e->SetdataDesossa(dataUtc(texto(q, "DATA_DESOSSA")));
    e->SetloteDesossa(texto(q, "LOTE_DESOSSA"));
    e->SetnomeQuarto(texto(q, "NOME_QUARTO"));
    e->SetsifFrigorifico(texto(q, "SIF_FRIGORIFICO"));
    e->SetrazaosocialFrigorifico(texto(q, "RAZAO_FRIGORIFICO"));
    e->SetcnpjFrigorifico(inteiro64(texto(q, "CNPJ_FRIGORIFICO")));
    e->SetufFrigorifico(texto(q, "UF_FRIGORIFICO"));
    e->SetmunicipioFrigorifico(texto(q, "MUNICIPIO_FRIGORIFICO"));
    e->SetnomePropriedade(texto(q, "NOME_PROPRIEDADE"));
    e->SetrazaoSocialPropriedade(texto(q, "RAZAO_PROPRIEDADE"));
    // The query falls back to the owner's CPF or CNPJ when the property has no CNPJ, so this can
    // be a number of either length. With neither, inteiro64 raises its error.
    e->SetcnpjPropriedade(inteiro64(texto(q, "CNPJ_PROPRIEDADE")));
    e->SetufPropriedade(texto(q, "UF_PROPRIEDADE"));
    e->SetnirfPropriedade(texto(q, "NIRF"));
    e->SetmunicipioPropriedade(texto(q, "MUNICIPIO_PROPRIEDADE"));
    e->SetlatitudePropriedade(texto(q, "LATITUDE"));
    e->SetlongitudePropriedade(texto(q, "LONGITUDE"));
    e->SetCAR(texto(q, "NUMERO_CAR"));
    e->SetcodPropriedade(texto(q, "ID_PROPRIEDADE_RURAL"));
    e->SetnfPropriedade(texto(q, "NF_PROPRIEDADE"));
    e->SetGTA(texto(q, "GTA"));
    e->SetsifDesossa(texto(q, "SIF_DESOSSA"));
    return e;
}

// The link of the unit the order's raw material came from, empty when it is all local.
QString linkDoPedido(qint64 pedido)
{
    // The statement sorts by link, so if several units qualify, the first in that order is the one
    // used.
    auto q = frame::openQuery(QString::fromUtf8(kLinks), {{"SEQUENCIAL_PEDIDO", pedido}});
    return q->eof() ? QString() : validaDbLink(texto(*q, "DBLINK"));
}

// Reads the boxes first, because the quarters are looked up by the production tables those boxes
// name. Both lists are filled locally and moved into the order at the end.
void montarPedido(pedido& p, qint64 sequencial, bool abateLocal)
{
    ArrayOfCaixa caixas;
    QStringList tabelas;
    auto q = frame::openQuery(QString::fromUtf8(kCaixas), {{"SEQUENCIAL_PEDIDO", sequencial}});
    for (; !q->eof(); q->next()) {
        caixas.append(lerCaixa(*q, sequencial, abateLocal));
        // Taken as an integer and printed again, so only digits get into the list that is spliced
        // into the SQL. Boxes from the same table repeat its number, which makes no difference
        // inside IN.
        tabelas << QString::number(q->fieldByName(QStringLiteral("ID_TABELA_PCP"))->asInteger());
    }
    ArrayOfEntrada entradas;
    // Without boxes the list would be empty and "IN ()" is not valid SQL, so the quarters query is
    // skipped and the order gets an empty list of entries.
    if (!caixas.empty()) {
        auto qq = frame::openQuery(sqlQuarteios(linkDoPedido(sequencial), tabelas.join(QLatin1Char(','))));
        for (; !qq->eof(); qq->next()) {
            entradas.append(lerEntrada(*qq));
            // The protein type belongs to the order but is read from the quarter rows, so each row
            // overwrites it and the last one counts. Without quarters it stays unset.
            p.SettipoProteina(texto(*qq, "TIPO_PROTEINA"));
        }
    }
    p.Setentradas(std::move(entradas));
    p.Setcaixas(std::move(caixas));
}

// Writes one member of a record according to its described kind. The value arrives as an untyped
// pointer, so each cast has to name exactly the type that kind is stored as; a new kind needs its
// own case, otherwise it comes out as an empty element.
void escreveMembro(QXmlStreamWriter& xml, const TRemotable& objeto, const platform::soap::MemberInfo& m)
{
    const QString nome = QString::fromLatin1(m.name);
    const void* v = m.value(objeto);
    switch (m.type.kind) {
    case Kind::String:
    case Kind::WideString: {
        const QString& s = *static_cast<const QString*>(v);
        if (s.isEmpty())
            xml.writeEmptyElement(nome);
        else
            xml.writeTextElement(nome, s);
        break;
    }
    // A 32-bit zero is written as "0", whereas a 64-bit zero below counts as missing and gives an
    // empty element. A tooth count of 0 therefore stays visible, while a CNPJ of 0 does not.
    case Kind::Integer: xml.writeTextElement(nome, QString::number(*static_cast<const qint32*>(v))); break;
    case Kind::Int64: {
        const qint64 n = *static_cast<const qint64*>(v);
        if (n == 0)
            xml.writeEmptyElement(nome);
        else
            xml.writeTextElement(nome, QString::number(n));
        break;
    }
    // A record that is present is written under its own record name, not the member's; the
    // member's name is used only for the empty element that stands for a missing record.
    case Kind::Record: {
        const auto* filho = static_cast<const std::unique_ptr<TRemotable>*>(v)->get();
        if (filho)
            gerarNosXMLSafeTrace(xml, *filho);
        else
            xml.writeEmptyElement(nome);
        break;
    }
    // Here the member's name forms the outer element and each item adds an element of its own
    // inside it. Null items are passed over.
    case Kind::RecordArray: {
        const auto& itens = *static_cast<const platform::soap::RecordArrayBase*>(v);
        if (itens.empty()) {
            xml.writeEmptyElement(nome);
            break;
        }
        xml.writeStartElement(nome);
        for (std::size_t i = 0; i < itens.size(); ++i)
            if (const TRemotable* item = itens.itemAt(i))
                gerarNosXMLSafeTrace(xml, *item);
        xml.writeEndElement();
        break;
    }
    default: xml.writeEmptyElement(nome);
    }
}

} // namespace

// Gives the statement's text a name outside the unnamed namespace. It is built during start-up, so
// static initialisers in other source files should not rely on it.
const QString kPedidosParticipantes = QString::fromUtf8(kPedidos);

QString formataPeso(double peso)
{
    QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(peso, 'f', 3);
}

// Checks a link name before it is joined into SQL text, and returns it unchanged so that the call
// can wrap the value. The pattern wants a letter first, then letters, digits, "_", "$", "#" or
// ".". "UN2.SUL" passes, while an empty name, "2UN", "UN2." and "UN2..SUL" raise the error.
QString validaDbLink(const QString& link)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#.]*$"));
    if (!identificador.match(link).hasMatch() || link.endsWith(QLatin1Char('.')) || link.contains(QStringLiteral("..")))
        throw std::runtime_error("O link de banco de dados da unidade de origem não é válido.");
    return link;
}

void montarRomaneioSafeTrace(romaneio& r, qint64 sequencialPedido, qint64 sequencialRomaneio)
{
    // Asked once for the whole manifest, since the answer depends on the database and not on the
    // order.
    const bool abateLocal = frame::hasRows(QString::fromUtf8(kAbateLocal));
    ArrayOfPedido pedidos;
    auto q = frame::openQuery(kPedidosParticipantes,
                              {{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}, {"SEQUENCIAL_PEDIDO", sequencialPedido}});
    for (; !q->eof(); q->next()) {
        auto p = std::make_unique<pedido>();
        const qint64 sequencial = q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asInteger();
        p->SetnumeroPedido(QString::number(sequencial));
        p->SetsifFrigorifico(texto(*q, "SIF"));
        p->SetemailRetorno(texto(*q, "DESTINATARIO_SAFE_TRACE"));
        p->SetsiglaWebService(QStringLiteral("SAFETRACE"));
        // Has to run before the order is moved into the list, because p is empty afterwards.
        montarPedido(*p, sequencial, abateLocal);
        pedidos.append(std::move(p));
    }
    // The manifest receives its orders only after all of them have been read, so an error on the
    // way leaves the list it had before.
    r.Setpedidos(std::move(pedidos));
}

// The caller gets either a fully built manifest or an exception carrying the prefix below. On an
// error the unique_ptr releases what was built so far.
std::unique_ptr<romaneio> criarRomaneioSafeTrace(qint64 sequencialPedido, qint64 sequencialRomaneio)
{
    try {
        auto r = std::make_unique<romaneio>();
        montarRomaneioSafeTrace(*r, sequencialPedido, sequencialRomaneio);
        return r;
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Erro na geração dos dados de Integração Safe Trace: " + QString::fromUtf8(e.what())).toStdString());
    }
}

// Writes a record as an element named after its record description, with the members in the order
// listed there. The order of the XML elements is thus set by that description, and a member added
// to it appears in the message without a change here.
void gerarNosXMLSafeTrace(QXmlStreamWriter& xml, const TRemotable& objeto)
{
    const platform::soap::RecordInfo& info = objeto.recordInfo();
    xml.writeStartElement(QString::fromLatin1(info.name));
    for (const platform::soap::MemberInfo& m : info.members)
        escreveMembro(xml, objeto, m);
    xml.writeEndElement();
}

QString gerarXMLSafeTrace(const TRemotable& objeto)
{
    QString texto;
    QXmlStreamWriter xml(&texto);
    // Only the first member is written for a manifest, so the root element is the list of orders
    // and the manifest's own element does not appear. This relies on the orders being the first
    // member in its description. Any other record becomes the root under its own name.
    if (const auto* r = dynamic_cast<const romaneio*>(&objeto)) {
        // The manifest's text is its orders' element.
        escreveMembro(xml, objeto, r->recordInfo().members.front());
    } else {
        gerarNosXMLSafeTrace(xml, objeto);
    }
    // The declaration is put in front by hand, since the writer is not asked to start a document;
    // adding writeStartDocument above would produce a second one.
    return QStringLiteral("<?xml version=\"1.0\"?>") + texto;
}

} // namespace manifests::safetrace

platform::data::StatementList manifests::catalogue::SafeTraceMensagem()
{
    using namespace manifests::safetrace;
    // The quarters statement has no constant of its own because it is put together at run time. It
    // is listed in its local form, without a link, and the table list "0" keeps the IN condition
    // valid SQL.
    return {{"SafeTrace.montarRomaneioSafeTrace (pedidos)", kPedidos},
            {"SafeTrace.montarRomaneioSafeTrace (abate local)", kAbateLocal},
            {"SafeTrace.montarRomaneioSafeTrace (caixas)", kCaixas},
            {"SafeTrace.montarRomaneioSafeTrace (matéria-prima)", kMateriaPrima},
            {"SafeTrace.montarRomaneioSafeTrace (links)", kLinks},
            {"SafeTrace.montarRomaneioSafeTrace (quarteios)", sqlQuarteios(QString(), QStringLiteral("0"))}};
}
