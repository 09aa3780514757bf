/*
 * Builds the statement for the holidays that fall in a delivery window, and shows two such lists,
 * one above the other, in a modal window. The caller takes the text from MontagemCarga_SqlFeriados
 * and hands the finished datasets to mostra. The form only attaches them to its two grids, which
 * share the same three columns and cannot be edited.
 */
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado.h"

#include "manifests/MontagemCargaSql.h"
#include "platform/ui/DataGrid.h"

#include <QLabel>
#include <QVBoxLayout>

#include <tuple>

platform::ui::FormInstance<TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado> F_Romaneio_Detalhe_Pedido_Romaneio_Feriado;

namespace {

// The date marker stands both in the select list and in the filter, so the date shown is the date
// tested. Both ends of the window count: a departure on 10 March with 5 days gives 10 to 15 March.
// A company without a parameter row gets 0 days, which leaves only the departure day.
const char* const kFeriados = R"(SELECT /*PRG #4712*/ DISTINCT /*DATA*/ DATA, C.DESCRICAO CIDADE, F.DESCRICAO FERIADO
  FROM TORVA_VEN.FERIADO_CIDADE F
  JOIN TORVA_FIN.CIDADE C ON C.CODIGO = F.ID_CIDADE
 WHERE F.ID_CIDADE IN (SELECT L.CODIGO_CIDADE FROM (
/*LISTA*/
) L WHERE L.FERIADO_CIDADE > 0)
   AND /*DATA*/ BETWEEN TRUNC(:data_saida)
                    AND TRUNC(:data_saida) + (SELECT NVL(MAX(PA.DIAS_MAXIMO_ENTREGA), 0) FROM TORVA_VEN.PARAMETROS PA
                                               WHERE PA.CODIGO_EMPRESA = :CODIGO_EMPRESA)
 ORDER BY 1, 2, 3)";

} // namespace

QString MontagemCarga_SqlFeriados(const QString& listaEmbutida)
{
    // The date marker is replaced first, so the same marker inside the embedded list, if it had
    // one, would stay untouched.
    return QString::fromUtf8(kFeriados)
        .replace(QStringLiteral("/*DATA*/"), QString::fromUtf8(manifests::montagem::kFeriadoNoAnoSaida))
        .replace(QStringLiteral("/*LISTA*/"), listaEmbutida);
}

TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado::TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado(QWidget* owner)
    : TF_Single_Form(owner)
{
    createComponents();
    createLayout();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado::createComponents()
{
    setObjectName(QStringLiteral("F_Romaneio_Detalhe_Pedido_Romaneio_Feriado"));
    setWindowTitle(QStringLiteral("Feriados"));
    Label1 = new QLabel(QStringLiteral("Pedidos Disponíveis"), this);
    Label2 = new QLabel(QStringLiteral("Carga"), this);
    for (auto** g : {&DBGrid1, &DBGrid2}) {
        *g = new platform::ui::DataGrid(this);
        for (const auto& [campo, titulo, largura] :
             {std::tuple{"DATA", "Data", 87}, std::tuple{"CIDADE", "Cidade", 126},
              std::tuple{"FERIADO", "Feriado", 204}}) {
            platform::ui::GridColumn c{QString::fromUtf8(campo)};
            c.caption = QString::fromUtf8(titulo);
            (*g)->addColumn(c);
            (*g)->setColumnWidthOf(c.fieldName, largura);
        }
        (*g)->setReadOnly(true);
    }
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
}

void TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado::createLayout()
{
    FormLayout->addWidget(Label1);
    FormLayout->addWidget(DBGrid1, 1);
    FormLayout->addWidget(Label2);
    FormLayout->addWidget(DBGrid2, 1);
}

void TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado::mostra(platform::data::Dataset* feriados,
                                                         platform::data::Dataset* feriadosCarga)
{
    DBGrid1->setDataset(feriados);
    DBGrid2->setDataset(feriadosCarga);
    showModal();
}
