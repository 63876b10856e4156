// CVisualEffectObject.h — an invisible area object built from a visual-effect resource (type
// 1020): it flies toward its destination and keeps its component animations in formation
// around itself, each at its offset and facing, advancing at its own rate until its
// animation or its lifetime ends. Projectiles make these for their flight and impact.
#pragma once
#include <vector>

#include "Tarsen/objects/CGameObject.h"

class CResRef;
class CVisualEffectComponent;

constexpr DWORD CVISUALEFFECTOBJECT_HEADER_BYTES = 36;
constexpr DWORD CVISUALEFFECTOBJECT_COMPONENT_BYTES = 224;
constexpr DWORD CVISUALEFFECTOBJECT_RESREF_AT = 16; // in a component record

class CVisualEffectObject : public CGameObject {
public:
    static constexpr BYTE FLAG_SHARE_HEIGHT = 0x1;
    static constexpr DWORD SPEED_VALUE = 1; // of the three header values
    static constexpr LONG FIXED_ONE = 1024;

    CVisualEffectObject();
    // Deletes every component object, then the base.
    ~CVisualEffectObject() override;

    // The new object's id: the resource read, the object entered and placed at the start point
    // in the front list. -1 when the key table has no visual effect of that name, its data do
    // not hold what their header names, or the object table is full. A destination of (-1, -1)
    // is the start point.
    static LONG Create(const CResRef& resRef, CGameArea* pArea, const POINT& ptStart, LONG nCreatorId,
                       POINT ptDest, BYTE nListType);
    // Reads the header and both component lists (kept in one list, the first first). FALSE,
    // keeping nothing, when a list's offset or count passes the end of the data.
    BOOL ReadResource(const BYTE* pData, DWORD nSize);

    // One tick: move, then every component.
    void AIUpdate() override;
    // Every component is marked to go at the next tick.
    void KillComponents();
    // Leaves the area and the object table and frees itself when the table lets it go.
    void Destroy();
    void AddComponent(LONG nId) { m_aComponentIds.push_back(nId); }

    // The facing 0-15 from one point to the other with both rows stretched by 4/3; the
    // current facing for equal points.
    static SHORT GetScaledDirection(const POINT& ptFrom, const POINT& ptTo, SHORT nCurrent);
    // The offset turned by the facing (rotation table, thousandths, toward zero).
    static POINT Rotate(const POINT& offset, SHORT nDirection);
    // Whether a component of that frame rate advances at that tick. A rate of 0 never
    // advances and one of 30 or more advances every tick.
    static BOOL AdvancesOnTick(DWORD nTick, DWORD nRate);

    void TurnComponent(CVisualEffectComponent& component, const POINT& pos, const POINT& ptPrevious,
                       const POINT& ptDest, SHORT nFixedDirection);
    void PlaceComponent(CVisualEffectComponent& component, const POINT& pos);
    void TickComponent(CVisualEffectComponent& component, DWORD nTicks);

    BOOL HasArrived() const;

    std::vector<LONG> m_aComponentIds;
    std::vector<std::vector<BYTE>> m_aRecords;
    std::vector<std::vector<BYTE>> m_aRecords2;
    DWORD m_aHeaderValues[3] = {};
    POINT m_drift{0, 0};
    LONG m_nDriftDecay = 0;
    BYTE m_dwFlags = 0;
    POINT m_ptDestination{0, 0};
    LONG m_nCreatorId = -1;
    POINT m_posExact{0, 0};
    POINT m_ptPrevious{0, 0};
    DWORD m_nTicks = 0;
    POINT m_velocity{0, 0};
    SHORT m_nDirection = 0;

private:
    void Move();
    // One component's tick; FALSE when it is to be removed.
    BOOL UpdateComponent(CVisualEffectComponent& component);
    void DeleteComponent(LONG nId);
};
