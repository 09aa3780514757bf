/*
 * Keeps the certificate rows of one manifest in a cached dataset and shows them in an editable
 * grid. Opening takes the manifest's number from the detail's current record, and a new row copies
 * that same number when it is inserted. Posting and deleting both end in hooks that hand the
 * dataset to lista::escreve. Buttons, Enter in the last column and plain typing all lead to the
 * same append, so the insert hook is the one place where keys are filled in.
 */
#include "manifests/RomaneioDetalheCertificados.h"

#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "manifests/ListaFilhaRomaneio.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QKeyEvent>
#include <QToolButton>

namespace manifests {

namespace {

using platform::lit;

const char* const kCertificado = R"(SELECT ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL
  FROM TORVA_VEN.ROMANEIO_CERTIFICADO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY ID_ROMANEIO_CERTIFICADO)";

// The key being set and the key that finds the row are separate parameters, so the WHERE does not
// depend on the new value.
const char* const kCertificadoModify = R"(UPDATE TORVA_VEN.ROMANEIO_CERTIFICADO
   SET ID_ROMANEIO_CERTIFICADO = :ID_ROMANEIO_CERTIFICADO,
       SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO,
       CERTIFICADO_SANITARIO_NACIONAL = :CERTIFICADO_SANITARIO_NACIONAL
 WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO)";

const char* const kCertificadoInsert = R"(INSERT INTO TORVA_VEN.ROMANEIO_CERTIFICADO
   (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL)
 VALUES
   (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, :CERTIFICADO_SANITARIO_NACIONAL))";

// Unlike the update, the delete also has to match the manifest number, not the row's key alone.
const char* const kCertificadoDelete = R"(DELETE FROM TORVA_VEN.ROMANEIO_CERTIFICADO
 WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO
   AND SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO)";

// Pressing Shift or Control alone types nothing, so DBGrid2KeyDown must not start a row for it.
bool modificador(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr;
}

} // namespace

CertificadosRomaneio::CertificadosRomaneio(TF_Romaneio_Detalhe& detalhe, QWidget* aba)
    : QObject(&detalhe), detalhe_(detalhe)
{
    using platform::ui::connectGuarded;
    setObjectName(QStringLiteral("Certificados"));
    Q_Certificado = new platform::data::Query(&Data_Base(), &detalhe);
    Q_Certificado->setObjectName(QStringLiteral("Q_Certificado"));
    Q_Certificado->setSqlText(lit(kCertificado));
    // The setters take each statement as a list of lines, hence the split.
    Upd_Certificado.setModifySql(lit(kCertificadoModify).split(u'\n'));
    Upd_Certificado.setInsertSql(lit(kCertificadoInsert).split(u'\n'));
    Upd_Certificado.setDeleteSql(lit(kCertificadoDelete).split(u'\n'));
    // Posts and deletes stay in the cache until the after-post and after-delete hooks call
    // lista::escreve; a new path that changes rows has to end there too.
    Q_Certificado->setCachedUpdates(true);
    Q_Certificado->setUpdateObject(&Upd_Certificado);
    Q_Certificado->afterInsert.add([this](platform::data::Dataset&) { Q_CertificadoAfterInsert(); });
    Q_Certificado->beforePost.add([this](platform::data::Dataset&) { Q_CertificadoBeforePost(); });
    Q_Certificado->afterPost.add([this](platform::data::Dataset&) { Q_CertificadoAfterPost(); });
    Q_Certificado->afterDelete.add([this](platform::data::Dataset&) { Q_CertificadoAfterDelete(); });

    DBGrid2 = new platform::ui::DataGrid(aba);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setGridStyle(platform::ui::DataGrid::PlainGrid);
    DBGrid2->setDataset(Q_Certificado);
    DBGrid2->setReadOnly(false);
    platform::ui::GridColumn csn(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"));
    csn.caption = QStringLiteral("CSN");
    csn.readOnly = false;
    DBGrid2->addColumn(csn);
    DBGrid2->setColumnsFitWidth(true);
    // The filter sees a key press before the grid does, so a new row is already open when the grid
    // handles the character.
    DBGrid2->installEventFilter(this);
    // Enter in the last column adds a row as the add button does.
    DBGrid2->onEnterFromLastColumn = [this] { btn_AdicionaClick(); };

    const lista::BotoesLaterais botoes = lista::montaAba(aba, DBGrid2, "btn_Adiciona", "btn_excluir");
    btn_Adiciona = botoes.adiciona;
    btn_excluir = botoes.exclui;
    connectGuarded(btn_Adiciona, &QToolButton::clicked, this, [this] { btn_AdicionaClick(); });
    connectGuarded(btn_excluir, &QToolButton::clicked, this, [this] { btn_excluirClick(); });
}

void CertificadosRomaneio::Abre()
{
    lista::reabre(*Q_Certificado,
                  detalhe_.Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value());
}

void CertificadosRomaneio::Grava()
{
    // With no row being typed there is nothing to write. The empty case is cancelled here rather
    // than posted, because the before-post hook would throw Abort and break off the caller's save.
    if (!Q_Certificado->isActive() || !Q_Certificado->isEditing())
        return;
    if (numeroVazio())
        Q_Certificado->cancel();
    else
        Q_Certificado->post();
}

bool CertificadosRomaneio::numeroVazio() const
{
    return Q_Certificado->fieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->asString().isEmpty();
}

// The certificate is a child of the saved manifest.
void CertificadosRomaneio::btn_AdicionaClick()
{
    // Order matters: the header is saved before any child row exists, then put back in edit, and
    // only then is the row appended. If the save throws, no row is added.
    detalhe_.Grava();
    detalhe_.Registro.Q_Romaneio->edit();
    Q_Certificado->append();
    DBGrid2->setFocus();
    // Column 0 is CSN, the grid's sole column, so typing starts in the number.
    DBGrid2->setCurrentIndex(DBGrid2->model()->index(Q_Certificado->currentRow(), 0));
}

void CertificadosRomaneio::btn_excluirClick()
{
    // A row not yet written is only dropped.
    if (Q_Certificado->state() == platform::data::DatasetState::Insert) {
        // Cancelling does not go through the delete hook, so nothing is sent to the database.
        Q_Certificado->cancel();
        return;
    }
    if (!Q_Certificado->isActive() || Q_Certificado->isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"),
                                 platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok,
                                 QStringLiteral(".:: Advertência ::."), &detalhe_);
        return;
    }
    Q_Certificado->deleteRecord();
}

// The grid only takes new numbers: a key typed on the list starts a new row first.
bool CertificadosRomaneio::DBGrid2KeyDown(int key)
{
    if (modificador(key) || !Q_Certificado->isActive())
        return false;
    // F3 stores the number and goes on to the next: the post leaves the insert state, so the test
    // below appends a fresh row. With the number still empty nothing is posted, and a row in
    // insert state simply stays open.
    if (key == Qt::Key_F3 && Q_Certificado->isEditing() && !numeroVazio())
        Q_Certificado->post();
    if (Q_Certificado->state() != platform::data::DatasetState::Insert)
        Q_Certificado->append();
    // False on every path: the grid still handles the key, now in the new row.
    return false;
}

bool CertificadosRomaneio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress) {
        bool consumido = false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A handler that failed swallows the key, so the grid does not act on a row that may not
        // have been opened.
        if (!platform::ui::guard([&] { consumido = DBGrid2KeyDown(key); }, &detalhe_))
            return true;
        return consumido;
    }
    return QObject::eventFilter(watched, event);
}

void CertificadosRomaneio::Q_CertificadoAfterInsert()
{
    // The key is drawn at insertion, not at posting, so a row cancelled later has already used its
    // number.
    Q_Certificado->fieldByName(QStringLiteral("ID_ROMANEIO_CERTIFICADO"))
        ->setAsFloat(ProximoSequencial(QStringLiteral("TORVA_VEN.SQ_ROMANEIO_CERTIFICADO")));
    Q_Certificado->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->setValue(detalhe_.Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value());
}

// A row without a number is dropped, never stored.
void CertificadosRomaneio::Q_CertificadoBeforePost()
{
    if (!numeroVazio())
        return;
    // Cancelling alone would let the post already under way continue; the exception is what stops
    // it.
    Q_Certificado->cancel();
    throw platform::Abort();
}

void CertificadosRomaneio::Q_CertificadoAfterPost() { lista::escreve(*Q_Certificado); }

void CertificadosRomaneio::Q_CertificadoAfterDelete() { lista::escreve(*Q_Certificado); }

// Lists the very constants the dataset runs, so the catalogue cannot drift from the executed text.
platform::data::StatementList catalogue::RomaneioDetalheCertificados()
{
    using platform::data::Runs;
    return {
        {"TF_Romaneio_Detalhe.Q_Certificado", kCertificado, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.Upd_Certificado (modify)", kCertificadoModify},
        {"TF_Romaneio_Detalhe.Upd_Certificado (insert)", kCertificadoInsert},
        {"TF_Romaneio_Detalhe.Upd_Certificado (delete)", kCertificadoDelete},
    };
}

} // namespace manifests
