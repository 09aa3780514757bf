// The manifest record on its own, with no screen built: the values a new manifest starts with, the checks
// before saving with the fields they name, the delete guard and the release consult. What a screen would
// tell the record (the company, the release box, the transport-bill order field shown) the tests set.
#include "support/ManifestsFixture.h"

#include "base/TF_ExpedicaoLogin.h"
#include "platform/Abort.h"
#include "platform/data/DateConv.h"
#include "support/LoopbackHttpServer.h"

#include <QLineEdit>
#include <QToolButton>

using mtest::Script;
using platform::data::DatasetState;
using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// Drives a manifest record directly through its dataset: a test writes rows to the database, opens
// the record, locates or appends a manifest, sets fields and then posts, deletes or calls a check.
// The rules run inside those calls; they speak through message boxes and refuse by throwing an
// abort. Boxes and dialogs are answered by a Script, so replies have to be queued before the call
// that brings them up. The record lives in the fixture and is reached through short helpers, which
// work only once the register has been opened. Saved results are read back with SQL, not from the
// dataset.
class RecordTest : public ManifestsTest {
public:
    // Dereferences registro_ without a check, so abreRegistro has to run first in each test.
    platform::data::Query& Q() { return *registro_->Q_Romaneio; }
    platform::data::Field* campo(const char* nome) { return Q().fieldByName(QString::fromUtf8(nome)); }

protected:
    void TearDown() override
    {
        // The record was built on Data_Base(), so it is destroyed before the base fixture takes
        // down what it set up.
        registro_.reset();
        ManifestsTest::TearDown();
    }

    // The record as the register holds it when shown: the companies read and company 1 chosen, today's
    // active manifests listed.
    manifests::RomaneioRegistro& abreRegistro()
    {
        // A second call replaces the record, and with it any unsaved row; references from the
        // first call then dangle. The release test relies on this to start each case afresh.
        registro_ = std::make_unique<manifests::RomaneioRegistro>(Data_Base());
        registro_->LeEmpresas();
        // The chosen company is held in two places, this number and the current row of Q_Empresa,
        // and both have to point at company 1.
        registro_->EmpresaSelecionada = 1;
        registro_->Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), 1);
        manifests::FiltroRomaneios filtro;
        filtro.empresa = 1;
        // Start and end are the same day, so a manifest dated otherwise would not be found by
        // locate.
        filtro.inicio = filtro.fim = hoje.date();
        registro_->LeRomaneios(filtro);
        return *registro_;
    }

    // A new manifest with a date, as the detail would start one.
    void novo()
    {
        Q().append();
        // The date is required on saving, so without this line each case would stop at the missing
        // date instead of at the rule it is meant to reach.
        campo("DATA")->setAsDateTime(hoje.addSecs(10 * 3600));
    }

    // Posts and expects a refusal with this message; the row stays in its editing state.
    // Posts and expects a refusal with this message; the row stays in its editing state. The field the
    // refusal names (FieldAbort), empty for a refusal about no one field.
    QString recusa(Script& script, const QString& mensagem, MsgKind tipo, DatasetState estado)
    {
        // Queued before the post, because the box opens while post() is still running.
        script.answer(Answer::Ok);
        QString nomeado;
        // The abort that carries a field is caught first so that its name can be read; a plain
        // abort leaves the name empty. A post that goes through is recorded as a failure without
        // stopping, so the checks below still run.
        try {
            Q().post();
            ADD_FAILURE() << "no refusal: " << mensagem.toStdString();
        } catch (const platform::FieldAbort& recusa) {
            nomeado = recusa.field();
        } catch (const platform::Abort&) {
        }
        EXPECT_EQ(script.last().text, mensagem);
        EXPECT_EQ(script.last().kind, tipo);
        EXPECT_EQ(Q().state(), estado);
        return nomeado;
    }

    // Saves for good. A post runs the checks but leaves the row among the pending updates, where
    // cancelUpdates can still drop it; applyUpdates is what writes it to the database. Tests
    // interested only in the checks call post() alone.
    void grava()
    {
        Q().post();
        Q().applyUpdates();
        Q().commitUpdates();
    }

    // Null until abreRegistro is called, and released in TearDown.
    std::unique_ptr<manifests::RomaneioRegistro> registro_;
};

// Follows one manifest from append to the saved row, then appends two more that are cancelled, to
// see how the default freight modality falls back and what happens to the numbers.
TEST_F(RecordTest, NewManifestDefaultsAndSave)
{
    // The sequence is set to 700 so that the first manifest gets 701, and the default modality to
    // 9 so that it can be told from the fallback of 0.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.PARAMETROS SET FRETE_PADRAO = 9 WHERE CODIGO_EMPRESA = 1;"
        "UPDATE main.SUITEDB_SEQUENCE SET LAST_VALUE = 700 WHERE SEQUENCE_NAME = 'TORVA_VEN.SQ_ROMANEIO';"));
    Script script;
    manifests::RomaneioRegistro& r = abreRegistro();
    // Both start at 1, as if left by a manifest released earlier, so that the zeros expected below
    // prove that append resets them.
    r.LiberadoOld = r.LiberadoNew = 1;
    Q().append();
    EXPECT_EQ(campo("SEQUENCIAL_ROMANEIO")->asInteger(), 701);
    EXPECT_EQ(campo("CODIGO_EMPRESA")->asInteger(), 1);
    EXPECT_EQ(campo("EXPORTACAO")->asInteger(), 0);
    EXPECT_EQ(campo("TIPO_TRANSPORTE")->asString(), "PR");
    EXPECT_EQ(campo("EXPEDIDO")->asInteger(), 0);
    EXPECT_EQ(campo("LIBERADO")->asInteger(), 0);
    EXPECT_EQ(campo("VALOR_FRETE")->asFloat(), 0.0);
    EXPECT_EQ(campo("LOCAL_EXPEDICAO")->asString(), "L");
    EXPECT_EQ(campo("POSSUI_ROMANEIO_TRANSBORDO")->asInteger(), 0);
    EXPECT_EQ(campo("SITUACAO")->asString(), "A");
    EXPECT_EQ(campo("CODIGO_MODALIDADE_FRETE")->asInteger(), 9);
    EXPECT_EQ(r.LiberadoOld, 0);
    EXPECT_EQ(r.LiberadoNew, 0);
    campo("DATA")->setAsDateTime(hoje.addSecs(10 * 3600));
    campo("OBSERVACOES")->setAsString(QStringLiteral("Primeira carga"));
    grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACOES || '/' || TIPO_TRANSPORTE || '/' || LIBERADO || '/' || SITUACAO "
                                   "FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 701"))
                  .toString(),
              "Primeira carga/PR/0/A");

    // A null default modality, and no parameters row, both give 0.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET FRETE_PADRAO = NULL WHERE CODIGO_EMPRESA = 1;"));
    // The modality changes from 9 to 0 without the record being reopened, so the parameter is read
    // again at each append.
    Q().append();
    EXPECT_EQ(campo("CODIGO_MODALIDADE_FRETE")->asInteger(), 0);
    Q().cancel();
    fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1;"));
    Q().append();
    EXPECT_EQ(campo("CODIGO_MODALIDADE_FRETE")->asInteger(), 0);
    // 701 was saved and 702 went to the append cancelled above, so this one is 703: the number is
    // taken at append, not at save, and cancel does not give it back.
    EXPECT_EQ(campo("SEQUENCIAL_ROMANEIO")->asInteger(), 703); // numbers taken by unsaved manifests are lost
    Q().cancel();
}

// Runs each case twice, with freight modality 0 and with 9. Modality 9 lifts the checks on plate,
// warehouse, sector and inactive people, but keeps those on vehicle, weighing and date.
TEST_F(RecordTest, ChecksBeforeSaving)
{
    // Entity 70 is the inactive one behind both carrier 7 and employee 8, and employee 8 serves as
    // driver and as either deliverer. Equipment carries its own active flag, so vehicle 9 needs no
    // entity.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (70, 'Inativa', 0), (71, 'Ativa', 1);"
        "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
        "VALUES (7, 7, 'Transportadora Inativa', 70);"
        "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (8, 'Inativo', 70);"
        "INSERT INTO TORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, ATIVO_INATIVO) VALUES (9, 'Parado', 'I');"
        "INSERT INTO TORVA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (1, 1);"));
    // Weighing 5 exists but is cancelled, while number 99 is never inserted; the two cases get
    // different messages under modality 0 and the same one under 9.
    fx.execScript(QStringLiteral("INSERT INTO TORVA_PEC.PESAGEM (ID_PESAGEM, ID_CATEGORIA_PESAGEM, CODIGO_EMPRESA, "
                                 "DATA_CRIACAO, TARA, CANCELADO) VALUES (5, 1, 1, %1, 100, 1);")
                      .arg(platform::data::toDays(hoje)));
    Script script;
    manifests::RomaneioRegistro& r = abreRegistro();
    using Preparo = std::function<void(RecordTest&)>;
    // Builds a step that sets one field. Name and value are captured by copy, because the step
    // runs long after this call has returned.
    const auto poe = [](const char* nome, QVariant v) {
        return [nome, v](RecordTest& t) { t.campo(nome)->setValue(v); };
    };
    // Sets a person's code together with a name beside it; the name is a plain text and is not
    // looked up from the code.
    const auto pessoa = [](const char* codigo, const char* nome, int valor) {
        return [=](RecordTest& t) {
            t.campo(codigo)->setValue(valor);
            t.campo(nome)->setAsString(QStringLiteral("Alguém"));
        };
    };
    // One rule to break: how to spoil a valid new manifest, and the box expected for it. An empty
    // mensagemCom9 means that the text is the same under both modalities.
    struct Caso {
        const char* nome;
        Preparo preparo;
        QString mensagem;
        MsgKind tipo;
        bool recusaCom9;      // modality 9 still refuses
        QString mensagemCom9; // when it differs
    };
    const QString inativo = QStringLiteral(" encontra-se inativad");
    const std::vector<Caso> casos = {
        {"plate without state",
         poe("PLACA_VEICULO", QStringLiteral("ABC1D23")),
         QStringLiteral(
             "Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, verifique!"),
         MsgKind::Error,
         false,
         {}},
        {"warehouse place without warehouse",
         poe("LOCAL_EXPEDICAO", QStringLiteral("A")),
         QStringLiteral(
             "Atenção: Para Local de Expedição Armazem, é necessário informar o Armazem! Por favor, verifique!"),
         MsgKind::Error,
         false,
         {}},
        {"transshipment without sector",
         poe("POSSUI_ROMANEIO_TRANSBORDO", 1),
         QStringLiteral(
             "Atenção: Para Romaneio que possui Transbordo de Carga é necessário informar o Setor de Entrega! "
             "Por favor, verifique!"),
         MsgKind::Error,
         false,
         {}},
        {"inactive carrier",
         pessoa("SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", 7),
         QStringLiteral(
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
         MsgKind::Error,
         false,
         {}},
        {"inactive driver",
         pessoa("CODIGO_MOTORISTA", "MOTORISTA_NOME", 8),
         QStringLiteral(
             "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
         MsgKind::Error,
         false,
         {}},
        {"inactive deliverer 1",
         pessoa("CODIGO_ENTREGADOR", "ENTREGADOR_NOME", 8),
         QStringLiteral(
             "Atenção! Esse Entregador 1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
         MsgKind::Error,
         false,
         {}},
        {"inactive deliverer 2",
         pessoa("CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", 8),
         QStringLiteral(
             "Atenção! Esse Entregador 2 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
         MsgKind::Error,
         false,
         {}},
        {"vehicle not found",
         poe("CODIGO_VEICULO", 99),
         QStringLiteral("Atenção! Veículo não localizado. Verifique!"),
         MsgKind::Warning,
         true,
         {}},
        {"inactive vehicle",
         poe("CODIGO_VEICULO", 9),
         QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"),
         MsgKind::Warning,
         true,
         {}},
        {"weighing not found", poe("ID_PESAGEM", 99), QStringLiteral("A Pesagem informada não está cadastrada!\r\n"),
         MsgKind::Warning, true, QStringLiteral("Atenção! Pesagem Informada não encontrada, ou cancelada no Sistema!")},
        {"cancelled weighing", poe("ID_PESAGEM", 5), QStringLiteral("Esta Pesagem está cancelada!\r\n"),
         MsgKind::Warning, true, QStringLiteral("Atenção! Pesagem Informada não encontrada, ou cancelada no Sistema!")},
        {"no date",
         poe("DATA", QVariant()),
         QStringLiteral("Atenção! Data não informada, verifique!"),
         MsgKind::Warning,
         true,
         {}},
    };
    for (const int modalidade : {0, 9}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " with modality " + std::to_string(modalidade));
            novo();
            // Set by hand so that the outcome does not hang on the company's default modality.
            campo("CODIGO_MODALIDADE_FRETE")->setAsInteger(modalidade);
            // Runs after the date and modality are in place, so a case can also take a value away,
            // as "no date" does.
            c.preparo(*this);
            // For example, "plate without state" is refused under 0 but posts under 9, while
            // "cancelled weighing" is refused under both, with mensagemCom9 as the text under 9.
            if (modalidade == 0 || c.recusaCom9)
                recusa(script, modalidade == 9 && !c.mensagemCom9.isEmpty() ? c.mensagemCom9 : c.mensagem, c.tipo,
                       DatasetState::Insert);
            else
                EXPECT_NO_THROW(Q().post());
            // A refused row is still being inserted and goes with cancel(); an accepted one is
            // already a pending update and goes with cancelUpdates(). Calling both clears the way
            // for the next case whichever happened.
            Q().cancel();
            Q().cancelUpdates();
        }
    }

    // The operation type is required when the company integrates several transport bills (any modality).
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1;"));
    // Q_Empresa was read when the register opened, before the flag was changed, so it has to be
    // read again for the record to see the new value.
    r.Q_Empresa->refresh();
    for (const int modalidade : {0, 9}) {
        novo();
        campo("CODIGO_MODALIDADE_FRETE")->setAsInteger(modalidade);
        recusa(script,
               QStringLiteral("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique."),
               MsgKind::Information, DatasetState::Insert);
        // The refusal left the row in insert, so filling in the missing field is enough for the
        // same row to post.
        campo("ID_TIPO_OPERACAO_TRANSP")->setAsInteger(3);
        EXPECT_NO_THROW(Q().post());
        // With the flag on, the operation type survives the post; without it the value is cleared
        // on saving, as the test on the changed date shows.
        EXPECT_EQ(campo("ID_TIPO_OPERACAO_TRANSP")->asInteger(), 3);
        Q().cancelUpdates();
    }
}

// A seal may be entered only when no order of the load is still open. The last argument of pedido
// tells the two apart here: 0 for open, 1 for closed.
TEST_F(RecordTest, SealTypedWhileOrdersAreOpenIsClearedAndRefused)
{
    romaneio(60);
    pedido(600, 60, 0);
    romaneio(61);
    // Manifest 61 has no orders of its own. It is blocked by order 620, which hangs on 62, a
    // transshipment manifest naming 61 as its master.
    romaneio(62, {{QStringLiteral("TRANSBORDO_CARGA"), 1}, {QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), 61}});
    pedido(620, 62, 0); // open on the sub-manifest
    romaneio(63, {{QStringLiteral("NUMERO_LACRE"), QStringLiteral("L-OLD")}});
    pedido(630, 63, 0);
    romaneio(64);
    pedido(640, 64, 1);
    Script script;
    abreRegistro();
    for (const int numero : {60, 61}) {
        SCOPED_TRACE(numero);
        ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), numero));
        Q().edit();
        campo("NUMERO_LACRE")->setAsString(QStringLiteral("L-123"));
        EXPECT_EQ(recusa(script,
                         QStringLiteral("Não é permitido gravar o número do lacre no romaneio, pois existem pedidos "
                                        "que não foram encerrados na Expedição. Por favor, verifique!"),
                         MsgKind::Warning, DatasetState::Edit),
                  "NUMERO_LACRE");
        EXPECT_EQ(script.last().caption, QStringLiteral(".:: Advertência ::."));
        // The refusal also empties the seal in the row being edited, so a second post would not
        // carry the refused number along.
        EXPECT_TRUE(campo("NUMERO_LACRE")->isNull());
        Q().cancel();
    }
    // A seal present before the edit is not checked again; orders all closed allow a new one.
    for (const int numero : {63, 64}) {
        // 63 still has open order 630 but passes because it already had L-OLD; 64 had no seal and
        // passes because its only order is closed.
        SCOPED_TRACE(numero);
        ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), numero));
        Q().edit();
        campo("NUMERO_LACRE")->setAsString(QStringLiteral("L-NEW"));
        EXPECT_NO_THROW(grava());
    }
    EXPECT_EQ(
        valor(QStringLiteral("SELECT NUMERO_LACRE FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 63")).toString(),
        "L-NEW");
}

// Checks the transport-bill order against the carrier: it must exist, be issued by that carrier,
// be neither closed nor cancelled, and have a balance. The second half covers when leaving it out
// is allowed.
TEST_F(RecordTest, TransportBillOrderChecksInOrder)
{
    // ID_EMITENTE holds an entity, not a carrier code: carrier 5 is entity 50. Orders 1 to 4 each
    // break a single rule (order 1 is issued by entity 60, order 4 has balance 0), order 5 breaks
    // none, and 99 does not exist.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (50, 'Transp A', 1), (60, 'Transp B', 1);"
        "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, CGC) "
        "VALUES (5, 5, 'Transp A', 50, '55.555.555/0001-55'), (6, 6, 'Transp B', 60, '66.666.666/0001-66');"
        "INSERT INTO TORVA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, SALDO) VALUES "
        "(1, 60, 'A', 10), (2, 50, 'F', 10), (3, 50, 'C', 10), (4, 50, 'A', 0), (5, 50, 'A', 10);"));
    Script script;
    manifests::RomaneioRegistro& r = abreRegistro();
    struct Caso {
        QVariant pedido;
        QString mensagem;
        MsgKind tipo;
    };
    const Caso casos[] = {
        {99, QStringLiteral("Atenção! Pedido CT-e não cadastrado."), MsgKind::Information},
        {1, QStringLiteral("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."),
         MsgKind::Confirmation},
        {2, QStringLiteral("Atenção! O Pedido CT-e informado já está Fechado."), MsgKind::Confirmation},
        {3, QStringLiteral("Atenção! O Pedido CT-e informado foi Cancelado."), MsgKind::Confirmation},
        {4, QStringLiteral("Atenção! O Saldo do Pedido CT-e deve ser maior que zero."), MsgKind::Information},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido.toInt());
        novo();
        campo("SEQUENCIAL_TRANSPORTADORA")->setAsInteger(5);
        campo("RAZAO_SOCIAL_TRANSPORTADORA")->setAsString(QStringLiteral("Transp A"));
        campo("ID_CTE_PEDIDO")->setValue(c.pedido);
        EXPECT_EQ(recusa(script, c.mensagem, c.tipo, DatasetState::Insert), "ID_CTE_PEDIDO");
        EXPECT_EQ(script.last().buttons, MsgButtons::Ok);
        Q().cancel();
    }

    // A carrier that is none of the companies and no order: asked for only while the detail shows the
    // order's field (its carrier issues transport bills), which the detail tells the record.
    novo();
    campo("SEQUENCIAL_TRANSPORTADORA")->setAsInteger(5);
    // The first half of the comparison depends on the flag being off, so the test stops here if a
    // new record ever starts with it on.
    ASSERT_FALSE(r.ExibindoPedidoCTe);
    EXPECT_NO_THROW(Q().post());
    Q().cancelUpdates();
    novo();
    campo("SEQUENCIAL_TRANSPORTADORA")->setAsInteger(5);
    r.ExibindoPedidoCTe = true;
    EXPECT_EQ(recusa(script,
                     QStringLiteral("Atenção! A Transportadora informada está parametrizada para gerar Conhecimento "
                                    "de Transporte.\r\nÉ necessário informar o Pedido CT-e. "),
                     MsgKind::Information, DatasetState::Insert),
              "ID_CTE_PEDIDO");
    // Order 5 is issued by entity 50, is in situation 'A' and has a balance of 10, so the row just
    // refused now posts.
    campo("ID_CTE_PEDIDO")->setAsInteger(5);
    EXPECT_NO_THROW(Q().post());
    Q().cancelUpdates();
}

// Changing the date of an existing manifest needs a confirmation at post. The same save also
// normalises two other fields, the operation type and the departure time.
TEST_F(RecordTest, ChangedDateAsksAndOperationTypeIsCleared)
{
    // A departure time that is only a zero with spaces around it counts as no time and is expected
    // to be saved as null.
    romaneio(70, {{QStringLiteral("HORARIO_SAIDA"), QStringLiteral(" 0 ")}});
    Script script;
    abreRegistro();
    ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 70));
    Q().edit();
    // The stored time is 08:00 as well, so only the day differs between the two dates in the
    // question.
    campo("DATA")->setAsDateTime(hoje.addDays(1).addSecs(8 * 3600));
    campo("ID_TIPO_OPERACAO_TRANSP")->setAsInteger(4);
    const QString pergunta = QStringLiteral("A Data do Romaneio Foi Alterada de: ") + hoje.toString("dd/MM/yyyy")
                             + QStringLiteral(" 08:00:00 para ") + hoje.addDays(1).toString("dd/MM/yyyy")
                             + QStringLiteral(" 08:00:00 deseja Continuar?");
    script.answer(Answer::No);
    EXPECT_THROW(Q().post(), platform::Abort);
    EXPECT_EQ(script.last().text, pergunta);
    EXPECT_EQ(script.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(Q().state(), DatasetState::Edit);
    // Answering No kept the row in edit with its changes, so the same post is simply tried again
    // and asks the same question.
    script.answer(Answer::Yes);
    grava();
    // One box for the No and one for the Yes; the count must still be 2 after the later save that
    // leaves the date alone.
    EXPECT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT ID_TIPO_OPERACAO_TRANSP FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 70"))
            .isNull());
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT HORARIO_SAIDA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 70")).isNull());

    // The same date again asks nothing.
    Q().edit();
    campo("OBSERVACOES")->setAsString(QStringLiteral("sem troca de data"));
    grava();
    EXPECT_EQ(script.shown().size(), 2);
}

// An emptied weighing has to skip the lookup altogether; treated as a number to be found, it would
// be refused like the unknown weighing 99.
TEST_F(RecordTest, ClearedWeighingOfAnExistingManifestIsNoWeighing)
{
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, CANCELADO) VALUES (7, 1, 0);"));
    romaneio(75, {{QStringLiteral("ID_PESAGEM"), 7}});
    Script script;
    abreRegistro();
    ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 75));
    Q().edit();
    campo("ID_PESAGEM")->clear();
    EXPECT_NO_THROW(grava());
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT ID_PESAGEM FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 75")).isNull());
}

// The guard runs inside deleteRecord() and aborts before the row is removed. Manifest 80 is held
// by three orders, 81 by one certificate, and 82 by nothing.
TEST_F(RecordTest, DeleteGuardCountsOrdersThenCertificates)
{
    romaneio(80);
    for (int p : {801, 802, 803})
        pedido(p, 80);
    romaneio(81);
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO) "
                       "VALUES (1, 81);"));
    romaneio(82);
    Script script;
    abreRegistro();
    struct Caso {
        int numero;
        QString mensagem;
    };
    // The number in each text is the count found, and the wording stays plural even for a single
    // certificate.
    const Caso casos[] = {
        {80,
         QStringLiteral("Este romaneio possui 3 pedidos relacionados em sua carga!\rRemova esses pedidos da carga para "
                        "excluir o romaneio.")},
        {81, QStringLiteral("Este romaneio possui 1 certificados sanitários relacionados!\rRemova esses certificados "
                            "sanitários para excluir o romaneio.")},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), c.numero));
        script.answer(Answer::Ok);
        EXPECT_THROW(Q().deleteRecord(), platform::Abort);
        EXPECT_EQ(script.last().text, c.mensagem);
        EXPECT_EQ(script.last().caption, QStringLiteral(".:: Advertência ::."));
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
    }
    ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 82));
    Q().deleteRecord();
    Q().applyUpdates();
    Q().commitUpdates();
    // Three manifests were created and only 82 could be deleted, so 80 and 81 must remain.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO")).toInt(), 2);
}

// The load of a cancelled manifest is never changed; each kind of change refuses in its own words, and an
// active manifest passes both without a box.
TEST_F(RecordTest, LoadOfACancelledManifestIsNeverChanged)
{
    using Alteracao = manifests::RomaneioRegistro::AlteracaoCarga;
    romaneio(85);
    romaneio(86, {{QStringLiteral("SITUACAO"), QStringLiteral("C")}});
    Script script;
    manifests::RomaneioRegistro& r = abreRegistro();
    // VerificaAlteracaoCarga takes no manifest number; it judges the row the dataset stands on, so
    // the locate decides what is checked.
    ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 85));
    EXPECT_NO_THROW(r.VerificaAlteracaoCarga(Alteracao::Carga));
    EXPECT_NO_THROW(r.VerificaAlteracaoCarga(Alteracao::RemocaoPedidos));
    EXPECT_TRUE(script.shown().isEmpty());

    // The register opens with active manifests only, so 86 cannot be located until the list is
    // read again with cancelados set.
    manifests::FiltroRomaneios canceladas;
    canceladas.empresa = 1;
    canceladas.inicio = canceladas.fim = hoje.date();
    canceladas.cancelados = true;
    r.LeRomaneios(canceladas);
    ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 86));
    const std::pair<Alteracao, QString> casos[] = {
        {Alteracao::Carga, QStringLiteral("Não é possível fazer alterações de carga em Romaneios cancelados!")},
        {Alteracao::RemocaoPedidos, QStringLiteral("Não é possível fazer alterações de em Romaneios cancelados!")},
    };
    for (const auto& [alteracao, mensagem] : casos) {
        script.answer(Answer::Ok);
        EXPECT_THROW(r.VerificaAlteracaoCarga(alteracao), platform::Abort);
        EXPECT_EQ(script.last().text, mensagem);
        EXPECT_EQ(script.last().kind, MsgKind::Error);
    }
    // The check only asks and refuses; it must not leave the manifest in edit.
    EXPECT_EQ(Q().state(), DatasetState::Browse);
}

// The release consults the manifest's customers in the shipping-time registry dialog, which runs when
// shown: a blocked customer refuses; customers the registry did not answer for ask, then need the right
// and the re-login.
TEST_F(RecordTest, ReleaseConsultsTheCustomersOfTheManifest)
{
    // A local server stands in for the registry service and answers each query with 503, so
    // customer 4321 comes back as not consulted.
    testsupport::LoopbackHttpServer manager;
    manager.on("GET", "/ManagerAPIWeb/nfe/conscad",
               [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    // Started before the parameters are inserted, since they carry its port.
    manager.start();
    // The consult needs switches in two places, the company's parameters and the order's category.
    // Customer 4322 gets a block in its history, while 4321 has none.
    fx.execScript(
        QStringLiteral(
            "UPDATE TORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1;"
            "INSERT INTO TORVA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, MENSAGEIRO) VALUES (1, '127.0.0.1', '%1', 'M');"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (1, 1);"
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE) VALUES (1);"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, UF) VALUES "
            "(4321, 1, 'J', '11222333000181', 'SP'), (4322, 1, 'J', '11222333000262', 'SP');"
            "INSERT INTO TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, 45000, 'B', 4322);")
            .arg(manager.port()));
    // Inserts the order itself because the consult depends on the category and the customer, which
    // the shared helper is not given.
    const auto pedidoDe = [this](int numero, int romaneio, int cliente) {
        fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), numero},
                                                       {QStringLiteral("CODIGO_EMPRESA"), 1},
                                                       {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                                                       {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 1},
                                                       {QStringLiteral("CODIGO_CLIENTE"), cliente},
                                                       {QStringLiteral("EXPEDIDO"), 1}});
    };
    romaneio(90);
    pedidoDe(900, 90, 4321); // the registry does not answer
    romaneio(91);            // no orders: nothing to consult
    romaneio(92);
    pedidoDe(920, 92, 4322); // blocked before
    // How far the right to release is tested: not reached, reached by a user without it, or held
    // and confirmed by a correct login.
    enum class Direito { Nenhum, SemDireito, LoginCerto };
    struct Caso {
        int numero;
        Answer resposta; // to the question on customers not consulted
        Direito direito;
        bool grava;
    };
    // The order matters: the employee row that grants the right is inserted for LoginCerto and
    // stays in the database, so the case without the right has to come before it.
    const Caso casos[] = {
        {92, Answer::None, Direito::Nenhum, false},    {90, Answer::No, Direito::Nenhum, false},
        {90, Answer::Yes, Direito::SemDireito, false}, {90, Answer::Yes, Direito::LoginCerto, true},
        {91, Answer::None, Direito::Nenhum, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.numero << " answer " << int(c.resposta) << " right " << int(c.direito));
        if (c.direito == Direito::LoginCerto)
            fx.insert(QStringLiteral("TORVA_RH.FUNCIONARIO"),
                      {{QStringLiteral("CODIGO_FUNCIONARIO"), 1},
                       {QStringLiteral("USERNAME"), test::DbFixture::defaultUser()},
                       {QStringLiteral("LIBERA_PEDIDO_SEM_SINTEGRA"), 1}});
        // A new script for each case, so that shown() begins with this case's first box and
        // pending() counts only its own replies.
        Script script;
        manifests::RomaneioRegistro& r = abreRegistro();
        ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), c.numero));
        Q().edit();
        // These stand for the release box before and after the click; 0 then 1 is a manifest being
        // released now.
        r.LiberadoOld = 0;
        r.LiberadoNew = 1;
        campo("LIBERADO")->setAsInteger(1);
        // Replies are used up in the order queued, so the steps below follow the run: consult
        // dialog, refusal or question, then the missing right or the login. Manifest 91 has no
        // orders and must not open the dialog.
        if (c.numero != 91)
            script.modal([](QDialog& consulta) { // consults once active
                // The consult starts on activation, which is therefore forced here; settle() lets
                // it run before the dialog returns.
                consulta.activateWindow();
                QApplication::setActiveWindow(&consulta);
                mtest::settle();
                return 0;
            });
        if (c.numero == 92)
            script.answer(Answer::Ok);
        if (c.resposta != Answer::None)
            script.answer(c.resposta);
        if (c.direito == Direito::SemDireito)
            script.answer(Answer::Ok);
        if (c.direito == Direito::LoginCerto)
            script.modal([](QDialog& d) {
                // The cast is unchecked and holds only because the login is the next dialog due
                // after the question is answered Yes.
                auto& login = static_cast<TF_ExpedicaoLogin&>(d);
                login.Senha->setText(test::DbFixture::defaultPassword());
                screentest::click(login.B_OK);
                return 0;
            });
        if (c.grava) {
            EXPECT_NO_THROW(Q().post());
        } else {
            EXPECT_THROW(Q().post(), platform::Abort);
            EXPECT_EQ(Q().state(), DatasetState::Edit);
        }
        if (c.numero != 91) {
            // A dialog is listed under its class name. value(0) gives an empty entry when nothing
            // was shown, so a missing dialog fails the comparison instead of reading out of range.
            EXPECT_EQ(script.shown().value(0).text, QStringLiteral("TF_ExpedicaoNovoConsultaClienteSefaz"));
        }
        if (c.numero == 92) {
            EXPECT_EQ(script.last().text,
                      QStringLiteral("OPERAÇÃO NÃO PERMITIDA! Não é possível Liberar para o Faturamento. "
                                     "O Romaneio possui Cliente(s) Bloqueado(s). \r4322"));
            EXPECT_EQ(script.last().kind, MsgKind::Error);
        }
        if (c.direito == Direito::SemDireito) {
            EXPECT_EQ(script.last().text, QStringLiteral("Usuário sem permissão para Liberar Romaneio"));
        }
        // A reply left over means that an expected box or dialog never came up.
        EXPECT_EQ(script.pending(), 0);
    }
}

// An export load takes its container and seals from its orders' container data at every edit.
TEST_F(RecordTest, ExportLoadTakesTheContainerSealsOnEdit)
{
    // Each container column feeds a different manifest field: LACRE goes to the agency seal and
    // LACRE_SIF to NUMERO_LACRE.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.PARAMETRO_EXPORTACAO (CODIGO_EMPRESA) VALUES (1);"
                       "INSERT INTO TORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, LACRE, "
                       "LACRE_SIF) VALUES (1, 850, 'MSKU1234567', 'AG-1', 'SIF-9');"));
    // Both manifests already have a seal, so the check on open orders, which looks only at newly
    // entered seals, does not interfere.
    romaneio(85, {{QStringLiteral("EXPORTACAO"), 1}, {QStringLiteral("NUMERO_LACRE"), QStringLiteral("L-1")}});
    pedido(850, 85);
    // Not marked as an export load, and given old container data to show that the edit clears it.
    romaneio(86, {{QStringLiteral("NUMERO_CONTAINER"), QStringLiteral("OLD")},
                  {QStringLiteral("NUMERO_LACRE_AGENCIA"), QStringLiteral("OLD")},
                  {QStringLiteral("NUMERO_LACRE"), QStringLiteral("L-2")}});
    Script script;
    abreRegistro();
    for (const int numero : {85, 86}) {
        ASSERT_TRUE(Q().locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), numero));
        Q().edit();
        // An unrelated field is changed on purpose: any edit that is saved must bring the
        // container data up to date.
        campo("OBSERVACOES")->setAsString(QStringLiteral("editado"));
        grava();
    }
    // NVL turns a null into '-', so that a cleared column stays visible in the joined text.
    const auto linha = [this](int numero) {
        return valor(QStringLiteral(
                         "SELECT NVL(NUMERO_CONTAINER, '-') || '/' || NVL(NUMERO_LACRE_AGENCIA, '-') || '/' || "
                         "NUMERO_LACRE FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1")
                         .arg(numero))
            .toString();
    };
    // L-1 gives way to the container's SIF-9. In 86 the container and agency seal become null, but
    // its own seal L-2 is kept.
    EXPECT_EQ(linha(85), "MSKU1234567/AG-1/SIF-9");
    EXPECT_EQ(linha(86), "-/-/L-2");
}
