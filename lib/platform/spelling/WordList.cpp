#include "lib/platform/spelling/WordList.h"

#include "lib/platform/WholeFile.h"

#include <QDir>
#include <QTextStream>

namespace platform {

WordList::WordList(QString path) : path(std::move(path)) {
    read();
}

bool WordList::set(const QString& word, const QString& replacement) {
    if (word.simplified().isEmpty() || word.contains('='))
        return false;
    read(); // another copy of the program may have added to it
    words[word.simplified()] = replacement.simplified();
    return write();
}

bool WordList::remove(const QString& word) {
    read();
    words.remove(word);
    return write();
}

void WordList::read() {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    words.clear();
    for (QTextStream in(&file); !in.atEnd();) {
        const QString line = in.readLine();
        if (const QString word = line.section('=', 0, 0).trimmed(); !word.isEmpty())
            words[word] = line.section('=', 1).trimmed();
    }
}

bool WordList::write() const {
    QFileInfo(path).dir().mkpath(".");
    QByteArray lines;
    for (const auto& [word, replacement] : words.asKeyValueRange())
        lines += (replacement.isEmpty() ? word : word + '=' + replacement).toUtf8() + '\n';
    try {
        writeWholeFile(path, lines);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace platform
