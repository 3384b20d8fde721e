// A PDF file as an outside reader, Poppler, sees it.
#pragma once

#include <QMap>
#include <QStringList>

namespace test {

class Pdf {
public:
    /// Throws if the file is missing or damaged.
    explicit Pdf(const QString& path);

    int pageCount() const { return m_pages.size(); }
    /// The text of a page, counted from 1, laid out as it is printed.
    QString page(int number) const { return m_pages.value(number - 1); }
    /// The text of all pages.
    QString text() const { return m_pages.join('\n'); }
    /// A line of pdfinfo, such as "Title", "Author", "Subject", "Keywords" or "Page size".
    QString info(const QString& name) const { return m_info.value(name); }

private:
    QStringList m_pages;
    QMap<QString, QString> m_info;
};

} // namespace test
