#include "lib/platform/spelling/SpellChecker.h"

#include "lib/platform/Deployment.h"
#include "lib/platform/Machine.h"
#include "lib/platform/Paths.h"
#include "lib/platform/SettingsStore.h"

#include <QDir>
#include <QRegularExpression>
#include <hunspell.hxx>

namespace platform {
namespace {

const char* const stockListNames[] = {"autocorrect.adu", "autocorrect-british.adu"};

const std::pair<const char*, bool SpellOptions::*> optionKeys[] = {
    {"Options/IgnoreUpperCase", &SpellOptions::ignoreUpperCase},
    {"Options/IgnoreWordsWithDigits", &SpellOptions::ignoreWordsWithDigits},
    {"Options/IgnoreAddresses", &SpellOptions::ignoreAddresses},
    {"Options/ReportRepeatedWords", &SpellOptions::reportRepeatedWords},
    {"Options/AutoCorrect", &SpellOptions::autoCorrect},
};

QString userFile(const QString& name) {
    return applicationDataDir() + '/' + name;
}

void installStockLists() {
    if (QFile::exists(userFile(stockListNames[0])))
        return;
    QDir().mkpath(applicationDataDir());
    for (const char* name : stockListNames)
        QFile::copy(programFile(name), userFile(name)); // never overwrites
}

/// The Australian dictionary is in UTF-8 and has straight apostrophes.
std::string forDictionary(QString word) {
    return word.replace(u'’', '\'').toStdString();
}

QString inCaseOf(const QString& typed, const QString& word) {
    if (typed.isEmpty() || word.isEmpty() || !typed.front().isUpper())
        return word;
    return typed.size() > 1 && typed.isUpper() ? word.toUpper() : word.front().toUpper() + word.sliced(1);
}

std::optional<QString> lookUp(const WordList& list, const QString& word) {
    for (const QString& key : {word, word.toLower()})
        if (list.entries().contains(key))
            return list.entries()[key];
    return std::nullopt;
}

const QRegularExpression& wordPattern(bool withAddresses) {
    static const QString word = R"((?<word>[\p{L}\p{M}\p{N}]+(?:['’]\p{L}+)*))";
    static const QRegularExpression words(word);
    static const QRegularExpression addressesAndWords(R"((?i:\w+://|www\.)\S+|[\w.+'-]+@\S+|)" + word);
    return withAddresses ? addressesAndWords : words;
}

} // namespace

SpellChecker::SpellChecker() : user(userFile(userName() + ".adu")), learned(userFile(userName() + "_sp.adl")) {
    installStockLists();
    for (const char* name : stockListNames)
        stockLists.emplace_back(userFile(name));
    const SettingsStore store(userFile("Spell.cfg"));
    for (const auto& [key, option] : optionKeys)
        chosen.*option = store.boolean(key, chosen.*option);
}

SpellChecker::~SpellChecker() = default;

void SpellChecker::setOptions(const SpellOptions& options) {
    chosen = options;
    SettingsStore store(userFile("Spell.cfg"));
    for (const auto& [key, option] : optionKeys)
        store.setBoolean(key, chosen.*option);
}

Hunspell* SpellChecker::dictionary() const {
    if (!std::exchange(loadTried, true)) {
        const QString base = deployment("Folders/Dictionaries") + "/en_AU";
        if (QFile::exists(base + ".aff") && QFile::exists(base + ".dic"))
            hunspell = std::make_unique<Hunspell>(QFile::encodeName(base + ".aff"), QFile::encodeName(base + ".dic"));
    }
    return hunspell.get();
}

bool SpellChecker::isSkipped(const QString& word) const {
    const auto has = [&](auto test) { return std::ranges::any_of(word, test); };
    return !has([](QChar c) { return c.isLetter(); }) || (chosen.ignoreUpperCase && word.isUpper()) ||
           (chosen.ignoreWordsWithDigits && has([](QChar c) { return c.isDigit(); }));
}

bool SpellChecker::isCorrect(const QString& word) const {
    if (isSkipped(word) || ignored.contains(word.toLower()))
        return true;
    if (const auto replacement = lookUp(user, word))
        return replacement->isEmpty();
    return !available() || dictionary()->spell(forDictionary(word));
}

QList<Misspelling> SpellChecker::check(const QString& text, qsizetype start, qsizetype length) const {
    const qsizetype end = length < 0 ? text.size() : start + length;
    QList<Misspelling> mistakes;
    QRegularExpressionMatch previous;
    for (const auto& match : wordPattern(chosen.ignoreAddresses).globalMatch(text)) {
        if (match.capturedStart() >= end)
            break;
        const auto before = std::exchange(previous, match);
        const QString word = match.captured("word");
        if (match.capturedEnd() <= start || isSkipped(word))
            continue;
        const bool repeated =
            word.compare(before.captured(), Qt::CaseInsensitive) == 0 &&
            text.sliced(before.capturedEnd(), match.capturedStart() - before.capturedEnd()).remove(' ').isEmpty();
        if (!isCorrect(word))
            mistakes.append({match.capturedStart(), word});
        else if (repeated && chosen.reportRepeatedWords)
            mistakes.append({match.capturedStart(), word, true});
    }
    return mistakes;
}

QString SpellChecker::listedCorrection(const QString& word) const {
    // A word that the user has accepted overrules the stock lists.
    auto replacement = lookUp(user, word);
    for (const WordList& list : stockLists)
        if (!replacement)
            replacement = lookUp(list, word);
    return inCaseOf(word, replacement.value_or(QString()));
}

QString SpellChecker::autoCorrection(const QString& word) const {
    return chosen.autoCorrect && !isSkipped(word) && !ignored.contains(word.toLower()) ? listedCorrection(word)
                                                                                       : QString();
}

QStringList SpellChecker::suggestions(const QString& word) const {
    QStringList found{inCaseOf(word, lookUp(learned, word).value_or(QString())), listedCorrection(word)};
    if (available())
        for (const std::string& suggestion : dictionary()->suggest(forDictionary(word)))
            found << QString::fromStdString(suggestion);
    found.removeAll(QString());
    found.removeDuplicates();
    return found;
}

} // namespace platform
