// Australian spelling, with the user's own words, auto-corrections and learned suggestions. For the main thread.
#pragma once

#include "lib/platform/spelling/WordList.h"

#include <QSet>
#include <QStringList>
#include <memory>

class Hunspell;

namespace platform {

struct SpellOptions {
    bool ignoreUpperCase = true;
    bool ignoreWordsWithDigits = true;
    bool ignoreAddresses = true; ///< of web pages and mailboxes
    bool reportRepeatedWords = true;
    bool autoCorrect = true;

    bool operator==(const SpellOptions&) const = default;
};

struct Misspelling {
    qsizetype start = 0;
    QString word;
    bool repeated = false; ///< spelled well, but the same as the word before it
};

class SpellChecker {
public:
    /// Gives a new user the stock auto-correct lists. The dictionary itself is loaded on first use.
    SpellChecker();
    ~SpellChecker();

    /// False when the dictionary is not installed; every word then counts as correct.
    bool available() const { return dictionary() != nullptr; }

    /// The mistakes among the whole words that reach into the range; a negative length runs to the end.
    QList<Misspelling> check(const QString& text, qsizetype start = 0, qsizetype length = -1) const;
    bool isCorrect(const QString& word) const;

    /// The best first, in the word's own case.
    QStringList suggestions(const QString& word) const;

    /// What a word that has just been typed is to become; empty when it stays.
    QString autoCorrection(const QString& word) const;

    /// Accepts a word until the program ends.
    void ignoreAll(const QString& word) { ignored << word.toLower(); }

    /// Remembers the correction that the user chose, to suggest it first next time.
    void learn(const QString& word, const QString& correction) { learned.set(word.toLower(), correction); }

    /// The user's own words and auto-corrections. One in lower case applies to every case.
    WordList& userDictionary() { return user; }

    const SpellOptions& options() const { return chosen; }
    /// Also stores them.
    void setOptions(const SpellOptions& options);

private:
    Hunspell* dictionary() const;
    bool isSkipped(const QString& word) const;
    QString listedCorrection(const QString& word) const;

    WordList user;
    WordList learned;
    std::vector<WordList> stockLists;
    QSet<QString> ignored;
    SpellOptions chosen;
    mutable std::unique_ptr<Hunspell> hunspell;
    mutable bool loadTried = false;
};

} // namespace platform
