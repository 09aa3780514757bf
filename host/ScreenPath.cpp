#include "ScreenPath.h"

#include "MainWindow.h"
#include "ScreenOpeners.h"
#include "Statements.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTabWidget>

#include <cstdio>
#include <exception>
#include <utility>

using platform::ui::Answer;

namespace {

// The manifest a key names: its company, day and state, to find it in the register.
constexpr const char* kManifesto = R"(SELECT CODIGO_EMPRESA, DATA, SITUACAO, NVL(TRANSBORDO_CARGA, 0) TRANSBORDO_CARGA
  FROM TORVA_VEN.ROMANEIO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

const char* answerName(Answer a)
{
    switch (a) {
    case Answer::Ok: return "OK";
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::None: break;
    }
    return "nothing";
}

} // namespace

ScreenPath::ScreenPath(ScreenOpener& owner, MainWindow& main, const QSqlDatabase& db, std::vector<Step> steps,
                       QString key, bool scripted)
    : owner_(owner), main(main), db(db), key(std::move(key)), steps_(std::move(steps))
{
    if (scripted) {
        script = std::make_unique<platform::ui::DialogScript>([this](const QString& message) {
            if (!quiet)
                std::fprintf(stderr, "Answered with the safe choice: %s\n", qPrintable(message));
        });
        // What every box on the way said, so that whoever runs the host sees what it was asked and told.
        script->witness([this](const platform::ui::ShownDialog& box, Answer a) {
            if (!quiet)
                std::fprintf(stderr, "Answered %s to the message box \"%s\" (caption \"%s\")\n", answerName(a),
                             qPrintable(platform::ui::displayText(box.text)), qPrintable(box.caption));
        });
    }
}

ScreenPath::~ScreenPath() = default;

void ScreenPath::run(size_t step, QWidget* front)
{
    if (finished_)
        return;
    if (!front)
        return fail(QStringLiteral("no window to go on from"));
    if (step == steps_.size()) {
        finished_ = true;
        if (owner_.reached)
            owner_.reached(*front);
        return;
    }
    // A step's query that fails (a damaged file) ends the way with its text, as any refusal does.
    try {
        steps_[step](*this, step, *front);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
}

namespace {

bool isForm(const QWidget* shown, const QString& form)
{
    return shown && (shown->objectName() == form || QLatin1String(shown->metaObject()->className()) == form);
}

// Calls back once `form` is the modal window in front and shown: looked at after each window of the
// application shows or hides (a question the form asks while it opens comes in front of it, then goes).
class ModalWatch : public QObject {
public:
    ModalWatch(QString form, std::function<void(QWidget*)> found) : form_(std::move(form)), found_(std::move(found))
    {
        qApp->installEventFilter(this);
    }
    ~ModalWatch() override { qApp->removeEventFilter(this); }
    bool watching() const { return !done_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType()
            && static_cast<QWidget*>(o)->isWindow())
            // After the event: a window is the modal one only once its show is through.
            QMetaObject::invokeMethod(this, &ModalWatch::look, Qt::QueuedConnection);
        return false;
    }

private:
    void look()
    {
        QWidget* front = QApplication::activeModalWidget();
        if (done_ || !isForm(front, form_) || !front->isVisible())
            return;
        done_ = true;
        qApp->removeEventFilter(this);
        found_(front);
    }

    QString form_;
    std::function<void(QWidget*)> found_;
    bool done_ = false;
};

} // namespace

void ScreenPath::throughModal(size_t step, const QString& form, QWidget& front, const std::function<void()>& action)
{
    const auto next = [this, step, form](QWidget* shown) {
        if (finished_)
            return;
        if (!isForm(shown, form))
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
            return fail(
                QStringLiteral("%1 did not open").arg(awaiting_.isEmpty() ? form : std::exchange(awaiting_, {})));
        awaiting_ = form;
        return;
    }
    // A form may run events before it shows (its queries, a progress box, a question for the user), so the way
    // goes on once the form is the modal window in front, not at the first event.
    ModalWatch watch(form, next);
    action();
    // The form's run is over, or it never opened.
    if (watch.watching())
        fail(QStringLiteral("%1 did not open").arg(form));
}

void ScreenPath::answer(Answer a)
{
    if (script)
        script->answer(a);
}

void ScreenPath::fail(const QString& reason)
{
    if (finished_)
        return;
    finished_ = true;
    if (owner_.failed)
        owner_.failed(reason);
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

namespace screensteps {

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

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

// The manifest's company, its day as the period and its state, the search, and the manifest picked in the
// list.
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
            return p.fail(
                QStringLiteral("manifest %1 is a transshipment sub-manifest, which the register does not list")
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
            Q_EMIT empresas->activated(empresas->currentIndex()); // as if chosen from the list
        }
        de->setDate(dia);
        ate->setDate(dia);
        situacao->setChecked(true);
        localiza->click();
        if (!lista->dataset() || !lista->dataset()->isActive()) {
            // The register has told of its failed search in its error window: that is the cause.
            const QString told = p.owner_.lastMessage();
            return p.fail(told.isEmpty() ? QStringLiteral("the register's search failed") : told);
        }
        if (!lista->dataset()->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), p.key.toDouble()))
            return p.fail(QStringLiteral("the register does not list manifest %1").arg(p.key));
        p.run(i + 1, &registro);
    };
}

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

Step link(const char* rotulo, const char* form)
{
    return [rotulo, form](ScreenPath& p, size_t i, QWidget& front) {
        auto* l = child<QLabel>(p, front, rotulo);
        if (!l)
            return;
        p.throughModal(i, QString::fromLatin1(form), front, [l] { Q_EMIT l->linkActivated(QStringLiteral("#")); });
    };
}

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

Step responde(Answer a)
{
    return [a](ScreenPath& p, size_t i, QWidget& front) {
        p.answer(a);
        p.run(i + 1, &front);
    };
}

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

} // namespace screensteps

platform::data::StatementList host::catalogue::ScreenPath() { return {{"ScreenPath.manifesto", kManifesto}}; }
