// The order editor's agent and sales team, typed and left as a user does: the region check of a company
// that works by region, the team check of one that works by team, the team an agent brings.
#include "EditorFieldsFixture.h"

#include <QToolButton>

using platform::data::Query;
using platform::ui::Answer;
using platform::ui::MsgKind;

class RepresentanteTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        // Agents 31 (region 1, team A), 32 (region 2, teams A and B), 33 (region 1, team C, inactive).
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES "
            "(202, 32, 'Agente Trinta e Dois', 'Agente 32', 1), (203, 33, 'Agente Trinta e Tres', 'Agente 33', 0);"
            "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE, VENDA_PADRAO) VALUES "
            "(32, 'Agente 32', 202, 'V'), (33, 'Agente 33', 203, 'V');"
            "UPDATE TORVA_FIN.REPRESENTANTE SET VENDA_PADRAO = 'B' WHERE CODIGO_REPRESENTANTE = 31;"
            "INSERT INTO TORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES "
            "(31, 1), (32, 2), (33, 1);"
            "INSERT INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('TESTE', 1), ('OUTRO', 2);"
            "INSERT INTO TORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES "
            "(1, 'A', 'Equipe A'), (2, 'B', 'Equipe B'), (3, 'C', 'Equipe C');"
            "INSERT INTO TORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'TESTE'), (2, 'TESTE');"
            "INSERT INTO TORVA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES "
            "(1, 31), (1, 32), (2, 32), (3, 33);"));
    }
    // A new order of the company in region 1: its agent is typed.
    TF_DigitacaoPedidoDetalhe& abreNaEmpresa(int, int empresa)
    {
        // the register works on the session's company
        fx.session().execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(%1); END;").arg(empresa));
        return abreNovo(empresa, {{"SEQUENCIAL_REGIAO_VENDA", 1}});
    }
};

TEST_F(RepresentanteTest, ByRegionAnAgentMustServeTheOrdersRegionForTheUser)
{
    basetest::Script script;
    const char* const kRestrito = "Este representante não está relacionado com pelo a região de venda ou \rnão há "
                                  "permissões nas região de venda para o usuário ! ";
    const char* const kLivre = "Este representante não está relacionado com a região de venda ou \rnão há permissões "
                               "na região de venda para o usuário ! ";
    const char* const kSemRegiao =
        "Este representante não está relacionado com pelo menos uma região de venda ou \rnão "
        "há permissões nas regiões de venda para o usuário ! ";
    struct Caso {
        int visualizar;
        bool regiao;
        const char* agente;
        const char* texto;
    } casos[] = {
        {0, true, "32", kRestrito}, {1, true, "32", kLivre}, {0, false, "32", kSemRegiao},
        {1, false, "32", nullptr}, // region 2 has a user: the agent serves at least one region
        {1, true, "31", nullptr},
    };
    int seq = 10;
    for (const Caso& caso : casos) {
        fx.execScript(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = %1;").arg(caso.visualizar));
        TF_DigitacaoPedidoDetalhe& ed = abreNaEmpresa(seq++, 1);
        if (!caso.regiao)
            campo("SEQUENCIAL_REGIAO_VENDA")->clear();
        const int antes = int(script.shown().size());
        if (caso.texto)
            script.answer(Answer::Ok);
        digita("DBEdit1", QString::fromLatin1(caso.agente));
        if (caso.texto) {
            EXPECT_EQ(script.last().text, QString::fromUtf8(caso.texto)) << caso.agente << caso.visualizar;
            EXPECT_EQ(script.last().kind, MsgKind::Warning);
            // the typed code stays for the user to correct
            EXPECT_EQ(campo("CODIGO_ENTIDADE_REPRESENTANTE")->asInteger(), QString::fromLatin1(caso.agente).toInt());
        } else {
            EXPECT_EQ(int(script.shown().size()), antes) << caso.agente;
            EXPECT_TRUE(ed.Cabecalho.Agente_OK);
            EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->asString(), QString::fromLatin1(caso.agente));
        }
        fecha();
    }
}

TEST_F(RepresentanteTest, AnInactiveAgentIsRefusedAfterItsDataIsTaken)
{
    basetest::Script script;
    TF_DigitacaoPedidoDetalhe& ed = abreNaEmpresa(10, 1);
    script.answer(Answer::Ok);
    digita("DBEdit1", "33");
    EXPECT_EQ(script.last().text,
              "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    EXPECT_EQ(script.last().kind, MsgKind::Error);
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->asInteger(), 33);
    EXPECT_TRUE(ed.Cabecalho.Agente_OK);
}

TEST_F(RepresentanteTest, ByTeamTheAgentMustBeInOneOfTheUsersTeamsAndBringsItsOnlyTeam)
{
    basetest::Script script;
    const char* const kTexto =
        "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !";
    TF_DigitacaoPedidoDetalhe& ed = abreNaEmpresa(20, 2);
    EXPECT_EQ(ed.Cabecalho.BuscaEquipeRepresentante(31), "A");
    EXPECT_EQ(ed.Cabecalho.BuscaEquipeRepresentante(32), ""); // two of the user's teams
    EXPECT_EQ(ed.Cabecalho.BuscaEquipeRepresentante(33), ""); // none of them
    EXPECT_EQ(ed.Cabecalho.BuscaEquipeRepresentante(0), "");

    // A blank team: the agent brings its only team.
    digita("DBEdit1", "31");
    EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA")->asString(), "A");
    EXPECT_EQ(campo("ID_EQUIPE_VENDA")->asInteger(), 1);
    EXPECT_EQ(campo("DESCRICAO_EQUIPE_VENDA")->asString(), "Equipe A");
    EXPECT_EQ(campo("FORMA_PEDIDO")->asString(), "B");
    EXPECT_EQ(campo("NOME_FANTASIA_REPRESENTANTE")->asString(), "Agente 31");

    // A team that is not the user's is cleared without a word.
    digita("dbEquipeVenda", "C");
    EXPECT_TRUE(campo("ID_EQUIPE_VENDA")->isNull());
    EXPECT_TRUE(campo("DESCRICAO_EQUIPE_VENDA")->isNull());
    EXPECT_TRUE(script.shown().isEmpty());

    // Team "0" leaves the team out: any agent of the user's teams passes, another is refused.
    digita("dbEquipeVenda", "0");
    script.answer(Answer::Ok);
    digita("DBEdit1", "33");
    EXPECT_EQ(script.last().text, kTexto);
    digita("DBEdit1", "32");
    EXPECT_EQ(int(script.shown().size()), 1);
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->asInteger(), 32);
    EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA")->asString(), "0");

    // A quote in the team code is only text: no error, no wider match.
    digita("dbEquipeVenda", "A'B");
    EXPECT_TRUE(campo("ID_EQUIPE_VENDA")->isNull());
    script.answer(Answer::Ok);
    digita("DBEdit1", "31");
    EXPECT_EQ(script.last().text, kTexto);
    EXPECT_EQ(int(script.shown().size()), 2);
}

TEST_F(RepresentanteTest, TheTeamAndAgentSearchesOfferTheUsersTeams)
{
    basetest::Script script;
    abreNaEmpresa(20, 2);
    script.modal([](QDialog&) {
        EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), (QStringList{"Código", "Descrição"}));
        EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 2);
        EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), QStringLiteral("B")));
        return int(Answer::Ok);
    });
    foca(c("dbEquipeVenda"));
    screentest::press(c("dbEquipeVenda"), Qt::Key_F3);
    EXPECT_EQ(campo("ID_EQUIPE_VENDA")->asInteger(), 2);
    // team B has agent 32 only
    script.modal([](QDialog&) {
        EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 1);
        EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), 32));
        return int(Answer::Ok);
    });
    screentest::click(c<QToolButton>("b_representante"));
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->asInteger(), 32);
    // a cancelled search changes nothing
    script.modal(int(Answer::Cancel));
    screentest::click(c<QToolButton>("b_representante"));
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->asInteger(), 32);
}
