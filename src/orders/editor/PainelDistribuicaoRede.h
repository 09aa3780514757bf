#pragma once
// The order editor's chain distribution: the two mode boxes of the header, the distribution tab with its
// grid of fifty quantity columns, and the buttons that open the store picker and the deliveries dialog.
// The editor owns one and hands it the header dataset it shows; what only the screen does (saving before
// a dialog, the child-order panel) it asks through the callbacks of Tela.
#include "platform/data/UpdateSql.h"

#include <QObject>

#include <functional>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QTabWidget;
class QToolButton;
class QWidget;

namespace platform::data {
class Dataset;
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
} // namespace platform::ui

namespace orders::editor {

class PainelDistribuicaoRede : public QObject {
public:
    struct Tela {
        std::function<void()> grava;                      // the screen's save, before a dialog
        std::function<void()> exibeDistribuirPedidoFilho; // the child-order box shown or not
    };

    // cabecalho: the screen's header dataset, which the screen may set after this is built.
    PainelDistribuicaoRede(QWidget& tela, platform::data::Query* const& cabecalho, Tela ligacoes);

    // The widgets are created where the screen's focus order has them: the boxes with the header, the
    // tab with the other tabs.
    void criaModos();
    void criaAba();
    // The boxes go to the header's row; the tab is laid out and added to abas, which shows or hides it.
    void montaModos(QHBoxLayout& linha);
    void montaAba(QTabWidget& abas);

    // The list of the order's distribution rows, opened again.
    void abre();
    // The box handlers (the opening ticks the boxes as a click does).
    void ckbDistribuicaoRedeClick();
    void ckbDistribuirPedidoFilhoClick();
    // The tab brought to the front: the button of the mode and the grid's columns.
    void abaExibida();
    // A pending quantity edit saved.
    void gravaPendente();

    platform::data::Query* Q_ItemDistribuicaoRede = nullptr;
    QCheckBox* ckbDistribuicaoRede = nullptr;
    QFrame* pnlDistribuirPedidoFilho = nullptr;
    QCheckBox* ckbDistribuirPedidoFilho = nullptr;
    QWidget* tabDistribuicaoRede = nullptr;
    platform::ui::DataGrid* cxGridDistribuicaoRede = nullptr;

private:
    void liga();
    void marcaDistribuicao(bool marcado, const char* flag, const QString& titulo);
    void montaGrade();
    void geraLinhas();
    void validaQuantidade(int n, const QString& texto, QString& erro, bool& recusa);
    void antesDeGravar(platform::data::Dataset& linha);
    void gravaAntesDosDestinos();
    // Lays the grid out again when it goes, after a dialog that changes the destinations.
    struct Remonta {
        PainelDistribuicaoRede* painel;
        ~Remonta();
    };
    void btnDestinosClick();
    void btnEntregasClick();
    platform::data::Field* campo(const char* nome) const;
    bool emEdicao() const;

    QWidget& tela_;
    platform::data::Query* const& cabecalho_;
    Tela ligacoes_;
    QTabWidget* abas_ = nullptr;
    platform::data::UpdateSql UPD_ItemDistribuicaoRede;
    platform::data::Query* Q_Entregas = nullptr; // the deliveries whose dates caption the child-order columns
    QToolButton* btnDestinos = nullptr;
    QToolButton* btnEntregas = nullptr;
};

} // namespace orders::editor
