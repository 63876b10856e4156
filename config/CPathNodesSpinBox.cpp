/*
 * A spin box from 4000 to 400000 whose steps land on multiples of 100.
 */
#include "config/CPathNodesSpinBox.h"

#include <QLineEdit>

#include <algorithm>

CPathNodesSpinBox::CPathNodesSpinBox(QWidget* pParent) : QSpinBox(pParent)
{
    setRange(STEP_MIN * SCALE, STEP_MAX * SCALE);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setKeyboardTracking(true);
}

void CPathNodesSpinBox::stepBy(int nSteps)
{
    // A typed 12345 gives 123; one step up makes 133, so 13300 is set.
    int nHundreds = lineEdit()->text().toInt() / SCALE;
    setValue(std::clamp(nHundreds + STEP * nSteps, STEP_MIN, STEP_MAX) * SCALE);
}
