/*
 * Keeps the list of products stored in TORVA_VEN.LIBERACAO_PRECO_PRODUTO, shown in a read-only
 * grid with one button to add and one to remove. The grid's query just reads: both buttons send
 * their own PL/SQL block through the database session, then close and reopen the query so that the
 * grid shows the stored result. Products to add come from the shared search form, fed by a
 * statement that leaves out those already listed. That statement is also handed out through a
 * static method, and the function at the end puts the form's statements in the catalogue.
 */
#include "approvals/TF_LiberacaoPrecoProdutoPadrao.h"

#include "approvals/Statements.h"
#include "base/PesquisaGlobais.h"
#include "base/PesquisaTypes.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/Globals.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_LiberacaoPrecoProdutoPadrao> F_LiberacaoPrecoProdutoPadrao;

namespace {

// The id is selected for the deletion, which reads it from the current row. The order is numeric,
// so code 9 comes before code 10, where a text sort would put 10 first. SUBSTR limits what
// TO_NUMBER receives to 50 characters.
const char* const kProdutosPadrao = R"(SELECT D.ID_LIBERACAO_PRECO_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO
  FROM TORVA_VEN.LIBERACAO_PRECO_PRODUTO D
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO
 ORDER BY TO_NUMBER(SUBSTR(TORVA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)))";

const char* const kPesquisaProduto = R"(SELECT P.CODIGO_PRODUTO "Código", P.DESCRICAO "Descrição"
  FROM TORVA_VEN.PRODUTO P
 WHERE NOT EXISTS (SELECT 1 FROM TORVA_VEN.LIBERACAO_PRECO_PRODUTO D WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO))";

// Each change commits on its own, so nothing stays pending on the host's session.
const char* const kInsere = R"(BEGIN
  INSERT INTO torva_ven.liberacao_preco_produto (id_liberacao_preco_produto, sequencial_produto)
  SELECT torva_ven.sq_liberacao_preco_produto.nextval, sequencial_produto
    FROM torva_ven.produto
   WHERE codigo_produto = :codigo_produto;
  COMMIT;
END;)";

// Deletes by the row's own id, not by product. If the DELETE raises an error, the block ends
// before its COMMIT.
const char* const kExclui = R"(BEGIN
  DELETE FROM torva_ven.liberacao_preco_produto WHERE id_liberacao_preco_produto = :id_liberacao_preco_produto;
  COMMIT;
END;)";

using platform::lit;

} // namespace

// Static, so a caller can offer the same products without having an instance of this form.
QString TF_LiberacaoPrecoProdutoPadrao::SqlProdutosNaoPadrao() { return lit(kPesquisaProduto); }

// The components must exist before the layout, which places the grid and buttons they create.
TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoProdutoPadrao"));
    setWindowTitle(QStringLiteral("Produtos Padrão"));
    createComponents();
    createLayout();
}

TF_LiberacaoPrecoProdutoPadrao::~TF_LiberacaoPrecoProdutoPadrao() = default;

void TF_LiberacaoPrecoProdutoPadrao::createComponents()
{
    using platform::ui::connectGuarded;
    Q_ProdutosPadrao = new platform::data::Query(&Data_Base(), this);
    Q_ProdutosPadrao->setObjectName(QStringLiteral("Q_ProdutosPadrao"));
    Q_ProdutosPadrao->setSqlText(lit(kProdutosPadrao));
    DBGrid1 = new platform::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGridStyle(platform::ui::DataGrid::PlainGrid);
    DBGrid1->setDataset(Q_ProdutosPadrao);
    // ID_LIBERACAO_PRECO_PRODUTO gets no column: it stays in the dataset, where B_ExcluiClick
    // reads it.
    platform::ui::GridColumn produto(QStringLiteral("CODIGO_PRODUTO"));
    produto.caption = QStringLiteral("Produto");
    DBGrid1->setColumnWidth(DBGrid1->addColumn(produto), 90);
    platform::ui::GridColumn descricao(QStringLiteral("DESCRICAO"));
    descricao.caption = QStringLiteral("Descrição");
    DBGrid1->setColumnWidth(DBGrid1->addColumn(descricao), 320);
    DBGrid1->setReadOnly(true);
    B_Adiciona = new QToolButton(this);
    B_Adiciona->setObjectName(QStringLiteral("B_Adiciona"));
    B_Adiciona->setText(QStringLiteral("&Adiciona"));
    B_Exclui = new QToolButton(this);
    B_Exclui->setObjectName(QStringLiteral("B_Exclui"));
    B_Exclui->setText(QStringLiteral("&Exclui"));
    connectGuarded(B_Adiciona, &QToolButton::clicked, this, [this] { B_AdicionaClick(); });
    connectGuarded(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
}

void TF_LiberacaoPrecoProdutoPadrao::createLayout()
{
    resize(520, 380);
    auto* botoes = new QVBoxLayout;
    for (QToolButton* b : {B_Adiciona, B_Exclui}) {
        b->setMinimumWidth(90);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(6, 6, 6, 6);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(botoes);
    FormLayout->addLayout(corpo, 1);
}

// Closes before opening, so each showing runs the statement again and picks up products changed
// since the last one.
void TF_LiberacaoPrecoProdutoPadrao::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_ProdutosPadrao->close();
    Q_ProdutosPadrao->open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick()
{
    // The search returns the chosen product code. An invalid or null result means nothing was
    // chosen, and the list is left as it is.
    const QVariant codigo = F_PesquisaGlobal5->Open(SqlProdutosNaoPadrao(), 1, 2, 1, pgWordSearch, QString());
    if (!codigo.isValid() || codigo.isNull())
        return;
    platform::data::Params p;
    p.add(QStringLiteral("codigo_produto")).setValue(codigo);
    // The block inserts from a SELECT on the product code, so a code no longer in the product
    // table adds no row and raises no error.
    Data_Base().execSql(lit(kInsere), p);
    Q_ProdutosPadrao->close();
    Q_ProdutosPadrao->open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick()
{
    // With no rows there is no current record whose id could be read below.
    if (Q_ProdutosPadrao->isEmpty())
        return;
    if (platform::ui::messageBox(QStringLiteral("Deseja excluir registro?"), platform::ui::MsgKind::Confirmation,
                                 platform::ui::MsgButtons::YesNo)
        != platform::ui::Answer::Yes)
        return;
    platform::data::Params p;
    // The id is taken from the current row before the query is closed, since closing gives that
    // row up.
    p.add(QStringLiteral("id_liberacao_preco_produto"))
        .setValue(Q_ProdutosPadrao->fieldByName(QStringLiteral("ID_LIBERACAO_PRECO_PRODUTO"))->value());
    Data_Base().execSql(lit(kExclui), p);
    Q_ProdutosPadrao->close();
    Q_ProdutosPadrao->open();
}

platform::data::StatementList approvals::catalogue::TF_LiberacaoPrecoProdutoPadrao()
{
    // The entries use the same constants the form runs, so a change to a statement above reaches
    // the catalogue by itself.
    return {
        {"TF_LiberacaoPrecoProdutoPadrao.Q_ProdutosPadrao", kProdutosPadrao, platform::data::Runs::EveryOpening},
        {"TF_LiberacaoPrecoProdutoPadrao.SqlProdutosNaoPadrao (search)", kPesquisaProduto},
        {"TF_LiberacaoPrecoProdutoPadrao.Insere", kInsere},
        {"TF_LiberacaoPrecoProdutoPadrao.Exclui", kExclui},
    };
}
