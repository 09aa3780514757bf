#pragma once
// The remittance and return files of the banks that exchange them with the collection: 341 and 653 in
// the 400-position layout they share, 104 in 240 and 400 positions. The banks' entries in the registry
// call these; each is also callable on its own.
#include "boleto/TgbCobranca.h"
#include "boleto/arquivos/DestinoRemessa.h"
#include "boleto/arquivos/LinhasRetorno.h"

#include <QString>

namespace boleto::arquivos {

// Banks 341 and 653: the same file, with the bank's code and name.
bool remessa400Itau(const QString& codigo, const QString& nome, TgbCobranca& cobranca, DestinoRemessa remessa);
bool retorno400Itau(const QString& codigo, const QString& nome, TgbCobranca& cobranca, const LinhasRetorno& retorno);

// Bank 104: the collection's layout chooses the remittance (no file for laOutro); the first line's length
// chooses the return reader.
bool remessaCaixa(TgbCobranca& cobranca, DestinoRemessa remessa);
bool remessa240Caixa(TgbCobranca& cobranca, DestinoRemessa remessa);
bool remessa400Caixa(TgbCobranca& cobranca, DestinoRemessa remessa);
bool retornoCaixa(TgbCobranca& cobranca, const LinhasRetorno& retorno);
bool retorno240Caixa(TgbCobranca& cobranca, const LinhasRetorno& retorno);
bool retorno400Caixa(TgbCobranca& cobranca, const LinhasRetorno& retorno);

} // namespace boleto::arquivos
