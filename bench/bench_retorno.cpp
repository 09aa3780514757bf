// Return files: the 240- and 400-position returns of 10,000 titles read through the collection, against
// reading the same file's lines into strings with a bare loop.
#include "boleto/RegistraBancos.h"
#include "boleto/TgbCobranca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

using namespace boleto;

namespace {

constexpr int kTitulos = 10000;

// A record of zeros with the given texts at their positions (counted from 1).
struct Linha {
    std::string texto;
    explicit Linha(int largura) : texto(std::size_t(largura), '0') {}
    // Overwrites as many characters as the value has, so the record keeps its length as long as
    // the value ends within it: em(8, "3") changes index 7 only. Returning the record lets the
    // fields be chained.
    Linha& em(int inicio, const std::string& valor)
    {
        texto.replace(std::size_t(inicio - 1), valor.size(), valor);
        return *this;
    }
};

// Pads with zeros on the left: numero(17, 8) gives "00000017". The value must not be negative or
// have more digits than the width, as the unsigned subtraction would wrap around.
std::string numero(long long valor, int largura)
{
    std::string s = std::to_string(valor);
    return std::string(std::size_t(largura) - s.size(), '0') + s;
}

// Pads with spaces on the right, under the same limit on length. Widths count bytes, so the names
// passed in are written without accents, one byte to a position.
std::string texto(const std::string& valor, int largura)
{
    return valor + std::string(std::size_t(largura) - valor.size(), ' ');
}

std::string arquivo240()
{
    std::string out;
    const auto add = [&](const Linha& l) { out += l.texto + "\r\n"; };
    add(Linha(240).em(1, "104").em(8, "0").em(18, "2").em(73, texto("Frigorifico Sao Joao Ltda", 30)).em(143, "2"));
    add(Linha(240).em(1, "104").em(8, "1").em(9, "T01").em(184, numero(17, 8)).em(192, "14032025"));
    // Each title is a T record followed at once by its U record, making 20,004 lines with the two
    // before and the two after. Position 16 gets "02" when i is a multiple of 3, for 3,334 titles,
    // and "06" for the rest.
    for (int i = 0; i < kTitulos; ++i) {
        add(Linha(240)
                .em(8, "3")
                .em(14, "T")
                .em(16, i % 3 ? "06" : "02")
                .em(47, numero(i + 1, 10))
                .em(59, texto("NF-" + std::to_string(i + 1), 11))
                .em(74, "01042025")
                .em(82, numero(10000 + i, 15))
                .em(133, "1")
                .em(134, numero(10000000000LL + i, 15))
                .em(149, texto("Cliente numero " + std::to_string(i), 40))
                .em(199, numero(250, 15))
                .em(214, texto("", 10)));
        add(Linha(240).em(8, "3").em(14, "U").em(18, numero(i % 100, 15)).em(146, "02042025"));
    }
    add(Linha(240).em(8, "5"));
    add(Linha(240).em(8, "9"));
    return out;
}

std::string arquivo400()
{
    std::string out;
    const auto add = [&](const Linha& l) { out += l.texto + "\r\n"; };
    add(Linha(400)
            .em(1, "02RETORNO01COBRANCA")
            .em(47, texto("Frigorifico Sao Joao Ltda", 30))
            .em(77, "104")
            .em(95, "140325")
            .em(390, numero(17, 5)));
    // One record a title here, so 10,002 lines in all.
    for (int i = 0; i < kTitulos; ++i)
        add(Linha(400)
                .em(1, "1")
                .em(2, "02")
                .em(38, texto("NF-" + std::to_string(i + 1), 25))
                .em(63, numero(i + 1, 10))
                .em(80, i % 3 ? "021" : "001")
                .em(153, numero(10000 + i, 13))
                .em(294, "020425")
                .em(325, texto("Cliente numero " + std::to_string(i), 30)));
    add(Linha(400).em(1, "9"));
    return out;
}

// The files are written once and then only read. The folder comes first among the members so that
// it outlives the collections.
struct Retornos {
    QTemporaryDir pasta;
    TgbCobranca c240;
    TgbCobranca c400;

    Retornos()
    {
        RegistraBancos();
        const std::pair<TgbCobranca*, std::string> arquivos[] = {{&c240, arquivo240()}, {&c400, arquivo400()}};
        for (const auto& [c, conteudo] : arquivos) {
            const QString nome = c == &c240 ? QStringLiteral("r240.ret") : QStringLiteral("r400.ret");
            c->NomeArquivo = QDir(pasta.path()).filePath(nome);
            // Closed by its destructor at the end of each pass, so the file is complete before any
            // benchmark reads it.
            QFile f(c->NomeArquivo);
            const qint64 tamanho = qint64(conteudo.size());
            if (!f.open(QIODevice::WriteOnly) || f.write(conteudo.data(), tamanho) != tamanho)
                throw std::runtime_error("cannot write the return file");
        }
    }
};

// Made on first use, before any timed loop starts. If the constructor throws, the static stays
// unset and the next call tries again.
Retornos& retornos()
{
    static Retornos instance;
    return instance;
}

void retorno(benchmark::State& state, TgbCobranca& c)
{
    for (auto _ : state)
        if (!c.LerRetorno() || c.Titulos.Count() != kTitulos)
            state.SkipWithError("not read");
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// The file read whole, then each line (CR LF ended) into a string of its own.
void leituraSimples(benchmark::State& state, const QString& caminho)
{
    for (auto _ : state) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read");
            break;
        }
        const QByteArray bytes = f.readAll();
        QStringList linhas;
        qsizetype inicio = 0;
        while (inicio < bytes.size()) {
            qsizetype fim = bytes.indexOf('\n', inicio);
            // A last line with no line feed runs to the end of the data.
            if (fim < 0)
                fim = bytes.size();
            // Leaves out the CR. The first line of the 240 file has its line feed at 241 and its
            // CR at 240, so n is 240 and the next line starts at 242. The fim > inicio test keeps
            // an empty line from looking at the byte before it.
            const qsizetype n = fim - inicio - (fim > inicio && bytes[fim - 1] == '\r' ? 1 : 0);
            linhas.append(QString::fromLatin1(bytes.constData() + inicio, n));
            inicio = fim + 1;
        }
        // Keeps the compiler from dropping the list as unused.
        benchmark::DoNotOptimize(linhas);
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

void BM_Retorno240(benchmark::State& state) { retorno(state, retornos().c240); }
void BM_Retorno400(benchmark::State& state) { retorno(state, retornos().c400); }
// Takes the path from the collection, so both sides read the very same file.
void BM_LineRead240(benchmark::State& state) { leituraSimples(state, retornos().c240.NomeArquivo); }
void BM_LineRead400(benchmark::State& state) { leituraSimples(state, retornos().c400.NomeArquivo); }

// Both sides warm up alike, so that neither is timed on the heap the benchmark before it left, and the
// ratio takes the median of a few runs of each.
constexpr double kAquecimento = 0.2; // seconds
constexpr int kRepeticoes = 5;
BENCHMARK(BM_Retorno240)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kAquecimento)->Repetitions(kRepeticoes);
BENCHMARK(BM_LineRead240)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kAquecimento)->Repetitions(kRepeticoes);
BENCHMARK(BM_Retorno400)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kAquecimento)->Repetitions(kRepeticoes);
BENCHMARK(BM_LineRead400)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kAquecimento)->Repetitions(kRepeticoes);

} // namespace
