#pragma once
// Small text rules of the filter dialogs: dates typed with the short date format, the TO_DATE operand,
// texts between apostrophes, and the comma text of a sort list.
#include <QDate>
#include <QString>
#include <QStringList>

namespace filtro {

// A date typed as day, month and year in the short date format ("dd/mm/yyyy"); invalid when it is none.
QDate leData(const QString& texto);
// TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY')
QString toDate(const QDate& data);
// The text between apostrophes, each apostrophe in it doubled.
QString apostrofado(const QString& texto);

// A list as one comma text: entries holding blanks, commas or double quotes are double-quoted (a double
// quote inside doubled); and back.
QString commaText(const QStringList& itens);
QStringList parseCommaText(const QString& texto);

} // namespace filtro
