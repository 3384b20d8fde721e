// What the report engine throws: a form that cannot be laid out, or a file that cannot be read or written.
#pragma once

#include <QString>
#include <stdexcept>

namespace report {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()) {}
};

} // namespace report
