#pragma once
// For a bank-slip registration REST API: which dataset column feeds which JSON field, with the JSON
// type of each. Five lists, created when the module starts and freed when it exits; nothing in the
// module reads them yet: they are ready for a writer of that API's requests.
#include <QString>

#include <utility>
#include <vector>

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);
    ~TDeDadosParaJSON();
    TDeDadosParaJSON(const TDeDadosParaJSON&) = delete;
    TDeDadosParaJSON& operator=(const TDeDadosParaJSON&) = delete;

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString& valor) { FNomeColunaDataSet = valor; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString& valor) { FNomeColunaAPI = valor; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo valor) { FTipoDoCampoJSON = valor; }

    // How many entries exist now (all of them are the lists' own).
    static int Instancias();

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A list of entries under a look-up key, in the order added; it owns its entries.
class TListaCamposJSON {
public:
    TListaCamposJSON() = default;
    ~TListaCamposJSON();
    TListaCamposJSON(const TListaCamposJSON&) = delete;
    TListaCamposJSON& operator=(const TListaCamposJSON&) = delete;

    void AddObject(const QString& chave, TDeDadosParaJSON* objeto);
    int Count() const { return int(itens_.size()); }
    const QString& Strings(int indice) const { return itens_.at(size_t(indice)).first; }
    TDeDadosParaJSON* Objects(int indice) const { return itens_.at(size_t(indice)).second; }
    // The first entry of that key (any letter case), -1 when none.
    int IndexOf(const QString& chave) const;
    // Frees every entry (one that fails to go does not stop the others) and empties the list.
    void LiberaObjetos();

private:
    std::vector<std::pair<QString, TDeDadosParaJSON*>> itens_;
};

extern TListaCamposJSON* ListaCamposTitulo;
extern TListaCamposJSON* ListaCamposImpressao;
extern TListaCamposJSON* ListaCamposCedente;
extern TListaCamposJSON* ListaCamposConta;
extern TListaCamposJSON* ListaCamposConvenio;

namespace approvals {

// The module's start-up: the five lists, filled in order (once; again only after LiberaListasCamposJSON).
void CriaListasCamposJSON();
// The module's exit: each list's entries, then the list, in the same order, each global cleared.
void LiberaListasCamposJSON();

} // namespace approvals
