/*
 * Builds and frees five global lookup lists that tie a key, a dataset column or an API field name,
 * to a description of a JSON field. Constant tables hold the content, and the listaDe templates
 * turn each table into a list of heap objects that the list owns. CriaListasCamposJSON must run
 * before the global lists are used, and LiberaListasCamposJSON deletes them and sets the pointers
 * back to null, after which they can be built again. Nothing here locks, so both calls need to be
 * kept away from concurrent use.
 */
#include "approvals/DeDadosParaJSON.h"

// Null means not built; CriaListasCamposJSON tests this pointer on behalf of all five.
TListaCamposJSON* ListaCamposTitulo = nullptr;
TListaCamposJSON* ListaCamposImpressao = nullptr;
TListaCamposJSON* ListaCamposCedente = nullptr;
TListaCamposJSON* ListaCamposConta = nullptr;
TListaCamposJSON* ListaCamposConvenio = nullptr;

namespace {

// Goes up in the constructor and down in the destructor, so it returns to its earlier value once
// the lists are freed.
int g_instancias = 0;

using T = TJSONTipoCampo;

// Several rows have an empty column and so share the key ""; looking that key up finds only the
// first of them, TituloCodDesconto.
struct Campo {
    const char* coluna; // also the key; "" where no column feeds the field
    const char* api;
    // Rows that leave the type out are text; only the others need to name one.
    TJSONTipoCampo tipo = T::tpString;
};

// The title, its payee account and its payer.
const Campo kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", "SacadoEmail"},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
    {"BAIRRO", "SacadoEnderecoBairro"},
    {"CEP", "SacadoEnderecoCep"},
    {"CIDADE", "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
    {"ENDERECO", "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", "SacadoEnderecoPais"},
    {"UF", "SacadoEnderecoUf"},
    {"NOME_CLIENTE", "SacadoNome"},
    {"SacadoTelefone", "SacadoTelefone"},
    {"SacadoCelular", "SacadoCelular"},
    {"DATA_EMISSAO", "TituloDataEmissao"},
    {"DATA_VENCIMENTO", "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
    {"NUMERO_TITULO", "TituloNumeroDocumento"},
    {"VALOR", "TituloValor", T::tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite"},
    {"TituloDocEspecie", "TituloDocEspecie"},
    {"", "TituloCodDesconto"},
    {"DATA_DESCONTO", "TituloDataDesconto"},
    {"DESCONTO", "TituloValorDescontoTaxa"},
    {"", "TituloCodDesconto2"},
    {"", "TituloDataDesconto2"},
    {"", "TituloValorDescontoTaxa2"},
    {"", "TituloCodigoJuros"},
    {"", "TituloDataJuros"},
    {"", "TituloValorJuros"},
    {"TituloCodigoMulta", "TituloCodigoMulta"},
    {"TituloDataMulta", "TituloDataMulta"},
    {"MULTA", "TituloValorMultaTaxa"},
    {"CODIGO_PROTESTO", "titulocodprotesto"},
    {"DIAS_PROTESTO", "TituloPrazoProtesto"},
    {"", "TituloCodBaixaDevolucao"},
    {"", "TituloPrazoBaixa"},
    {"", "TituloSacadorAvalista"},
    {"", "TituloSacadorAvalistaEndereco"},
    {"", "TituloSacadorAvalistaCidade"},
    {"", "TituloSacadorAvalistaCEP"},
    {"", "TituloSacadorAvalistaUF"},
    {"", "TituloInscricaoSacadorAvalista"},
    {"", "TituloEmissaoBoleto"},
    {"", "TituloCategoria"},
    {"", "TituloPostagemBoleto"},
    {"", "TituloCodEmissaoBloqueto"},
    {"", "TituloOutrosAcrescimos"},
    {"", "TituloInformacoesAdicionais"},
    {"", "TituloInstrucoes"},
    {"", "TituloParcela"},
    {"", "TituloVariacaoCarteira"},
    {"", "TituloCodigoReferencia"},
    {"", "TituloTipoCobranca"},
    {"hibrido", "hibrido", T::tpBoolean},
};

const Campo kImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger},
};

// In the last three lists the key is the API field itself; the entries carry only the type.
struct Chave {
    // Becomes the key in the list; the object stored under it gets empty column and API names.
    const char* chave;
    TJSONTipoCampo tipo = T::tpString;
};

const Chave kCedente[] = {
    {"CedenteRazaoSocial"},        {"CedenteNomeFantasia"},   {"CedenteCPFCNPJ"},
    {"CedenteEnderecoLogradouro"}, {"CedenteEnderecoNumero"}, {"CedenteEnderecoComplemento"},
    {"CedenteEnderecoBairro"},     {"CedenteEnderecoCEP"},    {"CedenteEnderecoCidadeIBGE"},
    {"CedenteTelefone"},           {"CedenteEmail"},
};

const Chave kConta[] = {
    {"ContaCodigoBanco"},
    {"ContaAgencia"},
    {"ContaAgenciaDV"},
    {"ContaNumero"},
    {"ContaNumeroDV"},
    {"ContaTipo"},
    {"ContaCodigoBeneficiario"},
    {"ContaCodigoEmpresa"},
    {"ContaValidacaoAtiva", T::tpBoolean},
    {"ContaImpressaoAtualizada", T::tpBoolean},
};

const Chave kConvenio[] = {
    {"ConvenioNumero"},
    {"ConvenioDescricao"},
    {"ConvenioCarteira"},
    {"ConvenioEspecie"},
    {"ConvenioPadraoCNAB"},
    {"ConvenioReiniciarDiariamente", T::tpBoolean},
    {"ConvenioNumeroRemessa"},
    {"ConvenioUtilizaVan", T::tpBoolean},
    {"Conta", T::tpInteger},
    {"ConvenioDensidaDeRemessa", T::tpInteger},
    {"ConvenioApiId"},
    {"ConvenioApiKey"},
    {"ConvenioApiSecret"},
    {"ConvenioEstacao"},
    {"ConvenioNossoNumeroBanco", T::tpBoolean},
};

// N is deduced from the array, so a row added to a table reaches its list with no count to update.
// Table order is kept, which decides the position IndexOf returns.
template <size_t N>
TListaCamposJSON* listaDe(const Campo (&campos)[N])
{
    auto* lista = new TListaCamposJSON;
    for (const Campo& c : campos)
        lista->AddObject(QString::fromLatin1(c.coluna),
                         new TDeDadosParaJSON(QString::fromLatin1(c.coluna), QString::fromLatin1(c.api), c.tipo));
    return lista;
}

template <size_t N>
TListaCamposJSON* listaDe(const Chave (&chaves)[N])
{
    auto* lista = new TListaCamposJSON;
    // Callers must take the field name from the key, as the object itself holds nothing but the
    // type.
    for (const Chave& c : chaves)
        lista->AddObject(QString::fromLatin1(c.chave), new TDeDadosParaJSON(QString(), QString(), c.tipo));
    return lista;
}

// Takes the pointer by reference so the global is already null before anything is deleted. A list
// that was never built is accepted, since deleting null does nothing.
void libera(TListaCamposJSON*& lista)
{
    TListaCamposJSON* objeto = lista;
    lista = nullptr;
    if (objeto)
        objeto->LiberaObjetos();
    delete objeto;
}

} // namespace

TDeDadosParaJSON::TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(ANomeColunaDataSet), FNomeColunaAPI(ANomeColunaAPI), FTipoDoCampoJSON(ATipoDoCampoJSon)
{
    ++g_instancias;
}

TDeDadosParaJSON::~TDeDadosParaJSON() { --g_instancias; }

int TDeDadosParaJSON::Instancias() { return g_instancias; }

// After an explicit LiberaObjetos the list is empty, so this second call deletes nothing twice.
TListaCamposJSON::~TListaCamposJSON() { LiberaObjetos(); }

// The list takes ownership: the object must come from new and belong to no other list. Repeated
// keys are accepted.
void TListaCamposJSON::AddObject(const QString& chave, TDeDadosParaJSON* objeto) { itens_.emplace_back(chave, objeto); }

// Linear search ignoring case, where the first match wins: "valor" gives 22 in the title list, and
// an unknown key gives -1, which must be checked before use as an index.
int TListaCamposJSON::IndexOf(const QString& chave) const
{
    for (size_t i = 0; i < itens_.size(); ++i)
        if (itens_[i].first.compare(chave, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TListaCamposJSON::LiberaObjetos()
{
    for (auto& item : itens_)
        delete item.second;
    // Dropping the entries is what makes a repeated call harmless, as no deleted pointer remains.
    itens_.clear();
}

namespace approvals {

void CriaListasCamposJSON()
{
    // A second call keeps the existing lists and the pointers others may hold to them.
    if (ListaCamposTitulo)
        return;
    ListaCamposTitulo = listaDe(kTitulo);
    ListaCamposImpressao = listaDe(kImpressao);
    ListaCamposCedente = listaDe(kCedente);
    ListaCamposConta = listaDe(kConta);
    ListaCamposConvenio = listaDe(kConvenio);
}

void LiberaListasCamposJSON()
{
    // Safe to repeat or to call before the lists exist, because libera accepts null. Pointers to
    // entries taken earlier are invalid afterwards.
    libera(ListaCamposTitulo);
    libera(ListaCamposImpressao);
    libera(ListaCamposCedente);
    libera(ListaCamposConta);
    libera(ListaCamposConvenio);
}

} // namespace approvals
