#include "ScreenOpeners.h"

#include "MainWindow.h"
#include "Statements.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTimer>

#include <utility>
#include <vector>

using platform::ui::Answer;

namespace {

// The manifest a key names: its company, day and state, to find it in the register.
constexpr const char* kManifesto = R"(SELECT CODIGO_EMPRESA, DATA, SITUACAO, NVL(TRANSBORDO_CARGA, 0) TRANSBORDO_CARGA
  FROM TORVA_VEN.ROMANEIO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// One step of the way: acts on the window in front (`step` is its place in the way) and either goes on at
// once (ScreenPath::run) or presses what opens the next screen (ScreenPath::throughModal).
using Step = std::function<void(ScreenPath& path, size_t step, QWidget& front)>;

struct Opener {
    const char* name;
    bool manifest;  // the key is a manifest's number
    const char* shows;
    std::vector<Step> steps;
};

const std::vector<Opener>& openers();

} // namespace

class ScreenPath {
public:
    ScreenPath(ScreenOpener& owner, MainWindow& main, const QSqlDatabase& db, const Opener& opener, QString key,
               bool scripted)
        : owner_(owner), main(main), db(db), opener_(opener), key(std::move(key))
    {
        if (scripted)
            script = std::make_unique<platform::ui::DialogScript>([this](const QString& message) {
                if (!quiet)
                    std::fprintf(stderr, "Answered with the safe choice: %s\n", qPrintable(message));
            });
    }

    // The step on the window in front; past the last one the screen is reached.
    void run(size_t step, QWidget* front)
    {
        if (finished_)
            return;
        if (!front)
            return fail(QStringLiteral("no window to go on from"));
        if (step == opener_.steps.size()) {
            finished_ = true;
            if (owner_.reached)
                owner_.reached(*front);
            return;
        }
        opener_.steps[step](*this, step, *front);
    }

    // `action`, on the window `front`, opens `form` modally; the steps after `step` run on it once it is
    // shown with its data. With the script that is inside its modal run; with real dialogs, from inside the
    // form's own loop.
    void throughModal(size_t step, const QString& form, QWidget& front, const std::function<void()>& action)
    {
        const auto next = [this, step, form](QWidget* shown) {
            if (finished_)
                return;
            if (!shown || shown->objectName() != form)
                return fail(QStringLiteral("%1 did not open").arg(form));
            run(step + 1, shown);
        };
        if (script) {
            const int before = script->pending();
            script->modal([next](QDialog& d) {
                next(&d);
                return 0;
            });
            QPointer<QWidget> janela(&front);
            action();
            if (finished_ || script->pending() <= before)
                return;
            // A button that closes its window (a log-in's OK) lets the next one open only once that window's
            // run has returned: the step that opened the window judges the way.
            if (!awaiting_.isEmpty() || !janela || janela->isVisible())
                return fail(QStringLiteral("%1 did not open").arg(awaiting_.isEmpty() ? form : std::exchange(awaiting_, {})));
            awaiting_ = form;
            return;
        }
        QTimer::singleShot(0, qApp, [next] { next(QApplication::activeModalWidget()); });
        action();
    }

    // The next message box on the way is answered so (a real one is the user's to answer).
    void answer(Answer a)
    {
        if (script)
            script->answer(a);
    }

    void fail(const QString& reason)
    {
        if (finished_)
            return;
        finished_ = true;
        if (owner_.failed)
            owner_.failed(reason);
    }

    ScreenOpener& owner_;
    MainWindow& main;
    const QSqlDatabase& db;
    const Opener& opener_;
    QString key;
    std::unique_ptr<platform::ui::DialogScript> script;
    bool quiet = false;

private:
    bool finished_ = false;
    QString awaiting_;  // the form a closing window's button is to open
};

namespace {

template <class T>
T* child(ScreenPath& path, QWidget& front, const char* name)
{
    T* found = front.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        path.fail(QStringLiteral("%1 has no %2").arg(front.objectName(), QString::fromLatin1(name)));
    return found;
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// ---- the steps ----

// The host's "Romaneios (não modal)": the register beside the host, shown with its list.
Step registro()
{
    return [](ScreenPath& p, size_t i, QWidget&) {
        p.main.openRomaneios(false);
        p.run(i + 1, topLevel(QStringLiteral("F_Romaneio")));
    };
}

Step fretes()
{
    return [](ScreenPath& p, size_t i, QWidget&) {
        p.main.openFretes();
        p.run(i + 1, topLevel(QStringLiteral("F_Fretes_CTRC")));
    };
}

// In the register: the manifest's company, its day as the period and its state, the search, and the
// manifest picked in the list.
Step manifesto()
{
    return [](ScreenPath& p, size_t i, QWidget& registro) {
        platform::data::Session sessao(QStringLiteral("Opener"));
        sessao.adopt(&p.db);
        platform::data::Query q(&sessao);
        q.setSqlText(QString::fromUtf8(kManifesto));
        q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(p.key.toDouble());
        q.open();
        if (q.isEmpty())
            return p.fail(QStringLiteral("there is no manifest %1").arg(p.key));
        if (q.fieldByName(QStringLiteral("TRANSBORDO_CARGA"))->asInteger() == 1)
            return p.fail(QStringLiteral("manifest %1 is a transshipment sub-manifest, which the register does not list")
                              .arg(p.key));
        const QVariant empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
        const QDate dia = q.fieldByName(QStringLiteral("DATA"))->asDate();
        const bool cancelado = q.fieldByName(QStringLiteral("SITUACAO"))->asString() == u"C";
        q.close();
        sessao.close();

        auto* empresas = child<platform::ui::DBLookupCombo>(p, registro, "combo_empresas");
        auto* de = child<platform::ui::DateEdit>(p, registro, "AdrockDateTimeEdit1");
        auto* ate = child<platform::ui::DateEdit>(p, registro, "AdrockDateTimeEdit2");
        auto* situacao = child<QRadioButton>(p, registro, cancelado ? "RB_Cancelados" : "RB_Ativos");
        auto* localiza = child<QAbstractButton>(p, registro, "B_Localiza");
        auto* lista = child<platform::ui::DataGrid>(p, registro, "grdRomaneio");
        if (!empresas || !de || !ate || !situacao || !localiza || !lista)
            return;
        if (empresas->keyValue().toDouble() != empresa.toDouble()) {
            empresas->setKeyValue(empresa);
            Q_EMIT empresas->activated(empresas->currentIndex());  // as if chosen from the list
        }
        de->setDate(dia);
        ate->setDate(dia);
        situacao->setChecked(true);
        localiza->click();
        if (!lista->dataset() || !lista->dataset()->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), p.key.toDouble()))
            return p.fail(QStringLiteral("the register does not list manifest %1").arg(p.key));
        p.run(i + 1, &registro);
    };
}

// A button of the window in front that opens `form` modally.
Step clica(const char* botao, const char* form)
{
    return [botao, form](ScreenPath& p, size_t i, QWidget& front) {
        auto* b = child<QAbstractButton>(p, front, botao);
        if (!b)
            return;
        if (!b->isEnabled())
            return p.fail(QStringLiteral("%1 of %2 is disabled").arg(QString::fromLatin1(botao), front.objectName()));
        p.throughModal(i, QString::fromLatin1(form), front, [b] { b->click(); });
    };
}

// The link of a label that opens `form` modally.
Step link(const char* rotulo, const char* form)
{
    return [rotulo, form](ScreenPath& p, size_t i, QWidget& front) {
        auto* l = child<QLabel>(p, front, rotulo);
        if (!l)
            return;
        p.throughModal(i, QString::fromLatin1(form), front, [l] { Q_EMIT l->linkActivated(QStringLiteral("#")); });
    };
}

// A page of a page control of the window in front.
Step aba(const char* paginas, const char* pagina)
{
    return [paginas, pagina](ScreenPath& p, size_t i, QWidget& front) {
        auto* t = child<QTabWidget>(p, front, paginas);
        auto* w = t ? child<QWidget>(p, front, pagina) : nullptr;
        if (!w)
            return;
        t->setCurrentWidget(w);
        p.run(i + 1, &front);
    };
}

// The answer to the question the next step asks.
Step responde(Answer a)
{
    return [a](ScreenPath& p, size_t i, QWidget& front) {
        p.answer(a);
        p.run(i + 1, &front);
    };
}

// The session user's password typed in the re-login of the window in front.
Step senha(const char* edit)
{
    return [edit](ScreenPath& p, size_t i, QWidget& front) {
        auto* e = child<QLineEdit>(p, front, edit);
        if (!e)
            return;
        e->setText(p.owner_.password);
        p.run(i + 1, &front);
    };
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Step> kDetalhe{registro(), manifesto(), clica("B_Altera", "F_Romaneio_Detalhe")};
const std::vector<Step> kMontagem =
    kDetalhe + std::vector<Step>{aba("PageControl1", "TabSheetCarga"), clica("B_MontagemCarga", "F_Romaneio_Detalhe_Pedido_Romaneio")};
const std::vector<Step> kTransbordo =
    kDetalhe + std::vector<Step>{aba("PageControl1", "TabSheetTransbordo"), clica("b_alteratransbordo", "F_Romaneio_Detalhe_Transbordo")};
const std::vector<Step> kRemocao =
    kDetalhe + std::vector<Step>{aba("PageControl1", "TabSheetCarga"), responde(Answer::Yes),
                                 clica("B_RemoverPedido", "F_Login_Romaneio")};

// The screens. A later screen is one more line.
const std::vector<Opener>& openers()
{
    static const std::vector<Opener> table{
        {"romaneio", false, "the manifest register", {registro()}},
        {"fretes", false, "the host's freight list", {fretes()}},
        {"planejamento", false, "the register's day planning", {registro(), aba("PageControl1", "TabSheetPlanejamento")}},
        {"legenda", false, "the register's colour legend", {registro(), clica("B_Legenda", "F_Romaneio_Legenda")}},
        {"detalhe", true, "the detail of manifest N", kDetalhe},
        {"cancelamento", true, "the reason asked when manifest N is cancelled",
         {registro(), manifesto(), clica("B_Exclui", "F_InformaMotivoCancelamento")}},
        {"motivo", true, "the cancellation reason of the cancelled manifest N, from its detail",
         kDetalhe + std::vector<Step>{link("LBLMotivo", "F_VisualizaMotivoCancelamentoPedido")}},
        {"login", true, "the re-login before orders are removed from manifest N", kRemocao},
        {"remocao", true, "the reason asked when orders are removed from manifest N",
         kRemocao + std::vector<Step>{senha("EDT_Senha"), clica("B_OK", "F_InformarMotivoRemocaoPedido")}},
        {"montagem", true, "the load assembly of manifest N", kMontagem},
        {"ordem", true, "the loading order of manifest N",
         kMontagem + std::vector<Step>{clica("b_ordem", "F_Romaneio_Detalhe_Ordem_Carregamento")}},
        {"itens", true, "the items of the current order on the load of manifest N",
         kMontagem + std::vector<Step>{clica("B_Itens", "F_Romaneio_Detalhe_Itens_Pedido")}},
        {"pedido", true, "the current order on the load of manifest N, in the order editor",
         kDetalhe + std::vector<Step>{aba("PageControl1", "TabSheetCarga"), clica("B_DetalhesCarga", "F_DigitacaoPedidoDetalhe")}},
        {"transbordo", true, "the editor of the current sub-manifest of manifest N", kTransbordo},
        {"montagem-transbordo", true, "the load assembly of the current sub-manifest of manifest N",
         kTransbordo + std::vector<Step>{clica("b_montagem", "F_Romaneio_Detalhe_Pedido_Transbordo")}},
        {"feriados", true, "the holidays of the load assembly of manifest N",
         kMontagem + std::vector<Step>{clica("b_Feriados", "F_Romaneio_Detalhe_Pedido_Romaneio_Feriado")}},
        {"certificados", true, "the sanitary certificates of manifest N",
         kDetalhe + std::vector<Step>{aba("PageControl1", "TabSheetCertificado")}},
        {"anexos", true, "the attached files of manifest N", kDetalhe + std::vector<Step>{aba("PageControl1", "TabSheetAnexos")}},
        {"anexo", true, "the entry of files attached to manifest N",
         kDetalhe + std::vector<Step>{aba("PageControl1", "TabSheetAnexos"), clica("SpeedButton1", "F_Romaneio_Detalhe_Anexo")}},
    };
    return table;
}

const Opener* openerNamed(const QString& name)
{
    for (const Opener& o : openers())
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

} // namespace

ScreenTarget parseScreenTarget(const QString& text, QString* error)
{
    const QString name = text.section(u':', 0, 0);
    const QString key = text.contains(u':') ? text.section(u':', 1) : QString();
    const Opener* o = openerNamed(name);
    if (!o) {
        *error = QStringLiteral("--open: no screen named \"%1\".").arg(name);
        return {};
    }
    bool numero = false;
    const double n = key.toDouble(&numero);
    if (o->manifest && (!numero || n <= 0 || n != qint64(n))) {
        *error = QStringLiteral("--open %1 takes a manifest's number: %1:N.").arg(name);
        return {};
    }
    if (!o->manifest && !key.isEmpty()) {
        *error = QStringLiteral("--open %1 takes no key.").arg(name);
        return {};
    }
    return {name, key};
}

QStringList screenHelp()
{
    QStringList out;
    for (const Opener& o : openers())
        out << QStringLiteral("%1  %2").arg(QString::fromLatin1(o.name) + (o.manifest ? QStringLiteral(":N") : QString()),
                                            QString::fromLatin1(o.shows));
    return out;
}

ScreenOpener::ScreenOpener(MainWindow& main, const QSqlDatabase& hostDb, ScreenTarget target, bool scripted)
    : path_(std::make_unique<ScreenPath>(*this, main, hostDb, *openerNamed(target.name), target.key, scripted))
{
}

ScreenOpener::~ScreenOpener() = default;

void ScreenOpener::open()
{
    // The way starts from the host's main window.
    path_->run(0, &path_->main);
}

void ScreenOpener::quiet() { path_->quiet = true; }

namespace {

QMessageBox::Icon iconOf(platform::ui::MsgKind kind)
{
    switch (kind) {
    case platform::ui::MsgKind::Information: return QMessageBox::Information;
    case platform::ui::MsgKind::Warning: return QMessageBox::Warning;
    case platform::ui::MsgKind::Error: return QMessageBox::Critical;
    case platform::ui::MsgKind::Confirmation:
    case platform::ui::MsgKind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

std::unique_ptr<QWidget> ScreenOpener::lastMessageBox() const
{
    if (!path_->script)
        return nullptr;
    const auto& shown = path_->script->shown();
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        if (it->type != platform::ui::DialogType::Message)
            continue;
        auto box = std::make_unique<QMessageBox>(iconOf(it->kind), it->caption, platform::ui::displayText(it->text),
                                                 QMessageBox::Ok);
        box->show();
        return box;
    }
    return nullptr;
}

platform::data::StatementList host::catalogue::ScreenOpeners()
{
    return {{"ScreenOpeners.manifesto", kManifesto}};
}
