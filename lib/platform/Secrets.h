// The user's stored passwords: in the desktop's secret service, or where none runs in a separate owner-only file.
// For the main thread.
#pragma once

#include <QString>
#include <optional>

namespace platform {

/// Nothing when none is stored, which is not the same as an empty password.
std::optional<QString> readSecret(const QString& name);

/// False when the secret could be stored nowhere.
bool writeSecret(const QString& name, const QString& value);

} // namespace platform
