#pragma once
// The customer's pending and discarded product cuts: the ticked pending cuts are discarded for good, or
// reclaimed into the order open in the editor when there is stock for them. The editor creates it (global
// F_DigitacaoPedidoListaCortesProdutos), shows it modally and frees it.
#include "base/TF_Single_Form5.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/FormInstance.h"

class QAction;
class QTabWidget;
class QToolButton;

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
class RadioGroup;
} // namespace platform::ui

class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoListaCortesProdutos(QWidget* owner = nullptr);

    platform::data::Query* Q_Pendentes = nullptr;
    platform::data::UpdateSql UpdQ_Pendentes; // no statements: the ticks stay on the screen
    platform::data::Query* Q_Descartados = nullptr;

    platform::ui::RadioGroup* rdgTipoFiltro = nullptr;
    QTabWidget* pgcCortes = nullptr;
    QWidget *tsPendentes = nullptr, *tsDescartados = nullptr;
    platform::ui::DataGrid* cxGridPendentes = nullptr;
    platform::ui::DataGrid* cxGridDescartados = nullptr;
    QToolButton *btnSelecionarTodos = nullptr, *btnDesmarcarTodos = nullptr, *btnInverterSelecao = nullptr;
    QToolButton *btnRecuperar = nullptr, *btnDescartar = nullptr;
    QAction *Recuperar1 = nullptr, *Descartar1 = nullptr;

    void FormShow() override;
    void rdgTipoFiltroClick();
    void Q_PendentesBeforeOpen(platform::data::Dataset& DataSet);
    void Q_PendentesAfterOpen(platform::data::Dataset& DataSet);
    void Q_DescartadosBeforeOpen(platform::data::Dataset& DataSet);
    void Q_DescartadosAfterOpen(platform::data::Dataset& DataSet);
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();
    void btnDescartarClick();
    void btnRecuperarClick();

private:
    void createComponents();
    void createLayout();
    void abreListas();
    void filtros(platform::data::Dataset& DataSet);
    enum class Marca { Todos, Nenhum, Inverte };
    void marca(Marca marca);
    // The ticked rows under key 19 of the IN-list; with stock only, their value added up. The count of
    // ticked rows.
    int ticados(bool somenteComEstoque, double* valor = nullptr);
    void verificaCredito(double valorPendente);
};

extern platform::ui::FormInstance<TF_DigitacaoPedidoListaCortesProdutos> F_DigitacaoPedidoListaCortesProdutos;
