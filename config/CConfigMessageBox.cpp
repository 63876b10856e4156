/*
 * Each prompt is either shown as a modal Qt box or, when nobody can click, logged and answered at
 * once by the two helpers, which only choose a button and show nothing.
 */
#include "config/CConfigMessageBox.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The first of the box's buttons in the order a message box lists them.
QMessageBox::StandardButton FirstButton(QMessageBox::StandardButtons buttons)
{
    for (QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No, QMessageBox::Cancel})
        if (buttons & button)
            return button;
    // Reached only when none of the four is offered, so the result may then be a button the box
    // does not have.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ScriptedAnswer(const char* pszAnswer, QMessageBox::StandardButtons buttons)
{
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    switch (atoi(pszAnswer)) {
    case 1: answer = QMessageBox::Ok; break;
    case 2: answer = QMessageBox::Cancel; break;
    case 6: answer = QMessageBox::Yes; break;
    case 7: answer = QMessageBox::No; break;
    default: break;
    }
    // NoButton is zero, so an unknown number or text that atoi reads as 0 fails this test, as does
    // a button not on offer: "2" with Yes and No gives Yes.
    return (buttons & answer) ? answer : FirstButton(buttons);
}

} // namespace

QMessageBox::StandardButton CConfigMessageBox::Ask(QWidget* pParent, QMessageBox::Icon nIcon, const QString& sText,
                                                   QMessageBox::StandardButtons buttons)
{
    const char* pszAnswer = getenv("VKR2_MESSAGEBOX_ANSWER");
    const QString sPlatform = QGuiApplication::platformName();
    // A variable set to an empty string still counts as set, and gives the first button.
    if (pszAnswer != nullptr || sPlatform == "offscreen" || sPlatform == "minimal") {
        fprintf(stderr, "config: message box: %s\n", sText.toUtf8().constData());
        return pszAnswer != nullptr ? ScriptedAnswer(pszAnswer, buttons) : FirstButton(buttons);
    }
    QMessageBox box(nIcon, QGuiApplication::applicationDisplayName(), sText, buttons, pParent);
    // Language texts are shown as typed: as rich text, Qt would also load the images they name.
    box.setTextFormat(Qt::PlainText);
    return (QMessageBox::StandardButton)box.exec();
}
