// The manifest detail opened from the register: what it sets up when shown, the look-up exits, the
// master and freight links, and its save.
#include "DetalheTela.h"
#include "support/ManifestsFixture.h"

#include "manifests/TF_InformarMotivoRemocaoPedido.h"
#include "manifests/TF_Login_Romaneio.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Ordem_Carregamento.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"
#include "platform/Abort.h"
#include "platform/data/DateConv.h"
#include "platform/report/LaidOutPage.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HandlerGuard.h"
#include "support/FieldInput.h"
#include "support/PdfWords.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QDir>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <array>
#include <memory>

using screentest::control;
using mtest::Script;
using platform::ui::Answer;
using platform::ui::MsgKind;

// Fixture on which LookupTest, LinkTest and CargaTest build, and through CargaTest also
// RemocaoTest and OrdemTest. The detail works on the register's own record, so the helpers read
// pending values from F_Romaneio's query while valor reads what the database holds. A test sets up
// rows, lets abre open the detail, acts inside the body and compares the two. Dialog answers must
// be queued in the Script before the action that raises them.
class DetailTest : public ManifestsTest {
protected:
    // The configuration row has to exist before a test starts: several tests switch features on
    // with UPDATE TORVA.CONFIG_TORVA, and an UPDATE on an empty table would change nothing without
    // reporting an error.
    void SetUp() override
    {
        ManifestsTest::SetUp();
        fx.execScript(QStringLiteral("INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO) VALUES ('N');"));
    }
    // The detail shows the register's record, so it is released before the base class takes down
    // the rest. Tests that loop over cases free both screens themselves between cases; the call
    // here then covers the last detail opened.
    void TearDown() override
    {
        F_Romaneio_Detalhe.free();
        ManifestsTest::TearDown();
    }

    // Reads the row as it stands in the register's query, including edits not saved yet.
    // F_Romaneio is dereferenced without a check, so this can be called only while a register is
    // open, in practice inside the body given to abre.
    platform::data::Field* campo(const char* nome)
    {
        return F_Romaneio->Registro.Q_Romaneio->fieldByName(QString::fromUtf8(nome));
    }
    QString texto(const char* nome) { return campo(nome)->asString(); }

    // Opens the detail for manifest `numero` (0: a new one) and runs `corpo` while it is shown; the row is
    // then cancelled, so that closing asks nothing.
    void abre(Script& script, int numero, const std::function<void(TF_Romaneio_Detalhe&)>& corpo)
    {
        // A register that is already open is used again. A test that needs the screens built anew
        // from changed setup data therefore frees F_Romaneio_Detalhe and F_Romaneio before it
        // calls abre once more.
        TF_Romaneio& f = F_Romaneio ? *F_Romaneio : abreCadastro();
        // An existing manifest goes through the shared helper, which locates its row in the
        // register and clicks B_Altera. The row must be in the register's current list, otherwise
        // the helper's locate assertion fails. The rest of this method serves the new manifest
        // alone.
        if (numero != 0)
            return mtest::abreDetalhe(script, f, numero, corpo);
        // The handler is queued before the click because B_Novo opens the detail modally: the
        // click returns after the detail has closed, and by then the body must have run.
        script.modal([&](QDialog&) {
            corpo(*F_Romaneio_Detalhe);
            // The body may have saved or cancelled already, which leaves no edit open; the cancel
            // is therefore made only while the row is still being edited.
            if (f.Registro.Q_Romaneio->isEditing())
                f.Registro.Q_Romaneio->cancel();
            return 0;
        });
        screentest::click(f.B_Novo);
        settle();
    }

    // Types the text into the detail's field and leaves it with Tab: true when its exit check let the
    // focus go, false when it refused.
    static bool digita(TF_Romaneio_Detalhe& d, const char* campo, const QString& texto)
    {
        return screentest::typeAndLeave(control<QWidget>(d, campo), texto);
    }
    // A click on the detail's button, its tab brought to the front first.
    static void clica(TF_Romaneio_Detalhe& d, const char* botao)
    {
        // The page is shown first because screentest::click fails the test on a hidden button, and
        // a button on a tab page that is not in front is hidden.
        QAbstractButton* b = control<QAbstractButton>(d, botao);
        screentest::showPageOf(b);
        screentest::click(b);
    }
    // A click on the radio group's item.
    static void escolhe(TF_Romaneio_Detalhe& d, const char* grupo, const QString& item)
    {
        screentest::clickItem(control<QWidget>(d, grupo), item);
    }
};

// A new manifest takes its defaults from the company's parameters row. With FRETE_PADRAO 1 or NULL
// the freight payer is 'D' and the carrier is 4; with no row at all the payer is 'E' and the
// carrier number reads as 0.
TEST_F(DetailTest, NewManifestTakesFreightPayerCarrierAndServerTime)
{
    struct Caso {
        const char* parametro; // null: no parameters row
        const char* frete;
    };
    // The case without a parameters row comes last: the register lists only companies that have one. The
    // register's schema declares FRETE_PADRAO a number, so 'C' cannot be stored there yet.
    const Caso casos[] = {{"1", "D"}, {"NULL", "D"}, {nullptr, "E"}};
    for (const Caso& c : casos) {
        Script script;
        // The register is opened before the parameters change. Were the row deleted first, the
        // company would be missing from the register's list; abre then finds this register open
        // and uses it.
        abreCadastro();
        if (c.parametro)
            fx.execScript(
                QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET FRETE_PADRAO = %1, SEQUENCIAL_TRANSPORTADORA = 4 "
                               "WHERE CODIGO_EMPRESA = 1;")
                    .arg(QString::fromUtf8(c.parametro)));
        else
            fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1;"));
        abre(script, 0, [&](TF_Romaneio_Detalhe&) {
            EXPECT_EQ(texto("FRETE"), QString::fromUtf8(c.frete)) << (c.parametro ? c.parametro : "no row");
            EXPECT_EQ(campo("SEQUENCIAL_TRANSPORTADORA")->asInteger(), c.parametro ? 4 : 0);
            // The name stays null even where the carrier number was filled with 4, as this test
            // inserts no carrier of that number to take a name from.
            EXPECT_TRUE(campo("RAZAO_SOCIAL_TRANSPORTADORA")->isNull());
            const QDateTime servidor = platform::data::fromDays(suitedb::serverNow());
            // Some time passes between the stamp on the new record and this second reading of the
            // server's clock, hence the five seconds allowed either way. The departure date has no
            // such margin: it must equal DATA exactly.
            EXPECT_LE(std::abs(campo("DATA")->asDateTime().secsTo(servidor)), 5);
            EXPECT_EQ(campo("DATA_SAIDA")->asDateTime(), campo("DATA")->asDateTime());
        });
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

// The release box depends on two settings: UTILIZA_LIBERACAO_ROMANEIO decides whether its panel
// shows, and the company's activity decides its caption and the column it is bound to.
TEST_F(DetailTest, ReleaseBoxFollowsConfigurationAndActivity)
{
    romaneio(10);
    struct Caso {
        int usa;
        const char* ramo;
        bool visivel;
        const char* legenda;
        const char* coluna;
        int liberado;
    };
    // For 'COM' the box is bound to LIBERADO, which stays 0. For 'FRIG' it is bound to EXPEDIDO,
    // and opening the detail sets LIBERADO to 1 by itself. With the setting off, 'FRIG' gets
    // neither the panel nor the 1; the null caption tells the body to skip the checks on the box.
    const Caso casos[] = {
        {1, "COM", true, "Liberar para o Faturamento", "LIBERADO", 0},
        {1, "FRIG", true, "Liberar para a Expedição", "EXPEDIDO", 1},
        {0, "FRIG", false, nullptr, nullptr, 0},
    };
    for (const Caso& c : casos) {
        // LIBERADO is put back to 0 for each case, so the 1 expected for 'FRIG' can only come from
        // opening the detail and not from what an earlier case left.
        fx.execScript(QStringLiteral("UPDATE TORVA.CONFIG_TORVA SET UTILIZA_LIBERACAO_ROMANEIO = %1;"
                                     "UPDATE TORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%2' WHERE CODIGO_EMPRESA = 1;"
                                     "UPDATE TORVA_VEN.ROMANEIO SET LIBERADO = 0 WHERE SEQUENCIAL_ROMANEIO = 10;")
                          .arg(c.usa)
                          .arg(QString::fromUtf8(c.ramo)));
        Script script;
        abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
            // isHidden asks for the panel's own state. isVisible would also be false when a parent
            // of the panel is not shown, for instance a tab page behind another.
            EXPECT_EQ(!control<QFrame>(d, "Panel2")->isHidden(), c.visivel) << c.ramo;
            if (c.legenda) {
                EXPECT_EQ(control<platform::ui::DBCheckBox>(d, "DBCheckBox2")->text(), QString::fromUtf8(c.legenda));
                EXPECT_EQ(control<platform::ui::DBCheckBox>(d, "DBCheckBox2")->link().fieldName(),
                          QString::fromUtf8(c.coluna));
                EXPECT_EQ(d.Registro.LegendaLiberacao, QString::fromUtf8(c.legenda));
            }
            EXPECT_EQ(campo("LIBERADO")->asInteger(), c.liberado) << c.ramo;
        });
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

// Manifest 11 has an outgoing invoice in situation 'I' and manifest 10 has none; nothing else in
// the setup tells them apart. The same controls are checked on both, so each lock is seen open on
// 10 and closed on 11.
TEST_F(DetailTest, InvoicedManifestLocksDatesExportOrdersAndNew)
{
    romaneio(10);
    romaneio(11);
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                       "SITUACAO) VALUES (1, 1, 11, 'I');"));
    // Both manifests are opened from the same register, with nothing freed between them: 10 first
    // with its controls open, then 11, so the locks must be set again at the second opening.
    for (int numero : {10, 11}) {
        const bool faturado = numero == 11;
        Script script;
        abre(script, numero, [&](TF_Romaneio_Detalhe& d) {
            for (const char* data : {"DBDateEdit1", "DBDateEdit2", "DBDateEdit3"})
                EXPECT_EQ(control<platform::ui::DBDateEdit>(d, data)->isReadOnly(), faturado) << numero << data;
            EXPECT_EQ(control<platform::ui::DBCheckBox>(d, "DBCheckBox1")->isReadOnly(), faturado);
            EXPECT_EQ(control<platform::ui::DataGrid>(d, "grdCarga")->isReadOnly(), faturado);
            EXPECT_EQ(d.B_Novo->isEnabled(), !faturado);
        });
    }
}

// Both departure times shown (the company stamps them) and the shipment one open (an export manifest): "00:00"
// typed into each and left with Tab.
TEST_F(DetailTest, MidnightDepartureTimeSavesNoTime)
{
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1;"));
    romaneio(10, {{QStringLiteral("HORARIO_SAIDA"), QStringLiteral("08:30")},
                  {QStringLiteral("HORARIO_SAIDA_REMESSA"), QStringLiteral("09:15")},
                  {QStringLiteral("EXPORTACAO"), 1}});
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        screentest::showPageOf(control<QWidget>(d, "Edt_HoraSaida"));
        // The digits are typed without the colon. digita also requires that the exit check lets
        // the focus go, so midnight has to be accepted as input and not refused as an invalid
        // time.
        EXPECT_TRUE(digita(d, "Edt_HoraSaida", QStringLiteral("0000")));
        EXPECT_TRUE(digita(d, "Edt_HoraSaidaSimples", QStringLiteral("0000")));
        // The times are gone from the row as soon as the edits are left, before the save. The two
        // selects after the body then show that Grava writes the nulls over the stored 08:30 and
        // 09:15.
        EXPECT_TRUE(campo("HORARIO_SAIDA")->isNull());
        EXPECT_TRUE(campo("HORARIO_SAIDA_REMESSA")->isNull());
        d.Grava();
    });
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT HORARIO_SAIDA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")).isNull());
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT HORARIO_SAIDA_REMESSA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10"))
            .isNull());
}

// Checks the colour of the truck's weighed figure against the load's weight, then the number of
// freight modalities offered for two versions of the invoice XML. The second part uses the
// manifest and the modalities inserted for the first.
TEST_F(DetailTest, WeighingPanelColourAndModalityList)
{
    // One order carrying 1000 kg of a box product; the truck weighed on the day of departure.
    romaneio(10, {{QStringLiteral("PLACA_VEICULO"), QStringLiteral("ABC-1234")},
                  {QStringLiteral("UF_PLACA"), QStringLiteral("SP")},
                  {QStringLiteral("DATA_SAIDA"), hoje.addSecs(9 * 3600)}});
    pedido(100, 10);
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, QUANTIDADE_CAIXA, PESO_LIQUIDO, PESO_BRUTO) VALUES (1, 1, 1, 1);"
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_PESO, QUANTIDADE_FATURAR, EXPEDIDO) VALUES (1, 100, 1, 1000, 1000, 1000, 1);"
        "INSERT INTO TORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'Emitente'), "
        "(1, 'Destinatário'), (2, 'Terceiros'), (3, 'Próprio remetente'), (4, 'Próprio destinatário'), (9, 'Sem frete');"));
    struct Caso {
        double pesagem;
        bool azul;
    };
    // The load weighs 1000 kg, and a weighing up to 40 kg away on either side is drawn in navy:
    // 1040 and 960 are the last values inside. One hundredth beyond, 1040.01 or 959.99, turns the
    // label red.
    const Caso casos[] = {{1040, true}, {960, true}, {1040.01, false}, {959.99, false}};
    int id = 0;
    for (const Caso& c : casos) {
        // The weighing writes the plate as 'ABC 1234' and the manifest as 'ABC-1234', so the match
        // must not depend on the separator. Earlier weighings stay in the table with the same
        // time, and the colours expected need the newest one to be compared. Two decimals are
        // written, otherwise 1040.01 and 959.99 would lose what makes them fail.
        fx.execScript(QStringLiteral("INSERT INTO TORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, PESO_BRUTO, "
                                     "PESO_LIQUIDO, DATA_PESO_BRUTO) VALUES (%1, 1, 'ABC 1234', 5000, %2, %3);")
                          .arg(++id)
                          .arg(c.pesagem, 0, 'f', 2)
                          .arg(platform::data::toDays(hoje.addSecs(8 * 3600))));
        Script script;
        abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
            EXPECT_FALSE(control<QFrame>(d, "Panel5")->isHidden());
            EXPECT_EQ(control<QLabel>(d, "LabelPesoBruto")->text(), QStringLiteral("1.000,00"));
            const QColor cor = control<QLabel>(d, "LabelPesoBalancao")->palette().color(QPalette::WindowText);
            EXPECT_EQ(cor, c.azul ? QColor(0, 0, 128) : QColor(Qt::red)) << c.pesagem;
        });
    }

    // Six modalities were inserted. Version 4.00 offers the whole six, while 3.10 leaves two of
    // them out and offers four.
    for (const auto& caso : {std::pair{"3.10", 4}, std::pair{"4.00", 6}}) {
        const char* const versao = caso.first; // plain names: clang 14 cannot capture a structured binding
        const int quantas = caso.second;
        fx.execScript(
            QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET VERSAO_XML_NFE = '%1';").arg(QString::fromUtf8(versao)));
        // Both screens are freed so that the detail opened next reads the new version from the
        // parameters; the loop over the weighings above did not need this.
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
        Script script;
        abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
            EXPECT_EQ(control<platform::data::Query>(d, "Q_ModalidadePadrao")->recordCount(), quantas) << versao;
            // Opening the detail puts the combo on its first entry but writes nothing to the
            // record: the modality is still null. Code that relies on what the combo displays
            // would take a modality that the manifest does not have.
            EXPECT_EQ(control<platform::ui::DBLookupCombo>(d, "dblkModalidadeFrete")->currentIndex(), 0);
            EXPECT_TRUE(campo("CODIGO_MODALIDADE_FRETE")->isNull());
        });
    }
}

// A refused save must leave two things intact: the database, where not even the valid remark may
// arrive, and the open edit, so that the user can correct the row and save again. The second Grava
// does that after adding the missing state.
TEST_F(DetailTest, SaveRolledBackOnRefusalAndCommittedOtherwise)
{
    romaneio(10);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        campo("OBSERVACOES")->setAsString(QStringLiteral("Nova"));
        campo("PLACA_VEICULO")->setAsString(QStringLiteral("ABC1D23")); // a plate without its state is refused
        // The answer to the error message is queued before Grava is called, as the message is
        // raised from within it. The refusal then comes out as platform::Abort, which the caller
        // has to expect.
        script.answer(Answer::Ok);
        EXPECT_THROW(d.Grava(), platform::Abort);
        EXPECT_EQ(script.last().kind, MsgKind::Error);
        EXPECT_TRUE(F_Romaneio->Registro.Q_Romaneio->isEditing());
        // OBSERVACOES had a valid value, so its absence here shows that the refusal stopped the
        // whole row and not merely the plate.
        EXPECT_TRUE(valor(QStringLiteral("SELECT OBSERVACOES FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10"))
                        .isNull());
        campo("UF_PLACA")->setAsString(QStringLiteral("SP"));
        d.Grava();
    });
    // In SQL, joining with || gives null when one side is null, so this single comparison proves
    // that both columns were stored.
    EXPECT_EQ(valor(QStringLiteral(
                        "SELECT OBSERVACOES || '/' || UF_PLACA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10"))
                  .toString(),
              "Nova/SP");
}

// Alt+G saves with the cursor still in "Data": the record's checks see what is typed there, before anything
// is stored.
TEST_F(DetailTest, SaveByAcceleratorChecksTheDateStillBeingTyped)
{
    romaneio(10);
    // The stored date may come back as a date-time or as a number of days, and both are brought to
    // a QDateTime. A null becomes an invalid QDateTime, which equals neither of the dates compared
    // below.
    const auto gravada = [this] {
        const QVariant v = valor(QStringLiteral("SELECT DATA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10"));
        if (v.isNull())
            return QDateTime();
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : platform::data::fromDays(v.toDouble());
    };
    const QDateTime antes = hoje.addSecs(8 * 3600);
    const QDateTime nova = hoje.addDays(1);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        // The accelerator is a key press, so the detail has to be the active window for it to
        // arrive; settle lets the activation take effect before the typing starts.
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        settle();
        auto* data = control<platform::ui::DBDateEdit>(d, "DBDateEdit1");
        // The date is emptied and the cursor stays in the control. If Alt+G saved without taking
        // over the pending edit, the record would still hold the old date and the message about a
        // missing date would not appear.
        screentest::typeInto(data, QString());
        script.answer(Answer::Ok);
        screentest::pressAccelerator('G');
        EXPECT_EQ(script.last().text, QStringLiteral("Atenção! Data não informada, verifique!"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(gravada(), antes);

        // A typed date carries no time, so tomorrow becomes midnight. The question shows this: the
        // old date is printed with its 08:00:00 and the new one as a bare day. After Yes the save
        // goes through and the detail closes.
        screentest::typeInto(data, nova.toString(QStringLiteral("ddMMyyyy")));
        script.answer(Answer::Yes);
        screentest::pressAccelerator('G');
        EXPECT_EQ(script.last().text, QStringLiteral("A Data do Romaneio Foi Alterada de: ")
                                          + antes.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" para ")
                                          + nova.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" deseja Continuar?"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(gravada(), nova);
}

// Typing again the date shown is no change: no question, and the time of day stays.
TEST_F(DetailTest, RetypedDateSavedByAcceleratorKeepsItsTime)
{
    // The date typed is the one shown, but digits alone cannot carry the 08:00 it has. The save
    // has to recognise that the day is unchanged; otherwise it would ask about a change or store
    // midnight.
    romaneio(10);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        settle();
        screentest::typeInto(control<platform::ui::DBDateEdit>(d, "DBDateEdit1"), hoje.toString(QStringLiteral("ddMMyyyy")));
        screentest::pressAccelerator('G');
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(script.last().type, platform::ui::DialogType::Modal); // the detail itself, and no question
    // The date is stored as a number of days, so the margin of 1.0 / 24 / 3600 is one second. A
    // time of day lost to midnight would be off by a third of a day and fail clearly.
    EXPECT_NEAR(valor(QStringLiteral("SELECT DATA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")).toDouble(),
                platform::data::toDays(hoje.addSecs(8 * 3600)), 1.0 / 24 / 3600);
}

// Each kind of control holds an edit when Alt+G is pressed with the cursor still in it: the save stores it.
TEST_F(DetailTest, SaveByAcceleratorStoresThePendingEditOfEachKindOfControl)
{
    // The rows that the edits need: carrier 7 belongs to an active entity, since leaving the field
    // with an inactive one is refused, and the modalities fill the combo.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (71, 'Ativa', 1);"
        "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
        "VALUES (7, 7, 'Transportes Sete', 71);"
        "INSERT INTO TORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'Emitente'), "
        "(1, 'Destinatário'), (9, 'Sem frete');"));
    romaneio(10);
    // Tomorrow at midnight is a whole number of days. That leaves no fraction for the text form to
    // round, so the date case can be compared as text like the other kinds.
    const QDateTime amanha = hoje.addDays(1);
    // One row for each kind of control: how to edit it without leaving it, the column it is bound
    // to and the text expected there after the save. The edits must not move the focus, because an
    // edit stored on leaving the control would hide a save that misses pending input.
    const struct Caso {
        const char* kind;
        std::function<void(TF_Romaneio_Detalhe&)> edit; // leaves the cursor in the control
        const char* column;
        QString stored;
    } casos[] = {
        {"text", [](TF_Romaneio_Detalhe& d) { screentest::typeInto(control(d, "DBEdit11"), QStringLiteral("ABC1234")); },
         "PLACA_CARRETA", QStringLiteral("ABC1234")},
        {"number", [](TF_Romaneio_Detalhe& d) { screentest::typeInto(control(d, "DBEdit2"), QStringLiteral("7")); },
         "SEQUENCIAL_TRANSPORTADORA", QStringLiteral("7")},
        {"date",
         [&](TF_Romaneio_Detalhe& d) {
             screentest::typeInto(control(d, "DBDateEdit2"), amanha.toString(QStringLiteral("ddMMyyyy")));
         },
         "DATA_SAIDA", QString::number(platform::data::toDays(amanha))},
        {"memo", [](TF_Romaneio_Detalhe& d) { screentest::typeInto(control(d, "DBMemo1"), QStringLiteral("frágil")); },
         "OBSERVACOES", QStringLiteral("frágil")},
        {"combo",
         [](TF_Romaneio_Detalhe& d) {
             auto* combo = control<QComboBox>(d, "dblkModalidadeFrete");
             screentest::chooseComboEntry(combo, 1);
         },
         "CODIGO_MODALIDADE_FRETE", QStringLiteral("1")},
        {"check box",
         [](TF_Romaneio_Detalhe& d) {
             auto* box = control<QCheckBox>(d, "DBCheckBox1");
             // Focus and the space bar are used in place of a click, so that the box is ticked by
             // keyboard and still has the cursor when Alt+G arrives.
             box->setFocus(Qt::TabFocusReason);
             screentest::press(box, Qt::Key_Space, QStringLiteral(" "));
             settle();
         },
         "EXPORTACAO", QStringLiteral("1")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.kind);
        Script script;
        platform::ui::DialogScript::Responder sim;
        // Messages without an answer queued beforehand get Yes. That lets one loop body serve the
        // six kinds of control, whether or not the save has a question to ask.
        sim.message = [](const platform::ui::ShownDialog&, const QList<Answer>&) { return Answer::Yes; };
        script.otherwise(std::move(sim));
        abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            settle();
            c.edit(d);
            screentest::pressAccelerator('G');
            // A save that was refused leaves the detail open. The text of the last dialog is then
            // added to the failure, as it usually tells the reason.
            EXPECT_FALSE(d.isVisible()) << (script.shown().isEmpty() ? std::string() : script.last().text.toStdString());
        });
        // The screens are freed so that the next case starts from the stored row. Saved edits add
        // up on manifest 10 from case to case, which does no harm because each case compares a
        // column of its own.
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")
                            .arg(QLatin1String(c.column)))
                      .toString(),
                  c.stored);
    }
}

// The record's refusals that concern a field of the detail give that field the focus.
TEST_F(DetailTest, RefusedSealAndTransportBillOrderTakeTheFocus)
{
    // The setup for two refusals: a 'FRIG' company with an order still open, which forbids a seal
    // number, and carrier 1, which issues transport bills, so a save without the bill's order is
    // refused.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1;"
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (71, 'Ativa', 1);"
        "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
        "GERAR_CONHECIMENTO_TRANSPORTE, CGC) VALUES (1, 1, 'Emite CT-e', 71, 1, '77.777.777/0001-77');"));
    romaneio(60);
    pedido(600, 60, 0); // still open at the expedition: no seal yet
    Script script;
    abre(script, 60, [&](TF_Romaneio_Detalhe& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        settle();
        // The seal is written to the field from code and not typed. The cursor is therefore not in
        // DBEdit9 beforehand, and the focus found there after the refusal was put there by the
        // save.
        campo("NUMERO_LACRE")->setAsString(QStringLiteral("L-1"));
        script.answer(Answer::Ok);
        screentest::click(d.B_Grava);
        EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("Não é permitido gravar o número do lacre")));
        EXPECT_TRUE(control<platform::ui::DBEdit>(d, "DBEdit9")->hasFocus());

        // Leaving the carrier field takes the focus elsewhere before the second save, so the focus
        // on edtPedidoCTe is again the work of the refusal. That edit appears for a carrier that
        // issues transport bills.
        EXPECT_TRUE(digita(d, "DBEdit2", QStringLiteral("1")));
        script.answer(Answer::Ok);
        screentest::click(d.B_Grava);
        EXPECT_TRUE(
            script.last().text.startsWith(QStringLiteral("Atenção! A Transportadora informada está parametrizada")));
        EXPECT_TRUE(control<platform::ui::DBEdit>(d, "edtPedidoCTe")->hasFocus());
        EXPECT_TRUE(d.isVisible());
    });
}

// ---- look-ups ----

class LookupTest : public DetailTest {
protected:
    // The numbers used by the look-up tests. Carrier 1 issues transport bills and has a plate, 2
    // does neither, 3 belongs to the inactive entity 70. Vehicle 20 is active and has driver 8 and
    // deliverer 9 as its usual crew; 21 is inactive. Weighing 30 is valid and 31 is cancelled.
    void SetUp() override
    {
        DetailTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (70, 'Inativa', 0), (71, 'Ativa', 1);"
            "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
            "GERAR_CONHECIMENTO_TRANSPORTE, PLACA_VEICULO, UF_PLACA) VALUES "
            "(1, 1, 'Emite CT-e', 71, 1, 'TRA1111', 'PR'), (2, 2, 'Sem CT-e', 71, 0, NULL, NULL), (3, 3, 'Inativa', 70, 0, NULL, NULL);"
            "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (8, 'Motorista', 71), (9, 'Entregador', 71);"
            "INSERT INTO TORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, ATIVO_INATIVO) VALUES "
            "(20, 'Truck', 'XYZ-9876', 'MG', 'A'), (21, 'Parado', 'PAR-0000', 'MG', 'I');"
            "INSERT INTO TORVA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) VALUES (20, 8, 9);"
            "INSERT INTO TORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, UF_PLACA, CANCELADO) VALUES "
            "(30, 1, 'PES1234', 'RS', 0), (31, 1, 'CAN1234', 'RS', 1);"));
    }
};

// Follows the carrier field through four exits in one opening, each starting from what the one
// before left: carrier 1, carrier 2, empty, and the inactive carrier 3, the one that is refused.
TEST_F(LookupTest, CarrierExitShowsTransportBillOrderRefusesInactiveAndTakesPlate)
{
    romaneio(10, {{QStringLiteral("ID_CTE_PEDIDO"), 5}});
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        EXPECT_TRUE(digita(d, "DBEdit2", QStringLiteral("1")));
        EXPECT_TRUE(d.Registro.ExibindoPedidoCTe);
        EXPECT_FALSE(control<platform::ui::DBEdit>(d, "edtPedidoCTe")->isHidden());
        EXPECT_EQ(texto("RAZAO_SOCIAL_TRANSPORTADORA"), "Emite CT-e");
        EXPECT_EQ(texto("PLACA_VEICULO") + texto("UF_PLACA"), "TRA1111PR"); // no plate yet: the carrier's

        // Carrier 1 has just filled the plate, so a different one is written here to stand for the
        // user's own. The next exit must then leave it alone.
        campo("PLACA_VEICULO")->setAsString(QStringLiteral("OWN0001"));
        EXPECT_TRUE(digita(d, "DBEdit2", QStringLiteral("2")));
        EXPECT_FALSE(d.Registro.ExibindoPedidoCTe);
        EXPECT_EQ(texto("PLACA_VEICULO"), "OWN0001"); // a plate already there stays

        // An empty carrier is a valid exit. It also takes away the transport-bill order 5 that the
        // manifest was created with, since that order has no meaning without a carrier.
        EXPECT_TRUE(digita(d, "DBEdit2", QString()));
        EXPECT_TRUE(campo("ID_CTE_PEDIDO")->isNull());

        script.answer(Answer::Ok);
        // digita returns false because the exit check keeps the focus in the field; the user has
        // to correct the number before going on.
        EXPECT_FALSE(digita(d, "DBEdit2", QStringLiteral("3")));
        EXPECT_EQ(script.last().text,
                  "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
        EXPECT_EQ(script.last().kind, MsgKind::Error);
    });
}

// A refused vehicle must leave the record as it was, while an accepted one replaces the plate and
// state, drops the weighing and brings the crew. The manifest starts with a plate and a weighing
// so that both outcomes can be seen.
TEST_F(LookupTest, VehicleExitRefusesUnknownAndInactiveAndFillsPlateAndCrew)
{
    romaneio(10, {{QStringLiteral("PLACA_VEICULO"), QStringLiteral("OLD0001")}, {QStringLiteral("ID_PESAGEM"), 30}});
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        // Vehicle 99 does not exist and vehicle 21 is inactive. Each gives its own warning, and
        // after each the old plate and weighing 30 must still be there.
        const struct {
            int veiculo;
            const char* mensagem;
        } recusas[] = {{99, "Atenção! Veículo não localizado. Verifique!"},
                       {21, "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"}};
        for (const auto& r : recusas) {
            script.answer(Answer::Ok);
            EXPECT_FALSE(digita(d, "DBEdit4", QString::number(r.veiculo)));
            EXPECT_EQ(script.last().text, QString::fromUtf8(r.mensagem));
            EXPECT_EQ(script.last().kind, MsgKind::Warning);
            EXPECT_EQ(texto("PLACA_VEICULO"), "OLD0001");
            EXPECT_EQ(campo("ID_PESAGEM")->asInteger(), 30);
        }
        EXPECT_TRUE(digita(d, "DBEdit4", QStringLiteral("20")));
        // The fleet stores 'XYZ-9876' and the manifest receives it with a space for the dash.
        // Unlike the carrier's exit, which respects a plate already present, the vehicle's exit
        // overwrites OLD0001.
        EXPECT_EQ(texto("PLACA_VEICULO"), "XYZ 9876");
        EXPECT_EQ(texto("UF_PLACA"), "MG");
        // The link to weighing 30 is dropped once the vehicle has set the plate. Keeping it would
        // leave the manifest tied to a weighing of another plate, PES1234.
        EXPECT_TRUE(campo("ID_PESAGEM")->isNull());
        EXPECT_EQ(texto("VEICULO_DESCRICAO"), "Truck");
        EXPECT_EQ(campo("CODIGO_MOTORISTA")->asInteger(), 8);
        EXPECT_EQ(texto("MOTORISTA_NOME"), "Motorista");
        EXPECT_EQ(campo("CODIGO_ENTREGADOR")->asInteger(), 9);
        EXPECT_EQ(texto("ENTREGADOR_NOME"), "Entregador");
    });
}

// A refusal here is not neutral as it is for the vehicle: the cancelled weighing 31 empties its
// own number and also the plate and state that the manifest already had.
TEST_F(LookupTest, WeighingExitClearsCancelledAndLocksPlate)
{
    romaneio(10, {{QStringLiteral("PLACA_VEICULO"), QStringLiteral("OLD0001")},
                  {QStringLiteral("UF_PLACA"), QStringLiteral("SP")}});
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        script.answer(Answer::Ok);
        EXPECT_FALSE(digita(d, "DBEdit13", QStringLiteral("31")));
        EXPECT_EQ(script.last().text, QStringLiteral("ATENÇÃO! Pesagem Balanção informada foi Cancelada."));
        EXPECT_EQ(script.last().kind, MsgKind::Error);
        EXPECT_TRUE(campo("ID_PESAGEM")->isNull());
        EXPECT_TRUE(campo("PLACA_VEICULO")->isNull());
        EXPECT_TRUE(campo("UF_PLACA")->isNull());

        EXPECT_TRUE(digita(d, "DBEdit13", QStringLiteral("30")));
        EXPECT_EQ(texto("PLACA_VEICULO") + texto("UF_PLACA"), "PES1234RS");
        // The plate and state now come from weighing 30, so their controls are disabled and the
        // user cannot make them differ from it.
        EXPECT_FALSE(control<platform::ui::DBEdit>(d, "DBEdit1")->isEnabled());
        EXPECT_FALSE(control<platform::ui::DBLookupCombo>(d, "cmbUF")->isEnabled());
    });
}

TEST_F(LookupTest, ShippingPlaceAndCancelledSearches)
{
    romaneio(10, {{QStringLiteral("LOCAL_EXPEDICAO"), QStringLiteral("A")},
                  {QStringLiteral("ID_ARMAZEM_EXPORTACAO"), 3},
                  {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 1}, // issues transport bills: the order shows
                  {QStringLiteral("ID_CTE_PEDIDO"), 5},
                  {QStringLiteral("CODIGO_VEICULO"), 20}});
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        // The manifest opens with shipping place 'A' and warehouse 3, which is why the warehouse
        // button is enabled at first. Choosing "Local" further down must undo this.
        EXPECT_TRUE(control<QToolButton>(d, "B_Armazem")->isEnabled());
        escolhe(d, "cxDBRGLocalExpedicao", QStringLiteral("Ambos"));
        EXPECT_TRUE(control<platform::ui::DataGrid>(d, "grdCarga")->isColumnVisible(QStringLiteral("LOCAL_EXPEDICAO")));
        escolhe(d, "cxDBRGLocalExpedicao", QStringLiteral("Local"));
        // Choosing "Local" clears the warehouse number and its name together and disables the
        // controls, so no warehouse chosen earlier can be saved unseen with a local shipment.
        EXPECT_TRUE(campo("ID_ARMAZEM_EXPORTACAO")->isNull());
        EXPECT_TRUE(campo("NOME_ARMAZEM")->isNull());
        EXPECT_FALSE(control<QToolButton>(d, "B_Armazem")->isEnabled());
        EXPECT_FALSE(control<platform::ui::DBEdit>(d, "DBELocalExpedicao")->isEnabled());
        EXPECT_FALSE(
            control<platform::ui::DataGrid>(d, "grdCarga")->isColumnVisible(QStringLiteral("LOCAL_EXPEDICAO")));

        // A cancelled vehicle search changes nothing; a cancelled CT-e order search empties the order.
        script.modal(0);
        clica(d, "b_veiculo");
        EXPECT_EQ(campo("CODIGO_VEICULO")->asInteger(), 20);
        script.modal(0);
        clica(d, "btnPesquisaPedidoCTe");
        EXPECT_TRUE(campo("ID_CTE_PEDIDO")->isNull());
    });
}

// ---- master and freight links ----

class LinkTest : public DetailTest {
protected:
    // The orders made by alvo name charge kind 1 and order category 1, so the two rows are
    // inserted here first.
    void SetUp() override
    {
        DetailTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA) VALUES (1, 1);"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'Venda');"));
    }
    // A manifest of company `empresa` with one order to invoice in situation `situacao`.
    void alvo(int numero, const mtest::Valores& extra = {}, const char* situacao = "A", int empresa = 1)
    {
        // The extra columns are copied and the company is appended to them, so a caller passes the
        // company as the last argument and not inside extra.
        mtest::Valores v = extra;
        v.emplace_back(QStringLiteral("CODIGO_EMPRESA"), empresa);
        romaneio(numero, v);
        // The order's number is ten times the manifest's: manifest 25 gets order 250 and 26 gets
        // 260, the numbers that the master-link test uses for its invoices. The item shares its
        // order's number.
        const int pedido = numero * 10;
        fx.execScript(
            QStringLiteral(
                "INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
                "ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (%1, %2, %3, '%4', 1, 1);"
                "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, "
                "QUANTIDADE_FATURAR) VALUES (%1, %1, 1, 1);")
                .arg(pedido)
                .arg(empresa)
                .arg(numero)
                .arg(QString::fromUtf8(situacao)));
    }
};

// Targets 20 to 26 each break one condition for a master manifest, and 27 and 28 meet them. A
// refusal shows the same message whatever the cause, so only the setup tells which condition a
// failing number belongs to.
TEST_F(LinkTest, MasterLinkAcceptsOpenManifestsOfTheDayAndRefusesTheRest)
{
    romaneio(1);
    alvo(20, {{QStringLiteral("DATA"), hoje.addDays(-1).addSecs(9 * 3600)}}); // another day
    alvo(21, {{QStringLiteral("SITUACAO"), QStringLiteral("C")}});            // cancelled
    alvo(22, {{QStringLiteral("TRANSBORDO_CARGA"), 1}});                      // a sub-manifest
    alvo(23, {{QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), 1}});            // already linked
    romaneio(24);                                                             // no orders
    alvo(25, {}, "F");                                                        // all invoiced: 'F'
    alvo(26, {}, "F");                                                        // authorised: 'I'
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) "
                       "VALUES (1, 250, 'P'), (2, 260, 'I');"));
    alvo(27); // pending 'P'
    alvo(28, {{QStringLiteral("CODIGO_MODALIDADE_FRETE"), 9},
              {QStringLiteral("NUMERO_LACRE"), QStringLiteral("L1")}}); // 'A'
    Script script;
    abre(script, 1, [&](TF_Romaneio_Detalhe& d) {
        // Without FRETE_ROMANEIO_MESTRE the detail offers the master link and hides the freight
        // link; the next test turns the parameter on and finds them exchanged.
        EXPECT_FALSE(control<platform::ui::DBEdit>(d, "DBEdit8")->isHidden());
        EXPECT_TRUE(control<platform::ui::DBEdit>(d, "edtRomaneioFrete")->isHidden());
        for (int numero : {20, 21, 22, 23, 24, 25, 26}) {
            script.answer(Answer::Ok);
            EXPECT_FALSE(digita(d, "DBEdit8", QString::number(numero))) << numero;
            EXPECT_EQ(script.last().text, "Atenção! Romaneio mestre incompatível.");
            // The refused number must not remain in the record. The field is null after each of
            // the seven, so no refusal depends on the one before.
            EXPECT_TRUE(campo("SEQUENCIAL_ROMANEIO_MESTRE")->isNull()) << numero;
        }
        // Manifest 28 is typed over 27 without emptying the field first: an accepted link can be
        // replaced directly.
        for (int numero : {27, 28}) {
            EXPECT_TRUE(digita(d, "DBEdit8", QString::number(numero))) << numero;
            EXPECT_EQ(campo("SEQUENCIAL_ROMANEIO_MESTRE")->asInteger(), numero);
        }
    });
}

// With the parameter on, the freight edit takes the master edit's place and may name a manifest of
// another company: 30 belongs to company 2 while the open one belongs to company 1. Manifest 31
// already has a freight link and is refused.
TEST_F(LinkTest, FreightLinkTakesAnotherCompanysManifestWhenShared)
{
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET FRETE_ROMANEIO_MESTRE = 1;"));
    romaneio(1);
    alvo(30, {}, "A", 2);
    alvo(31, {{QStringLiteral("SEQUENCIAL_ROMANEIO_FRETE"), 1}});
    Script script;
    abre(script, 1, [&](TF_Romaneio_Detalhe& d) {
        EXPECT_FALSE(control<platform::ui::DBEdit>(d, "edtRomaneioFrete")->isHidden());
        EXPECT_TRUE(control<platform::ui::DBEdit>(d, "DBEdit8")->isHidden());
        EXPECT_TRUE(digita(d, "edtRomaneioFrete", QStringLiteral("30")));
        script.answer(Answer::Ok);
        EXPECT_FALSE(digita(d, "edtRomaneioFrete", QStringLiteral("31")));
        EXPECT_EQ(script.last().text, "Atenção! Romaneio Frete incompatível.");
        // Manifest 30 had been accepted just before, so the null shows that a refused number
        // clears the earlier link and does not bring it back.
        EXPECT_TRUE(campo("SEQUENCIAL_ROMANEIO_FRETE")->isNull());
    });
}

// ---- the orders on the load ----

class CargaTest : public DetailTest {
protected:
    // The order's key and its visible number are the same value, as the first argument fills each
    // %1 of the statement. That is why tests can look for 101 either in the query or in the grid.
    void pedidoCompleto(int numero, int romaneio, int ordem, const char* local = "L")
    {
        fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
                                     "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, LOCAL_EXPEDICAO, SITUACAO) "
                                     "VALUES (%1, 1, %1, %2, %3, '%4', 'A');")
                          .arg(numero)
                          .arg(romaneio)
                          .arg(ordem)
                          .arg(QString::fromUtf8(local)));
    }
    // Gives the list in the order the grid shows it, as "order@manifest", for example "110@11" for
    // an order standing on sub-manifest 11. Rows are read by index, so the current row stays where
    // the test put it.
    QStringList pedidos(TF_Romaneio_Detalhe& d)
    {
        QStringList out;
        platform::data::Query* q = d.Q_Pedido;
        const int p = q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
        const int r = q->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->index();
        for (int row = 0; row < q->viewRowCount(); ++row)
            out << q->valueAt(row, p).toString() + QLatin1Char('@') + q->valueAt(row, r).toString();
        return out;
    }
};

// The list gathers orders from four manifests: 10 itself, its sub-manifest 11, manifest 12 to
// which order 120 moved for re-delivery, and 13 of the freight family. The last one joins only
// while FRETE_ROMANEIO_MESTRE is on.
TEST_F(CargaTest, ListHoldsTheLoadSubManifestsRedeliveriesAndFreightFamily)
{
    romaneio(10);
    romaneio(11, {{QStringLiteral("TRANSBORDO_CARGA"), 1}, {QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), 10}});
    romaneio(12);                                                      // the re-delivery manifest
    romaneio(13, {{QStringLiteral("SEQUENCIAL_ROMANEIO_FRETE"), 10}}); // freight family member
    pedidoCompleto(100, 10, 1);
    pedidoCompleto(110, 11, 2);
    pedidoCompleto(120, 12, 3);
    pedidoCompleto(130, 13, 4);
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGA, SEQUENCIAL_PEDIDO, "
                       "SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_REENTREGA) VALUES (1, 120, 10, 12);"));
    // The list is first expected with three rows and then with 130@13 as a fourth. The company
    // column shows in the second pass alone, when the list may hold orders of other companies.
    for (int mestre : {0, 1}) {
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET FRETE_ROMANEIO_MESTRE = %1;").arg(mestre));
        Script script;
        abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
            QStringList esperado{"100@10", "110@11", "120@12"};
            if (mestre)
                esperado << "130@13";
            EXPECT_EQ(pedidos(d), esperado);
            EXPECT_EQ(control<platform::ui::DataGrid>(d, "grdCarga")->isColumnVisible(QStringLiteral("CODIGO_EMPRESA")),
                      mestre == 1);
            // The rows as the grid paints them while the second row is chosen; then the first chosen again.
            auto* carga = control<platform::ui::DataGrid>(d, "grdCarga");
            screentest::showPageOf(carga);
            const int pedido = carga->columnOf(QStringLiteral("NUMERO_PEDIDO"));
            const int cliente = carga->columnOf(QStringLiteral("RAZAO_SOCIAL"));
            // Row 1 is chosen so that rows 0 and 2 are painted in their own colours; a chosen row
            // is drawn in the selection's colours and would hide the red of order 120.
            screentest::clickRow(carga, 1, cliente);
            EXPECT_TRUE(screentest::sameColour(screentest::cellColours(carga, 2, pedido).text, Qt::red))
                << "moved away for re-delivery";
            EXPECT_TRUE(screentest::sameColour(screentest::cellColours(carga, 0, pedido).text, Qt::black));
            // Order 100 belongs to the open manifest, so the load commands are enabled while it is
            // the chosen row. The next click shows that they follow the row and not the manifest
            // alone.
            screentest::clickRow(carga, 0, cliente);
            EXPECT_TRUE(control<QToolButton>(d, "B_AdiantarOrdemCarregamento")->isEnabled());
            EXPECT_TRUE(control<QToolButton>(d, "B_MontagemCarga")->isEnabled());
            EXPECT_TRUE(control<QToolButton>(d, "B_DetalhesCarga")->isEnabled());
            if (mestre) {
                // The last row is 130@13, an order of another manifest in the freight family. It
                // is listed for information but cannot be moved or assembled from here, so the
                // commands go off.
                screentest::clickRow(carga, carga->model()->rowCount() - 1, cliente);
                EXPECT_FALSE(control<QToolButton>(d, "B_AdiantarOrdemCarregamento")->isEnabled());
                EXPECT_FALSE(control<QToolButton>(d, "B_RetardarOrdemCarregamento")->isEnabled());
                EXPECT_FALSE(control<QToolButton>(d, "B_MontagemCarga")->isEnabled());
                EXPECT_FALSE(control<QToolButton>(d, "B_DetalhesCarga")->isEnabled());
            }
        });
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

// Order 100 has 30 units of product 2, which goes 12 to a box: two full boxes and 6 loose units.
// Product 1 is the box of the same material, and its weights and volume are the ones that count;
// product 3 is of another material.
TEST_F(CargaTest, LoadTotalsCountBoxesAndFallBackToTheCarrierCapacity)
{
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (71, 'Ativa', 1);"
        "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, CAPACIDADE_CARGA, ID_ENTIDADE) "
        "VALUES (5, 5, 900, 71);"
        "INSERT INTO TORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CAPACIDADE_CARGA) VALUES (20, 2000);"
        // The box product (1 per box, 12 kg gross) and the unit product sold 12 to a box.
        "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, QUANTIDADE_CAIXA, PESO_BRUTO, PESO_LIQUIDO, VOLUME) "
        "VALUES (1, 7, 1, 12, 10, 0.06), (2, 7, 12, 1, 1, NULL), (3, 8, 12, 1, 1, NULL);"
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_FATURAR) VALUES (1, 100, 2, 30, 30);"));
    romaneio(10, {{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 5},
                  {QStringLiteral("TIPO_TRANSPORTE"), QStringLiteral("PR")}});
    pedidoCompleto(100, 10, 1);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        // 2 boxes of 12 kg, and 6 units at 1/12 of a box each.
        EXPECT_DOUBLE_EQ(d.Q_Peso->fieldByName(QStringLiteral("PESO_BRUTO"))->asFloat(), 2 * 12 + 6 * 12.0 / 12);
        // The net weight is the telling one: 2 * 10 + 6 * 10 / 12 = 25, while product 2's own 1 kg
        // per unit would give 30. The gross weight is 30 by either way, so it could not show which
        // product was used.
        EXPECT_DOUBLE_EQ(d.Q_Peso->fieldByName(QStringLiteral("PESO_LIQUIDO"))->asFloat(), 2 * 10 + 6 * 10.0 / 12);
        EXPECT_NEAR(d.Q_Peso->fieldByName(QStringLiteral("VOLUME_M3"))->asFloat(), 2 * 0.06 + 6 * 0.06 / 12, 1e-9);
        EXPECT_EQ(d.Q_Peso->fieldByName(QStringLiteral("QUANTIDADE_TOTAL"))->asInteger(), 1);
        const struct {
            QVariant veiculo;
            double capacidade;
        } casos[] = {{99, 900}, {20, 2000}}; // no fleet row: the carrier's capacity
        // Vehicle 99 has no fleet row, so the carrier's 900 counts and 870 remain after the 30 kg
        // load. Vehicle 20 has 2000 of its own, which goes before the carrier's and leaves 1970.
        for (const auto& c : casos) {
            // The vehicle is set in the record from code, without the vehicle field's own exit.
            // The capacities are read after the transport group has been chosen and left with Tab,
            // as a user would leave it.
            campo("CODIGO_VEICULO")->setValue(c.veiculo);
            escolhe(d, "radio_transporte", QStringLiteral("Próprio"));
            EXPECT_TRUE(screentest::leaveWithTab(control<QWidget>(d, "radio_transporte")));
            EXPECT_DOUBLE_EQ(d.Q_Peso->fieldByName(QStringLiteral("CAPACIDADE_CARGA"))->asFloat(), c.capacidade);
            EXPECT_DOUBLE_EQ(d.Q_Peso->fieldByName(QStringLiteral("CAPACIDADE_DISPONIVEL"))->asFloat(),
                             c.capacidade - 30);
        }
    });
}

// Covers three rules about the load: moves exchange neighbours and are written to the list, one
// routed order blocks them, and a change of shipping place does not wait for the header's save. A
// cancelled manifest is opened last.
TEST_F(CargaTest, LoadingOrderMovesRefusesRoutedAndCancelledAndShippingPlaceIsWrittenAtOnce)
{
    romaneio(10);
    romaneio(11, {{QStringLiteral("SITUACAO"), QStringLiteral("C")}});
    pedidoCompleto(100, 10, 1);
    pedidoCompleto(101, 10, 2);
    pedidoCompleto(102, 10, 3);
    pedidoCompleto(110, 11, 1);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        ASSERT_TRUE(d.Q_Pedido->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 101));
        clica(d, "B_AdiantarOrdemCarregamento");
        EXPECT_EQ(pedidos(d), (QStringList{"101@10", "100@10", "102@10"}));
        // The list was read again after the move, yet order 101 is still the current row. The
        // clicks that follow depend on this, since the buttons act on the current order.
        EXPECT_EQ(d.Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asInteger(), 101);
        clica(d, "B_AdiantarOrdemCarregamento"); // already first: nothing moves
        EXPECT_EQ(pedidos(d), (QStringList{"101@10", "100@10", "102@10"}));
        clica(d, "B_RetardarOrdemCarregamento");
        EXPECT_EQ(pedidos(d), (QStringList{"100@10", "101@10", "102@10"}));

        // The routing row names order 100 while 101 is the current one. One routed order is
        // therefore enough to block moves of the other orders on the manifest.
        fx.execScript(
            QStringLiteral("INSERT INTO TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (SEQUENCIAL_PEDIDO) VALUES (100);"));
        script.answer(Answer::Ok);
        clica(d, "B_RetardarOrdemCarregamento");
        EXPECT_EQ(script.last().text, "Operação não permitida para Romaneios Roteirizados Automaticamente!");
        EXPECT_EQ(script.last().kind, MsgKind::Error);

        // "Expedir" is written at once, without the header's save.
        d.Q_Pedido->edit();
        d.Q_Pedido->fieldByName(QStringLiteral("LOCAL_EXPEDICAO"))->setAsString(QStringLiteral("A"));
        d.Q_Pedido->post();
        EXPECT_EQ(valor(QStringLiteral("SELECT LOCAL_EXPEDICAO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                                       "%1")
                            .arg(d.Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asInteger()))
                      .toString(),
                  "A");
    });
    F_Romaneio_Detalhe.free();
    F_Romaneio.free();
    // On a cancelled manifest the load commands cannot be pressed; the refusal behind them is the
    // record's rule, tested without a screen.
    abreCadastro();
    // The register has to list cancelled manifests first, otherwise abre could not locate manifest
    // 11. The register opened just before is the one abre uses.
    screentest::click(F_Romaneio->RB_Cancelados);
    Script script2;
    abre(script2, 11, [&](TF_Romaneio_Detalhe& d) {
        for (const char* botao : {"B_AdiantarOrdemCarregamento", "B_RetardarOrdemCarregamento", "B_RemoverPedido",
                                  "B_MontagemCarga", "B_DetalhesCarga"})
            EXPECT_FALSE(control<QToolButton>(d, botao)->isEnabled()) << botao;
    });
}

// The detail renders whole (the screen gallery keeps its picture).
TEST_F(LookupTest, RendersTheDetail)
{
    // The release box and the departure time are switched on so that they are part of the picture,
    // along with a carrier, a vehicle and a driver taken from the look-up data.
    fx.execScript(QStringLiteral("UPDATE TORVA.CONFIG_TORVA SET UTILIZA_LIBERACAO_ROMANEIO = 1;"
                                 "UPDATE TORVA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1;"));
    romaneio(10, {{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 2},
                  {QStringLiteral("CODIGO_VEICULO"), 20},
                  {QStringLiteral("PLACA_VEICULO"), QStringLiteral("XYZ 9876")},
                  {QStringLiteral("UF_PLACA"), QStringLiteral("MG")},
                  {QStringLiteral("CODIGO_MOTORISTA"), 8},
                  {QStringLiteral("OBSERVACOES"), QStringLiteral("Carga refrigerada")}});
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        // Grabbing the widget makes it and its shown children paint themselves even without a
        // screen. The check fails on an empty picture and does not judge how the detail looks.
        const QImage imagem = d.grab().toImage();
        EXPECT_FALSE(imagem.isNull());
    });
}

// ---- removing orders ----

class RemocaoTest : public CargaTest {
protected:
    // Removing orders needs a reason to choose and a permission for the user who is logged in. The
    // user's name is stored in capitals, the form in which the history row later shows it too.
    void SetUp() override
    {
        CargaTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.MOTIVO_REMOCAO_ROM_PEDIDO (ID_MOTIVO_REMOCAO_ROM_PEDIDO, DESCRICAO) VALUES (1, 'Falta');"));
        fx.execScript(
            QStringLiteral(
                "INSERT INTO TORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM (CODIGO_EMPRESA, USUARIO) VALUES (1, '%1');")
                .arg(test::DbFixture::defaultUser().toUpper()));
    }
    // Yes to the question, the re-login with the right password, and the reason (answering the routed
    // manifest's question when given).
    void confirma(Script& script, std::optional<Answer> roteirizado = {})
    {
        // This method just queues the answers, so it has to be called before the click on
        // B_RemoverPedido. Their order is that of the dialogs: question, login, reason. The casts
        // below rely on it, as each handler takes for granted which dialog it is given.
        script.answer(Answer::Yes);
        script.modal([](QDialog& d) {
            auto& login = static_cast<TF_Login_Romaneio&>(d);
            login.EDT_Senha->setText(QStringLiteral("teste123"));
            screentest::click(login.B_OK);
            return login.result();
        });
        script.modal([&script, roteirizado](QDialog& d) {
            auto& motivo = static_cast<TF_InformarMotivoRemocaoPedido&>(d);
            motivo.DBLKMotivo->setKeyValue(1);
            // The routed manifest's question is raised by the click on the reason's B_OK, so its
            // answer is queued here, while that dialog is open. Queued earlier, it would stand
            // ahead in the script before the reason dialog has run.
            if (roteirizado)
                script.answer(*roteirizado);
            screentest::click(motivo.B_OK);
            return motivo.result();
        });
    }
    int historicos()
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.HISTORICO_REMOCAO_PEDIDOS")).toInt();
    }
    // The result is null once an order is off its manifest. Tests check isNull for a removed order
    // and compare toInt for one that stayed, because toInt turns null into 0.
    QVariant romaneioDo(int pedido)
    {
        return valor(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(pedido));
    }
    // Ticks the order through the query, as the grid's check column would. It moves the current
    // row to that order. A failed ASSERT leaves this method only, so the calling test goes on and
    // fails at its later checks as well.
    void marca(TF_Romaneio_Detalhe& d, int pedido)
    {
        ASSERT_TRUE(d.Q_Pedido->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido));
        d.Q_Pedido->edit();
        d.Q_Pedido->fieldByName(QStringLiteral("MARCAR"))->setAsInteger(1);
        d.Q_Pedido->post();
    }
};

// No order is ticked, and still the message is the one about the missing permission. It comes
// before the question, the login and the reason, so a user without the right is not led through
// them in vain.
TEST_F(RemocaoTest, PermissionIsCheckedBeforeAnyQuestion)
{
    fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM;"));
    romaneio(10);
    pedidoCompleto(100, 10, 1);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        script.answer(Answer::Ok);
        clica(d, "B_RemoverPedido");
        EXPECT_EQ(script.last().text,
                  "Usuário sem permissão para Remover Pedidos do Romaneios! Por favor, verifique as "
                  "Permissões nos Parâmetros Comerciais!");
        EXPECT_EQ(script.shown().size(), 2); // the detail itself, then the refusal
    });
}

TEST_F(RemocaoTest, TickedOrdersAreRemovedWithHistoryUntilOneHasShippedItems)
{
    romaneio(10);
    pedidoCompleto(100, 10, 1);
    pedidoCompleto(101, 10, 2);
    pedidoCompleto(102, 10, 3);
    // Item 1 of order 101 has a lot assigned, which makes it a shipped item and its order one that
    // cannot be removed. The manifest's own item row is there to show later whether it survives.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE) VALUES (1, 101, 1);"
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 1);"
        "INSERT INTO TORVA_VEN.ITEM_ROMANEIO (SEQUENCIAL_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO) VALUES (1, 10);"));
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        // Nothing ticked: told so after the re-login and the reason.
        confirma(script);
        script.answer(Answer::Ok);
        clica(d, "B_RemoverPedido");
        EXPECT_EQ(script.last().text, "Não existe nenhum Pedido Selecionado, verifique!");
        EXPECT_EQ(historicos(), 0);

        // Orders are removed one after the other in list order. Order 100 goes first and stays
        // removed when 101 stops the operation, so a refusal halfway does not take back what was
        // done; 102 was not ticked and remains.
        marca(d, 100);
        marca(d, 101);
        confirma(script);
        script.answer(Answer::Ok);
        clica(d, "B_RemoverPedido");
        EXPECT_EQ(script.last().text,
                  "Não é possível concluir a operação, pois existem Pedidos com Itens Expedidos para esse Romaneio!");
        EXPECT_TRUE(romaneioDo(100).isNull());
        EXPECT_EQ(romaneioDo(101).toInt(), 10);
        // One text holds order, manifest, reason and user, here 100/10/1 and the user's name. The
        // refused order 101 has no history row that could come out in its place.
        EXPECT_EQ(valor(QStringLiteral(
                            "SELECT SEQUENCIAL_PEDIDO || '/' || ROMANEIO || '/' || ID_MOTIVO_REMOCAO_ROM || '/' || "
                            "USUARIO FROM TORVA_VEN.HISTORICO_REMOCAO_PEDIDOS"))
                      .toString(),
                  QStringLiteral("100/10/1/") + test::DbFixture::defaultUser().toUpper());
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ITEM_ROMANEIO")).toInt(), 1); // orders remain
        EXPECT_EQ(pedidos(d), (QStringList{"101@10", "102@10"}));                                    // read again

        // Cancelling the reason removes nothing.
        marca(d, 102);
        // The script of confirma is written out here because the last dialog, the reason, has to
        // be closed with Cancel. Question and login are passed as usual, so it is the missing
        // reason alone that stops the removal.
        script.answer(Answer::Yes);
        script.modal([](QDialog& dlg) {
            auto& login = static_cast<TF_Login_Romaneio&>(dlg);
            login.EDT_Senha->setText(QStringLiteral("teste123"));
            screentest::click(login.B_OK);
            return login.result();
        });
        script.modal(int(Answer::Cancel));
        clica(d, "B_RemoverPedido");
        EXPECT_EQ(romaneioDo(102).toInt(), 10);
    });
}

// Order 101 is routed and nothing is ticked. A routed manifest cannot lose single orders, so after
// a warning question Yes removes both, with a history row for each.
TEST_F(RemocaoTest, RoutedManifestRemovesEveryOrderAndItsItems)
{
    romaneio(10);
    pedidoCompleto(100, 10, 1);
    pedidoCompleto(101, 10, 2);
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (SEQUENCIAL_PEDIDO) VALUES (101);"
        "INSERT INTO TORVA_VEN.ITEM_ROMANEIO (SEQUENCIAL_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO) VALUES (1, 10);"));
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        confirma(script, Answer::Yes);
        clica(d, "B_RemoverPedido");
        EXPECT_TRUE(script.shown()[script.shown().size() - 1].text.startsWith(
            QStringLiteral("Não é permitido remover individualmente")));
        EXPECT_TRUE(romaneioDo(100).isNull());
        EXPECT_TRUE(romaneioDo(101).isNull());
        EXPECT_EQ(historicos(), 2);
        // The manifest has no orders left, so its item rows go as well. In the previous test two
        // orders remained and the item row was kept.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ITEM_ROMANEIO")).toInt(), 0);
        EXPECT_TRUE(d.Q_Pedido->isEmpty());
    });
}

TEST_F(RemocaoTest, RedeliveryOrderIsHandedBackAndItemsStay)
{
    romaneio(10);
    romaneio(12);
    pedidoCompleto(120, 12, 1);
    // Order 120 stands on manifest 12 for re-delivery, and the control row remembers that it came
    // from manifest 10. Removing it must undo this move, not merely empty its manifest number.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 120;"
        "INSERT INTO TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, "
        "SEQUENCIAL_ROMANEIO_REENTREGA, ID_BOLETIM_OCORRENCIA_DEV) VALUES (1, 120, 10, 12, 7);"
        "INSERT INTO TORVA_VEN.ITEM_ROMANEIO (SEQUENCIAL_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO) VALUES (1, 12);"));
    // From here on, calls to database routines are written to SUITEDB_CALL_LOG. The test can then
    // count the call that undoes the re-delivery, which is the behaviour it is after.
    fx.recordCalls();
    Script script;
    abre(script, 12, [&](TF_Romaneio_Detalhe& d) {
        marca(d, 120);
        confirma(script);
        clica(d, "B_RemoverPedido");
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM main.SUITEDB_CALL_LOG WHERE ROUTINE = "
                                       "'TORVA_VEN.PKG_PEDIDO.DESFAZ_ROMANEIO_REENTREGA'"))
                      .toInt(),
                  1);
        EXPECT_EQ(historicos(), 1);
        // The item row stays although 120 was the manifest's single order, unlike on a routed
        // manifest, where the items are deleted with the last order.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ITEM_ROMANEIO")).toInt(), 1);
    });
}

// ---- the loading order ----

class OrdemTest : public CargaTest {
protected:
    // The customers' delivery sequences are 7, 8, 9 and 6 for customers 1 to 4, far from the
    // positions 1 to 5 that the tests use, so a sequence taken as a position is easy to recognise.
    // Customers 2 and 4 live in Aquidauana, the others in Campo Grande.
    void SetUp() override
    {
        CargaTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'Campo Grande', 'MS'), (2, 'Aquidauana', 'MS');"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, SEQUENCIA_ENTREGA, CODIGO_CIDADE) VALUES "
            "(1, 'Alfa', 7, 1), (2, 'Beta', 8, 2), (3, 'Gama', 9, 1), (4, 'Delta', 6, 2);"));
    }
    // Orders A, B, C, D (keys 1..4, numbers 101..104) on manifest 10 at these positions.
    void pedidos4(const std::array<int, 4>& posicoes)
    {
        // Order i + 1 belongs to customer i + 1, so the third order has key 3, number 103 and
        // customer 3. The tests derive expected sequences and cities from this pairing.
        for (int i = 0; i < 4; ++i)
            fx.execScript(
                QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
                               "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SITUACAO, CODIGO_CLIENTE) "
                               "VALUES (%1, 1, %2, 10, %3, 'A', %1);")
                    .arg(i + 1)
                    .arg(101 + i)
                    .arg(posicoes[size_t(i)]));
    }
    // Gives the stored positions as one text in the order of the keys, so "1 3 4 2" means A at 1,
    // B at 3, C at 4 and D at 2. GROUP_CONCAT leaves out nulls, so an order without any position
    // shortens the text.
    QString posicoes()
    {
        return valor(QStringLiteral("SELECT GROUP_CONCAT(ORDEM_CARREGAMENTO, ' ') FROM (SELECT ORDEM_CARREGAMENTO FROM "
                                    "TORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 10 ORDER BY SEQUENCIAL_PEDIDO)"))
            .toString();
    }
    // Opens the loading order of manifest 10 as the load assembly's "&Ordem Carregamento" does, and runs
    // `corpo` while it is shown.
    void abreOrdem(Script& script, const std::function<void(TF_Romaneio_Detalhe_Ordem_Carregamento&)>& corpo)
    {
        abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
            // Two modal screens are nested: the handler for the loading order is queued while the
            // detail's body runs, just before the call that opens it. The call returns after corpo
            // has run and the screen has closed, and the global must then be empty.
            script.modal([&](QDialog&) {
                EXPECT_EQ(F_Romaneio_Detalhe_Ordem_Carregamento->numero_romaneio, 10);
                corpo(*F_Romaneio_Detalhe_Ordem_Carregamento);
                return 0;
            });
            manifests::MontagemCarga_ContextoDetalhe(d).abreOrdemCarregamento();
            EXPECT_FALSE(F_Romaneio_Detalhe_Ordem_Carregamento);
        });
    }
    // Posts the position through the screen's query, which is where the check for a taken position
    // hangs. Answers to its questions must be queued before the call. This method hides the digita
    // of DetailTest, which types into the detail.
    static void digita(TF_Romaneio_Detalhe_Ordem_Carregamento& o, int pedido, int posicao)
    {
        ASSERT_TRUE(o.Q_Pedido_Romaneio->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido));
        o.Q_Pedido_Romaneio->edit();
        o.Q_Pedido_Romaneio->fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->setAsInteger(posicao);
        o.Q_Pedido_Romaneio->post();
    }
};

TEST_F(OrdemTest, OrdersWithoutPositionStoreTheCustomersSequence)
{
    romaneio(10);
    romaneio(9);
    // A zero counts as no position. A and B therefore receive their customers' 7 and 8, C keeps
    // its 3, and D, which came from manifest 9, stays at 0 although its customer has sequence 6.
    // Opening the screen is enough to store them; no save is involved.
    pedidos4({0, 0, 3, 0});
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO_ANTERIOR = 9 WHERE SEQUENCIAL_PEDIDO = 4;"));
    Script script;
    abreOrdem(script, [&](TF_Romaneio_Detalhe_Ordem_Carregamento&) {
        EXPECT_EQ(posicoes(), "7 8 3 0"); // the order from a previous manifest keeps its own
    });
}

TEST_F(OrdemTest, TypingATakenPositionRenumbersTheFollowingOnYes)
{
    romaneio(10);
    for (const Answer resposta : {Answer::Yes, Answer::No}) {
        // The orders are inserted again with the same keys for each answer, so those of the
        // previous round have to go first.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.PEDIDO;"));
        pedidos4({1, 2, 3, 5});
        Script script;
        abreOrdem(script, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
            script.answer(resposta);
            // The closing message appears only when orders were renumbered, so its Ok is queued
            // for Yes alone; after No it would be left waiting in the script.
            if (resposta == Answer::Yes)
                script.answer(Answer::Ok);
            // D moves from 5 to 2, which B holds. On Yes, B goes to 3 and C to 4 while A stays,
            // giving "1 3 4 2". On No the typed position is kept all the same and B and D share
            // position 2.
            digita(o, 4, 2);
            const QString pergunta = QStringLiteral("Existe outro pedido com esta mesma ordem (Pedido: 102), deseja "
                                                    "reorganizar o mesmo e o(s) demais subsequente(s) ?");
            // After Yes the question is followed by the message that the orders were reorganised,
            // so it is searched for among the dialogs shown and not expected as the last.
            EXPECT_TRUE(std::any_of(script.shown().begin(), script.shown().end(),
                                    [&](const platform::ui::ShownDialog& s) { return s.text == pergunta; }));
            if (resposta == Answer::Yes) {
                EXPECT_EQ(posicoes(), "1 3 4 2");
                EXPECT_EQ(script.last().text, "Pedidos reorganizados !");
            } else {
                EXPECT_EQ(posicoes(), "1 2 3 2");
            }
        });
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

// B and C share position 2. A company of activity 'FRIG' cannot close the screen while a position
// is repeated; for 'COM' the same positions are accepted and the window closes.
TEST_F(OrdemTest, RepeatedPositionsHoldAMeatPackerOnly)
{
    romaneio(10);
    pedidos4({1, 2, 2, 3});
    for (const char* ramo : {"FRIG", "COM"}) {
        fx.execScript(
            QStringLiteral("UPDATE TORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%1';").arg(QString::fromUtf8(ramo)));
        Script script;
        abreOrdem(script, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
            const bool frig = QString::fromUtf8(ramo) == u"FRIG";
            if (frig)
                script.answer(Answer::Ok);
            screentest::activate(o);
            screentest::closeWindow(o);
            EXPECT_EQ(o.isVisible(), frig) << ramo;
            if (frig) {
                EXPECT_EQ(script.last().caption, ".:: Advertência ::.");
                EXPECT_EQ(script.last().text,
                          QStringLiteral("Existem várias Ordens de Carregamento na Posição \"2\" !\r\n\r\n"
                                         "Corrija as ordens antes de Confirmar ou sair da Tela."));
                EXPECT_EQ(script.last().kind, MsgKind::Warning);
                // C is moved to 4, a free position, which leaves 1, 2, 4 and 3 with no repetition.
                // Without this the screen would refuse to close when the handler returns.
                digita(o, 3, 4);
            }
        });
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

TEST_F(OrdemTest, PositionColumnFollowsTheRightToAlterRoutedManifests)
{
    romaneio(10);
    pedidos4({1, 2, 3, 4});
    // The manifest without routing has to come first, because the routing row inserted for the
    // second round is not taken out again.
    for (const bool roteirizado : {false, true}) {
        if (roteirizado)
            fx.execScript(
                QStringLiteral("INSERT INTO TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (SEQUENCIAL_PEDIDO) VALUES (1);"));
        Script script;
        abreOrdem(script, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
            // The read-only state and the cell's background have to change together: the tinted
            // background tells the user that the position can be typed, and a routed manifest
            // shows the plain window colour.
            const int col = o.cxgOrdemCarregamento->columnOf(QStringLiteral("ORDEM_CARREGAMENTO"));
            EXPECT_EQ(o.cxgOrdemCarregamento->datasetModel()->column(col).readOnly, roteirizado);
            // The position cell of a row that is not the chosen one, as the grid paints it.
            screentest::activate(o);
            EXPECT_EQ(screentest::cellColours(o.cxgOrdemCarregamento, 1, col).background,
                      roteirizado ? platform::ui::clWindow() : platform::ui::clInfoBk());
        });
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

TEST_F(OrdemTest, PrintedListOrdersByPositionOrByTheClickedHeader)
{
    romaneio(10);
    romaneio(9);
    pedidos4({2, 1, 4, 3});
    // Collects the order numbers as the report placed them on its pages, which is the order in
    // which a reader meets them on paper.
    const auto ordemImpressa = [](platform::report::Report& rel) {
        QStringList out;
        for (const auto* item : rel.placed(QStringLiteral("F_NUMERO_PEDIDO")))
            out << item->text;
        return out;
    };
    Script script;
    abreOrdem(script, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        // The report is laid out by prepare without a printer, and its items and texts can be read
        // afterwards. With positions 2, 1, 4 and 3 for orders 101 to 104, the printed sequence is
        // 102, 101, 104, 103.
        auto rel = o.MontaRelatorio();
        rel->prepare();
        EXPECT_EQ(rel->orientation(), QPageLayout::Landscape);
        EXPECT_EQ(ordemImpressa(*rel), (QStringList{"102", "101", "104", "103"}));
        EXPECT_EQ(rel->textOf(QStringLiteral("Titulo")), "Listagem Detalhes Ordem Carregamento");
        EXPECT_EQ(rel->textOf(QStringLiteral("Total")), "TOTAL");
        EXPECT_EQ(rel->textOf(QStringLiteral("Empresa")), "QUILLORA Software");
        EXPECT_TRUE(rel->textOf(QStringLiteral("Emissao")).startsWith(QStringLiteral("Emissão:")));
        EXPECT_TRUE(rel->textOf(QStringLiteral("Pagina")).startsWith(QStringLiteral("Pag.:")));
    });
    // Without any position, the clicked header orders the list.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = NULL, SEQUENCIAL_ROMANEIO_ANTERIOR = 9;"));
    F_Romaneio_Detalhe.free();
    F_Romaneio.free();
    Script script2;
    abreOrdem(script2, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        // the customers' sequences are shown, not stored, for orders from a previous manifest
        fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET SEQUENCIA_ENTREGA = NULL;"));
        // The rows were loaded when the screen opened, with the customers' sequences filled in as
        // positions. Once those sequences are null, reading the query again leaves no positions,
        // so the clicked header can decide the order.
        o.Q_Pedido_Romaneio->close();
        o.Q_Pedido_Romaneio->open();
        screentest::activate(o);
        screentest::clickColumnTitle(o.cxgOrdemCarregamento, o.cxgOrdemCarregamento->columnOf(QStringLiteral("CIDADE")));
        settle();
        auto rel = o.MontaRelatorio();
        rel->prepare();
        const QStringList impresso = ordemImpressa(*rel);
        ASSERT_EQ(impresso.size(), 4);
        // Orders 102 and 104 belong to customers of Aquidauana, which sorts before Campo Grande.
        // Both have the same city and nothing fixes their order between them, so the first two are
        // compared as a set.
        EXPECT_EQ(QSet<QString>(impresso.begin(), impresso.begin() + 2), (QSet<QString>{"102", "104"})); // Aquidauana
    });
}

// ---- the detail typed into, left and clicked as a user does ----

TEST_F(LookupTest, PlatesAndFiscalSealAreTypedInCapitals)
{
    // The fiscal seal's number, series and digit are among the edits tested, and this parameter
    // brings them into use.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1;"));
    romaneio(10);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        const std::pair<const char*, const char*> campos[] = {
            {"DBEdit1", "PLACA_VEICULO"},       {"DBEdit11", "PLACA_CARRETA"},     {"DBEdit12", "PLACA_CARRETA2"},
            {"DBEdit14", "SELO_FISCAL_NUMERO"}, {"DBEdit15", "SELO_FISCAL_SERIE"}, {"DBEdit16", "SELO_FISCAL_DIGITO"}};
        for (const auto& c : campos) {
            auto* edit = control<platform::ui::DBEdit>(d, c.first);
            edit->setFocus();
            // Real key presses are sent in small letters, because the capitals are made while
            // typing. Text set from code could pass by that step and prove nothing. The value is
            // compared in the record once the edit has been left.
            QTest::keyClicks(edit, "ab");
            control<QWidget>(d, "DBMemo1")->setFocus(); // leaves the edit
            EXPECT_EQ(texto(c.second), "AB") << c.first;
        }
    });
}

TEST_F(DetailTest, DayPickedInTheCalendarTakesTheTimeOfDay)
{
    romaneio(10);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        auto* data = control<platform::ui::DBDateEdit>(d, "DBDateEdit1");
        data->setFocus();
        QTest::keyClick(data, Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget* calendario = data->findChild<QCalendarWidget*>();
        ASSERT_NE(calendario, nullptr);
        EXPECT_TRUE(calendario->isVisible());
        // The days of a QCalendarWidget are shown by a table view inside it, and the arrow and
        // Return keys are handled there. Three steps to the left go back three days, also across
        // the start of a month, and Return picks the day and closes the calendar.
        auto* dias = calendario->findChild<QTableView*>();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dias, Qt::Key_Left);
        QTest::keyClick(dias, Qt::Key_Return);
        EXPECT_FALSE(calendario->isVisible());
        const QDateTime escolhido = campo("DATA")->asDateTime();
        EXPECT_EQ(escolhido.date(), hoje.date().addDays(-3));
        EXPECT_LT(std::abs(escolhido.time().secsTo(QTime::currentTime())), 60); // not the 08:00 it had
    });
}

// The calendar closed by Esc, opened by F4 or by its button, leaves the manifest's date and time as they were:
// the save asks nothing and stores the 08:00 it had.
TEST_F(DetailTest, CalendarClosedByEscLeavesTheDateAlone)
{
    romaneio(10);
    const double antes = platform::data::toDays(hoje.addSecs(8 * 3600));
    // The two ways of opening the calendar are tried in turn on the same manifest. Each round
    // saves, so the second also starts from the 08:00 that the first must have left in place.
    for (const bool pelaTecla : {true, false}) {
        Script script;
        abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
            screentest::activate(d);
            auto* data = control<platform::ui::DBDateEdit>(d, "DBDateEdit1");
            data->setFocus();
            if (pelaTecla) {
                QTest::keyClick(data, Qt::Key_F4);
            } else {
                QToolButton* botao = nullptr;
                // The button has no name of its own to look for. It is found through the action
                // "DropDown", whose associated objects include the tool button that shows it; the
                // first such button is taken.
                for (QObject* o : data->findChild<QAction*>(QStringLiteral("DropDown"))->associatedObjects())
                    botao = botao ? botao : qobject_cast<QToolButton*>(o);
                ASSERT_NE(botao, nullptr);
                QTest::mouseClick(botao, Qt::LeftButton);
            }
            QCalendarWidget* calendario = data->calendar();
            ASSERT_NE(calendario, nullptr);
            ASSERT_TRUE(calendario->isVisible());
            // The key goes to whatever has the focus, as a real Esc would, and not to a widget
            // chosen by the test.
            QTest::keyClick(screentest::focused(), Qt::Key_Escape);
            settle();
            EXPECT_FALSE(calendario->isVisible());
            screentest::activate(d); // the offscreen platform leaves the closed calendar the active window
            EXPECT_EQ(campo("DATA")->asDateTime(), hoje.addSecs(8 * 3600));
            // Saving after Esc is the real check: a date touched by the calendar would raise the
            // question about a changed date, or be stored without its time of day.
            screentest::pressAccelerator('G');
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(script.last().type, platform::ui::DialogType::Modal) << pelaTecla; // no question
        EXPECT_NEAR(
            valor(QStringLiteral("SELECT DATA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")).toDouble(),
            antes, 1.0 / 24 / 3600)
            << pelaTecla;
    }
}

// A plain text edit takes Return as a new line. In these memos it moves the focus on, and the text
// must stay "x" without a line break added.
TEST_F(DetailTest, EnterInTheMemosMovesOn)
{
    romaneio(10);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        for (const char* memo : {"DBMemo1", "DBMemo2"}) {
            auto* m = control<QPlainTextEdit>(d, memo);
            m->setFocus();
            QTest::keyClicks(m, "x");
            QTest::keyClick(m, Qt::Key_Return);
            EXPECT_NE(QApplication::focusWidget(), m) << memo;
            EXPECT_EQ(m->toPlainText(), "x") << memo;
        }
    });
}

TEST_F(CargaTest, OrdersGridShowsTheOrderWholeAndEnterOpensTheAssembly)
{
    fx.execScript(QStringLiteral(
        "UPDATE TORVA.CONFIG_TORVA SET ORDEM_CARREGAMENTO_ROMANEIO = 1;"
        "INSERT INTO TORVA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, DESCRICAO) VALUES (5, 'Centro');"
        "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CGC_MATRIZ, E_MAIL, FONE, "
        "CEP, UF, ID_SETOR_ENTREGA, SEQUENCIAL_REGIAO_VENDA) VALUES "
        "(7, 'Açougue Sete', 'Rua A', '10', 'Centro', '11.111.111/0001-11', 'compras@sete.com', '6733330000', "
        "'79000000', 'MS', 5, 3);"));
    romaneio(10);
    pedidoCompleto(100, 10, 3);
    // The order's sales region is 4 and its customer's is 3. The different values show below which
    // of the two similar columns comes from the order and which from the customer.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 7, SEQUENCIAL_REGIAO_VENDA = 4, "
                       "SEQUENCIAL_TABELA_PRECO = 9 WHERE SEQUENCIAL_PEDIDO = 100;"
                       "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, "
                       "VALOR_UNITARIO) VALUES (1, 100, 1, 1234567.5);"));
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        const auto coluna = [&](const char* nome) {
            return d.Q_Pedido->fieldByName(QString::fromUtf8(nome))->asString();
        };
        // Street and number are stored in two columns and shown as one address, "Rua A" and "10"
        // giving "Rua A 10".
        EXPECT_EQ(coluna("ENDERECO"), "Rua A 10");
        EXPECT_EQ(coluna("BAIRRO"), "Centro");
        EXPECT_EQ(coluna("CGC_MATRIZ"), "11.111.111/0001-11");
        EXPECT_EQ(coluna("E_MAIL"), "compras@sete.com");
        EXPECT_EQ(coluna("ID_SETOR_ENTREGA"), "5");
        EXPECT_EQ(coluna("SEQUENCIAL_REGIAO_VENDA"), "3"); // the customer's
        EXPECT_EQ(coluna("SQ_REGIAO_VENDA_PEDIDO"), "4");  // the order's
        EXPECT_EQ(coluna("SEQUENCIAL_TABELA_PRECO"), "9");
        EXPECT_EQ(coluna("ORDEM_CARREGAMENTO_ROMANEIO"), "1");
        auto* grade = control<platform::ui::DataGrid>(d, "grdCarga");
        EXPECT_EQ(grade->cellText(0, QStringLiteral("VALOR_PEDIDO")), "1.234.567,50");
        EXPECT_EQ(grade->cellText(0, QStringLiteral("ORDEM_CARREGAMENTO")), "3");

        screentest::activate(d);
        screentest::showPageOf(grade);
        grade->setFocus();
        bool montagem = false;
        // Enter on the grid opens a modal screen, which the handler recognises by its object name
        // and closes at once. If nothing opened, the handler would not run and the flag would stay
        // false.
        script.modal([&](QDialog& m) {
            montagem = m.objectName() == u"F_Romaneio_Detalhe_Pedido_Romaneio";
            return 0;
        });
        QTest::keyClick(grade, Qt::Key_Return);
        EXPECT_TRUE(montagem);
        ASSERT_EQ(grade->actions().size(), 1);
        EXPECT_EQ(grade->actions().first()->text(), "&Detalhes");
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 100")).toInt(), 1);
}

// ---- the loading order typed into as a user does ----

TEST_F(OrdemTest, ClickingAnyCellAndTypingAPositionRenumbersOnYes)
{
    romaneio(10);
    pedidos4({1, 2, 3, 5});
    Script script;
    abreOrdem(script, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        screentest::activate(o);
        auto* grade = control<platform::ui::DataGrid>(o, "cxgOrdemCarregamento");
        // The click lands in the customer's column of order D on purpose. The grid must move the
        // cursor to the position column of the same row, so that the digit typed next goes there.
        const QModelIndex cliente =
            grade->model()->index(3, grade->columnOf(QStringLiteral("CODIGO_CLIENTE"))); // order D
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(cliente).center());
        EXPECT_EQ(grade->currentIndex().column(), grade->columnOf(QStringLiteral("ORDEM_CARREGAMENTO")));
        EXPECT_EQ(grade->currentIndex().row(), 3);
        // Both dialogs come up while Return is being handled, so their answers are queued before
        // the keys are sent. The result, "1 3 4 2", is the same as when the position is posted
        // through the query.
        script.answer(Answer::Yes);
        script.answer(Answer::Ok);
        QTest::keyClicks(QApplication::focusWidget(), "2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(posicoes(), "1 3 4 2");
        EXPECT_EQ(script.last().text, "Pedidos reorganizados !");
    });
}

TEST_F(OrdemTest, FooterSumsTheGrossWeightAndTheListPrintsTheCompanyLogo)
{
    romaneio(10);
    pedidos4({1, 2, 3, 4});
    // The gross weights are 1000 * 2 and 500 * 2, so the footer has to read 3.000,00. Orders 3 and
    // 4 have no items and add nothing.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO_BRUTO) VALUES (1, 'KG', 2);"
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
        "QUANTIDADE_FATURAR) VALUES (1, 1, 1, 'U', 1000), (2, 2, 1, 'U', 500);"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    logo.save(&buffer, "PNG");
    platform::data::Params p;
    // The picture is passed as a parameter because its bytes cannot stand in the text of the
    // statement. The report's image is then compared by size, 40 by 20, which proves that the
    // stored PNG was decoded.
    p.add(QStringLiteral("LOGO")).setValue(png);
    fx.session().execSql(QStringLiteral("UPDATE TORVA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1"), p);
    Script script;
    abreOrdem(script, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        auto* grade = control<platform::ui::DataGrid>(o, "cxgOrdemCarregamento");
        ASSERT_TRUE(grade->footerVisible());
        EXPECT_EQ(grade->summaryText(0), "3.000,00");
        auto rel = o.MontaRelatorio();
        rel->prepare();
        const auto* imagem = rel->itemAs<platform::report::ImageItem>(QStringLiteral("ppImage2"));
        ASSERT_NE(imagem, nullptr);
        EXPECT_EQ(imagem->image.size(), logo.size());
    });
}

// "&Imprime" sends the loading list to a PDF file through the print dialog. Read back, on each of its two
// pages the titles stand whole on one line, and every value of each order (the long names and addresses
// of the customers wrapped within their rows) stands whole inside its column, inside the page, at a
// readable size; the total under the weights.
TEST_F(OrdemTest, PrintedListHoldsEveryTitleAndValueWholeInsideThePage)
{
    romaneio(10);
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, DESCRICAO) VALUES (1, 'Campo Grande - Centro'), "
        "(2, 'Dourados - Distrito Industrial');"
        "UPDATE TORVA_FIN.CIDADE SET DESCRICAO = 'Campo Grande (Indubrasil)' WHERE ID_CIDADE = 1;"
        "UPDATE TORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Churrascaria Fogo de Chão Dourados Ltda', ID_SETOR_ENTREGA = 2, "
        "ENDERECO = 'Rua Marechal Cândido Mariano Rondon', NUMERO = '3100 Fundos', BAIRRO = 'Jardim Caramuru' "
        "WHERE CODIGO_CLIENTE IN (1, 3);"
        "UPDATE TORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Supermercado Bom Preço Ltda', ID_SETOR_ENTREGA = 1, "
        "ENDERECO = 'Av. Afonso Pena', NUMERO = '455', BAIRRO = 'Amambaí' WHERE CODIGO_CLIENTE IN (2, 4);"));
    // Forty orders are enough to carry the list on to a second page. Customers 1 to 4 take turns,
    // so the long and the short names and addresses alternate from row to row.
    const int n = 40;
    for (int i = 1; i <= n; ++i)
        fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
                                     "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SITUACAO, CODIGO_CLIENTE) "
                                     "VALUES (%1, 1, %2, 10, %1, 'A', %3);")
                          .arg(i)
                          .arg(5000 + i)
                          .arg(1 + (i - 1) % 4));
    const QString pdf = QDir(fx.folder()).filePath(QStringLiteral("ordem.pdf"));
    Script script;
    abreOrdem(script, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        script.modal([&](QDialog& d) {
            // The print dialog's printer is pointed at a file before the dialog is accepted, so
            // the list goes through the same path as on paper. The cast to a reference throws if
            // some other dialog turns up.
            dynamic_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        screentest::click(o.B_Imprime);
    });

    const test_support::PdfWords lido = test_support::pdfWords(pdf);
    ASSERT_GE(lido.pages.size(), 2u);
    const QStringList titulos{QStringLiteral("Ordem Embarque"), QStringLiteral("Pedido"), QStringLiteral("Cliente"),
                              QStringLiteral("Razão Social"), QStringLiteral("Setor Entrega"), QStringLiteral("Endereço"),
                              QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Peso Bruto")};
    // The texts expected for order i. Odd orders belong to customers 1 and 3 with the long names,
    // even ones to 2 and 4: order 6 gives 6, 5006, customer 2 and the supermarket. The weight is
    // 0,00 because these orders have no items.
    const auto valores = [](int i) {
        const bool fogo = (i - 1) % 2 == 0;
        return QStringList{QString::number(i), QString::number(5000 + i), QString::number(1 + (i - 1) % 4),
                           fogo ? QStringLiteral("Churrascaria Fogo de Chão Dourados Ltda")
                                : QStringLiteral("Supermercado Bom Preço Ltda"),
                           fogo ? QStringLiteral("Dourados - Distrito Industrial") : QStringLiteral("Campo Grande - Centro"),
                           fogo ? QStringLiteral("Rua Marechal Cândido Mariano Rondon 3100 Fundos")
                                : QStringLiteral("Av. Afonso Pena 455"),
                           fogo ? QStringLiteral("Jardim Caramuru") : QStringLiteral("Amambaí"),
                           fogo ? QStringLiteral("Campo Grande (Indubrasil) (MS)") : QStringLiteral("Aquidauana (MS)"),
                           QStringLiteral("0,00")};
    };
    // The page margin of 10 mm in PDF points, of which an inch of 25.4 mm has 72: about 28.3
    // points.
    const double margem = 10 * 72 / 25.4;
    int linhas = 0;
    for (int pagina = 1; pagina <= int(lido.pages.size()); ++pagina) {
        SCOPED_TRACE(pagina);
        const QSizeF folha = lido.pages[size_t(pagina - 1)];
        EXPECT_GT(folha.width(), folha.height()) << "landscape";
        for (const test_support::PdfWord& w : lido.words) {
            if (w.page != pagina)
                continue;
            EXPECT_TRUE(QRectF(margem, margem, folha.width() - 2 * margem, folha.height() - 2 * margem)
                            .adjusted(-0.5, -0.5, 0.5, 0.5)
                            .contains(w.box))
                << w.text.toStdString() << " outside the printable area";
            EXPECT_GE(w.size, 7) << w.text.toStdString() << ": the font's size in points";
        }
        // The titles' line: a column reaches from its title's left to the next title's.
        const test_support::PdfWord* pedido = lido.find(QStringLiteral("Pedido"), pagina);
        ASSERT_NE(pedido, nullptr);
        const QRectF linhaTitulos(margem, pedido->box.top() - 1, folha.width(), pedido->box.height() + 2);
        std::vector<double> esquerdas;
        for (const QString& t : titulos) {
            // A title is found by its first word within that band, "Razão" for "Razão Social". Its
            // left edge, moved half a point outwards against rounding, becomes the left edge of
            // the column.
            const test_support::PdfWord* primeira = nullptr;
            for (const test_support::PdfWord& w : lido.words)
                if (w.page == pagina && w.text == t.section(QLatin1Char(' '), 0, 0)
                    && linhaTitulos.contains(w.box.center()))
                    primeira = &w;
            ASSERT_NE(primeira, nullptr) << t.toStdString();
            esquerdas.push_back(primeira->box.left() - 0.5);
        }
        // A closing edge at the right margin gives the last column an end: nine titles make ten
        // edges, so c + 1 stays in range in the loops below.
        esquerdas.push_back(folha.width() - margem + 0.5);
        // The text between two edges has to be the title alone. A title that ran into the next
        // column or was broken on to a second line would come out cut or mixed.
        for (size_t c = 0; c < size_t(titulos.size()); ++c)
            EXPECT_EQ(lido.textIn(pagina, QRectF(QPointF(esquerdas[c], linhaTitulos.top()),
                                                 QPointF(esquerdas[c + 1], linhaTitulos.bottom()))),
                      titulos[int(c)]);
        // Each order from the top of its number to the next order's (or the total's, or the footer's).
        for (int i = 1; i <= n; ++i) {
            // Orders are looked for by their number, 5001 to 5040. One that is not on this page is
            // skipped here, and the count after the loop makes sure that it was found on another.
            const test_support::PdfWord* numero = lido.find(QString::number(5000 + i), pagina);
            if (!numero)
                continue;
            ++linhas;
            // The row's lower limit starts as the bottom margin less 8 mm for the footer. It is
            // replaced by the top of the next order if that is on the page, and drawn up further
            // by the total, which follows the last order.
            double fim = folha.height() - margem - 8 * 72 / 25.4;
            if (const test_support::PdfWord* seguinte = lido.find(QString::number(5001 + i), pagina))
                fim = seguinte->box.top();
            if (const test_support::PdfWord* total = lido.find(QStringLiteral("TOTAL"), pagina))
                fim = std::min(fim, total->box.top());
            const QStringList esperado = valores(i);
            // Wrapped values are read from the whole height of the row, so a long address on
            // several lines has to come out complete and within its own column.
            for (size_t c = 0; c < size_t(titulos.size()); ++c)
                EXPECT_EQ(lido.textIn(pagina, QRectF(QPointF(esquerdas[c], numero->box.top() - 1),
                                                     QPointF(esquerdas[c + 1], fim - 0.5))),
                          esperado[int(c)])
                    << "order " << 5000 + i << ", " << titulos[int(c)].toStdString();
        }
    }
    // A missing order lowers the count, and an order number printed on two pages raises it.
    EXPECT_EQ(linhas, n) << "every order once, each whole on one page";
    const test_support::PdfWord* total = lido.find(QStringLiteral("TOTAL"), int(lido.pages.size()));
    ASSERT_NE(total, nullptr);
    EXPECT_NE(lido.textIn(int(lido.pages.size()), QRectF(total->box.right(), total->box.top() - 1, 400,
                                                         total->box.height() + 2))
                  .indexOf(QStringLiteral("0,00")),
              -1);
}

// Two registers opened beside the host: each opens the manifest chosen in it, in a detail and a load
// assembly on its own record, whichever register opened its screens last.
TEST_F(CargaTest, TwoRegistersBesideTheHostEachWorkOnTheManifestChosenInThem)
{
    romaneio(10);
    romaneio(11);
    pedidoCompleto(100, 10, 1);
    pedidoCompleto(110, 11, 1);
    Script script;
    // Each call opens a further register and makes F_Romaneio name it, so the pointer is taken
    // over after each call. The unique_ptr owns the register from then on and destroys it at the
    // end of the test.
    frame::executa_romaneio(false);
    const std::unique_ptr<TF_Romaneio> primeiro(F_Romaneio.get());
    frame::executa_romaneio(false);
    const std::unique_ptr<TF_Romaneio> segundo(F_Romaneio.get());
    ASSERT_NE(primeiro.get(), segundo.get());
    settle();

    struct Caso {
        TF_Romaneio* cadastro;
        int linha; // the list holds 11, then 10
        const char* numero;
    };
    // The second register first: the first one's detail is then the older of the two.
    for (const Caso& c : {Caso{segundo.get(), 0, "11"}, Caso{primeiro.get(), 1, "10"}, Caso{segundo.get(), 0, "11"}}) {
        screentest::activate(*c.cadastro);
        screentest::clickRow(c.cadastro->grdRomaneioDBTableView1, c.linha);
        QString mostrado, montagem;
        const manifests::RomaneioRegistro* registroDaMontagem = nullptr;
        QWidget* dono = nullptr;
        script.modal([&](QDialog& d) {
            dono = d.parentWidget();
            mostrado = control<QLabel>(d, "DBText3")->text();
            // The assembly's handler is queued inside the detail's, as the assembly opens from a
            // button there. What the windows show is copied to variables and checked after both
            // have closed.
            script.modal([&](QDialog& m) {
                montagem = m.windowTitle();
                // The address of the record is kept and not a value from it. Both registers list
                // the same manifests, so equal numbers alone would not show which register's
                // record the assembly works on.
                registroDaMontagem = &F_Romaneio_Detalhe_Pedido_Romaneio->Registro;
                return 0;
            });
            auto* b = control<QToolButton>(d, "B_MontagemCarga");
            screentest::showPageOf(b);
            screentest::click(b);
            // This test does not go through abre, so it cancels the open edit itself; otherwise
            // closing the detail would ask about unsaved changes.
            if (c.cadastro->Registro.Q_Romaneio->isEditing())
                c.cadastro->Registro.Q_Romaneio->cancel();
            return 0;
        });
        screentest::click(c.cadastro->B_Altera);
        EXPECT_EQ(dono, c.cadastro) << c.numero;
        EXPECT_EQ(mostrado, c.numero);
        EXPECT_EQ(montagem, QStringLiteral("Montagem do Romaneio ") + c.numero);
        EXPECT_EQ(registroDaMontagem, &c.cadastro->Registro) << c.numero;
    }
    // Nothing left in the queue means that the detail and the assembly opened in each of the three
    // cases.
    EXPECT_EQ(script.pending(), 0);
}

// Manifest 10 has no orders, and the caption ends after the space without a number. With an order
// on the load it ends in the manifest's number, as the test with two registers shows.
TEST_F(CargaTest, AssemblyOfAnEmptyLoadShowsTheEmptyOrderNumberInItsCaption)
{
    romaneio(10);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        QString titulo;
        script.modal([&](QDialog& m) {
            titulo = m.windowTitle();
            return 0;
        });
        auto* montagem = control<QToolButton>(d, "B_MontagemCarga");
        screentest::showPageOf(montagem);
        screentest::click(montagem);
        EXPECT_EQ(titulo, "Montagem do Romaneio ");
    });
}

// A selected row stays readable where a cell has a colour of its own: the position cell gives way to the
// selection's colours.
TEST_F(OrdemTest, SelectedRowDrawsItsPositionCellInTheSelectionColours)
{
    romaneio(10);
    pedidos4({1, 2, 3, 4});
    Script script;
    abreOrdem(script, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        screentest::activate(o);
        auto* grade = control<platform::ui::DataGrid>(o, "cxgOrdemCarregamento");
        // The grid is painted once and the colours are read from the picture, so both rows are
        // judged from the same state.
        const QImage imagem = grade->viewport()->grab().toImage();
        const int posicao = grade->columnOf(QStringLiteral("ORDEM_CARREGAMENTO"));
        const auto fundo = [&](int linha) {
            const QRect celula = grade->visualRect(grade->model()->index(linha, posicao));
            // The pixel is taken two points inside the cell's upper left corner, clear of the
            // border lines and of the text.
            return QColor(imagem.pixel(celula.left() + 2, celula.top() + 2));
        };
        EXPECT_EQ(fundo(0), platform::ui::selectedRowBackground()); // the current row
        EXPECT_EQ(fundo(1), platform::ui::clInfoBk());
        EXPECT_EQ(grade->cellText(0, QStringLiteral("ORDEM_CARREGAMENTO")), "1,000"); // the screen's own format
    });
}

// The searches of carrier, employees, region and sector title their columns as the users know them.
TEST_F(LookupTest, SearchesTitleTheirColumns)
{
    // A region and a sector are added because the look-up data has none; the carriers and
    // employees are there from SetUp.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Norte');"
        "INSERT INTO TORVA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO) VALUES (1, 11, 'Centro');"));
    romaneio(10);
    Script script;
    abre(script, 10, [&](TF_Romaneio_Detalhe& d) {
        // Each button with the titles its search must show, from left to right. The order counts,
        // as the lists are compared as they stand.
        const std::pair<const char*, QStringList> buscas[] = {
            {"b_transportadora", {"Nome Fantasia", "Razão Social", "Código"}},
            {"b_motorista", {"Nome", "Código"}},
            {"b_entregador", {"Nome", "Código"}},
            {"b_regiao_venda", {"Código Região", "Nome"}},
            {"b_setor_entrega", {"Descrição", "Código"}}};
        for (const auto& [botao, titulos] : buscas) {
            QStringList vistos;
            script.modal([&vistos](QDialog& pesquisa) {
                auto* grade = control<platform::ui::DataGrid>(pesquisa, "DBGrid1");
                // Hidden columns are passed over: a search may carry fields that the user is not
                // meant to see, and their titles are not part of the expectation.
                for (int c = 0; c < grade->model()->columnCount(); ++c)
                    if (!grade->isColumnHidden(c))
                        vistos << grade->model()->headerData(c, Qt::Horizontal).toString();
                return 0;
            });
            // The handler reads the titles and closes the search without a choice, so the record
            // stays as it was and the next search starts from the same detail.
            screentest::click(control<QToolButton>(d, botao));
            EXPECT_EQ(vistos, titulos) << botao;
        }
    });
}
