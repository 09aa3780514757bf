/*
 * Fills a report layout with a listing of a grid. Listagem_PreparaBandas adds the title and detail
 * bands, and Listagem_Monta then connects the grid's dataset as the row source and has a
 * ListingBuilder place the columns in the bands it is given. The row source belongs to the caller,
 * while the report keeps a plain pointer to it.
 */
#include "base/ListagemMontagem.h"

#include "base/TF_Relatorio_Default.h"
#include "platform/report/DatasetRowSource.h"
#include "platform/report/ReportItems.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>

namespace base {

namespace {
// How far the footer's date and page items move when the page turns (the width gained, in pixels).
constexpr double kDeslocamentoPaisagem = 328;
} // namespace

void Listagem_PreparaBandas(TF_Relatorio_Default& layout, platform::report::Band*& cabecalho,
                            platform::report::Band*& detalhe)
{
    using platform::report::BandType;
    cabecalho = &layout.QuickRep1.addBand(BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    detalhe = &layout.QuickRep1.addBand(BandType::Detail, QStringLiteral("DetailBand1"), 17);
    layout.QRShape1->visible = false;
    layout.QRShape2->visible = false;
}

void Listagem_Monta(TF_Relatorio_Default& layout, platform::report::Band& cabecalho, platform::report::Band& detalhe,
                    const platform::ui::DataGrid* grade, AlinhamentoListagem alinhamento, bool somenteVisiveis,
                    std::unique_ptr<platform::report::DatasetRowSource>& linhas)
{
    // With no grid or no dataset the layout stays as it was: no source is set, no column is built
    // and linhas keeps its value.
    if (!grade || !grade->dataset())
        return;
    // The report gets a raw pointer, so linhas must live as long as the report reads rows. A
    // repeated call destroys the former source here, and the next line replaces the pointer to it.
    linhas = std::make_unique<platform::report::DatasetRowSource>(*grade->dataset());
    layout.QuickRep1.source = linhas.get();

    platform::report::ListingBuilder builder(layout.QuickRep1, cabecalho, detalhe);
    // The grid's own fonts, in which its column widths hold their titles and texts.
    builder.fieldFont = grade->font();
    builder.titleFont = grade->horizontalHeader()->font();
    // Fonts and callback have to be set before build, which does the layout. The casts give the
    // four items one common type for the loop. Each run adds the shift again: an item at x 600
    // moves to 928, and its height on the page is unchanged.
    builder.onLandscape = [&layout] {
        for (platform::report::ReportItem* item : {static_cast<platform::report::ReportItem*>(layout.QRLabel5),
                                                   static_cast<platform::report::ReportItem*>(layout.QRSysData1),
                                                   static_cast<platform::report::ReportItem*>(layout.QRLabel6),
                                                   static_cast<platform::report::ReportItem*>(layout.QRSysData2)})
            item->geometry.translate(kDeslocamentoPaisagem, 0);
    };
    // Hidden columns are handed over as well; somenteVisiveis tells the builder whether to leave
    // them out.
    builder.build(Listagem_Colunas(*grade, alinhamento), somenteVisiveis);
}

} // namespace base
