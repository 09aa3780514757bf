/*
 * Builds the request bodies for immediate and due-date charges and reads the bank's answers back
 * into structs. Amounts are written as formatted text and read with valor, which takes text or
 * numbers. Optional parts are left out of a request when unset, and missing parts of an answer
 * read as empty. The structs for answers also keep the whole answer as JSON text.
 */
#include "boleto/pix/PixSchemasCob.h"

#include "boleto/pix/BRCode.h"

namespace boleto {

using namespace pixjson;

namespace {

std::string valorTexto(double v) { return FormatarValorPix(v).toStdString(); }

Json modalidadeValor(const TACBrPIXModalidadeValor& m)
{
    return Json{{"modalidade", m.modalidade}, {"valorPerc", valorTexto(m.valorPerc)}};
}

} // namespace

// Writes only the fields that are filled; the charge builders test vazio() first, so an empty
// debtor does not appear as an empty object.
Json TACBrPIXDevedor::AsJSONObject() const
{
    Json json = Json::object();
    if (!cpf.isEmpty())
        json["cpf"] = cpf.toStdString();
    if (!cnpj.isEmpty())
        json["cnpj"] = cnpj.toStdString();
    if (!nome.isEmpty())
        json["nome"] = nome.toStdString();
    return json;
}

void TACBrPIXDevedor::LerJSON(const Json& json)
{
    nome = texto(json, "nome");
    cpf = texto(json, "cpf");
    cnpj = texto(json, "cnpj");
}

Json TACBrPIXCobSolicitada::AsJSONObject() const
{
    Json json = Json::object();
    json["calendario"] = Json{{"expiracao", expiracao}};
    if (!devedor.vazio())
        json["devedor"] = devedor.AsJSONObject();
    // The flag travels as 1 or 0, not as a JSON boolean, and LerJSON below treats only 1 as true.
    json["valor"] = Json{{"original", valorTexto(original)}, {"modalidadeAlteracao", modalidadeAlteracao ? 1 : 0}};
    json["chave"] = chave.toStdString();
    if (!solicitacaoPagador.isEmpty())
        json["solicitacaoPagador"] = solicitacaoPagador.toStdString();
    return json;
}

void TACBrPIXCobCompleta::LerJSON(const Json& j)
{
    // Needed because payments are appended further down; reading a second answer into the same
    // object would otherwise add to the first one's list.
    Clear();
    txid = texto(j, "txid");
    revisao = inteiro(j, "revisao");
    const Json& calendario = membro(j, "calendario");
    criacao = dataHora(calendario, "criacao");
    expiracao = inteiro(calendario, "expiracao");
    // A charge without this member passes an empty object, which resets loc to its defaults.
    loc.LerJSON(membro(j, "loc"));
    location = texto(j, "location");
    status = StringToStatusCobranca(texto(j, "status"));
    devedor.LerJSON(membro(j, "devedor"));
    const Json& v = membro(j, "valor");
    original = valor(v, "original");
    modalidadeAlteracao = inteiro(v, "modalidadeAlteracao") == 1;
    chave = texto(j, "chave");
    solicitacaoPagador = texto(j, "solicitacaoPagador");
    pixCopiaECola = texto(j, "pixCopiaECola");
    const Json& pagamentos = membro(j, "pix");
    if (pagamentos.is_array())
        for (const Json& p : pagamentos)
            pix.append({texto(p, "endToEndId"), texto(p, "txid"), valor(p, "valor"), dataHora(p, "horario"),
                        texto(p, "infoPagador")});
    // Serialised again from the parsed value, so spacing may differ from what the bank sent.
    json = QString::fromStdString(platform::net::toJsonText(j));
}

Json TACBrPIXCobVSolicitada::AsJSONObject() const
{
    Json json = Json::object();
    json["calendario"] = Json{{"dataDeVencimento", data(dataDeVencimento).toStdString()},
                              {"validadeAposVencimento", validadeAposVencimento}};
    if (!devedor.vazio())
        json["devedor"] = devedor.AsJSONObject();
    Json v = Json{{"original", valorTexto(original)}};
    // Modality 0 means the term is not agreed, so the fine is omitted whatever its amount;
    // interest and discount follow the same rule.
    if (multa.modalidade != 0)
        v["multa"] = modalidadeValor(multa);
    if (juros.modalidade != 0)
        v["juros"] = modalidadeValor(juros);
    if (desconto.modalidade != 0) {
        Json d = Json{{"modalidade", desconto.modalidade}};
        // Dated discounts take precedence over the single amount. With modality 1 and two dates
        // the object holds the modality and a list of two entries, and desconto.valorPerc is not
        // sent; with no dates, only that amount is.
        if (!desconto.descontosDataFixa.isEmpty()) {
            Json lista = Json::array();
            for (const auto& f : desconto.descontosDataFixa)
                lista.push_back(Json{{"data", data(f.data).toStdString()}, {"valorPerc", valorTexto(f.valorPerc)}});
            d["descontoDataFixa"] = lista;
        } else {
            d["valorPerc"] = valorTexto(desconto.valorPerc);
        }
        // Assignment copies, so the discount has to be complete before it goes into v, and v
        // before it goes into the body.
        v["desconto"] = d;
    }
    json["valor"] = v;
    json["chave"] = chave.toStdString();
    if (!solicitacaoPagador.isEmpty())
        json["solicitacaoPagador"] = solicitacaoPagador.toStdString();
    return json;
}

void TACBrPIXCobVGerada::LerJSON(const Json& j)
{
    Clear();
    txid = texto(j, "txid");
    revisao = inteiro(j, "revisao");
    loc.LerJSON(membro(j, "loc"));
    status = StringToStatusCobranca(texto(j, "status"));
    pixCopiaECola = texto(j, "pixCopiaECola");
    json = QString::fromStdString(platform::net::toJsonText(j));
}

// With no status set the result is an empty object, and RevisarCobranca still sends it, since the
// text "{}" is not an empty body.
Json TACBrPIXCobVRevisada::AsJSONObject() const
{
    Json json = Json::object();
    if (status != stcNENHUM)
        json["status"] = StatusCobrancaToString(status).toStdString();
    return json;
}

} // namespace boleto
