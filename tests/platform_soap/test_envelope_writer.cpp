// Request envelopes against golden files: document/literal records with flags, nil, inherited
// members, arrays with item names, enumerations with non-ASCII texts, decimals and 64-bit integers;
// rpc/encoded parts with xsi:type; base64 byte streams.
#include "IKRVCep.h"
#include "Sample.h"
#include "SoapTestUtil.h"

#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/SoapError.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <clocale>

using namespace soaptestutil;
using platform::soap::CallSettings;
using platform::soap::TXSDateTime;
using platform::soap::TXSDecimal;

namespace {

// The smallest answer that lets Enviar return normally, for tests that look only at the request.
// envelope() uses nothing but literals, so calling it during static initialisation does not depend
// on the order in which other files are initialised.
const QByteArray kRetorno = envelope(
    "<EnviarResponse xmlns=\"http://tempuri.org/\"><EnviarResult xmlns:a=\"http://schemas.datacontract.org/2004/07/ZUR.WebService\">"
    "<a:Id>1</a:Id></EnviarResult></EnviarResponse>");

struct SoapWriter : soaptestutil::FakeTransportTest {};

// Builds a load that uses each way of setting a member, to be compared as a whole with the
// enviar_full golden file. A change here needs the same change in that file.
std::unique_ptr<soaptest::Carga2> fullLoad()
{
    auto c = std::make_unique<soaptest::Carga2>();
    c->SetAtiva(true);
    c->SetCodigoExterno(9007199254740993LL); // not representable as a double
    c->SetComentario(QStringLiteral("sem namespace"));
    c->SetDataCarregamento(std::make_unique<TXSDateTime>(QStringLiteral("2024-05-06T07:08:09.123-03:00")));
    c->SetDataPrevista(nullptr); // present without an object: nil, although not nillable
    c->SetLacres({QStringLiteral("L1"), QStringLiteral("L2")});
    c->SetMotorista(nullptr); // nillable, present, no object: nil
    soaptest::ArrayOfMotorista drivers;
    // append() returns a pointer to a record that the array owns, so m is filled in before the
    // array is moved into the load.
    auto* m = drivers.append();
    m->SetNome(QStringLiteral("José da Silva"));
    m->SetCNH(QStringLiteral("123"));
    drivers.append(std::make_unique<soaptest::Motorista2>()); // a driver with nothing set
    c->SetMotoristas(std::move(drivers));
    c->SetNumero(42);
    c->SetObservacao(QString()); // present and empty
    c->SetPeso(std::make_unique<TXSDecimal>(QStringLiteral("12345678901234.123456")));
    c->SetSituacao(soaptest::SituacaoCarga::EmTransito);
    // The first tag contains characters that must be escaped in XML, and the second is an entry
    // without text.
    c->SetTags({QStringLiteral("a<b&c"), QString()});
    c->SetValor(std::make_unique<TXSDecimal>(TXSDecimal::fromDouble(1234.5, 2)));
    // 0.1 has no exact binary form, so the golden file also fixes how many digits a double is
    // written with.
    c->SetVolume(0.1);
    return c;
}

} // namespace

TEST_F(SoapWriter, DocumentLiteralRecordWithEveryKindOfMember)
{
    // A locale with "," as decimal separator must not change the wire.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
    transport->answer = kRetorno;
    // The temporary load lives until the end of this full expression, so the raw pointer stays
    // valid for the whole call.
    soaptest::ISample(settings()).Enviar(77, fullLoad().get());
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());

    ASSERT_EQ(transport->sent.size(), 1u);
    const Sent& s = transport->sent[0];
    // A document/literal action is made of the namespace, the interface and the method, separated
    // by slashes, whereas the rpc contract joins namespace and method with '#'.
    EXPECT_EQ(s.soapAction, QStringLiteral("http://tempuri.org/ISample/Enviar"));
    EXPECT_EQ(s.contentType, QByteArray("text/xml; charset=utf-8"));
    // Checked on the raw bytes, because pretty() drops the XML declaration and the golden file
    // therefore cannot show it.
    EXPECT_TRUE(s.body.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    expectEnvelope("enviar_full", s.body);
}

TEST_F(SoapWriter, NewRecordWritesOnlyItsRequiredMembersAndANullRecordIsNil)
{
    transport->answer = kRetorno;
    soaptest::Carga2 empty;
    soaptest::ISample(settings()).Enviar(0, &empty);
    // A null pointer is a valid argument: the record parameter is then written as nil instead of
    // being refused.
    soaptest::ISample(settings()).Enviar(0, nullptr);
    // The transport keeps requests in the order of the calls, so index 0 is the empty record and
    // index 1 the null one.
    ASSERT_EQ(transport->sent.size(), 2u);
    expectEnvelope("enviar_new_record", transport->sent[0].body);
    expectEnvelope("enviar_null_record", transport->sent[1].body);
}

TEST_F(SoapWriter, ArrayParameterAndByteStream)
{
    // The response has no result element at all, which the client must accept for a list. Only the
    // request is of interest here.
    transport->answer = envelope("<ListarResponse xmlns=\"http://tempuri.org/\"/>");
    soaptest::ISample(settings()).Listar({QStringLiteral("Concluída"), QStringLiteral("x")});
    transport->answer =
        envelope("<UploadResponse xmlns=\"http://tempuri.org/\"><UploadResult>true</UploadResult></UploadResponse>");
    // The length is given because the first byte is zero: built from the pointer alone, the array
    // would end there and be empty. The six bytes are 00, 01, FF and the letters P, D and F.
    EXPECT_TRUE(soaptest::ISample(settings()).Upload(QByteArray("\x00\x01\xffPDF", 6)));
    ASSERT_EQ(transport->sent.size(), 2u);
    expectEnvelope("listar_strings", transport->sent[0].body);
    expectEnvelope("upload_base64", transport->sent[1].body);
}

TEST_F(SoapWriter, RpcEncodedPartsCarryTheirTypes)
{
    transport->answer =
        envelope("<ns1:ConsultaEnderecoResponse xmlns:ns1=\"urn:U_KRV-IKRVCep\"><return xsi:type=\"SOAP-ENC:Array\" "
                 "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"/></ns1:ConsultaEnderecoResponse>");
    // The arguments mix filled strings, a null string and an integer, so the golden file shows the
    // type attribute written for each of them.
    lookups::cep::IKRVCep(settings())
        .ConsultaEndereco(QStringLiteral("ABCDEF0123"), QStringLiteral("RUA DAS FLORES"), QString(),
                          QStringLiteral("SÃO PAULO"), QStringLiteral("SP"), 30, QStringLiteral("SR:db CL:pc"));
    // This answer holds neither a result nor out parameters, and the call must still return
    // without an error.
    transport->answer = envelope("<ns1:AS_ExecuteResponse xmlns:ns1=\"urn:U_KRV-IKRVCep\"/>");
    // One variant holds a double and the other holds nothing. A variant parameter has no fixed
    // type, so what the golden file shows for each follows from its content at the time of the
    // call.
    QVariant params(2.5);
    QVariant owner;
    lookups::cep::IKRVCep(settings()).AS_Execute(QStringLiteral("prov"), QStringLiteral("select 1"), params, owner);
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[0].soapAction, QStringLiteral("urn:U_KRV-IKRVCep#ConsultaEndereco"));
    expectEnvelope("rpc_consulta_endereco", transport->sent[0].body);
    expectEnvelope("rpc_as_execute", transport->sent[1].body);
}

TEST_F(SoapWriter, AVariantHoldingAnArrayIsRefusedBeforeAnythingIsSent)
{
    QVariant owner;
    QVariant list = QVariantList{1, 2};
    EXPECT_THROW(lookups::cep::IKRVCep(settings()).AS_DataRequest(QStringLiteral("p"), list),
                 platform::soap::SoapError);
    // An empty list proves that the error arose while the envelope was being written and not after
    // a request had already gone out.
    EXPECT_TRUE(transport->sent.empty());
}

TEST_F(SoapWriter, TextThatXmlCannotCarryIsRefusedNamingItsElementBeforeAnythingIsSent)
{
    struct Case {
        QString text;
        const char* error; // empty: the text is sent
    };
    // Tab, line feed and carriage return are the only control characters below U+0020 that XML 1.0
    // allows, so the first row must be sent. Its last character lies outside the 16-bit range and
    // is stored as two halves, which are valid only together. The second row also checks the full
    // element path in the message.
    const Case cases[] = {
        {QStringLiteral("Jos\u00e9\tda\nSilva\r") + QString::fromUcs4(U"\U0001F69A"), ""},
        {QStringLiteral("Jos\u0001"),
         "Enviar/carga/Motoristas/Motorista/Nome holds a character that XML does not allow (U+0001)"},
        {QStringLiteral("x\u001Fy"), "(U+001F)"},
        {QStringLiteral("x") + QChar(0xFFFF), "(U+FFFF)"},
        {QStringLiteral("x") + QChar(0xD83D), "(U+D83D)"}, // half of a pair
    };
    transport->answer = kRetorno;
    for (const Case& c : cases) {
        // Cleared in each round, so that the checks on sent speak about this case alone.
        transport->sent.clear();
        soaptest::Carga2 load;
        soaptest::ArrayOfMotorista drivers;
        // The driver is named before the array is moved into the load, while the pointer from
        // append() is certainly still usable.
        drivers.append()->SetNome(c.text);
        load.SetMotoristas(std::move(drivers));
        if (!*c.error) {
            soaptest::ISample(settings()).Enviar(1, &load);
            EXPECT_EQ(transport->sent.size(), 1u);
            continue;
        }
        try {
            soaptest::ISample(settings()).Enviar(1, &load);
            ADD_FAILURE() << "sent: " << c.error;
        } catch (const platform::soap::SoapError& e) {
            // The expected text is only a part of the message, so a row can give just the code
            // point in brackets.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_TRUE(transport->sent.empty()) << c.error;
    }
}

TEST(SoapEnvelopeEncoding, Latin1InterfaceWritesLatin1WithCharacterReferencesForTheRest)
{
    using namespace platform::soap;
    // A declaration made for this test and registered in a local registry, so the encoding chosen
    // here does not affect the contracts of the process.
    const InterfaceDecl decl{"ATMWebSvrPortType",
                             "{00000000-0000-0000-0000-000000000001}",
                             "Atm",
                             {{"Averbar", {{"texto", TypeRef{Kind::String}, ParamDirection::In}}, false, {}}}};
    TInvokableClassRegistry interfaces;
    interfaces.RegisterInterface(decl, QStringLiteral("urn:ATMWebSvr"), QStringLiteral("ISO-8859-1"));
    // Left empty, because a string parameter needs no registered record type.
    const TRemotableTypeRegistry types;
    const QString text = QStringLiteral("Ação 10€ 😀");
    // One untyped pointer for each parameter, in declared order. The compiler cannot check them:
    // each must point to the type that the parameter's Kind stands for, here a QString for
    // Kind::String.
    const void* args[] = {&text};
    const QByteArray body = EnvelopeWriter(types).request(*interfaces.find(decl), decl.operations[0], args);
    EXPECT_TRUE(body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // Latin-1 has ç as byte E7 and ã as byte E3. The euro sign (U+20AC, decimal 8364) and the
    // emoji (U+1F600, decimal 128512) do not fit and become character references. The emoji has to
    // give one reference, not one for each half of its pair.
    EXPECT_TRUE(body.contains("A\xe7\xe3o 10&#8364; &#128512;"));
    EXPECT_EQ(envelopeCharset(*interfaces.find(decl)), QByteArray("ISO-8859-1"));
}

TEST(SoapEnvelopeRpc, StructAndArrayPartsAreSoapEncoded)
{
    using namespace platform::soap;
    // Needed first: the writer below is not given a type registry of its own, so the names of the
    // record and the array have to come from the registered contracts.
    registerFixtures();
    const InterfaceDecl decl{
        "IGravar",
        "{00000000-0000-0000-0000-000000000002}",
        "Gravar",
        {{"Gravar",
          {{"unico", TypeRef{Kind::Record, &lookups::cep::CepStruct::s_info, nullptr, nullptr}, ParamDirection::In},
           {"lista", TypeRef{Kind::RecordArray, nullptr, nullptr, &lookups::cep::CepStructArray_info},
            ParamDirection::In}},
          false,
          {}}}};
    TInvokableClassRegistry interfaces;
    interfaces.RegisterInterface(decl, QStringLiteral("urn:Gravar"), QStringLiteral("utf-8"));
    lookups::cep::CepStruct one;
    one.Setcep(QStringLiteral("01310100"));
    lookups::cep::CepStructArray list;
    list.append()->Setuf(QStringLiteral("SP"));
    list.resize(2); // an empty slot travels as nil
    // Each address is converted to the base class before it becomes a const void*. Once the type
    // is lost no further adjustment is possible, so the pointer must already have the exact type
    // that it will be read back as.
    const void* args[] = {static_cast<const TRemotable*>(&one), static_cast<const RecordArrayBase*>(&list)};
    expectEnvelope("rpc_struct_array", EnvelopeWriter().request(*interfaces.find(decl), decl.operations[0], args));
}

TEST(SoapEnvelopeDocument, FieldMembersAreAlwaysWritten)
{
    using namespace platform::soap;
    registerFixtures();
    const InterfaceDecl decl{
        "IBooking",
        "{00000000-0000-0000-0000-000000000003}",
        "Booking",
        {{"Receber", {{"booking", TypeRef{Kind::Record, &soaptest::Booking2::s_info, nullptr, nullptr}}}, false, {}}}};
    TInvokableClassRegistry interfaces;
    interfaces.RegisterInterface(decl, QStringLiteral("http://tempuri.org/"), QStringLiteral("utf-8"));
    // Selects document style. Interfaces in this file that are registered without this call are
    // written in rpc style, with xsi:type on their parts.
    interfaces.RegisterInvokeOptions(decl, ioDocument);
    // Nothing is set on the record, so the output shows the defaults: an empty string gives an
    // empty element, a number gives 0 and a missing object gives nil.
    soaptest::Booking2 booking;
    const void* args[] = {static_cast<const TRemotable*>(&booking)};
    const QByteArray body = pretty(EnvelopeWriter().request(*interfaces.find(decl), decl.operations[0], args));
    EXPECT_TRUE(body.contains("<ns2:Codigo/>")) << body.constData();
    EXPECT_TRUE(body.contains("<ns2:Quantidade>0</ns2:Quantidade>"));
    EXPECT_TRUE(body.contains("<ns2:Valor xsi:nil=\"true\"/>"));
}

TEST(SoapEnvelopeDocument, AnEnvelopeFollowsItsOwnRegistryAsItIsNow)
{
    using namespace platform::soap;
    const TypeRef carga{Kind::Record, &soaptest::Carga2::s_info, nullptr, nullptr};
    const InterfaceDecl decl{
        "IRegistro", "{00000000-0000-0000-0000-000000000004}", "Registro", {{"Enviar", {{"carga", carga}}, false, {}}}};
    TInvokableClassRegistry interfaces;
    interfaces.RegisterInterface(decl, QStringLiteral("http://tempuri.org/"), QStringLiteral("utf-8"));
    interfaces.RegisterInvokeOptions(decl, ioDocument);
    soaptest::Carga2 load;
    soaptest::ArrayOfMotorista drivers;
    // One driver with nothing set is written as an empty element, so its tag shows which item name
    // is in force.
    drivers.append();
    load.SetMotoristas(std::move(drivers));
    const void* args[] = {static_cast<const TRemotable*>(&load)};
    // The interface entry and the arguments stay the same and a new writer is made for each call,
    // so a difference between two envelopes can come only from the type registry passed in.
    const auto write = [&](const TRemotableTypeRegistry& types) {
        return EnvelopeWriter(types).request(*interfaces.find(decl), decl.operations[0], args);
    };

    TRemotableTypeRegistry first;
    first.RegisterXSClass(soaptest::Carga2::s_info, QStringLiteral("urn:primeiro"), QStringLiteral("Carga2"));
    // Without a registered item name, the items are called after the record type itself,
    // Motorista2.
    EXPECT_TRUE(write(first).contains("<Motorista2/>"));
    // A registration after an envelope was written counts for the next one.
    first.RegisterExternalPropName(soaptest::Carga2::s_info, QStringLiteral("Motoristas"),
                                   QStringLiteral("[ArrayItemName=\"Condutor\"]"));
    EXPECT_TRUE(write(first).contains("<Condutor/>")) << write(first).constData();

    TRemotableTypeRegistry second;
    // The same record under another namespace and without the item name given to the first
    // registry, so both the namespace and the default item name must come back.
    second.RegisterXSClass(soaptest::Carga2::s_info, QStringLiteral("urn:segundo"), QStringLiteral("Carga2"));
    const QByteArray other = write(second);
    EXPECT_TRUE(other.contains("\"urn:segundo\"") && other.contains("<Motorista2/>")) << other.constData();
    EXPECT_FALSE(other.contains("urn:primeiro"));
    // Writing with the first registry again shows that the second one left nothing behind.
    // Anything remembered per record type alone, without regard to the registry, would fail here.
    const QByteArray again = write(first);
    EXPECT_TRUE(again.contains("\"urn:primeiro\"") && again.contains("<Condutor/>")) << again.constData();
}

TEST(SoapEnvelopeDocument, AnEnvelopeFollowsItsInterfaceEntryAsItIsNow)
{
    using namespace platform::soap;
    const InterfaceDecl decl{"IAviso",
                             "{00000000-0000-0000-0000-000000000005}",
                             "Aviso",
                             {{"Avisar", {{"texto", TypeRef{Kind::String}, ParamDirection::In}}, false, {}}}};
    const TRemotableTypeRegistry types;
    const QString text = QStringLiteral("oi");
    const void* args[] = {&text};
    // The counterpart of the test above: here the type registry and the arguments stay fixed and
    // the interface registry varies.
    const auto write = [&](const TInvokableClassRegistry& interfaces) {
        return EnvelopeWriter(types).request(*interfaces.find(decl), decl.operations[0], args);
    };

    TInvokableClassRegistry first;
    first.RegisterInterface(decl, QStringLiteral("urn:primeiro"), QStringLiteral("utf-8"));
    first.RegisterInvokeOptions(decl, ioDocument);
    // In document style the parameter takes the interface's prefix and has no type attribute.
    EXPECT_TRUE(write(first).contains("<ns1:Avisar xmlns:ns1=\"urn:primeiro\"><ns1:texto>oi</ns1:texto>"))
        << write(first).constData();
    // Registrations after an envelope was written count for the next one.
    first.RegisterMethodInfo(decl, QStringLiteral("Avisar"), QStringLiteral("Notificar"), QString());
    // The method and the parameter are still addressed by their declared names, although the
    // method has already been given the name Notificar on the wire. The parameter's own namespace
    // needs a second prefix, ns2.
    first.RegisterParamInfo(decl, QStringLiteral("Avisar"), QStringLiteral("texto"), QStringLiteral("Mensagem"),
                            QStringLiteral("[Namespace=\"urn:texto\"]"));
    const QByteArray renamed = write(first);
    EXPECT_TRUE(renamed.contains("<ns1:Notificar xmlns:ns1=\"urn:primeiro\"><ns2:Mensagem xmlns:ns2=\"urn:texto\">oi"))
        << renamed.constData();

    // Another registry's entry for the same declaration writes by its own names and style.
    TInvokableClassRegistry second;
    // No invoke options are registered here, so this entry writes in rpc style: the parameter has
    // no prefix and carries xsi:type.
    second.RegisterInterface(decl, QStringLiteral("urn:segundo"), QStringLiteral("ISO-8859-1"));
    const QByteArray other = write(second);
    EXPECT_TRUE(other.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << other.constData();
    EXPECT_TRUE(other.contains("<ns1:Avisar xmlns:ns1=\"urn:segundo\"><texto xsi:type=\"xsd:string\">oi</texto>"))
        << other.constData();
    // The whole envelope is compared, so the first registry must still give exactly the same bytes
    // after the second one was used.
    EXPECT_EQ(write(first), renamed);
}

TEST(SoapEnvelopeDocument, EveryCharacterIsEscapedWhereverItStandsInALongText)
{
    using namespace platform::soap;
    const InterfaceDecl decl{"ITexto",
                             "{00000000-0000-0000-0000-000000000006}",
                             "Texto",
                             {{"Gravar", {{"texto", TypeRef{Kind::String}, ParamDirection::In}}, false, {}}}};
    TInvokableClassRegistry interfaces;
    interfaces.RegisterInterface(decl, QStringLiteral("urn:texto"), QStringLiteral("utf-8"));
    interfaces.RegisterInvokeOptions(decl, ioDocument);
    const TRemotableTypeRegistry types;
    struct Case {
        char16_t c;
        const char* written; // null: refused
    };
    // Beside the escaped characters stand some that must pass through unchanged, such as tab,
    // tilde and U+007F, which XML allows. In UTF-8 é takes two bytes and the euro sign three.
    // U+0001 is not allowed in XML and has to be refused.
    const Case cases[] = {{u'<', "&lt;"},    {u'>', "&gt;"},          {u'&', "&amp;"},
                          {u'"', "&quot;"},  {u'\t', "\t"},           {u'~', "~"},
                          {u'\x7f', "\x7f"}, {u'\u00e9', "\xc3\xa9"}, {u'\u20ac', "\xe2\x82\xac"},
                          {u'\x01', nullptr}};
    // Puts each character at each of the 17 positions of the text, from first to last, so a scan
    // that handles 8 or 16 characters at a time is tested inside a block, at its edges and in the
    // remainder.
    for (const Case& c : cases)
        for (int at = 0; at < 17; ++at) {
            QString text(17, QLatin1Char('a'));
            text[at] = QChar(c.c);
            const void* args[] = {&text};
            const auto write = [&] {
                return EnvelopeWriter(types).request(*interfaces.find(decl), decl.operations[0], args);
            };
            if (!c.written) {
                EXPECT_THROW(write(), SoapError) << at;
                continue;
            }
            // For '<' at position 3 this is three a's, "&lt;" and 16 - 3 = 13 a's. The surrounding
            // tags are included, so lost or doubled characters at either end are noticed too.
            const QByteArray expected =
                "<ns1:texto>" + QByteArray(at, 'a') + c.written + QByteArray(16 - at, 'a') + "</ns1:texto>";
            const QByteArray body = write();
            EXPECT_TRUE(body.contains(expected)) << at << ' ' << body.constData();
        }
}
