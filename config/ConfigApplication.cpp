/*
 * Tests the environment for a display, which works before a QApplication exists, and fixes the
 * application's look.
 */
#include "config/ConfigApplication.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

#include <cstdlib>

#include "config/core/ConfigComponents.h"

bool HasConfigDisplay()
{
    for (const char* pszName : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* pszValue = getenv(pszName);
        // A variable set to an empty string counts as unset.
        if (pszValue != nullptr && *pszValue != '\0')
            return true;
    }
    return false;
}

void SetUpConfigApplication(QApplication& app)
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The palette is taken from the current style, so the style has to be set first.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QFont font("DejaVu Sans");
    font.setPointSize(8);
    QApplication::setFont(font);
    QApplication::setApplicationDisplayName(CONFIGCOMPONENTS_APPLICATION_TITLE);
    app.setQuitOnLastWindowClosed(true);
}
