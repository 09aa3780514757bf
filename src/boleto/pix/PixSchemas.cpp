/*
 * Converts location and problem objects between JSON and plain structs. Reading starts from a
 * cleared struct, so members absent from the answer end up at their defaults.
 */
#include "boleto/pix/PixSchemas.h"

namespace boleto {

using namespace pixjson;

void TACBrPIXProblema::LerJSON(const Json& json)
{
    Clear();
    type_uri = texto(json, "type");
    title = texto(json, "title");
    status = inteiro(json, "status");
    detail = texto(json, "detail");
    correlationId = texto(json, "correlationId");
    // When the member is missing membro gives an empty object, which is not an array, so the list
    // stays empty.
    const Json& lista = membro(json, "violacoes");
    if (lista.is_array())
        for (const Json& v : lista)
            violacoes.append({texto(v, "razao"), texto(v, "propriedade"), texto(v, "valor")});
}

QString TACBrPIXLocationCobSolicitada::AsJSON() const
{
    Json json = Json::object();
    // An unset type is left out, giving the "{}" that CriarLocation recognises and replaces with
    // its default.
    if (tipoCob != tcoNenhuma)
        json["tipoCob"] = TipoCobrancaToString(tipoCob).toStdString();
    return QString::fromStdString(platform::net::toJsonText(json));
}

void TACBrPIXLocationCompleta::LerJSON(const Json& json)
{
    Clear();
    id = inteiroLongo(json, "id");
    location = texto(json, "location");
    tipoCob = StringToTipoCobranca(texto(json, "tipoCob"));
    txId = texto(json, "txid");
    criacao = dataHora(json, "criacao");
}

} // namespace boleto
