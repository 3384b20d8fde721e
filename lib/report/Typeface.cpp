#include "lib/report/Typeface.h"

#include "lib/report/FontFile.h"
#include "lib/report/Module.h"

#include <QCoreApplication>
#include <QThread>
#include <deque>

namespace report {

namespace {

constexpr double tolerance = 0.001;

QFont toQtFont(const Font& font) {
    QFont result(font.family);
    result.setPixelSize(std::max(1, qRound(font.size * dotsPerInch / 72)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::PreferNoShaping);
    return result;
}

qsizetype characterLength(QStringView text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
}

} // namespace

namespace {

using Known = std::deque<std::pair<Font, Typeface>>;

/// Not destroyed with the thread: Qt's font engines are gone by the time the thread's variables are. The main
/// thread's are no thread variable, so that a module that is loaded and unloaded again leaves no thread storage behind.
Known*& known() {
    static Known* mainThreads = nullptr;
    if (const QCoreApplication* application = QCoreApplication::instance();
        application && application->thread() == QThread::currentThread())
        return mainThreads;
    thread_local Known* typefaces = nullptr;
    return typefaces;
}

} // namespace

const Typeface& Typeface::of(const Font& font) {
    Known*& typefaces = known();
    if (!typefaces)
        typefaces = new Known;
    for (const auto& [key, typeface] : *typefaces)
        if (key.size == font.size && key.bold == font.bold && key == font)
            return typeface;
    return typefaces->emplace_back(font, font).second;
}

void releaseCaches() {
    delete std::exchange(known(), nullptr);
}

Typeface::Typeface(const Font& font)
    : font_(toQtFont(font)),
      metrics_(font_),
      ascent_(metrics_.ascent() / dotsPerMm),
      lineHeight_(metrics_.lineSpacing() / dotsPerMm) {}

Typeface::~Typeface() = default;

FontFile& Typeface::file() const {
    if (!file_)
        file_ = std::make_unique<FontFile>(font_);
    return *file_;
}

double Typeface::width(QStringView text) const {
    double dots = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t code = text[i].unicode();
        const qsizetype length = characterLength(text, i);
        if (code >= latinWidths_.size()) {
            dots += metrics_.horizontalAdvance(text.mid(i, length).toString());
        } else {
            float& known = latinWidths_[code];
            if (known == 0)
                known = float(metrics_.horizontalAdvance(QString(text[i])));
            dots += known;
        }
        i += length;
    }
    return dots / dotsPerMm;
}

qsizetype Typeface::fitting(QStringView text, double room) const {
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype length = characterLength(text, end);
        room -= width(text.mid(end, length));
        if (room < -tolerance && end > 0)
            break;
        end += length;
    }
    return end;
}

QStringList Typeface::wrap(const QString& text, double room) const {
    QStringList lines;
    for (QStringView rest : QStringView(text).split(u'\n')) {
        do {
            qsizetype end = fitting(rest, room);
            if (const qsizetype blank = end < rest.size() ? rest.lastIndexOf(u' ', end) : -1; blank > 0)
                end = blank;
            lines << rest.left(end).toString();
            rest = rest.mid(end);
            while (rest.startsWith(u' '))
                rest = rest.mid(1);
        } while (!rest.isEmpty());
    }
    return lines;
}

QString Typeface::elide(const QString& text, double room) const {
    if (width(text) <= room + tolerance)
        return text;
    return text.left(fitting(text, room - width(u"…"))) + u'…';
}

} // namespace report
