#include "Tarsen/ui/COrvCursor.h"

void COrvCursor::SetCursor(int nCursor, BOOL /*bForce*/)
{
    m_nCursor = nCursor;
}
