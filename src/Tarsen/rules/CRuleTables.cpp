#include "Tarsen/rules/CRuleTables.h"

CRuleTables::CRuleTables()
{
    m_tLoadHint.Load(CResRef("LOADHINT"));
    m_tAreaLoad.Load(CResRef("AREALOAD"));
}

LONG CRuleTables::GetLoadHint(int nHint) const
{
    return m_tLoadHint.GetInt(0, nHint);
}
