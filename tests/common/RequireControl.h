#pragma once

#include <QObject>
#include <QtGlobal>

/// The control named `name` below `root`; a test that asks for a control the window lacks stops at once,
/// naming it, rather than failing later on a null pointer.
template <typename T> T *RequireControl(const QObject *root, const char *name) {
    T *control = root->findChild<T *>(QLatin1String(name));
    if (!control) {
        qFatal("no control %s", name);
    }
    return control;
}
