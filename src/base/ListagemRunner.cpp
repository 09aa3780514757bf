/*
 * Runs a grid listing from start to finish. runListagem creates the report form for the requested
 * kind, lets it build its layout from the grid, and passes it to visualiza, which sets the title,
 * prepares the report and opens the preview. Preparation reads the same dataset the screen shows,
 * so it is wrapped in code that freezes the bound controls and returns to the current record.
 */
#include "base/ListagemRunner.h"

#include "base/TF_Listagem.h"
#include "base/TF_Listagem5.h"
#include "platform/data/Dataset.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportItems.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

namespace {

using base::TipoListagem;

// Lays out the listing with the screen's grid held still, and puts the screen back on its record.
void preparaSemMoverATela(platform::report::Report& report, platform::ui::DataGrid* grid)
{
    platform::data::Dataset* ds = grid ? grid->dataset() : nullptr;
    // With no open dataset there is no record to come back to, so the report is prepared directly.
    if (!ds || !ds->isActive()) {
        report.prepare();
        return;
    }
    const platform::data::Bookmark marca = ds->bookmark();
    ds->disableControls();
    // A failed preparation must still undo disableControls, or the screen's controls would stay
    // frozen; the error then goes on to the caller.
    try {
        report.prepare();
    } catch (...) {
        ds->enableControls();
        throw;
    }
    // The return to the record comes before enableControls, so the grid does not show the
    // positions passed through. The bookmark is tested first because its row may no longer be
    // there.
    if (ds->bookmarkValid(marca))
        ds->gotoBookmark(marca);
    ds->enableControls();
}

// A template because it needs just QRLabel1 and QuickRep1 from either form. The title is set
// before prepare so that it is part of the prepared pages.
template <class Listagem>
void visualiza(Listagem& listagem, platform::ui::DataGrid* grid, const QString& titulo)
{
    listagem.QRLabel1->caption = titulo;
    preparaSemMoverATela(listagem.QuickRep1, grid);
    Listagem_Visualiza(listagem.QuickRep1);
}

} // namespace

void base::runListagem(TipoListagem tipo, platform::ui::DataGrid* grid, const QString& titulo)
{
    if (tipo == TipoListagem::Listagem) {
        F_Listagem.create();
        // The named local holds the release back until this block ends, after the modal preview
        // has closed.
        auto liberar = F_Listagem.releaseAfterUse();
        F_Listagem->CriaRelatorio(grid);
        visualiza(*F_Listagem, grid, titulo);
        return;
    }
    // The remaining kinds share this form and differ in the method that builds the layout;
    // Listagem5DataGrid takes the final else.
    F_Listagem5.create();
    auto liberar = F_Listagem5.releaseAfterUse();
    if (tipo == TipoListagem::Listagem5TableView)
        F_Listagem5->CriaRelatorioTV(grid);
    else if (tipo == TipoListagem::Listagem5BandedView)
        F_Listagem5->CriaRelatorioBandTV(grid);
    else
        F_Listagem5->CriaRelatorio(grid);
    visualiza(*F_Listagem5, grid, titulo);
}

void Listagem_Visualiza(platform::report::Report& report)
{
    // The window can live on the stack because runModal returns only after it is closed. The
    // report must outlast the call.
    platform::report::PreviewWindow janela;
    janela.setReport(report);
    janela.setWindowState(Qt::WindowMaximized);
    platform::ui::runModal(&janela);
}
