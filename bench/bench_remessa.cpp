// Remittance files: the 240- and 400-position files of 100,000 titles written through the collection,
// against writing as many lines of the same length with a plain buffered write.
#include "boleto/RegistraBancos.h"
#include "boleto/TgbCobranca.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace boleto;

namespace {

constexpr int kTitulos = 100000;

// The same titles go into both collections, which differ only in layout and file name. The folder
// is declared first so that it is destroyed last, after the collections whose files lie in it.
struct Remessas {
    QTemporaryDir pasta;
    TgbCobranca c240;
    TgbCobranca c400;

    Remessas()
    {
        RegistraBancos();
        for (TgbCobranca* c : {&c240, &c400}) {
            c->LayoutArquivo = c == &c240 ? laCNAB240 : laCNAB400;
            c->NomeArquivo =
                QDir(pasta.path()).filePath(c == &c240 ? QStringLiteral("r240.rem") : QStringLiteral("r400.rem"));
            c->DataArquivo = TDateTime::fromDate(QDate(2025, 3, 14));
            c->NumeroArquivo = 1;
        }
        // One title serves as a template: the fields set here stay the same throughout, and the
        // loop below overwrites only those that vary before adding it to both collections.
        TgbTitulo t;
        TgbCedente& ced = t.Cedente;
        ced.ContaBancaria.Banco.setCodigo(QStringLiteral("104"));
        ced.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
        ced.ContaBancaria.NumeroConta = QStringLiteral("12345");
        ced.ContaBancaria.DigitoConta = QStringLiteral("7");
        ced.TipoInscricao = tiPessoaJuridica;
        ced.NumeroCPFCGC = QStringLiteral("12345678000195");
        ced.Nome = QStringLiteral("Frigorífico São João Ltda");
        ced.CodigoCedente = QStringLiteral("123456");
        t.Carteira = QStringLiteral("1");
        t.EspecieDocumento = edDuplicataMercantil;
        t.DataDocumento = TDateTime::fromDate(QDate(2025, 3, 10));
        t.Sacado.TipoInscricao = tiPessoaFisica;
        t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
        t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
        t.Sacado.Endereco.CEP = QStringLiteral("01001000");
        t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
        t.Sacado.Endereco.Estado = QStringLiteral("SP");
        // For i = 99,999 this gives "NF-100000", a due date of 10 April 2025 (99,999 % 90 = 9), a
        // value of 1,099.99 and house number 1999.
        for (int i = 0; i < kTitulos; ++i) {
            t.NossoNumero = QString::number(i + 1);
            t.SeuNumero = QStringLiteral("NF-%1").arg(i + 1);
            t.NumeroDocumento = t.SeuNumero;
            t.DataVencimento = TDateTime::fromDate(QDate(2025, 4, 1).addDays(i % 90));
            t.ValorDocumento = Currency::fromCents(10000 + i);
            // The LL constant makes the sum 64-bit, as it does not fit in 32 bits; it has eleven
            // digits for each i, the length of a CPF.
            t.Sacado.NumeroCPFCGC = QString::number(10000000000LL + i);
            t.Sacado.Nome = QStringLiteral("Cliente número %1").arg(i);
            t.Sacado.Endereco.Numero = QString::number(i % 2000);
            c240.Titulos.Add(t);
            c400.Titulos.Add(t);
        }
    }
};

// Built on the first call, which the benchmarks make before their timed loop, so filling in the
// titles is not measured.
Remessas& remessas()
{
    static Remessas instance;
    return instance;
}

void remessa(benchmark::State& state, TgbCobranca& c)
{
    for (auto _ : state)
        if (!c.GerarRemessa())
            state.SkipWithError("no file");
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// As many lines of the same length, each followed by CR LF, through a buffered stdio file.
void escritaSimples(benchmark::State& state, int linhas, int largura)
{
    const std::string caminho = QDir(remessas().pasta.path()).filePath(QStringLiteral("raw.txt")).toStdString();
    const std::string linha = std::string(std::size_t(largura), '0') + "\r\n";
    for (auto _ : state) {
        // Mode "wb" truncates the file, so each iteration writes the full size anew, and it keeps
        // CR LF untouched on platforms that translate line ends.
        std::FILE* f = std::fopen(caminho.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot write");
            break;
        }
        for (int i = 0; i < linhas; ++i)
            std::fwrite(linha.data(), 1, linha.size(), f);
        // Closing flushes what stdio still buffers, so it belongs inside the timed loop.
        std::fclose(f);
    }
    // Titles are counted here too, not lines, so that the items per second of both sides compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

void BM_Remessa240(benchmark::State& state) { remessa(state, remessas().c240); }
void BM_Remessa400(benchmark::State& state) { remessa(state, remessas().c400); }
// Two lines a title and four more: 200,004 lines of 242 bytes, CR LF included.
void BM_RawWrite240(benchmark::State& state) { escritaSimples(state, 2 * kTitulos + 4, 240); }
// One line a title and two more: 100,002 lines of 402 bytes, CR LF included.
void BM_RawWrite400(benchmark::State& state) { escritaSimples(state, kTitulos + 2, 400); }

// Both sides write to the disk, whose flushing of the runs before makes single runs of either jump: the
// ratio takes the median of a few.
constexpr int kRepeticoes = 5;
BENCHMARK(BM_Remessa240)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticoes);
BENCHMARK(BM_RawWrite240)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticoes);
BENCHMARK(BM_Remessa400)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticoes);
BENCHMARK(BM_RawWrite400)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticoes);

} // namespace
