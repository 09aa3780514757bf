#pragma once
// Statements of the editor's header fields take optional conditions at markers.
#include "platform/Lit.h"

#include <QString>
#include <QVariant>

namespace orders::editor {

// The statement with the condition put in at the marker, or the marker left empty.
inline QString comCondicao(QString sql, const char* marcador, const char* condicao, bool incluir)
{
    return sql.replace(platform::lit(marcador), incluir ? platform::lit(condicao) : QString());
}

// Key 2 of the IN-list work table holds the agent's regions, or only 0 for an agent without any.
void preencheRegioesRepresentante(const QVariant& representante);

} // namespace orders::editor
