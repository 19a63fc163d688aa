// The controls of a window as its tests reach them: by their object names, as the pages
// keep the controls themselves to themselves.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace pgw::test {

// The control named `name` anywhere inside `parent`, as a `Control`. A control that is
// missing, or of another kind, ends the test with a failure that names it.
template <typename Control>
Control* Find(const QObject& parent, const char* name) {
  auto* control = parent.findChild<Control*>(QString::fromLatin1(name));
  if (control == nullptr) {
    std::string message = parent.objectName().toStdString();
    message.append(" has no control named ").append(name).append(" of the kind asked for");
    throw std::runtime_error(message);
  }
  return control;
}

}  // namespace pgw::test
