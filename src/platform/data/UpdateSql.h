#pragma once
// The update object of a dataset with cached updates: the statements that write a modified, inserted or
// deleted record. ":FIELD" binds the record's value, ":OLD_FIELD" the value read from the database (field
// names matched without regard to case; ":"Preço Anterior"" for names with blanks). A statement that holds
// only blanks or comments writes nothing: those changes stay in memory.
#include "platform/data/Dataset.h"

#include <QString>
#include <QStringList>

namespace platform::data {

class UpdateSql {
public:
    UpdateSql() = default;
    UpdateSql(QStringList modifySql, QStringList insertSql, QStringList deleteSql);

    const QStringList& modifySql() const { return modify_; }
    const QStringList& insertSql() const { return insert_; }
    const QStringList& deleteSql() const { return delete_; }
    void setModifySql(const QStringList& lines) { modify_ = lines; }
    void setInsertSql(const QStringList& lines) { insert_ = lines; }
    void setDeleteSql(const QStringList& lines) { delete_ = lines; }

    const QStringList& sql(UpdateKind kind) const;
    void setSql(UpdateKind kind, const QStringList& lines);
    QString sqlText(UpdateKind kind) const { return sql(kind).join(u'\n'); }
    bool writes(UpdateKind kind) const; // false when the statement is blank or only comments

private:
    QStringList modify_, insert_, delete_;
};

} // namespace platform::data
