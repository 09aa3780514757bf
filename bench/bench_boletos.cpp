// Slips: 200 titles each written to its PDF file through GerarPDF (a form filled, laid out and drawn by
// QPdfWriter for each), against writing the same files' bytes with a plain buffered write. The ratio is
// for information: it has no target.
#include "boleto/RegistraBancos.h"
#include "boleto/TgbTitulo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using namespace boleto;

namespace {

constexpr int kBoletos = 200;

TDateTime dia(int d, int m, int a) { return TDateTime::fromDate(QDate(a, m, d)); }

struct Boletos {
    QTemporaryDir pasta; // where GerarPDF writes (the temporary folder while it runs)
    QTemporaryDir copias;
    TgbTitulo titulo;
    std::vector<QByteArray> pdfs; // of the last run, for the bare write

    Boletos()
    {
        RegistraBancos();
        TgbCedente& ced = titulo.Cedente;
        TgbContaBancaria& conta = ced.ContaBancaria;
        conta.Banco.setCodigo(QStringLiteral("104"));
        conta.CodigoAgencia = QStringLiteral("0057");
        conta.NumeroConta = QStringLiteral("12345");
        conta.DigitoConta = QStringLiteral("1");
        ced.Nome = QStringLiteral("Frigorífico Exemplo Ltda");
        ced.NumeroCPFCGC = QStringLiteral("12345678000195");
        ced.CodigoCedente = QStringLiteral("123456");
        ced.Endereco.Rua = QStringLiteral("Rua do Frigorífico");
        ced.Endereco.Numero = QStringLiteral("10");
        ced.Endereco.CEP = QStringLiteral("78000000");
        ced.Endereco.Cidade = QStringLiteral("Cuiabá");
        ced.Endereco.Estado = QStringLiteral("MT");
        titulo.Sacado.Nome = QStringLiteral("Açougue São João");
        titulo.Sacado.TipoInscricao = tiPessoaFisica;
        titulo.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
        titulo.Sacado.Endereco.Rua = QStringLiteral("Rua das Acácias");
        titulo.Sacado.Endereco.Numero = QStringLiteral("15");
        titulo.Sacado.Endereco.Cidade = QStringLiteral("Várzea Grande");
        titulo.Sacado.Endereco.Estado = QStringLiteral("MT");
        titulo.Sacado.Endereco.CEP = QStringLiteral("78110000");
        titulo.Carteira = QStringLiteral("1");
        titulo.DataDocumento = dia(10, 2, 2025);
        titulo.DataVencimento = dia(1, 3, 2025);
        titulo.ValorDocumento = Currency::fromCents(12345);
        qputenv("TMPDIR", QFile::encodeName(pasta.path()));
    }
};

Boletos& boletos()
{
    static Boletos instance;
    return instance;
}

void BM_BoletosPdf(benchmark::State& state)
{
    Boletos& b = boletos();
    QStringList mensagem;
    for (auto _ : state) {
        b.pdfs.clear();
        for (int i = 0; i < kBoletos; ++i) {
            b.titulo.NossoNumero = QString::number(10000000 + i);
            b.titulo.NumeroDocumento = QString::number(i + 1);
            const QString caminho = b.titulo.GerarPDF(QString(), QString(), mensagem);
            state.PauseTiming();
            QFile f(caminho);
            if (!f.open(QIODevice::ReadOnly)) {
                state.SkipWithError("no file");
                return;
            }
            b.pdfs.push_back(f.readAll());
            f.close();
            f.remove();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kBoletos);
}

// The bytes of the slips' files, each into a new file through a buffered stdio file.
void BM_RawWritePdf(benchmark::State& state)
{
    Boletos& b = boletos();
    if (b.pdfs.empty()) {
        state.SkipWithError("the slips did not run");
        return;
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < b.pdfs.size(); ++i) {
            const QByteArray caminho = QFile::encodeName(QDir(b.copias.path()).filePath(QString::number(i) + ".pdf"));
            std::FILE* f = std::fopen(caminho.constData(), "wb");
            if (!f) {
                state.SkipWithError("cannot write");
                return;
            }
            std::fwrite(b.pdfs[i].constData(), 1, std::size_t(b.pdfs[i].size()), f);
            std::fclose(f);
        }
        state.PauseTiming();
        for (std::size_t i = 0; i < b.pdfs.size(); ++i)
            QFile::remove(QDir(b.copias.path()).filePath(QString::number(i) + ".pdf"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBoletos);
}

// Both sides share the machine with whatever else runs, and a single run of either jumps: the ratio takes
// the median of a few runs of each.
constexpr int kRepeticoes = 5;
BENCHMARK(BM_BoletosPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepeticoes);
BENCHMARK(BM_RawWritePdf)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticoes);

} // namespace
