// A player's permissions: all allowed at first, an index outside the eight ignored when set
// (it can come with a peer's settings) and fatal when read.
#include <gtest/gtest.h>

#include "Tarsen/objects/CGamePermission.h"

TEST(CGamePermission, SetsOnlyTheEightFlags)
{
    CGamePermission permission;
    for (int i = 0; i < CGamePermission::TOTAL_PERMISSIONS; ++i)
        EXPECT_EQ(permission.GetPermission(i), 1) << i;
    permission.SetPermission(3, 0);
    for (int nBad : {-1, 8, 9, 1000})
        permission.SetPermission(nBad, 0);
    for (int i = 0; i < CGamePermission::TOTAL_PERMISSIONS; ++i)
        EXPECT_EQ(permission.GetPermission(i), i == 3 ? 0 : 1) << i;
}

TEST(CGamePermissionDeathTest, ReadingPastTheEightIsFatal)
{
    CGamePermission permission;
    EXPECT_DEATH(permission.GetPermission(8), "nPermission >= 0 && nPermission < TOTAL_PERMISSIONS");
    EXPECT_DEATH(permission.GetPermission(-1), "Bad Permission requested");
}
