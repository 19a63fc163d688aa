// A command run to its end without waiting on it: what it printed, and how it ended.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace pgw {

// Runs `command` (no shell); `ended` gets its exit code and what it printed, or no code
// when it did not start or did not end by itself. Nothing is called once `owner` is gone;
// the process goes its own way, and its object goes as it ends.
void RunAndRead(const QStringList& command, QObject* owner,
                std::function<void(std::optional<int> code, const QByteArray& printed)> ended);

}  // namespace pgw
