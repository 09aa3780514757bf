/*
 * Builds the trip for the monitoring provider out of a manifest's database rows.
 * montarViagemMonitoramento is the way in: it reads the header, then the delivery places, then the
 * invoices of each place, while itensDaNota reads the lines of each invoice. Each inner query
 * takes its keys from the row around it. Weights and values are added up from the invoices to
 * their delivery, and the values further up to the trip. Small helpers settle what a null becomes:
 * empty text, 0 or a zero date. Nothing is written to the database, and exceptions from the
 * queries go to the caller.
 */
#include "manifests/MonitoramentoViagem.h"

#include "frame/TempQuery.h"
#include "manifests/Statements.h"
#include "platform/data/Query.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <QTimeZone>

#include <cmath>

namespace {

using platform::soap::TXSDateTime;
using platform::soap::TXSDecimal;
using namespace manifests::sivira;

// The manifests whose invoices the trip carries: the manifest itself unless it was split into
// transshipment sub-manifests, and those sub-manifests.
const char* const kRomaneiosViagem = R"(SELECT R.SEQUENCIAL_ROMANEIO
                 FROM TORVA_VEN.ROMANEIO R
                WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
                  AND R.POSSUI_ROMANEIO_TRANSBORDO = 0
               UNION ALL
               SELECT S.SEQUENCIAL_ROMANEIO
                 FROM TORVA_VEN.ROMANEIO S
                WHERE S.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO
                  AND S.TRANSBORDO_CARGA = 1)";

// The inner joins are conditions too: a manifest whose company lacks a settings row, a known
// postcode or its city, or whose sales region is missing, gives no row, and then no trip is filled
// in. Driver, driver's contact and weighing are outer joins, so their absence only leaves those
// fields null, or 0 for the weight.
const QString kCabecalho =
    QStringLiteral(R"(SELECT /*PRG#0263*/ R.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_REGIAO_VENDA,
       R.PLACA_VEICULO, E.CGC, CI.CODIGO_MUNICIPIO_IBGE, RV.NOME NOME_REGIAO, PR.TEMPERATURA_MINIMA,
       PR.TEMPERATURA_MAXIMA, PR.TIPO_MONITORAMENTO, F.NOME NOME_MOTORISTA, EN.FONE FONE_MOTORISTA,
       NVL(PE.PESO_BRUTO, 0) PESO_BRUTO
  FROM TORVA_VEN.ROMANEIO R
  JOIN TORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  JOIN TORVA_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  JOIN TORVA_FIN.CEP C ON C.CEP = E.CEP
  JOIN TORVA_FIN.CIDADE CI ON CI.CODIGO = C.CODIGO_CIDADE
  JOIN TORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA
  LEFT JOIN TORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN TORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN TORVA_PEC.PESAGEM PE ON PE.ID_PESAGEM = R.ID_PESAGEM
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)");

// One row per delivery place: the order's place, or the client's own address for orders without one.
const QString kEntregas =
    QStringLiteral(R"(SELECT /*PRG#0263*/ X.CHAVE, MAX(X.CODIGO) CODIGO, MAX(X.ENDERECO) ENDERECO, MAX(X.BAIRRO) BAIRRO,
       MAX(X.CIDADE) CIDADE, MAX(X.LATITUDE) LATITUDE, MAX(X.LONGITUDE) LONGITUDE, MAX(X.REFERENCIA) REFERENCIA,
       MAX(X.SEQUENCIA) SEQUENCIA, MAX(X.ESTIMATIVA) ESTIMATIVA, MAX(X.CODIGO_CLIENTE) CODIGO_CLIENTE,
       MAX(X.SEQUENCIAL_LOCAL_ENTREGA) SEQUENCIAL_LOCAL_ENTREGA
  FROM (SELECT CASE WHEN PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN 'C' || CL.CODIGO_CLIENTE
                    ELSE TO_CHAR(PD.SEQUENCIAL_LOCAL_ENTREGA) END CHAVE,
               CASE WHEN PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CGC ELSE LE.CODIGO_LOCAL END CODIGO,
               CASE WHEN PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.ENDERECO || ' ' || CL.NUMERO
                    ELSE LE.ENDERECO || ' ' || LE.NUMERO END ENDERECO,
               CASE WHEN PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.BAIRRO ELSE LE.BAIRRO END BAIRRO,
               CASE WHEN PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CIDADE ELSE LE.CIDADE END CIDADE,
               NVL(CASE WHEN PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LATITUDE ELSE LE.LATITUDE END, 0) LATITUDE,
               NVL(CASE WHEN PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LONGITUDE ELSE LE.LONGITUDE END, 0) LONGITUDE,
               CL.RAZAO_SOCIAL REFERENCIA, PD.ORDEM_CARREGAMENTO SEQUENCIA,
               NVL(PD.DATA_ENTREGA, NS.DATA_SAIDA) ESTIMATIVA, CL.CODIGO_CLIENTE,
               NVL(PD.SEQUENCIAL_LOCAL_ENTREGA, 0) SEQUENCIAL_LOCAL_ENTREGA
          FROM TORVA_MAT.NOTA_SAIDA NS
          JOIN TORVA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
          JOIN TORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE
          LEFT JOIN TORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PD.SEQUENCIAL_LOCAL_ENTREGA
         WHERE NS.SITUACAO = 'I'
           AND PD.SEQUENCIAL_ROMANEIO IN (/*ROMANEIOS_VIAGEM*/)) X
 GROUP BY X.CHAVE
 ORDER BY MAX(X.SEQUENCIA), X.CHAVE)")
        .replace(QStringLiteral("/*ROMANEIOS_VIAGEM*/"), QLatin1String(kRomaneiosViagem));

// The invoices delivered at one place (or at the client's address, for orders without a place).
const QString kNotas =
    QStringLiteral(R"(SELECT /*PRG#0263*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, NS.SERIE,
       CL.RAZAO_SOCIAL, PD.ORDEM_CARREGAMENTO, NVL(PD.DATA_ENTREGA, NS.DATA_SAIDA) ESTIMATIVA,
       NVL(NS.PESO_BRUTO, 0) PESO_BRUTO, NVL(NS.PESO_LIQUIDO, 0) PESO_LIQUIDO, NVL(NS.VALOR_TOTAL, 0) VALOR_TOTAL,
       NS.OBSERVACOES_CORPO || ' ' || NS.OBSERVACOES_ADICIONAIS OBSERVACOES, PD.CODIGO_REPRESENTANTE,
       RP.RAZAO_SOCIAL NOME_REPRESENTANTE, RP.FONE FONE_REPRESENTANTE, RP.E_MAIL EMAIL_REPRESENTANTE
  FROM TORVA_MAT.NOTA_SAIDA NS
  JOIN TORVA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE
  LEFT JOIN TORVA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PD.CODIGO_REPRESENTANTE
 WHERE NS.SITUACAO = 'I'
   AND NS.SEQUENCIAL_ROMANEIO IN (/*ROMANEIOS_VIAGEM*/)
   AND ((:SEQUENCIAL_LOCAL_ENTREGA > 0 AND PD.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA)
     OR (:SEQUENCIAL_LOCAL_ENTREGA = 0 AND PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL AND PD.CODIGO_CLIENTE = :CODIGO_CLIENTE))
 ORDER BY NS.SEQUENCIAL_NOTA_SAIDA)")
        .replace(QStringLiteral("/*ROMANEIOS_VIAGEM*/"), QLatin1String(kRomaneiosViagem));

// The lines of an invoice with the lot summary of its order's items of the same product.
const QString kItens = QStringLiteral(
    R"(SELECT /*PRG#0263*/ P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO UNIDADE, NVL(I.QUANTIDADE, 0) QUANTIDADE,
       NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO, NVL(I.PESO, 0) PESO, L.DATA_PRODUCAO, L.DATA_VALIDADE,
       NVL(L.PESO_LOTE, 0) PESO_LOTE, NVL(L.PESO_BRUTO_EXPEDIDO, 0) PESO_BRUTO_EXPEDIDO, L.TARA_LOTE,
       NVL(L.TARA_EMBALAGEM, 0) TARA_EMBALAGEM
  FROM TORVA_VEN.ITEM_SAIDA_PRODUTO I
  JOIN TORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I'
  JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  JOIN TORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA)
  LEFT JOIN (SELECT IP.SEQUENCIAL_PRODUTO, MIN(LO.DATA_PRODUCAO) DATA_PRODUCAO, MIN(LO.DATA_VALIDADE) DATA_VALIDADE,
                    SUM(NVL(IPL.PESO, 0)) PESO_LOTE,
                    SUM(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN IP.QUANTIDADE_PESO_BRUTO
                             ELSE NVL(IP.QUANTIDADE_PESO, 0)
                                  + CASE WHEN PP.TIPO_CLASSIFICACAO = 'CCO' THEN 0
                                         ELSE (NVL(PP.EMBALAGEM_INDIVIDUAL, 0) * NVL(PP.QUANTIDADE_EMBALAGEM, 0)
                                               + NVL(E.PESO, 0) + NVL(PP.TARA_PRODUCAO, 0)) * IP.QUANTIDADE_FATURAR
                                    END
                        END) PESO_BRUTO_EXPEDIDO,
                    SUM(LO.TARA_TOTAL) TARA_LOTE,
                    SUM(NVL(LO.QUANTIDADE, 0) * NVL(PP.EMBALAGEM_INDIVIDUAL, 0) + NVL(E.PESO, 0)
                        + NVL(PP.EMBALAGEM_COLETIVA, 0)) TARA_EMBALAGEM
               FROM TORVA_VEN.ITEM_PEDIDO IP
               JOIN TORVA_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
               LEFT JOIN TORVA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PP.ID_EMBALAGEM
               LEFT JOIN TORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
               LEFT JOIN TORVA_PCP.LOTE_ENTRADA LO ON LO.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
              WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
              GROUP BY IP.SEQUENCIAL_PRODUTO) L ON L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
 ORDER BY I.SEQUENCIAL_ITEM_SAIDA_PRODUTO)");

// Stands in for a missing date: midnight of 30 December 1899, in UTC. It is built on the first
// call and shared from then on.
const QDateTime& dataZero()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return zero;
}

// The stored clock time as a UTC value, so that it travels unchanged; null is the zero date.
std::unique_ptr<TXSDateTime> dataHora(const QVariant& v)
{
    // Date and time are copied and merely labelled as UTC: 14:30 stays 14:30, where a real
    // conversion would shift it by the local offset. A value that cannot be read as a date is
    // treated like null.
    const QDateTime d = v.isNull() ? QDateTime() : v.toDateTime();
    return std::make_unique<TXSDateTime>(
        TXSDateTime::fromDateTime(d.isValid() ? QDateTime(d.date(), d.time(), Qt::UTC) : dataZero()));
}

// A database number as an exact decimal ("." always; null is 0).
std::unique_ptr<TXSDecimal> decimal(const QVariant& v)
{
    if (v.isNull())
        return std::make_unique<TXSDecimal>();
    // Ten decimals are written and the surplus is then cut: 12.5 becomes "12.5000000000" and then
    // "12.5". For 100, the zeros and then the point go, and the loop stops because no point is
    // left; without that test it would go on to eat the zeros of "100" itself.
    QString t = QString::number(v.toDouble(), 'f', 10);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    // A tiny negative number such as -0.00000000001 rounds to "-0.0000000000" and is cut down to
    // "-0", which is sent as plain "0".
    return std::make_unique<TXSDecimal>(t == QLatin1String("-0") ? QStringLiteral("0") : t);
}

// A running sum with one decimal place, as the provider's totals carry it.
std::unique_ptr<TXSDecimal> umaDecimal(double soma)
{
    // Unlike decimal(), this keeps a trailing zero: 5 gives "5.0", and 12.34 gives "12.3".
    return std::make_unique<TXSDecimal>(QString::number(soma, 'f', 1));
}

// Raw access to a field of the current row, with null still recognisable. Callers use it directly
// where null and 0 mean different things, as with the lot tare.
QVariant valor(platform::data::Query& q, const char* campo) { return q.fieldByName(QLatin1String(campo))->value(); }
QString texto(platform::data::Query& q, const char* campo)
{
    const QVariant v = valor(q, campo);
    return v.isNull() ? QString() : v.toString();
}
// Null, or text that is no number, gives 0 without an error.
qint64 inteiro(platform::data::Query& q, const char* campo) { return valor(q, campo).toLongLong(); }

// The invoice selects the lines and the order selects the lots summarised beside them, so the two
// ids must belong together. A line whose product has no item in that order is still returned, with
// no dates and zero weights from the summary.
ArrayOfItem itensDaNota(qint64 nota, qint64 pedido)
{
    auto q = frame::openQuery(kItens, {{"SEQUENCIAL_NOTA_SAIDA", nota}, {"SEQUENCIAL_PEDIDO", pedido}});
    ArrayOfItem itens;
    // Taken once, so that the days of validity on all lines of the invoice are counted from the
    // same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    int linha = 0;
    for (q->first(); !q->eof(); q->next()) {
        Item* item = itens.append();
        item->SetSequencia(quint8(++linha));
        item->SetCodigo(texto(*q, "CODIGO_PRODUTO"));
        item->SetDescricao(texto(*q, "DESCRICAO"));
        item->SetUnidade(texto(*q, "UNIDADE"));
        item->SetQuantidade(decimal(valor(*q, "QUANTIDADE")));
        item->SetValorUnitario(decimal(valor(*q, "VALOR_UNITARIO")));
        item->SetPesoUnitario(decimal(valor(*q, "PESO")));
        item->SetPesoTotalLiquido(decimal(valor(*q, "PESO")));
        const double pesoLote = valor(*q, "PESO_LOTE").toDouble();
        const QVariant taraLote = valor(*q, "TARA_LOTE");
        // Without lot weight, the gross weight is the one worked out in the query from the order's
        // items. Otherwise it is lot weight plus tare, where a recorded lot tare wins over the
        // packaging tare: for a lot of 100 with packaging 3, a null lot tare gives 103 and a lot
        // tare of 2 gives 102. A recorded tare of 0 counts as recorded and gives 100, which is why
        // null is tested and not zero.
        const double bruto =
            pesoLote == 0
                ? valor(*q, "PESO_BRUTO_EXPEDIDO").toDouble()
                : (taraLote.isNull() ? valor(*q, "TARA_EMBALAGEM").toDouble() : taraLote.toDouble()) + pesoLote;
        item->SetPesoTotalBruto(decimal(bruto));
        item->SetPesoLiquidoUnitario(decimal(0));
        item->SetCubagemUnitaria(decimal(0));
        // The query brings no lot code, so a single blank is sent.
        item->SetLote(QStringLiteral(" "));
        item->SetFabricadoEm(dataHora(valor(*q, "DATA_PRODUCAO")));
        const QVariant validade = valor(*q, "DATA_VALIDADE");
        item->SetValidoAte(dataHora(validade));
        // Built in local time because it is compared with the local current time. A missing expiry
        // date falls back to the zero date, so the days of validity come out as a large negative
        // number.
        const QDateTime ate = validade.isNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : validade.toDateTime();
        // Whole days, cut towards zero: 36 hours ahead is 1.5 and gives 1, and 12 hours past is
        // -0.5 and gives 0. The division is done in floating point so that trunc alone decides the
        // rounding.
        item->SetDiasValidade(qint32(std::trunc(double(agora.msecsTo(ate)) / 86400000.0)));
    }
    return itens;
}

} // namespace

namespace manifests {

// Fills the trip passed in, from the header down to the invoice lines. The trip should be a fresh
// one: when the header query finds nothing, it is left exactly as it came and no error is raised.
void montarViagemMonitoramento(Viagem& viagem, qint64 sequencialRomaneio)
{
    auto cab = frame::openQuery(kCabecalho, {{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
    if (cab->eof())
        return;
    // The identifier is the manifest's own number. Cancelling relies on this, as it converts the
    // identifier back into a number to find the manifest row.
    viagem.SetIdentificador(QString::number(sequencialRomaneio));
    viagem.SetIdCliente(0);
    viagem.SetIdEmbarcador(0);
    viagem.SetIdUnidade(0);
    viagem.SetIdCooperativa(0);
    viagem.SetCNPJUnidade(texto(*cab, "CGC"));
    viagem.SetIdTransportadora(qint32(inteiro(*cab, "SEQUENCIAL_TRANSPORTADORA")));
    // The origin is the city of the company's postcode, by its municipality code, while the
    // destination is the sales region, by its internal number. The two codes therefore come from
    // different number series and cannot be compared.
    viagem.SetCodigoOrigem(texto(*cab, "CODIGO_MUNICIPIO_IBGE"));
    viagem.SetOrigem(QStringLiteral(" "));
    viagem.SetCodigoDestino(QString::number(inteiro(*cab, "SEQUENCIAL_REGIAO_VENDA")));
    viagem.SetDestino(texto(*cab, "NOME_REGIAO"));
    viagem.SetTemperaturaMinima(qint32(inteiro(*cab, "TEMPERATURA_MINIMA")));
    viagem.SetTemperaturaMaxima(qint32(inteiro(*cab, "TEMPERATURA_MAXIMA")));
    viagem.SetProduto(QStringLiteral(" "));
    viagem.SetObservacoes(QStringLiteral(" "));
    viagem.SetMotorista(texto(*cab, "NOME_MOTORISTA"));
    viagem.SetPlaca(texto(*cab, "PLACA_VEICULO"));
    viagem.SetFoneMotorista(texto(*cab, "FONE_MOTORISTA"));
    viagem.SetTipo(texto(*cab, "TIPO_MONITORAMENTO"));
    // This is the weight from the manifest's weighing, or 0 without one. It is not the sum of the
    // delivery weights below and may differ from it.
    viagem.SetPeso(decimal(valor(*cab, "PESO_BRUTO")));
    viagem.SetCubagem(decimal(0));
    viagem.SetViagemPrioritaria(0);

    auto ent = frame::openQuery(kEntregas, {{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
    // Every delivery of the trip is estimated at the latest date of the whole trip.
    QDateTime estimativa;
    // A pass of its own, because the first delivery already needs the latest date of all: places
    // due on the 3rd, 5th and 4th are all sent with the 5th. Places without a date are skipped,
    // and if none has one the estimate stays invalid.
    for (ent->first(); !ent->eof(); ent->next()) {
        const QVariant v = valor(*ent, "ESTIMATIVA");
        if (!v.isNull() && (!estimativa.isValid() || v.toDateTime() > estimativa))
            estimativa = v.toDateTime();
    }
    ArrayOfEntrega entregas;
    double valorViagem = 0;
    QDateTime inicio, fim;
    // Starts again from the first row of the same result, which the pass above has left at its
    // end.
    for (ent->first(); !ent->eof(); ent->next()) {
        Entrega* e = entregas.append();
        e->SetSequencia(qint16(inteiro(*ent, "SEQUENCIA")));
        e->SetCodigo(texto(*ent, "CODIGO"));
        e->SetReferencia(texto(*ent, "REFERENCIA"));
        e->SetLatitude(decimal(valor(*ent, "LATITUDE")));
        e->SetLongitude(decimal(valor(*ent, "LONGITUDE")));
        // An estimate that is still invalid is turned into the zero date by dataHora.
        e->SetEstimativaInicio(dataHora(estimativa));
        e->SetEstimativaFim(dataHora(estimativa));
        e->SetCubagem(decimal(0));
        e->SetEndereco(texto(*ent, "ENDERECO"));
        e->SetBairro(texto(*ent, "BAIRRO"));
        e->SetCidade(texto(*ent, "CIDADE"));

        // A place number above 0 selects by place and ignores the client; 0 stands for orders
        // without a place and selects by client. This mirrors the grouping key of the deliveries,
        // where place 12 is "12" and client 12 without a place is "C12", so the two never merge.
        auto nf = frame::openQuery(kNotas, {{"SEQUENCIAL_ROMANEIO", sequencialRomaneio},
                                            {"SEQUENCIAL_LOCAL_ENTREGA", inteiro(*ent, "SEQUENCIAL_LOCAL_ENTREGA")},
                                            {"CODIGO_CLIENTE", inteiro(*ent, "CODIGO_CLIENTE")}});
        // Invoices carry the latest date of their own place, not of the trip. With places due on
        // the 3rd and the 5th, the first place's invoices say the 3rd although its delivery says
        // the 5th.
        QDateTime estimativaNotas;
        for (nf->first(); !nf->eof(); nf->next()) {
            const QVariant v = valor(*nf, "ESTIMATIVA");
            if (!v.isNull() && (!estimativaNotas.isValid() || v.toDateTime() > estimativaNotas))
                estimativaNotas = v.toDateTime();
        }
        ArrayOfNotaFiscal notas;
        // Kept unrounded while adding; rounding happens only when a total is set. Two deliveries
        // of 10.04 are each sent as 10.0, but the trip as 20.1, from 20.08, so the trip's value
        // need not equal the sum of the values shown.
        double pesoEntrega = 0, valorEntrega = 0;
        for (nf->first(); !nf->eof(); nf->next()) {
            NotaFiscal* n = notas.append();
            n->SetNumero(texto(*nf, "NOTA_SAIDA"));
            n->SetSerie(qint32(inteiro(*nf, "SERIE")));
            n->SetTipoOperacao(QStringLiteral("E"));
            n->SetReferencia(texto(*nf, "RAZAO_SOCIAL"));
            n->SetSequencia(qint16(inteiro(*nf, "ORDEM_CARREGAMENTO")));
            n->SetEstimativaInicio(dataHora(estimativaNotas));
            n->SetEstimativaFim(dataHora(estimativaNotas));
            n->SetPeso(decimal(valor(*nf, "PESO_BRUTO")));
            n->SetPesoLiquido(decimal(valor(*nf, "PESO_LIQUIDO")));
            n->SetCubagem(decimal(0));
            n->SetValor(decimal(valor(*nf, "VALOR_TOTAL")));
            n->SetObservacoes(texto(*nf, "OBSERVACOES"));
            n->SetCodigoVendedor(texto(*nf, "CODIGO_REPRESENTANTE"));
            n->SetNomeVendedor(texto(*nf, "NOME_REPRESENTANTE"));
            n->SetFoneVendedor(texto(*nf, "FONE_REPRESENTANTE"));
            n->SetEmailVendedor(texto(*nf, "EMAIL_REPRESENTANTE"));
            const QString branco = QStringLiteral(" ");
            // Fields with no source in the query get a single blank. The list holds pointers to
            // setters, which must all have the same signature, or the loop variable's type cannot
            // be deduced.
            for (auto set :
                 {&NotaFiscal::SetCodigoPromotor, &NotaFiscal::SetCodigoSupervisor, &NotaFiscal::SetCodigoGerente,
                  &NotaFiscal::SetNomePromotor, &NotaFiscal::SetFonePromotor, &NotaFiscal::SetEmailPromotor,
                  &NotaFiscal::SetNomeSupervisor, &NotaFiscal::SetFoneSupervisor, &NotaFiscal::SetEmailSupervisor,
                  &NotaFiscal::SetNomeGerente, &NotaFiscal::SetFoneGerente, &NotaFiscal::SetEmailGerente})
                (n->*set)(branco);
            n->SetDivisaoEmpresarial(1);
            // Runs one more query for each invoice. The order number goes along because lots hang
            // on the order's items and not on the invoice lines.
            n->SetItens(itensDaNota(inteiro(*nf, "SEQUENCIAL_NOTA_SAIDA"), inteiro(*nf, "SEQUENCIAL_PEDIDO")));
            pesoEntrega += valor(*nf, "PESO_BRUTO").toDouble();
            valorEntrega += valor(*nf, "VALOR_TOTAL").toDouble();
        }
        valorViagem += valorEntrega;
        // Moved only after the last invoice is complete; from here on the local list must not be
        // used.
        e->SetNotasFiscais(std::move(notas));
        e->SetPeso(umaDecimal(pesoEntrega));
        e->SetValor(umaDecimal(valorEntrega));
        // The trip's window is drawn from its deliveries. As these all carry the same estimate,
        // start and end come out equal, and a trip with no deliveries leaves both unset.
        if (estimativa.isValid()) {
            if (!inicio.isValid() || estimativa < inicio)
                inicio = estimativa;
            if (!fim.isValid() || estimativa > fim)
                fim = estimativa;
        }
    }
    viagem.SetEntregas(std::move(entregas));
    viagem.SetValor(umaDecimal(valorViagem));
    // An unset limit is passed as null and so travels as the zero date.
    viagem.SetEstimativaInicio(dataHora(inicio.isValid() ? QVariant(inicio) : QVariant()));
    viagem.SetEstimativaFim(dataHora(fim.isValid() ? QVariant(fim) : QVariant()));
}

} // namespace manifests

// The subquery for the trip's manifests is listed on its own as well as inside the delivery and
// invoice statements, where it has already replaced the placeholder. Those two are therefore shown
// as they are executed.
platform::data::StatementList manifests::catalogue::MonitoramentoViagem()
{
    return {{"montarViagemMonitoramento (romaneios da viagem)", kRomaneiosViagem},
            {"montarViagemMonitoramento (cabeçalho)", kCabecalho},
            {"montarViagemMonitoramento (entregas)", kEntregas},
            {"montarViagemMonitoramento (notas)", kNotas},
            {"montarViagemMonitoramento (itens)", kItens}};
}
