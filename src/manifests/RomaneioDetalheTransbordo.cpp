// The tab "&Transbordo Carga" of the manifest detail: the sub-manifests that carry part of the load onward,
// their defaults and checks, and the opening of their editor.
#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/RomaneioExclusao.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/RomaneioTransbordoSql.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Transbordo.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using platform::data::Field;
using platform::data::Query;
using platform::lit;
using platform::ui::MsgKind;
namespace sql = manifests::transbordo_sql;

// Only tells whether there is a value at all, so a 0 passes; informado is the stricter test.
bool temValor(const QVariant& v) { return v.isValid() && !v.isNull(); }

// The entity of an employee (driver or deliverer); an unknown employee has none.
double entidadeFuncionario(const QVariant& codigo)
{
    return BuscaValor(QStringLiteral("TORVA_RH.FUNCIONARIO"), QStringLiteral("ID_ENTIDADE"),
                      QStringLiteral("CODIGO_FUNCIONARIO"), QString(), codigo)
        .toDouble();
}

// Treats 0 like an empty field, so an optional code holding 0 skips the check for an active
// entity.
bool informado(const Field* f) { return !f->isNull() && f->asFloat() != 0; }

} // namespace

// Builds the dataset, the grid and the buttons but places nothing. It must run before
// layoutTransbordo, which puts these widgets on the tab and connects the buttons.
void TF_Romaneio_Detalhe::createTransbordo()
{
    Q_RomaneioTransbordo = new Query(&Data_Base(), this);
    Q_RomaneioTransbordo->setObjectName(QStringLiteral("Q_RomaneioTransbordo"));
    Q_RomaneioTransbordo->setSqlText(lit(sql::kRomaneioTransbordo));
    // The update object takes its statements as a list of lines, hence the split at each line
    // break.
    Upd_RomaneioTransbordo.setModifySql(lit(sql::kRomaneioTransbordoModify).split(u'\n'));
    Upd_RomaneioTransbordo.setInsertSql(lit(sql::kRomaneioTransbordoInsert).split(u'\n'));
    Upd_RomaneioTransbordo.setDeleteSql(lit(sql::kRomaneioTransbordoDelete).split(u'\n'));
    // With cached updates, a post or delete stays in memory until applyUpdates sends it through
    // the three statements above. b_excluitransbordoClick shows the full sequence.
    Q_RomaneioTransbordo->setCachedUpdates(true);
    Q_RomaneioTransbordo->setUpdateObject(&Upd_RomaneioTransbordo);
    DS_RomaneioTransbordo = Q_RomaneioTransbordo;
    // These handlers hang on the dataset and not on the buttons, so the defaults, checks and
    // control states apply to whoever inserts, posts or deletes through it, the editor included.
    Q_RomaneioTransbordo->afterInsert.add([this](platform::data::Dataset&) { Q_RomaneioTransbordoAfterInsert(); });
    Q_RomaneioTransbordo->beforePost.add([this](platform::data::Dataset&) { Q_RomaneioTransbordoBeforePost(); });
    Q_RomaneioTransbordo->afterPost.add([this](platform::data::Dataset&) { Q_RomaneioTransbordoAfterPost(); });
    Q_RomaneioTransbordo->afterDelete.add([this](platform::data::Dataset&) { Q_RomaneioTransbordoAfterDelete(); });

    Grd_Transbordo = new platform::ui::DataGrid(this);
    Grd_Transbordo->setObjectName(QStringLiteral("Grd_Transbordo"));
    Grd_Transbordo->setDataset(Q_RomaneioTransbordo);
    // Rows are changed through the editor, never by typing in the grid.
    Grd_Transbordo->setReadOnly(true);
    // Field name and heading, in display order. The field names must match columns of
    // kRomaneioTransbordo.
    const std::pair<const char*, const char*> colunas[] = {
        {"SEQUENCIAL_ROMANEIO", "Romaneio"},
        {"SEQUENCIAL_TRANSPORTADORA", "Transportadora"},
        {"RAZAO_SOCIAL_TRANSPORTADORA", "Razão Social Transportadora"},
        {"CODIGO_VEICULO", "Veículo"},
        {"VEICULO_DESCRICAO", "Descrição Veículo"},
        {"PLACA_VEICULO", "Placa"},
        {"CODIGO_MOTORISTA", "Motorista"},
        {"MOTORISTA_NOME", "Nome Motorista"},
        {"CODIGO_ENTREGADOR", "Entregador"},
        {"ENTREGADOR_NOME", "Nome Entregador"},
    };
    for (const auto& [campo, titulo] : colunas) {
        platform::ui::GridColumn c(lit(campo));
        c.caption = lit(titulo);
        Grd_Transbordo->addColumn(c);
    }
    // The hint doubles as the button's text. The buttons start as children of the form and move to
    // the tab when the layout takes them.
    const auto botao = [this](const char* nome, const char* dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(lit(nome));
        b->setToolTip(lit(dica));
        b->setText(lit(dica));
        return b;
    };
    b_incluitransbordo = botao("b_incluitransbordo", "Inclui Romaneio Transbordo");
    b_excluitransbordo = botao("b_excluitransbordo", "Exclui Romaneio Transbordo");
    b_alteratransbordo = botao("b_alteratransbordo", "Altera Romaneio Transbordo");
}

// Expects TabSheetTransbordo and chk_Transbordo to exist already, besides what createTransbordo
// made.
void TF_Romaneio_Detalhe::layoutTransbordo()
{
    using platform::ui::connectGuarded;
    auto* linha = new QHBoxLayout(TabSheetTransbordo);
    // The stretch of 1 gives the grid the spare width, while the column of buttons keeps its
    // natural size.
    linha->addWidget(Grd_Transbordo, 1);
    auto* lateral = new QVBoxLayout;
    for (QToolButton* b : {b_incluitransbordo, b_excluitransbordo, b_alteratransbordo})
        lateral->addWidget(b);
    lateral->addStretch(1);
    linha->addLayout(lateral);
    connectGuarded(b_incluitransbordo, &QToolButton::clicked, this, [this] { b_incluitransbordoClick(); });
    connectGuarded(b_excluitransbordo, &QToolButton::clicked, this, [this] { b_excluitransbordoClick(); });
    connectGuarded(b_alteratransbordo, &QToolButton::clicked, this, [this] { b_alteratransbordoClick(); });
    // clicked is emitted for the user's action and not when code sets the box, so loading a
    // manifest does not run this handler; MostraTransbordo sets the tab in that case.
    connectGuarded(chk_Transbordo, &QCheckBox::clicked, this, [this] { chk_TransbordoClick(); });
}

// ---- showing and the check box ----

void TF_Romaneio_Detalhe::ExibeTransbordo(bool exibe)
{
    // Hiding the tab keeps its page and its place in PageControl1, so indexOf still finds it when
    // it is shown again.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetTransbordo), exibe);
    // Showing the tab and using these two controls exclude each other: a manifest with
    // sub-manifests cannot have its master manifest chosen here.
    DBEdit8->setEnabled(!exibe);
    b_romaneio_mestre->setEnabled(!exibe);
}

// Takes the state from the register's current row and not from the check box, then applies the
// enabling rules, which depend on the sub-manifest rows already opened.
void TF_Romaneio_Detalhe::MostraTransbordo()
{
    ExibeTransbordo(Registro.Q_Romaneio->fieldByName(QStringLiteral("POSSUI_ROMANEIO_TRANSBORDO"))->asInteger() != 0);
    RegraTransbordo();
}

// While sub-manifests exist, the check box follows the register's transshipment right; the register's
// locking of the header still holds.
void TF_Romaneio_Detalhe::RegraTransbordo()
{
    // A closed dataset counts as having no sub-manifests, so isEmpty is asked only of an open one.
    const bool possuiTransbordos = Q_RomaneioTransbordo->isActive() && !Q_RomaneioTransbordo->isEmpty();
    bool habilita = true;
    if (possuiTransbordos)
        habilita = Registro.Q_Romaneio->fieldByName(QStringLiteral("ALTERA_TRANSBORDO"))->asInteger() > 0;
    // Runs last so that it can only take the right away. An unset value means no decision about
    // the header and changes nothing; only a value that is set and false locks the box. For
    // example, ALTERA_TRANSBORDO = 1 with a locked header still ends disabled.
    if (abertura_.cabecalho && !*abertura_.cabecalho)
        habilita = false;
    chk_Transbordo->setEnabled(habilita);
    b_alteratransbordo->setEnabled(possuiTransbordos);
}

// Changes only what is shown and enabled; sub-manifest rows that exist are left alone when the tab
// is hidden.
void TF_Romaneio_Detalhe::chk_TransbordoClick() { ExibeTransbordo(chk_Transbordo->isChecked()); }

// ---- include, change, delete ----

void TF_Romaneio_Detalhe::b_incluitransbordoClick()
{
    // The sub-manifest takes its defaults from the saved manifest.
    Grava();
    // Comes after the save, so the master's row is in edit state again while the editor is open.
    // Q_RomaneioTransbordoAfterInsert reads its defaults from this same row.
    Registro.Q_Romaneio->edit();
    TF_Romaneio_Detalhe_Transbordo& editor = manifests::EditorTransbordo(*this);
    // A read-only opening before must not leave a new sub-manifest locked.
    HabilitaControles(&editor, true);
    editor.NovoRegistro(Q_RomaneioTransbordo);
    AtualizaPedidosRomaneio();
}

// Opens the current sub-manifest, for changing or only for viewing. Without a row it returns
// silently, unlike the deletion, which shows a warning.
void TF_Romaneio_Detalhe::b_alteratransbordoClick()
{
    if (!Q_RomaneioTransbordo->isActive() || Q_RomaneioTransbordo->isEmpty())
        return;
    const Query* r = Registro.Q_Romaneio;
    // Locked only when both conditions fail: SEQUENCIAL_NOTA_SAIDA = 1 with ALTERA_TRANSBORDO = 0
    // opens read-only, while 1 with 1, or 0 with 0, opens for editing.
    const bool editavel = r->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->asInteger() != 1
                          || r->fieldByName(QStringLiteral("ALTERA_TRANSBORDO"))->asInteger() != 0;
    TF_Romaneio_Detalhe_Transbordo& editor = manifests::EditorTransbordo(*this);
    // Set on every opening in both directions, as the editor may still carry the state of the
    // previous one.
    HabilitaControles(&editor, editavel);
    // HabilitaControles also reaches the exit button, so without this line a read-only editor
    // would have its own exit disabled.
    editor.B_Sair->setEnabled(true);
    editor.AlteraRegistro(Q_RomaneioTransbordo);
    AtualizaPedidosRomaneio();
}

// The order list is read again at the end even when there was nothing to delete, but not when the
// check or the database ends the action with an exception.
void TF_Romaneio_Detalhe::b_excluitransbordoClick()
{
    if (!Q_RomaneioTransbordo->isActive() || Q_RomaneioTransbordo->isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), MsgKind::Warning,
                                 platform::ui::MsgButtons::Ok, QStringLiteral(".:: Advertência ::."), this);
    } else {
        // A sub-manifest that still carries orders or certificates stays.
        manifests::VerificaExclusaoRomaneio(
            Q_RomaneioTransbordo->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value());
        // Opened on the query's own session, so that the transaction covers the statements
        // applyUpdates sends.
        platform::data::TransactionScope tx(*Q_RomaneioTransbordo->session());
        Q_RomaneioTransbordo->deleteRecord();
        Q_RomaneioTransbordo->applyUpdates();
        tx.commit();
        // Clears the cached change only after the database has committed. Called earlier, a failed
        // commit would leave the cache believing the row was already gone.
        Q_RomaneioTransbordo->commitUpdates();
    }
    AtualizaPedidosRomaneio();
}

// ---- the sub-manifest's row ----

void TF_Romaneio_Detalhe::Q_RomaneioTransbordoAfterInsert()
{
    // Two shorthands: de reads a field of the master manifest, para finds the field of the new
    // sub-manifest.
    const auto de = [this](const char* nome) { return Registro.Q_Romaneio->fieldByName(lit(nome)); };
    const auto para = [this](const char* nome) { return Q_RomaneioTransbordo->fieldByName(lit(nome)); };
    para("CODIGO_EMPRESA")->setAsInteger(Registro.EmpresaSelecionada);
    para("TRANSBORDO_CARGA")->setAsInteger(1);
    // The region is copied only when the master has one above 0; otherwise the field stays as the
    // insert left it.
    if (de("SEQUENCIAL_REGIAO_VENDA")->asFloat() > 0)
        para("SEQUENCIAL_REGIAO_VENDA")->setValue(de("SEQUENCIAL_REGIAO_VENDA")->value());
    // Ties the sub-manifest to its master, so the master needs its number by now;
    // b_incluitransbordoClick saves it first for that reason.
    para("SEQUENCIAL_ROMANEIO_MESTRE")->setValue(de("SEQUENCIAL_ROMANEIO")->value());
    // Copied as they stand, empty values included. Each name must exist in both datasets.
    for (const char* c : {"DATA", "DATA_SAIDA", "FRETE", "TIPO_TRANSPORTE", "EXPEDIDO", "LIBERADO"})
        para(c)->setValue(de(c)->value());
    auto numero = frame::openQuery(lit(sql::kProximoRomaneio), {});
    // The number is assigned at insert and not at post, so the row has its key while the editor is
    // still open, and Q_RomaneioTransbordoAfterPost can rely on it.
    para("SEQUENCIAL_ROMANEIO")->setValue(numero->fieldByName(QStringLiteral("NUMERO"))->value());
}

// A refusal leaves by an exception, which stops the post and keeps the row in editing. The checks
// run from the carrier to the driver and then the deliverers, so the user sees the first failure
// only.
void TF_Romaneio_Detalhe::Q_RomaneioTransbordoBeforePost()
{
    using platform::ui::refuse;
    const auto campo = [this](const char* nome) { return Q_RomaneioTransbordo->fieldByName(lit(nome)); };
    const QVariant transportadora = campo("SEQUENCIAL_TRANSPORTADORA")->value();
    if (!temValor(transportadora))
        refuse(QStringLiteral("Atenção! É obrigatório informar uma transportadora!"));
    // Depends on the carrier and the company together, so the same carrier may be accepted for one
    // company and refused for another.
    if (!manifests::PossuiMetodoTransbordo(transportadora, campo("CODIGO_EMPRESA")->value()))
        refuse(manifests::MensagemMetodoTransbordo());
    if (informado(campo("SEQUENCIAL_TRANSPORTADORA"))) {
        auto t = frame::openQuery(lit(sql::kTransportadora), {{"SEQUENCIAL_TRANSPORTADORA", transportadora}});
        // A carrier that is not found is passed on as entity 0, so the lookup never reads a field
        // of an empty result.
        if (EntidadeAtiva(t->isEmpty() ? 0 : t->fieldByName(QStringLiteral("ID_ENTIDADE"))->asFloat()) == 0)
            refuse(QStringLiteral(
                "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
    }
    // The driver is optional: an empty or 0 code skips the check. The order of the operands
    // matters, as the employee is looked up only when a code was given.
    if (informado(campo("CODIGO_MOTORISTA"))
        && EntidadeAtiva(entidadeFuncionario(campo("CODIGO_MOTORISTA")->value())) == 0)
        refuse(QStringLiteral(
            "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    // Both deliverers follow the same rule and share one message, which does not say which of the
    // two is inactive.
    for (const char* entregador : {"CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2"})
        if (informado(campo(entregador)) && EntidadeAtiva(entidadeFuncionario(campo(entregador)->value())) == 0)
            refuse(QStringLiteral(
                "Atenção! Esse Entregador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}

// The first row posted turns possuiTransbordos true, so the change button and the check box must
// be evaluated again here.
void TF_Romaneio_Detalhe::Q_RomaneioTransbordoAfterPost()
{
    RegraTransbordo();
    // Adds the number to list 1 without clearing it, so the sub-manifests already entered under
    // that key remain.
    InsereClausulaIn(1, Q_RomaneioTransbordo->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value());
}

// Deleting the last row disables the change button and frees the check box from the
// ALTERA_TRANSBORDO condition.
void TF_Romaneio_Detalhe::Q_RomaneioTransbordoAfterDelete() { RegraTransbordo(); }

// Only the dataset's main query is marked as run at every opening; the other entries keep the
// default. The labels name the object or handler that uses the statement.
platform::data::StatementList manifests::catalogue::RomaneioDetalheTransbordo()
{
    using platform::data::Runs;
    return {
        {"TF_Romaneio_Detalhe.Q_RomaneioTransbordo", sql::kRomaneioTransbordo, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.Upd_RomaneioTransbordo (modify)", sql::kRomaneioTransbordoModify},
        {"TF_Romaneio_Detalhe.Upd_RomaneioTransbordo (insert)", sql::kRomaneioTransbordoInsert},
        {"TF_Romaneio_Detalhe.Upd_RomaneioTransbordo (delete)", sql::kRomaneioTransbordoDelete},
        {"TF_Romaneio_Detalhe.Q_RomaneioTransbordoAfterInsert (number)", sql::kProximoRomaneio},
    };
}
