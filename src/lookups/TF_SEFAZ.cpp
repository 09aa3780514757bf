/*
 * Finds a document's registration in a state's taxpayer registry and turns the XML answer into a
 * result code and the XMLCadastro record. BuscaCadastroSefaz obtains the XML, first from the cache
 * table, then from the NF-e component or the manager over HTTP, and ConsultaCNPJ interprets it.
 * ConsultaNovoCNPJ runs the same consult inside a modal dialog, where the postcode is checked
 * through the CEP form and the user chooses between two addresses. The record and _Resultado are
 * members of the form, so a caller reads them after one consult and before the next one overwrites
 * them.
 */
#include "lookups/TF_SEFAZ.h"

#include "frame/Globals.h"
#include "lookups/ComponenteNFe.h"
#include "lookups/Statements.h"
#include "lookups/TF_CEP.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace {

// The company comes from the database session, so there is nothing to bind. The inner join gives
// no row when the company has no parameters, which leParametros reports as nullopt.
const QString kParametros =
    QStringLiteral(R"(select e.cgc, e.uf, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario,
       p.edoc_senha, p.mensageiro, p.caminho_certificado, p.senha_certificado
  from torva_fis.empresa e, torva_nfe.parametros p
 where p.codigo_empresa = e.codigo_empresa
   and e.codigo_empresa = torva.pkg_torva.get_empresa)");

// The window is 24 hours and not the calendar day: a row written 23 hours ago still answers, one
// written 25 hours ago does not.
const QString kCache =
    QStringLiteral("select xml from TORVA.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1)");

// One block does the whole refresh in a single execution. Run on the 10th at 15:00, it first
// purges rows dated up to midnight at the start of the 8th. The old row of the same document and
// state goes before the insert, so the pair is not left with two answers. The insert names no data
// column and leaves its value to the table.
const QString kGravaCache = QStringLiteral(R"(begin
  delete TORVA.CACHE_CADASTRO where data <= trunc(sysdate-2);
  delete TORVA.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF;
  insert into TORVA.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);
end;)");

// Both documents go through the same function before they are compared, so stored and bound values
// meet in one form. The registration goes through it too, because ConsultaCNPJ compares it with
// the digits of the XML's IE.
const QString kInscricaoCliente = QStringLiteral(R"(select torva.so_numero(c.inscricao_estadual) inscricao_estadual
  from torva_fin.cliente c
where torva.so_numero(c.cgc) = torva.so_numero(:CNPJ))");

const QString kConsultaCadastro = QStringLiteral("/ManagerAPIWeb/nfe/conscad");
// Limits the whole manager request to 12 seconds, not just the wait for the reply.
constexpr int kTempoLeituraMs = 12000;
// Longest answer kept in the cache, in QString characters: 4000 is stored, 4001 is used for this
// consult but not kept.
constexpr int kTamanhoCache = 4000;

const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// leParametros fills these fields by position and they are all QString, so changing the order here
// without changing it there would still compile and mix up the values.
struct ParametrosNFe {
    QString cnpj, uf, host, porta, grupo, usuario, senha, mensageiro, caminhoCertificado, senhaCertificado;
};

// No answer at all from the manager or the component: the consult ends in 9.
class FalhaComunicacaoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<ParametrosNFe> leParametros()
{
    platform::data::Query q(&Data_Base());
    q.setSqlText(kParametros);
    q.open();
    if (q.eof())
        return std::nullopt;
    auto s = [&q](const char* name) { return q.fieldByName(QLatin1String(name))->asString(); };
    return ParametrosNFe{
        s("CGC"),          s("UF"),         s("EDOC_HOST"),  s("EDOC_PORTA"),          s("EDOC_GRUPO"),
        s("EDOC_USUARIO"), s("EDOC_SENHA"), s("MENSAGEIRO"), s("CAMINHO_CERTIFICADO"), s("SENHA_CERTIFICADO")};
}

QString enderecoManager(const ParametrosNFe& p)
{
    const QString host = p.host.trimmed();
    if (!host.startsWith(QLatin1String("http")))
        return QStringLiteral("http://") + host + u':' + p.porta.trimmed();
    return host + u':' + p.porta.trimmed();
}

// Sends one GET and returns the body as text. A failed send and a non-success status both become
// FalhaComunicacaoError, which BuscaCadastroSefaz tells apart from other errors to set
// FalhaComunicacao.
QString consultaManager(const ParametrosNFe& p, const QString& documento, const QString& uf)
{
    platform::net::HttpOptions options;
    options.totalTimeoutMs = kTempoLeituraMs;
    platform::net::HttpClient client(options);
    platform::net::HttpRequest request;
    request.method = platform::net::HttpMethod::Get;
    request.url = (enderecoManager(p) + kConsultaCadastro).toStdString();
    request.query = {{"grupo", p.grupo.toStdString()},
                     {"cnpj", p.cnpj.toStdString()},
                     {"CNPJConsCad", documento.toStdString()},
                     {"UF", uf.toStdString()}};
    // Mode "M" alone sends the extra headers and the basic authentication; the other modes that
    // reach this function send just the query.
    if (p.mensageiro == QLatin1String("M")) {
        request.headers = {{"encode", "true"}, {"cnpj", p.cnpj.toStdString()}, {"grupo", p.grupo.toStdString()}};
        request.auth = platform::net::HttpAuth::basic(p.usuario.toStdString(), p.senha.toStdString());
    }
    platform::net::HttpResponse response;
    try {
        response = client.send(request);
    } catch (const std::exception& e) {
        throw FalhaComunicacaoError(e.what());
    }
    // A reply with status 503 counts as no answer: its body is dropped, "HTTP 503" and the reason
    // text become MotivoRetorno, and the consult ends in 9.
    if (!response.isSuccess())
        throw FalhaComunicacaoError("HTTP " + std::to_string(response.status) + " " + response.reason);
    return QString::fromUtf8(response.body);
}

// Depends on nfeConfig.ini beside the executable: without it the function returns before setting
// the company's CNPJ, state or certificate. The file is loaded first and the company's own values
// are set after it.
void ConfiguraComponenteNFe(TComponenteNFe& componente, const ParametrosNFe& p)
{
    const QString arquivo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nfeConfig.ini"));
    if (!QFile::exists(arquivo))
        return;
    componente.setAtualizarArquivoServidores(false);
    componente.LoadConfig(arquivo);
    componente.setCNPJ(p.cnpj);
    componente.setUF(p.uf);
    componente.setCaminhoCertificado(p.caminhoCertificado);
    componente.setSenhaCertificado(p.senhaCertificado);
}

// Creates a component for this one consult and frees it on return. Creation and configuration stay
// outside the try, so an error there is not a communication failure and leads to -1, whereas an
// error in ConsultarCadastro leads to 9.
QString consultaComponente(const ParametrosNFe& p, const QString& documento, const QString& uf)
{
    const std::unique_ptr<TComponenteNFe> componente = CriaComponenteNFe();
    componente->setDiagnosticMode(false);
    componente->setAtualizarArquivoServidores(false);
    ConfiguraComponenteNFe(*componente, p);
    try {
        return componente->ConsultarCadastro(documento, QStringLiteral("CNPJ"), uf);
    } catch (const std::exception& e) {
        throw FalhaComunicacaoError(std::string("Falha ao Consultar Cliente ") + e.what());
    }
}

// "01310100" becomes "01310-100". Text of five characters or fewer, or with the dash already in
// sixth place, comes back unchanged.
QString comTraco(const QString& cep)
{
    return cep.size() > 5 && cep.at(5) != u'-' ? cep.left(5) + u'-' + cep.mid(5) : cep;
}

// Reduces "12.345-6" to "123456", so that numbers formatted in different ways can be compared.
QString soDigitos(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

} // namespace

// The order matters: the layout places widgets that createComponents has made, and FormCreate
// records the height that createLayout has set.
TF_SEFAZ::TF_SEFAZ(QWidget* owner) : platform::ui::Form(owner)
{
    setObjectName(QStringLiteral("F_SEFAZ"));
    createComponents();
    createLayout();
    FormCreate();
}

TF_SEFAZ::~TF_SEFAZ() { FormDestroy(); }

void TF_SEFAZ::createComponents()
{
    using platform::ui::connectGuarded;
    auto label = [](QWidget* parent, const char* name, const QString& text) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    LTipoDocumento = label(this, "LTipoDocumento", QStringLiteral("CNPJ"));
    E_Documento = new QLineEdit(this);
    E_Documento->setObjectName(QStringLiteral("E_Documento"));
    E_Documento->setReadOnly(true);
    LUF = label(this, "LUF", QStringLiteral("UF"));
    CB_UF = new QComboBox(this);
    CB_UF->setObjectName(QStringLiteral("CB_UF"));
    CB_UF->setEditable(false);
    for (const char* uf : kUFs)
        CB_UF->addItem(QLatin1String(uf));
    B_Prosseguir = new QPushButton(QStringLiteral("&Prosseguir"), this);
    B_Prosseguir->setObjectName(QStringLiteral("B_Prosseguir"));
    LProgresso = label(this, "LProgresso", QString());
    LProgresso->setWordWrap(true);

    // The result labels and both radio buttons are children of this frame, so hiding or showing it
    // switches the whole result area. B_Confirmar belongs to the form and stays in view, which is
    // why its enabled state is handled separately.
    P_Resultado = new QFrame(this);
    P_Resultado->setObjectName(QStringLiteral("P_Resultado"));
    LNome = label(P_Resultado, "LNome", QStringLiteral("Nome:"));
    L_nome = label(P_Resultado, "L_nome", QString());
    LEndereco = label(P_Resultado, "LEndereco", QStringLiteral("Endereço:"));
    R_endereco1 = new QRadioButton(P_Resultado);
    R_endereco1->setObjectName(QStringLiteral("R_endereco1"));
    // The registry's address is the initial choice. Radio buttons with the same parent exclude
    // each other, so checking one clears the other.
    R_endereco1->setChecked(true);
    LEnderecoCep = label(P_Resultado, "LEnderecoCep", QStringLiteral("Endereço referente ao CEP:"));
    R_endereco2 = new QRadioButton(P_Resultado);
    R_endereco2->setObjectName(QStringLiteral("R_endereco2"));
    L_cep = label(P_Resultado, "L_cep", QString());
    B_Confirmar = new QPushButton(QStringLiteral("C&onfirmar"), this);
    B_Confirmar->setObjectName(QStringLiteral("B_Confirmar"));
    B_Confirmar->setEnabled(false);
    for (QPushButton* b : {B_Prosseguir, B_Confirmar})
        b->setAutoDefault(false);

    connectGuarded(B_Prosseguir, &QPushButton::clicked, this, [this] { B_ProsseguirClick(); });
    connectGuarded(B_Confirmar, &QPushButton::clicked, this, [this] { B_ConfirmarClick(); });
}

void TF_SEFAZ::createLayout()
{
    setWindowTitle(QStringLiteral("Consulta Cadastro"));
    auto* consulta = new QGridLayout;
    consulta->addWidget(LTipoDocumento, 0, 0);
    consulta->addWidget(E_Documento, 1, 0);
    consulta->addWidget(LUF, 0, 1);
    consulta->addWidget(CB_UF, 1, 1);
    consulta->addWidget(B_Prosseguir, 1, 2);

    auto* resultado = new QGridLayout(P_Resultado);
    resultado->addWidget(LNome, 0, 0);
    resultado->addWidget(L_nome, 0, 1);
    resultado->addWidget(LEndereco, 1, 0);
    resultado->addWidget(R_endereco1, 1, 1);
    resultado->addWidget(LEnderecoCep, 2, 0);
    resultado->addWidget(R_endereco2, 2, 1);
    resultado->addWidget(L_cep, 3, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_Confirmar);

    auto* main = new QVBoxLayout(this);
    main->addLayout(consulta);
    main->addWidget(LProgresso);
    main->addWidget(P_Resultado);
    main->addLayout(botoes);
    resize(560, 260);
}

// Keeps the full height with the result area open; onShow shrinks from it and B_ProsseguirClick
// returns to it.
void TF_SEFAZ::FormCreate()
{
    v_Height = height();
    _F_CEP = new TF_CEP(this);
}

// Deleting the child here also takes it off the Qt parent's list, so it is not deleted twice. The
// null pointer makes a second call harmless.
void TF_SEFAZ::FormDestroy()
{
    delete _F_CEP;
    _F_CEP = nullptr;
}

// The consult blocks the thread, so the label would not repaint until the end unless pending
// messages were processed here. Other queued events may run during this call as well.
void TF_SEFAZ::progresso(const QString& texto)
{
    LProgresso->setText(texto);
    platform::ui::processMessages();
}

QString TF_SEFAZ::NomeDocumento() const
{
    switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdCNPJ: return QStringLiteral("CNPJ");
    case TTipoDocumentoConsulta::tdIE: return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF: return QStringLiteral("CPF");
    }
    return {};
}

// Empties the record of the previous consult but carries FalhaComunicacao over, so a caller that
// wants the flag cleared does it itself, as ConsultaCNPJ does just before calling.
void TF_SEFAZ::Inicializa(double CodigoEmpresa)
{
    _CodigoEmpresa = CodigoEmpresa;
    const bool falha = XMLCadastro.FalhaComunicacao; // not one of the texts
    XMLCadastro = TXMLCadastro{};
    XMLCadastro.FalhaComunicacao = falha;
    _Resultado = -1;
}

// Writes into Cadastro and leaves the form's own record alone. Missing parameters, a manager
// exception and a caught error all end the same way: both status fields empty and the reason in
// MotivoRetorno. FalhaComunicacao is set for a communication failure alone. Reading the parameters
// and the cache happens outside the try, so database errors there reach the caller.
void TF_SEFAZ::BuscaCadastroSefaz(const QString& Documento, const QString& UF, TXMLCadastro& Cadastro)
{
    Cadastro.FalhaComunicacao = false;
    const std::optional<ParametrosNFe> parametros = leParametros();
    if (!parametros) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return;
    }
    const ParametrosNFe& p = *parametros;

    platform::data::Params chave;
    chave.add(QStringLiteral("pCNPJ")).setValue(Documento);
    chave.add(QStringLiteral("pUF")).setValue(UF);
    QString cache;
    {
        const QVariant v = Data_Base().selectValue(kCache, chave);
        // A cached row without a cStat tag counts as a miss, and the registry is consulted again.
        if (v.isValid() && !v.isNull() && FindString(QStringLiteral("cStat"), v.toString()))
            cache = v.toString();
    }

    try {
        QString xml = cache;
        if (xml.isEmpty()) {
            // "N" selects the component; any other value goes to the manager.
            xml = p.mensageiro == QLatin1String("N") ? consultaComponente(p, Documento, UF)
                                                     : consultaManager(p, Documento, UF);
            // The cStat test keeps answers without a registry status out of the cache, where they
            // would otherwise be repeated for a day.
            if (xml.size() <= kTamanhoCache && FindString(QStringLiteral("cStat"), xml)) {
                platform::data::Params grava = chave;
                grava.add(QStringLiteral("pXML")).setValue(xml);
                Data_Base().execSql(kGravaCache, grava);
            }
        }
        // Stored before the exception test, so the caller has the raw answer even when the manager
        // reports an error.
        Cadastro.XML = xml;
        if (lookups::isManagerException(xml)) {
            Cadastro.SituacaoCadastro.clear();
            Cadastro.SituacaoRetorno.clear();
            Cadastro.MotivoRetorno = lookups::exceptionReason(xml);
            return;
        }
        const QStringList blocos = lookups::infCadBlocks(xml);
        // Takes the first registration with its address. With no block, the empty string clears
        // the fields. When there are several, ConsultaCNPJ goes through the blocks again and makes
        // its own choice.
        lookups::readInfCad(blocos.isEmpty() ? QString() : blocos.first(), Cadastro, true);
        Cadastro.CEP = soDigitos(Cadastro.CEP);
        // Status and reason are looked up in the whole answer, because they describe the reply and
        // not a single registration.
        Cadastro.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), xml);
        Cadastro.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), xml);
    } catch (const FalhaComunicacaoError& e) {
        Cadastro.FalhaComunicacao = true;
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = QString::fromUtf8(e.what());
    }
}

// Consults into a local record and first copies just the XML, status and reason. Status 111 (one
// registration) then takes over the whole record, and 112 (several) picks a block. With any other
// status the registration fields stay empty and the result is -1, or 9 after a communication
// failure.
int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF)
{
    progresso(QStringLiteral("Incializando variáveis de ambiente"));
    XMLCadastro.FalhaComunicacao = false;
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));

    // Declared outside the try so that its failure flag can still be read after an exception.
    TXMLCadastro retorno;
    try {
        BuscaCadastroSefaz(_Documento, UF, retorno);
        XMLCadastro.XML = retorno.XML;
        XMLCadastro.SituacaoRetorno = retorno.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = retorno.MotivoRetorno;
        progresso(QStringLiteral("Analisando retorno"));
        progresso(QStringLiteral("Retorno: ") + XMLCadastro.SituacaoRetorno + QStringLiteral(" - ")
                  + XMLCadastro.MotivoRetorno);
    } catch (const std::exception& e) {
        XMLCadastro.SituacaoRetorno.clear();
        XMLCadastro.MotivoRetorno = QString::fromUtf8(e.what());
        progresso(QStringLiteral("Conexão com eDoc falhou"));
    }
    XMLCadastro.FalhaComunicacao = retorno.FalhaComunicacao;

    int resultado = -1;
    bool enderecoTomado = false;
    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        XMLCadastro = retorno;
        resultado = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
        enderecoTomado = true;
    } else if (XMLCadastro.SituacaoRetorno == QLatin1String("112")) {
        platform::data::Params p;
        p.add(QStringLiteral("CNPJ")).setValue(CNPJ);
        const QVariant ie = Data_Base().selectValue(kInscricaoCliente, p);
        const QString inscricao = ie.isValid() && !ie.isNull() ? ie.toString() : QString();
        bool habilitado = false;
        // Stops at the first enabled block or at the one whose IE matches the customer's; if
        // neither turns up, the last block read remains. With cSit 0, 0, 1 and the customer's IE
        // in the second block, it stops there and gives 1. If no IE matches, it reaches the third
        // and gives 0.
        for (const QString& bloco : lookups::infCadBlocks(XMLCadastro.XML)) {
            // A block without an address leaves the address fields as they were instead of
            // blanking them.
            const bool comEndereco = FindString(QStringLiteral("<ender>"), bloco);
            lookups::readInfCad(bloco, XMLCadastro, comEndereco);
            enderecoTomado = enderecoTomado || comEndereco;
            habilitado = XMLCadastro.SituacaoCadastro == QLatin1String("1");
            if (habilitado || soDigitos(XMLCadastro.IE) == inscricao)
                break;
        }
        resultado = habilitado ? 0 : 1;
    }
    if (enderecoTomado)
        mostraEndereco();
    // Comes last so that a communication failure overrides whatever was worked out above.
    if (XMLCadastro.FalhaComunicacao)
        resultado = 9;
    return resultado;
}

// Besides filling the labels, it changes the record: XMLCadastro.CEP holds the dash from here on,
// and B_ProsseguirClick passes it to the postcode check in that form.
void TF_SEFAZ::mostraEndereco()
{
    if (!XMLCadastro.CEP.isEmpty())
        XMLCadastro.CEP = comTraco(XMLCadastro.CEP);
    L_nome->setText(XMLCadastro.Nome);
    R_endereco1->setText(XMLCadastro.Endereco + u' ' + XMLCadastro.Numero + u' ' + XMLCadastro.Bairro + u' '
                         + XMLCadastro.Cidade + QStringLiteral(" - ") + XMLCadastro.UF);
    L_cep->setText(XMLCadastro.CEP);
}

// Just prepares the fields; the consult itself starts from B_ProsseguirClick while the dialog is
// open. Closing the dialog without consulting returns -1.
int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ)
{
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    _Resultado = -1;
    showModal();
    return _Resultado;
}

void TF_SEFAZ::onShow()
{
    LTipoDocumento->setText(NomeDocumento());
    E_Documento->setText(_Documento);
    if (!P_Resultado->isHidden()) {
        P_Resultado->hide();
        // With a full height of 260 and a panel hint of 110 the form shrinks to 150, but not below
        // its minimum hint. An already hidden panel skips this step.
        resize(width(), qMax(minimumSizeHint().height(), v_Height - P_Resultado->sizeHint().height()));
    }
    B_Confirmar->setEnabled(false);
    LProgresso->setText(QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));
}

// Runs the consult for the chosen state and, when there is a postcode, checks it. Results 0, 1 and
// 3 open the result area and enable B_Confirmar; the others lead to the question about a new
// consult.
void TF_SEFAZ::B_ProsseguirClick()
{
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, CB_UF->currentText());
    if ((_Resultado == 0 || _Resultado == 1) && !XMLCadastro.CEP.isEmpty()) {
        progresso(QStringLiteral("Validando CEP..."));
        switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
        case -1:
            LProgresso->setText(QStringLiteral("CEP não encontrado!"));
            R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
            // The second option may still be checked from an earlier consult, so it is disabled
            // and the choice goes back to the registry's address.
            R_endereco2->setEnabled(false);
            R_endereco1->setChecked(true);
            // 3 still lets the user confirm, since the registry's address is there even though the
            // postcode was not found.
            _Resultado = 3;
            break;
        case 0: {
            const TDadosCEP& d = _F_CEP->Dados;
            LProgresso->setText(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
            R_endereco2->setText(d.Endereco + u' ' + d.Bairro + u' ' + d.Municipio + QStringLiteral(" - ") + d.UF);
            R_endereco2->setEnabled(true);
            _Resultado = 0;
            break;
        }
        default:
            LProgresso->setText(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão "
                                               "com a Internet e tente consultar novamente."));
            _Resultado = 9;
            break;
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        P_Resultado->show();
        resize(width(), v_Height);
        B_Confirmar->setEnabled(true);
        return;
    }
    // Yes leaves the dialog open for another state; No closes it as cancelled.
    if (platform::ui::messageBox(QStringLiteral("Deseja efetuar nova consulta?"), platform::ui::MsgKind::Confirmation,
                                 platform::ui::MsgButtons::YesNo, std::nullopt, this)
        == platform::ui::Answer::Yes)
        CB_UF->setFocus();
    else
        setModalResult(int(platform::ui::Answer::Cancel));
}

// Choosing the postcode's address replaces just the address fields; name, IE and CEP stay from the
// registry. The number is cleared because it belonged to the street being replaced.
void TF_SEFAZ::B_ConfirmarClick()
{
    if (R_endereco2->isChecked() && R_endereco2->isEnabled()) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Numero.clear();
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
    }
    setModalResult(int(platform::ui::Answer::Ok));
}

// Lists the same constants that the consult runs, so an edited text shows up here too, while a new
// statement needs its own entry.
platform::data::StatementList lookups::catalogue::TF_SEFAZ()
{
    return {
        {"TF_SEFAZ.Parametros", kParametros},
        {"TF_SEFAZ.Cache", kCache},
        {"TF_SEFAZ.GravaCache", kGravaCache},
        {"TF_SEFAZ.InscricaoCliente", kInscricaoCliente},
    };
}
