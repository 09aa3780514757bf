/*
 * Maps each screen name of --open to the steps that lead there, and runs them. parseScreenTarget
 * checks the typed text against the table; a ScreenOpener built from its result looks the name up
 * again and hands a copy of the steps to a ScreenPath, which does the walking and owns the script.
 * Once the script has answered something, lastMessage and lastMessageBox read its record to tell
 * why a way was refused.
 */
#include "ScreenOpeners.h"

#include "MainWindow.h"
#include "platform/ui/DialogScript.h"

#include <QMessageBox>

#include <utility>
#include <vector>

using platform::ui::Answer;

namespace {

using namespace screensteps;

struct Opener {
    const char* name;
    bool manifest; // the key is a manifest's number
    const char* shows;
    std::vector<Step> steps;
};

// The common beginnings of the longer ways. Constants of one file are initialised from top to
// bottom, so kDetalhe has to stay above the three that extend it.
const std::vector<Step> kDetalhe{registro(), manifesto(), clica("B_Altera", "F_Romaneio_Detalhe")};
const std::vector<Step> kMontagem = kDetalhe
                                    + std::vector<Step>{aba("PageControl1", "TabSheetCarga"),
                                                        clica("B_MontagemCarga", "F_Romaneio_Detalhe_Pedido_Romaneio")};
const std::vector<Step> kTransbordo = kDetalhe
                                      + std::vector<Step>{aba("PageControl1", "TabSheetTransbordo"),
                                                          clica("b_alteratransbordo", "F_Romaneio_Detalhe_Transbordo")};
// The answer comes before the click because the question is asked while the click is still
// running; a later step would be too late to answer it.
const std::vector<Step> kRemocao = kDetalhe
                                   + std::vector<Step>{aba("PageControl1", "TabSheetCarga"), responde(Answer::Yes),
                                                       clica("B_RemoverPedido", "F_Login_Romaneio")};

// The screens. A later screen is one more line.
const std::vector<Opener>& openers()
{
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
    // The order of the rows is the order of the help.
    static const std::vector<Opener> table{
        {"romaneio", false, "the manifest register", {registro()}},
        {"fretes", false, "the host's freight list", {fretes()}},
        {"planejamento",
         false,
         "the register's day planning",
         {registro(), aba("PageControl1", "TabSheetPlanejamento")}},
        {"legenda", false, "the register's colour legend", {registro(), clica("B_Legenda", "F_Romaneio_Legenda")}},
        {"detalhe", true, "the detail of manifest N", kDetalhe},
        {"cancelamento",
         true,
         "the reason asked when manifest N is cancelled",
         {registro(), manifesto(), clica("B_Exclui", "F_InformaMotivoCancelamento")}},
        {"motivo", true, "the cancellation reason of the cancelled manifest N, from its detail",
         kDetalhe + std::vector<Step>{screensteps::link("LBLMotivo", "F_VisualizaMotivoCancelamentoPedido")}},
        {"login", true, "the re-login before orders are removed from manifest N", kRemocao},
        {"remocao", true, "the reason asked when orders are removed from manifest N",
         kRemocao + std::vector<Step>{senha("EDT_Senha"), clica("B_OK", "F_InformarMotivoRemocaoPedido")}},
        {"montagem", true, "the load assembly of manifest N", kMontagem},
        {"ordem", true, "the loading order of manifest N",
         kMontagem + std::vector<Step>{clica("b_ordem", "F_Romaneio_Detalhe_Ordem_Carregamento")}},
        {"itens", true, "the items of the current order on the load of manifest N",
         kMontagem + std::vector<Step>{clica("B_Itens", "F_Romaneio_Detalhe_Itens_Pedido")}},
        {"pedido", true, "the current order on the load of manifest N, in the order editor",
         kDetalhe
             + std::vector<Step>{aba("PageControl1", "TabSheetCarga"),
                                 clica("B_DetalhesCarga", "F_DigitacaoPedidoDetalhe")}},
        {"transbordo", true, "the editor of the current sub-manifest of manifest N", kTransbordo},
        {"montagem-transbordo", true, "the load assembly of the current sub-manifest of manifest N",
         kTransbordo + std::vector<Step>{clica("b_montagem", "F_Romaneio_Detalhe_Pedido_Transbordo")}},
        {"feriados", true, "the holidays of the load assembly of manifest N",
         kMontagem + std::vector<Step>{clica("b_Feriados", "F_Romaneio_Detalhe_Pedido_Romaneio_Feriado")}},
        {"certificados", true, "the sanitary certificates of manifest N",
         kDetalhe + std::vector<Step>{aba("PageControl1", "TabSheetCertificado")}},
        {"anexos", true, "the attached files of manifest N",
         kDetalhe + std::vector<Step>{aba("PageControl1", "TabSheetAnexos")}},
        {"anexo", true, "the entry of files attached to manifest N",
         kDetalhe
             + std::vector<Step>{aba("PageControl1", "TabSheetAnexos"),
                                 clica("SpeedButton1", "F_Romaneio_Detalhe_Anexo")}},
    };
    return table;
}

// Exact match, case included. The result points into the static table, so the caller must not
// delete it; null means no such name.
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
    // Splits at the first colon: "detalhe:1001" gives "detalhe" and "1001", and further colons
    // stay in the key. Both "detalhe" and "detalhe:" give an empty key.
    const QString name = text.section(u':', 0, 0);
    const QString key = text.contains(u':') ? text.section(u':', 1) : QString();
    const Opener* o = openerNamed(name);
    if (!o) {
        *error = QStringLiteral("--open: no screen named \"%1\".").arg(name);
        return {};
    }
    bool numero = false;
    const double n = key.toDouble(&numero);
    // Takes positive whole numbers only: "1001" passes, while "0", "-5", "10.5", "abc" and an
    // empty key are refused. "1e3" passes too, being read as 1000.
    if (o->manifest && (!numero || n <= 0 || n != qint64(n))) {
        *error = QStringLiteral("--open %1 takes a manifest's number: %1:N.").arg(name);
        return {};
    }
    // "fretes:5" is refused, but "fretes:" passes because its key is empty.
    if (!o->manifest && !key.isEmpty()) {
        *error = QStringLiteral("--open %1 takes no key.").arg(name);
        return {};
    }
    // The key goes on as typed; the manifesto step converts it to a number again. On success
    // *error is left untouched.
    return {name, key};
}

QStringList screenHelp()
{
    QStringList out;
    // Gives lines such as "detalhe:N  the detail of manifest N" and "fretes  the host's freight
    // list".
    for (const Opener& o : openers())
        out << QStringLiteral("%1  %2").arg(QString::fromLatin1(o.name)
                                                + (o.manifest ? QStringLiteral(":N") : QString()),
                                            QString::fromLatin1(o.shows));
    return out;
}

std::vector<Step> screenSteps(const QString& name)
{
    const Opener* o = openerNamed(name);
    // Returns a copy, so a caller can append steps to it without changing the table.
    return o ? o->steps : std::vector<Step>{};
}

// target.name must name a row of the table, as it does after a successful parseScreenTarget; the
// empty target returned with an error must not come here. The path keeps references to main and
// hostDb, so both have to outlive this object.
ScreenOpener::ScreenOpener(MainWindow& main, const QSqlDatabase& hostDb, ScreenTarget target, bool scripted)
    : path_(std::make_unique<ScreenPath>(*this, main, hostDb, openerNamed(target.name)->steps, target.key, scripted))
{}

// No lookup here: the steps need not belong to any named screen. The same lifetimes apply to main
// and hostDb.
ScreenOpener::ScreenOpener(MainWindow& main, const QSqlDatabase& hostDb, std::vector<Step> steps, QString key,
                           bool scripted)
    : path_(std::make_unique<ScreenPath>(*this, main, hostDb, std::move(steps), std::move(key), scripted))
{}

ScreenOpener::~ScreenOpener() = default;

// Set reached, failed and password before this call, since the first step runs inside it and may
// carry the way to its end. An opener serves for one way: after the path has ended, reached or
// failed, run returns at once.
void ScreenOpener::open()
{
    // The way starts from the host's main window.
    path_->run(0, &path_->main);
}

// Silences only the lines on stderr. The script's callbacks test the flag at each box, so it takes
// effect in the middle of a way, and it does no harm when there is no script.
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
    // Reached only by a value that has no case above.
    return QMessageBox::NoIcon;
}

} // namespace

namespace {

// The module's error window, which tells of a refusal as a message box does.
bool isErrorWindow(const platform::ui::ShownDialog& shown)
{
    // For this window the text field is compared as an identifier; the words of the error are in
    // content, which is why textOf reads the one or the other.
    return shown.type == platform::ui::DialogType::Modal && shown.text == QLatin1String("TF_Erro");
}

// Null without a script, as with real dialogs, or when no message has been shown yet. Otherwise it
// points into the script's own record, so use it at once and do not keep it.
const platform::ui::ShownDialog* lastMessageOf(const platform::ui::DialogScript* script)
{
    if (!script)
        return nullptr;
    const auto& shown = script->shown();
    // Searches from the newest entry back and passes over other modal windows: after a warning and
    // then an ordinary form, the warning is still the result.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if (it->type == platform::ui::DialogType::Message || isErrorWindow(*it))
            return &*it;
    return nullptr;
}

QString textOf(const platform::ui::ShownDialog& box)
{
    // displayText is also what the path's stderr lines use, so a box reads the same in both
    // places.
    return isErrorWindow(box) ? box.content : platform::ui::displayText(box.text);
}

} // namespace

std::unique_ptr<QWidget> ScreenOpener::lastMessageBox() const
{
    const platform::ui::ShownDialog* last = lastMessageOf(path_->script.get());
    if (!last)
        return nullptr;
    // An error window is always shown as critical, whatever kind its entry carries.
    const QMessageBox::Icon icon = isErrorWindow(*last) ? QMessageBox::Critical : iconOf(last->kind);
    auto box = std::make_unique<QMessageBox>(icon, last->caption, textOf(*last), QMessageBox::Ok);
    // Shown without a loop of its own, so the call returns while the box is on screen. It has no
    // parent: the caller owns it, and destroying it takes it off the screen.
    box->show();
    return box;
}

QString ScreenOpener::lastMessage() const
{
    const platform::ui::ShownDialog* last = lastMessageOf(path_->script.get());
    // The manifesto step uses this text as the reason when the register's search fails, and falls
    // back to a general one when it is empty.
    return last ? textOf(*last) : QString();
}
