#pragma once
// One input of the PIX answer fuzzing: the bytes as the bank's answer body, read as every reader of the
// location client reads one: a location, an immediate and a due-date charge, a problem (through
// TratarRetornoComErro, as an error answer arrives), and the authorization server's token. Each must end
// in its result or in an EACBrPixException; the answer is "" then, else what went wrong. The fuzz target
// and the test that replays its inputs both run this.
#include "boleto/pix/PixCDPSP.h"
#include "boleto/pix/PixJson.h"
#include "boleto/pix/PixSchemasCob.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace fuzz_pix {

inline QString resultado(const char* leitor, const std::function<void()>& ler)
{
    try {
        ler();
    } catch (const boleto::EACBrPixException&) {
        // the reader's own refusal
    } catch (const std::exception& e) {
        return QString::fromUtf8(leitor) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QString::fromUtf8(leitor) + QStringLiteral(": an exception that is not std::exception");
    }
    return {};
}

inline QString lerEntrada(const QByteArray& entrada)
{
    using namespace boleto;
    const std::string corpo = entrada.toStdString();
    QString falha;
    const auto conferir = [&falha](const char* leitor, const std::function<void()>& ler) {
        if (falha.isEmpty())
            falha = resultado(leitor, ler);
    };
    conferir("location", [&] { TACBrPIXLocationCompleta().LerJSON(pixjson::ler(corpo)); });
    conferir("cob", [&] {
        TACBrPIXCobCompleta cob;
        cob.LerJSON(pixjson::ler(corpo));
        (void)cob.AsJSON();
    });
    conferir("cobv", [&] { TACBrPIXCobVGerada().LerJSON(pixjson::ler(corpo)); });
    conferir("token", [&] { (void)pixjson::lerToken(corpo); });
    conferir("TratarRetornoComErro", [&] {
        TPixCDPSP psp;
        psp.Http.Resposta.status = 400;
        psp.Http.Resposta.reason = "Bad Request";
        psp.Http.Resposta.body = corpo;
        TACBrPIXProblema problema;
        psp.TratarRetornoComErro(400, corpo, problema);
        // Whatever the body, an error answer with one leaves a problem that says something.
        if (!corpo.empty() && problema.detail.isEmpty())
            throw std::logic_error("a problem without detail");
    });
    return falha;
}

} // namespace fuzz_pix
