// CTiledObject.h — the picture half of a door or tiled object: one door entry of the area's
// tile definition, bound by name, whose ground tiles and wall polygons follow a requested
// state. The owner sets m_nRequestedState; the area applies it before it draws. The area
// keeps the overlays in its list; the owner keeps the overlay.
#pragma once
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class CGameArea;
class COrvanith;
class CResWED;

class CTiledObject {
public:
    static constexpr WORD STATE_PRIMARY = 1;   // a door's open picture
    static constexpr WORD STATE_SECONDARY = 2; // a door's closed picture
    static constexpr BYTE POLYGON_INACTIVE = 0x02; // the wall flag switched here

    CTiledObject() = default;
    // Leaves the area's overlay list when still in one.
    ~CTiledObject();
    CTiledObject(const CTiledObject&) = delete;
    CTiledObject& operator=(const CTiledObject&) = delete;

    // Joins the area's overlay list and binds the door entry of that name in the area's tile
    // definition; the current state becomes the primary one. A name the definition lacks is
    // reported and leaves the overlay unbound: its picture never changes.
    void Init(CGameArea* pArea, const CResRef& name, WORD nRequestedState);
    // Binds again by the stored name in another tile definition (day and night), in the
    // primary arrangement; the requested state stays.
    void Reattach(CResWED* pWED);
    // Applies a requested state that differs from the current one: the entry's cells show
    // the state's tiles (the viewport's cache slots move with them) and its walls switch.
    void SetState(COrvanith* pViewport);
    // Leaves the area's overlay list; nothing when in none.
    void Detach();
    // The area forgets its overlays (unload): no list, no tile definition.
    void Forget()
    {
        m_pArea = nullptr;
        m_pResWed = nullptr;
        m_nDoorEntry = -1;
    }

    LONG m_nDoorEntry = -1;
    CResWED* m_pResWed = nullptr;
    WORD m_nRequestedState = STATE_PRIMARY;
    WORD m_nCurrentState = STATE_PRIMARY;
    CGameArea* m_pArea = nullptr; // whose overlay list holds it; null for none
    CResRef m_name;

private:
    // Finds the entry by name and puts its walls in the primary arrangement.
    void Bind();
    // Sets or clears the switched flag of every wall of one of the entry's polygon lists.
    void SetPolygonList(int nList, BOOL bInactive);
};
