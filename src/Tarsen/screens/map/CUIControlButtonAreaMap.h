// CUIControlButtonAreaMap.h — the area map screen's map (panel 2, control 2): the small map
// picture of one area, darkened where the party has not explored, with a marker for each
// party member standing there and a green rectangle for the world screen's view, which a
// click or a drag on the picture moves. It lists the note flags that lie on the map.
// One picture pixel is 8 area units (picture = area x 4 / 32), twice that in double size;
// a visibility tile of 32 x 32 units is a 4 x 4 block of pixels (8 x 8 in double size).
// Threads: SetArea and SetViewPosition on the update thread (input, ticks), Render on the
// main thread; all three hold m_csLock. The moved-marker bits are atomic: the creature
// update sets them, the hover step clears them.
#pragma once
#include <atomic>
#include <vector>

#include "Tarsen/ui/CUIControlButton.h"
#include "platform/CCriticalSection.h"
#include "sarnic/video/CVidMosaic.h"

class CGameArea;
class CGameAreaNotes;
class CGameSprite;
class CUIControlButtonMapNote;
class CVisibility;

constexpr int CUICONTROLBUTTONAREAMAP_SLOTS = 6;
constexpr DWORD CUICONTROLBUTTONAREAMAP_TOOLTIP = 16482;
constexpr LONG CUICONTROLBUTTONAREAMAP_FIRST_NOTE_ID = 10; // the first flag gets 11
// The area flag by which an area whose tile definition ends in "N" shares the map of the
// name without it.
constexpr DWORD CUICONTROLBUTTONAREAMAP_SHARED_MAP = 0x40;
constexpr COLORREF CUICONTROLBUTTONAREAMAP_FOG = 0x030103;
constexpr COLORREF CUICONTROLBUTTONAREAMAP_VIEW = 0x00FF00;
// The FX surface is cleared to the key and blitted keyed.
constexpr DWORD CUICONTROLBUTTONAREAMAP_FOG_FX = 0x101;
constexpr DWORD CUICONTROLBUTTONAREAMAP_MOSAIC_FLAGS = 0x20000;

// A party slot's marker: its position (area units) and its member's id; -1 all three for a
// slot whose member is not in the shown area.
struct CAreaMapMarker {
    LONG x = -1;
    LONG y = -1;
    LONG nId = -1;
};

class CUIControlButtonAreaMap : public CUIControlButton {
public:
    CUIControlButtonAreaMap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    ~CUIControlButtonAreaMap() override;

    void OnMouseMove(LONG x, LONG y) override;
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    // The second press of a double click presses the map as the first did: its release
    // moves the view before the screen returns.
    BOOL OnLButtonDblClk(LONG x, LONG y) override { return OnLButtonDown(x, y); }
    void OnMouseHover(BYTE bOver) override;
    void Invalidate() override;
    BOOL Render(BOOL bForce) override;
    BOOL NeedsRender() override;
    void OnLButtonClick(LONG x, LONG y) override;
    // On an explored place, with notes shown: the note pop-up opens.
    void OnRButtonClick(LONG x, LONG y) override;

    // The area to show, or null: its picture (the MOS named as its tile definition), its
    // party markers, its view and its notes. A missing picture leaves the map blank.
    void SetArea(CGameArea* pArea);
    CGameArea* GetArea() const { return m_pArea; }
    // The area of these notes goes: a map that shows it lets it go and shows nothing, so
    // that nothing reads the area afterwards. Any thread; takes the control's lock.
    void ForgetArea(const CGameAreaNotes* pNotes);
    BOOL HasImage() const { return m_bMapLoaded; }
    // The picture's size in pixels (doubled in double size); 0 x 0 without one.
    SIZE GetImageSize() const { return m_imageSize; }
    // Moves the world view's top left to the point (area units), clamped to the area less
    // the view; nothing without a picture. While a redraw is pending it is kept for the
    // hover step.
    void SetViewPosition(const POINT& ptArea);
    BOOL IsOverCharacter(CGameSprite* pSprite, const POINT& ptScreen);
    void InvalidateMarker(int nSlot, LONG nRadius);
    // Panel point to area point; the picture's origin relative to the panel.
    POINT PanelPointToArea(const POINT& pt) const;
    POINT GetImageOrigin() const;
    // Picture point to area point and back, in the current size.
    POINT ImageToArea(const POINT& pt) const;
    POINT AreaToImage(const POINT& pt) const;

    // The note flags on the map, by control id; no id twice.
    void AddNoteControl(LONG nId);
    void RemoveNoteControl(LONG nId);
    const std::vector<LONG>& GetNoteControls() const { return m_lNoteControls; }
    CUIControlButtonMapNote* GetNoteControl(LONG nId) const;
    // Shows the flags of the shown area whose place is explored (with the game's show-notes
    // flag and a picture), or hides every flag.
    void ShowNoteControls(BOOL bShow);
    // Every visible flag redraws.
    void RefreshNoteControls();
    // The creature update: the member of the slot moved (session only).
    void SetMarkerMoved(int nSlot) { m_nMovedMarkers.fetch_or((BYTE)(1u << nSlot)); }
    BYTE GetMovedMarkers() const { return m_nMovedMarkers.load(); }
    void RequestMarkerRedraw() { m_nMarkerRedraw = 2; }

    // The fog code of a visibility tile: bit 0 the tile, bit 1 the one below, bit 2 below
    // right, bit 3 right is not explored. Tiles outside the map count as not explored, so a
    // picture larger than the map is dark at its edges.
    static BYTE GetFogCode(const CVisibility& visibility, LONG tx, LONG ty);
    // Whether the pixel (row, col) of an n x n block is darkened for the code.
    static BOOL IsFogPixel(BYTE nCode, int nRow, int nCol, int n);
    // The darkened pixels of the picture inside rImage (picture pixels), relative to
    // rImage's top left; blocks of nBlock pixels.
    static void CollectFogPoints(const CVisibility& visibility, const RECT& rImage, int nBlock,
                                 std::vector<POINT>& aPoints);
    // The view's clamp: 0 to size - view, 0 when the view is the larger.
    static LONG ClampView(LONG nValue, LONG nArea, LONG nView);

    CVidMosaic m_cMosaic;
    CResRef m_mosaicName;
    CResRef m_missingName; // a missing picture is logged once
    BOOL m_bMapLoaded = FALSE;
    SIZE m_imageSize{0, 0};
    CGameArea* m_pArea = nullptr;
    const CGameAreaNotes* m_pShownNotes = nullptr; // the notes of m_pArea, compared only
    CCriticalSection m_csLock;
    BOOL m_bGrabbed = FALSE;
    POINT m_ptGrabOffset{0, 0};
    BOOL m_bDragging = FALSE;
    RECT m_rViewRect{0, 0, 0, 0};
    POINT m_ptPendingView{0, 0};
    POINT m_ptLastView{0, 0};
    std::atomic<BYTE> m_nMarkerRedraw{0};
    CAreaMapMarker m_aPartyMarkers[CUICONTROLBUTTONAREAMAP_SLOTS];
    BYTE m_nPartyInArea = 0;
    std::vector<LONG> m_lNoteControls;
    LONG m_nNextNoteId = CUICONTROLBUTTONAREAMAP_FIRST_NOTE_ID;
    std::atomic<BYTE> m_bShowNotesPending{0};
    std::atomic<BYTE> m_nMovedMarkers{0};

protected:
    BOOL Draw(const RECT& rClip) override { return TRUE; }

private:
    int SizeScale() const;
    // The picture's offset inside the control (centred when smaller).
    POINT ImageOffset() const;
    // The picture's rectangle on the screen, cut to the control.
    RECT ImageScreenRect() const;
    // Fog over the picture inside rScreen, in FX-sized pieces.
    void DrawFog(const RECT& rScreen, const POINT& ptImage);
    void DrawMarkersAndView(const RECT& rScreen, const POINT& ptImage);
    void DrawViewRect(const RECT& rScreen, const POINT& ptImage);
    void InvalidateImageRect(const RECT& rImage);
    void ReadPartyMarkers();
    void MoveMarkerOfSlot(int nSlot);
};
