#pragma once
// The rules that the price-release list, entry and bulk sheet share, free of any screen: the discount of a
// release, the user's authority bands and the right to release outside them, the table price, the payment
// conditions a client may use under a table, the table by its number and the inactive-entity check.

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace approvals {

// ---- messages shared by the three screens ----
extern const QString kCondicaoNaoCadastrada; // the condition is not admissible for the client and table
extern const QString kClienteInativo;
extern const QString kAgenteInativo;

// The companies the user may work for, "(NN) name" by that text, as the company boxes list them; with
// comTodas also "<Todas>" (code 0).
QString SqlEmpresasPermitidas(bool comTodas);

// ---- the discount of a release ----
struct Desconto {
    double percentual = 0;     // (A - L) / A x 100, 2 decimals half to even
    double valor = 0;          // A - L, 2 decimals half to even
    bool temPercentual = true; // false when the previous price is 0 or less
};
Desconto MedeDesconto(double anterior, double liberado);

// ---- authority bands ----
// Where the band check runs: the list's save refuses, the entry's field exit only warns, the sheet's row
// save refuses; the sheet reads one hull per band kind and lets the last hull alone decide.
enum class FormaAlcada { Lista, Entrada, Planilha };

struct FaixaLiberacao {
    double minimo = 0;
    double maximo = 0;
    bool emValor = false; // TIPO_FAIXA 'V': the bounds are money per unit; anything else is percent
};

enum class Alcada {
    NaoVerificada,    // the released price is not below the previous one: no band is read
    Dentro,           // a band holds the release
    ForaComPermissao, // outside the bands, by a user with the right
    ForaSemPermissao, // outside the bands without the right: `aviso` says so
};

struct ResultadoAlcada {
    Alcada situacao = Alcada::NaoVerificada;
    QString aviso;
};

// The walk over the bands read, in their order.
ResultadoAlcada ClassificaAlcada(const std::vector<FaixaLiberacao>& faixas, const Desconto& desconto, double liberado,
                                 bool permissao, FormaAlcada forma);
// The current user's bands (hulls for the sheet) and right, read now, and the walk over them.
ResultadoAlcada VerificaAlcada(FormaAlcada forma, double anterior, double liberado);
std::vector<FaixaLiberacao> FaixasDoUsuario(FormaAlcada forma);
bool PermiteForaDaAlcada();

// ---- price tables ----
struct TabelaPreco {
    double sequencial = 0;
    QString descricao;
    QString tipoPreco; // 'CA', 'CO' or 'UN'
    int variacaoUnidadeVendida = 0;
};
// By number; with a company, only that company's table.
std::optional<TabelaPreco> TabelaPorNumero(const QString& numero, const std::optional<double>& empresa);

struct PrecoTabela {
    double preco = 0;
    double precoCusto = 0;
    int vendaLiberada = 0;
};
// The price a new release starts from; none when the table has no row for the product.
std::optional<PrecoTabela> CalculaPrecoTabela(const QVariant& tabela, const QVariant& produto, const QVariant& condicao,
                                              double quantidade);

// ---- payment conditions ----
bool CondicaoAdmissivel(const QVariant& cliente, const QVariant& tabela, const QVariant& condicao);
// The admissible conditions of :CODIGO_CLIENTE under :SEQUENCIAL_TABELA_PRECO, as the searches list them
// ("Descrição", "Código").
QString SqlPesquisaCondicoes();
struct Condicao {
    QString codigo;
    QString descricao;
};
// The admissible conditions, code and description; only the client's principal ones when asked.
std::vector<Condicao> CondicoesAdmissiveis(const QVariant& cliente, const QVariant& tabela, bool principais);

// ---- entities ----
enum class TipoEntidade { Cliente, Agente };
// The entity's id from its code; null when there is none.
QVariant IdEntidade(const QVariant& codigoEntidade);
// Whether the entity of this id is inactive (no entity counts as inactive).
bool EntidadeInativa(const QVariant& idEntidade);
// An entity code filled and not 0 whose entity is inactive, or unknown, is refused with its error box.
void VerificaEntidadeAtiva(const QVariant& codigoEntidade, TipoEntidade tipo);
[[noreturn]] void RecusaEntidadeInativa(TipoEntidade tipo);

} // namespace approvals
