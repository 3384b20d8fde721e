#include "lib/report/Document.h"

namespace report {

std::vector<std::vector<const Mark*>> textRows(const Page& page) {
    constexpr double sameHeight = 1.2;
    std::vector<const Mark*> texts;
    for (const Mark& mark : page.marks)
        if (mark.text())
            texts.push_back(&mark);
    std::ranges::stable_sort(texts, {}, [](const Mark* mark) { return mark->rect.top(); });

    std::vector<std::vector<const Mark*>> rows;
    for (const Mark* mark : texts) {
        if (rows.empty() || mark->rect.top() - rows.back().front()->rect.top() > sameHeight)
            rows.emplace_back();
        rows.back().push_back(mark);
    }
    for (auto& row : rows)
        std::ranges::stable_sort(row, {}, [](const Mark* mark) { return mark->rect.left(); });
    return rows;
}

QStringList Page::lines() const {
    QStringList lines;
    for (const auto& row : textRows(*this)) {
        QStringList cells;
        for (const Mark* mark : row)
            cells << mark->text()->line;
        lines << cells.join(" | ");
    }
    return lines;
}

QString Document::text() const {
    QStringList texts;
    for (const Page& page : pages)
        texts << page.text();
    return texts.join('\n');
}

void Document::append(const Document& other) {
    pages.insert(pages.end(), other.pages.begin(), other.pages.end());
}

} // namespace report
