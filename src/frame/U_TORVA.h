#pragma once
// Utility routines shared by every screen: session and server, generic look-ups, company and business
// look-ups, the IN-list work table and SQL text rewriting. Each statement runs on a temporary query of
// its own on Data_Base; nothing is kept between calls; a look-up that finds no row gives an empty value.
//
// Table, column, key-column, condition and sequence-name arguments are program text placed into the SQL:
// only identifiers are accepted there (a condition: identifiers, numbers, quoted texts and operators);
// anything else is refused with SqlTextError. Values always travel as bound parameters.
#include "platform/data/Params.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>

namespace platform::data {
class Query;
}

// Program text that is not what the routine accepts in that place.
class SqlTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- session and server ----
QString UsuarioAtual();
int CodigoUsuarioAtual();
QVariant EmpresaAtual();
QDateTime DataHoraServidor();
double ProximoSequencial(const QString& sequencia);
QVariant ValorConfigTorva(const QString& coluna);
QString LeParametrosSessao();

// ---- generic look-ups ----
QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& campoChave, const QString& condicao,
                    const QVariant& valorChave);
// One parameter per column (named after it, of its type, input-output, its value as text); null when no row.
std::unique_ptr<platform::data::Params> BuscaRegistro(const QString& tabela, const QString& campos,
                                                      const QString& campoChave, const QString& condicao,
                                                      const QVariant& valorChave);

// ---- company and business look-ups ----
QString NomeEmpresa(double empresa);
// A null image when there is no logo or it cannot be read.
QImage LogotipoEmpresa();
QString RamoAtividadeEmpresa(double empresa);
bool CategoriaPedidoAtiva(double sequencialCategoria);
int EntidadeAtiva(double idEntidade);
bool DeveConsultarSefaz(const QString& contexto, double empresa, double idEntidade);
bool PermiteAlterarRomaneioIntegrado(double sequencialRomaneio);
QString ValidaPesagemRomaneio(double idPesagem, double sequencialRomaneio);

// ---- IN-list work table and SQL text ----
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant& valor);
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
void SubstituiTextoSQL(platform::data::Query& query, const QString& antigo, const QString& novo);
void AtivaBlocoSQL(platform::data::Query& query, const QStringList& nomes, bool ativar);

namespace frame {

// The checks of program text placed into SQL; each returns the text (trimmed) or throws SqlTextError.
QString sqlName(const QString& text);      // NAME or SCHEMA.NAME...
QString sqlNameList(const QString& text);  // "*" or names separated by commas
QString sqlCondition(const QString& text); // names, numbers, 'texts', operators and parentheses

} // namespace frame
