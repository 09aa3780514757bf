#pragma once
// Small readers of the PIX API's JSON: a missing or mistyped member reads as empty, as the API leaves
// optional members out; a number too large for its member is refused (EACBrPixException naming it).
#include "platform/net/JsonText.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace boleto::pixjson {

using platform::net::Json;

QString texto(const Json& objeto, const char* nome);
int inteiro(const Json& objeto, const char* nome);
long long inteiroLongo(const Json& objeto, const char* nome);
// An amount written as text ("10.50") or as a number.
double valor(const Json& objeto, const char* nome);
QDateTime dataHora(const Json& objeto, const char* nome); // ISO 8601, in UTC
const Json& membro(const Json& objeto, const char* nome); // an empty object when missing

// The answer body as JSON, nested at most platform::net::kMaxJsonDepth deep; EACBrPixException
// ("Resposta JSON inválida: ...") when it is not.
Json ler(const std::string& corpo);

// The authorization server's token answer (OAuth2 client credentials).
struct TokenAcesso {
    QString token;          // "access_token"; empty when the answer has none
    QString refreshToken;   // "refresh_token"
    long long segundos = 0; // "expires_in"
};
// EACBrPixException when the answer is not JSON (ler) or its expiry is too large.
TokenAcesso lerToken(const std::string& corpo);

inline QString data(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace boleto::pixjson
