#pragma once
// The multi-select search dialog (global F_PesquisaGlobal5Report): driven by parametrosPesquisa, with an
// active/inactive filter and, in multi-select mode, a tick per row; returns a list of texts.
#include "base/PesquisaDialogo.h"

#include <QStringList>

#include <memory>

class QCheckBox;

class TF_PesquisaGlobal5Report : public PesquisaDialogo {
    Q_OBJECT
public:
    static QStringList operadores();

    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QPushButton* B_Localiza = nullptr;
    platform::ui::DataGrid* cxGrid1DBTableView1 = nullptr; // the grid of the base, under its design name
    QFrame* pnlMultiplasSelecao = nullptr;
    QPushButton* btnSelecionarTodos = nullptr;
    QPushButton* btnDesmarcarTodos = nullptr;
    QPushButton* btnInverterSelecao = nullptr;
    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;

    // A new list the caller owns; null when cancelled (or when nothing could be searched).
    std::unique_ptr<QStringList> Open();

    void Busca() override;
    void B_LocalizaClick() { Busca(); }
    void DBGrid1DblClick() override;
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();

    bool painelAtivoVisivel() const { return painelAtivo_; }

protected:
    void onShow() override;

private:
    void createComponents();
    void createLayout();
    void resetaParametros() { parametrosPesquisa = TParametrosPesquisa(); }
    void preparaGrade();
    void marcaLinhas(int (*novoValor)(int atual));
    std::unique_ptr<QStringList> montaLista();

    bool painelAtivo_ = false;
};
