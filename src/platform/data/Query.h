#pragma once
// The query: a dataset read by an SQL statement held as a list of lines, with named parameters, on a
// session; also runs statements that return no rows. Parameter values survive changes of the text for
// parameters that keep their name. With an update object, changes are written through its statements
// (at applyUpdates with cached updates, else at each post and delete).
#include "platform/data/Dataset.h"
#include "platform/data/Params.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform::data {

class Session;

class TransactionScope;
class UpdateSql;

class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(Session* session = nullptr, QObject* parent = nullptr);
    ~Query() override;

    Session* session() const { return session_; }
    void setSession(Session* session);

    // The statement, line by line; edit it freely (a changed text is parsed again at the next use, and an
    // open() of an active query with a changed text re-opens it).
    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines) { sql_ = lines; }
    void setSqlText(const QString& text); // split at line breaks
    QString sqlText() const { return sql_.join(u'\n'); }

    Params& params();
    Param& paramByName(const QString& name) { return params().paramByName(name); }
    int paramCount() { return params().count(); }

    // Runs a statement that returns no rows (or a simple anonymous block); returns the rows affected.
    int execSql();
    int rowsAffected() const { return rowsAffected_; }

    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* update) { updateObject_ = update; }

    // Master and detail: parameters named after a field of the master take its value in the master's
    // current record, and the query is read again whenever the master moves or is opened.
    void setMasterSource(Dataset* master);
    Dataset* masterSource() const { return master_; }

protected:
    void openData(detail::RowStore& store) override;
    void applyChange(UpdateKind kind, const QVariantList& values, const QVariantList& oldValues) override;
    bool writesUpdates() const override;
    void beginApply() override;
    void endApply(bool ok) override;
    bool needsReopen() const override { return openedSql_ != sql_; }

private:
    friend class Session;
    void syncParams();
    void takeMasterValues();
    Session& requireSession() const;

    Session* session_ = nullptr;
    QStringList sql_;
    QStringList parsedSql_;
    Params params_;
    bool paramsParsed_ = false;
    int rowsAffected_ = 0;
    UpdateSql* updateObject_ = nullptr;
    QPointer<Dataset> master_;
    QMetaObject::Connection masterMoved_, masterOpened_;
    std::unique_ptr<TransactionScope> applyTransaction_; // while applying, when the query began it
    QStringList openedSql_;
    // How the parameters of one update statement are filled from a record: field index, old value.
    struct ApplyPlan {
        std::vector<std::pair<int, bool>> binds;
        bool ready = false;
    };
    QHash<QString, ApplyPlan> plans_;
};

} // namespace platform::data
