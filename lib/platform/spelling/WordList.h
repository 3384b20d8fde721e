// A file of words: each line is a word that counts as correct, or "wrong=right".
#pragma once

#include <QMap>
#include <QString>

namespace platform {

class WordList {
public:
    /// Each word with its replacement, which is empty for a correct word.
    using Entries = QMap<QString, QString>;

    /// A missing file is an empty list.
    explicit WordList(QString path);

    const Entries& entries() const { return words; }

    /// Changes are written at once; false when that failed or the entry does not fit on a line.
    bool set(const QString& word, const QString& replacement = {});
    bool remove(const QString& word);

private:
    void read();
    bool write() const;

    QString path;
    Entries words;
};

} // namespace platform
