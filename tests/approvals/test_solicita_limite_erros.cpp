// A credit-limit request the database refuses: the error window shows the suite's own text for the refusal,
// as it does on the suite's server.
#include "ApprovalsFixture.h"

#include "approvals/TF_Solicita_Alteracao_Limite_Credito.h"
#include "approvals/TF_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "frame/Globals.h"
#include "frame/TF_Erro.h"

#include <QPlainTextEdit>
#include <QToolButton>

using platform::ui::Answer;

class SolicitaLimiteErrosTest : public ApprovalsTest {
protected:
    void SetUp() override
    {
        ApprovalsTest::SetUp();
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = 1;"
            "INSERT INTO TORVA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO) "
            "VALUES (1, 'TESTE', 1);"));
    }
    void TearDown() override
    {
        F_Solicita_Alteracao_Limite_Credito.free();
        ApprovalsTest::TearDown();
    }
};

// "&Novo", the entry left without a customer, "Sim" to saving it: the required customer is refused with the
// suite's text, and the raw Oracle error is kept for the technical details.
TEST_F(SolicitaLimiteErrosTest, ARequestWithoutACustomerIsRefusedWithTheSuitesText)
{
    aptest::Script script;
    F_Solicita_Alteracao_Limite_Credito.create();
    TF_Solicita_Alteracao_Limite_Credito& l = *F_Solicita_Alteracao_Limite_Credito;
    screentest::activate(l);

    QString mostrado;
    QString tecnico;
    script.modal([&](QDialog&) {
        aptest::settle();
        auto& e = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
        screentest::activate(e);
        script.answer(Answer::Yes); // "Dados alterados. Deseja gravar o registro?"
        script.modal([&](QDialog&) {
            mostrado = F_Erro->Memo1->toPlainText();
            tecnico = F_Erro->sMensagemTecnica;
            return 1;
        });
        screentest::click(e.B_Sair);
        aptest::settle();
        // The refused request stays on the screen; "Não" then leaves it.
        EXPECT_TRUE(e.isVisible());
        script.answer(Answer::No);
        screentest::click(e.B_Sair);
        aptest::settle();
        EXPECT_FALSE(e.isVisible());
        return 0;
    });
    screentest::click(l.B_Novo);
    aptest::settle();

    EXPECT_EQ(script.pending(), 0);
    QStringList vistos;
    for (const auto& d : script.shown())
        vistos << d.text;
    EXPECT_EQ(vistos,
              (QStringList{"TF_Solicita_Alteracao_Limite_Credito_Detalhe", "Dados alterados. Deseja gravar o registro?",
                           "TF_Erro", "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(mostrado.toStdString(), "Campo obrigatório não informado!");
    EXPECT_TRUE(tecnico.startsWith(QLatin1String("ORA-01400: "))) << tecnico.toStdString();
    EXPECT_TRUE(tecnico.contains(QLatin1String("CODIGO_CLIENTE"))) << tecnico.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_FIN.LIMITE_SOLICITACAO")).toInt(), 0);
    EXPECT_FALSE(Data_Base().inTransaction());
}
