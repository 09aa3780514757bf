/*
 * Builds the steps of which a way to a screen is made. Each factory only stores its arguments in a
 * lambda; the work happens when the way calls it with the path, the step's index and the window in
 * front. A step drives that window's controls as a user would, then goes on with p.run(i + 1, ...)
 * or hands its trigger to p.throughModal. Later steps thus run inside the earlier ones, whose
 * windows and locals are still there. A step that returns without going on ends the way, with
 * p.fail giving the reason where the step itself finds one.
 */
#include "GallerySteps.h"

#include "approvals/TF_LiberacaoPreco.h"
#include "approvals/TF_Solicita_Alteracao_Limite_Credito.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/RadioGroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace gallery::steps {

using screensteps::child;

namespace {

// An order's number and company, to search it in the list as a user does.
constexpr const char* kPedido = R"(SELECT NUMERO_PEDIDO, CODIGO_EMPRESA
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// Both values are positions in the list's combo boxes, so they must follow if the entries there
// are reordered.
constexpr int kNumeroPedido = 0;  // the list's search field "Número Pedido"
constexpr int kPersonalizado = 6; // the list's period "Personalizado"

// Shows the window and makes it the active one, then lets Qt handle the events this posted, so
// that the next step finds it set up.
void ativa(QWidget& janela)
{
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    QCoreApplication::processEvents();
}

// The list on the company of the order `seq`, its number typed in the search box (searched by number).
QLineEdit* buscaPorNumero(ScreenPath& p, QWidget& lista, int seq)
{
    // The list is searched by order number, but steps name an order by its sequence, so the number
    // and company are looked up first. Both are held as values before the query and the session
    // close.
    platform::data::Session sessao(QStringLiteral("Gallery"));
    sessao.adopt(&p.db);
    platform::data::Query q(&sessao);
    q.setSqlText(QString::fromUtf8(kPedido));
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsInteger(seq);
    q.open();
    // An unknown sequence is reported here by its number, instead of showing up later as an empty
    // list.
    if (q.isEmpty()) {
        p.fail(QStringLiteral("there is no order %1").arg(seq));
        return nullptr;
    }
    const QString numero = q.fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString();
    const QVariant empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
    q.close();
    sessao.close();

    auto* empresas = child<platform::ui::DBLookupCombo>(p, lista, "ComboEmpresa");
    auto* campo = child<QComboBox>(p, lista, "ComboCampo");
    auto* busca = child<QLineEdit>(p, lista, "Word_Search");
    if (!empresas || !campo || !busca)
        return nullptr;
    // Left alone when the list is already on the order's company. The keys are compared as
    // integers, so a difference in the variants' types does not count as a change.
    if (empresas->keyValue().toInt() != empresa.toInt()) {
        empresas->setKeyValue(empresa);
        Q_EMIT empresas->activated(empresas->currentIndex()); // as if chosen from the list
    }
    campo->setCurrentIndex(kNumeroPedido);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so a handler
    // connected to it would miss the change without this.
    Q_EMIT campo->activated(kNumeroPedido);
    busca->setFocus();
    // keyClicks adds to what the box holds: with 12 left in it, typing 345 would search for 12345.
    busca->clear();
    QTest::keyClicks(busca, numero);
    // The number is typed but not yet searched. The caller decides how: pedido clicks the search
    // button, editaPedido presses Return.
    return busca;
}

} // namespace

// Starts from the order list, whatever window was in front. The size is set before showing, so the
// list is first laid out at 1280 x 720. The form outlives the step and is released in
// freeGalleryForms.
Step pedidos()
{
    return [](ScreenPath& p, size_t i, QWidget&) {
        TF_DigitacaoPedido& lista = *F_DigitacaoPedido.create();
        lista.resize(1280, 720);
        ativa(lista);
        p.run(i + 1, &lista);
    };
}

Step liberacoes()
{
    return [](ScreenPath& p, size_t i, QWidget&) {
        TF_LiberacaoPreco& lista = *F_LiberacaoPreco.create(nullptr);
        ativa(lista);
        p.run(i + 1, &lista);
    };
}

Step solicitacoes()
{
    return [](ScreenPath& p, size_t i, QWidget&) {
        TF_Solicita_Alteracao_Limite_Credito& lista = *F_Solicita_Alteracao_Limite_Credito.create();
        ativa(lista);
        p.run(i + 1, &lista);
    };
}

// Moves the list in front to another company.
Step empresa(int codigo)
{
    return [codigo](ScreenPath& p, size_t i, QWidget& lista) {
        auto* empresas = child<platform::ui::DBLookupCombo>(p, lista, "ComboEmpresa");
        if (!empresas)
            return;
        empresas->setKeyValue(codigo);
        // Reading the key back tells whether the combo took it; if not, the way fails before the
        // list is told of any choice.
        if (empresas->keyValue().toInt() != codigo)
            return p.fail(QStringLiteral("the list offers no company %1").arg(codigo));
        Q_EMIT empresas->activated(empresas->currentIndex()); // as if chosen from the list
        p.run(i + 1, &lista);
    };
}

// Starts the list's period seven days earlier. The custom period is chosen first, and the shift
// counts from the date the field then shows: 15 March becomes 8 March.
Step semana()
{
    return [](ScreenPath& p, size_t i, QWidget& lista) {
        auto* periodo = child<QComboBox>(p, lista, "ComboPeriodo");
        auto* de = child<platform::ui::DateEdit>(p, lista, "Data");
        auto* localiza = child<QAbstractButton>(p, lista, "B_Localiza");
        if (!periodo || !de || !localiza)
            return;
        periodo->setCurrentIndex(kPersonalizado);
        Q_EMIT periodo->activated(kPersonalizado);
        de->setDate(de->date().addDays(-7));
        localiza->click();
        p.run(i + 1, &lista);
    };
}

// Types a search text without running the search, so a later step has to start it. campo is the
// position of the search field in ComboCampo.
Step busca(int campo, const QString& texto)
{
    return [campo, texto](ScreenPath& p, size_t i, QWidget& lista) {
        auto* campos = child<QComboBox>(p, lista, "ComboCampo");
        auto* caixa = child<QLineEdit>(p, lista, "Word_Search");
        if (!campos || !caixa)
            return;
        campos->setCurrentIndex(campo);
        Q_EMIT campos->activated(campo); // as if chosen from the list
        caixa->setFocus();
        caixa->clear();
        QTest::keyClicks(caixa, texto);
        p.run(i + 1, &lista);
    };
}

Step pedido(int seq)
{
    return [seq](ScreenPath& p, size_t i, QWidget& lista) {
        auto* localiza = child<QAbstractButton>(p, lista, "B_Localiza");
        if (!localiza || !buscaPorNumero(p, lista, seq))
            return;
        localiza->click();
        // Finding the row by sequence, not by the number searched for, makes sure it is this
        // order, and leaves the dataset on it for the next step.
        auto* pedidos = lista.findChild<platform::data::Dataset*>(QStringLiteral("MainTable"));
        if (!pedidos || !pedidos->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), seq))
            return p.fail(QStringLiteral("the list does not show order %1").arg(seq));
        p.run(i + 1, &lista);
    };
}

Step editaPedido(int seq)
{
    return [seq](ScreenPath& p, size_t i, QWidget& lista) {
        QLineEdit* busca = buscaPorNumero(p, lista, seq);
        if (!busca)
            return;
        // The key press that opens the detail form is passed on, not made here, and p.run is not
        // called: a modal run blocks until its form closes, so the following steps have to go on
        // inside it.
        p.throughModal(i, QStringLiteral("F_DigitacaoPedidoDetalhe"), lista,
                       [busca] { QTest::keyClick(busca, Qt::Key_Return); });
    };
}

// Types into a control and then presses a key that opens the modal form named by form. With an
// empty text only the key is sent. The step keeps the bare pointers controle and form, so here, as
// in the factories below, such names must outlive the step, as string literals do.
Step tecla(const char* controle, const QString& texto, Qt::Key key, const char* form)
{
    return [controle, texto, key, form](ScreenPath& p, size_t i, QWidget& front) {
        QWidget* alvo = child<QWidget>(p, front, controle);
        if (!alvo)
            return;
        alvo->setFocus();
        QTest::keyClicks(alvo, texto);
        p.throughModal(i, QString::fromLatin1(form), front, [alvo, key] { QTest::keyClick(alvo, key); });
    };
}

Step aperta(const char* botao)
{
    return [botao](ScreenPath& p, size_t i, QWidget& front) {
        auto* b = child<QAbstractButton>(p, front, botao);
        if (!b)
            return;
        // click() does nothing on a disabled button, so without this test the way would go on as
        // if it had been pressed.
        if (!b->isEnabled())
            return p.fail(QStringLiteral("%1 of %2 is disabled").arg(QString::fromLatin1(botao), front.objectName()));
        b->click();
        p.run(i + 1, &front);
    };
}

// Presses a button that opens a search dialog and picks the row where coluna holds valor.
Step escolhe(const char* botao, const char* coluna, const QVariant& valor)
{
    return [botao, coluna, valor](ScreenPath& p, size_t i, QWidget& front) {
        auto* b = child<QAbstractButton>(p, front, botao);
        if (!b || !p.script)
            return;
        // Shared, because the handler is stored in the script and could outlive this call; a
        // reference to a local could then dangle.
        const auto escolheu = std::make_shared<bool>(false);
        // Registered before the click, since the dialog runs inside it. Without the dataset, the
        // button or the row, the handler returns 0 and leaves the flag false.
        p.script->modal([coluna, valor, escolheu](QDialog& d) {
            auto* linhas = d.findChild<platform::data::Dataset*>(QStringLiteral("Query"));
            auto* ok = d.findChild<QAbstractButton*>(QStringLiteral("B_OK"));
            if (!linhas || !ok || !linhas->locate(QString::fromLatin1(coluna), valor))
                return 0;
            *escolheu = true;
            ok->click();
            return int(platform::ui::Answer::Ok);
        });
        b->click();
        // Also catches a button that opened no dialog at all, as the handler then never ran.
        if (!*escolheu)
            return p.fail(QStringLiteral("the search of %1 offered no row of %2 %3")
                              .arg(QString::fromLatin1(botao), QString::fromLatin1(coluna), valor.toString()));
        p.run(i + 1, &front);
    };
}

// Clicks the first row whose cell in campo shows exactly texto; further matches are ignored.
Step clicaLinha(const char* grade, const char* campo, const QString& texto)
{
    return [grade, campo, texto](ScreenPath& p, size_t i, QWidget& front) {
        auto* g = child<platform::ui::DataGrid>(p, front, grade);
        if (!g)
            return;
        for (int row = 0; row < g->rowCountInView(); ++row) {
            if (g->cellText(row, QString::fromLatin1(campo)) != texto)
                continue;
            // The click goes to the row's first column, whichever column matched. visualRect gives
            // viewport coordinates, so the viewport and not the grid receives it.
            const QRect celula = g->visualRect(g->model()->index(row, 0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
            return p.run(i + 1, &front);
        }
        p.fail(QStringLiteral("%1 shows no row of %2 %3")
                   .arg(QString::fromLatin1(grade), QString::fromLatin1(campo), texto));
    };
}

Step opcao(const char* grupo, int indice)
{
    return [grupo, indice](ScreenPath& p, size_t i, QWidget& front) {
        auto* g = child<platform::ui::RadioGroup>(p, front, grupo);
        if (!g)
            return;
        // indice counts the group's buttons from 0 in child order: with three of them, 2 is the
        // last and 3 fails.
        const QList<QAbstractButton*> botoes = g->findChildren<QAbstractButton*>();
        if (indice >= botoes.size())
            return p.fail(QStringLiteral("%1 has no choice %2").arg(QString::fromLatin1(grupo)).arg(indice));
        botoes.at(indice)->click();
        p.run(i + 1, &front);
    };
}

Step digita(const char* campo, const QString& texto)
{
    return [campo, texto](ScreenPath& p, size_t i, QWidget& front) {
        auto* w = child<QWidget>(p, front, campo);
        if (!w)
            return;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier); // what it held is typed over
        QTest::keyClicks(w, texto);
        // Leaving the field lets it finish the edit, as it does when a user tabs away, before the
        // next step runs.
        w->clearFocus();
        p.run(i + 1, &front);
    };
}

// Opens a modal form by calling acao on the window in front, passed to throughModal just as the
// key presses above are.
Step chama(const char* form, std::function<void(QWidget& front)> acao)
{
    return [form, acao](ScreenPath& p, size_t i, QWidget& front) {
        p.throughModal(i, QString::fromLatin1(form), front, [acao, &front] { acao(front); });
    };
}

// Changes the demo data on the way's own database, for the steps after it. The window in front is
// not refreshed, so what it has already read stays on show.
Step ajusta(const char* sql)
{
    return [sql](ScreenPath& p, size_t i, QWidget& front) {
        platform::data::Session sessao(QStringLiteral("Gallery"));
        sessao.adopt(&p.db);
        sessao.execSql(QString::fromUtf8(sql));
        sessao.close();
        p.run(i + 1, &front);
    };
}

} // namespace gallery::steps

namespace gallery {

// Releases the lists that pedidos, liberacoes and solicitacoes create. Call it only when no way is
// running, because their steps hold references to these forms.
void freeGalleryForms()
{
    F_DigitacaoPedido.free();
    F_LiberacaoPreco.free();
    F_Solicita_Alteracao_Limite_Credito.free();
}

} // namespace gallery
