/*
 * Keeps eight permission bytes that start at 1; reading asserts its index, while writing ignores a
 * bad index and stores the byte as given, not only 0 or 1.
 */
#include "Tarsen/objects/CGamePermission.h"

#include "sarnic/core/SnUtil.h"

CGamePermission::CGamePermission()
{
    for (BYTE& bFlag : m_permissions)
        bFlag = 1;
}

BYTE CGamePermission::GetPermission(int nPermission) const
{
    SN_ASSERT(nPermission >= 0 && nPermission < TOTAL_PERMISSIONS,
              "CGamePermission::GetPermission:  Bad Permission requested.");
    return m_permissions[nPermission];
}

void CGamePermission::SetPermission(int nPermission, BYTE bValue)
{
    if (nPermission < 0 || nPermission >= TOTAL_PERMISSIONS)
        return;
    m_permissions[nPermission] = bValue;
}
