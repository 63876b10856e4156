// The creature's markers: which of its two markers the frame shows by the player's feedback
// level, and the tests the marker rules share (picked, targeted by the picked object, centred
// in a dialogue, controllable). Main thread, the creature shared by the marker list.
#include "Tarsen/creatures/CGameSprite.h"

#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/areas/CVisibility.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD MARKERS_DIALOGUE_MODE_A = 386;
constexpr DWORD MARKERS_DIALOGUE_MODE_B = 1282;
constexpr LONG MARKERS_CENTRE_X = 16;
constexpr LONG MARKERS_CENTRE_Y = 12;
constexpr SHORT MARKERS_DESTINATION_X = 12;
// Gives 9, the same three-to-four flattening as the marker on the area map.
constexpr SHORT MARKERS_DESTINATION_Y = 12 * 3 / 4;
constexpr BYTE MARKERS_ENEMY_ABOVE = 15;
constexpr DWORD MARKERS_STATE_HIDDEN = 0x10;
constexpr DWORD MARKERS_STATE_DEAD = 0x800;
// States in which it takes no orders; 0x02 only while its timer runs.
constexpr DWORD MARKERS_STATE_REFUSES = 0x80 | 0x40 | 0x20 | 0x08 | 0x04 | 0x01;
constexpr DWORD MARKERS_STATE_TIMED = 0x02;

COrvGame* MarkersGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

// Answers FALSE whenever the session does not restrict control, even for a creature that another
// machine runs.
BOOL CGameSprite::IsControlledElsewhere() const
{
    COrvGame* pGame = MarkersGame();
    if (pGame == nullptr || !pGame->m_cMultiplayerSettings.GetRestrictControl())
        return FALSE;
    return !IsLocallyControlled();
}

// RenderMarkers relies on this both to show the marker at levels 3 and 4 and to allow a
// destination at every level.
BOOL CGameSprite::IsControllable() const
{
    const DWORD dwState = m_derivedStateFlags;
    if ((dwState & (MARKERS_STATE_DEAD | MARKERS_STATE_REFUSES)) != 0)
        return FALSE;
    // The timed state blocks orders only while m_nStateTimer is not 0; the flag alone is not
    // enough.
    if ((dwState & MARKERS_STATE_TIMED) != 0 && m_nStateTimer != 0)
        return FALSE;
    // An allegiance of 15 still passes and 16 does not. A lock tick count of 0 or below means no
    // lock.
    return !IsControlledElsewhere() && m_nControlLockTicks <= 0 && m_typeAI.m_nEnemyAlly <= MARKERS_ENEMY_ABOVE &&
           m_controlState == 0;
}

BOOL CGameSprite::IsPicked() const
{
    // An id of -1 is ruled out first, since it would equal a hovered id of -1 and mark the
    // creature as picked.
    return m_pArea != nullptr && m_id != -1 && m_pArea->m_nHoveredObjectId == m_id;
}

BOOL CGameSprite::IsPickedTarget() const
{
    // The hovered target counts only while some object is hovered, so a target id left behind on
    // its own picks nothing.
    return m_pArea != nullptr && m_id != -1 && m_pArea->m_nHoveredObjectId != -1 &&
           m_pArea->m_nHoveredTargetId == m_id;
}

BOOL CGameSprite::IsDialogueHighlighted() const
{
    COrvGame* pGame = MarkersGame();
    if (pGame == nullptr || m_pArea == nullptr)
        return FALSE;
    if (pGame->m_nInteractionMode != MARKERS_DIALOGUE_MODE_A && pGame->m_nInteractionMode != MARKERS_DIALOGUE_MODE_B)
        return FALSE;
    LONG nViewX = 0, nViewY = 0;
    m_pArea->m_cViewport.GetViewPosition(nViewX, nViewY);
    const RECT& r = m_pArea->m_cViewport.GetViewportRect();
    // The creature must stand strictly within 16 by 12 of the view's centre. With a view 640 wide
    // starting at x 1000 the centre is 1320, so x 1335 counts and 1336 does not.
    return std::labs((m_pos.x - nViewX) - (r.right - r.left) / 2) < MARKERS_CENTRE_X &&
           std::labs((m_pos.y - nViewY) - (r.bottom - r.top) / 2) < MARKERS_CENTRE_Y;
}

void CGameSprite::RenderMarkers(CVidMode* pVidMode, int nSurface)
{
    COrvGame* pGame = MarkersGame();
    if (pGame == nullptr || m_pArea == nullptr)
        return;
    // Nothing is drawn on a tile not yet explored, even at the highest feedback level.
    if (!m_pArea->m_visibility.IsTileExplored(GetVisibilityTile(m_pos)))
        return;
    // An enemy in the hidden state gets no marker unless its targetable bit is set. Creatures at
    // 15 or below keep theirs while hidden.
    if (m_typeAI.m_nEnemyAlly > MARKERS_ENEMY_ABOVE && (m_derivedStateFlags & MARKERS_STATE_HIDDEN) != 0 &&
        (m_baseStats.U8(CCreatureFileBaseStats::TARGETABLE) & 1) == 0)
        return;
    if (m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) == 1)
        return;
    // The highlight-all key shows every marker; the end sequence, the fewest (it wins).
    int nLevel = pGame->m_cOptions.m_nGuiFeedbackLevel;
    if (CGameContainer::HighlightAllShown())
        nLevel = 5;
    // Must follow the highlight test, so that level 1 replaces the 5 set there.
    if (pGame->m_bEndGameStarted)
        nLevel = 1;
    const BOOL bSpeaking = m_nSpeakingTicks > 0;
    const BOOL bPicked = IsPicked() || IsPickedTarget();
    const BOOL bShown = bSpeaking || IsDialogueHighlighted() || bPicked;
    // An x of -1 means there is no destination. Being controllable is part of this flag, so no
    // case below can show the destination of a creature that takes no orders.
    const BOOL bDestination = IsControllable() && m_destinationPoint.x != -1;
    const BOOL bControllable = IsControllable();
    BOOL bSelection = FALSE;
    BOOL bDestinationDrawn = FALSE;
    switch (nLevel) {
    case 1:
        // The selection marker goes by countdown B here, while the destination below goes by
        // countdown A. Being selected is not enough for either at this level.
        bSelection = bShown || m_selectionMarker.m_nCountdownB > 0;
        bDestinationDrawn = bDestination && (bPicked || m_selectionMarker.m_nCountdownA > 0 || m_bGroupOrder != 0);
        break;
    case 2: {
        // What shows the destination also shows the selection marker, but speaking brings up the
        // selection marker alone.
        const BOOL bFirst = m_bSelected || bPicked || m_selectionMarker.m_nCountdownA > 0;
        bSelection = bFirst || bSpeaking;
        bDestinationDrawn = bDestination && bFirst;
        break;
    }
    case 3:
        // A controllable creature is marked without being selected; its destination still needs it
        // selected or picked.
        bSelection = bControllable || bPicked || m_selectionMarker.m_nCountdownA > 0 || bSpeaking;
        bDestinationDrawn = bDestination && (m_bSelected || bPicked);
        break;
    case 4:
        // Differs from level 3 in that a reticle-shaped marker is shown as well, while countdown A
        // no longer matters.
        bSelection = bControllable || m_selectionMarker.m_nShape == CMARKER_SHAPE_RETICLE || bPicked || bSpeaking;
        bDestinationDrawn = bDestination && (m_bSelected || bPicked);
        break;
    case 5:
        // Each creature that passed the early tests is marked, but destinations stay limited to
        // the selected or picked.
        bSelection = TRUE;
        bDestinationDrawn = bDestination && (m_bSelected || bPicked);
        break;
    // A feedback level outside 1 to 5 asserts and leaves without drawing either marker.
    default: SN_ASSERT(FALSE, "FALSE"); return;
    }
    if (bSelection)
        m_selectionMarker.RenderAt(pVidMode, nSurface, this);
    // Drawn at the ordered point through the area's viewport, not at the creature, and after the
    // selection marker.
    if (bDestinationDrawn)
        m_targetMarker.Render(pVidMode, nSurface, &m_pArea->m_cViewport, m_destinationPoint, MARKERS_DESTINATION_X,
                              MARKERS_DESTINATION_Y);
}
