// CPathNodesSpinBox.h — the path-search nodes edit with its up-down, which is not bound to it:
// the up-down counts hundreds of nodes (40 to 4000, step 10) and writes its count × 100 into
// the edit, while a typed number stays as typed until the edit is left.
#pragma once
#include <QSpinBox>

class CPathNodesSpinBox : public QSpinBox {
    Q_OBJECT
public:
    static constexpr int STEP_MIN = 40;
    static constexpr int STEP_MAX = 4000;
    static constexpr int STEP = 10;
    static constexpr int SCALE = 100;

    explicit CPathNodesSpinBox(QWidget* pParent = nullptr);
    // A step goes from the text's hundreds, not from a clamped value.
    void stepBy(int nSteps) override;
};
