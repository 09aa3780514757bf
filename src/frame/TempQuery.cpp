/*
 * Creates short-lived queries on Data_Base, binds their values and hands them to the caller, who
 * owns them through a unique_ptr. openQuery and execQuery share one preparation step, and hasRows
 * builds on openQuery. valueText is independent of them and only reads the global format settings.
 */
#include "frame/TempQuery.h"

#include "frame/Globals.h"
#include "platform/data/DateConv.h"
#include "platform/data/FormatFloat.h"

namespace frame {

std::unique_ptr<platform::data::Query> tempQuery(const QStringList& lines)
{
    auto q = std::make_unique<platform::data::Query>(&Data_Base());
    q->setSql(lines);
    return q;
}

namespace {

// Values are bound after the text is set, since the parameters come from the statement. Names are
// looked up with paramByName, without the skip for absent ones that openQueryWith has.
std::unique_ptr<platform::data::Query> prepared(const QString& sql, QueryParams params)
{
    auto q = std::make_unique<platform::data::Query>(&Data_Base());
    q->setSqlText(sql);
    for (const auto& [name, value] : params)
        q->paramByName(QString::fromUtf8(name)).setValue(value);
    return q;
}

} // namespace

std::unique_ptr<platform::data::Query> openQuery(const QString& sql, QueryParams params)
{
    auto q = prepared(sql, params);
    q->open();
    return q;
}

std::unique_ptr<platform::data::Query> openQueryWith(const QString& sql,
                                                     const std::vector<std::pair<QString, QVariant>>& values)
{
    auto q = std::make_unique<platform::data::Query>(&Data_Base());
    q->setSqlText(sql);
    for (const auto& [name, value] : values)
        if (auto* p = q->params().findParam(name))
            p->setValue(value);
    q->open();
    return q;
}

bool hasRows(const QString& sql, QueryParams params) { return !openQuery(sql, params)->isEmpty(); }

int execQuery(const QString& sql, QueryParams params) { return prepared(sql, params)->execSql(); }

// An invalid or null value becomes an empty text. With a comma as separator, 1234.5 becomes
// "1234,5"; fifteen digits hide binary noise, so 0.1 + 0.2 gives "0,3".
QString valueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QChar decimal = platform::data::formatSettings().decimalSeparator;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QString s = QString::number(value.toDouble(), 'g', 15);
        s.replace(u'.', decimal);
        return s;
    }
    case QMetaType::QDate:
        return platform::data::formatDateTime(platform::data::formatSettings().shortDateFormat,
                                              value.toDate().startOfDay());
    case QMetaType::QDateTime: return platform::data::formatDateTime(QString(), value.toDateTime());
    default: return value.toString();
    }
}

} // namespace frame
