// The column-to-JSON field maps of the bank-slip registration API: their entries as the writer of that
// API's requests will read them, and their lifetime.
#include "approvals/DeDadosParaJSON.h"

#include <gtest/gtest.h>

namespace {

// The five lists are globals that the tests read directly, so this fixture builds them before a
// test body and frees them after it. A test that counts building and freeing itself has to be a
// plain TEST, outside this fixture.
class CamposJsonTest : public ::testing::Test {
protected:
    void SetUp() override { approvals::CriaListasCamposJSON(); }
    void TearDown() override { approvals::LiberaListasCamposJSON(); }

    // Turns a negative index into null, so a key that is missing can be told from an entry whose
    // names are empty. The entry still belongs to the list and dies with it.
    static TDeDadosParaJSON* campo(const TListaCamposJSON* lista, const char* chave)
    {
        const int i = lista->IndexOf(QString::fromLatin1(chave));
        return i < 0 ? nullptr : lista->Objects(i);
    }
};

} // namespace

TEST_F(CamposJsonTest, TheListsHoldTheirEntriesInOrder)
{
    EXPECT_EQ(ListaCamposTitulo->Count(), 59);
    EXPECT_EQ(ListaCamposImpressao->Count(), 1);
    EXPECT_EQ(ListaCamposCedente->Count(), 11);
    EXPECT_EQ(ListaCamposConta->Count(), 10);
    EXPECT_EQ(ListaCamposConvenio->Count(), 15);
    // 59 + 1 + 11 + 10 + 15 = 96: one live object for each list position, none shared between
    // lists and none left over.
    EXPECT_EQ(TDeDadosParaJSON::Instancias(), 96);

    int vazias = 0;
    for (int i = 0; i < ListaCamposTitulo->Count(); ++i) {
        const TDeDadosParaJSON* c = ListaCamposTitulo->Objects(i);
        // In this list the key repeats the entry's data set column, so entries without a column
        // share the empty key.
        EXPECT_EQ(ListaCamposTitulo->Strings(i), c->NomeColunaDataSet());
        vazias += ListaCamposTitulo->Strings(i).isEmpty() ? 1 : 0;
    }
    EXPECT_EQ(vazias, 26);
    EXPECT_EQ(ListaCamposTitulo->Objects(0)->NomeColunaAPI(), QStringLiteral("TituloLocalPagamento"));
    EXPECT_EQ(ListaCamposTitulo->Objects(58)->NomeColunaAPI(), QStringLiteral("hibrido"));
    EXPECT_EQ(ListaCamposConvenio->Strings(14), QStringLiteral("ConvenioNossoNumeroBanco"));
}

TEST_F(CamposJsonTest, ALookUpByKeyFindsTheFirstEntryWithItsFieldAndType)
{
    struct Caso {
        const TListaCamposJSON* lista;
        const char* chave;
        const char* api;
        TJSONTipoCampo tipo;
    };
    // The empty key matches 26 title entries and must give the first. "VALOR" and "valor" reach
    // the same entry, so the search ignores case.
    const Caso casos[] = {
        {ListaCamposTitulo, "", "TituloCodDesconto", TJSONTipoCampo::tpString},
        {ListaCamposTitulo, "VALOR", "TituloValor", TJSONTipoCampo::tpMoney},
        {ListaCamposTitulo, "valor", "TituloValor", TJSONTipoCampo::tpMoney},
        {ListaCamposTitulo, "CODIGO_PROTESTO", "titulocodprotesto", TJSONTipoCampo::tpString},
        {ListaCamposTitulo, "hibrido", "hibrido", TJSONTipoCampo::tpBoolean},
        {ListaCamposTitulo, "DATA_VENCIMENTO", "TituloDataVencimento", TJSONTipoCampo::tpString},
        {ListaCamposImpressao, "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", TJSONTipoCampo::tpInteger},
        {ListaCamposConta, "ContaValidacaoAtiva", "", TJSONTipoCampo::tpBoolean},
        {ListaCamposConvenio, "Conta", "", TJSONTipoCampo::tpInteger},
        {ListaCamposConvenio, "ConvenioDensidaDeRemessa", "", TJSONTipoCampo::tpInteger},
        {ListaCamposCedente, "CedenteEmail", "", TJSONTipoCampo::tpString},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.chave);
        const TDeDadosParaJSON* c = campo(caso.lista, caso.chave);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->NomeColunaAPI(), QString::fromLatin1(caso.api));
        EXPECT_EQ(c->TipoDoCampoJSON(), caso.tipo);
    }
    EXPECT_EQ(campo(ListaCamposTitulo, "NAO_EXISTE"), nullptr);
    // In these three lists the name stands only in the key: both column names of the entry are
    // empty, so a reader must take the name from Strings(i).
    for (const TListaCamposJSON* lista : {ListaCamposCedente, ListaCamposConta, ListaCamposConvenio})
        for (int i = 0; i < lista->Count(); ++i) {
            EXPECT_TRUE(lista->Objects(i)->NomeColunaDataSet().isEmpty());
            EXPECT_TRUE(lista->Objects(i)->NomeColunaAPI().isEmpty());
        }
}

TEST(CamposJson, FreeingTheListsFreesEveryEntryAndClearsTheGlobals)
{
    approvals::CriaListasCamposJSON();
    // The second call must neither add entries nor replace the lists, or the count would pass 96.
    approvals::CriaListasCamposJSON(); // once
    EXPECT_EQ(TDeDadosParaJSON::Instancias(), 96);
    approvals::LiberaListasCamposJSON();
    EXPECT_EQ(TDeDadosParaJSON::Instancias(), 0);
    // The globals are read here, after the release, so this checks that they were set to null and
    // do not still point at freed lists.
    for (const TListaCamposJSON* lista :
         {ListaCamposTitulo, ListaCamposImpressao, ListaCamposCedente, ListaCamposConta, ListaCamposConvenio})
        EXPECT_EQ(lista, nullptr);
}
