#pragma once
// Where the manifest register meets screens that live in other units: the manifest detail (which the
// register creates and opens for a new or the current manifest), the shipping-time registry consult run
// when a manifest is released, and the expedition-file dialog. Each unit installs its part here; until it
// does, the register says that the screen is not there, and the consult consults nothing and allows.
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TF_Romaneio;

namespace manifests {

// How the register opens the detail. Each optional group is enabled (true) or disabled (false), or left as
// the detail has it (empty):
//  montagemCarga  B_MontagemCarga
//  transbordo     b_incluitransbordo, b_excluitransbordo and the transshipment detail's b_montagem
//  cabecalho      Panel1, TabSheet1 and chk_Transbordo
//  pedidosCarga   B_RemoverPedido, B_DetalhesCarga, B_AdiantarOrdemCarregamento, B_RetardarOrdemCarregamento
//                 and the column of order check boxes (shown when true)
struct AberturaDetalhe {
    bool novo = false;
    std::optional<bool> montagemCarga, transbordo, cabecalho, pedidosCarga;
};

// What the register and the record's checks need of the detail it created.
struct DetalheRomaneio {
    // Shows the detail modally: a new manifest (NovoRegistro) or the current one (AlteraRegistro).
    std::function<void(const AberturaDetalhe&)> abre;
    // Whether the detail shows the transport-bill order field (the carrier issues transport bills).
    std::function<bool()> exibePedidoCTe;
    // Focus the seal edit / the transport-bill order edit, each only when it can take the focus.
    std::function<void()> focaLacre;
    std::function<void()> focaPedidoCTe;
    // The caption of the release box.
    std::function<QString()> legendaLiberacao;
};
using CriaDetalheRomaneio = std::function<DetalheRomaneio(TF_Romaneio& cadastro)>;
// An empty function restores the stand-in (a box saying that the detail is not there yet).
void setCriaDetalheRomaneio(CriaDetalheRomaneio cria);
DetalheRomaneio criaDetalheRomaneio(TF_Romaneio& cadastro);

// The shipping-time registry consult of a manifest's customers (a modal dialog while it runs).
class ConsultaSefazExpedicao {
public:
    virtual ~ConsultaSefazExpedicao() = default;
    // Consults the customers of the manifest's orders; then bloqueado, sMsg and qtdeNaoConsultado hold the outcome.
    virtual void consulta(double romaneio) = 0;
    // Whether the user may release the manifest although some customers could not be consulted.
    virtual bool validarPedidosSemConsulta() = 0;

    bool bloqueado = false;
    QString sMsg;
    double qtdeNaoConsultado = 0;
};
using CriaConsultaSefazExpedicao = std::function<std::unique_ptr<ConsultaSefazExpedicao>(QWidget* owner)>;
// An empty function restores the default, which consults nothing and allows.
void setConsultaSefazExpedicao(CriaConsultaSefazExpedicao cria);
std::unique_ptr<ConsultaSefazExpedicao> criaConsultaSefazExpedicao(QWidget* owner);

// The expedition-file dialog on the register's current manifest (shown modally, then freed).
using AbreArquivoExpedicao = std::function<void(TF_Romaneio& cadastro)>;
void setAbreArquivoExpedicao(AbreArquivoExpedicao abre);
void abreArquivoExpedicao(TF_Romaneio& cadastro);

} // namespace manifests
