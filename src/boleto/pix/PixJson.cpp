#include "boleto/pix/PixJson.h"

#include "boleto/pix/PixExcecoes.h"

namespace boleto::pixjson {

namespace {

const Json* achar(const Json& objeto, const char* nome)
{
    if (!objeto.is_object())
        return nullptr;
    const auto it = objeto.find(nome);
    return it == objeto.end() ? nullptr : &*it;
}

} // namespace

QString texto(const Json& objeto, const char* nome)
{
    const Json* v = achar(objeto, nome);
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return QString::fromStdString(v->get<std::string>());
    return QString::fromStdString(v->dump());
}

long long inteiro(const Json& objeto, const char* nome)
{
    const Json* v = achar(objeto, nome);
    return v ? platform::net::jsonInteger(*v).value_or(0) : 0;
}

double valor(const Json& objeto, const char* nome)
{
    const Json* v = achar(objeto, nome);
    if (!v)
        return 0;
    if (v->is_number())
        return v->get<double>();
    return v->is_string() ? QString::fromStdString(v->get<std::string>()).toDouble() : 0;
}

QDateTime dataHora(const Json& objeto, const char* nome)
{
    return platform::net::parseIsoDateTimeUtc(texto(objeto, nome));
}

const Json& membro(const Json& objeto, const char* nome)
{
    static const Json vazio = Json::object();
    const Json* v = achar(objeto, nome);
    return v ? *v : vazio;
}

Json ler(const std::string& corpo)
{
    try {
        return Json::parse(corpo);
    } catch (const Json::exception& e) {
        throw EACBrPixException(QStringLiteral("Resposta JSON inválida: %1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace boleto::pixjson
