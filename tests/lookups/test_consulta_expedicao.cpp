// Shipping-time registry consult of a manifest's customers: which rows are consulted, what each outcome
// writes (occurrences, blocks, the orders' status), the result table, one run per showing, and the
// right to release without a consult.
#include "LookupsFixture.h"

#include "base/TF_ExpedicaoLogin.h"
#include "frame/TDataModule_Library.h"
#include "frame/U_TORVA.h"
#include "lookups/TF_ExpedicaoNovoConsultaClienteSefaz.h"
#include "platform/Abort.h"
#include "platform/ui/ProgressBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

using namespace lookupstest;

namespace {

// The table is compared character by character, so these two lines fix the column widths that
// every expected row must fit: 8 characters for the order and 31 for the customer. The border is
// expected three times: above the header, below it and after the last row.
const QString kBorda = QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString kCabecalho = QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");
// The colour follows the blocked column rather than the consult. Red marks a blocked customer even
// when no consult was made, green marks one that may ship, and a row whose consult got no answer
// stays black like the borders.
const QColor kVerde(0, 128, 0);
const QColor kVermelho(255, 0, 0);

} // namespace

// Seeds the categories and entities that decide whether an order is consulted, and offers one
// insert helper per table. Tests add manifest, customers and orders, start the manager with its
// answers, then call consulta() and read both the dialog's members and the rows it wrote.
class ConsultaExpedicao : public LookupsTest {
protected:
    // The base SetUp runs first because the inserts below go through its fx. The keys matter:
    // tests pick a category by 1, 2 or 3 and an entity by 1 or 2.
    void SetUp() override
    {
        LookupsTest::SetUp();
        categoria(1, 1, 0); // consults the order's customer
        categoria(2, 0, 0); // consults nobody
        categoria(3, 0, 1); // consults the remittance customer only
        // Entity 1 leaves the ignore flag unset and is the default of cliente(). Entity 2 sets it,
        // which takes its customers out of the consult even when the order's category asks for
        // one.
        fx.insert(QStringLiteral("TORVA_VEN.ENTIDADE"), {{QStringLiteral("ID_ENTIDADE"), 1}});
        fx.insert(QStringLiteral("TORVA_VEN.ENTIDADE"),
                  {{QStringLiteral("ID_ENTIDADE"), 2}, {QStringLiteral("IGNORAR_CONSULTA_SEFAZ"), 1}});
    }

    void categoria(int seq, int consulta, int remessa)
    {
        fx.insert(QStringLiteral("TORVA_VEN.CATEGORIA_PEDIDO"),
                  {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), seq},
                   {QStringLiteral("CONSULTA_SIT_CLIENTE_SEFAZ"), consulta},
                   {QStringLiteral("GERAR_NOTA_REMESSA"), remessa}});
    }
    void romaneio(int seq, const QString& local = QStringLiteral("L"))
    {
        fx.insert(QStringLiteral("TORVA_VEN.ROMANEIO"), {{QStringLiteral("SEQUENCIAL_ROMANEIO"), seq},
                                                         {QStringLiteral("CODIGO_EMPRESA"), 1},
                                                         {QStringLiteral("LOCAL_EXPEDICAO"), local}});
    }
    void cliente(int codigo, const QString& tipo, const QString& cgc, const QString& fantasia, int entidade = 1)
    {
        fx.insert(QStringLiteral("TORVA_FIN.CLIENTE"), {{QStringLiteral("CODIGO_CLIENTE"), codigo},
                                                        {QStringLiteral("ID_ENTIDADE"), entidade},
                                                        {QStringLiteral("TIPO_PESSOA"), tipo},
                                                        {QStringLiteral("CGC"), cgc},
                                                        {QStringLiteral("NOME_FANTAZIA"), fantasia},
                                                        {QStringLiteral("UF"), QStringLiteral("SP")}});
    }
    // The default remessa is an invalid QVariant, so an order has no remittance customer unless
    // the test gives one. It matters only with category 3, which looks at that customer instead of
    // the order's own.
    void pedido(int seq, int romaneio, int categoria, int cliente, QVariant remessa = {},
                const QString& local = QStringLiteral("L"))
    {
        fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), seq},
                                                       {QStringLiteral("CODIGO_EMPRESA"), 1},
                                                       {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                                                       {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria},
                                                       {QStringLiteral("CODIGO_CLIENTE"), cliente},
                                                       {QStringLiteral("CODIGO_CLIENTE_REMESSA"), remessa},
                                                       {QStringLiteral("LOCAL_EXPEDICAO"), local}});
    }
    // The date is cut to midnight before the days are subtracted, so two rows with the same
    // diasAtras tie exactly and only the id can tell which is the latest.
    void historico(int id, int cliente, const QString& tipo, double diasAtras)
    {
        fx.session().execSql(QStringLiteral("INSERT INTO TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, "
                                            "DATA, TIPO, CODIGO_CLIENTE) VALUES (%1, TRUNC(SYSDATE) - %2, '%3', %4)")
                                 .arg(id)
                                 .arg(diasAtras)
                                 .arg(tipo)
                                 .arg(cliente));
    }

    // Runs the consult as the manifest screens do; the script answers the dialog's showing.
    void consulta(TF_ExpedicaoNovoConsultaClienteSefaz& f, double romaneio,
                  std::function<void(TF_ExpedicaoNovoConsultaClienteSefaz&)> whileShown = {})
    {
        // The script has to be in place before the call, because the call does not return until
        // the dialog has closed. Activating the dialog is what starts the consult, so whileShown
        // runs once the first run has finished and the dialog is still open.
        basetest::Script s;
        s.modal([&](QDialog&) {
            basetest::activate(f);
            if (whileShown)
                whileShown(f);
            return 0;
        });
        // The form belongs to the caller and outlives its showing, so a test can read the table,
        // counters and flags afterwards or show the same form again.
        f.gerenciaConsultaClienteSefaz(romaneio);
    }
};

// Category 2 asks for no consult, so the call must return without showing a dialog or sending a
// request.
TEST_F(ConsultaExpedicao, ManifestWithoutDueOrdersIsNotShown)
{
    romaneio(1);
    cliente(10, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("A"));
    pedido(100, 1, 2, 10);
    startManager(Answers());
    TF_ExpedicaoNovoConsultaClienteSefaz f;
    // Both members start with leftovers from an imagined earlier check. The call must reset them
    // even though it shows nothing, or a caller would refuse this manifest because of the previous
    // one.
    f.bloqueado = true;
    f.qtdeNaoConsultado = 3;
    basetest::Script s; // no dialog may show
    f.gerenciaConsultaClienteSefaz(1);
    EXPECT_FALSE(f.bloqueado);
    EXPECT_EQ(f.qtdeNaoConsultado, 0);
    EXPECT_TRUE(manager.requests().empty());
}

// Follows one customer with cSit 2 through everything a consult writes: the occurrence with the
// raw answer, the block in the history, the order's status and the red row in the table.
TEST_F(ConsultaExpedicao, InactiveCompanyCustomerIsBlocked)
{
    romaneio(1);
    // The name is longer than its column on purpose. The code takes 8 characters and the dash one,
    // which leaves 22 of the 31, so the row ends at LTDA and drops the final ME.
    cliente(10, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("MERCADO BOM PRECO LTDA ME"));
    pedido(100, 1, 1, 10);
    const std::string xml = retConsCad("111", {infCad("1", "2")});
    startManager(Answers{{{"11222333000181", xml}}});
    TF_ExpedicaoNovoConsultaClienteSefaz f;
    consulta(f, 1);

    EXPECT_TRUE(f.bloqueado);
    EXPECT_EQ(f.sMsg, QStringLiteral("10"));
    EXPECT_EQ(f.qtdeNaoConsultado, 0);
    // The expected file name is the document followed by the day and .xml. The day is taken from
    // the database server's clock, not from the local one, which may differ.
    const QString hoje = DataHoraServidor().toString(QStringLiteral("ddMMyyyy"));
    EXPECT_EQ(
        column(QStringLiteral("SELECT CODIGO_CLIENTE || '|' || TIPO_CONSULTA || '|' || TIPO_OCORRENCIA || '|' || "
                              "HISTORICO || '|' || USUARIO || '|' || NOME_ARQUIVO FROM TORVA_FIN.OCORRENCIA_CLIENTE")),
        QStringList{QStringLiteral("10|Z|0|Consulta Automática Sefaz|TESTE|11222333000181") + hoje
                    + QStringLiteral(".xml")});
    // The answer must be stored unchanged, so it is compared with the very string the manager
    // sent.
    EXPECT_EQ(column(QStringLiteral("SELECT ARQUIVO FROM TORVA_FIN.OCORRENCIA_CLIENTE")),
              QStringList{QString::fromStdString(xml)});
    EXPECT_EQ(
        column(QStringLiteral("SELECT MOTIVO || '|' || TIPO || '|' || TIPO_MOTIVO || '|' || CODIGO_CLIENTE || '|' || "
                              "USUARIO FROM TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE")),
        QStringList{QStringLiteral("NEGATIVADO - INATIVO NA SEFAZ|B|7|10|TESTE")});
    EXPECT_EQ(column(QStringLiteral("SELECT SITUACAO_SEFAZ_EXPEDICAO FROM TORVA_VEN.PEDIDO")),
              QStringList{QStringLiteral("B")});

    const QStringList lines = f.redtResultado->lines();
    // An assertion that stops the test, because the lines below index up to 4. Five lines are
    // border, header, border, one row and the closing border.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{kBorda, kCabecalho, kBorda}));
    EXPECT_EQ(lines[3], QStringLiteral("|     100|      10-MERCADO BOM PRECO LTDA| BLOQUEADO       |     SIM    |"));
    EXPECT_EQ(f.redtResultado->lineColor(3), kVermelho);
    EXPECT_EQ(f.redtResultado->lineColor(0), QColor(Qt::black));
    EXPECT_EQ(lines[4], kBorda);
    EXPECT_EQ(f.lblConsultandoRomaneio->text(), QStringLiteral("Consultando o Romaneio... 1"));
    EXPECT_EQ(f.barraProgressoConsulta->maximum(), 1);
    EXPECT_EQ(f.barraProgressoConsulta->value(), 1);
}

// Nine orders, each taking a different way through the consult, so that one run shows they do not
// disturb each other. Seven reach the table. Order 107 is left out for its shipping place A and
// order 108 for its customer's entity, while the orders at L are taken although the manifest
// itself is at M.
TEST_F(ConsultaExpedicao, EachKindOfRowGetsItsOutcome)
{
    romaneio(1, QStringLiteral("M"));
    cliente(10, QStringLiteral("J"), QStringLiteral("10000000000110"), QStringLiteral("JA BLOQUEADO"));
    cliente(11, QStringLiteral("F"), QStringLiteral("12345678901"), QStringLiteral("PESSOA"));
    cliente(12, QStringLiteral("J"), QStringLiteral("12000000000112"), QStringLiteral("SEM RESPOSTA"));
    cliente(13, QStringLiteral("J"), QStringLiteral("13000000000113"), QStringLiteral("REMESSA"));
    cliente(14, QStringLiteral("J"), QStringLiteral("14000000000114"), QStringLiteral("INATIVO"));
    cliente(15, QStringLiteral("J"), QStringLiteral("15000000000115"), QStringLiteral("DESBLOQUEADO"));
    cliente(16, QStringLiteral("J"), QStringLiteral("16000000000116"), QStringLiteral("ARMAZEM"));
    cliente(17, QStringLiteral("J"), QStringLiteral("17000000000117"), QStringLiteral("IGNORADO"), 2);
    cliente(18, QStringLiteral("J"), QStringLiteral("18000000000118"), QStringLiteral("ISENTO"));
    // Customer 10 was released five days ago and blocked again yesterday. The later row wins, so
    // he counts as blocked already and no consult is made for him.
    historico(901, 10, QStringLiteral("L"), 5);
    historico(902, 10, QStringLiteral("B"), 1);
    historico(903, 15, QStringLiteral("B"), 1);
    historico(905, 15, QStringLiteral("L"), 1); // same day, higher key: the latest
    // Inserted after 905 although its key is lower. If the latest row were taken by insertion
    // order, customer 15 would come out blocked and his row would not read HABILITADO.
    historico(904, 15, QStringLiteral("B"), 1);
    pedido(101, 1, 1, 10);
    pedido(102, 1, 1, 11);
    pedido(103, 1, 1, 12);
    // The order's own customer is 11 but the category looks at the remittance, so the row shows 13
    // and the result goes to SITUACAO_SEFAZ_REMESSA, leaving the shipping status empty.
    pedido(104, 1, 3, 11, 13);
    pedido(105, 1, 1, 14);
    pedido(106, 1, 1, 15);
    pedido(107, 1, 1, 16, {}, QStringLiteral("A"));
    pedido(108, 1, 1, 17);
    pedido(109, 1, 1, 18);
    // Answers by document: 12 gets an HTTP error, 18 a rejection with code 259, 14 a registration
    // with cSit 2, and the others cSit 1.
    startManager([](const httplib::Request& req, httplib::Response& res) {
        const std::string doc = req.get_param_value("CNPJConsCad");
        if (doc == "12000000000112") {
            res.status = 503;
            return;
        }
        // Code 259 says the document is not registered. That is not a block: the row reads ISENTO
        // and the order gets the same H as an enabled customer.
        if (doc == "18000000000118") {
            res.set_content(retConsCad("259", {}, "Rejeicao: CNPJ nao cadastrado"), "text/xml");
            return;
        }
        res.set_content(retConsCad("111", {infCad("1", doc == "14000000000114" ? "2" : "1")}), "text/xml");
    });
    TF_ExpedicaoNovoConsultaClienteSefaz f;
    consulta(f, 1);

    EXPECT_TRUE(f.bloqueado);
    // Customers already blocked and those blocked by this run go into one list, in row order and
    // parted by a carriage return.
    EXPECT_EQ(f.sMsg, QStringLiteral("10\r14"));
    // Only customer 12 counts, whose consult failed. Customer 10 also reads NAO CONSULTADO in the
    // table, but he is blocked and therefore not part of this number.
    EXPECT_EQ(f.qtdeNaoConsultado, 1);
    const QStringList lines = f.redtResultado->lines();
    const QStringList expected{
        kBorda,
        kCabecalho,
        kBorda,
        QStringLiteral("|     101|      10-JA BLOQUEADO          | NAO CONSULTADO  |     SIM    |"),
        QStringLiteral("|     102|      11-PESSOA                | HABILITADO      |     NÃO    |"),
        QStringLiteral("|     103|      12-SEM RESPOSTA          | NAO CONSULTADO  |     NÃO    |"),
        QStringLiteral("|     104|      13-REMESSA               | HABILITADO      |     NÃO    |"),
        QStringLiteral("|     105|      14-INATIVO               | BLOQUEADO       |     SIM    |"),
        QStringLiteral("|     106|      15-DESBLOQUEADO          | HABILITADO      |     NÃO    |"),
        QStringLiteral("|     109|      18-ISENTO                | ISENTO          |     NÃO    |"),
        kBorda};
    EXPECT_EQ(lines, expected);
    const QColor colours[] = {kVermelho, kVerde, Qt::black, kVerde, kVermelho, kVerde, kVerde};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.redtResultado->lineColor(3 + i), colours[i]) << lines.value(3 + i).toStdString();

    // NVL turns an empty status into a dash, so 101:-- means that neither column was written, as
    // for the customer already blocked. Order 103 gets N, which keeps a failed consult apart from
    // an enabled customer. Sorting text works here because all the order numbers have three
    // digits.
    EXPECT_EQ(column(QStringLiteral("SELECT SEQUENCIAL_PEDIDO || ':' || NVL(SITUACAO_SEFAZ_EXPEDICAO, '-') || "
                                    "NVL(SITUACAO_SEFAZ_REMESSA, '-') FROM TORVA_VEN.PEDIDO ORDER BY 1")),
              (QStringList{"101:--", "102:H-", "103:N-", "104:-H", "105:B-", "106:H-", "107:--", "108:--", "109:H-"}));
    const QString hoje = DataHoraServidor().toString(QStringLiteral("ddMMyyyy"));
    // Rebuilds the document from the code, following the pattern of the customers above: 13 gives
    // 13, then 0000000001, then 13, which is 13000000000113.
    auto arquivo = [&hoje](int cliente) {
        const QString c = QString::number(cliente);
        return c + QStringLiteral(":Consulta Automática Sefaz:") + c + QStringLiteral("0000000001") + c + hoje
               + QStringLiteral(".xml");
    };
    // Occurrences only for consulted companies; the one without an answer carries the internet-failure text.
    EXPECT_EQ(column(QStringLiteral("SELECT CODIGO_CLIENTE || ':' || HISTORICO || ':' || "
                                    "NVL(NOME_ARQUIVO, '-') FROM TORVA_FIN.OCORRENCIA_CLIENTE ORDER BY 1")),
              (QStringList{QStringLiteral("12:Não foi possível efetuar a consulta na Sefaz no momento da Expedição por "
                                          "problemas com conexão na Internet.:-"),
                           arquivo(13), arquivo(14), arquivo(15), arquivo(18)}));
    // The rows seeded by historico() leave TIPO_MOTIVO empty, so this filter counts just the block
    // written by the consult, that of customer 14.
    EXPECT_EQ(count(QStringLiteral("TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE"), QStringLiteral("TIPO_MOTIVO = 7")), 1);
    EXPECT_EQ(f.barraProgressoConsulta->maximum(), 7);
    EXPECT_EQ(f.barraProgressoConsulta->value(), 7);
}

// Unlike an order whose category asks for nothing, order 100 is due by its category and only its
// customer's entity takes it out. The dialog is therefore shown, with a notice in place of the
// table.
TEST_F(ConsultaExpedicao, NothingEligibleAndOneRunPerShowing)
{
    romaneio(1);
    cliente(17, QStringLiteral("J"), QStringLiteral("17000000000117"), QStringLiteral("IGNORADO"), 2);
    pedido(100, 1, 1, 17);
    romaneio(2);
    cliente(10, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("A"));
    pedido(200, 2, 1, 10);
    startManager(Answers{{{"11222333000181", retConsCad("111", {infCad("1", "2")})}}});

    TF_ExpedicaoNovoConsultaClienteSefaz f;
    consulta(f, 1);
    EXPECT_EQ(f.redtResultado->toPlainText(), QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
    EXPECT_FALSE(f.bloqueado);

    // Coming back to the dialog from another window does not consult again.
    consulta(f, 2, [](TF_ExpedicaoNovoConsultaClienteSefaz& dialog) {
        // Leaving the dialog and returning sends it a second activation, the same event that
        // started the consult, within a single showing.
        QWidget other;
        basetest::activate(other);
        basetest::activate(dialog);
    });
    EXPECT_EQ(manager.requests().size(), 1u);
    EXPECT_EQ(count(QStringLiteral("TORVA_FIN.OCORRENCIA_CLIENTE")), 1);
    EXPECT_EQ(count(QStringLiteral("TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE")), 1);
    // The request count alone would not reveal a second run, since the first has blocked the
    // customer and he would not be asked about again. Rows added to the table would show up here.
    EXPECT_EQ(f.redtResultado->lines().size(), 5);
    EXPECT_TRUE(f.bloqueado);

    // A new showing is a new check: the customer is now blocked and not consulted.
    consulta(f, 2);
    // The count covers the whole test, so it stays at 1: the block written by the previous showing
    // is now the customer's latest history row.
    EXPECT_EQ(manager.requests().size(), 1u);
    EXPECT_EQ(f.redtResultado->lines().value(3),
              QStringLiteral("|     200|      10-A                     | NAO CONSULTADO  |     SIM    |"));
}

// Covers three cases in turn: a user without the right, who is stopped before any login, then a
// user with the right who types the correct password, and finally a wrong one.
TEST_F(ConsultaExpedicao, ReleaseWithoutConsultNeedsTheRightAndTheLogin)
{
    // The right is looked up through the shared data module, so that connection has to lead to the
    // database in which this test inserts its rows.
    DataModule_Library->Database1.setParams(fx.params());
    {
        basetest::Script s;
        s.answer(platform::ui::Answer::Ok);
        EXPECT_THROW(validarPedidosSemConsulta(), platform::Abort);
        EXPECT_EQ(s.last().text, QStringLiteral("Usuário sem permissão para Liberar Romaneio"));
        EXPECT_EQ(s.last().kind, platform::ui::MsgKind::Warning);
    }
    // USERNAME must equal the user the fixture connects with, because the right is found through
    // the connected user.
    fx.insert(QStringLiteral("TORVA_RH.FUNCIONARIO"), {{QStringLiteral("CODIGO_FUNCIONARIO"), 1},
                                                       {QStringLiteral("USERNAME"), test::DbFixture::defaultUser()},
                                                       {QStringLiteral("LIBERA_PEDIDO_SEM_SINTEGRA"), 1}});
    for (const bool correta : {true, false}) {
        SCOPED_TRACE(correta);
        basetest::Script s;
        s.modal([&](QDialog& d) {
            auto& login = static_cast<TF_ExpedicaoLogin&>(d);
            login.Senha->setText(correta ? test::DbFixture::defaultPassword() : QStringLiteral("errada"));
            // The message box opens during the click below, so its answer must be queued first. It
            // is queued for the wrong password only, as a correct one shows no message.
            if (!correta)
                s.answer(platform::ui::Answer::Ok);
            screentest::click(login.B_OK);
            return 0;
        });
        // A failed login gives false, whereas the missing right above raises Abort. Callers have
        // to handle both.
        EXPECT_EQ(validarPedidosSemConsulta(), correta);
    }
}
