#pragma once

#include <QJsonValue>
#include <QStringList>

// Checks one xAPI 1.0.3 statement against the rules of the statement schema that an LRS
// enforces on every statement: the required actor (an Agent with exactly one identifier), verb
// (an IRI and a language map) and object (an Activity with an IRI), and, where present, the
// statement ID, result and timestamp. Returns what is wrong, empty when nothing is.
namespace XapiStatementCheck {

QStringList problems(const QJsonValue& statement);

} // namespace XapiStatementCheck
