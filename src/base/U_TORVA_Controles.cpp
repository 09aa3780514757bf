/*
 * Gathers helpers that screens share: locking controls, telling whether a record was changed,
 * exporting a grid to xlsx, and keeping check-box states per user and form. An export asks for the
 * file, takes the visible columns in screen order and writes the dataset's rows under their
 * titles. Preferences travel as INI text in a blob: GravaPreferenciasUsuario writes the format
 * that readChecked parses for CarregaPreferenciasUsuario, so the two must change together. Both
 * walk the container with forEachCheckBox and match boxes by object name.
 */
#include "base/U_TORVA_Controles.h"

#include "base/Statements.h"
#include "frame/Globals.h"
#include "platform/data/DateConv.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/data/WholeNumber.h"
#include "platform/export/XlsxWorkbook.h"
#include "platform/net/CodePage.h"
#include "platform/ui/ControlWalkers.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MasterDetailGrid.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

QString vNomeFormAtivo;
bool vFormCriado = false;
bool vListaCriada = false;

namespace {

using platform::data::Dataset;
using platform::data::DatasetState;
using platform::data::Field;

// USER is the database's own function, so the row belongs to the connected login and callers pass
// only the form's name.
const char* const kGravaPreferenciaUpdate = R"(UPDATE TORVA.PREFERENCIA_USUARIO
   SET PREFERENCIA = :PREFERENCIA
 WHERE USERNAME = USER
   AND FORM = :FORM)";

const char* const kGravaPreferenciaInsert = R"(INSERT INTO TORVA.PREFERENCIA_USUARIO (
  ID_PREFERENCIA_USUARIO,
  USERNAME,
  FORM,
  PREFERENCIA)
VALUES (
  TORVA.SQ_PREFERENCIA_USUARIO.NEXTVAL,
  USER,
  :FORM,
  :PREFERENCIA
))";

const char* const kCarregaPreferencia = R"(SELECT P.PREFERENCIA
  FROM TORVA.PREFERENCIA_USUARIO P
 WHERE P.USERNAME = USER
   AND P.FORM = :FORM)";

bool isEditControl(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

// Compares the exact class, where qobject_cast would also accept descendants; DBRadioGroup has its
// own branch in ControlesSomenteLeitura.
bool isExactlyRadioGroup(QWidget* w) { return w->metaObject() == &platform::ui::RadioGroup::staticMetaObject; }

// Every check box of the container, at any depth.
void forEachCheckBox(QWidget* container, const std::function<void(QCheckBox*)>& visit)
{
    // Recursion stops at a check box and goes into any other control that has children.
    for (QWidget* child : platform::ui::childControls(container)) {
        if (auto* box = qobject_cast<QCheckBox*>(child))
            visit(box);
        else if (!platform::ui::childControls(child).isEmpty())
            forEachCheckBox(child, visit);
    }
}

QString ftext(const Field& f, const QVariant& v)
{
    // Null and empty text both give an empty string, so RegistroAlterado does not see a change
    // from one to the other.
    return v.isNull() || !v.isValid() ? QString() : f.formatValue(v, false);
}

// The check-box sections of an INI text: section name (upper case) -> value of "Checked".
QHash<QString, QString> readChecked(const QString& ini)
{
    // "[cbAtivo]" followed by "Checked=True" yields CBATIVO -> True. Names are upper-cased here
    // and again at the lookup, which makes the match ignore case. If a section appears twice, its
    // first "Checked" wins.
    QHash<QString, QString> out;
    QString section;
    for (QString line : ini.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toUpper();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips keys that belong to no named section, and lines without "=" or with nothing before
        // it.
        if (section.isEmpty() || eq <= 0)
            continue;
        if (line.left(eq).trimmed().compare(QLatin1String("Checked"), Qt::CaseInsensitive) == 0
            && !out.contains(section))
            out.insert(section, line.mid(eq + 1).trimmed());
    }
    return out;
}

// The original's StrToBool: "True"/"False" in any case, or a number (0 is False).
std::optional<bool> strToBool(const QString& text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // "1" and "-1" give true and "0" gives false. Other text gives no value, and the caller then
    // leaves the check box as it is.
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (ok)
        return n != 0;
    return std::nullopt;
}

platform::exporting::CellValue cellOf(const QVariant& v)
{
    // A null becomes an empty cell rather than a zero or an empty text.
    if (v.isNull() || !v.isValid())
        return std::monostate{};
    // Numbers and dates keep their type so that the sheet can calculate with them; a plain date
    // becomes midnight of that day. Types not listed are written as text.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong();
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return v.toDate().startOfDay();
    default: return v.toString();
    }
}

// A shown column of a grid: its title and how its cells read.
struct ColunaExportada {
    QString title;
    platform::ui::GridColumn column;
};

void exportRows(Dataset* ds, const QList<ColunaExportada>& columns, const QString& path)
{
    platform::exporting::XlsxWorkbook book(path);
    platform::exporting::XlsxSheet& sheet = book.addSheet(QStringLiteral("Planilha1"));
    QStringList titles;
    for (const ColunaExportada& c : columns)
        titles << c.title;
    sheet.writeHeaderRow(0, titles);
    // Widths come from the titles alone, plus two characters; the data is not measured.
    for (int i = 0; i < columns.size(); ++i)
        sheet.widenColumn(i, titles[i].size() + 2);
    // Sheet row 0 holds the titles, so dataset row n goes to sheet row n + 1. A null or closed
    // dataset gives a sheet with titles only.
    for (int row = 0; ds && ds->isActive() && row < ds->viewRowCount(); ++row) {
        for (int i = 0; i < columns.size(); ++i) {
            const platform::ui::GridColumn& column = columns[i].column;
            Field* f = ds->findField(column.fieldName);
            // A column whose field is not in the dataset keeps its title and has empty cells.
            if (!f)
                continue;
            // Pick lists and tick columns show texts; other cells keep their type.
            if (column.tick || !column.picks.isEmpty())
                sheet.writeText(row + 1, i,
                                platform::ui::datasetCellData(*ds, column, row, Qt::DisplayRole).toString());
            else
                sheet.writeCell(row + 1, i, cellOf(ds->valueAt(row, f->index())));
        }
    }
    book.close();
}

// The columns shown, in the order shown.
QList<ColunaExportada> shownColumns(const QHeaderView* header, const QAbstractItemModel* model,
                                    const std::vector<platform::ui::GridColumn>& columns)
{
    QList<ColunaExportada> out;
    // Walks the positions on screen and maps each to its model column, so dragged columns are
    // exported where the user put them. If columns 0, 1, 2 stand as 2, 0, 1 and 0 is hidden, the
    // result is 2, 1.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // The size test leaves out model columns that have no GridColumn behind them and guards
        // the index below.
        if (header->isSectionHidden(logical) || size_t(logical) >= columns.size())
            continue;
        out << ColunaExportada{model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString(),
                               columns[size_t(logical)]};
    }
    return out;
}

void exportGrid(platform::ui::DataGrid* grid, const QString& path)
{
    exportRows(grid->dataset(),
               shownColumns(grid->horizontalHeader(), grid->datasetModel(), grid->datasetModel()->columns()), path);
}

void exportGrid(platform::ui::MasterDetailGrid* grid, const QString& path)
{
    platform::ui::MasterDetailModel* model = grid->masterDetailModel();
    // Only the master rows are written; the detail rows are not part of the export.
    exportRows(model->master(), shownColumns(grid->header(), model, model->masterColumns()), path);
}

// Asks for the file, writes the grid's rows and says so.
template <class Grid>
void exportaComPergunta(Grid* grid)
{
    // An empty name means the user cancelled or declined to replace a file; the export then ends
    // without a message.
    const QString file = EscolheArquivoExportacao();
    if (file.isEmpty())
        return;
    // Only the xlsx format can be written here.
    if (QFileInfo(file).suffix().toUpper() != QLatin1String("XLSX"))
        throw std::runtime_error("Extensão de arquivo não suportada!");
    // An exception here passes to the caller, so the closing message appears only after the file
    // has been written.
    exportGrid(grid, file);
    platform::ui::messageBox(QStringLiteral("Exportação do grid concluída."), platform::ui::MsgKind::Information,
                             platform::ui::MsgButtons::Ok);
}

} // namespace

void HabilitaControles(QWidget* container, bool enable) { platform::ui::HabilitaControles(container, enable); }

// Mind the sense of the flag: true makes the controls editable, false locks them.
void ControlesSomenteLeitura(QWidget* container, bool editable)
{
    using platform::ui::childControls;
    for (QWidget* child : childControls(container)) {
        // A control with children is entered and not changed itself; only the leaves are locked.
        // Edits and lookup combos go to ControleSomenteLeitura, while buttons, check boxes and
        // plain radio groups are disabled. Other kinds, such as labels, are left alone.
        if (!childControls(child).isEmpty())
            ::ControlesSomenteLeitura(child, editable);
        else if (isEditControl(child))
            ::ControleSomenteLeitura(child, editable);
        else if (qobject_cast<QPushButton*>(child) || qobject_cast<QToolButton*>(child) || isExactlyRadioGroup(child)
                 || qobject_cast<QCheckBox*>(child))
            child->setEnabled(editable);
        else if (auto* radio = qobject_cast<platform::ui::DBRadioGroup*>(child))
            radio->setReadOnly(!editable);
        else if (qobject_cast<platform::ui::DBLookupCombo*>(child))
            ::ControleSomenteLeitura(child, editable);
    }
}

void ControleSomenteLeitura(QWidget* control, bool editable)
{
    platform::ui::ControleSomenteLeitura(control, editable);
}

bool RegistroAlterado(Dataset* query)
{
    if (!query || !query->isActive())
        return false;
    const DatasetState st = query->state();
    // Outside Edit and Insert a current row is required, and then only a modified blob can make
    // the answer true.
    if (st != DatasetState::Edit && st != DatasetState::Insert && query->currentRow() < 0)
        return false;
    for (Field* f : query->fields()) {
        if (f->isCalculated())
            continue;
        // Blobs go by their modified flag; their contents are not compared.
        if (platform::data::isBlobType(f->dataType())) {
            if (f->isModified())
                return true;
            continue;
        }
        // Comparing the formatted texts means that a value changed from 10 to 12 and back to 10
        // counts as unchanged.
        if (st == DatasetState::Edit) {
            if (ftext(*f, f->value()) != ftext(*f, f->oldValue()))
                return true;
        } else if (st == DatasetState::Insert) {
            // In a new record a single filled field is enough, whether the user typed it or code
            // set it.
            if (!f->value().isNull() && f->value().isValid())
                return true;
        }
    }
    return false;
}

QString EscolheArquivoExportacao()
{
    const QString file = platform::ui::saveFileName(
        QStringLiteral("Exportar dados do grid"), QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX"), QStringLiteral("xlsx"));
    if (file.isEmpty())
        return {};
    // Declining to replace the file gives the same empty result as cancelling the dialog, so
    // callers test for one case only.
    if (QFileInfo::exists(file)
        && platform::ui::messageBox(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                                    platform::ui::MsgKind::Confirmation, platform::ui::MsgButtons::YesNo)
               == platform::ui::Answer::No)
        return {};
    return file;
}

void ExportaGridExcel(platform::ui::DataGrid* grid) { exportaComPergunta(grid); }

void ExportaGridExcel(platform::ui::MasterDetailGrid* grid) { exportaComPergunta(grid); }

QString DiretorioTemporario()
{
    QString dir = QDir::toNativeSeparators(QDir::tempPath());
    // The result ends in one separator, so a file name can be appended directly; a root directory
    // already has it.
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

void GravaPreferenciasUsuario(const QString& nomeForm, QWidget* container)
{
    // Each box adds three lines: "[name]", "Checked=True" or "Checked=False", and a blank one. The
    // order follows the walk and does not matter when loading.
    QStringList ini;
    forEachCheckBox(container, [&](QCheckBox* box) {
        ini << u'[' + box->objectName() + u']'
            << QStringLiteral("Checked=") + (box->isChecked() ? QStringLiteral("True") : QStringLiteral("False"))
            << QString();
    });
    QString text;
    for (const QString& line : ini)
        text += line + QStringLiteral("\r\n");

    platform::data::Session& db = Data_Base();
    platform::data::Params p;
    // Stored as Windows-1252 bytes; CarregaPreferenciasUsuario decodes with the same code page.
    p.add(QStringLiteral("PREFERENCIA"), platform::data::ParamType::Blob).setAsBlob(platform::net::toWindows1252(text));
    p.add(QStringLiteral("FORM"), platform::data::ParamType::String).setAsString(nomeForm);
    platform::data::TransactionScope tx(db);
    // No row updated means that this user has nothing stored for the form yet, so the row is
    // inserted. Both statements take the same parameters and share one transaction, committed only
    // after they succeed.
    if (db.execSql(QString::fromUtf8(kGravaPreferenciaUpdate), p) == 0)
        db.execSql(QString::fromUtf8(kGravaPreferenciaInsert), p);
    tx.commit();
}

void CarregaPreferenciasUsuario(const QString& nomeForm, QWidget* container)
{
    platform::data::Query q(&Data_Base());
    q.setSqlText(QString::fromUtf8(kCarregaPreferencia));
    q.paramByName(QStringLiteral("FORM")).setAsString(nomeForm);
    q.open();
    QByteArray stream;
    // With no stored row the stream stays empty, the map is empty too and no check box is touched.
    if (!q.isEmpty())
        stream = q.field(0)->asBytes();
    q.close();
    const QHash<QString, QString> checked = readChecked(platform::net::fromWindows1252(stream));
    forEachCheckBox(container, [&](QCheckBox* box) {
        const auto it = checked.find(box->objectName().toUpper());
        // A box absent from the stored text, for example one added to the form later, keeps its
        // present state.
        if (it == checked.end())
            return;
        // setChecked emits toggled when the state changes, so handlers already connected to the
        // box run during loading.
        if (const std::optional<bool> value = strToBool(it.value()))
            box->setChecked(*value);
    });
}

QVariant IIfVariant(const QVariant& condicao, const QVariant& valorTrue, const QVariant& valorFalse)
{
    // Both values are evaluated before the call, unlike with ?:. A null condition counts as false,
    // as do the texts "", "0" and "false".
    return condicao.toBool() ? valorTrue : valorFalse;
}

int ArredondaMoeda(double valor)
{
    // As the currency type holds it: whole ten-thousandths.
    const qint64 c = platform::data::wholeNumber<qint64>(std::round(valor * 10000.0), QStringLiteral("valor"));
    // For a positive amount the remainder in ten-thousandths decides, and a half goes up: 2.5 is
    // 25000, so t is 2, the remainder 5000 and the result 3. 2.4999 leaves 4999 and gives 2, while
    // 2.49996 has already been rounded to 25000 and gives 3.
    const qint64 t = c / 10000;
    return platform::data::wholeNumber<int>(double(c - t * 10000 >= 5000 ? t + 1 : t), QStringLiteral("valor"));
}

platform::data::StatementList base::catalogue::U_TORVA_Controles()
{
    using platform::data::Runs;
    // Lists the same constants that the functions above execute, so the catalogue cannot drift
    // from the SQL in use.
    return {
        {"GravaPreferencia (modify)", kGravaPreferenciaUpdate},
        {"GravaPreferencia (insert)", kGravaPreferenciaInsert},
        {"CarregaPreferencia", kCarregaPreferencia, Runs::EveryOpening},
    };
}
