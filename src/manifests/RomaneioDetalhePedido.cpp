// "Detalhes do Pedido": the current order of the load, opened in the order editor on a hidden order register
// that holds only that order. Both forms live only while the editor is shown.
#include "frame/U_TORVA.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "orders/OrigemPedido.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/PedidoCabecalho.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

using orders::OrigemPedido;

namespace {

const QString kSemPedidos = QStringLiteral("Não existem pedidos para serem visualizados!");

// Frees the editor, then the register, each global cleared first; also when an error ends the action.
struct LiberaFormsPedido {
    LiberaFormsPedido() = default;
    LiberaFormsPedido(const LiberaFormsPedido&) = delete;
    LiberaFormsPedido& operator=(const LiberaFormsPedido&) = delete;
    ~LiberaFormsPedido()
    {
        F_DigitacaoPedidoDetalhe.free();
        F_DigitacaoPedido.free();
    }
};

} // namespace

void TF_Romaneio_Detalhe::B_DetalhesCargaClick()
{
    if (!Q_Pedido->isActive() || Q_Pedido->isEmpty())
        platform::ui::refuse(kSemPedidos, platform::ui::MsgKind::Information);
    Registro.VerificaAlteracaoCarga(manifests::RomaneioRegistro::AlteracaoCarga::Carga);

    const LiberaFormsPedido libera;
    TF_DigitacaoPedido& registro = *F_DigitacaoPedido.create(this);
    registro.Cabecalho.origem = OrigemPedido::Romaneio;
    platform::data::Query& cabecalho = *registro.Cabecalho.MainTable;
    cabecalho.close();
    SubstituiTextoSQL(cabecalho, QStringLiteral("/*FILTRO_DATA*/"),
                      QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA "));
    SubstituiTextoSQL(cabecalho, QStringLiteral("/*FILTRO_PEDIDO*/"),
                      QStringLiteral(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "));
    const QDateTime dia(Q_Pedido->fieldByName(QStringLiteral("DATA_EMISSAO"))->asDateTime().date(), QTime(0, 0));
    cabecalho.paramByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO")).setAsInteger(0);
    cabecalho.paramByName(QStringLiteral("REGIAO_VENDA"))
        .setValue(Q_Pedido->fieldByName(QStringLiteral("SQ_REGIAO_VENDA_PEDIDO"))->value());
    cabecalho.paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsInteger(0);
    cabecalho.paramByName(QStringLiteral("CONSULTA")).setAsInteger(1);
    cabecalho.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(Registro.EmpresaSelecionada);
    cabecalho.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setValue(Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
    cabecalho.paramByName(QStringLiteral("DATA")).setAsDateTime(dia);
    cabecalho.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(dia);
    cabecalho.open();
    // The register shows only the orders the user may see: an order hidden from the user opens nothing.
    if (cabecalho.isEmpty())
        platform::ui::refuse(kSemPedidos, platform::ui::MsgKind::Information);

    TF_DigitacaoPedidoDetalhe& editor = *F_DigitacaoPedidoDetalhe.create(registro.Cabecalho, this);
    editor.MainTable = &cabecalho;
    cabecalho.open();
    cabecalho.edit();
    editor.showModal();
}
