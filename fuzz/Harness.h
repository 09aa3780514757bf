#pragma once
// What the harnesses share: running one reader on an input and telling how it ended, and ending a fuzz run
// on a harness's failure. A harness header gives one function `lerEntrada(bytes)` whose answer is "" when
// every reader ended as it may, else what went wrong; its fuzz target and the test that replays its kept
// inputs both run it.
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <utility>

namespace fuzz {

// "" when ler ends in its result or in an exception that aceita takes; else the reader's name and what
// it threw.
inline QString resultado(const char* leitor, const std::function<void()>& ler,
                         const std::function<bool(const std::exception&)>& aceita)
{
    try {
        ler();
    } catch (const std::exception& e) {
        if (!aceita(e))
            return QString::fromUtf8(leitor) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QString::fromUtf8(leitor) + QStringLiteral(": an exception that is not std::exception");
    }
    return {};
}

// The readers of one input, run in turn; the first failure is kept.
class Leituras {
public:
    explicit Leituras(std::function<bool(const std::exception&)> aceita) : aceita_(std::move(aceita)) {}

    void operator()(const char* leitor, const std::function<void()>& ler)
    {
        if (falha_.isEmpty())
            falha_ = resultado(leitor, ler, aceita_);
    }
    const QString& falha() const { return falha_; }

private:
    std::function<bool(const std::exception&)> aceita_;
    QString falha_;
};

// The bytes of one libFuzzer input.
inline QByteArray bytes(const std::uint8_t* dados, std::size_t tamanho)
{
    return QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
}

// What a target returns: a failure stops the run, so that libFuzzer keeps the input.
inline int semFalha(const QString& falha)
{
    if (!falha.isEmpty()) {
        std::fprintf(stderr, "unexpected answer: %s\n", falha.toUtf8().constData());
        std::abort();
    }
    return 0;
}

} // namespace fuzz
