/*
 * Finds addresses by postcode or by search text through the postcode service, and stores a found
 * address in the city and postcode tables. Consulta checks the format, calls the service, fills
 * Dados and runs SincronizaTabelas, which reads Dados and adds the city's id to it. Pesquisa shows
 * the form modally: the search button fills the in-memory dataset behind the grid, and accepting
 * passes the current row's postcode to Consulta. Dados is therefore the shared state, and it must
 * be filled before SincronizaTabelas is called.
 */
#include "lookups/TF_CEP.h"

#include "frame/Globals.h"
#include "lookups/CepService.h"
#include "lookups/Statements.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// The city is matched on the exact state and name, so a name spelt differently from the stored one
// counts as a new city.
const QString kCidade = QStringLiteral(R"(select id_cidade from torva_fin.cidade
where uf = :uf
  and descricao = :descricao)");

const QString kInsereCidade =
    QStringLiteral(R"(insert into torva_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
values (:id_cidade, :codigo, :descricao, :uf, :codigo_municipio_ibge))");

// A sequence number is not given back on rollback, so gaps in the city ids are normal.
const QString kProximaCidade = QStringLiteral("select torva_fin.sq_cidade.nextval from dual");
// Postcodes are compared and stored with the dash, the form Dados.CEP holds.
const QString kCep = QStringLiteral(R"(select cep from torva_fin.cep
where cep = :cep)");

const QString kInsereCep = QStringLiteral(R"(insert into torva_fin.cep (cep, logradouro, codigo_cidade, bairro)
values (:cep, :logradouro, :codigo_cidade, :bairro))");

// "01310100" -> "01310-100": the dash before the sixth character.
QString comTraco(const QString& cep) { return cep.size() > 5 ? cep.left(5) + u'-' + cep.mid(5) : cep; }

// Builds named parameters for one statement; each name must match a :name in its SQL, without the
// colon.
platform::data::Params params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    platform::data::Params p;
    for (const auto& [name, value] : values)
        p.add(name).setValue(value);
    return p;
}

// Turns typed text into upper case as it is entered. It listens to textEdited, which setText does
// not emit, so the correction below cannot call itself again.
void upperCaseTyping(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end; restoring it lets the user type in the middle
            // of a word.
            const int pos = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(pos);
        }
    });
}

} // namespace

TF_CEP::TF_CEP(QWidget* owner) : platform::ui::Form(owner)
{
    setObjectName(QStringLiteral("F_CEP"));
    createComponents();
    createLayout();
}

TF_CEP::~TF_CEP() = default;

void TF_CEP::createComponents()
{
    using platform::ui::connectGuarded;
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        upperCaseTyping(e);
        return e;
    };
    L_UF = label("L_UF", QStringLiteral("UF"));
    L_Municipio = label("L_Municipio", QStringLiteral("Município"));
    L_Endereco = label("L_Endereco", QStringLiteral("Endereço"));
    L_Bairro = label("L_Bairro", QStringLiteral("Bairro"));
    L_Limite = label("L_Limite", QStringLiteral("Limitar ao máximo"));
    L_Resultados = label("L_Resultados", QStringLiteral("Resultados"));
    E_UF = edit("E_UF");
    E_UF->setMaxLength(2);
    E_Municipio = edit("E_Municipio");
    E_Endereco = edit("E_Endereco");
    E_Bairro = edit("E_Bairro");
    SE_Limite = new QSpinBox(this);
    SE_Limite->setObjectName(QStringLiteral("SE_Limite"));
    SE_Limite->setRange(0, 99999);
    SE_Limite->setValue(30);

    B_Localizar = new QPushButton(QStringLiteral("&Localizar"), this);
    B_Localizar->setObjectName(QStringLiteral("B_Localizar"));
    B_OK = new QPushButton(QStringLiteral("&OK"), this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    // Without this, Enter in one of the edits could press a button of the dialog.
    for (QPushButton* b : {B_Localizar, B_OK, B_Cancela})
        b->setAutoDefault(false);

    CDS_Cep = new platform::data::MemoryDataset(this);
    CDS_Cep->setObjectName(QStringLiteral("CDS_Cep"));
    // Nine characters hold eight digits and the dash.
    CDS_Cep->addColumn(QStringLiteral("Cep"), platform::data::FieldType::String, 9);
    CDS_Cep->addColumn(QStringLiteral("Endereco"), platform::data::FieldType::String, 100);
    CDS_Cep->addColumn(QStringLiteral("Bairro"), platform::data::FieldType::String, 100);
    CDS_Cep->addColumn(QStringLiteral("Municipio"), platform::data::FieldType::String, 100);
    CDS_Cep->addColumn(QStringLiteral("Uf"), platform::data::FieldType::String, 2);
    CDS_Cep->createDataset();

    DBGrid1 = new platform::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(CDS_Cep);
    DBGrid1->setReadOnly(true);
    const std::pair<const char*, const char*> columns[] = {
        {"Cep", "CEP"}, {"Endereco", "Endereco"}, {"Bairro", "Bairro"}, {"Municipio", "Municipio"}, {"Uf", "UF"}};
    for (const auto& [field, caption] : columns)
        DBGrid1->setColumnCaption(QLatin1String(field), QLatin1String(caption));
    // Lets the form see the grid's keys first, so that Enter can accept the current row.
    DBGrid1->installEventFilter(this);

    connectGuarded(B_Localizar, &QPushButton::clicked, this, [this] { B_LocalizarClick(); });
    connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QPushButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_OKClick(); });
    // The shortcut clicks the button instead of calling the handler, so F3 and the mouse share one
    // guarded path.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, B_Localizar, &QPushButton::click);
}

void TF_CEP::createLayout()
{
    setWindowTitle(QStringLiteral("Pesquisa CEP"));
    auto* filters = new QGridLayout;
    filters->addWidget(L_UF, 0, 0);
    filters->addWidget(E_UF, 1, 0);
    filters->addWidget(L_Municipio, 0, 1);
    filters->addWidget(E_Municipio, 1, 1);
    filters->addWidget(L_Endereco, 0, 2);
    filters->addWidget(E_Endereco, 1, 2);
    filters->addWidget(L_Bairro, 0, 3);
    filters->addWidget(E_Bairro, 1, 3);
    filters->addWidget(L_Limite, 0, 4);
    auto* limit = new QHBoxLayout;
    limit->addWidget(SE_Limite);
    limit->addWidget(L_Resultados);
    filters->addLayout(limit, 1, 4);
    filters->addWidget(B_Localizar, 1, 5);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);

    auto* main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(DBGrid1, 1);
    main->addLayout(buttons);
    resize(760, 420);
}

// Treats both Enter keys on the grid as a press of OK; other events go on to the base form.
bool TF_CEP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // This call does not come through connectGuarded, so it needs a guard of its own.
            platform::ui::guard([this] { B_OKClick(); }, this);
            // Reports the key as handled, which keeps the grid from acting on it too.
            return true;
        }
    }
    return platform::ui::Form::eventFilter(watched, event);
}

// Replaces the whole record, so no field of an earlier address survives.
void TF_CEP::Inicializa() { Dados = TDadosCEP{}; }

// Looks up one postcode, keeps the first answer in Dados and stores it in the tables. Failures of
// the service and of the database are both caught here and give the same code, 9.
int TF_CEP::Consulta(const QString& pCEP)
{
    // Checks the length and the dash but not the digits: "01310-100" passes, while "01310100"
    // returns -1 and leaves Dados as it was.
    if (pCEP.size() != 9 || pCEP.at(5) != u'-')
        return -1;
    // Cleared before the call, so an empty answer returns -1 with an empty Dados.
    Inicializa();
    try {
        // The service receives the postcode without its dash: "01310-100" goes out as "01310100".
        const QString cep = QString(pCEP).remove(u'-');
        const auto servico = GetIKRVCep();
        const auto resposta = servico->ConsultaCep(ChaveAcessoCEP(IdentificacaoBanco()), cep, InformacaoSessao());
        if (resposta.empty() || !resposta[0])
            return -1;
        const lookups::cep::CepStruct& r = *resposta[0];
        Dados.CodigoMunicipio = r.cod_munic();
        Dados.CEP = comTraco(r.cep());
        Dados.Endereco = r.endereco();
        Dados.UF = r.uf();
        Dados.Municipio = r.nome_munic();
        Dados.Bairro = r.bairro();
        // Runs inside the try, so an address that cannot be stored is reported as a failure even
        // though the service found it.
        SincronizaTabelas();
        return 0;
    } catch (const std::exception& e) {
        // The caller decides from the code; the cause is kept for whoever reads the log.
        qWarning("TF_CEP.Consulta: %s", e.what());
        // Dados may already be filled when the tables fail; clearing it keeps a half-processed
        // address from the caller.
        Inicializa();
        return 9;
    }
}

// Makes sure the city and the postcode in Dados have rows, adding what is missing. Rows that
// already exist are not updated, so a changed street or district does not reach the table.
void TF_CEP::SincronizaTabelas()
{
    platform::data::Session& db = Data_Base();
    // The city and the postcode go in together: a postcode that fails takes its new city with it.
    platform::data::TransactionScope tx(db, platform::data::TransactionScope::Nested::Savepoint);
    const QVariant cidade = db.selectValue(
        kCidade, params({{QStringLiteral("uf"), Dados.UF}, {QStringLiteral("descricao"), Dados.Municipio}}));
    if (cidade.isValid() && !cidade.isNull()) {
        Dados.IDCidade = cidade.toDouble();
    } else {
        // The new number serves as both id_cidade and codigo in the insert below.
        Dados.IDCidade = db.selectValue(kProximaCidade).toDouble();
        // Stays null when the service sent no municipality code; a code that is not a number
        // throws before anything is inserted.
        QVariant ibge;
        if (!Dados.CodigoMunicipio.trimmed().isEmpty()) {
            bool ok = false;
            ibge = Dados.CodigoMunicipio.trimmed().toDouble(&ok);
            if (!ok)
                throw std::runtime_error("'" + Dados.CodigoMunicipio.toStdString() + "' is not a valid number");
        }
        db.execSql(kInsereCidade, params({{QStringLiteral("id_cidade"), Dados.IDCidade},
                                          {QStringLiteral("codigo"), Dados.IDCidade},
                                          {QStringLiteral("descricao"), Dados.Municipio},
                                          {QStringLiteral("uf"), Dados.UF},
                                          {QStringLiteral("codigo_municipio_ibge"), ibge}}));
    }
    // Looked up after the city because a new postcode row needs IDCidade.
    const QVariant cep = db.selectValue(kCep, params({{QStringLiteral("cep"), Dados.CEP}}));
    if (!cep.isValid() || cep.isNull())
        db.execSql(kInsereCep, params({{QStringLiteral("cep"), Dados.CEP},
                                       {QStringLiteral("logradouro"), Dados.Endereco},
                                       {QStringLiteral("codigo_cidade"), Dados.IDCidade},
                                       {QStringLiteral("bairro"), Dados.Bairro}}));
    // Must be the last step: an exception before it leaves the scope uncommitted.
    tx.commit();
}

int TF_CEP::Pesquisa()
{
    if (showModal() != int(platform::ui::Answer::Ok))
        return -2;
    // Accepting with an empty grid or no current row passes an empty string, which fails
    // Consulta's format check and gives -1, whereas cancelling gives -2.
    const bool escolhido = CDS_Cep->isActive() && !CDS_Cep->isEmpty() && CDS_Cep->currentRow() >= 0;
    return Consulta(escolhido ? CDS_Cep->fieldByName(QStringLiteral("Cep"))->asString() : QString());
}

void TF_CEP::B_LocalizarClick()
{
    const auto servico = GetIKRVCep();
    // The service is asked before the dataset is touched, so a failed search leaves the earlier
    // results on screen.
    const auto resposta =
        servico->ConsultaEndereco(ChaveAcessoCEP(IdentificacaoBanco()), E_Endereco->text(), E_Bairro->text(),
                                  E_Municipio->text(), E_UF->text(), SE_Limite->value(), InformacaoSessao());
    // Stops the grid from following each append; both ways out below must enable it again.
    CDS_Cep->disableControls();
    try {
        CDS_Cep->emptyDataset();
        for (std::size_t i = 0; i < resposta.size(); ++i) {
            const lookups::cep::CepStruct* r = resposta[i];
            // An empty slot in the answer is skipped and adds no row.
            if (!r)
                continue;
            CDS_Cep->append();
            // The dash is needed here because Pesquisa passes this text to Consulta, which rejects
            // a postcode without it.
            CDS_Cep->fieldByName(QStringLiteral("Cep"))->setAsString(comTraco(r->cep()));
            CDS_Cep->fieldByName(QStringLiteral("Endereco"))->setAsString(r->endereco());
            CDS_Cep->fieldByName(QStringLiteral("Bairro"))->setAsString(r->bairro());
            CDS_Cep->fieldByName(QStringLiteral("Municipio"))->setAsString(r->nome_munic());
            CDS_Cep->fieldByName(QStringLiteral("Uf"))->setAsString(r->uf());
            CDS_Cep->post();
        }
        CDS_Cep->first();
    } catch (...) {
        CDS_Cep->enableControls();
        throw;
    }
    CDS_Cep->enableControls();
    // With the focus on the grid, Enter accepts the first row at once through eventFilter.
    DBGrid1->setFocus();
}

// Closes the form with the one result that lets Pesquisa go on to Consulta.
void TF_CEP::B_OKClick() { setModalResult(int(platform::ui::Answer::Ok)); }

void TF_CEP::B_CancelaClick() { setModalResult(int(platform::ui::Answer::Cancel)); }

// The entries are labelled GravaCep, but SincronizaTabelas is the method that runs these
// statements.
platform::data::StatementList lookups::catalogue::TF_CEP()
{
    return {
        {"TF_CEP.GravaCep (city)", kCidade},
        {"TF_CEP.GravaCep (next city)", kProximaCidade},
        {"TF_CEP.GravaCep (new city)", kInsereCidade},
        {"TF_CEP.GravaCep (postcode)", kCep},
        {"TF_CEP.GravaCep (new postcode)", kInsereCep},
    };
}
