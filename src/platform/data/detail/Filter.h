#pragma once
// A dataset filter: terms "FIELD op value" joined by AND.
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform::data::detail {

struct Filter {
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, IsNull, NotNull };
    struct Term {
        QString field;
        Op op = Op::Eq;
        QVariant value; // double, QString or null
    };
    std::vector<Term> terms;

    // Throws DatabaseError on a term it cannot read.
    static std::unique_ptr<Filter> parse(const QString& expression);
    // Whether a typed field value satisfies a term.
    static bool matches(const Term& term, const QVariant& value);
};

} // namespace platform::data::detail
