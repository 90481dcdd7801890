// Helpers the section screen tests share: the screens' colours, finding controls, modal windows.
#pragma once

#include "catalogue/PMenu1.h"
#include "catalogue/PMenu2.h"
#include "catalogue/PMenu3.h"
#include "shell/DesignLook.h"
#include "shell/core/NavState.h"
#include "tests/common/ModalWatcher.h"
#include "tests/common/RequireControl.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace ScreenTest {

inline const QColor lavender = DesignColour(13015971); // normal background, link normal, title hover
inline const QColor indigo = DesignColour(8866379);    // marked background, link marked
inline const QColor lemon = DesignColour(1964031);     // marked text
inline const QColor sky = DesignColour(14521088);      // link designed

inline QColor text(const QWidget *w) {
    return w->palette().color(QPalette::WindowText);
}

inline QColor background(const QWidget *w) {
    return w->palette().color(QPalette::Window);
}

inline bool underlined(const QWidget *w) {
    return w->font().underline();
}

template <typename T = QLabel> T *child(const QWidget *parent, const QString &name) {
    return RequireControl<T>(parent, qPrintable(name));
}

/// A fresh section screen: 1 TFMenu1, 2 TFMenu2, 3 TFMenu3 (which reads SelectedGroup now).
inline std::unique_ptr<SectionScreen> makeScreen(int screen, QWidget *parent = nullptr) {
    switch (screen) {
    case 1:
        return std::make_unique<TFMenu1>(parent);
    case 2:
        return std::make_unique<TFMenu2>(parent);
    default:
        return std::make_unique<TFMenu3>(parent);
    }
}

/// The program folder of the built layout, as the main window would set AppDir.
inline QString builtAppDir() {
    return QDir::toNativeSeparators(QStringLiteral(KARVENIK_ROOT_DIR "/program")) + QDir::separator();
}

} // namespace ScreenTest
