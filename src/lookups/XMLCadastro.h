#pragma once
// The taxpayer-registry answer (the e-document manager's consult XML) and the text routines that read it.
#include <QString>
#include <QStringList>

struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;  // cStat
    QString MotivoRetorno;    // xMotivo, or an error text
    QString SituacaoCadastro; // cSit: "1" enabled
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
    bool FalhaComunicacao = false;
};

// The text between the first <sTag> and the first </sTag>; empty unless both occur.
QString GetValueTag(const QString& sTag, const QString& sXML);
bool FindString(const QString& sSubString, const QString& sString);

namespace lookups {

// Named and numeric HTML entities decoded ("&amp;" -> "&", "&#233;" -> "é").
QString decodeHtmlEntities(const QString& text);
// The <infCad> blocks of an answer, in order.
QStringList infCadBlocks(const QString& xml);
// The answer carries an exception of the manager instead of a registry answer.
bool isManagerException(const QString& xml);
// The exception text as the reason: the markers and the separators "|" and ";" removed.
QString exceptionReason(const QString& xml);

// The registration fields of one infCad block (names decoded); the address only when `withAddress`.
// City: xMun, or the city of cMun in the block's state when xMun is empty or "-".
void readInfCad(const QString& block, TXMLCadastro& into, bool withAddress);

} // namespace lookups
