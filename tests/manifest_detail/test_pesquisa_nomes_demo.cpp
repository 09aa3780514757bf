// On the demo database, the older search dialog of the manifest screens finds a carrier, an employee, a
// sales region or a delivery sector by a part of its name typed in lower case (the dialog searches for the
// typed text in upper case, as the suite stores names), and the name chosen fills the field.
#include "DetalheTela.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Transbordo.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

using mtest::Script;
using screentest::control;

namespace {

using PesquisaNomesDemo = mtest::RegistroDemoTest;

struct Busca {
    const char* botao;    // the search button beside the field
    const char* digitado; // typed into the search box
    const char* coluna;   // the name's column in the list
    const char* nome;     // the demo name found
    const char* campo;    // the field the choice fills
    const char* codigo;   // with this code
};

// The search opened from the screen's button: the text typed and Enter pressed in the search box; the list
// holds the name, each of its rows the typed text; Enter in the list chooses the name's row.
void procura(Script& script, QWidget& tela, const Busca& b)
{
    SCOPED_TRACE(b.botao);
    QStringList nomes;
    script.modal([&](QDialog&) {
        TF_PesquisaGlobal& f = *F_PesquisaGlobal;
        screentest::type(f.Word_Search, QString::fromUtf8(b.digitado));
        screentest::press(f.Word_Search, Qt::Key_Return);
        platform::data::Query& q = *f.Query;
        for (q.first(); !q.eof(); q.next())
            nomes << q.fieldByName(QString::fromUtf8(b.coluna))->asString();
        if (q.locate(QString::fromUtf8(b.coluna), QString::fromUtf8(b.nome)))
            screentest::press(f.DBGrid1, Qt::Key_Return);
        return int(QDialog::Accepted);
    });
    auto* botao = control<QToolButton>(tela, b.botao);
    screentest::showPageOf(botao);
    screentest::click(botao);
    EXPECT_TRUE(nomes.contains(QString::fromUtf8(b.nome))) << nomes.join(u", ").toStdString();
    for (const QString& nome : nomes)
        EXPECT_TRUE(nome.contains(QString::fromUtf8(b.digitado).toUpper())) << nome.toStdString();
    EXPECT_EQ(control<QLineEdit>(tela, b.campo)->text(), QString::fromUtf8(b.codigo));
}

} // namespace

TEST_F(PesquisaNomesDemo, ALowerCasePartOfADemoNameFindsItInTheManifestScreensSearch)
{
    const Busca detalhe[] = {
        {"b_transportadora", "pantanal", "Nome Fantasia", "TRANSPORTES RÁPIDO PANTANAL LTDA", "DBEdit2", "1"},
        {"b_motorista", "edson", "Nome", "EDSON RAMOS FIGUEIRA", "DBEdit5", "902"},
        {"b_entregador", "nunes", "Nome", "CARLOS ALBERTO NUNES", "DBEdit6", "901"},
        {"b_entregador2", "figueira", "Nome", "EDSON RAMOS FIGUEIRA", "DBE_Entregador2", "902"},
        {"b_regiao_venda", "são paulo", "Nome", "GRANDE SÃO PAULO", "DBEdit7", "2"},
        {"b_setor_entrega", "dourados", "Descrição", "DOURADOS", "edt_SetorEntrega", "20"},
    };
    const Busca transbordo[] = {
        {"b_transportadora", "rápido", "Razão Social", "TRANSPORTES RÁPIDO PANTANAL LTDA", "DBEditTransportadora", "1"},
        {"b_motorista", "edson", "Nome", "EDSON RAMOS FIGUEIRA", "DBEditMotorista", "902"},
        {"b_entregador2", "alberto", "Nome", "CARLOS ALBERTO NUNES", "DBE_Entregador2", "901"},
    };
    Script script;
    abre(script, 1001, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        for (const Busca& b : detalhe)
            procura(script, d, b);
        // The transshipment sub-manifest 1006, in its editor, left unsaved.
        bool editado = false;
        script.modal([&](QDialog&) {
            editado = true;
            TF_Romaneio_Detalhe_Transbordo& e = *F_Romaneio_Detalhe_Transbordo;
            screentest::activate(e);
            for (const Busca& b : transbordo)
                procura(script, e, b);
            if (d.Q_RomaneioTransbordo->isEditing())
                d.Q_RomaneioTransbordo->cancel();
            return 0;
        });
        auto* altera = control<QToolButton>(d, "b_alteratransbordo");
        screentest::showPageOf(altera);
        screentest::click(altera);
        EXPECT_TRUE(editado);
        if (d.Q_RomaneioTransbordo->isEditing())
            d.Q_RomaneioTransbordo->cancel();
    });
}
