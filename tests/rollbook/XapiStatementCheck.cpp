#include "XapiStatementCheck.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

bool isAbsoluteIri(const QJsonValue& value)
{
    const QUrl url(value.toString(), QUrl::StrictMode);
    return value.isString() && url.isValid() && !url.scheme().isEmpty();
}

// A language map: an object of RFC 5646 tags to strings, at least one.
bool isLanguageMap(const QJsonValue& value)
{
    static const QRegularExpression tag(u"^[A-Za-z]{2,8}(-[A-Za-z0-9]{1,8})*$"_s);
    if (!value.isObject() || value.toObject().isEmpty())
        return false;
    const QJsonObject map = value.toObject();
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        if (!tag.match(entry.key()).hasMatch() || !entry.value().isString())
            return false;
    }
    return true;
}

void checkActor(const QJsonValue& actor, QStringList& problems)
{
    if (!actor.isObject()) {
        problems.append(u"actor missing"_s);
        return;
    }
    const QJsonObject agent = actor.toObject();
    if (agent.contains(u"objectType"_s) && agent[u"objectType"_s] != u"Agent"_s)
        problems.append(u"actor is not an Agent"_s);
    int identifiers = 0;
    for (const QString& key : {u"mbox"_s, u"mbox_sha1sum"_s, u"openid"_s, u"account"_s})
        identifiers += agent.contains(key) ? 1 : 0;
    if (identifiers != 1)
        problems.append(u"actor needs exactly one identifier"_s);
    if (agent.contains(u"account"_s)) {
        const QJsonValue account = agent[u"account"_s];
        if (!isAbsoluteIri(account[u"homePage"_s]))
            problems.append(u"account homePage is not an IRL"_s);
        if (!account[u"name"_s].isString() || account[u"name"_s].toString().isEmpty())
            problems.append(u"account name missing"_s);
    }
    if (agent.contains(u"name"_s) && !agent[u"name"_s].isString())
        problems.append(u"actor name is not text"_s);
}

void checkVerb(const QJsonValue& verb, QStringList& problems)
{
    if (!verb.isObject() || !isAbsoluteIri(verb[u"id"_s]))
        problems.append(u"verb id missing or not an IRI"_s);
    else if (verb.toObject().contains(u"display"_s) && !isLanguageMap(verb[u"display"_s]))
        problems.append(u"verb display is not a language map"_s);
}

void checkObject(const QJsonValue& object, QStringList& problems)
{
    if (!object.isObject() || !isAbsoluteIri(object[u"id"_s])) {
        problems.append(u"object id missing or not an IRI"_s);
        return;
    }
    const QJsonObject activity = object.toObject();
    if (activity.contains(u"objectType"_s) && activity[u"objectType"_s] != u"Activity"_s)
        problems.append(u"object is not an Activity"_s);
    const QJsonValue definition = activity[u"definition"_s];
    if (definition.isObject() && definition.toObject().contains(u"name"_s) &&
        !isLanguageMap(definition[u"name"_s]))
        problems.append(u"activity name is not a language map"_s);
    if (definition.isObject() && definition.toObject().contains(u"type"_s) &&
        !isAbsoluteIri(definition[u"type"_s]))
        problems.append(u"activity type is not an IRI"_s);
}

void checkResult(const QJsonValue& result, QStringList& problems)
{
    if (result.isUndefined())
        return;
    if (!result.isObject()) {
        problems.append(u"result is not an object"_s);
        return;
    }
    if (result.toObject().contains(u"completion"_s) && !result[u"completion"_s].isBool())
        problems.append(u"completion is not a boolean"_s);
    const QJsonValue score = result[u"score"_s];
    if (score.isUndefined())
        return;
    const double scaled = score[u"scaled"_s].toDouble(2);
    if (scaled < -1 || scaled > 1)
        problems.append(u"scaled score outside -1..1"_s);
    const double raw = score[u"raw"_s].toDouble();
    if (raw < score[u"min"_s].toDouble() || raw > score[u"max"_s].toDouble() ||
        score[u"min"_s].toDouble() >= score[u"max"_s].toDouble())
        problems.append(u"raw score outside min..max"_s);
}

void checkTimestamp(const QJsonValue& timestamp, QStringList& problems)
{
    if (timestamp.isUndefined())
        return;
    const QDateTime moment = QDateTime::fromString(timestamp.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        problems.append(u"timestamp is not ISO 8601"_s);
}

} // namespace

namespace XapiStatementCheck {

QStringList problems(const QJsonValue& statement)
{
    QStringList found;
    if (!statement.isObject())
        return {u"statement is not an object"_s};
    checkActor(statement[u"actor"_s], found);
    checkVerb(statement[u"verb"_s], found);
    checkObject(statement[u"object"_s], found);
    checkResult(statement[u"result"_s], found);
    checkTimestamp(statement[u"timestamp"_s], found);
    if (statement.toObject().contains(u"id"_s) &&
        QUuid::fromString(statement[u"id"_s].toString()).isNull())
        found.append(u"id is not a UUID"_s);
    return found;
}

} // namespace XapiStatementCheck
