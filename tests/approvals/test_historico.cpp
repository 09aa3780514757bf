// The card transaction history window: what it lists for an order, in which order and with which texts,
// shown as the order editor shows it; and on the demo database, with a picture of it.
#include "CartaoFixture.h"

#include "approvals/TF_HistoricoTransacaoPagamento.h"
#include "platform/ui/DataGrid.h"
#include "support/ScreenTestKit.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Rows chosen for their edge cases. Rows 2 and 3 share DATA and differ only in DATA_EVENTO; row 2
// has a reason code without a text; row 4 has an unknown operation and no status; row 6 belongs to
// order 0. The ids do not follow the dates, so a list in id order would fail.
const char* const kHistorico = R"(
INSERT INTO TORVA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) VALUES
    ('00', 'Transação autorizada com sucesso.');
INSERT INTO TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA,
    DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, MOTIVO) VALUES
    (1, 5001, 'A', 47000.25, 47000.25, 47015.25, 150, 1, '00'),
    (2, 5001, 'V', 47002.5, 47002.7, NULL, 1234.5, 2, '99'),
    (3, 5001, 'C', 47002.5, 47002.6, NULL, NULL, 8, NULL),
    (4, 5001, 'X', 47003.5, 47003.5, NULL, 0, NULL, NULL),
    (5, 5001, 'P', 46999.5, 46999.4, 47014.5, 150, 6, NULL),
    (6, 0, 'F', 47001.5, 47001.5, NULL, 10, 3, '00');
)";

// Finds the grid by its object name, so renaming it in the window breaks these tests.
platform::ui::DataGrid* gradeDe(QDialog& janela)
{
    return janela.findChild<platform::ui::DataGrid*>(QStringLiteral("cxGridTransacaoDBTV"));
}

// Collects the displayed texts of one field from top to bottom. Comparing the list checks the
// order of the rows and their formatting together.
QStringList coluna(platform::ui::DataGrid* grade, const char* campo)
{
    QStringList textos;
    for (int linha = 0; linha < grade->rowCountInView(); ++linha)
        textos << grade->cellText(linha, QString::fromLatin1(campo));
    return textos;
}

// Saves the picture in a fixed folder under the system's temporary directory. A later run
// overwrites it.
void fotografa(QWidget& janela, const QString& nome)
{
    const QImage imagem = janela.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    const QString pasta = QDir::temp().filePath(QStringLiteral("pagamento_cartao_telas"));
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(QDir(pasta).filePath(nome + QStringLiteral(".png"))));
}

} // namespace

class HistoricoTest : public CartaoTest {
protected:
    // The base set-up comes first because the script needs the database it prepares.
    void SetUp() override
    {
        CartaoTest::SetUp();
        fx.execScript(QString::fromUtf8(kHistorico));
    }
    void TearDown() override
    {
        // The window is held by a global and one test leaves it created, so it is freed here,
        // before the base is torn down.
        F_HistoricoTransacaoPagamento.free();
        CartaoTest::TearDown();
    }
};

TEST_F(HistoricoTest, TheOrderEditorsCallListsTheOrdersRowsInDateOrderWithTheirTexts)
{
    screentest::Script script;
    // Runs while the window is open, inside the call to Mostra further down. The checks on the
    // grid have to be here, because the window is gone when that call returns.
    script.modal([](QDialog& janela) {
        platform::ui::DataGrid* grade = gradeDe(janela);
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Histórico Transação Pagamento"));
        QStringList titulos;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Operação"), QStringLiteral("Data"),
                                        QStringLiteral("Data Evento"), QStringLiteral("Vigência"),
                                        QStringLiteral("Valor"), QStringLiteral("Status"), QStringLiteral("Motivo")}));
        // By DATA, then DATA_EVENTO: rows 5, 1, 3, 2, 4.
        EXPECT_EQ(coluna(grade, "OPERACAO"),
                  (QStringList{QStringLiteral("Consulta Pré-Autorização"), QStringLiteral("Pré-Autorização Crédito"),
                               QStringLiteral("Cancelamento"), QStringLiteral("Captura de Valor"), QString()}));
        // In row order the codes are 6, 1, 8, 2 and NULL; a missing status gives an empty text.
        EXPECT_EQ(coluna(grade, "STATUS"),
                  (QStringList{QStringLiteral("Não Finalizado"), QStringLiteral("Pendente"),
                               QStringLiteral("Chargeback"), QStringLiteral("Pago"), QString()}));
        // A missing value stays empty, while a zero is written as 0,00.
        EXPECT_EQ(coluna(grade, "VALOR"), (QStringList{QStringLiteral("150,00"), QStringLiteral("150,00"), QString(),
                                                       QStringLiteral("1.234,50"), QStringLiteral("0,00")}));
        // Code 99 has no text, yet its row is still listed with an empty reason.
        EXPECT_EQ(coluna(grade, "MOTIVO"), (QStringList{QString(), QStringLiteral("Transação autorizada com sucesso."),
                                                        QString(), QString(), QString()}));
        fotografa(janela, QStringLiteral("historico_transacao_pagamento"));
        // Nothing to edit; "Sair" closes.
        EXPECT_TRUE(grade->isReadOnly());
        screentest::click(janela.findChild<QToolButton*>(QStringLiteral("B_Sair")));
        EXPECT_FALSE(janela.isVisible());
        return 0;
    });
    TF_HistoricoTransacaoPagamento::Mostra(nullptr, 5001);
    EXPECT_EQ(script.shown().size(), 1);
    // Mostra also frees the window it created, leaving the global empty.
    EXPECT_FALSE(F_HistoricoTransacaoPagamento);
}

TEST_F(HistoricoTest, WithoutAnOrderTheWindowListsOrderZeroAndAnOrderWithoutRowsNothing)
{
    // Created directly and not through Mostra, so no order has been set. The one row counted is
    // the one stored for order 0.
    F_HistoricoTransacaoPagamento.create(nullptr);
    screentest::Script script;
    // Starts at -1, which no grid can return, so a handler that did not run would be noticed.
    int linhas = -1;
    const auto conta = [&linhas](QDialog& janela) {
        linhas = gradeDe(janela)->rowCountInView();
        return 0;
    };
    script.modal(conta);
    F_HistoricoTransacaoPagamento->showModal();
    EXPECT_EQ(linhas, 1);
    script.modal(conta);
    // The same window is shown a second time. It must load the new order's rows and drop the one
    // listed before.
    F_HistoricoTransacaoPagamento->SetSequencialPedido(5002);
    F_HistoricoTransacaoPagamento->showModal();
    EXPECT_EQ(linhas, 0);
}

// Uses no fixture: it builds a database of its own with the demo data and connects the library to
// it.
TEST(HistoricoDemo, TheDemoCardOrderShowsEveryOperationAndStatus)
{
    suitedb::install();
    // Declared before the session and therefore destroyed after it, so the files still exist while
    // the session closes.
    QTemporaryDir dir;
    const QString pasta = dir.path() + QStringLiteral("/db");
    suitedb::createDatabase(pasta);
    suitedb::loadDemoData(pasta);
    platform::data::Session sessao{QStringLiteral("Demo")};
    sessao.setParams({QStringLiteral("SERVER NAME=") + pasta, QStringLiteral("USER NAME=") + suitedb::demoUser(),
                      QStringLiteral("PASSWORD=") + suitedb::demoPassword()});
    sessao.open();
    sessao.execSql(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
    QSqlDatabase host = sessao.database();
    frame::startUp();
    // Hands the library the open connection; the history window is shown only after this.
    frame::DBSync(&host);

    screentest::Script script;
    script.modal([](QDialog& janela) {
        janela.resize(1100, 330);
        screentest::settle();
        platform::ui::DataGrid* grade = gradeDe(janela);
        EXPECT_EQ(grade->rowCountInView(), 9);
        QStringList operacoes = coluna(grade, "OPERACAO");
        // Repeated texts are removed, so the sizes count different operations and statuses among
        // the nine rows.
        operacoes.removeDuplicates();
        EXPECT_EQ(operacoes.size(), 5);
        QStringList status = coluna(grade, "STATUS");
        status.removeDuplicates();
        EXPECT_EQ(status.size(), 8);
        fotografa(janela, QStringLiteral("historico_transacao_pagamento_demo"));
        return 0;
    });
    TF_HistoricoTransacaoPagamento::Mostra(nullptr, 8102);
    EXPECT_EQ(script.shown().size(), 1);
    frame::libExit();
}
