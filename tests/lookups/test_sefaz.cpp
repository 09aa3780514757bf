// Taxpayer-registry consult against a loopback e-document manager: the request, the result codes, the
// one-day cache, several registrations, missing parameters and routes without an answer, and the
// interactive mode with its postcode check.
#include "LookupsFixture.h"

#include "lookups/ComponenteNFe.h"
#include "lookups/TF_CEP.h"
#include "lookups/TF_SEFAZ.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace lookupstest;

// The tests share the result codes of a consult: 0 for an enabled registration, 1 for one that is
// not enabled, -1 when the registry or the manager refuses or the parameters are missing, and 9
// when no answer could be had. The interactive mode adds 3, for an address confirmed without a
// postcode match.
class Sefaz : public LookupsTest {};

TEST_F(Sefaz, ManagerRequestAndResultCodes)
{
    Answers answers;
    // The name is escaped as in real XML, so the checks below prove that the ampersand is decoded
    // before it reaches the members and the label.
    answers.byDocument = {{"11222333000181", retConsCad("111", {infCad("110042490114", "1", "A &amp; B COMERCIO")})},
                          {"22333444000190", retConsCad("111", {infCad("1", "2")})},
                          {"33444555000100", retConsCad("999", {}, "Rejeicao: erro nao catalogado")}};
    startManager(answers);
    TF_SEFAZ f;
    ASSERT_EQ(f.ConsultaCNPJ(5, QStringLiteral("11222333000181"), QStringLiteral("SP")), 0);
    EXPECT_EQ(f.XMLCadastro.SituacaoRetorno, QStringLiteral("111"));
    EXPECT_EQ(f.XMLCadastro.SituacaoCadastro, QStringLiteral("1"));
    EXPECT_EQ(f.XMLCadastro.Nome, QStringLiteral("A & B COMERCIO"));
    EXPECT_EQ(f.XMLCadastro.Endereco, QStringLiteral("RUA A"));
    EXPECT_EQ(f.XMLCadastro.Cidade, QStringLiteral("SAO PAULO"));
    EXPECT_EQ(f.XMLCadastro.CEP, QStringLiteral("01310-100"));
    EXPECT_TRUE(f.XMLCadastro.XML.startsWith(QStringLiteral("<retConsCad")));
    EXPECT_EQ(f.L_nome->text(), QStringLiteral("A & B COMERCIO"));
    // The option's text joins street, number, district and city with blanks and puts the state
    // after a dash.
    EXPECT_EQ(f.R_endereco1->text(), QStringLiteral("RUA A 10 CENTRO SAO PAULO - SP"));

    const auto requests = manager.requests();
    // Stops the test if no request arrived, because the next line reads the first one.
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.path, "/ManagerAPIWeb/nfe/conscad");
    // Parameter values must be percent-encoded. A bare ampersand in the group would end the
    // parameter early and start another, so it travels as %26. The headers below carry the same
    // values unencoded.
    EXPECT_EQ(r.target, "/ManagerAPIWeb/nfe/conscad?grupo=GRUPO%20A%26B&cnpj=99.888.777%2F0001-66"
                        "&CNPJConsCad=11222333000181&UF=SP");
    EXPECT_EQ(r.header("encode").value_or(""), "true");
    EXPECT_EQ(r.header("cnpj").value_or(""), "99.888.777/0001-66");
    EXPECT_EQ(r.header("grupo").value_or(""), "GRUPO A&B");
    EXPECT_EQ(r.header("Authorization").value_or(""), "Basic ZWRvYzpzM25oQA==");

    EXPECT_EQ(f.ConsultaCNPJ(5, QStringLiteral("22333444000190"), QStringLiteral("SP")), 1);
    // A result code the consult does not know counts as a refusal, and the registry's own text is
    // kept as the reason.
    EXPECT_EQ(f.ConsultaCNPJ(5, QStringLiteral("33444555000100"), QStringLiteral("SP")), -1);
    EXPECT_EQ(f.XMLCadastro.MotivoRetorno, QStringLiteral("Rejeicao: erro nao catalogado"));
}

// With route W the consult still reaches the server and reads the answer in the same way. Only the
// extra headers that the manager route sends are left out.
TEST_F(Sefaz, OtherRouteSendsNoManagerHeaders)
{
    startManager(Answers{{{"11222333000181", retConsCad("111", {infCad("1", "1")})}}}, QStringLiteral("W"));
    TF_SEFAZ f;
    EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("SP")), 0);
    const auto r = manager.requests().at(0);
    EXPECT_FALSE(r.header("Authorization"));
    EXPECT_FALSE(r.header("encode"));
}

TEST_F(Sefaz, OneDayCache)
{
    // A name of 4100 characters alone takes the answer past the 4000 that the cache accepts.
    const std::string longo = retConsCad("111", {infCad("1", "1", std::string(4100, 'N'))});
    startManager(Answers{{{"11222333000181", retConsCad("111", {infCad("1", "1")})}, {"44555666000177", longo}}});
    fx.session().execSql(QStringLiteral("INSERT INTO TORVA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) "
                                        "VALUES ('00000000000000', 'SP', '<cStat>111</cStat>', SYSDATE - 3)"));
    // The stale row says cSit 2 while the manager says 1. Had the consult read the row, it would
    // return 1 instead of 0.
    fx.session().execSql(QStringLiteral("INSERT INTO TORVA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES "
                                        "('11222333000181', 'SP', '<cStat>111</cStat><cSit>2</cSit>', SYSDATE - 1.5)"));
    TF_SEFAZ f;
    // A row older than a day is not read; the answer is stored, the stale rows purged.
    EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("SP")), 0);
    EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("SP")), 0);
    EXPECT_EQ(manager.requests().size(), 1u);
    // The row three days old belongs to another document, so its absence shows that the purge
    // covers the whole table and not just the document being consulted.
    EXPECT_EQ(column(QStringLiteral("SELECT CNPJ FROM TORVA.CACHE_CADASTRO")),
              QStringList{QStringLiteral("11222333000181")});
    // Another state is another registration.
    EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("RJ")), 0);
    EXPECT_EQ(manager.requests().size(), 2u);

    // Over 4000 characters: used, never stored.
    EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("44555666000177"), QStringLiteral("SP")), 0);
    EXPECT_EQ(f.XMLCadastro.Nome.size(), 4100);
    EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("44555666000177"), QStringLiteral("SP")), 0);
    // Two requests came from the first document, one for each state. The long answer was asked for
    // twice because it was not stored, which makes four.
    EXPECT_EQ(manager.requests().size(), 4u);
    EXPECT_EQ(count(QStringLiteral("TORVA.CACHE_CADASTRO"), QStringLiteral("CNPJ = '44555666000177'")), 0);
}

// With code 112 the answer holds several registrations. They are read in order, stopping at the
// first that is enabled or is the customer's own; if none fits, the last one read remains. In the
// third case the customer's disabled registration therefore beats the enabled one behind it.
TEST_F(Sefaz, SeveralRegistrationsPickTheEnabledOrTheCustomersOne)
{
    fx.insert(QStringLiteral("TORVA_FIN.CLIENTE"),
              {{QStringLiteral("CODIGO_CLIENTE"), 10},
               {QStringLiteral("CGC"), QStringLiteral("11.222.333/0001-81")},
               {QStringLiteral("INSCRICAO_ESTADUAL"), QStringLiteral("110.042.490.114")}});
    struct Case {
        const char* name;
        std::vector<std::string> blocks;
        int result;
        const char* nome;
    } cases[] = {
        {"first enabled wins", {infCad("999", "1", "PRIMEIRO"), infCad("110042490114", "1", "SEGUNDO")}, 0, "PRIMEIRO"},
        {"customer's IE enabled",
         {infCad("999", "2", "PRIMEIRO"), infCad("110042490114", "1", "SEGUNDO")},
         0,
         "SEGUNDO"},
        {"customer's IE not enabled",
         {infCad("999", "2", "PRIMEIRO"), infCad("110042490114", "2", "SEGUNDO"), infCad("888", "1", "TERCEIRO")},
         1,
         "SEGUNDO"},
        {"none matches", {infCad("999", "2", "PRIMEIRO"), infCad("777", "2", "SEGUNDO")}, 1, "SEGUNDO"},
    };
    std::string body;
    // The handler holds a reference to body, so each case changes the answer without starting the
    // server again.
    startManager([&body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/xml"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases ask for the same document and state. Without this, the second would be served
        // the first one's answer from the cache.
        fx.execScript(QStringLiteral("DELETE FROM TORVA.CACHE_CADASTRO"));
        body = retConsCad("112", c.blocks, "Consulta cadastro com mais de uma ocorrencia");
        TF_SEFAZ f;
        EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("SP")), c.result);
        EXPECT_EQ(f.XMLCadastro.Nome, QString::fromLatin1(c.nome));
        EXPECT_EQ(f.XMLCadastro.SituacaoRetorno, QStringLiteral("112"));
        EXPECT_EQ(f.XMLCadastro.CEP, QStringLiteral("01310-100"));
    }
}

TEST_F(Sefaz, MissingParametersAndRoutesWithoutAnswer)
{
    {
        TF_SEFAZ f;
        EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("SP")), -1);
        EXPECT_EQ(f.XMLCadastro.MotivoRetorno, QStringLiteral("Parametros NFE não configurado para a empresa"));
    }
    // Each route must end in 9, though for a different reason. The first case has a healthy server
    // behind it to show that route N does not fall back to the manager.
    struct Case {
        const char* name;
        QString mensageiro;
        int status; // 0: the manager is not there
    } cases[] = {{"NF-e component without nfeConfig.ini", QStringLiteral("N"), 200},
                 {"manager unreachable", QStringLiteral("M"), 0},
                 {"manager HTTP error", QStringLiteral("M"), 503}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LoopbackHttpServer server;
        server.on("GET", "/ManagerAPIWeb/nfe/conscad", [&c](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            // The error case carries a perfectly valid answer in its body, so a consult that
            // ignored the HTTP status would return 0.
            res.set_content(retConsCad("111", {infCad("1", "1")}), "text/xml");
        });
        server.start();
        // Read while the server is still running. Once it has stopped, the parameters point to a
        // port where nobody listens.
        const int port = server.port();
        if (c.status == 0)
            server.stop();
        fx.execScript(QStringLiteral("DELETE FROM TORVA_NFE.PARAMETROS"));
        nfeParametros(c.mensageiro, port);
        TF_SEFAZ f;
        EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("SP")), 9);
        EXPECT_TRUE(f.XMLCadastro.FalhaComunicacao);
        EXPECT_FALSE(f.XMLCadastro.MotivoRetorno.isEmpty());
        EXPECT_FALSE(f.XMLCadastro.MotivoRetorno.contains(QStringLiteral("s3nh@")));
        if (c.mensageiro == QLatin1String("N")) {
            EXPECT_TRUE(server.requests().empty());
        }
    }
    // Failures must not be cached, or a short outage would last for a whole day.
    EXPECT_EQ(count(QStringLiteral("TORVA.CACHE_CADASTRO")), 0);
}

TEST_F(Sefaz, CityFromIbgeCodeAndManagerExceptions)
{
    fx.insert(QStringLiteral("TORVA_FIN.CIDADE"), {{QStringLiteral("ID_CIDADE"), 1},
                                                   {QStringLiteral("DESCRICAO"), QStringLiteral("GUARULHOS")},
                                                   {QStringLiteral("UF"), QStringLiteral("SP")},
                                                   {QStringLiteral("CODIGO_MUNICIPIO_IBGE"), 3518800}});
    // The same municipality code under another state. The lookup has to use the state too,
    // otherwise it could return this city.
    fx.insert(QStringLiteral("TORVA_FIN.CIDADE"), {{QStringLiteral("ID_CIDADE"), 2},
                                                   {QStringLiteral("DESCRICAO"), QStringLiteral("OUTRA UF")},
                                                   {QStringLiteral("UF"), QStringLiteral("RJ")},
                                                   {QStringLiteral("CODIGO_MUNICIPIO_IBGE"), 3518800}});
    // The address has the municipality's code but not its name, which makes the consult take the
    // city from the table. The complement is appended to the street after a comma.
    const std::string semXMun =
        "<ender><xLgr>RUA &amp; CIA</xLgr><xCpl>SALA 2</xCpl><nro>1</nro><xBairro>VILA</xBairro>"
        "<cMun>3518800</cMun><CEP>07000-000</CEP></ender>";
    // The second answer is not XML but the manager's exception format. The reason is the part
    // between the bar and the semicolon, here Certificado vencido.
    startManager(Answers{{{"11222333000181", retConsCad("111", {infCad("1", "1", "X", semXMun)})},
                          {"22333444000190", "EspdManNFeException|Certificado vencido;EXCEPTION"}}});
    TF_SEFAZ f;
    EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("SP")), 0);
    EXPECT_EQ(f.XMLCadastro.Cidade, QStringLiteral("GUARULHOS"));
    EXPECT_EQ(f.XMLCadastro.Endereco, QStringLiteral("RUA & CIA, SALA 2"));
    EXPECT_EQ(f.XMLCadastro.CEP, QStringLiteral("07000-000"));

    EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("22333444000190"), QStringLiteral("SP")), -1);
    EXPECT_EQ(f.XMLCadastro.MotivoRetorno, QStringLiteral("Certificado vencido"));
    // The manager did answer, so this is a refusal and not a communication failure, although no
    // registry data came back.
    EXPECT_FALSE(f.XMLCadastro.FalhaComunicacao);
}

TEST_F(Sefaz, InteractiveConsultChecksThePostcode)
{
    startManager(Answers{{{"11222333000181", retConsCad("111", {infCad("1", "1")})}}});
    enum class Cep { Found, NotFound, Failure };
    Cep mode = Cep::Found;
    // One postcode server serves the three blocks below. It looks at mode on each request, so a
    // block only has to set it before its dialog runs.
    startCep([&mode](const httplib::Request&, httplib::Response& res) {
        if (mode == Cep::Failure) {
            res.status = 500;
            res.set_content(soapFault("fora do ar"), "text/xml");
        } else if (mode == Cep::Found) {
            res.set_content(
                cepAnswer("ConsultaCep", {{"01310100", "AVENIDA PAULISTA", "BELA VISTA", "SAO PAULO", "SP"}}),
                "text/xml");
        } else {
            res.set_content(cepAnswer("ConsultaCep", {}), "text/xml");
        }
    });

    {
        TF_SEFAZ f;
        basetest::Script s;
        // The script runs while ConsultaNovoCNPJ is waiting on its dialog, so the checks inside
        // see the form between the two clicks and those after the call see the final result.
        s.modal([&](QDialog&) {
            EXPECT_EQ(f.E_Documento->text(), QStringLiteral("11222333000181"));
            EXPECT_FALSE(f.P_Resultado->isVisible());
            f.CB_UF->setCurrentText(QStringLiteral("SP"));
            screentest::click(f.B_Prosseguir);
            EXPECT_EQ(f.LProgresso->text(), QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
            EXPECT_EQ(f.R_endereco2->text(), QStringLiteral("AVENIDA PAULISTA BELA VISTA SAO PAULO - SP"));
            EXPECT_TRUE(f.P_Resultado->isVisible());
            f.R_endereco2->setChecked(true);
            screentest::click(f.B_Confirmar);
            return 0;
        });
        EXPECT_EQ(f.ConsultaNovoCNPJ(1, QStringLiteral("11222333000181")), 0);
        EXPECT_EQ(f.modalResult(), int(platform::ui::Answer::Ok));
        EXPECT_EQ(f.XMLCadastro.Endereco, QStringLiteral("AVENIDA PAULISTA"));
        // The postcode service knows no house number. Taking its address must also clear the
        // registry's number, which belonged to the other street.
        EXPECT_EQ(f.XMLCadastro.Numero, QString());
    }
    {
        mode = Cep::NotFound;
        TF_SEFAZ f;
        basetest::Script s;
        s.modal([&](QDialog&) {
            screentest::click(f.B_Prosseguir);
            EXPECT_EQ(f.LProgresso->text(), QStringLiteral("CEP não encontrado!"));
            // With no postcode address to offer, only the registry's can be confirmed. The result
            // is then 3, so the caller can tell it from a checked address.
            EXPECT_FALSE(f.R_endereco2->isEnabled());
            screentest::click(f.B_Confirmar);
            return 0;
        });
        EXPECT_EQ(f.ConsultaNovoCNPJ(1, QStringLiteral("11222333000181")), 3);
    }
    {
        mode = Cep::Failure;
        TF_SEFAZ f;
        basetest::Script s;
        s.modal([&](QDialog&) {
            screentest::click(f.B_Prosseguir);
            EXPECT_TRUE(f.LProgresso->text().startsWith(QStringLiteral("Problema de comunicação com WebService CEP.")));
            return 0;
        });
        // The failure leads to the question whether to try again. Answering No ends the dialog as
        // cancelled and makes the consult return 9.
        s.answer(platform::ui::Answer::No);
        EXPECT_EQ(f.ConsultaNovoCNPJ(1, QStringLiteral("11222333000181")), 9);
        EXPECT_EQ(f.modalResult(), int(platform::ui::Answer::Cancel));
        ASSERT_FALSE(s.shown().isEmpty());
        EXPECT_EQ(s.shown().back().text, QStringLiteral("Deseja efetuar nova consulta?"));
    }
}

// The component chosen as the start-up wiring chooses it is the one a consult creates.
TEST_F(Sefaz, NFeComponentComesFromTheStartUpWiring)
{
    struct Componente : TComponenteNFe {
        QString* consultado;
        explicit Componente(QString* c) : consultado(c) {}
        void setDiagnosticMode(bool) override {}
        void setAtualizarArquivoServidores(bool) override {}
        void LoadConfig(const QString&) override {}
        void setCNPJ(const QString&) override {}
        void setUF(const QString&) override {}
        void setCaminhoCertificado(const QString&) override {}
        void setSenhaCertificado(const QString&) override {}
        QString ConsultarCadastro(const QString& documento, const QString& tipo, const QString& uf) override
        {
            *consultado = documento + u'/' + tipo + u'/' + uf;
            return QString::fromStdString(retConsCad("111", {infCad("1", "1")}));
        }
    };
    nfeParametros(QStringLiteral("N"), 1);
    {
        // With no factory defined, route N has no component to create and gives 9, as any route
        // without an answer does.
        TF_SEFAZ f; // none available
        EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("SP")), 9);
    }
    QString consultado;
    lookups::defineComponenteNFe([&consultado] { return std::make_unique<Componente>(&consultado); });
    // The factory is global and refers to the local string above. This guard is declared after the
    // string and so is destroyed before it, which removes the factory while its reference is still
    // valid and leaves later tests without a component.
    struct Esquece {
        ~Esquece() { lookups::defineComponenteNFe({}); }
    } esquece;
    TF_SEFAZ f;
    EXPECT_EQ(f.ConsultaCNPJ(1, QStringLiteral("11222333000181"), QStringLiteral("SP")), 0);
    EXPECT_EQ(consultado, "11222333000181/CNPJ/SP");
    EXPECT_FALSE(f.XMLCadastro.FalhaComunicacao);
    // The default name of infCad shows that the component's answer goes through the same reading
    // as one from the manager.
    EXPECT_EQ(f.XMLCadastro.Nome, QStringLiteral("ACME LTDA"));
}
