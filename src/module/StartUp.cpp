// The module's start-up: its global instances in order, then the one list of the links by which a lower
// folder reaches a higher one, and of the registrations. A link is an interface because the folder that
// calls sits below the folder it calls (CMake links point down only); everything else is a direct call.
// To add one: a line in wire(), in order, with a comment saying why it cannot be a direct call.
#include "module/StartUp.h"

#include "ATMWebSvr.h"
#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "CTe.h"
#include "Cargas.h"
#include "InvoiceCareServices1.h"
#include "MDFe.h"
#include "NFe.h"
#include "SiviraFullWebService.h"
#include "VisiLogRotas.h"
#include "WSIntegracaoSafeTrace.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"
#include "approvals/DeDadosParaJSON.h"
#include "base/PesquisaGlobais.h"
#include "base/TF_ProcessarContabilizacaoInconsistencia.h"
#include "boleto/RegistraBancos.h"
#include "frame/Globals.h"
#include "frame/ModuleLinks.h"
#include "lookups/CepService.h"
#include "lookups/ComponenteNFe.h"
#include "manifests/RomaneioRefaturamento.h"
#include "manifests/TF_AdicionaPedidoRomaneioBase.h"
#include "manifests/TF_Romaneio.h"
#include "orders/RomaneioRefaturamentoLink.h"
#include "orders/register/GerarRomaneioLink.h"

namespace module {

namespace {

// executa_romaneio (frame) opens the manifest register (manifests).
class RegisterScreen final : public frame::RegisterScreen {
public:
    platform::ui::Form* create() override
    {
        F_Romaneio.assign(new TF_Romaneio());
        return F_Romaneio.get();
    }
};

// The order register's "&Gerar Romaneio" (orders) opens the add-to-manifest dialogs (manifests).
class GerarRomaneioTela final : public orders::GerarRomaneioTela {
public:
    void abre(const QList<double>& pedidosSelecionados) override
    {
        manifests::AbreAdicionaPedidoRomaneio(pedidosSelecionados);
    }
};

// The order editor's re-invoicing (orders) creates and undoes the manifest of the order (manifests).
class RomaneioRefaturamento final : public orders::RomaneioRefaturamento {
public:
    void gerarRomaneioRefaturamento(orders::BoletimRefaturamento& form, double boletim, double pedido) override
    {
        manifests::gerarRomaneioRefaturamento(form, boletim, pedido);
    }
    void desfazerPedidoRefaturado(orders::BoletimRefaturamento& form, double pedido) override
    {
        manifests::desfazerPedidoRefaturado(form, pedido);
    }
};

void wire()
{
    // The frame's entry point executa_romaneio opens F_Romaneio: the frame sits below the manifests.
    static RegisterScreen registerScreen;
    frame::links().registerScreen = &registerScreen;
    // The frame's error window opens the accounting-inconsistency list: that list is a base screen.
    static ListaInconsistencias inconsistencyScreen;
    frame::links().inconsistencyScreen = &inconsistencyScreen;
    // The order register's load action opens the add-to-manifest dialogs: the orders sit below the manifests.
    static GerarRomaneioTela gerarRomaneioTela;
    orders::gerarRomaneioTela() = &gerarRomaneioTela;
    // The order editor's re-invoicing puts the order on a manifest: the orders sit below the manifests.
    static RomaneioRefaturamento romaneioRefaturamento;
    orders::romaneioRefaturamento() = &romaneioRefaturamento;

    // Registrations (direct calls, in order).
    boleto::RegistraBancos();             // the bank-slip engine's 34 banks, in its bank registry
    lookups::registerCepContract();       // the postcode service's SOAP contract, in the SOAP registries
    contracts::cargo::registerContract(); // the transport platform's cargo contract (ICargas)
    contracts::nfe::registerContract();   // the transport platform's NF-e contract (INFe)
    contracts::cte::registerContract();   // the transport platform's CT-e contract (ICTe)
    contracts::mdfe::registerContract();  // the transport platform's MDF-e contract (IMDFe)
    // The trip-monitoring contract (ISMP), declared by two units: ApisulLogProd's copy registers first.
    contracts::smp::ApisulLogProd::registerContract();
    contracts::smp::ApisulLog::registerContract();
    contracts::custody::registerContract();      // the NF-e custody service (InvoiceCareServicesSoap)
    contracts::invoicequery::registerContract(); // the suite maker's NF-e query server (IKRV)
    contracts::cardpayment::registerContract();  // the freight-payment card provider (WSTransacional)
    manifests::sivira::registerContract();       // the trip-monitoring provider's contract (SiviraFullWebServiceSoap)
    manifests::rotas::registerContract();        // the routing provider's route service (VisiLog_Rotas_PRO_WSSoap)
    manifests::averbacao::registerContract();    // the cargo-insurance endorsement service (ATMWebSvrPortType)
    manifests::safetrace::registerContract();    // the meat-traceability message types (LeitorCarnesWS)
    approvals::CriaListasCamposJSON();           // the bank-slip API's column-to-JSON maps, freed by libExit()
    // The outside NF-e component of the registry consult: none is available on this platform.
    lookups::defineComponenteNFe([] { return std::make_unique<TComponenteNFeIndisponivel>(); });
}

} // namespace

void startUp()
{
    if (frame::moduleState() == frame::ModuleState::Running)
        return;
    frame::requireApplication();
    Pesquisa_CriaGlobais(); // F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report
    frame::startUp();       // F_Erro, DataModule_Library
    wire();
}

void requireRunning()
{
    if (frame::moduleState() == frame::ModuleState::Loaded)
        startUp();
    frame::requireRunning();
}

void libExit()
{
    if (frame::moduleState() != frame::ModuleState::Running)
        return;
    Pesquisa_LiberaGlobais();
    frame::libExit();
    frame::links() = {};
    orders::gerarRomaneioTela() = nullptr;
    orders::romaneioRefaturamento() = nullptr;
    approvals::LiberaListasCamposJSON();
    lookups::defineComponenteNFe({});
}

} // namespace module
