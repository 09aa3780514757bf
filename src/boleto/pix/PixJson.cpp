/*
 * Reads members out of JSON answers without making callers test for presence or type. The readers
 * look a member up through achar and fall back to an empty or zero value, while integers outside
 * their range raise an exception. ler turns a body into JSON, and lerToken builds on it for the
 * login answer.
 */
#include "boleto/pix/PixJson.h"

#include "boleto/pix/PixExcecoes.h"

#include <limits>

namespace boleto::pixjson {

namespace {

// The pointer refers into objeto and is valid only while that object lives and is not changed.
const Json* achar(const Json& objeto, const char* nome)
{
    if (!objeto.is_object())
        return nullptr;
    const auto it = objeto.find(nome);
    return it == objeto.end() ? nullptr : &*it;
}

// A missing member gives 0, as does one jsonInteger finds no integer in. Out of range is an error
// rather than a wrapped number: 3000000000 read through inteiro throws.
long long inteiroEntre(const Json& objeto, const char* nome, long long minimo, long long maximo)
{
    const Json* v = achar(objeto, nome);
    try {
        return v ? platform::net::jsonInteger(*v, nome, minimo, maximo).value_or(0) : 0;
    } catch (const platform::net::JsonNumberOutOfRange& e) {
        throw EACBrPixException(QString::fromUtf8(e.what()));
    }
}

} // namespace

QString texto(const Json& objeto, const char* nome)
{
    const Json* v = achar(objeto, nome);
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return QString::fromStdString(v->get<std::string>());
    // Other types come back as their JSON text, so the number 5 reads as "5".
    return QString::fromStdString(v->dump());
}

int inteiro(const Json& objeto, const char* nome)
{
    return int(inteiroEntre(objeto, nome, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long long inteiroLongo(const Json& objeto, const char* nome)
{
    return inteiroEntre(objeto, nome, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
}

double valor(const Json& objeto, const char* nome)
{
    const Json* v = achar(objeto, nome);
    if (!v)
        return 0;
    if (v->is_number())
        return v->get<double>();
    // The text needs a decimal point: "10.50" gives 10.5, while "10,50" does not convert and gives
    // 0.
    return v->is_string() ? QString::fromStdString(v->get<std::string>()).toDouble() : 0;
}

QDateTime dataHora(const Json& objeto, const char* nome)
{
    return platform::net::parseIsoDateTimeUtc(texto(objeto, nome));
}

// Returns a reference into objeto or to a shared empty object, so never pass a temporary. A member
// of an unexpected type is returned as it is, which is why callers expecting a list test
// is_array().
const Json& membro(const Json& objeto, const char* nome)
{
    static const Json vazio = Json::object();
    const Json* v = achar(objeto, nome);
    return v ? *v : vazio;
}

Json ler(const std::string& corpo)
{
    try {
        return platform::net::parseJson(corpo);
    } catch (const Json::exception& e) {
        throw EACBrPixException(QStringLiteral("Resposta JSON inválida: %1").arg(QString::fromUtf8(e.what())));
    } catch (const platform::net::JsonTooDeep& e) {
        throw EACBrPixException(QStringLiteral("Resposta JSON inválida: %1").arg(QString::fromUtf8(e.what())));
    }
}

TokenAcesso lerToken(const std::string& corpo)
{
    const Json json = ler(corpo);
    // An expiry of more than a century is no expiry the clock can add.
    constexpr long long kSegundosMaximos = 100LL * 366 * 24 * 3600;
    return {texto(json, "access_token"), texto(json, "refresh_token"),
            inteiroEntre(json, "expires_in", std::numeric_limits<long long>::min(), kSegundosMaximos)};
}

} // namespace boleto::pixjson
