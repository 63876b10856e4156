// CKeymapCellDelegate.h — the cell editor of a key map grid. A character typed into it is
// handed to the form instead of being edited in, since a key cell holds one letter.
#pragma once
#include <QStyledItemDelegate>

class CKeymapCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

signals:
    // A key with a character was pressed in pEditor; the receiver decides what the cell becomes
    // and closes the editor.
    void keyTyped(QWidget* pEditor, const QString& sText);

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
};
