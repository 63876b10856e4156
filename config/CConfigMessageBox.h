// CConfigMessageBox.h — the prompts as Qt message boxes. Without a person in front of the
// screen (the offscreen and minimal platforms, or VKR2_MESSAGEBOX_ANSWER set) the text goes to
// standard error and the box answers at once: the number in VKR2_MESSAGEBOX_ANSWER (1 OK,
// 2 Cancel, 6 Yes, 7 No) when that is one of its buttons, else its first button.
#pragma once
#include "config/CConfigPrompt.h"

class CConfigMessageBox : public CConfigPrompt {
public:
    QMessageBox::StandardButton Ask(QWidget* pParent, QMessageBox::Icon nIcon, const QString& sText,
                                    QMessageBox::StandardButtons buttons) override;
};
