// CConfigPrompt.h — the message boxes of the settings editor, behind one interface so that
// tests answer them. Texts are shown as plain text, never as markup.
#pragma once
#include <QMessageBox>
#include <QString>

class QWidget;

class CConfigPrompt {
public:
    virtual ~CConfigPrompt() = default;
    // Shows sText with the buttons and returns the one pressed; a box closed without a
    // button answers its escape button (No, or OK when it has only OK).
    virtual QMessageBox::StandardButton Ask(QWidget* pParent, QMessageBox::Icon nIcon, const QString& sText,
                                            QMessageBox::StandardButtons buttons) = 0;
};
