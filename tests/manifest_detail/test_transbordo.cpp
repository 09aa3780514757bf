// Transshipment sub-manifests: the detail's tab "&Transbordo Carga", the sub-manifest editor's checks,
// carrier exit and totals, and deleting a sub-manifest.
#include "DetalheTela.h"

#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Ordem_Carregamento.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Transbordo.h"
#include "manifests/TF_Romaneio_Detalhe_Transbordo.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using mtest::Script;
using platform::ui::Answer;
using platform::ui::MsgKind;
using screentest::control;

// Seeds carriers and employees that differ in one respect each, plus manifest 10 as the master,
// and then drives the detail and the sub-manifest editor through their real controls. The screens
// are modal, so a test queues its work as callbacks: abre runs one inside the detail, and editor
// queues another before clicking the button that opens the editor. Both screens share the detail's
// Q_RomaneioTransbordo, which sub() reads, while valor() checks what reached the database. Loops
// that reopen the screens must free the detail and the register after a round, or the next one
// would start on the old forms.
class TransbordoTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        // For company 1, carrier 1 is the complete one; 2 has its method only under company 2; 3
        // has a row whose method is null; 4 has a method but an inactive entity. Employee 8 is
        // active and 9 is not. The refusal and plate tests depend on these differences, so
        // changing a row here changes which check they reach.
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO) VALUES ('N');"
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (70, 'Inativa', 0), (71, 'Ativa', 1);"
            "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
            "PLACA_VEICULO, UF_PLACA) VALUES (1, 1, 'Com método', 71, 'AAA1A11', 'MS'), (2, 2, 'Sem método', 71, 'BBB2B22', 'PR'), "
            "(3, 3, 'Método nulo', 71, NULL, NULL), (4, 4, 'Inativa', 70, NULL, NULL);"
            "INSERT INTO TORVA_VEN.TRANSPORTADORA_FRETE_VENDA (SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, ID_CALCULO_TRANSBORDO) "
            "VALUES (1, 1, 5), (3, 1, NULL), (4, 1, 5), (2, 2, 5);"
            "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (8, 'Ativo', 71), (9, 'Inativo', 70);"));
        // The manifest carries part of its load onward.
        romaneio(10, {{QStringLiteral("POSSUI_ROMANEIO_TRANSBORDO"), 1},
                      {QStringLiteral("ID_SETOR_ENTREGA"), 1},
                      {QStringLiteral("DATA_SAIDA"), hoje.addDays(1)},
                      {QStringLiteral("FRETE"), QStringLiteral("FOB")},
                      {QStringLiteral("TIPO_TRANSPORTE"), QStringLiteral("TE")},
                      {QStringLiteral("EXPEDIDO"), 1},
                      {QStringLiteral("LIBERADO"), 1},
                      {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 6}});
    }
    void TearDown() override
    {
        // The detail goes before the base fixture takes down the data and the register beneath it.
        F_Romaneio_Detalhe.free();
        ManifestsTest::TearDown();
    }

    // A sub-manifest is a row of the same ROMANEIO table, told apart by TRANSBORDO_CARGA and tied
    // to its master by number. It starts with carrier 1, which passes the checks.
    void subRomaneio(int numero, int mestre = 10)
    {
        romaneio(numero, {{QStringLiteral("TRANSBORDO_CARGA"), 1},
                          {QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), mestre},
                          {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 1}});
    }

    // Opens the detail of manifest 10 and runs `corpo` while it is shown.
    void abre(Script& script, const std::function<void(TF_Romaneio_Detalhe&)>& corpo)
    {
        mtest::abreDetalhe(script, F_Romaneio ? *F_Romaneio : abreCadastro(), 10, corpo);
    }

    // Clicks a button of the tab with the sub-manifest editor scripted to run `corpo`.
    static void editor(Script& script, TF_Romaneio_Detalhe& d, const char* botao,
                       const std::function<void(TF_Romaneio_Detalhe_Transbordo&)>& corpo)
    {
        // Queued before the click, because the click opens the editor and returns after it has
        // closed; that is also why corpo can be captured by reference. If corpo saved, the dataset
        // is no longer editing and the cancel is skipped.
        script.modal([&](QDialog&) {
            corpo(*F_Romaneio_Detalhe_Transbordo);
            // Left unsaved, so that closing asks nothing.
            if (F_Romaneio_Detalhe->Q_RomaneioTransbordo->isEditing())
                F_Romaneio_Detalhe->Q_RomaneioTransbordo->cancel();
            return 0;
        });
        mtest::clicaAba(d, "TabSheetTransbordo");
        screentest::click(control<QToolButton>(d, botao));
    }

    // Types a code into a look-up edit and leaves it.
    static void digita(TF_Romaneio_Detalhe_Transbordo& e, const char* edit, const QString& codigo)
    {
        // The exit rules of the field run when it loses focus, so typing alone would not trigger
        // them.
        auto* campo = control<platform::ui::DBEdit>(e, edit);
        // Qt hands keyboard focus only to the active window, so the editor must be activated
        // before setFocus.
        screentest::activate(e);
        campo->setFocus();
        // Typing then replaces the old code and does not add to it.
        campo->selectAll();
        QTest::keyClicks(campo, codigo);
        // Leaves by moving to the plate, or to the state when the plate itself is being typed. The
        // std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        control<platform::ui::DBEdit>(e, edit == std::string("DBEditPlaca") ? "DBEditUFPlaca" : "DBEditPlaca")
            ->setFocus();
        settle();
    }

    // The message boxes shown, without the screens opened on the way.
    static QList<platform::ui::ShownDialog> mensagens(const Script& script)
    {
        // The script also records the detail and the editor as shown, so counting its raw list
        // would give too many.
        QList<platform::ui::ShownDialog> out;
        for (const auto& d : script.shown())
            if (d.type == platform::ui::DialogType::Message)
                out << d;
        return out;
    }

    // Reads the current record of the open detail, so it can be used only while that detail
    // exists, that is, inside the callbacks.
    platform::data::Field* sub(const char* nome)
    {
        return F_Romaneio_Detalhe->Q_RomaneioTransbordo->fieldByName(QString::fromUtf8(nome));
    }
    // Counts in the table and not in the grid, so unsaved inserts do not show up here.
    qint64 contaSubRomaneios()
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO_MESTRE = 10"))
            .toLongLong();
    }
};

// Order 100 sits on the master and 200 on sub-manifest 21, so a load of two shows that the orders
// of both levels are listed together. Sub-manifest 20 stays without orders and still has its row
// in the grid.
TEST_F(TransbordoTest, TabShowsSubManifestsAndTheirOrdersJoinTheLoad)
{
    subRomaneio(20);
    subRomaneio(21);
    pedido(100, 10);
    pedido(200, 21);
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        auto* paginas = control<QTabWidget>(d, "PageControl1");
        QWidget* aba = control<QWidget>(d, "TabSheetTransbordo");
        EXPECT_TRUE(paginas->isTabVisible(paginas->indexOf(aba)));
        EXPECT_TRUE(paginas->isTabEnabled(paginas->indexOf(aba)));
        auto* grade = control<platform::ui::DataGrid>(d, "Grd_Transbordo");
        ASSERT_EQ(grade->rowCountInView(), 2);
        EXPECT_EQ(grade->cellText(0, QStringLiteral("SEQUENCIAL_ROMANEIO")), "21"); // newest first
        EXPECT_EQ(grade->cellText(0, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")), "Com método");
        QStringList pedidos;
        for (int row = 0; row < d.Q_Pedido->viewRowCount(); ++row)
            pedidos << d.Q_Pedido->displayTextAt(row,
                                                 d.Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index());
        EXPECT_EQ(pedidos.size(), 2);
        EXPECT_TRUE(pedidos.contains(QStringLiteral("200")));
        // With sub-manifests the check box follows the register's transshipment right.
        EXPECT_FALSE(control<platform::ui::DBCheckBox>(d, "chk_Transbordo")->isEnabled());
        EXPECT_TRUE(control<QToolButton>(d, "b_alteratransbordo")->isEnabled());
        // A manifest that has sub-manifests cannot be given a master of its own.
        EXPECT_FALSE(control<platform::ui::DBEdit>(d, "DBEdit8")->isEnabled());
    });
}

// Each of two registers beside the host edits the sub-manifests in an editor of its own detail.
TEST_F(TransbordoTest, TwoRegistersEachEditSubManifestsThroughTheirOwnDetail)
{
    subRomaneio(20);
    Script script;
    // The second call moves F_Romaneio on to another register, so the pointer is taken right after
    // its own call. The unique_ptrs own the registers from then on.
    frame::executa_romaneio(false);
    const std::unique_ptr<TF_Romaneio> primeiro(F_Romaneio.get());
    frame::executa_romaneio(false);
    const std::unique_ptr<TF_Romaneio> segundo(F_Romaneio.get());
    settle();
    // Both registers are open throughout. An editor that looked up its detail or register through
    // whichever was opened last would match in one round and fail in the other.
    for (TF_Romaneio* cadastro : {segundo.get(), primeiro.get()}) {
        screentest::activate(*cadastro);
        // These stay null unless the callbacks run, so a screen that did not open fails the checks
        // below.
        const TF_Romaneio_Detalhe* detalhe = nullptr;
        const TF_Romaneio_Detalhe* doEditor = nullptr;
        const manifests::RomaneioRegistro* registroDoEditor = nullptr;
        script.modal([&](QDialog& d) {
            detalhe = qobject_cast<TF_Romaneio_Detalhe*>(&d);
            // Nested on purpose: the editor opens from within the detail, so its callback is
            // queued while the detail's is still running.
            editor(script, *F_Romaneio_Detalhe, "b_alteratransbordo", [&](TF_Romaneio_Detalhe_Transbordo& e) {
                doEditor = &e.Detalhe;
                registroDoEditor = &e.Registro;
            });
            // Leaves the master unsaved so that closing the detail raises no question the script
            // has no answer for.
            if (cadastro->Registro.Q_Romaneio->isEditing())
                cadastro->Registro.Q_Romaneio->cancel();
            return 0;
        });
        ASSERT_TRUE(cadastro->Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 10));
        screentest::click(cadastro->B_Altera);
        ASSERT_NE(detalhe, nullptr);
        // The detail is read here after it has closed, so closing must not destroy the form.
        EXPECT_EQ(detalhe->parentWidget(), cadastro);
        EXPECT_EQ(doEditor, detalhe);
        EXPECT_EQ(registroDoEditor, &cadastro->Registro);
    }
    // A callback left in the queue would mean that a screen expected by the test was not opened.
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(TransbordoTest, UntickingHidesTheTabAndFreesTheMasterLink)
{
    // No sub-manifest yet: the box may change.
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        auto* paginas = control<QTabWidget>(d, "PageControl1");
        QWidget* aba = control<QWidget>(d, "TabSheetTransbordo");
        ASSERT_TRUE(paginas->isTabVisible(paginas->indexOf(aba)));
        // The box and the master link exclude each other: ticked, the link is locked; unticked, it
        // opens at once, without saving.
        EXPECT_FALSE(control<platform::ui::DBEdit>(d, "DBEdit8")->isEnabled());
        screentest::click(control<platform::ui::DBCheckBox>(d, "chk_Transbordo"));
        EXPECT_FALSE(paginas->isTabVisible(paginas->indexOf(aba)));
        EXPECT_TRUE(control<platform::ui::DBEdit>(d, "DBEdit8")->isEnabled());
    });
}

TEST_F(TransbordoTest, NewSubManifestTakesTheManifestsDefaultsAndIsSaved)
{
    // Zero stands for a master without a sales region: the new row must then hold null and not 0,
    // while 6 is copied as it is.
    for (int regiao : {6, 0}) {
        fx.execScript(
            QStringLiteral("UPDATE TORVA_VEN.ROMANEIO SET SEQUENCIAL_REGIAO_VENDA = %1 WHERE SEQUENCIAL_ROMANEIO = 10;")
                .arg(regiao));
        const qint64 antes = contaSubRomaneios();
        Script script;
        QVariant numero;
        abre(script, [&](TF_Romaneio_Detalhe& d) {
            editor(script, d, "b_incluitransbordo", [&](TF_Romaneio_Detalhe_Transbordo& e) {
                EXPECT_EQ(e.windowTitle(), "Detalhes Romaneio Transbordo");
                // The number is already there when the insert starts. It is kept in a variable
                // because sub() cannot be used once the editor has closed.
                numero = sub("SEQUENCIAL_ROMANEIO")->value();
                // Leaving the field is what brings in the carrier's name and its plate, which are
                // checked further down.
                digita(e, "DBEditTransportadora", QStringLiteral("1"));
                EXPECT_EQ(sub("RAZAO_SOCIAL_TRANSPORTADORA")->asString(), "Com método");
                screentest::click(e.B_Grava);
            });
        });
        // value(0) gives an empty message when the list is empty, where at(0) would stop the run.
        EXPECT_TRUE(mensagens(script).isEmpty()) << mensagens(script).value(0).text.toStdString();
        ASSERT_EQ(contaSubRomaneios(), antes + 1);
        EXPECT_GT(numero.toLongLong(), 0);
        // Reads one column of the new row. Its argument goes into the SQL as text, so an
        // expression such as the date difference below works as well.
        const auto col = [&](const char* coluna) {
            return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %2")
                             .arg(QString::fromUtf8(coluna))
                             .arg(numero.toLongLong()));
        };
        EXPECT_EQ(col("TRANSBORDO_CARGA").toInt(), 1);
        EXPECT_EQ(col("SEQUENCIAL_ROMANEIO_MESTRE").toInt(), 10);
        EXPECT_EQ(col("CODIGO_EMPRESA").toInt(), 1);
        if (regiao > 0)
            EXPECT_EQ(col("SEQUENCIAL_REGIAO_VENDA").toInt(), 6);
        else
            EXPECT_TRUE(col("SEQUENCIAL_REGIAO_VENDA").isNull());
        EXPECT_EQ(col("FRETE").toString(), "FOB");
        EXPECT_EQ(col("TIPO_TRANSPORTE").toString(), "TE");
        EXPECT_EQ(col("EXPEDIDO").toInt(), 1);
        EXPECT_EQ(col("LIBERADO").toInt(), 1);
        EXPECT_EQ(col("PLACA_VEICULO").toString(), "AAA1A11"); // the carrier's registered plate
        EXPECT_EQ(col("UF_PLACA").toString(), "MS");
        // The master leaves tomorrow and the new row is dated today, so 1 shows that the departure
        // was copied from the master.
        EXPECT_EQ(col("TRUNC(DATA_SAIDA) - TRUNC(DATA)").toInt(), 1);
        // Forces the next round to open a new register, which then reads the region set by its own
        // UPDATE.
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

// Alt+G with the cursor still in a control that holds an edit: the sub-manifest is saved with it.
TEST_F(TransbordoTest, SaveByAcceleratorStoresThePendingEditOfEachKindOfControl)
{
    // The typed text is still only in the control when Alt+G is pressed, since the accelerator
    // does not move the focus as clicking a button might. The cases cover three controls that have
    // to hand over their text on saving; driver 8 is the active one, so the save is not refused.
    const struct {
        const char* kind;
        const char* control;
        const char* typed;
        const char* column;
    } casos[] = {
        {"number", "DBEditMotorista", "8", "CODIGO_MOTORISTA"},
        {"text", "DBEditPlaca", "CCC3C33", "PLACA_VEICULO"},
        {"memo", "DBMemoObservacoes", "segue de balsa", "OBSERVACOES"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.kind);
        Script script;
        QVariant numero;
        abre(script, [&](TF_Romaneio_Detalhe& d) {
            editor(script, d, "b_incluitransbordo", [&](TF_Romaneio_Detalhe_Transbordo& e) {
                numero = sub("SEQUENCIAL_ROMANEIO")->value();
                // A valid carrier is needed first, or the save would be refused for that and not
                // test the pending edit. Its exit also fills the plate, which the text case then
                // overwrites.
                digita(e, "DBEditTransportadora", QStringLiteral("1"));
                screentest::typeInto(control(e, c.control), QString::fromUtf8(c.typed));
                screentest::pressAccelerator('G');
                // The editor closes only after a successful save, so still being visible would
                // mean a refusal.
                EXPECT_FALSE(e.isVisible());
            });
        });
        EXPECT_TRUE(mensagens(script).isEmpty()) << mensagens(script).value(0).text.toStdString();
        // Compared as text, so that one check serves the number, the plate and the memo.
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %2")
                            .arg(QString::fromUtf8(c.column))
                            .arg(numero.toLongLong()))
                      .toString(),
                  QString::fromUtf8(c.typed));
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

// Enter leaves the plate with its value in the sub-manifest and breaks the line in the notes; Alt+G then saves
// both.
TEST_F(TransbordoTest, EnterMovesOnFromAFieldAndBreaksTheLineInAMemo)
{
    Script script;
    QVariant numero;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        editor(script, d, "b_incluitransbordo", [&](TF_Romaneio_Detalhe_Transbordo& e) {
            numero = sub("SEQUENCIAL_ROMANEIO")->value();
            digita(e, "DBEditTransportadora", QStringLiteral("1"));
            QWidget* placa = control(e, "DBEditPlaca");
            screentest::typeInto(placa, QStringLiteral("CCC3C33"));
            screentest::pressEnter();
            EXPECT_FALSE(placa->hasFocus());
            // The value must have reached the dataset on leaving the field, before anything is
            // saved.
            EXPECT_EQ(sub("PLACA_VEICULO")->asString(), "CCC3C33");

            QWidget* memo = control(e, "DBMemoObservacoes");
            screentest::typeInto(memo, QStringLiteral("segue"));
            screentest::pressEnter();
            // Typed into whatever has the focus, not into the memo by name: had Enter moved on,
            // the words would land in another control and the stored notes would lack them.
            screentest::type(screentest::focused(), QStringLiteral("de balsa"));
            EXPECT_TRUE(memo->hasFocus());
            screentest::pressAccelerator('G');
            EXPECT_FALSE(e.isVisible());
        });
    });
    EXPECT_TRUE(mensagens(script).isEmpty()) << mensagens(script).value(0).text.toStdString();
    // Joins both columns so that one comparison covers them; the break typed with Enter is stored
    // as a single \n.
    EXPECT_EQ(valor(QStringLiteral("SELECT PLACA_VEICULO || '/' || OBSERVACOES FROM TORVA_VEN.ROMANEIO "
                                   "WHERE SEQUENCIAL_ROMANEIO = %1")
                        .arg(numero.toLongLong()))
                  .toString(),
              "CCC3C33/segue\nde balsa");
}

TEST_F(TransbordoTest, SaveRefusalsKeepTheEditorOpenAndSaveNothing)
{
    const QString semMetodo = QStringLiteral(
        "Atenção! É necessário configurar o Método de Cálculo Frete Transbordo para esta Transportadora! Verifique cadastro de "
        "Transportadora, aba Frete Venda!");
    struct Caso {
        QVariant transportadora, motorista, entregador2;
        QString mensagem;
    };
    // A case has one thing wrong and the rest acceptable, so its message can come from one check
    // only. The last one, for instance, needs carrier 1 and driver 8 to pass before second
    // deliverer 9 is refused.
    const Caso casos[] = {
        {QVariant(), 8, QVariant(), QStringLiteral("Atenção! É obrigatório informar uma transportadora!")},
        {2, QVariant(), QVariant(), semMetodo}, // a method only for another company
        {3, QVariant(), QVariant(), semMetodo}, // a null method
        {4, QVariant(), QVariant(),
         QStringLiteral(
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ")},
        {1, 9, QVariant(),
         QStringLiteral(
             "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {1, 8, 9,
         QStringLiteral(
             "Atenção! Esse Entregador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
    };
    for (const Caso& c : casos) {
        // Only the missing method warns twice, once when the carrier edit is left and once from
        // the save itself; the other cases show the save's message alone.
        const int vezes = c.mensagem == semMetodo ? 2 : 1;
        Script script;
        abre(script, [&](TF_Romaneio_Detalhe& d) {
            editor(script, d, "b_incluitransbordo", [&](TF_Romaneio_Detalhe_Transbordo& e) {
                // Set directly in the dataset, so no field is left while the case is being
                // prepared and no early warning uses up an answer.
                sub("SEQUENCIAL_TRANSPORTADORA")->setValue(c.transportadora);
                sub("CODIGO_MOTORISTA")->setValue(c.motorista);
                sub("CODIGO_ENTREGADOR2")->setValue(c.entregador2);
                // Saving leaves the carrier edit first: its exit warns of a missing method too.
                for (int i = 0; i < vezes; ++i)
                    script.answer(Answer::Ok);
                screentest::click(e.B_Grava);
                // Checked inside the callback, because afterwards the helper cancels the edit and
                // it would be false in any case.
                EXPECT_TRUE(F_Romaneio_Detalhe->Q_RomaneioTransbordo->isEditing()) << c.mensagem.toStdString();
            });
        });
        ASSERT_EQ(mensagens(script).size(), vezes) << c.mensagem.toStdString();
        // The last message is the one from the save; for a missing method the one before it came
        // from the field.
        EXPECT_EQ(mensagens(script).back().text, c.mensagem);
        EXPECT_EQ(mensagens(script).back().kind, MsgKind::Error);
        EXPECT_EQ(contaSubRomaneios(), 0) << c.mensagem.toStdString();
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

// Sub-manifest 20 starts with carrier 1 but another plate. Typing 1 again replaces OLD0O00 with
// AAA1A11, so leaving the field fills the plate even when the code is the same. Typing 2 warns and
// keeps the old plate, although carrier 2 has BBB2B22 registered. The helper cancels the edit, so
// the second round finds the stored plate unchanged.
TEST_F(TransbordoTest, CarrierExitTakesTheCarriersPlateOnlyWithAMethod)
{
    subRomaneio(20);
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.ROMANEIO SET PLACA_VEICULO = 'OLD0O00', UF_PLACA = 'SP' WHERE SEQUENCIAL_ROMANEIO = 20;"));
    struct Caso {
        const char* transportadora;
        const char* placa;
        const char* uf;
        bool aviso;
    };
    const Caso casos[] = {{"1", "AAA1A11", "MS", false}, {"2", "OLD0O00", "SP", true}};
    for (const Caso& c : casos) {
        Script script;
        abre(script, [&](TF_Romaneio_Detalhe& d) {
            editor(script, d, "b_alteratransbordo", [&](TF_Romaneio_Detalhe_Transbordo& e) {
                // The warning appears as soon as the field is left, so its answer must be waiting
                // before digita is called.
                if (c.aviso)
                    script.answer(Answer::Ok);
                digita(e, "DBEditTransportadora", QString::fromUtf8(c.transportadora));
                EXPECT_EQ(sub("PLACA_VEICULO")->asString(), c.placa);
                EXPECT_EQ(sub("UF_PLACA")->asString(), c.uf);
                // The missing method does not stop the editing.
                EXPECT_TRUE(F_Romaneio_Detalhe->Q_RomaneioTransbordo->isEditing());
            });
        });
        ASSERT_EQ(mensagens(script).size(), c.aviso ? 1 : 0) << c.transportadora;
        if (c.aviso) {
            EXPECT_TRUE(
                mensagens(script).front().text.startsWith(QStringLiteral("Atenção! É necessário configurar o Método")));
        }
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

TEST_F(TransbordoTest, InvoicedManifestOpensItsSubManifestReadOnlyUnlessTransshipmentMayChange)
{
    subRomaneio(20);
    for (int altera : {0, 1}) {
        Script script;
        abre(script, [&](TF_Romaneio_Detalhe& d) {
            // Both values are set on the register's open record, after the detail is shown and
            // before the editor opens, so this tests what the editor reads on opening. With 0 the
            // carrier is read-only and its search button off; with 1 both are open although the
            // manifest is invoiced.
            F_Romaneio->Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->setAsInteger(1);
            F_Romaneio->Registro.Q_Romaneio->fieldByName(QStringLiteral("ALTERA_TRANSBORDO"))->setAsInteger(altera);
            editor(script, d, "b_alteratransbordo", [&](TF_Romaneio_Detalhe_Transbordo& e) {
                EXPECT_EQ(control<platform::ui::DBEdit>(e, "DBEditTransportadora")->isReadOnly(), altera == 0);
                EXPECT_EQ(control<QToolButton>(e, "b_transportadora")->isEnabled(), altera == 1);
                // The way out must work in both rounds, also when the rest is locked.
                EXPECT_TRUE(e.B_Sair->isEnabled());
            });
        });
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

TEST_F(TransbordoTest, DeleteTakesAnEmptySubManifestAtOnceAndRefusesOneWithOrders)
{
    {
        Script script;
        abre(script, [&](TF_Romaneio_Detalhe& d) {
            mtest::clicaAba(d, "TabSheetTransbordo");
            script.answer(Answer::Ok);
            screentest::click(control<QToolButton>(d, "b_excluitransbordo"));
        });
        ASSERT_EQ(mensagens(script).size(), 1);
        EXPECT_EQ(script.last().text, "Não existe nenhum registro para ser excluído!");
        EXPECT_EQ(script.last().caption, ".:: Advertência ::.");
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
    subRomaneio(20);
    subRomaneio(21);
    pedido(200, 21);
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        auto* grade = control<platform::ui::DataGrid>(d, "Grd_Transbordo");
        mtest::clicaAba(d, "TabSheetTransbordo");
        // 21 carries an order: refused, and it stays.
        ASSERT_TRUE(d.Q_RomaneioTransbordo->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 21));
        // Only the refusal needs an answer; the deletion below has none queued because it asks
        // nothing.
        script.answer(Answer::Ok);
        screentest::click(control<QToolButton>(d, "b_excluitransbordo"));
        ASSERT_EQ(mensagens(script).size(), 1);
        // The number in the message is the count of orders on the sub-manifest, here only 200.
        EXPECT_EQ(script.last().text, "Este romaneio possui 1 pedidos relacionados em sua carga!\r"
                                      "Remova esses pedidos da carga para excluir o romaneio.");
        EXPECT_EQ(script.last().caption, ".:: Advertência ::.");
        EXPECT_EQ(grade->rowCountInView(), 2);
        // 20 is empty: deleted without a question; the list and the load are read again.
        ASSERT_TRUE(d.Q_RomaneioTransbordo->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 20));
        screentest::click(control<QToolButton>(d, "b_excluitransbordo"));
        // Still the one message from the refusal, so the deletion showed none.
        EXPECT_EQ(mensagens(script).size(), 1);
        EXPECT_EQ(grade->rowCountInView(), 1);
        // The load keeps order 200, which belongs to the surviving 21.
        EXPECT_EQ(d.Q_Pedido->viewRowCount(), 1);
    });
    EXPECT_EQ(contaSubRomaneios(), 1);
    // The refused deletion must not have detached the order from its sub-manifest either.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 200")).toInt(),
        21);
}

// The three items of order 200 take different paths. The shipped one uses its weighed 120 and 100,
// not a product weight. The unshipped kilogram one multiplies 10 by the product's 2 and 1.5. The
// third has a pack size of 0 and must add 0, not fail or turn the sum into null. Order 300 would
// add another 600 and 500 if the master's orders were counted in.
TEST_F(TransbordoTest, SubManifestTotalsUseTheWeighedFiguresAndGuardTheirDivisions)
{
    subRomaneio(20);
    pedido(200, 20);
    pedido(300, 10); // on the manifest itself: not in the sub-manifest's totals
    // Box products: shipped with its weighed figures, a kilogram product not shipped, a pack product
    // with no pack size.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, QUANTIDADE_CAIXA, PESO_LIQUIDO, PESO_BRUTO, CODIGO_UNIDADE_MEDIDA, "
        "QUANTIDADE_EMBALAGEM) VALUES (1, 1, 9, 10, 'CX', 4), (2, 1, 1.5, 2, 'KG', 1), (3, 1, 5, 6, 'CX', 0);"
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_FATURAR, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, EXPEDIDO, TIPO_UNIDADE_MEDIDA) VALUES "
        "(1, 200, 1, 8, 8, 100, 120, 1, 'U'), (2, 200, 2, 10, 10, NULL, NULL, 0, 'U'), (3, 200, 3, 7, 7, NULL, NULL, 0, 'U'),"
        "(4, 300, 1, 50, 50, 500, 600, 1, 'U');"));
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        editor(script, d, "b_alteratransbordo", [&](TF_Romaneio_Detalhe_Transbordo& e) {
            EXPECT_EQ(e.Q_Peso->fieldByName(QStringLiteral("PESO_BRUTO"))->asFloat(), 140.0);   // 120 + 10 x 2 + 0
            EXPECT_EQ(e.Q_Peso->fieldByName(QStringLiteral("PESO_LIQUIDO"))->asFloat(), 115.0); // 100 + 10 x 1.5 + 0
            EXPECT_EQ(e.Q_Pedido->viewRowCount(), 1);
            // The label is checked for decimal commas and for the same 140 as the query.
            EXPECT_TRUE(control<QLabel>(e, "LabelTotais")->text().startsWith(QStringLiteral("Bruto 140,00 Kg")));
        });
    });
}

TEST_F(TransbordoTest, MontagemAssemblesTheSubManifestAndItsLoadingOrderIsTheSubManifests)
{
    subRomaneio(20);
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        editor(script, d, "b_alteratransbordo", [&](TF_Romaneio_Detalhe_Transbordo& e) {
            // A click on a title of the orders sorts them by that column.
            auto* pedidos = control<platform::ui::DataGrid>(e, "DBGrid1");
            // The grid's page has to be showing before its column title can be clicked.
            screentest::showPageOf(pedidos);
            screentest::clickColumnTitle(pedidos, pedidos->columnOf(QStringLiteral("RAZAO_SOCIAL")));
            // The sorting is done by the database: the click rewrites the query's ORDER BY.
            EXPECT_TRUE(e.Q_Pedido->sqlText().endsWith(QStringLiteral("ORDER BY \"RAZAO_SOCIAL\"")));

            auto* montagem = control<QToolButton>(e, "b_montagem");
            ASSERT_TRUE(montagem->isEnabled());
            // Stays 0 if the loading order screen does not open, which the check for 20 then
            // catches.
            double ordem = 0;
            script.modal([&](QDialog& tela) {
                // A cast to a reference throws if the button opened some other dialog, so the
                // lines below cannot run on the wrong screen.
                auto& tr = dynamic_cast<TF_Romaneio_Detalhe_Pedido_Transbordo&>(tela);
                EXPECT_EQ(tr.windowTitle(), "Pedidos");
                // It must be the sub-manifest's 20, not the master's 10 that the detail behind it
                // is showing.
                EXPECT_EQ(tr.Q_Carga->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value().toInt(), 20);
                script.modal([&](QDialog&) {
                    // Copied while the loading order screen is open, so the check does not depend
                    // on the form after it has closed.
                    ordem = F_Romaneio_Detalhe_Ordem_Carregamento->numero_romaneio;
                    return 0;
                });
                screentest::click(tr.b_ordem);
                return 0;
            });
            screentest::click(montagem);
            EXPECT_EQ(ordem, 20);
            // Both nested callbacks were used up, so the assembly screen and the loading order did
            // open.
            EXPECT_EQ(script.pending(), 0);
        });
    });
}
