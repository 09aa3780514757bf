/*
 * Keeps the attachment list of one manifest and moves file contents in and out of the database.
 * The list query holds descriptive columns only: a row is posted through cached updates first, and
 * its contents follow in a separate UPDATE by key. Adding wraps both steps for all chosen files in
 * one transaction on the main connection. Opening goes the other way: it measures the stored
 * contents, connects DB_Anexos, reads the contents there, writes a local copy and hands that to
 * the desktop. The list is read again after additions and deletions.
 */
#include "manifests/RomaneioDetalheAnexos.h"

#include "base/TF_Login_ConfirmacaoConexao.h"
#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/AnexoArquivo.h"
#include "manifests/ListaFilhaRomaneio.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Anexo.h"
#include "platform/Lit.h"
#include "platform/data/Params.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/export/OpenWithDesktop.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace manifests {

namespace {

using platform::lit;

// The file's contents are not listed: opening reads them on their own connection.
const char* const kAnexos =
    R"(SELECT ID_ROMANEIO_ANEXO, SEQUENCIAL_ROMANEIO, DESCRICAO, NOME_ARQUIVO, USUARIO, DATA_ARQUIVO
  FROM TORVA_VEN.ROMANEIO_ANEXO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY ID_ROMANEIO_ANEXO)";

// Leaves ARQUIVO out, so posting a change to the descriptive columns never touches the stored
// contents. The row is found by its old key, because the key itself is among the columns set.
const char* const kAnexosModify = R"(UPDATE TORVA_VEN.ROMANEIO_ANEXO
   SET ID_ROMANEIO_ANEXO = :ID_ROMANEIO_ANEXO, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, DESCRICAO = :DESCRICAO,
       NOME_ARQUIVO = :NOME_ARQUIVO, USUARIO = :USUARIO, DATA_ARQUIVO = :DATA_ARQUIVO
 WHERE ID_ROMANEIO_ANEXO = :OLD_ID_ROMANEIO_ANEXO)";

// Creates the row without contents; kGravaArquivo fills them in afterwards.
const char* const kAnexosInsert = R"(INSERT INTO TORVA_VEN.ROMANEIO_ANEXO
   (ID_ROMANEIO_ANEXO, SEQUENCIAL_ROMANEIO, DESCRICAO, NOME_ARQUIVO, USUARIO, DATA_ARQUIVO)
 VALUES
   (:ID_ROMANEIO_ANEXO, :SEQUENCIAL_ROMANEIO, :DESCRICAO, :NOME_ARQUIVO, :USUARIO, :DATA_ARQUIVO))";

const char* const kAnexosDelete = R"(DELETE FROM TORVA_VEN.ROMANEIO_ANEXO
 WHERE ID_ROMANEIO_ANEXO = :OLD_ID_ROMANEIO_ANEXO)";

// Matches by key alone, so the row must already be inserted: run earlier, it would update no row
// and raise no error.
const char* const kGravaArquivo = R"(UPDATE TORVA_VEN.ROMANEIO_ANEXO
   SET ARQUIVO = :ARQUIVO
 WHERE ID_ROMANEIO_ANEXO = :ID_ROMANEIO_ANEXO)";

// Whole megabytes, rounded: 1,500,000 bytes / 1024 / 1024 = 1.43 gives 1, and 300 KB gives 0. A
// row without contents also gives 0 through the NVL.
const char* const kTamanho = R"(SELECT ROUND(NVL(LENGTH(ARQUIVO), 0) / 1024 / 1024) TAMANHO
  FROM TORVA_VEN.ROMANEIO_ANEXO
 WHERE ID_ROMANEIO_ANEXO = :ID_ROMANEIO_ANEXO)";

const char* const kArquivo = R"(SELECT NOME_ARQUIVO, ARQUIVO
  FROM TORVA_VEN.ROMANEIO_ANEXO
 WHERE ID_ROMANEIO_ANEXO = :ID_ROMANEIO_ANEXO)";

// Loads the whole file into memory. A file that cannot be opened throws with its path and the
// system's reason, which makes anexa give up the whole batch.
QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()).toStdString());
    return f.readAll();
}

} // namespace

// The object is a child of the detail form, which also owns the query. The SQL texts, the update
// object and the handlers are in place before the grid is bound to the query; nothing is read
// until Abre.
AnexosRomaneio::AnexosRomaneio(TF_Romaneio_Detalhe& detalhe, QWidget* aba) : QObject(&detalhe), detalhe_(detalhe)
{
    using platform::ui::connectGuarded;
    setObjectName(QStringLiteral("Anexos"));
    Q_Anexos = new platform::data::Query(&Data_Base(), &detalhe);
    Q_Anexos->setObjectName(QStringLiteral("Q_Anexos"));
    Q_Anexos->setSqlText(lit(kAnexos));
    Upd_Anexos.setModifySql(lit(kAnexosModify).split(u'\n'));
    Upd_Anexos.setInsertSql(lit(kAnexosInsert).split(u'\n'));
    Upd_Anexos.setDeleteSql(lit(kAnexosDelete).split(u'\n'));
    // With cached updates a post or delete stays in memory until it is applied. The two handlers
    // below pass the query to lista::escreve after each one, so without them rows would not reach
    // the database at once.
    Q_Anexos->setCachedUpdates(true);
    Q_Anexos->setUpdateObject(&Upd_Anexos);
    Q_Anexos->afterPost.add([this](platform::data::Dataset&) { Q_AnexosAfterPost(); });
    Q_Anexos->afterDelete.add([this](platform::data::Dataset&) { Q_AnexosAfterDelete(); });

    cxGridAnexos = new platform::ui::DataGrid(aba);
    cxGridAnexos->setObjectName(QStringLiteral("cxGridAnexos"));
    cxGridAnexos->setDataset(Q_Anexos);
    cxGridAnexos->setReadOnly(true);
    cxGridAnexos->setMultiSelect(true);
    const std::pair<const char*, const char*> colunas[] = {
        {"DESCRICAO", "Descrição"}, {"DATA_ARQUIVO", "Data "}, {"USUARIO", "Usuário"}, {"NOME_ARQUIVO", "Arquivo"}};
    for (const auto& c : colunas) {
        platform::ui::GridColumn coluna(lit(c.first));
        coluna.caption = lit(c.second);
        cxGridAnexos->addColumn(coluna);
    }
    cxGridAnexos->setColumnsFitWidth(true);
    // The file name reads as a link and opens with one click.
    cxGridAnexos->onCustomDraw = [](const platform::ui::CellInfo& cell, platform::ui::CellStyle& style) {
        // A selected cell keeps its normal text colour instead of blue on the highlight.
        if (cell.fieldName == u"NOME_ARQUIVO" && !cell.selected)
            style.text = QColor(Qt::blue);
    };
    connectGuarded(cxGridAnexos, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
        // Clicks in the other columns only select.
        if (indice.column() != cxGridAnexos->columnOf(QStringLiteral("NOME_ARQUIVO")))
            return;
        // AbreAnexo works on the query's current record, so the clicked row must be made current
        // first.
        Q_Anexos->setCurrentRow(indice.row());
        cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
    });

    const lista::BotoesLaterais botoes = lista::montaAba(aba, cxGridAnexos, "SpeedButton1", "SpeedButton2");
    SpeedButton1 = botoes.adiciona;
    SpeedButton2 = botoes.exclui;
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

void AnexosRomaneio::Abre()
{
    // Takes the key from the header record each time, so the list follows whichever manifest the
    // form shows.
    lista::reabre(*Q_Anexos, detalhe_.Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value());
}

void AnexosRomaneio::SpeedButton1Click()
{
    // The attachments are children of the saved manifest.
    if (detalhe_.Registro.Q_Romaneio->isEditing()) {
        // Saving gives the rows a stored header to refer to; the header then goes back into
        // editing so that the user's work on it can go on.
        detalhe_.Grava();
        detalhe_.Registro.Q_Romaneio->edit();
    }
    F_Romaneio_Detalhe_Anexo.create(&detalhe_);
    // Releases the dialog when this method ends, also by an exception, so its file list and
    // description must be read before then.
    const auto libera = F_Romaneio_Detalhe_Anexo.releaseAfterUse();
    F_Romaneio_Detalhe_Anexo->showModal();
    const QStringList arquivos = F_Romaneio_Detalhe_Anexo->OpenDialogAnexo.Files;
    // An empty list adds nothing and opens no transaction.
    if (!arquivos.isEmpty())
        anexa(arquivos, F_Romaneio_Detalhe_Anexo->edtDescricao->toPlainText());
}

// One row per file, in the dialog's order, all of them or none.
void AnexosRomaneio::anexa(const QStringList& arquivos, const QString& descricao)
{
    // Rows can be appended only to an open query, and the tab may not have been read yet.
    if (!Q_Anexos->isActive())
        Abre();
    platform::data::Session& sessao = Data_Base();
    try {
        platform::data::TransactionScope tx(sessao);
        const QVariant romaneio =
            detalhe_.Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value();
        for (const QString& caminho : arquivos) {
            // Read before the append, so an unreadable file fails before a new row is begun.
            const QByteArray conteudo = leArquivo(caminho);
            Q_Anexos->append();
            // The key is drawn here rather than left to the database because it is needed twice:
            // in the row and in the UPDATE that stores the contents.
            const double id = ProximoSequencial(QStringLiteral("torva_ven.sq_romaneio_anexo"));
            Q_Anexos->fieldByName(QStringLiteral("ID_ROMANEIO_ANEXO"))->setAsFloat(id);
            Q_Anexos->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->setValue(romaneio);
            Q_Anexos->fieldByName(QStringLiteral("DESCRICAO"))->setAsString(descricao);
            // Stores the bare name: /home/u/nota.pdf becomes nota.pdf. Opening later builds the
            // local copy from this name.
            Q_Anexos->fieldByName(QStringLiteral("NOME_ARQUIVO"))->setAsString(QFileInfo(caminho).fileName());
            Q_Anexos->fieldByName(QStringLiteral("USUARIO"))->setAsString(UsuarioAtual());
            Q_Anexos->fieldByName(QStringLiteral("DATA_ARQUIVO"))->setValue(DataHoraServidor());
            // Posting fires Q_AnexosAfterPost, which writes the row; the UPDATE below depends on
            // that.
            Q_Anexos->post();
            platform::data::Params p;
            p.add(QStringLiteral("ARQUIVO")).setAsBlob(conteudo);
            p.add(QStringLiteral("ID_ROMANEIO_ANEXO")).setAsFloat(id);
            sessao.execSql(lit(kGravaArquivo), p);
        }
        // Reached only when all files are stored. If the third of three fails, the first two are
        // dropped with it, and the scope has already ended when the catch block reads the list
        // again.
        tx.commit();
    } catch (...) {
        // The list shows again what the database holds.
        if (Q_Anexos->isEditing())
            Q_Anexos->cancel();
        Abre();
        throw;
    }
    Abre();
}

void AnexosRomaneio::SpeedButton2Click()
{
    // Taken before the question, so the number asked about is the number deleted.
    const QList<platform::data::Bookmark> selecionados = cxGridAnexos->selectedBookmarks();
    const QString pergunta = selecionados.size() > 1
                                 ? QStringLiteral("Deseja excluir %1 registros?").arg(selecionados.size())
                                 : QStringLiteral("Deseja excluir registro?");
    if (platform::ui::messageBox(pergunta, platform::ui::MsgKind::Confirmation, platform::ui::MsgButtons::YesNo,
                                 std::nullopt, &detalhe_)
        != platform::ui::Answer::Yes)
        return;
    if (!selecionados.isEmpty()) {
        Q_Anexos->disableControls();
        // Turns the controls back on when the block ends, even if a deletion throws; otherwise the
        // grid would stay frozen.
        struct Reabilita {
            platform::data::Query* q;
            ~Reabilita() { q->enableControls(); }
        } reabilita{Q_Anexos};
        // Goes through the selection backwards. With rows 2, 5 and 7 selected in that order, 7
        // goes first, and its removal does not shift 5 or 2.
        for (auto it = selecionados.crbegin(); it != selecionados.crend(); ++it) {
            Q_Anexos->gotoBookmark(*it);
            Q_Anexos->deleteRecord();
        }
    } else if (Q_Anexos->isActive() && !Q_Anexos->isEmpty()) {
        // With nothing selected, the current record is the one deleted.
        Q_Anexos->deleteRecord();
    }
    Abre();
}

void AnexosRomaneio::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick() { AbreAnexo(); }

void AnexosRomaneio::AbreAnexo()
{
    if (!Q_Anexos->isActive() || Q_Anexos->isEmpty())
        return;
    const QString pasta = anexo::pastaTemporaria();
    // Copied out of the list now, as the queries below look the attachment up by this key.
    const QVariant id = Q_Anexos->fieldByName(QStringLiteral("ID_ROMANEIO_ANEXO"))->value();
    QVariant tamanho;
    {
        auto q = frame::openQuery(lit(kTamanho), {{"ID_ROMANEIO_ANEXO", id}});
        if (!q->isEmpty())
            tamanho = q->fieldByName(QStringLiteral("TAMANHO"))->asFloat();
    }
    // The size is measured on the main connection first because the limit has to be among the
    // parameters before DB_Anexos opens. If the row is gone, the size stays an invalid QVariant.
    conectaAnexos(anexo::limiteBlobKb(tamanho));
    QString nome;
    QByteArray conteudo;
    {
        // The inner block ends this query before DB_Anexos is closed further down.
        platform::data::Query q(&DB_Anexos);
        q.setSqlText(lit(kArquivo));
        q.paramByName(QStringLiteral("ID_ROMANEIO_ANEXO")).setValue(id);
        q.open();
        // The row can have been deleted elsewhere since the list was read.
        if (q.isEmpty())
            throw std::runtime_error("O anexo não foi encontrado.");
        nome = q.fieldByName(QStringLiteral("NOME_ARQUIVO"))->asString();
        conteudo = q.fieldByName(QStringLiteral("ARQUIVO"))->asBytes();
    }
    const QString caminho = anexo::gravaCopiaLocal(pasta, nome, conteudo);
    // Files of these types are saved but not started: the user is told the path, and the method
    // ends before the desktop is called.
    if (anexo::executavel(caminho)) {
        DB_Anexos.close();
        platform::ui::messageBox(
            QStringLiteral("Atenção! Este tipo de arquivo não pode ser aberto pelo sistema. Arquivo salvo em: ")
                + caminho,
            platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok, std::nullopt, &detalhe_);
        return;
    }
    const QString erro = platform::exporting::openWithDefaultApplication(caminho);
    // An empty text means the desktop took the file; any other text is the error to show.
    if (!erro.isEmpty())
        throw std::runtime_error(erro.toStdString());
    DB_Anexos.close();
}

// The main connection's log-on; the BLOB settings are taken and have no effect on this driver, which
// reads a BLOB of any size.
void AnexosRomaneio::conectaAnexos(int limiteBlobKb)
{
    // Also drops a connection left open by an earlier opening that ended in an exception.
    DB_Anexos.close();
    platform::data::Session& principal = DataModule_Library->Database1;
    QStringList parametros;
    // Copies the log-on values from the connection already in use, so the user is not asked again.
    for (const char* nome : {"SERVER NAME", "DEFAULT COMPANY", "USER NAME", "PASSWORD"})
        login::defineParametro(parametros, lit(nome), principal.param(lit(nome)));
    login::defineParametro(parametros, QStringLiteral("BLOB SIZE"), QString::number(limiteBlobKb));
    login::defineParametro(parametros, QStringLiteral("BLOBS TO CACHE"), QString::number(limiteBlobKb));
    DB_Anexos.setDriverName(principal.driverName());
    DB_Anexos.setParams(parametros);
    DB_Anexos.open();
}

void AnexosRomaneio::Q_AnexosAfterPost() { lista::escreve(*Q_Anexos); }

void AnexosRomaneio::Q_AnexosAfterDelete() { lista::escreve(*Q_Anexos); }

// Lists the same constants the code above runs, so an edited statement is catalogued as it is
// executed. A new statement must be added here by hand.
platform::data::StatementList catalogue::RomaneioDetalheAnexos()
{
    using platform::data::Runs;
    return {
        {"TF_Romaneio_Detalhe.Q_Anexos", kAnexos, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.Upd_Anexos (modify)", kAnexosModify},
        {"TF_Romaneio_Detalhe.Upd_Anexos (insert)", kAnexosInsert},
        {"TF_Romaneio_Detalhe.Upd_Anexos (delete)", kAnexosDelete},
        {"TF_Romaneio_Detalhe.SpeedButton1Click (contents)", kGravaArquivo},
        {"TF_Romaneio_Detalhe.AbreAnexo (size)", kTamanho},
        {"TF_Romaneio_Detalhe.AbreAnexo (DB_Anexos)", kArquivo},
    };
}

} // namespace manifests
