// The program keeps file names, entries and settings values as byte strings in the local
// 8-bit encoding; Qt's controls and calls take QString. These two convert between them, the
// same way everywhere, so that text the user typed or a file held makes the round trip.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace pgw {

// The bytes as text, decoded from the local 8-bit encoding.
inline QString LocalText(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The text as bytes in the local 8-bit encoding.
inline std::string LocalBytes(const QString& text) {
  return text.toLocal8Bit().toStdString();
}

}  // namespace pgw
