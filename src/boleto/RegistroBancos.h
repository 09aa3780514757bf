#pragma once
// The bank registry: one entry per bank, kept under the name "TgbBanco" plus the bank's three-digit code,
// with the bank's operations under their names. The module's start-up fills it (RegistraBancos); every
// bank-dependent step of the engine goes through the dispatch below, which names what is missing.
#include "boleto/arquivos/DestinoRemessa.h"
#include "boleto/arquivos/LinhasRetorno.h"

#include <QString>

#include <functional>
#include <optional>

namespace boleto {

class TgbTitulo;
class TgbCobranca;

// The slip's texts that each bank writes in its own way.
struct TextosBoleto {
    QString AgenciaCodigoCedente;
    QString NossoNumero;
    QString Carteira;
    QString EspecieDocumento;
    QString UsoBanco;
};

// A bank's operations; an empty one is an operation the bank does not offer.
struct OperacoesBanco {
    std::function<QString()> GetNomeBanco;
    // The barcode's 25-digit free field.
    std::function<QString(const TgbTitulo& ATitulo)> GetCampoLivreCodigoBarra;
    std::function<QString(const TgbTitulo& ATitulo)> CalcularDigitoNossoNumero;
    // The slip texts of the title; a text the bank does not write keeps the value it is given.
    std::function<TextosBoleto(const TgbTitulo& ATitulo, TextosBoleto ATextos)> FormatarBoleto;
    // Writes the remittance file's lines; true when a file was produced.
    std::function<bool(TgbCobranca& ACobranca, arquivos::DestinoRemessa Remessa)> GerarRemessa;
    // Reads the return file's lines into the collection's titles.
    std::function<bool(TgbCobranca& ACobranca, const arquivos::LinhasRetorno& Retorno)> LerRetorno;
};

// Enters (or replaces) the bank of the code ("1" and "001" are the same bank).
void registrarBanco(const QString& codigo, OperacoesBanco operacoes);
// The bank of the code, null when none is registered under it.
const OperacoesBanco* localizarBanco(const QString& codigo);
// How many banks are registered.
int bancosRegistrados();

// Puts an entry in place of the code's for its own lifetime and restores what was there.
class BancoTemporario {
public:
    BancoTemporario(const QString& codigo, OperacoesBanco operacoes);
    ~BancoTemporario();
    BancoTemporario(const BancoTemporario&) = delete;
    BancoTemporario& operator=(const BancoTemporario&) = delete;

private:
    QString codigo_;
    bool havia_ = false;
    OperacoesBanco anterior_;
};

// The code a title's barcode and messages carry: the account's code in three digits, 229 written as 237.
QString codigoBancoBoleto(const QString& codigoConta);

// The dispatch: finds the bank, calls the operation, and raises the engine's message naming the bank
// when the bank or the operation is missing.
namespace despacho {

QString GetNomeBanco(const QString& codigoConta);
QString GetCampoLivreCodigoBarra(const TgbTitulo& titulo);
QString CalcularDigitoNossoNumero(const TgbTitulo& titulo);
// A missing bank or operation skips the step: nothing, and the caller keeps its texts.
std::optional<TextosBoleto> FormatarBoleto(const TgbTitulo& titulo, const TextosBoleto& textos);
// codigo: the first title's bank for a remittance (fitted to three digits), the three characters read
// from the file for a return (taken as they stand).
bool GerarRemessa(const QString& codigo, TgbCobranca& cobranca, arquivos::DestinoRemessa remessa);
bool LerRetorno(const QString& codigo, TgbCobranca& cobranca, const arquivos::LinhasRetorno& retorno);

} // namespace despacho

} // namespace boleto
