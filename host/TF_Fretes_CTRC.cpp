/*
 * Shows a company's freight bills in a grid and starts the module's two print editions on the
 * selected ones. The constructor ties the session to the host's connection, builds the queries and
 * widgets and preselects a company; the list itself is read at the first show. The filter getters,
 * the queries and the print job are what the module works with through FreightListForm. Both print
 * buttons go through imprime, which shares a counter and a pending result with done, so that a
 * close during a print is kept until the outermost print has ended.
 */
#include "TF_Fretes_CTRC.h"

#include "FreightListSql.h"

#include "FreightListOutput.h"
#include "ModuleLibrary.h"
#include "Statements.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <utility>

TF_Fretes_CTRC::TF_Fretes_CTRC(ModuleLibrary& module, const QSqlDatabase& hostDb, QWidget* parent)
    : QDialog(parent), module_(module)
{
    // The session gets its connection first, because the queries made in buildComponents are
    // created on it and Q_Empresas is opened before the constructor ends.
    Data_Base.adopt(&hostDb);
    buildComponents();
    buildLayout();
    platform::ui::guard(
        [this] {
            Q_Empresas->open();
            // The key comes from the record the query stands on right after opening, so the form
            // starts with the first company in the query's order.
            DBLookupComboBox1Box->setKeyValue(Q_Empresas->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger());
        },
        this);
}

// The list is read when the form is first shown, with the filter as the caller left it.
void TF_Fretes_CTRC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden window reappears. An active query means the list
    // was already read, so the rows and the user's selection stay as they are; while it is
    // inactive, the next show tries the read again.
    if (Q_FretesQuery->isActive())
        return;
    platform::ui::guard(
        [this] {
            AtualizaListaFretes();
            Q_FretesQuery->fieldByName(QStringLiteral("VALOR_TOTAL"))->setDisplayFormat(QStringLiteral(",0.00"));
        },
        this);
}

// The queries go before the session they are registered with (children would outlive it).
TF_Fretes_CTRC::~TF_Fretes_CTRC()
{
    delete Q_FretesQuery;
    delete Q_PropriedadeRuralQuery;
    delete Q_Empresas;
    Data_Base.close();
}

// Queries come before the widgets, since the company combo and the grid are bound to them here.
// Nothing is opened yet. The objects made with new take the form as parent; buildLayout only
// places them afterwards.
void TF_Fretes_CTRC::buildComponents()
{
    setObjectName(QStringLiteral("F_Fretes_CTRC"));
    setWindowTitle(QStringLiteral("Conhecimento de Transportes Rodoviário de Cargas"));
    resize(900, 480);

    Q_FretesQuery = new platform::data::Query(&Data_Base, this);
    Q_FretesQuery->setSqlText(QString::fromUtf8(host::kFretes));
    Q_PropriedadeRuralQuery = new platform::data::Query(&Data_Base, this);
    Q_PropriedadeRuralQuery->setSqlText(QString::fromUtf8(host::kPropriedadeRural));
    Q_Empresas = new platform::data::Query(&Data_Base, this);
    Q_Empresas->setSqlText(QString::fromUtf8(host::kEmpresas));

    // The module prints on this job through RDprint1(), so title and output are set once here and
    // serve both editions.
    RDprint1Job.title = QStringLiteral("Emissão dos Fretes");
    RDprint1Job.transliterate = true;
    RDprint1Job.setSink(freightListOutput(this));

    cbPendentesBox = new QCheckBox(QStringLiteral("Pendentes"), this);
    cbPendentesBox->setChecked(true);
    cbImpressosBox = new QCheckBox(QStringLiteral("Impressos"), this);
    cbImpressosBox->setChecked(true);
    // Left unchecked, so the first list asks for pending and printed bills but not for cancelled
    // ones.
    cbCanceladosBox = new QCheckBox(QStringLiteral("Cancelados"), this);
    DBLookupComboBox1Box = new platform::ui::DBLookupCombo(this);
    DBLookupComboBox1Box->setListSource(Q_Empresas, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    AdrockDateTimeEdit1Edit = new platform::ui::DateEdit(this);
    // The period starts twelve months back. addMonths falls back to the last valid day, so a form
    // opened on 29 February starts at 28 February of the year before.
    AdrockDateTimeEdit1Edit->setDate(QDate::currentDate().addMonths(-12));
    AdrockDateTimeEdit2Edit = new platform::ui::DateEdit(this);
    AdrockDateTimeEdit2Edit->setDate(QDate::currentDate());

    DBGrid1 = new platform::ui::DataGrid(this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    const std::vector<std::pair<const char*, const char*>> columns{
        {"NUMERO_CTRC", "CTRC"},         {"SERIE", "Série"},
        {"DATA_EMISSAO", "Emissão"},     {"SITUACAO", "Situação"},
        {"NOME_REMETENTE", "Remetente"}, {"NOME_DESTINATARIO", "Destinatário"},
        {"VALOR_TOTAL", "Valor"}};
    for (const auto& [field, caption] : columns) {
        platform::ui::GridColumn c{QString::fromLatin1(field)};
        // Captions carry accents ("Série", "Emissão") and must be decoded as UTF-8; the field
        // names above are plain ASCII, for which Latin-1 is enough.
        c.caption = QString::fromUtf8(caption);
        if (c.fieldName == QLatin1String("VALOR_TOTAL"))
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        DBGrid1->addColumn(c);
    }
    DBGrid1->setDataset(Q_FretesQuery); // the columns as wide as their titles and values

    B_Localiza = new QPushButton(QStringLiteral("&Localizar"), this);
    B_ImprimeColmisto = new QPushButton(QStringLiteral("Imprimir CTRC - Colmisto"), this);
    B_ImprimeDruvane = new QPushButton(QStringLiteral("Imprimir CTRC - Druvane"), this);
    platform::ui::connectGuarded(B_Localiza, &QPushButton::clicked, this, [this] { B_LocalizaClick(); });
    platform::ui::connectGuarded(B_ImprimeColmisto, &QPushButton::clicked, this, [this] { B_ImprimeColmistoClick(); });
    platform::ui::connectGuarded(B_ImprimeDruvane, &QPushButton::clicked, this, [this] { B_ImprimeDruvaneClick(); });
}

// Must run after buildComponents, whose widgets it places. The inner layouts are created without a
// parent and are taken over by the outer one in addLayout.
void TF_Fretes_CTRC::buildLayout()
{
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    filtro->addWidget(DBLookupComboBox1Box, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Emissão de"), this));
    filtro->addWidget(AdrockDateTimeEdit1Edit);
    filtro->addWidget(new QLabel(QStringLiteral("até"), this));
    filtro->addWidget(AdrockDateTimeEdit2Edit);
    filtro->addWidget(cbPendentesBox);
    filtro->addWidget(cbImpressosBox);
    filtro->addWidget(cbCanceladosBox);
    filtro->addWidget(B_Localiza);

    auto* close = new QPushButton(QStringLiteral("&Sair"), this);
    // QDialog::reject ends in the virtual done, so this button also respects a running print.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_ImprimeColmisto);
    buttons->addWidget(B_ImprimeDruvane);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtro);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
}

// Turns the selected grid rows into bookmarks of Q_FretesQuery. This relies on the grid showing
// that same query, so that row numbers agree. With nothing selected the list is empty.
QList<platform::data::Bookmark> TF_Fretes_CTRC::selectedBookmarks() const
{
    QList<platform::data::Bookmark> marks;
    for (int row : DBGrid1->selectedRows())
        marks << Q_FretesQuery->bookmarkAt(row);
    return marks;
}

// These getters read the widgets at each call and keep no copy, so a list refresh uses the filter
// as it stands on the screen at that moment.
bool TF_Fretes_CTRC::cbPendentes() const { return cbPendentesBox->isChecked(); }
bool TF_Fretes_CTRC::cbImpressos() const { return cbImpressosBox->isChecked(); }
bool TF_Fretes_CTRC::cbCancelados() const { return cbCanceladosBox->isChecked(); }
QVariant TF_Fretes_CTRC::DBLookupComboBox1() const { return DBLookupComboBox1Box->keyValue(); }
QDate TF_Fretes_CTRC::AdrockDateTimeEdit1() const { return AdrockDateTimeEdit1Edit->date(); }
QDate TF_Fretes_CTRC::AdrockDateTimeEdit2() const { return AdrockDateTimeEdit2Edit->date(); }

void TF_Fretes_CTRC::B_LocalizaClick() { AtualizaListaFretes(); }

void TF_Fretes_CTRC::B_ImprimeColmistoClick() { imprime(&ModuleLibrary::ex_Impressao_Frete_CTRC_Colmisto); }

void TF_Fretes_CTRC::B_ImprimeDruvaneClick() { imprime(&ModuleLibrary::ex_impressao_frete_ctrc_druvane); }

// The module's error (after it closed the job and refreshed the list) is shown in the host's error box. The
// print works on this form and its preview is the form's child: a close that lands meanwhile (a "&Sair"
// pressed just before, whose click comes a moment later inside the preview's run) is carried out after it.
void TF_Fretes_CTRC::imprime(void (ModuleLibrary::*edicao)(QWidget*))
{
    // A counter and not a flag, because prints can nest. With a second print under the first one's
    // preview it goes 1, 2; a close then stores its result, the inner end brings it to 1 and does
    // nothing, and the outer end brings it to 0 and closes the form.
    ++printing_;
    // Runs on every way out, exceptions included, so the counter cannot stay raised. The exchange
    // empties the stored result before closing, so that a later print does not repeat an old
    // close.
    const auto ended = qScopeGuard([this] {
        if (--printing_ == 0)
            if (const std::optional<int> result = std::exchange(closeAfterPrint_, std::nullopt))
                QDialog::done(*result);
    });
    // The error box below opens while the print still counts as running, so a close that arrives
    // during it waits too. Exceptions other than ModuleError pass on to the caller after the scope
    // guard has run.
    try {
        (module_.*edicao)(this);
    } catch (const ModuleError& e) {
        platform::ui::messageBox(QString::fromUtf8(e.what()), platform::ui::MsgKind::Error,
                                 platform::ui::MsgButtons::Ok);
    }
}

// Accept, reject, Escape and the window's close button all end here in QDialog, which makes this
// the one place to hold a close back.
void TF_Fretes_CTRC::done(int result)
{
    if (printing_) {
        // A further close during the same print overwrites this value, so the latest result is the
        // one used.
        closeAfterPrint_ = result;
        return;
    }
    QDialog::done(result);
}

platform::data::StatementList host::catalogue::TF_Fretes_CTRC()
{
    using platform::data::Runs;
    // The same constants are given to setSqlText in buildComponents, so the catalogue checks the
    // text the form really runs.
    return {
        {"TF_Fretes_CTRC.Q_Empresas", kEmpresas, Runs::EveryOpening},
        {"TF_Fretes_CTRC.Q_FretesQuery", kFretes, Runs::EveryOpening},
        {"TF_Fretes_CTRC.Q_PropriedadeRuralQuery", kPropriedadeRural},
    };
}
