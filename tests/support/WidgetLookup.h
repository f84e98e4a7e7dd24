#pragma once
// Finding a window's controls by their objectName, as the layout names them.

#include <QLatin1String>
#include <QObject>
#include <QWidget>

namespace uego::test {

// The child of `parent` (at any depth) of type T named `name`, or nullptr.
template <class T = QWidget> T *child(const QObject &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

} // namespace uego::test
