// Request envelopes: 10,000 AdicionarCarga envelopes of a filled load written to a file, against writing
// the same bytes with a plain buffered write.
#include "Cargas.h"

#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace platform::soap;

namespace {

constexpr int kEnvelopes = 10000;

// Every third member of the record present with a short value (about 4 KB for the load record); records
// `depth` levels deep, arrays of two items.
void fill(TRemotable& r, int depth)
{
    int n = 0;
    for (const RecordInfo* c = &r.recordInfo(); c; c = c->base)
        for (const MemberInfo& m : c->members) {
            if (n++ % 3 != 0)
                continue;
            if (m.specified)
                *m.specified(r) = true;
            void* f = m.field(r);
            switch (m.type.kind) {
            case Kind::String:
            case Kind::WideString:
                *static_cast<QString*>(f) = QStringLiteral("Texto de %1").arg(QLatin1String(m.name));
                break;
            case Kind::Integer: *static_cast<qint32*>(f) = 4711; break;
            case Kind::Int64: *static_cast<qint64*>(f) = 9007199254740993LL; break;
            case Kind::Double: *static_cast<double*>(f) = 12.5; break;
            case Kind::Boolean: *static_cast<bool*>(f) = true; break;
            case Kind::Decimal:
                *static_cast<std::unique_ptr<TXSDecimal>*>(f) = std::make_unique<TXSDecimal>(QStringLiteral("1234.56"));
                break;
            case Kind::DateTime:
                *static_cast<std::unique_ptr<TXSDateTime>*>(f) =
                    std::make_unique<TXSDateTime>(QStringLiteral("2024-03-05T10:20:30-03:00"));
                break;
            case Kind::Record:
                if (depth > 0) {
                    auto* p = static_cast<std::unique_ptr<TRemotable>*>(f);
                    p->reset(m.type.record->create());
                    fill(**p, depth - 1);
                } else if (m.specified) {
                    *m.specified(r) = false;
                }
                break;
            case Kind::RecordArray:
                if (depth > 0)
                    for (int i = 0; i < 2; ++i) {
                        std::unique_ptr<TRemotable> item(m.type.array->itemRecord->create());
                        fill(*item, 0);
                        static_cast<RecordArrayBase*>(f)->appendItem(std::move(item));
                    }
                else if (m.specified)
                    *m.specified(r) = false;
                break;
            default:
                if (m.specified)
                    *m.specified(r) = false;
                break;
            }
        }
}

struct Envelopes {
    QTemporaryDir pasta;
    std::string caminho = QDir(pasta.path()).filePath(QStringLiteral("envelopes.xml")).toStdString();
    contracts::cargo::CargaIntegracao2 load;
    const TInvokableClassRegistry::Entry* iface = nullptr;
    const OperationDecl* op = nullptr;
    QByteArray sample;

    Envelopes()
    {
        contracts::cargo::registerContract();
        fill(load, 0);
        iface = InvRegistry().find(contracts::cargo::ICargas::s_decl);
        op = contracts::cargo::ICargas::s_decl.operation(QStringLiteral("AdicionarCarga"));
        sample = request();
    }
    QByteArray request() const
    {
        const void* args[] = {&load};
        return EnvelopeWriter().request(*iface, *op, args);
    }
};

Envelopes& envelopes()
{
    static Envelopes instance;
    return instance;
}

template <class F>
void toFile(benchmark::State& state, F&& envelope)
{
    Envelopes& e = envelopes();
    for (auto _ : state) {
        std::FILE* f = std::fopen(e.caminho.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot write");
            break;
        }
        for (int i = 0; i < kEnvelopes; ++i) {
            const QByteArray bytes = envelope(e);
            std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), f);
        }
        std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations() * kEnvelopes);
    state.SetBytesProcessed(state.iterations() * kEnvelopes * e.sample.size());
}

void BM_SoapEnvelopes(benchmark::State& state)
{
    toFile(state, [](const Envelopes& e) { return e.request(); });
}
void BM_RawWriteEnvelopes(benchmark::State& state)
{
    toFile(state, [](const Envelopes& e) { return e.sample; });
}

// Both sides write to the disk and warm up alike, and the ratio takes the median of a few runs of each, as
// the other file benchmarks do: a single run of either jumps with the flushing of the runs before it.
constexpr double kAquecimento = 0.2; // seconds
constexpr int kRepeticoes = 5;
BENCHMARK(BM_SoapEnvelopes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kAquecimento)->Repetitions(kRepeticoes);
BENCHMARK(BM_RawWriteEnvelopes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kAquecimento)->Repetitions(kRepeticoes);

} // namespace
