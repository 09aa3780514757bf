#pragma once
// What the box and pallet selection dialogs share: the stock list of the item's product with its tick
// column, the search by number, ticking every row shown, and the item whose reservations they write.
#include "base/TF_DetailGrid5.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QLineEdit;
class QToolButton;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DataGrid;
}

class ReservaSelecao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // key: the row's own key (ID_LOTE_ENTRADA, ID_PALLET); filtro: the search condition put after the list.
    ReservaSelecao(QWidget* owner, const QString& key, const QString& filtro, const QString& pesquisa);

    platform::data::Query* Q_Selecao = nullptr;
    platform::ui::DataGrid* GridSelecao = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QToolButton* btnPesquisa = nullptr;
    QAction* SelecionarTodos = nullptr;
    QAction* DesmarcarTodos = nullptr;

    // The item being reserved for, and what refreshes its reservation labels.
    QVariant SequencialItemPedido;
    std::function<void()> AtualizaDadosReserva;

    // Opens the list for the product and shows the dialog modally.
    void Executa(const QVariant& sequencialProduto);
    void MarcaSelecao(int Valor);
    void btnPesquisaClick();
    void ExecutaOnExit() override {}

protected:
    void createSelecao(const QString& sql);
    void coluna(const char* campo, const char* titulo, const char* formato = nullptr);

private:
    void abre();

    QString key_;
    QString filtro_;
    QStringList sqlOriginal_;
    std::vector<std::pair<QString, QString>> formatos_;
    QVariant produto_;
};
