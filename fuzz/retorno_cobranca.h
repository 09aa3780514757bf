/*
 * Takes one input through the return readers by two routes: a file that TgbCobranca reads by name,
 * and the lines read back from that file, handed to the bank dispatcher and then to two layout
 * readers. One Leituras runs them in order and keeps the first failure, so the readers after it
 * are skipped.
 */
#pragma once
// One input of the return-file fuzzing: the bytes as a return file read by the collection, and as lines
// given straight to the readers of banks 341, 653 and 104 (both layouts). Every reading must end in a
// result or in one of the readers' own messages (see Harness.h).
#include "Harness.h"

#include "boleto/RegistraBancos.h"
#include "boleto/RegistroBancos.h"
#include "boleto/TgbCobranca.h"
#include "boleto/arquivos/Arquivos.h"

#include "platform/net/CodePage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace fuzz_retorno {

// What a reader may answer with instead of a result.
inline bool mensagemEsperada(const QString& mensagem)
{
    // Anchored to the whole message, while the dot option lets .* cross line breaks that quoted
    // input can bring in.
    static const QRegularExpression esperadas(
        QStringLiteral("^(?:O retorno está vazio\\. Não há dados para processar"
                       "|.* não é um arquivo de retorno de cobrança(?: com layout CNAB(?:240|400|240 ou CNAB400))?"
                       "|Este não é um retorno de cobrança do banco \\d{3} - .+"
                       "|Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"
                       "|Este não é um lote de retorno de cobrança"
                       "|Tamanho de registro inválido: \\d+"
                       "|Tamanho de registro diferente de (?:240|400) bytes\\. Tamanho = \\d+ bytes"
                       "|Processamento de arquivos remessa / retorno para o banco .+ não está disponível"
                       "|Processamento de arquivo (?:retorno|remessa) não está disponível para o banco \\d{3} - .+"
                       "|Linha \\d+, posições \\d+-\\d+: '.*' não é (?:um número inteiro válido|um valor válido"
                       "|uma data válida))$"),
        QRegularExpression::DotMatchesEverythingOption);
    return esperadas.match(mensagem).hasMatch();
}

inline QString lerEntrada(const QByteArray& entrada)
{
    using namespace boleto;
    // The comma expression registers the banks once per process, on the first input and before any
    // reader runs.
    static const bool registrados = (RegistraBancos(), true);
    static QTemporaryDir pasta;
    (void)registrados;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("retorno.ret"));
    {
        // The inner scope closes the file, flushing it, before the readers open it by name.
        QFile arquivo(caminho);
        // Truncating keeps the tail of a longer earlier input out of this one, since the file name
        // is reused.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(entrada) != entrada.size())
            return QStringLiteral("cannot write ") + caminho;
    }

    fuzz::Leituras conferir([](const std::exception& e) { return mensagemEsperada(QString::fromUtf8(e.what())); });
    TgbCobranca cobranca;
    cobranca.NomeArquivo = caminho;
    conferir("TgbCobranca.LerRetorno", [&] {
        cobranca.LerRetorno();
        // Reached only when the reading succeeded; its exceptions are judged like the reader's
        // own.
        cobranca.GerarRelatorio();
    });
    QStringList linhas = platform::net::readAnsiLines(caminho);
    for (const char* banco : {"341", "653", "104"}) {
        conferir(banco, [&] {
            // A new collection for each bank, so nothing read for one carries over to the next.
            TgbCobranca c;
            despacho::LerRetorno(QString::fromLatin1(banco), c, linhas);
            c.GerarRelatorio();
        });
    }
    // Calls the layout reader directly, past the dispatcher, so lines in the other layout reach it
    // too.
    conferir("104/240", [&] {
        TgbCobranca c;
        arquivos::retorno240Caixa(c, linhas);
        c.GerarRelatorio();
    });
    conferir("104/400", [&] {
        TgbCobranca c;
        arquivos::retorno400Caixa(c, linhas);
        c.GerarRelatorio();
    });
    return conferir.falha();
}

} // namespace fuzz_retorno
