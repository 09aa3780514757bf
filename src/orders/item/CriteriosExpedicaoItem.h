#pragma once
// The item editor's "Critério Expedição" controls: day-production loading, sales order, slaughter
// destination and the item's FIFO/FEFO shipping criteria, entered through the criterion dialog.
#include "platform/data/UpdateSql.h"

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QRadioButton;
class QToolButton;

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
class DBCheckBox;
class DBEdit;
class DBLabel;
} // namespace platform::ui

class CriteriosExpedicaoItem : public QWidget {
    Q_OBJECT
public:
    explicit CriteriosExpedicaoItem(QWidget* parent = nullptr);

    // The item row being edited, and what saves it (when in insert or edit) and puts it back into edit.
    void ligaItem(platform::data::Dataset* item);
    platform::data::Dataset* Item = nullptr;
    std::function<void()> GravaItem;

    platform::ui::DBCheckBox* chkPermiteCarregarProducaoDia = nullptr;
    QFrame* pnlDesativarValidacaoOrdemVenda = nullptr;
    platform::ui::DBCheckBox* chkDesativarContrato = nullptr;
    QLabel* lblOrdemVenda = nullptr;
    platform::ui::DBEdit* edtOrdemVenda = nullptr;
    platform::ui::DBEdit* edtDescOrdemVenda = nullptr;
    QToolButton* b_OrdemVenda = nullptr;
    QLabel* Label28 = nullptr;
    platform::ui::DBEdit* dbedtDestinoAbate = nullptr;
    platform::ui::DBLabel* DBText15 = nullptr;
    QToolButton* btnDestinoAbate = nullptr;
    QRadioButton* rbDataProducao = nullptr;
    QRadioButton* rbDataValidade = nullptr;
    platform::ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* B_Adiciona = nullptr;
    QToolButton* B_Altera = nullptr;
    QToolButton* B_Exclui = nullptr;

    platform::data::Query* Q_CriterioExpedicao = nullptr;
    platform::data::UpdateSql Upd_CriterioExpedicao;
    platform::data::Query* Q_Peso = nullptr;

    double quantidade_pedido = 0;
    int situacao_alteracao = 0;
    qint64 peso_anterior = 0;

    void AtualizaCriterios();
    void AjustaCriterioFifo();
    void AjustaColunasCriterio();
    // The controls follow whether the item was expedited, the panel the user's right.
    void HabilitaControles(bool expedido, bool permiteDesativarValidacao);

    void B_AdicionaClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    void chkDesativarContratoClick();
    void b_OrdemVendaClick();
    void edtOrdemVendaExit();
    void btnDestinoAbateClick();
    void dbedtDestinoAbateExit();

private:
    void createComponents();
    void createLayout();
    void Q_CriterioExpedicaoAfterInsert();
    void Q_CriterioExpedicaoBeforePost();
    bool porData() const;
    bool editandoItem() const;
    void leQuantidadePedido();
    void recusaAutomatico(const QString& acao);
};
