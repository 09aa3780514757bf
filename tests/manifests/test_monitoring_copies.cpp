// The module's copies of a monitoring exchange: a full trip and an empty one against golden files, the
// answer copy, and where the copy is saved.
#include "SiviraFullWebService.h"
#include "manifests/MonitoramentoXml.h"
#include "support/Golden.h"

#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"
#include "platform/soap/XmlTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace manifests;
using namespace manifests::sivira;
using platform::soap::TXSDateTime;
using platform::soap::TXSDecimal;

using testsupport::expectGolden;

namespace {

// The same namespace goes into the copies and is expected back on the operation and on Viagem,
// while the Login parameter is expected in no namespace at all.
const QString kNs = QStringLiteral("http://monitoramento.example.com/sivirafull/Service.asmx");

// Built in UTC so that the text in the golden files does not shift with the time zone of the
// machine that runs the test.
std::unique_ptr<TXSDateTime> when(int y, int mo, int d, int h, int mi, int s)
{
    return std::make_unique<TXSDateTime>(
        TXSDateTime::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC)));
}
// Takes the number as text, not as a double, so that a value such as 12345.5 reaches the copy with
// exactly the digits written here.
std::unique_ptr<TXSDecimal> dec(const char* t) { return std::make_unique<TXSDecimal>(QString::fromLatin1(t)); }

// Sets part of the trip's members and leaves the rest unset, so that the golden file shows both.
// The values include awkward ones: a blank origin, an accent and an ampersand that XML must
// escape, a negative temperature and a zero volume.
std::unique_ptr<Viagem> fullTrip()
{
    auto v = std::make_unique<Viagem>();
    v->SetIdentificador(QStringLiteral("1140"));
    v->SetEstimativaInicio(when(2024, 3, 5, 14, 7, 9));
    v->SetEstimativaFim(when(2024, 3, 6, 8, 0, 0));
    v->SetCNPJUnidade(QStringLiteral("12345678000190"));
    v->SetIdTransportadora(1);
    v->SetCodigoOrigem(QStringLiteral("3550308"));
    v->SetOrigem(QStringLiteral(" "));
    v->SetDestino(QStringLiteral("Região Sul & Oeste"));
    v->SetTemperaturaMinima(-18);
    v->SetPeso(dec("12345.5"));
    v->SetValor(dec("300.1"));
    v->SetCubagem(dec("0"));
    // The lists are filled from the inside out: items move into the invoice, invoices into the
    // delivery, deliveries into the trip. Each pointer from append is used up before its list is
    // moved away.
    ArrayOfItem itens;
    Item* item = itens.append();
    item->SetSequencia(1);
    item->SetCodigo(QStringLiteral("P-10"));
    item->SetQuantidade(dec("2"));
    item->SetValorUnitario(dec("150.05"));
    item->SetFabricadoEm(when(1899, 12, 30, 0, 0, 0));
    ArrayOfNotaFiscal notas;
    NotaFiscal* nota = notas.append();
    nota->SetSequencia(3);
    nota->SetNumero(QStringLiteral("7350"));
    nota->SetSerie(1);
    nota->SetPeso(dec("100.04"));
    nota->SetItens(std::move(itens));
    ArrayOfEntrega entregas;
    Entrega* entrega = entregas.append();
    entrega->SetSequencia(3);
    entrega->SetCodigo(QStringLiteral("LOC-7"));
    entrega->SetLatitude(dec("-23.5505"));
    entrega->SetNotasFiscais(std::move(notas));
    // A second delivery with nothing set, so the copy also has to cope with an empty entry inside
    // a list.
    entregas.append();
    v->SetEntregas(std::move(entregas));
    return v;
}

// Throws with the element's name when it is missing, so a chained lookup fails with a readable
// message and not on a null pointer. The reference points into the parsed tree, which must outlive
// it.
const platform::soap::XmlNode& child(const platform::soap::XmlNode& n, const char* name)
{
    const auto* c = n.child(QString::fromLatin1(name));
    if (!c)
        throw std::runtime_error(std::string("no ") + name);
    return *c;
}

} // namespace

TEST(MonitoringCopies, ARequestCopyMatchesItsGoldenFileAndKeepsThePasswordOut)
{
    const auto trip = fullTrip();
    const QString xml = gerarXMLEnvelopeMonitoramento(trip.get(), QStringLiteral("conta"), QString(),
                                                      TServico::ImportarViagem, false, kNs);
    expectGolden("viagem_envio.xml", xml);

    const auto env = platform::soap::parseXml(xml.toUtf8());
    const auto& op = child(child(*env, "Body"), "ImportarViagem");
    EXPECT_EQ(op.ns, kNs);
    EXPECT_EQ(child(op, "Login").text, QStringLiteral("conta"));
    EXPECT_TRUE(child(op, "Login").ns.isEmpty());
    // Senha has to be present and empty: had the element been dropped, child would throw here.
    EXPECT_TRUE(child(op, "Senha").text.isEmpty());
    const auto& viagem = child(op, "Viagem");
    EXPECT_EQ(viagem.ns, kNs);
    // fullTrip sets 13 members, yet 32 elements are expected, because unset members are written
    // too: PossuiOrdemEspecial as False, NumeroOrdemCarregamento as an empty element.
    EXPECT_EQ(viagem.children.size(), 32u);
    EXPECT_EQ(child(viagem, "EstimativaInicio").text, QStringLiteral("2024-03-05 14:07:09"));
    EXPECT_EQ(child(viagem, "PossuiOrdemEspecial").text, QStringLiteral("False"));
    EXPECT_TRUE(child(viagem, "NumeroOrdemCarregamento").text.isEmpty());
    EXPECT_EQ(child(viagem, "Peso").text, QStringLiteral("12345.5"));
    EXPECT_EQ(child(child(child(viagem, "Entregas"), "Entrega"), "Latitude").text, QStringLiteral("-23.5505"));
}

TEST(MonitoringCopies, AnEmptyTripListsEveryMemberAndAnAnswerCopyHoldsTheRetorno)
{
    Viagem vazia;
    const QString xml =
        gerarXMLEnvelopeMonitoramento(&vazia, QStringLiteral("conta"), QString(), TServico::ImportarViagem, false, kNs);
    expectGolden("viagem_vazia.xml", xml);

    Retorno2 r;
    r.SetId(1234);
    r.SetMensagem(QStringLiteral("OK"));
    const QString answer =
        gerarXMLEnvelopeMonitoramento(&r, QStringLiteral("conta"), QString(), TServico::CancelarViagem, true, kNs);
    expectGolden("cancelamento_retorno.xml", answer);
    EXPECT_FALSE(answer.contains(QStringLiteral("Login")));
}

TEST(MonitoringCopies, TheCopyIsSavedOnlyInAnExistingFolder)
{
    QTemporaryDir dir;
    Viagem vazia;
    // Varies just the destination; the returned text is the same copy whether or not a file gets
    // written.
    const auto save = [&](const QString& arquivo) {
        return gerarXMLEnvelopeMonitoramento(&vazia, QStringLiteral("conta"), arquivo, TServico::ImportarViagem, false,
                                             kNs);
    };
    const QString named = dir.filePath(QStringLiteral("copia.xml"));
    const QString text = save(named);
    QFile f(named);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The file has CRLF line ends and a final line break that the returned text lacks, so both are
    // taken out before comparing.
    EXPECT_EQ(QString::fromUtf8(bytes).trimmed().remove(QLatin1Char('\r')), text);

    // Given a folder and no file name, the copy is saved under a default name.
    save(dir.path());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("XMLEnvioViagem.xml"))));

    const QString missing = dir.filePath(QStringLiteral("nao-existe/copia.xml"));
    // A missing folder is neither created nor treated as a failure: the caller still gets the
    // text.
    EXPECT_FALSE(save(missing).isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
    // The two files are copia.xml and XMLEnvioViagem.xml, so the third save left nothing behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}
