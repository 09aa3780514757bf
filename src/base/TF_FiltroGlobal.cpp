/*
 * Builds a filter condition and a sort order for a list and returns the list's statement wrapped
 * with both. Filtro takes the query's parameters and field names, then shows the dialog or goes
 * straight to processaOK. The operator buttons turn the selected field and a typed value into text
 * at the end of MemoWhere; the second tab moves fields between two lists. processaOK joins
 * everything, runs it once through Query1 and stores ResultCommand only if that succeeds.
 * SQL_MAINTABLE and CONDICAO_EXTRA are read there, so they have to be set before Filtro is called.
 */
#include "base/TF_FiltroGlobal.h"

#include "base/Componentes.h"
#include "base/FiltroTexto.h"
#include "base/Statements.h"
#include "frame/Globals.h"
#include "platform/Abort.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

using platform::ui::Answer;
using platform::ui::connectGuarded;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

namespace {

// Suffix that marks a descending entry in ListFieldOrderSelect. Filtro, B_AdicionaClick and
// B_RemoveClick use it, and the pattern in processaOK spells out the same text, so the two must
// change together.
const QString kDesc = QStringLiteral(" desc");

struct Comparacao {
    const char* operador;
    const char* titulo;
    const char* dica;
};
// The row order must match the arrays comparacoes and nomes in createComponents, which pair with
// this table by index.
const Comparacao kComparacoes[] = {
    {"=", "Valor igual a", "Igual"},
    {"<>", "Diferente de", "Diferente"},
    {"<", "Menor que", "Menor"},
    {">", "Maior que", "Maior"},
    {"<=", "Menor ou igual a", "Menor ou Igual"},
    {">=", "Maior ou igual a", "Maior ou Igual"},
};

void erro(const QString& texto, QWidget* parent)
{
    platform::ui::messageBox(texto, MsgKind::Error, MsgButtons::Ok, std::nullopt, parent);
}

QString textoDoErro(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const platform::data::DatabaseError*>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

// The list's statement as a view that the filter's condition and order apply to.
QStringList envolvido(const QString& sql) { return {QStringLiteral("SELECT * FROM ( "), sql, QStringLiteral(") X")}; }

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner) : FiltroDialogo(owner, QStringLiteral("F_FiltroGlobal"))
{
    createComponents();
    createLayout();
}

void TF_FiltroGlobal::createComponents()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabCriterio = new QWidget;
    TabCriterio->setObjectName(QStringLiteral("TabCriterio"));
    TabClassificacao = new QWidget;
    TabClassificacao->setObjectName(QStringLiteral("TabClassificacao"));
    PageControl1->addTab(TabCriterio, QStringLiteral("Critério de Seleção"));
    PageControl1->addTab(TabClassificacao, QStringLiteral("Classificação"));

    ListFieldWhere = new QListWidget(TabCriterio);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere = new QPlainTextEdit(TabCriterio);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    B_Limpar = base::addPushButton(TabCriterio, QStringLiteral("B_Limpar"), QStringLiteral("&Limpar"));
    B_Restaurar = base::addPushButton(TabCriterio, QStringLiteral("B_Restaurar"), QStringLiteral("&Restaurar"));
    GroupOperadores = new QGroupBox(QStringLiteral("Operadores"), TabCriterio);
    GroupOperadores->setObjectName(QStringLiteral("GroupOperadores"));
    QPushButton** comparacoes[] = {&B_Igual, &B_Diferente, &B_Menor, &B_Maior, &B_MenorIgual, &B_MaiorIgual};
    const char* nomes[] = {"B_Igual", "B_Diferente", "B_Menor", "B_Maior", "B_MenorIgual", "B_MaiorIgual"};
    // Index i ties the three arrays together: i = 4 creates B_MenorIgual with the caption <= and
    // hands that operator to ComparacaoClick. The bound 6 is the length of all three.
    for (int i = 0; i < 6; ++i) {
        const QString operador = QString::fromLatin1(kComparacoes[i].operador);
        *comparacoes[i] = base::addPushButton(GroupOperadores, QString::fromLatin1(nomes[i]), operador,
                                              QString::fromUtf8(kComparacoes[i].dica));
        connectGuarded(*comparacoes[i], &QPushButton::clicked, this, [this, operador] { ComparacaoClick(operador); });
    }
    B_Iniciado = base::addPushButton(GroupOperadores, QStringLiteral("B_Iniciado"), QStringLiteral("Iniciado por"));
    B_Contendo = base::addPushButton(GroupOperadores, QStringLiteral("B_Contendo"), QStringLiteral("Contendo"));
    B_Finalizado =
        base::addPushButton(GroupOperadores, QStringLiteral("B_Finalizado"), QStringLiteral("Finalizado por"));
    B_Periodo = base::addPushButton(GroupOperadores, QStringLiteral("B_Periodo"), QStringLiteral("Período"));
    B_E = base::addPushButton(GroupOperadores, QStringLiteral("B_E"), QStringLiteral("E"));
    B_OU = base::addPushButton(GroupOperadores, QStringLiteral("B_OU"), QStringLiteral("OU"));
    B_AbreParenteses = base::addPushButton(GroupOperadores, QStringLiteral("B_AbreParenteses"), QStringLiteral("("),
                                           QStringLiteral("Abre Parênteses"));
    B_FechaParenteses = base::addPushButton(GroupOperadores, QStringLiteral("B_FechaParenteses"), QStringLiteral(")"),
                                            QStringLiteral("Fecha Parênteses"));

    ListFieldOrder = new QListWidget(TabClassificacao);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect = new QListWidget(TabClassificacao);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    B_Adiciona = base::addPushButton(TabClassificacao, QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona >>"));
    B_Remove = base::addPushButton(TabClassificacao, QStringLiteral("B_Remove"), QStringLiteral("<< &Remove"));
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), TabClassificacao);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));

    // Created without a session; processaOK gives it the session of the list's query before each
    // test.
    Query1 = new platform::data::Query(nullptr, this);
    Query1->setObjectName(QStringLiteral("Query1"));

    // The caption itself is the mode: ParecidoClick compares it with fixed texts, so a caption
    // changed here but not there would send its button to the contains branch.
    for (QPushButton* b : {B_Iniciado, B_Contendo, B_Finalizado})
        connectGuarded(b, &QPushButton::clicked, this, [this, b] { ParecidoClick(b->text()); });
    connectGuarded(B_Periodo, &QPushButton::clicked, this, [this] { B_PeriodoClick(); });
    connectGuarded(B_E, &QPushButton::clicked, this, [this] { Acrescenta(QStringLiteral(" AND ")); });
    connectGuarded(B_OU, &QPushButton::clicked, this, [this] { Acrescenta(QStringLiteral(" OR ")); });
    connectGuarded(B_AbreParenteses, &QPushButton::clicked, this, [this] { Acrescenta(QStringLiteral(" ( ")); });
    connectGuarded(B_FechaParenteses, &QPushButton::clicked, this, [this] { Acrescenta(QStringLiteral(" ) ")); });
    connectGuarded(B_Limpar, &QPushButton::clicked, this, [this] { B_LimparClick(); });
    connectGuarded(B_Restaurar, &QPushButton::clicked, this, [this] { B_RestaurarClick(); });
    connectGuarded(B_Adiciona, &QPushButton::clicked, this, [this] { B_AdicionaClick(); });
    connectGuarded(B_Remove, &QPushButton::clicked, this, [this] { B_RemoveClick(); });
    connectGuarded(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { B_AdicionaClick(); });
    connectGuarded(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { B_RemoveClick(); });
}

void TF_FiltroGlobal::createLayout()
{
    resize(600, 400);

    auto* ops = new QGridLayout(GroupOperadores);
    const QList<QPushButton*> botoes{B_Igual,      B_Diferente, B_Menor,          B_Maior,          B_MenorIgual,
                                     B_MaiorIgual, B_Iniciado,  B_Contendo,       B_Finalizado,     B_Periodo,
                                     B_E,          B_OU,        B_AbreParenteses, B_FechaParenteses};
    for (int i = 0; i < botoes.size(); ++i)
        ops->addWidget(botoes[i], i / 5, i % 5);

    auto* criterio = new QGridLayout(TabCriterio);
    criterio->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), TabCriterio), 0, 0);
    criterio->addWidget(new QLabel(QStringLiteral("Critério"), TabCriterio), 0, 1);
    criterio->addWidget(ListFieldWhere, 1, 0, 2, 1);
    criterio->addWidget(MemoWhere, 1, 1);
    auto* memoBotoes = new QHBoxLayout;
    memoBotoes->addWidget(B_Limpar);
    memoBotoes->addWidget(B_Restaurar);
    memoBotoes->addStretch();
    criterio->addLayout(memoBotoes, 2, 1);
    criterio->addWidget(GroupOperadores, 3, 0, 1, 2);
    criterio->setColumnStretch(1, 1);

    auto* ordem = new QGridLayout(TabClassificacao);
    ordem->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), TabClassificacao), 0, 0);
    ordem->addWidget(new QLabel(QStringLiteral("Classificar por"), TabClassificacao), 0, 2);
    ordem->addWidget(ListFieldOrder, 1, 0, 3, 1);
    ordem->addWidget(B_Adiciona, 1, 1);
    ordem->addWidget(B_Remove, 2, 1);
    ordem->addWidget(ckDesc, 3, 1);
    ordem->addWidget(ListFieldOrderSelect, 1, 2, 3, 1);

    FormLayout->addWidget(PageControl1, 1);
}

QString TF_FiltroGlobal::ordemCommaText() const
{
    QStringList itens;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        itens << ListFieldOrderSelect->item(i)->text();
    return filtro::commaText(itens);
}

// Replaces the chosen entries only. ListFieldOrder is rebuilt in Filtro, so a stored order has to
// be set before that call, or its fields would still be offered on the left.
void TF_FiltroGlobal::setOrdemCommaText(const QString& texto)
{
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(filtro::parseCommaText(texto));
}

// The criterion text and the chosen order stay in their controls between calls, so a further call
// on the same object starts from the previous filter. With Oculto, a criterion that fails its test
// leaves through the Abort thrown in processaOK and nothing is returned.
QString TF_FiltroGlobal::Filtro(platform::data::Query* MainTable, bool Oculto)
{
    MTable = MainTable;
    ParametersValues.clear();
    for (int i = 0; i < MTable->paramCount(); ++i) {
        const platform::data::Param& p = MTable->params()[i];
        ParametersValues.push_back({p.value(), p.name(), p.dataType()});
    }
    ParametersCount = int(ParametersValues.size());

    QStringList escolhidos;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        escolhidos << ListFieldOrderSelect->item(i)->text();
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    for (const QString& nome : MTable->fieldNames()) {
        ListFieldWhere->addItem(nome);
        // A field already chosen, ascending as NOME or descending as NOME desc, is not offered a
        // second time.
        if (!escolhidos.contains(nome) && !escolhidos.contains(nome + kDesc))
            ListFieldOrder->addItem(nome);
    }
    // Taken at opening, so B_RestaurarClick undoes whatever was typed or added since.
    StrWhere = MemoWhere->toPlainText();

    if (Oculto) {
        processaOK();
        return ResultCommand;
    }
    if (showModal() == int(Answer::Ok))
        return ResultCommand;
    return MTable->sqlText();
}

void TF_FiltroGlobal::processaOK()
{
    const QString memo = MemoWhere->toPlainText().trimmed();
    const QString extra = CONDICAO_EXTRA.trimmed();
    // Each part gets its own parentheses so that an OR inside one does not widen the other: the
    // memo A = 1 OR B = 2 with the extra condition C = 3 becomes (A = 1 OR B = 2) AND (C = 3).
    QString condicao;
    if (!memo.isEmpty() && !extra.isEmpty())
        condicao = u'(' + memo + QStringLiteral(") AND (") + extra + u')';
    else if (!memo.isEmpty())
        condicao = u'(' + memo + u')';
    else if (!extra.isEmpty())
        condicao = u'(' + extra + u')';
    condicao = condicao.trimmed();

    // A descending entry with a blank comes out quoted whole: the keyword goes outside the quotes.
    QString ordem = ordemCommaText().trimmed();
    // The comma text "NOME desc" would name a column called NOME desc; the replacement makes it
    // "NOME" desc. A doubled quote inside counts as part of the name, and the replacement runs
    // over each match, so several descending entries are handled.
    static const QRegularExpression descEntreAspas(QStringLiteral("\"((?:[^\"]|\"\")*?) desc\""));
    ordem.replace(descEntreAspas, QStringLiteral("\"\\1\" desc"));

    const QStringList cabeca = envolvido(SQL_MAINTABLE);
    QStringList ordenacao;
    if (!ordem.isEmpty())
        ordenacao << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral(" order by ") + ordem;

    // The test is the final statement plus 1 = 0, so that the database checks the text, the
    // columns and the order without fetching the list. With an empty condition, 1 = 0 stands alone
    // after where.
    QStringList teste = cabeca;
    teste << (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                                 : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0"));
    teste << ordenacao;
    try {
        Query1->close();
        Query1->setSession(MTable && MTable->session() ? MTable->session() : &Data_Base());
        Query1->setSql(teste);
        for (const ParametroValor& p : ParametersValues)
            if (platform::data::Param* destino = Query1->params().findParam(p.nome)) {
                destino->setDataType(p.tipo);
                destino->setValue(p.valor);
            }
        Query1->open();
        Query1->close();
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        Query1->close();
        erro(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") + textoDoErro(e),
             this);
        throw platform::Abort();
    }

    QStringList resultado = cabeca;
    if (!condicao.isEmpty())
        resultado << QStringLiteral(" where ") + condicao;
    resultado << ordenacao;
    ResultCommand = resultado.join(u'\n');
}

QString TF_FiltroGlobal::campoSelecionado() const
{
    // A list can have a current item that is not selected; that counts as no field, and callers
    // get an empty string.
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Chooses the written form by the column's type: text goes through apostrofado, a date becomes the
// expression built by filtro::toDate, and other types, like a name the query does not know, keep
// the typed text. MTable is set by Filtro.
QString TF_FiltroGlobal::valorParaCampo(const QString& campo, const QString& valor)
{
    const platform::data::Field* f = MTable ? MTable->findField(campo) : nullptr;
    if (!f)
        return valor;
    if (f->dataType() == platform::data::FieldType::String)
        return filtro::apostrofado(valor);
    if (platform::data::isDateTimeType(f->dataType())) {
        const QDate data = filtro::leData(valor);
        if (!data.isValid()) {
            erro(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), this);
            throw platform::Abort();
        }
        return filtro::toDate(data);
    }
    return valor;
}

// Example: with the numeric field VALOR selected and 10 typed, the >= button appends "VALOR" >=
// 10. The double quotes keep names with blanks or mixed case intact.
void TF_FiltroGlobal::ComparacaoClick(const QString& operador)
{
    QString titulo;
    for (const Comparacao& c : kComparacoes)
        if (operador == QLatin1String(c.operador))
            titulo = QString::fromUtf8(c.titulo);
    // Cancel and an empty answer both become an empty string, and neither adds anything. The value
    // is asked before the field is checked, so the message about a missing field comes after the
    // box.
    const QString valor = platform::ui::inputBox(titulo, titulo, {}, this).value_or(QString());
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        erro(QStringLiteral("Selecione um campo disponível!"), this);
        return;
    }
    if (valor.isEmpty())
        return;
    Acrescenta(QStringLiteral(" \"") + campo + QStringLiteral("\" ") + operador + u' ' + valorParaCampo(campo, valor));
}

// The typed text ab becomes the pattern ab%, %ab or %ab%, depending on the button. The pattern is
// written as text whatever the column's type, so it does not pass through valorParaCampo.
void TF_FiltroGlobal::ParecidoClick(const QString& modo)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty())
        throw std::runtime_error("Nenhum campo foi selecionado !");
    const QString valor = platform::ui::inputBox(modo, modo, {}, this).value_or(QString());
    if (valor.isEmpty())
        return;
    QString padrao = valor.trimmed();
    if (modo == QLatin1String("Iniciado por"))
        padrao += u'%';
    else if (modo == QLatin1String("Finalizado por"))
        padrao.prepend(u'%');
    else
        padrao = u'%' + padrao + u'%';
    Acrescenta(QStringLiteral(" \"") + campo + QStringLiteral("\" like ") + filtro::apostrofado(padrao));
}

// Both limits are asked and converted before the memo changes, so an invalid date in either leaves
// it untouched. SQL's BETWEEN includes both limits: 1 and 9 also match rows holding 1 or 9.
void TF_FiltroGlobal::B_PeriodoClick()
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        erro(QStringLiteral("Selecione um campo disponível!"), this);
        return;
    }
    const QString inicial = valorParaCampo(
        campo, platform::ui::inputBox(QStringLiteral("Valor Inicial"), QStringLiteral("Valor Inicial"), {}, this)
                   .value_or(QString()));
    const QString final_ = valorParaCampo(
        campo, platform::ui::inputBox(QStringLiteral("Valor Final"), QStringLiteral("Valor Final"), {}, this)
                   .value_or(QString()));
    Acrescenta(QStringLiteral(" \"") + campo + QStringLiteral("\" BETWEEN ") + inicial + QStringLiteral(" AND ")
               + final_);
}

// Adds at the end of the memo, wherever the cursor stands; setPlainText also drops the memo's undo
// history.
void TF_FiltroGlobal::Acrescenta(const QString& texto) { MemoWhere->setPlainText(MemoWhere->toPlainText() + texto); }

void TF_FiltroGlobal::B_LimparClick() { MemoWhere->clear(); }

void TF_FiltroGlobal::B_RestaurarClick() { MemoWhere->setPlainText(StrWhere); }

void TF_FiltroGlobal::B_AdicionaClick()
{
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item || !item->isSelected())
        return;
    // Copied first because the item is deleted on the next line. takeItem hands the item over to
    // the caller, hence the delete.
    const QString nome = item->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    // With ckDesc ticked, NOME is stored as NOME desc. The entry goes to the end of the list and
    // so sorts last.
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? nome + kDesc : nome);
}

void TF_FiltroGlobal::B_RemoveClick()
{
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected())
        return;
    // The suffix is cut off so that the field returns under its plain name: NOME desc goes back as
    // NOME. ListFieldOrder is a sorted list and puts it in its place.
    QString nome = item->text();
    if (nome.endsWith(kDesc))
        nome.chop(kDesc.size());
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(nome);
}

platform::data::StatementList base::catalogue::TF_FiltroGlobal()
{
    // Gives the catalogue a sample with the shape that processaOK tests. The wrapper comes from
    // the same envolvido, but the where line is written out here and has to follow changes made
    // there.
    return {{"TF_FiltroGlobal.processaOK (around a list's statement)",
             (envolvido(QString::fromUtf8(kAmostra)) << QStringLiteral(" where (CODIGO_EMPRESA = 1) and 1 = 0"))
                 .join(u'\n')}};
}
