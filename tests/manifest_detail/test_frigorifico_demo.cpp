// The demo's meat packer (company 1) on the demo database: its manifests show the seal and the release for
// the expedition, those of the distributor (company 2) the release for invoicing and no seal.
#include "DetalheTela.h"

#include "frame/U_TORVA.h"
#include "manifests/TF_Romaneio_Detalhe.h"

#include <QAbstractButton>

using mtest::Script;
using screentest::control;

namespace {

class FrigorificoDemo : public ManifestsDemoTest {};

} // namespace

TEST_F(FrigorificoDemo, MeatPackerManifestShowsTheSealAndTheReleaseForTheExpedition)
{
    EXPECT_EQ(RamoAtividadeEmpresa(1), QStringLiteral("FRIG"));
    F_Romaneio.assign(new TF_Romaneio());
    F_Romaneio->show();
    mtest::settle();
    Script script;
    bool lacre = false, rotuloLacre = false, liberacao = false;
    QString textoLiberacao;
    mtest::abreDetalhe(script, *F_Romaneio, 1001, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheet1");
        lacre = control(d, "DBEdit9")->isVisible();
        rotuloLacre = control(d, "LabelLacre")->isVisible();
        auto* caixa = control<QAbstractButton>(d, "DBCheckBox2");
        liberacao = caixa->isVisible();
        textoLiberacao = caixa->text();
    });
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(lacre);
    EXPECT_TRUE(rotuloLacre);
    EXPECT_TRUE(liberacao);
    EXPECT_EQ(textoLiberacao, QStringLiteral("Liberar para a Expedição"));
}
