// CScreenStoreItem.h — one row of the store screen's lists: an item (or a temple spell) with
// its selection, price and amounts. The list that holds it says who owns the item.
#pragma once
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class CItem;

class CScreenStoreItem {
public:
    CScreenStoreItem() = default;

    CResRef m_cResRef;          // the item's or spell's name
    CItem* m_pItem = nullptr;   // owned by the entry on the store side and for a bag's copy
    BOOL m_bSelected = FALSE;   // chosen for the next action
    BOOL m_bEnabled = FALSE;    // may be chosen
    LONG m_nSlot = -1;          // store entry, backpack position 0..23 or bag entry
    LONG m_nValue = 0;          // price of the amount chosen
    LONG m_nSingleValue = 0;    // price of one unit
    LONG m_nCount = 1;          // units chosen
    LONG m_nMaxCount = 1;       // largest amount that may be chosen (0xFFFF endless)
    LONG m_nStoreCount = 1;     // units the source holds (0xFFFF endless)
    BOOL m_bOwnsItem = FALSE;   // the entry deletes or hands on m_pItem when freed
};
