/*
 * Lets the user build a criterion as rows of connector, field, operator and values, and applies it
 * to a list's query. The rows live in the in-memory Q_Criterio; copiaCriterios and
 * devolveCriterios exchange them with another dataset. Filtro stores the query, its SQL lines and
 * its parameters and opens the dialog, so it has to run before filtra. filtra has escreveCriterios
 * write the rows as WHERE lines with bound values, tries the result on QryTeste, and only then
 * rewrites and reopens the list's query. OK tells whether that happened.
 */
#include "base/TF_FiltroGlobal2.h"

#include "base/Componentes.h"
#include "base/FiltroTexto.h"
#include "base/PesquisaSql.h"
#include "frame/Globals.h"
#include "platform/Abort.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::data::Field;
using platform::ui::Answer;
using platform::ui::connectGuarded;

namespace {

const QString kConector = QStringLiteral("CONECTOR");
const QString kCampo = QStringLiteral("CAMPO");
const QString kOperador = QStringLiteral("OPERADOR");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");
// OPERADOR has to stand before the two values: the copy methods write in this order, and a change
// of OPERADOR runs OperadorChange, which can clear values already written.
const QStringList kColunas{kConector, kCampo, kOperador, kValor1, kValor2};

// Criterion parameters carry this prefix, which the screens' own parameters never use.
const QString kPrefixoParametro = QStringLiteral("FILTRO_CRITERIO_");

void erro(const QString& texto, QWidget* parent)
{
    platform::ui::messageBox(texto, platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok, std::nullopt, parent);
}

// Translates the word in the OPERADOR column. Each word offered by operadores() needs an entry
// here; another word, or an empty one, throws, and filtra reports it as a criterion error. Three
// words share LIKE and differ only in where escreveCriterios puts the percent sign.
QString operadorSql(const QString& operador)
{
    static const QHash<QString, QString> mapa{
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},   {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")}, {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
        {QStringLiteral("IGUAL"), QStringLiteral("=")},         {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},  {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},  {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL")},    {QStringLiteral("DENTRO"), QStringLiteral("IN")},
    };
    const auto it = mapa.find(operador);
    if (it == mapa.end())
        throw std::runtime_error("Operador desconhecido no critério: " + operador.toStdString());
    return *it;
}

// 'SP' becomes SP. The items are bound as values, so apostrophes left on would be compared as part
// of the text. A lone apostrophe is shorter than a pair and stays.
QString semApostrofos(const QString& texto)
{
    if (texto.size() >= 2 && texto.startsWith(u'\'') && texto.endsWith(u'\''))
        return texto.mid(1, texto.size() - 2);
    return texto;
}

void aplicaParametros(platform::data::Query& q, const platform::data::Params& tela,
                      const std::vector<std::pair<QString, QVariant>>& binds)
{
    // The screen's own parameters; those of an earlier criterion are gone with its WHERE part.
    for (int i = 0; i < tela.count(); ++i) {
        const platform::data::Param& p = tela[i];
        // The screen's parameters can still include those of the previous criterion. New ones
        // reuse the same names from 1 upward, so an old value must not be carried over.
        if (p.name().startsWith(kPrefixoParametro, Qt::CaseInsensitive))
            continue;
        if (platform::data::Param* destino = q.params().findParam(p.name())) {
            destino->setDataType(p.dataType());
            destino->setValue(p.value());
        }
    }
    for (const auto& [nome, valor] : binds) {
        platform::data::Param& p = q.paramByName(nome);
        if (valor.typeId() == QMetaType::Double)
            p.setAsFloat(valor.toDouble());
        else
            p.setAsString(valor.toString());
    }
}

} // namespace

namespace filtro {

// Builds the operands of the rows, binding every value.
class Operandos {
public:
    Operandos(const platform::data::Query& tabela, QWidget* janela) : tabela_(tabela), janela_(janela) {}

    // One value for a column: a TO_DATE operand for a date column, else a bound parameter.
    QString valor(const QString& campo, const QString& texto, bool padrao = false)
    {
        const Field* f = tabela_.findField(campo);
        // A LIKE pattern, flagged by padrao, contains percent signs and cannot be read as a date
        // or a number, so it is bound as text whatever the column's type.
        if (f && platform::data::isDateTimeType(f->dataType()) && !padrao) {
            const QDate data = filtro::leData(texto);
            if (!data.isValid()) {
                erro(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), janela_);
                throw platform::Abort();
            }
            return filtro::toDate(data);
        }
        QVariant v = texto;
        if (f && platform::data::isNumericType(f->dataType()) && !padrao) {
            try {
                v = platform::data::parseFloat(texto);
            } catch (const std::exception&) {
                v = texto; // the database says what is wrong with it
            }
        }
        // The number counts the values bound so far, not the rows: the first is FILTRO_CRITERIO_1.
        // A date adds no bind because toDate already wrote it into the text.
        const QString nome = kPrefixoParametro + QString::number(binds.size() + 1);
        binds.emplace_back(nome, v);
        return u':' + nome;
    }

    std::vector<std::pair<QString, QVariant>> binds;

private:
    const platform::data::Query& tabela_;
    QWidget* janela_;
};

} // namespace filtro

// These words are stored in the rows and compared literally in OperadorChange and
// escreveCriterios; a new one needs its entry in operadorSql as well.
QStringList TF_FiltroGlobal2::operadores()
{
    return {QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"),      QStringLiteral("DIFERENTE"),
            QStringLiteral("ENTRE"),    QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),
            QStringLiteral("INICIADO"), QStringLiteral("MAIOR"),       QStringLiteral("MAIOR IGUAL"),
            QStringLiteral("MENOR"),    QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : FiltroDialogo(owner, QStringLiteral("F_FiltroGlobal2"))
{
    createComponents();
    createLayout();
}

void TF_FiltroGlobal2::createComponents()
{
    Q_Criterio = new platform::data::MemoryDataset(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Q_Criterio->addColumn(kConector, platform::data::FieldType::String, 2);
    Q_Criterio->addColumn(kCampo, platform::data::FieldType::String, 30);
    Q_Criterio->addColumn(kOperador, platform::data::FieldType::String, 15);
    Q_Criterio->addColumn(kValor1, platform::data::FieldType::String, 40);
    Q_Criterio->addColumn(kValor2, platform::data::FieldType::String, 40);
    Q_Criterio->setCachedUpdates(true);
    Q_Criterio->createDataset();
    // Serves rows added by the button as well as those appended by copiaCriterios. CampoDefault is
    // read at that moment, since Filtro sets it anew for the list it is given.
    Q_Criterio->onNewRecord.add([this](platform::data::Dataset& ds) {
        ds.fieldByName(kConector)->setAsString(QStringLiteral("E"));
        ds.fieldByName(kOperador)->setAsString(QStringLiteral("IGUAL"));
        if (ds.fieldByName(kCampo)->isNull())
            ds.fieldByName(kCampo)->setAsString(CampoDefault);
    });
    Q_Criterio->fieldByName(kOperador)->onChange.add([this](Field&) { OperadorChange(); });
    // Read-only is set for a whole grid column while the rule depends on the row's operator, so it
    // is worked out again at each move to another row.
    Q_Criterio->afterScroll.add([this](platform::data::Dataset&) {
        AplicaRegraValor1();
        AplicaRegraValor2();
    });

    DBCtrlGrid1 = new platform::ui::DataGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setDataset(Q_Criterio);
    auto coluna = [](const QString& campo, const QString& titulo, const QStringList& escolhas = {}) {
        platform::ui::GridColumn c(campo);
        c.caption = titulo;
        c.readOnly = false;
        for (const QString& e : escolhas)
            c.picks.append({e, e});
        return c;
    };
    DBCtrlGrid1->datasetModel()->setColumns(
        {coluna(kConector, QStringLiteral(" "), {QStringLiteral("E"), QStringLiteral("OU")}),
         coluna(kCampo, QStringLiteral("Campo")), coluna(kOperador, QStringLiteral("Operador"), operadores()),
         coluna(kValor1, QStringLiteral("Valor")), coluna(kValor2, QStringLiteral(" "))});
    DBCtrlGrid1->setReadOnly(false);

    DBNavigator1 = new QFrame(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    NavInsere = base::addPushButton(DBNavigator1, QStringLiteral("NavInsere"), QStringLiteral("+"));
    NavExclui = base::addPushButton(DBNavigator1, QStringLiteral("NavExclui"), QStringLiteral("-"));

    QryTeste = new platform::data::Query(nullptr, this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));

    connectGuarded(NavInsere, &QPushButton::clicked, this, [this] { NavInsereClick(); });
    connectGuarded(NavExclui, &QPushButton::clicked, this, [this] { NavExcluiClick(); });
    // The value boxes take their rule when clicked (the second one also when entered).
    connectGuarded(DBCtrlGrid1, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        const int coluna = index.column();
        if (coluna == DBCtrlGrid1->columnOf(kValor1))
            AplicaRegraValor1();
        else if (coluna == DBCtrlGrid1->columnOf(kValor2))
            AplicaRegraValor2();
    });
}

void TF_FiltroGlobal2::createLayout()
{
    resize(640, 330);

    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->addWidget(NavInsere);
    nav->addWidget(NavExclui);
    nav->addStretch();

    FormLayout->addWidget(new QLabel(QStringLiteral("Critério de Seleção"), this));
    FormLayout->addWidget(DBCtrlGrid1, 1);
    FormLayout->addWidget(DBNavigator1);
    // Eight rows in view.
    DBCtrlGrid1->setMinimumHeight(DBCtrlGrid1->verticalHeader()->defaultSectionSize() * 9);
}

// Replaces the rows with those of origem. A closed origem leaves the criterion empty, and a column
// it lacks keeps the default of a new row.
void TF_FiltroGlobal2::copiaCriterios(platform::data::Dataset& origem)
{
    Q_Criterio->emptyDataset();
    if (!origem.isActive())
        return;
    const platform::data::Bookmark atual = origem.bookmark();
    for (origem.first(); !origem.eof(); origem.next()) {
        Q_Criterio->append();
        for (const QString& coluna : kColunas)
            if (const Field* f = origem.findField(coluna))
                Q_Criterio->fieldByName(coluna)->setAsString(f->asString().trimmed());
        Q_Criterio->post();
    }
    if (!atual.isNull() && origem.bookmarkValid(atual))
        origem.gotoBookmark(atual);
    Q_Criterio->first();
}

// Destino is emptied first and then receives the rows one by one, so rows deleted in the dialog
// disappear there too. It is opened if closed and ends on its first row.
void TF_FiltroGlobal2::devolveCriterios(platform::data::Dataset& destino)
{
    if (!destino.isActive())
        destino.open();
    while (!destino.isEmpty()) {
        destino.first();
        destino.deleteRecord();
    }
    for (Q_Criterio->first(); !Q_Criterio->eof(); Q_Criterio->next()) {
        destino.append();
        for (const QString& coluna : kColunas)
            if (Field* f = destino.findField(coluna))
                f->setAsString(Q_Criterio->fieldByName(coluna)->asString());
        destino.post();
    }
    destino.first();
}

void TF_FiltroGlobal2::Filtro(platform::data::Query* MTable)
{
    mTable_ = MTable;
    const QStringList nomes = MTable->fieldNames();
    CampoDefault = nomes.value(0);
    platform::ui::GridColumn& campo = DBCtrlGrid1->datasetModel()->column(DBCtrlGrid1->columnOf(kCampo));
    campo.picks.clear();
    for (const QString& nome : nomes)
        campo.picks.append({nome, nome});
    // A copy, taken together with the SQL lines below: filtra begins from these on each attempt,
    // so a rejected criterion leaves no trace in the next one.
    parametrosTela_ = MTable->params();
    ParametersValues.clear();
    for (int i = 0; i < parametrosTela_.count(); ++i)
        ParametersValues << parametrosTela_[i].value();
    linhas_ = MTable->sql();
    Q_Criterio->first();
    OK = false;
    showModal();
}

void TF_FiltroGlobal2::NavInsereClick() { Q_Criterio->insert(); }

void TF_FiltroGlobal2::NavExcluiClick()
{
    if (!Q_Criterio->isEmpty() || Q_Criterio->isEditing())
        Q_Criterio->deleteRecord();
}

// NULO takes no value, ENTRE takes two and the others one. Values that no longer apply are cleared
// here because their column becomes read-only right after, and devolveCriterios would otherwise
// hand them on.
void TF_FiltroGlobal2::OperadorChange()
{
    const QString operador = Q_Criterio->fieldByName(kOperador)->asString().trimmed();
    if (operador == QLatin1String("NULO")) {
        Q_Criterio->fieldByName(kValor1)->clear();
        Q_Criterio->fieldByName(kValor2)->clear();
    } else if (operador != QLatin1String("ENTRE")) {
        Q_Criterio->fieldByName(kValor2)->clear();
    }
    AplicaRegraValor1();
    AplicaRegraValor2();
}

void TF_FiltroGlobal2::AplicaRegraValor1()
{
    const bool nulo = Q_Criterio->fieldByName(kOperador)->asString().trimmed() == QLatin1String("NULO");
    DBCtrlGrid1->setColumnReadOnly(kValor1, nulo);
}

void TF_FiltroGlobal2::AplicaRegraValor2()
{
    const bool entre = Q_Criterio->fieldByName(kOperador)->asString().trimmed() == QLatin1String("ENTRE");
    DBCtrlGrid1->setColumnReadOnly(kValor2, !entre);
}

// Example with text columns: the rows NOME INICIADO AB and OU UF DENTRO SP,RJ give NOME LIKE
// :FILTRO_CRITERIO_1 with AB% bound, then OR UF IN (:FILTRO_CRITERIO_2, :FILTRO_CRITERIO_3). No
// parentheses are put around rows, so SQL's precedence holds: A, OU B, E C means A OR (B AND C).
// An empty criterion adds no line at all.
void TF_FiltroGlobal2::escreveCriterios(QStringList& linhas, filtro::Operandos& operandos)
{
    // The destructor returns the grid to the first row on each way out, including a throw caused
    // by an invalid date.
    struct VoltaAoPrimeiro {
        platform::data::MemoryDataset* q;
        ~VoltaAoPrimeiro() { q->first(); }
    } volta{Q_Criterio};
    bool primeira = true;
    for (Q_Criterio->first(); !Q_Criterio->eof(); Q_Criterio->next()) {
        const QString campo = Q_Criterio->fieldByName(kCampo)->asString().trimmed();
        const QString operador = Q_Criterio->fieldByName(kOperador)->asString().trimmed();
        const QString valor1 = Q_Criterio->fieldByName(kValor1)->asString().trimmed();
        const QString valor2 = Q_Criterio->fieldByName(kValor2)->asString().trimmed();
        // The first row's connector is ignored, as nothing stands before it; after that, a value
        // other than OU counts as AND.
        const QString conector = primeira
                                     ? QString()
                                     : (Q_Criterio->fieldByName(kConector)->asString().trimmed() == QLatin1String("OU")
                                            ? QStringLiteral("OR")
                                            : QStringLiteral("AND"));
        QString operando;
        if (operador == QLatin1String("DENTRO")) {
            QStringList itens;
            // A comma separates items even in numbers, so 10,20 on a numeric column is two
            // operands, 10 and 20. An empty value still yields one item.
            for (const QString& item : valor1.split(u','))
                itens << operandos.valor(campo, semApostrofos(item.trimmed()));
            operando = u'(' + itens.join(QStringLiteral(", ")) + u')';
        } else if (operador == QLatin1String("INICIADO")) {
            operando = operandos.valor(campo, valor1 + u'%', true);
        } else if (operador == QLatin1String("FINALIZADO")) {
            operando = operandos.valor(campo, u'%' + valor1, true);
        } else if (operador == QLatin1String("CONTENDO")) {
            operando = operandos.valor(campo, u'%' + valor1 + u'%', true);
        } else if (operador == QLatin1String("ENTRE")) {
            // C++ leaves open which of the two calls runs first, so the numbers in the names may
            // be swapped; each name still carries its own value, and the lower limit stays on the
            // left.
            operando = operandos.valor(campo, valor1) + QStringLiteral(" AND ") + operandos.valor(campo, valor2);
        } else if (operador != QLatin1String("NULO")) {
            operando = operandos.valor(campo, valor1);
        }
        // The marker line is what the next filtra looks for when it removes this criterion again.
        if (primeira)
            linhas << pesquisa::kMarcaWhere << QStringLiteral("WHERE ");
        linhas << conector + QStringLiteral("  ") + pesquisa::quoted(campo) + u' ' + operadorSql(operador) + u' '
                      + operando;
        primeira = false;
    }
}

void TF_FiltroGlobal2::filtra()
{
    if (Q_Criterio->isEditing())
        Q_Criterio->post();

    // The statement without its WHERE part; the order part is kept aside (a marker on the first line
    // is no marker).
    QStringList linhas = linhas_;
    QStringList ordem;
    const int posOrdem = pesquisa::lastLineWith(linhas, pesquisa::kMarcaOrderBy, 1);
    if (posOrdem >= 1) {
        ordem = linhas.mid(posOrdem);
        linhas = linhas.mid(0, posOrdem);
    }
    const int posWhere = pesquisa::lastLineWith(linhas, pesquisa::kMarcaWhere, 1);
    if (posWhere >= 1)
        linhas = linhas.mid(0, posWhere);

    // Any failure while the criterion is written or validated is the criterion's: the screen's query
    // stays untouched until the criterion is known good.
    filtro::Operandos operandos(*mTable_, this);
    try {
        escreveCriterios(linhas, operandos);
        QryTeste->close();
        QryTeste->setSession(mTable_->session() ? mTable_->session() : &Data_Base());
        QryTeste->setSql(
            linhas + QStringList{Q_Criterio->isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0")});
        aplicaParametros(*QryTeste, parametrosTela_, operandos.binds);
        QryTeste->open();
        QryTeste->close();
    } catch (const platform::Abort&) {
        // The invalid date has already been reported, so the general message must not follow.
        throw;
    } catch (const std::exception&) {
        QryTeste->close();
        ParametersValues.clear();
        erro(QStringLiteral("Erro no Critério de Seleção!"), this);
        throw platform::Abort();
    }

    // From here the list itself changes. The old order part goes back behind the new criterion,
    // and the parameters are filled after setSql because paramByName looks them up in the new
    // text.
    mTable_->close();
    mTable_->setSql(linhas + ordem);
    aplicaParametros(*mTable_, parametrosTela_, operandos.binds);
    mTable_->open();
    // Reached only if the list reopened; an exception from open leaves OK false.
    OK = true;
    ParametersValues.clear();
}
