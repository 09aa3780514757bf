#pragma once
// The item editor's "Exportação" controls: the drawback number and, for indirect export, the purchase
// entry notes the item is exported against, with the check that they cover exactly the item.
#include "platform/data/UpdateSql.h"

#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;
class TF_DigitacaoPedidoDetalheProdutoExportacao;

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
class DBEdit;
} // namespace platform::ui

class ExportacaoItem : public QWidget {
    Q_OBJECT
public:
    explicit ExportacaoItem(QWidget* parent = nullptr);
    ~ExportacaoItem() override;

    // The item row being edited, and what saves it (when in insert or edit) and puts it back into edit.
    void ligaItem(platform::data::Dataset* item);
    platform::data::Dataset* Item = nullptr;
    std::function<void()> GravaItem;
    // Where the focus goes after a refused exported quantity.
    std::function<void()> FocaEditAposMensagem;

    platform::ui::DBEdit* edtDrawnback = nullptr;
    QGroupBox* gbNotaReferenciada = nullptr;
    QFrame* Panel5expindireta = nullptr; // the note buttons
    platform::ui::DataGrid* GridNotas = nullptr;
    QToolButton* B_IncluiNota = nullptr;
    QToolButton* B_AlteraNota = nullptr;
    QToolButton* B_ExcluiNota = nullptr;
    QLabel* lblpesoexpr = nullptr;
    QLabel* lblQuantExpt = nullptr;

    platform::data::Query* Q_ItemPedidoExportacao = nullptr;
    platform::data::UpdateSql Upd_ItemPedidoExportacao;
    TF_DigitacaoPedidoDetalheProdutoExportacao* F_Exportacao = nullptr;

    // Whether the tab shows and whether it takes entry notes (the shipping mode is then manual only).
    struct Configuracao {
        bool aba = false;
        bool indireta = false;
    };
    Configuracao ConfiguraExportacao(const QVariant& sequencialCategoriaPedido);
    bool abaVisivel() const { return configuracao_.aba; }
    // The item's kilos as the tab shows them (on every change of the editor's tab).
    void AtualizaRotulos();
    // Refuses (after its error) when the notes do not cover the item's kilos exactly; only for an open order.
    void validaQuantidadeExpIndireta(bool pedidoFechado);

    void B_IncluiNotaClick();
    void B_AlteraNotaClick();
    void B_ExcluiNotaClick();

private:
    void createComponents();
    void createLayout();
    void reabre();
    void gravaItemEmEdicao();
    double pesoPorPeca();
    double quantidadeQuilos();
    void Q_ItemPedidoExportacaoAfterInsert();
    void Q_ItemPedidoExportacaoBeforePost();

    Configuracao configuracao_;
};
