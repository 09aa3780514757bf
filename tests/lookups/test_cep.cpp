// Postcode lookup against a loopback SOAP service: the request on the wire, the city and postcode rows
// written, failures as 9, and the search screen.
#include "LookupsFixture.h"

#include "lookups/TF_CEP.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/DataGrid.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace lookupstest;

namespace {

// The text of the first element of that name in a request body.
std::string part(const std::string& body, const std::string& name)
{
    // Allows attributes after the name and takes the text as group 2: <cep
    // xsi:type="xsd:string">01310100</cep> gives 01310100. The attribute part must begin with
    // white space, so a longer name with the same start does not match. An element that contains
    // other elements does not match either.
    const QRegularExpression re(QString::fromStdString("<" + name + "(\\s[^>]*)?>([^<]*)</" + name + ">"));
    const auto m = re.match(QString::fromStdString(body));
    // The marker keeps an absent element apart from an empty one, which gives "".
    return m.hasMatch() ? m.captured(2).toStdString() : std::string("<missing>");
}

// The value keeps the double quotes that surround it in the header, so comparisons have to include
// them.
std::string soapAction(const httplib::Request& req) { return req.get_header_value("SOAPAction"); }

const Endereco kPaulista{"01310100", "AVENIDA PAULISTA", "BELA VISTA", "SAO PAULO", "SP"};

} // namespace

class Cep : public LookupsTest {};

TEST_F(Cep, MalformedPostcodesAreRefusedWithoutRequest)
{
    // The server would answer with a valid address, so a malformed postcode that got through would
    // show up both in the result and in the recorded requests.
    startCep([](const httplib::Request&, httplib::Response& res) {
        res.set_content(cepAnswer("ConsultaCep", {kPaulista}), "text/xml");
    });
    TF_CEP f;
    // The accepted form is five digits, a hyphen and three digits. The cases break it by a missing
    // hyphen, a hyphen one place early, two digits at the end, six at the start, and nothing at
    // all.
    for (const char* malformed : {"01310100", "0131-0100", "01310-10", "013100-100", ""}) {
        SCOPED_TRACE(malformed);
        EXPECT_EQ(f.Consulta(QString::fromLatin1(malformed)), -1);
    }
    EXPECT_TRUE(cep.requests().empty());
}

TEST_F(Cep, FoundPostcodeWritesNewCityAndPostcode)
{
    startCep([](const httplib::Request&, httplib::Response& res) {
        res.set_content(cepAnswer("ConsultaCep", {kPaulista}), "text/xml; charset=utf-8");
    });
    // Takes the first value of the sequence, so the city written below gets 2. A key that was
    // merely a row count or a constant 1 would then be noticed.
    fx.session().selectValue(QStringLiteral("SELECT TORVA_FIN.SQ_CIDADE.NEXTVAL FROM DUAL")); // keys are not 1
    TF_CEP f;
    ASSERT_EQ(f.Consulta(QStringLiteral("01310-100")), 0);

    const auto requests = cep.requests();
    // Stops the test unless exactly one request was recorded, since the next line takes the first
    // element.
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.header("SOAPAction").value_or(""), "\"urn:U_KRV-IKRVCep#ConsultaCep\"");
    EXPECT_NE(r.body.find("ConsultaCep xmlns:"), std::string::npos);
    EXPECT_NE(r.body.find("\"urn:U_KRV-IKRVCep\""), std::string::npos);
    EXPECT_NE(r.body.find("http://schemas.xmlsoap.org/soap/encoding/"), std::string::npos);
    const std::string hash = part(r.body, "pHashAut");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(QString::fromStdString(hash)).hasMatch())
        << hash;
    // The agreed parts around this database's identification (its folder name and the company's CNPJ).
    const QByteArray chave =
        QByteArrayLiteral("QLR#CEP@") + IdentificacaoBanco().toUtf8() + QByteArrayLiteral("7@KRV2009");
    // The expected key is worked out here independently of the code under test. toHex() gives
    // lower-case letters, hence toUpper() before comparing.
    EXPECT_EQ(QString::fromStdString(hash),
              QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Md5).toHex()).toUpper());
    EXPECT_TRUE(IdentificacaoBanco().endsWith(QStringLiteral("99888777000166")));
    // The hyphen of 01310-100 is dropped for the request.
    EXPECT_EQ(part(r.body, "cep"), "01310100");
    // rfind() with position 0 can match nowhere but at the start, so a result of 0 means the text
    // begins with "SR:".
    EXPECT_EQ(part(r.body, "pInfo").rfind("SR:", 0), 0u);
    EXPECT_NE(part(r.body, "pInfo").find(" UC:TESTE"), std::string::npos);

    // The answer brings eight digits, and the result and the stored row have the hyphen put back.
    EXPECT_EQ(f.Dados.CEP, QStringLiteral("01310-100"));
    EXPECT_EQ(f.Dados.Municipio, QStringLiteral("SAO PAULO"));
    EXPECT_EQ(f.Dados.IDCidade, 2.0);
    // The new key 2 serves as ID_CIDADE and CODIGO here and as CODIGO_CIDADE in the postcode row
    // below. Comparing with a list of one element also proves that a single row was written.
    EXPECT_EQ(column(QStringLiteral("SELECT ID_CIDADE || '|' || CODIGO || '|' || DESCRICAO || '|' || UF || '|' || "
                                    "CODIGO_MUNICIPIO_IBGE FROM TORVA_FIN.CIDADE")),
              QStringList{QStringLiteral("2|2|SAO PAULO|SP|3550308")});
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT CEP || '|' || LOGRADOURO || '|' || CODIGO_CIDADE || '|' || BAIRRO FROM TORVA_FIN.CEP")),
              QStringList{QStringLiteral("01310-100|AVENIDA PAULISTA|2|BELA VISTA")});
}

// Known answers of the access key: the MD5 of prefix, text, service code and suffix, in upper-case hex.
TEST_F(Cep, AccessKeyKnownAnswers)
{
    // The last row changes prefix, service code and suffix together, which shows that the key
    // follows the settings and not a fixed text. In the row with the accented letter, another
    // encoding of the text would give other bytes and so another hash.
    const struct {
        const char* prefixo;
        const char* servico;
        const char* sufixo;
        const char* texto;
        const char* chave;
    } casos[] = {
        {"QLR#CEP@", "7", "@KRV2009", "QUILLORA99888777000166", "EEC402DFB6BF37853E53CF8558B3D065"},
        {"QLR#CEP@", "7", "@KRV2009", "", "CB87ABD4964E7B756442419346953A55"},
        {"QLR#CEP@", "7", "@KRV2009", "ÁGUA", "A9822D5890D87CDE8B058C5756FDE303"}, // the text as UTF-8
        {"PRE", "3", "SUF", "BANCO12345678000190", "CCA8CF0A99A5CA6F3C1C3EC6F58D5A83"},
    };
    for (const auto& c : casos) {
        // Each case starts from the defaults, so nothing is carried over from the one before.
        lookups::CepServiceSettings s = lookups::defaultCepServiceSettings();
        s.keyPrefix = QString::fromUtf8(c.prefixo);
        s.serviceCode = QString::fromUtf8(c.servico);
        s.keySuffix = QString::fromUtf8(c.sufixo);
        lookups::setCepServiceSettings(s);
        EXPECT_EQ(ChaveAcessoCEP(QString::fromUtf8(c.texto)), QString::fromLatin1(c.chave)) << c.texto;
    }
    // Reset here as well as in TearDown(), because the check that follows is about the default
    // parts.
    lookups::resetCepServiceSettings();
    EXPECT_EQ(ChaveAcessoCEP(QStringLiteral("QUILLORA99888777000166")),
              QStringLiteral("EEC402DFB6BF37853E53CF8558B3D065"))
        << "the suite's agreed parts by default";
}

TEST_F(Cep, ExistingCityIsReusedAndExistingPostcodeKept)
{
    startCep([](const httplib::Request&, httplib::Response& res) {
        res.set_content(cepAnswer("ConsultaCep", {kPaulista}), "text/xml");
    });
    // The row is inserted without an IBGE code, so the match has to come from what it does have,
    // such as the name SAO PAULO and the state SP.
    fx.insert(QStringLiteral("TORVA_FIN.CIDADE"), {{QStringLiteral("ID_CIDADE"), 77},
                                                   {QStringLiteral("CODIGO"), 77},
                                                   {QStringLiteral("DESCRICAO"), QStringLiteral("SAO PAULO")},
                                                   {QStringLiteral("UF"), QStringLiteral("SP")}});
    // Street and city differ from the answer, so an overwritten row would be seen at once.
    fx.insert(QStringLiteral("TORVA_FIN.CEP"), {{QStringLiteral("CEP"), QStringLiteral("01310-100")},
                                                {QStringLiteral("LOGRADOURO"), QStringLiteral("RUA ANTIGA")},
                                                {QStringLiteral("CODIGO_CIDADE"), 5}});
    TF_CEP f;
    ASSERT_EQ(f.Consulta(QStringLiteral("01310-100")), 0);
    // The result carries the city that was found, 77, although the stored postcode row still
    // points to city 5.
    EXPECT_EQ(f.Dados.IDCidade, 77.0);
    EXPECT_EQ(count(QStringLiteral("TORVA_FIN.CIDADE")), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT LOGRADOURO || '|' || CODIGO_CIDADE FROM TORVA_FIN.CEP")),
              QStringList{QStringLiteral("RUA ANTIGA|5")});
}

TEST_F(Cep, EmptyAnswerIsNotFound)
{
    // A valid answer with zero items. It gives -1, as a malformed postcode does, and not the 9 of
    // a failed call; no city is written.
    startCep([](const httplib::Request&, httplib::Response& res) {
        res.set_content(cepAnswer("ConsultaCep", {}), "text/xml");
    });
    TF_CEP f;
    EXPECT_EQ(f.Consulta(QStringLiteral("99999-999")), -1);
    EXPECT_EQ(count(QStringLiteral("TORVA_FIN.CIDADE")), 0);
}

TEST_F(Cep, FailuresGiveNineAndRaiseNothing)
{
    startCep([](const httplib::Request&, httplib::Response& res) {
        // The fault arrives as a regular HTTP answer with status 500, so the first case is a
        // service that replies with an error.
        res.status = 500;
        res.set_content(soapFault("Chave de acesso invalida"), "text/xml");
    });
    TF_CEP f;
    EXPECT_EQ(f.Consulta(QStringLiteral("01310-100")), 9);
    // One recorded request shows that a failure is not tried again.
    EXPECT_EQ(cep.requests().size(), 1u);
    // With the server stopped, the second case fails at the connection. The result is the same 9,
    // and Dados is left without a postcode.
    cep.stop();
    EXPECT_EQ(f.Consulta(QStringLiteral("01310-100")), 9);
    EXPECT_TRUE(f.Dados.CEP.isEmpty());
}

// A postcode row that cannot be written takes the new city with it, with or without an open transaction.
TEST_F(Cep, CityIsUndoneWhenThePostcodeFails)
{
    startCep([](const httplib::Request&, httplib::Response& res) {
        res.set_content(cepAnswer("ConsultaCep", {kPaulista}), "text/xml");
    });
    // Makes the insert of the postcode row fail, so that the city written in the same lookup has
    // to be taken back.
    fx.execScript(QStringLiteral("CREATE TRIGGER TORVA_FIN.TR_CEP_FALHA BEFORE INSERT ON CEP "
                                 "BEGIN SELECT RAISE(ABORT, 'cep recusado'); END;"));
    TF_CEP f;
    EXPECT_EQ(f.Consulta(QStringLiteral("01310-100")), 9);
    EXPECT_EQ(count(QStringLiteral("TORVA_FIN.CIDADE")), 0);
    // With no transaction open beforehand, the lookup must not leave one of its own behind.
    EXPECT_FALSE(Data_Base().inTransaction());

    // Now the caller has a transaction open with a row of its own in it. The lookup may undo its
    // city but not the caller's work.
    Data_Base().startTransaction();
    Data_Base().execSql(
        QStringLiteral("INSERT INTO TORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (900, 'ANTES', 'PR')"));
    EXPECT_EQ(f.Consulta(QStringLiteral("01310-100")), 9);
    // The transaction is still the caller's to end. After the commit the table holds ANTES alone:
    // a full rollback would have lost it, and no undo at all would have kept SAO PAULO.
    EXPECT_TRUE(Data_Base().inTransaction());
    Data_Base().commit();
    EXPECT_EQ(column(QStringLiteral("SELECT DESCRICAO FROM TORVA_FIN.CIDADE")), QStringList{QStringLiteral("ANTES")});
}

TEST_F(Cep, SearchScreenFillsTheGridAndConsultsTheChoice)
{
    // One path serves both operations, so the handler tells them apart by the SOAPAction header.
    // The single lookup sends back the postcode it was asked for, which lets the final result show
    // which row was chosen.
    startCep([](const httplib::Request& req, httplib::Response& res) {
        if (soapAction(req) == "\"urn:U_KRV-IKRVCep#ConsultaEndereco\"")
            res.set_content(
                cepAnswer("ConsultaEndereco",
                          {kPaulista, {"01311000", "AVENIDA PAULISTA", "CERQUEIRA CESAR", "SAO PAULO", "SP"}}),
                "text/xml");
        else
            res.set_content(cepAnswer("ConsultaCep", {{part(req.body, "cep"), "AVENIDA PAULISTA", "CERQUEIRA CESAR",
                                                       "SAO PAULO", "SP"}}),
                            "text/xml");
    });
    TF_CEP f;
    basetest::Script s;
    // Both handlers are queued before Pesquisa() is called, since the call does not return until
    // its dialog is closed. They are used in order, one per call.
    s.modal([&](QDialog&) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa CEP"));
        EXPECT_EQ(f.SE_Limite->value(), 30);
        basetest::type(f.E_Endereco, QStringLiteral("paulista"));
        f.E_UF->setText(QStringLiteral("SP"));
        f.E_Municipio->setText(QStringLiteral("SAO PAULO"));
        screentest::click(f.B_Localizar);
        EXPECT_EQ(f.CDS_Cep->recordCount(), 2);
        // Moves to the second address, 01311000, before cancelling. The second call just presses
        // OK, so its result depends on the list and its current row having been kept.
        f.CDS_Cep->next();
        screentest::click(f.B_Cancela);
        return 0;
    });
    s.modal([&](QDialog&) {
        screentest::click(f.B_OK);
        return 0;
    });
    // Cancel: no consult.
    EXPECT_EQ(f.Pesquisa(), -2);
    // Cancelling gives -2, a value apart from the -1 of a postcode that is not found and the 9 of
    // a failure.
    EXPECT_EQ(f.modalResult(), int(platform::ui::Answer::Cancel));
    EXPECT_EQ(f.Pesquisa(), 0);
    EXPECT_EQ(f.Dados.CEP, QStringLiteral("01311-000"));

    const auto requests = cep.requests();
    // One search and one lookup in total: the cancelled call consulted nothing, and the second
    // call did not search again.
    ASSERT_EQ(requests.size(), 2u);
    const std::string& busca = requests[0].body;
    // Typed as "paulista" and sent in upper case.
    EXPECT_EQ(part(busca, "endereco"), "PAULISTA");
    // An unused field is sent as an empty element; had it been left out, part() would give
    // "<missing>".
    EXPECT_EQ(part(busca, "bairro"), "");
    EXPECT_EQ(part(busca, "nome_munic"), "SAO PAULO");
    EXPECT_EQ(part(busca, "uf"), "SP");
    // The limit is the 30 that the screen starts with, as nothing changed it.
    EXPECT_EQ(part(busca, "limit"), "30");
    EXPECT_EQ(part(requests[1].body, "cep"), "01311000");
}
