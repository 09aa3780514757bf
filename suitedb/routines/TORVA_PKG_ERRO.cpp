// TORVA.PKG_ERRO.MENSAGEM_ERRO turns a raw server error into the text shown to the user; the stand-in gives
// the carried text of an application error (ORA-20000..20999), a Portuguese text for the common errors and
// the first line of anything else.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

#include <QRegularExpression>

namespace suitedb::routines {

namespace {

// Phrases the client driver appends after the server's text.
const char* const kDriverSuffixes[] = {"Unable to fetch row", "Unable to execute statement",
                                       "Unable to execute multiple statements at a time", "Unable to bind parameters"};

QString firstLine(QString s)
{
    const qsizetype nl = s.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (nl >= 0)
        s.truncate(nl);
    s = s.trimmed();
    for (const char* suffix : kDriverSuffixes) {
        if (s.endsWith(QLatin1String(suffix))) {
            s.chop(qsizetype(qstrlen(suffix)));
            s = s.trimmed();
        }
    }
    return s;
}

QString userText(const QString& raw)
{
    static const QRegularExpression ora(QStringLiteral("ORA-(\\d{5}):\\s?"));
    const QRegularExpressionMatch m = ora.match(raw);
    if (!m.hasMatch())
        return firstLine(raw);
    const int code = m.captured(1).toInt();
    QString carried = raw.mid(m.capturedEnd());
    // The text ends at the next error of the stack (ORA-06512: at ...) or at the end of the line.
    const qsizetype next = carried.indexOf(QRegularExpression(QStringLiteral("\\s?ORA-\\d{5}:")));
    if (next >= 0)
        carried.truncate(next);
    carried = firstLine(carried);
    if (code >= 20000 && code <= 20999)
        return carried;
    switch (code) {
    case 1: return QStringLiteral("Registro duplicado! Já existe um registro com esta chave.");
    case 1400: return QStringLiteral("Campo obrigatório não informado!");
    case 1017: return QStringLiteral("Usuário ou senha inválidos!");
    case 2291: return QStringLiteral("Registro relacionado não encontrado!");
    case 2292: return QStringLiteral("Este registro possui registros dependentes e não pode ser excluído!");
    case 54: return QStringLiteral("Registro em uso por outro usuário. Tente novamente!");
    default: return firstLine(raw.mid(m.capturedStart()));
    }
}

} // namespace

void registerTorvaPkgErro()
{
    registerFunction(QStringLiteral("TORVA.PKG_ERRO.MENSAGEM_ERRO"), {{QStringLiteral("P_MENSAGEM")}}, "VARCHAR2",
                     [](Connection&, const Args& a) -> QVariant {
                         if (a[0].isNull())
                             return {};
                         return userText(a[0].toString());
                     });
}

} // namespace suitedb::routines
