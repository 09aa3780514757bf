// Failures of the CT-e and NF-e clients against a loopback server, one table row each: a fault, an
// error page and a cut answer reach the caller as errors with their text, an identifier that names no
// value of its enumeration fails the read, and a missing or nil result element gives no result object.
#include "CTe.h"
#include "ContractKit.h"
#include "NFe.h"
#include "ServiceCall.h"

#include "platform/soap/SoapError.h"

#include <functional>

using namespace contracttest;
using namespace platform::soap;

namespace {

struct Failures {
    const char* name;
    Kit::Registration registerContract;
    const char* faultString;
    std::string errorPage;
    int errorStatus;
    // Calls that read the answer prepared: one that fails on an error answer, one that meets the fault,
    // one that answers whether it gave a result object (of `resultOperation`).
    std::function<void(const CallSettings&)> errorCall, faultCall;
    std::function<bool(const CallSettings&)> resultCall;
    std::string resultOperation;
    // A call whose answer holds `badValue` in `badMember`, an enumeration of its result.
    std::function<void(const CallSettings&)> badEnumerationCall;
    std::string badEnumerationOperation, badEnumerationResult;
    const char *badMember, *badValue;
};

const std::vector<Failures>& failureTable()
{
    using contracts::cte::ICTe;
    using contracts::nfe::INFe;
    static const std::vector<Failures> all = {
        {"CTe", contracts::cte::registerContract, "CT-e 77 não encontrado", "<html>Bad Gateway</html>", 502,
         [](const CallSettings& s) { ICTe(s).BuscarCTePorProtocolo(77, contracts::cte::TipoDocumentoRetorno::PDF); },
         [](const CallSettings& s) { ICTe(s).ConfirmarIntegracaoCTeComplementar(77); },
         [](const CallSettings& s) { return ICTe(s).BuscarCTePorChave(QStringLiteral("K")) != nullptr; },
         "BuscarCTePorChave",
         [](const CallSettings& s) { ICTe(s).BuscarCTePorProtocolo(77, contracts::cte::TipoDocumentoRetorno::PDF); },
         "BuscarCTePorProtocolo",
         R"(<a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe">)"
         R"(<b:TipoCTE>Extraviado</b:TipoCTE></a:Objeto>)",
         "TipoCTE", "Extraviado"},
        {"NFe", contracts::nfe::registerContract, "Protocolo 7 não encontrado", "<html>Internal Server Error</html>",
         500, [](const CallSettings& s) { INFe(s).BuscarCanhoto(7); },
         [](const CallSettings& s) { INFe(s).BuscarCanhoto(7); },
         [](const CallSettings& s) { return INFe(s).BuscarCanhoto(7) != nullptr; }, "BuscarCanhoto",
         [](const CallSettings& s) { INFe(s).BuscarCanhotosNotasFiscaisDigitalizados(0, 50); },
         "BuscarCanhotosNotasFiscaisDigitalizados",
         R"(<a:Objeto><a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe">)"
         R"(<b:Canhoto><b:SituacaoCanhoto>Perdido</b:SituacaoCanhoto></b:Canhoto></a:Itens></a:Objeto>)",
         "SituacaoCanhoto", "Perdido"},
    };
    return all;
}

class ContractFailures : public ServiceCall, public ::testing::WithParamInterface<Failures> {
protected:
    ContractFailures() : ServiceCall(GetParam().registerContract) {}
};

} // namespace

TEST_P(ContractFailures, FailuresReachTheCallerAsErrorsWithTheirText)
{
    const Failures& k = GetParam();
    const std::string fault =
        std::string(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>)")
        + "<faultcode>s:Client</faultcode><faultstring>" + k.faultString
        + "</faultstring></s:Fault></s:Body></s:Envelope>";
    struct Case {
        std::string body;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {fault, 500, k.faultString},
        {k.errorPage, k.errorStatus, "HTTP status " + std::to_string(k.errorStatus)},
        {fault.substr(0, 120), 200, ""},
    };
    for (const Case& c : cases) {
        answerRaw(c.body, c.status);
        try {
            k.errorCall(settings());
            ADD_FAILURE() << "no error for: " << c.body.substr(0, 60);
        } catch (const SoapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    try {
        answerRaw(fault, 500);
        k.faultCall(settings());
        ADD_FAILURE() << "no fault";
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.faultString(), QString::fromUtf8(k.faultString));
    }

    // An identifier that names no value of the declared enumeration fails the read.
    result(k.badEnumerationOperation, k.badEnumerationResult);
    try {
        k.badEnumerationCall(settings());
        ADD_FAILURE() << "an unknown " << k.badMember << " was read";
    } catch (const SoapError& e) {
        EXPECT_NE(std::string(e.what()).find(k.badMember), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(k.badValue), std::string::npos) << e.what();
    }

    // A missing or nil result element gives no result object.
    answer(k.resultOperation, "");
    EXPECT_FALSE(k.resultCall(settings()));
    answer(k.resultOperation,
           "<" + k.resultOperation + R"(Result xmlns:i="http://www.w3.org/2001/XMLSchema-instance" i:nil="true"/>)");
    EXPECT_FALSE(k.resultCall(settings()));
}

INSTANTIATE_TEST_SUITE_P(Contracts, ContractFailures, ::testing::ValuesIn(failureTable()),
                         [](const ::testing::TestParamInfo<Failures>& info) { return std::string(info.param.name); });
