/*
 * Holds the steps that the banks' 240- and 400-position layouts have in common. For a remittance,
 * the first title supplies the header, the checks refuse a title by raising, and the records go
 * out through registro and registroEmPartes, which demand that the fields follow each other
 * without a gap. For a return, iniciarRetorno comes first, then the header check, then the
 * details, whose amounts lerValores400 reads. No state is kept between calls: the texts built for
 * a title go into a buffer that the caller owns.
 */
#include "boleto/arquivos/Cnab.h"

#include "boleto/Tipos.h"
#include "boleto/arquivos/Registro.h"

#include <algorithm>
#include <memory>

namespace boleto::arquivos {

QString inscricao400(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

QString inscricaoCedente240(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    default: return QStringLiteral("3");
    }
}

// Differs from inscricaoCedente240 only in the code for any other kind, so the two can't stand in
// for each other.
QString inscricaoSacado240(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    default: return QStringLiteral("9");
    }
}

// igual compares the whole field, length included, so a two-position field holding "1" and a blank
// matches neither spelling and reads as tiOutro.
TTipoInscricao inscricaoLida(const LeitorRegistro& r, int inicio, int fim)
{
    if (r.igual(inicio, fim, QLatin1StringView("01")) || r.igual(inicio, fim, QLatin1StringView("1")))
        return tiPessoaFisica;
    if (r.igual(inicio, fim, QLatin1StringView("02")) || r.igual(inicio, fim, QLatin1StringView("2")))
        return tiPessoaJuridica;
    return tiOutro;
}

const QString& enderecoSacado(const TgbTitulo& titulo, QString& texto)
{
    // The 2 is for the two blanks, written even around an empty part: "Rua A", "10" and no
    // complement take 5 + 2 + 0 + 2 = 9 characters, the last one a blank. The size must match the
    // copies below exactly, since they write through a bare pointer.
    const TgbEndereco& e = titulo.Sacado.Endereco;
    // Sized once and copied into: one call into the text instead of one for each part.
    texto.resize(e.Rua.size() + e.Numero.size() + e.Complemento.size() + 2); // keeps its room
    QChar* out = texto.data();
    const auto copiar = [&out](const QString& parte) {
        std::copy_n(parte.constData(), parte.size(), out);
        out += parte.size();
    };
    copiar(e.Rua);
    *out++ = u' ';
    copiar(e.Numero);
    *out++ = u' ';
    copiar(e.Complemento);
    return texto;
}

namespace {

// The lines that hold the field, which may straddle two.
template <class T>
void trazer(const T& campo)
{
    __builtin_prefetch(&campo);
    __builtin_prefetch(reinterpret_cast<const char*>(&campo) + sizeof(T) - 1);
}

} // namespace

void trazerCampos(const TgbTitulo& titulo)
{
    const TgbCedente& ced = titulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    const TgbPessoa& sacado = titulo.Sacado;
    const TgbEndereco& e = sacado.Endereco;
    trazer(titulo.TipoOcorrencia);
    trazer(ced.TipoInscricao);
    // These are the addresses of the QString objects, not of their characters; trazerTextos
    // follows the pointers inside them.
    for (const QString* texto :
         {&ced.NumeroCPFCGC, &conta.Banco.Codigo(), &conta.CodigoAgencia, &conta.NumeroConta, &conta.DigitoConta,
          &titulo.SeuNumero, &titulo.NossoNumero, &titulo.Carteira, &sacado.NumeroCPFCGC, &sacado.Nome, &e.Rua,
          &e.Numero, &e.Complemento, &e.Bairro, &e.Cidade, &e.Estado.text(), &e.CEP.text()})
        trazer(*texto);
    trazer(sacado.TipoInscricao);
    trazer(titulo.DataDocumento);
    trazer(titulo.DataVencimento);
    trazer(titulo.ValorDocumento);
    trazer(titulo.Instrucoes);
}

void trazerTextos(const TgbTitulo& titulo)
{
    const TgbPessoa& sacado = titulo.Sacado;
    const TgbEndereco& e = sacado.Endereco;
    // constData reads the QString object itself, so this would wait on memory if trazerCampos had
    // not fetched the object earlier.
    for (const QString* texto : {&titulo.SeuNumero, &titulo.NossoNumero, &sacado.NumeroCPFCGC, &sacado.Nome, &e.Rua,
                                 &e.Numero, &e.Complemento, &e.Bairro, &e.Cidade})
        __builtin_prefetch(texto->constData());
}

const QString& linhasJuntas(const QStringList& linhas, QString& texto)
{
    texto.resize(0);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // The separator goes before every line but the first, so "A" and "B" give "A", CR LF, "B"
        // with no line end after it, and an empty list gives an empty text.
        if (i > 0)
            texto.append(u"\r\n");
        texto.append(QStringView(linhas[i]));
    }
    return texto;
}

const TgbTitulo& primeiroTitulo(const TgbCobranca& cobranca)
{
    if (cobranca.Titulos.Count() == 0)
        raise(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    return cobranca.Titulos.GetItem(0);
}

void conferirBanco400(const TgbTitulo& titulo, const QString& codigo, const QString& nome)
{
    if (bancoDoTitulo(titulo) != codigo)
        raise(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigo, nome));
}

void ocorrenciaInvalida(const TgbTitulo& titulo)
{
    recusarTitulo(QStringLiteral("Ocorrência inválida em remessa"), titulo);
}

void recusarTitulo(const QString& motivo, const TgbTitulo& titulo)
{
    // One arg call with all three texts fills the places in a single pass, so a "%2" inside motivo
    // or a number is left as it stands.
    raise(QStringLiteral("%1 - Nosso número: %2 / Seu número: %3").arg(motivo, titulo.NossoNumero, titulo.SeuNumero));
}

void iniciarRetorno(TgbCobranca& cobranca, const LinhasRetorno& retorno)
{
    // Emptied before the check, so a refused return doesn't leave the titles of an earlier one in
    // the collection.
    cobranca.Titulos.Clear();
    if (retorno.isEmpty())
        raise(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void conferirCabecalho400(const TgbCobranca& cobranca, const LeitorRegistro& cabecalho, const QString& complemento,
                          const QString& codigo, const QString& nome)
{
    // The layout is checked before the bank, as positions 77-79 mean a bank code only in this kind
    // of file. A line shorter than 19 characters fails here too.
    if (!cabecalho.igual(1, 19, QLatin1StringView("02RETORNO01COBRANCA")))
        raise(cobranca.NomeArquivo + complemento);
    if (cabecalho.texto(77, 79) != codigo)
        retornoDeOutroBanco(codigo, nome);
}

void retornoDeOutroBanco(const QString& codigo, const QString& nome)
{
    raise(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nome));
}

void cabecalho400(DestinoRemessa remessa, const TgbCobranca& cobranca, const QString& nomeBanco,
                  std::initializer_list<Campo> conta, std::initializer_list<Campo> fim)
{
    // Taken before anything is written: an empty collection raises here and no header goes out.
    const TgbTitulo& primeiro = primeiroTitulo(cobranca);
    const TgbCedente& cedente = primeiro.Cedente;
    // conta must cover exactly 31-46 and fim exactly 101-400; registroEmPartes throws
    // std::logic_error on a gap, an overlap or a short record.
    registroEmPartes(remessa, 400,
                     {
                         {
                             {1, 11, u"01REMESSA01"},
                             {12, 26, esq(QStringLiteral("COBRANCA"))},
                             {27, 30, num(cedente.ContaBancaria.CodigoAgencia)},
                         },
                         conta,
                         {
                             {47, 76, esq(cedente.Nome)},
                             {77, 79, num(bancoDoTitulo(primeiro))},
                             {80, 94, esq(nomeBanco)},
                             {95, 100, ddmmyy(cobranca.DataArquivo)},
                         },
                         fim,
                     });
}

// The header is record 1 and the details start at 2, so 10 details end at 11 and the trailer is
// 12, titulos + 2. This holds only if titulos counts the detail records written.
void trailer400(DestinoRemessa remessa, int titulos)
{
    registro(remessa, 400,
             {
                 {1, 1, u"9"},
                 {2, 394, brancos()},
                 {395, 400, inteiro(titulos + 2)},
             });
}

// Each field is 13 digits of whole cents: "0000000012345" is 123.45. Anything else throws
// ErroConversao, and lerDetalhes400 then drops the title half read. Only 280-292 may have blanks
// around its digits, though not blanks alone.
void lerValores400(const LeitorRegistro& r, TgbTitulo& t)
{
    t.ValorDocumento = r.valor(153, 165);
    t.ValorDespesaCobranca = r.valor(176, 188);
    t.ValorIOF = r.valor(215, 227);
    t.ValorAbatimento = r.valor(228, 240);
    t.ValorDesconto = r.valor(241, 253);
    t.ValorMoraJuros = r.valor(267, 279);
    t.ValorOutrosCreditos = r.valor(280, 292, true);
}

} // namespace boleto::arquivos
