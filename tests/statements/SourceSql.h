#pragma once
// The SQL held in C++ sources: every string literal (ordinary or raw, adjacent ones joined as the
// compiler joins them) whose text begins with a statement's first word.
#include <QString>
#include <QStringList>

#include <vector>

namespace statements {

struct SourceSql {
    QString file; // relative to the source tree
    int line = 0;
    QString text;
};

std::vector<SourceSql> sqlInSource(const QString& path, const QString& relativeName);
// Every .cpp and .h below these folders of the source tree, in name order.
std::vector<SourceSql> sqlInFolders(const QStringList& folders, const QStringList& excluded = {});

// Blanks collapsed, upper case: texts compared without regard to layout.
QString normalized(const QString& sql);

// Whether the literal's text occurs in the statement (normalized), markers (/*NAME*/) and placeholders (%1)
// of the literal standing for whatever the code puts there.
bool occursIn(const QString& literal, const QString& normalizedStatement);

} // namespace statements
