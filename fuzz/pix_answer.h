#pragma once
// One input of the PIX answer fuzzing: the bytes as the bank's answer body, read as every reader of the
// location client reads one: a location, an immediate and a due-date charge, a problem (through
// TratarRetornoComErro, as an error answer arrives), and the authorization server's token. Each must end
// in its result or in an EACBrPixException (see Harness.h).
#include "Harness.h"

#include "boleto/pix/PixCDPSP.h"
#include "boleto/pix/PixJson.h"
#include "boleto/pix/PixSchemasCob.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>
#include <string>

namespace fuzz_pix {

inline QString lerEntrada(const QByteArray& entrada)
{
    using namespace boleto;
    const std::string corpo = entrada.toStdString();
    fuzz::Leituras conferir(
        [](const std::exception& e) { return dynamic_cast<const boleto::EACBrPixException*>(&e) != nullptr; });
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
    return conferir.falha();
}

} // namespace fuzz_pix
