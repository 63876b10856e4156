// CQuickSlotRef.h — what an action-bar button uses: a spell or special ability by name, or an
// item's ability by slot; two buttons use the same thing when these identities match.
#pragma once
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

struct CQuickSlotRef {
    static constexpr SHORT KIND_NONE = -1;
    static constexpr SHORT KIND_SPELL = 1;     // a spell, innate ability, shape or song in m_res
    static constexpr SHORT KIND_ITEM = 2;      // an item's ability: m_nItemSlot, m_nItemAbility
    static constexpr SHORT KIND_SPECIAL_3 = 3; // special abilities in m_res, each used its own way
    static constexpr SHORT KIND_SPECIAL_4 = 4;
    static constexpr SHORT KIND_SPECIAL_5 = 5;

    // The target byte of the ability: 1 and 3 an object, 4 a point, 5 the user at once, 6 no
    // target, 2 not usable from the action bar, 0 unset.
    static constexpr SHORT TARGET_UNSET = 0;
    static constexpr SHORT TARGET_OBJECT = 1;
    static constexpr SHORT TARGET_NOT_USABLE = 2;
    static constexpr SHORT TARGET_OBJECT_ANY = 3;
    static constexpr SHORT TARGET_POINT = 4;
    static constexpr SHORT TARGET_SELF = 5;
    static constexpr SHORT TARGET_NONE = 6;

    SHORT m_nKind = KIND_NONE;
    SHORT m_nItemSlot = -1;
    SHORT m_nItemAbility = -1;
    CResRef m_res;
    SHORT m_nTargetType = TARGET_UNSET;
    LONG m_nToolTip = -1;
    LONG m_nToolTip2 = -1;
    LONG m_nLabel = -1;
    BYTE m_nClass = 0;
    BYTE m_nLevel = 0;
    SHORT m_nKitIndex = 0;

    // The target type and the three string references are what a button shows, not what it
    // uses, so they take no part.
    BOOL Matches(const CQuickSlotRef& other) const
    {
        return m_nKind == other.m_nKind && m_nItemSlot == other.m_nItemSlot && m_nItemAbility == other.m_nItemAbility &&
               m_res == other.m_res && m_nClass == other.m_nClass && m_nLevel == other.m_nLevel &&
               m_nKitIndex == other.m_nKitIndex;
    }
};
