/*
 * Keeps a table from bank code to operations and sends the bank-dependent steps through it. A
 * dispatch function takes the code from the title's account or from its caller, finds the entry,
 * checks that the wanted operation is filled and calls it. A missing entry or operation raises a
 * message with the code, except for the slip texts, where the result is empty. The table has to be
 * filled before the first dispatch, and a temporary entry changes it for every caller.
 */
#include "boleto/RegistroBancos.h"

#include "boleto/Rotinas.h"
#include "boleto/TgbTitulo.h"

#include <QHash>

namespace boleto {

namespace {

// The banks under their three-digit codes: the class name is "TgbBanco" and the code, so two codes
// name the same class exactly when they are the same text.
QHash<QString, OperacoesBanco>& registro()
{
    // Built on the first call, so an entry can be registered at any point of start-up. Nothing
    // here locks it: registering must not overlap a lookup on another thread.
    static QHash<QString, OperacoesBanco> bancos;
    return bancos;
}

QString codigo3(const QString& codigo) { return Formatar(codigo, 3, kDireita, u'0'); }

QString codigoConta(const TgbTitulo& titulo) { return titulo.Cedente.ContaBancaria.Banco.Codigo(); }

// Being noreturn, it lets callers use the pointer or iterator right after their check.
[[noreturn]] void falta(const char* mensagem, const QString& codigo) { raise(QString::fromUtf8(mensagem).arg(codigo)); }

// The title's bank, or the barcode's message for a bank without slips.
const OperacoesBanco& bancoDoBoleto(const TgbTitulo& titulo)
{
    const OperacoesBanco* banco = localizarBanco(codigoConta(titulo));
    if (!banco)
        falta("Os boletos para o banco %1 não estão disponíveis", codigoBancoBoleto(codigoConta(titulo)));
    return *banco;
}

// The bank of a file under the code as given: a return file's code is taken as it stands in the file.
const OperacoesBanco& bancoDosArquivos(const QString& codigo)
{
    // There is no padding here, so "1" does not find "001". GerarRemessa pads its code before the
    // call; LerRetorno does not.
    const auto it = registro().constFind(codigo);
    if (it == registro().cend())
        falta("Processamento de arquivos remessa / retorno para o banco %1 não está disponível", TextoVisivel(codigo));
    return it.value();
}

} // namespace

void registrarBanco(const QString& codigo, OperacoesBanco operacoes)
{
    registro().insert(codigo3(codigo), std::move(operacoes));
}

const OperacoesBanco* localizarBanco(const QString& codigo)
{
    const auto it = registro().constFind(codigo3(codigo));
    // The pointer leads into the table, and a later insert or removal may invalidate it: use it at
    // once or copy the entry.
    return it == registro().cend() ? nullptr : &it.value();
}

int bancosRegistrados() { return int(registro().size()); }

BancoTemporario::BancoTemporario(const QString& codigo, OperacoesBanco operacoes) : codigo_(codigo)
{
    if (const OperacoesBanco* atual = localizarBanco(codigo)) {
        havia_ = true;
        // A copy is needed because the registration below overwrites this very entry.
        anterior_ = *atual;
    }
    registrarBanco(codigo, std::move(operacoes));
}

// Objects for the same code must end in reverse order of creation: the second one restores the
// first one's entry, and then the first restores the original.
BancoTemporario::~BancoTemporario()
{
    if (havia_)
        registrarBanco(codigo_, std::move(anterior_));
    else
        registro().remove(codigo3(codigo_));
}

QString codigoBancoBoleto(const QString& codigoConta)
{
    // "1" gives "001" and "229" gives "237"; other codes are only fitted to three digits. The
    // dispatch looks banks up by the account's code without this change.
    const QString codigo = codigo3(codigoConta);
    return codigo == QLatin1String("229") ? QStringLiteral("237") : codigo;
}

namespace despacho {

QString GetNomeBanco(const QString& codigoConta)
{
    const OperacoesBanco* banco = localizarBanco(codigoConta);
    if (!banco)
        falta("O banco %1 não está disponível", codigo3(codigoConta));
    if (!banco->GetNomeBanco)
        falta("O nome do banco %1 não está disponível", codigo3(codigoConta));
    return banco->GetNomeBanco();
}

QString GetCampoLivreCodigoBarra(const TgbTitulo& titulo)
{
    const OperacoesBanco& banco = bancoDoBoleto(titulo);
    // Calling an empty std::function would throw bad_function_call, so it is tested first to raise
    // a message that names the bank.
    if (!banco.GetCampoLivreCodigoBarra)
        falta("A geração de código de barras para títulos do banco %1 não está disponível",
              codigoBancoBoleto(codigoConta(titulo)));
    return banco.GetCampoLivreCodigoBarra(titulo);
}

QString CalcularDigitoNossoNumero(const TgbTitulo& titulo)
{
    const OperacoesBanco& banco = bancoDoBoleto(titulo);
    if (!banco.CalcularDigitoNossoNumero)
        falta("O cálculo do dígito do nosso número para o banco %1 não está disponível",
              codigoBancoBoleto(codigoConta(titulo)));
    return banco.CalcularDigitoNossoNumero(titulo);
}

std::optional<TextosBoleto> FormatarBoleto(const TgbTitulo& titulo, const TextosBoleto& textos)
{
    const OperacoesBanco* banco = localizarBanco(codigoConta(titulo));
    if (!banco || !banco->FormatarBoleto)
        return std::nullopt;
    return banco->FormatarBoleto(titulo, textos);
}

bool GerarRemessa(const QString& codigo, TgbCobranca& cobranca, arquivos::DestinoRemessa remessa)
{
    const OperacoesBanco& banco = bancoDosArquivos(codigo3(codigo));
    if (!banco.GerarRemessa)
        falta("A geração de arquivo remessa para o banco %1 não está disponível", codigo3(codigo));
    return banco.GerarRemessa(cobranca, remessa);
}

bool LerRetorno(const QString& codigo, TgbCobranca& cobranca, const arquivos::LinhasRetorno& retorno)
{
    const OperacoesBanco& banco = bancoDosArquivos(codigo);
    if (!banco.LerRetorno)
        falta("O processamento de arquivo retorno do banco %1 não está disponível", codigo);
    return banco.LerRetorno(cobranca, retorno);
}

} // namespace despacho

} // namespace boleto
