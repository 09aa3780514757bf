#pragma once
// What the utility routines share: a temporary query on Data_Base, and the text form of a value.
#include "platform/data/Query.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace frame {

std::unique_ptr<platform::data::Query> tempQuery(const QStringList& lines);

// A statement's parameters by name: {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}}.
using QueryParams = std::initializer_list<std::pair<const char*, QVariant>>;
// A temporary query on Data_Base with these parameter values, opened.
std::unique_ptr<platform::data::Query> openQuery(const QString& sql, QueryParams params = {});
// The same with values by name, set only for the parameters the statement has (a condition left out of
// the text takes its parameter with it).
std::unique_ptr<platform::data::Query> openQueryWith(const QString& sql,
                                                     const std::vector<std::pair<QString, QVariant>>& values);
// Whether the statement gives a row.
bool hasRows(const QString& sql, QueryParams params = {});
// Runs a statement that gives no rows; the rows affected.
int execQuery(const QString& sql, QueryParams params = {});

// A value as text with the global format settings (decimal separator, short date format).
QString valueText(const QVariant& value);

} // namespace frame
