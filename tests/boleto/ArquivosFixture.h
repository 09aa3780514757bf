#pragma once
// What the tests of the bank files share: the hand-made return files, a scratch folder, the bytes of a
// written file, records spelt out position by position, and a title with every field a file writes.
#include "BoletoFixture.h"

#include "boleto/TgbCobranca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

namespace boleto_test {

// A hand-made return file of tests/boleto/retornos.
inline QString retorno(const char* nome)
{
    return QStringLiteral(ROMANEIO_SOURCE_DIR "/tests/boleto/retornos/") + QString::fromUtf8(nome);
}

inline QByteArray bytes(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void gravar(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// The lines of a hand-made file, as text.
inline QStringList linhasDe(const char* nome)
{
    QStringList linhas = QString::fromLatin1(bytes(retorno(nome))).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

inline QByteArray juntar(const QStringList& linhas)
{
    QByteArray out;
    for (const QString& l : linhas)
        out += l.toLatin1() + "\r\n";
    return out;
}

// A record of blanks with each text at its first position.
inline QString posicionado(int largura, std::initializer_list<std::pair<int, const char*>> campos)
{
    QString linha(largura, u' ');
    for (const auto& [inicio, texto] : campos) {
        const QString t = QString::fromUtf8(texto);
        linha.replace(inicio - 1, t.size(), t);
    }
    return linha;
}

// A title of the bank with payee, payer and amounts filled.
inline void preencher(boleto::TgbTitulo& t, const QString& banco)
{
    using namespace boleto;
    TgbCedente& ced = t.Cedente;
    TgbContaBancaria& conta = ced.ContaBancaria;
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("0057");
    conta.DigitoAgencia = QStringLiteral("3");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("7");
    ced.TipoInscricao = tiPessoaJuridica;
    ced.NumeroCPFCGC = QStringLiteral("12345678000195");
    ced.Nome = QStringLiteral("Frigorífico Açougue São João Ltda");
    ced.CodigoCedente = QStringLiteral("123456");
    t.SeuNumero = QStringLiteral("NF-1001");
    t.NossoNumero = QStringLiteral("12345678");
    t.NumeroDocumento = QStringLiteral("1001");
    t.Carteira = QStringLiteral("109");
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = dia(10, 3, 2025);
    t.DataVencimento = dia(10, 4, 2025);
    t.ValorDocumento = Currency::fromCents(123456);
    TgbPessoa& sac = t.Sacado;
    sac.TipoInscricao = tiPessoaFisica;
    sac.NumeroCPFCGC = QStringLiteral("12345678909");
    sac.Nome = QStringLiteral("José da Silva");
    sac.Endereco.Rua = QStringLiteral("Rua das Flores");
    sac.Endereco.Numero = QStringLiteral("12");
    sac.Endereco.Complemento = QStringLiteral("ap 3");
    sac.Endereco.Bairro = QStringLiteral("Centro");
    sac.Endereco.CEP = QStringLiteral("01001");
    sac.Endereco.Cidade = QStringLiteral("São Paulo");
    sac.Endereco.Estado = QStringLiteral("SP");
}

// The banks registered and a scratch folder for the files.
class ComArquivos : public ComBancos {
protected:
    QTemporaryDir pasta;
    QString caminho(const char* nome) const { return QDir(pasta.path()).filePath(QString::fromUtf8(nome)); }
};

} // namespace boleto_test
