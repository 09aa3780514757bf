#pragma once
// Utility routines for screens: the controls of a container made editable or read-only, whether a
// record holds a change, the grid's spreadsheet export, the user's check-box preferences per screen,
// the choice between two values and the rounding of money. Also the three unit-level flags that the
// base forms write (nothing in the module reads them).
#include <QString>
#include <QVariant>

class QWidget;

namespace platform::data {
class Dataset;
}
namespace platform::ui {
class DataGrid;
class MasterDetailGrid;
} // namespace platform::ui

// The last screen shown; the screen was created; a list screen was created.
extern QString vNomeFormAtivo;
extern bool vFormCriado;
extern bool vListaCriada;

// The module's walkers (unlike the platform's, ControlesSomenteLeitura also enters a container holding a
// single control). Plain and data-aware edits become read-only (and stay enabled); every other edit, button, radio
// group, check box, date edit, look-up combo and grid is enabled or disabled. Recursive.
void HabilitaControles(QWidget* container, bool enable);
// Makes the editing controls of a container read-only or editable, recursively; every container with
// children is entered (also one holding a single control).
void ControlesSomenteLeitura(QWidget* container, bool editable);
// The read-only switch of one control (exact classes only; see the platform's walkers).
void ControleSomenteLeitura(QWidget* control, bool editable);

// Whether the current record of the dataset holds a change.
bool RegistroAlterado(platform::data::Dataset* query);

// Asks for a file and writes the grid's rows (all of them, visible columns) to it; of a master/detail
// grid, its master rows.
void ExportaGridExcel(platform::ui::DataGrid* grid);
void ExportaGridExcel(platform::ui::MasterDetailGrid* grid);
// The save dialog of ExportaGridExcel; empty when cancelled or when an existing file is not replaced.
QString EscolheArquivoExportacao();
// The temporary folder, with its closing separator.
QString DiretorioTemporario();

// The states of the container's check boxes (at any depth) in TORVA.PREFERENCIA_USUARIO, one row per
// user and screen.
void GravaPreferenciasUsuario(const QString& nomeForm, QWidget* container);
void CarregaPreferenciasUsuario(const QString& nomeForm, QWidget* container);

QVariant IIfVariant(const QVariant& condicao, const QVariant& valorTrue, const QVariant& valorFalse);
// The whole part, one more from a half on; negative amounts are truncated (-2.7 gives -2).
int ArredondaMoeda(double valor);
