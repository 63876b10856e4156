// CGameMarkerList.h — the one object of an area that draws its creatures' ground markers:
// it keeps the ids of the creatures whose markers are shown and draws them from its place in
// the back list, under the creatures' bodies. Creatures add and remove their own ids as they
// join the area alive and present and as they die or leave. Never saved.
#pragma once
#include <vector>

#include "Tarsen/objects/CGameObject.h"
#include "platform/CCriticalSection.h"

class CVidMode;

class CGameMarkerList : public CGameObject {
public:
    CGameMarkerList();
    // Empties the list before the object leaves its area.
    ~CGameMarkerList() override;

    // Registers itself in the game's object table first and joins the area only when that
    // succeeds; the caller deletes an object that stands in no area afterwards.
    void AddToArea(CGameArea* pNewArea, const POINT& pos, LONG nHeight, BYTE nListType) override;
    // Always allows saving.
    BOOL CanSaveGame(DWORD& nStrref) override;
    BOOL CompressTime(DWORD nDeltaTime) override { return TRUE; }
    // Leaves its area and the object table and destroys itself.
    void RemoveFromArea() override;
    // Every listed creature present, seen and in the area drawn shows its markers; a creature
    // the update thread holds is retried a bounded number of times and then left for the frame.
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    // Both sides take the list's lock: the update thread changes the ids while the frame
    // walks them.
    void AddId(LONG nId);
    void RemoveId(LONG nId);
    std::vector<LONG> GetIds() const;
    // The area's list gains or loses the creature; nothing when the area has none.
    static void AddToAreaList(CGameArea* pArea, LONG nId);
    static void RemoveFromAreaList(CGameArea* pArea, LONG nId);
    // Makes the area's list at (-1, -1) in its back list; its id, -1 when refused.
    static LONG CreateFor(CGameArea* pArea);

private:
    mutable CCriticalSection m_csIds;
    std::vector<LONG> m_aIds;
};
