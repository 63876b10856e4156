// CProjectile_FactoryBursts.h — the factory's builder of the bursts, volleys, series, cone and
// strike visuals: the class of the number with its constructor's arguments and the settings
// that only that class has. The factory's table adds the settings all rows share.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CProjectile;

// Null when the number is not one of these classes. sAnimation is the row's animation (for the
// spell hits, the animation of the number), sPalette a spell hit's palette bitmap.
CProjectile* CreateBurstFamily(WORD nNumber, const CString& sAnimation, const CString& sPalette);
