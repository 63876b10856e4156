/*
 * Key presses that carry text are signalled and swallowed before the editor sees them.
 */
#include "config/CKeymapCellDelegate.h"

#include <QKeyEvent>

bool CKeymapCellDelegate::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress) {
        const QString sText = static_cast<QKeyEvent*>(pEvent)->text();
        QWidget* pEditor = qobject_cast<QWidget*>(pObject);
        // Arrow and function keys have no text, so the base handles them.
        if (!sText.isEmpty() && pEditor != nullptr) {
            emit keyTyped(pEditor, sText);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(pObject, pEvent);
}
