// CGameAnimationType5000B.cpp — the special character figures: their table, the cells of
// body, shadow and equipment, directions and sequences, the attack kinds of the weapon, the
// layer colours and the draw order by facing.
#include "Tarsen/animations/CGameAnimationType5000B.h"

#include <algorithm>
#include <cstdio>

#include "Tarsen/areas/COrvanith.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

// prefix, equipment, shadow, fall sound, blood, gore, helmets, colour ranges, area lighting, lies down, footstep
// interval
const CGameAnimationType5000B::Figure CGameAnimationType5000B::FIGURES[6] = {
    {"UDRZ", "WPM", "CSHD", "FAL_02B", 47, 0, TRUE, TRUE, TRUE, TRUE, 5},
    {"UELM", "WPL", "CSHD", "FAL_02B", 47, 0, FALSE, FALSE, TRUE, TRUE, 4},
    {"CMNK", "WPM", "CSHD", "FAL_01B", 47, 0, FALSE, TRUE, TRUE, TRUE, 5},
    {"MSKL", "WPM", "CSHD", "FAL_01B", 37, 255, TRUE, TRUE, FALSE, TRUE, 5},
    {"USAR", "WPL", "SSHD", "FAL_01B", 47, 255, FALSE, FALSE, TRUE, FALSE, 5},
    {"MDGU", "WPL", "CSHD", "FAL_02B", 34, 255, TRUE, TRUE, FALSE, TRUE, 5},
};

namespace {

// Indexed directly by slot number in SlotSuffix, so the order here must match the slots that come
// before SLOT_ATTACK1.
const LPCSTR s_apszFixedSuffixes[3] = {"G1", "W2", "CA"};

} // namespace

// Fills one suffix for each attack slot; a null entry means the weapon has no art for that attack.
// KIND_SLASH together with KIND_JAB, for example, gives "A1", null, "A5".
void CGameAnimationType5000B::AttackSuffixes(BYTE nWeaponCode, LPCSTR apszSuffixes[3])
{
    apszSuffixes[0] = apszSuffixes[1] = apszSuffixes[2] = nullptr;
    // Ranged kinds are matched as whole values and return here, before the bit tests below could
    // read their bits as melee kinds. They use the first attack slot and leave the other two null.
    switch (nWeaponCode) {
    case KIND_BOW: apszSuffixes[0] = "SA"; return;
    case KIND_CROSSBOW: apszSuffixes[0] = "SX"; return;
    case KIND_SLING: apszSuffixes[0] = "A1"; return;
    default: break;
    }
    if (nWeaponCode & KIND_SLASH)
        apszSuffixes[0] = "A1";
    if (nWeaponCode & KIND_BACKSLASH)
        apszSuffixes[1] = "A3";
    if (nWeaponCode & KIND_JAB)
        apszSuffixes[2] = "A5";
    // The two-handed kinds write to the same three places as the one-handed ones and would replace
    // them if both were set. EquipWeapon builds a code from one family or the other.
    if (nWeaponCode & KIND_TWO_HANDED_SLASH)
        apszSuffixes[0] = "A2";
    if (nWeaponCode & KIND_TWO_HANDED_BACKSLASH)
        apszSuffixes[1] = "A4";
    if (nWeaponCode & KIND_TWO_HANDED_JAB)
        apszSuffixes[2] = "A6";
}

// Gives null for an attack slot the weapon kind does not use, which LoadSlot takes as nothing to
// load. The result points at a string literal, not into the local array, so it stays valid after
// the return.
LPCSTR CGameAnimationType5000B::SlotSuffix(int nSlot, BYTE nWeaponCode)
{
    if (nSlot < SLOT_ATTACK1)
        return s_apszFixedSuffixes[nSlot];
    LPCSTR apsz[3];
    AttackSuffixes(nWeaponCode, apsz);
    return apsz[nSlot - SLOT_ATTACK1];
}

// Builds the figure in a fixed order: names and flags from the table, then the body and shadow
// cells, then the palettes, and last the cell pointers that SetDirection needs. Equipment layers
// have no current cell until an Equip method puts something on them.
CGameAnimationType5000B::CGameAnimationType5000B(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    m_moveScaleDefault = m_moveScale = 9;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    // The low digit picks the table row, and id 0x6403 thus gets row 3, "MSKL". The footstep
    // interval and fall sound set from the digit here are replaced by the row's values whenever a
    // row applies, so they last only for ids without one.
    const int nDigit = nId & 0x0F;
    m_footstepInterval = nDigit == 0 || nDigit == 1 || nDigit == 5 ? 5 : 4;
    if (m_footstepInterval == 4)
        m_fallSound = "FAL_01B";
    // The factory sends only group 0x400 with a figure's digit here; any other id is the
    // creature data's and gets no art.
    if ((nId & 0x0F00) == 0x0400 && nDigit <= 5) {
        const Figure& f = FIGURES[nDigit];
        m_resRef = f.pszPrefix;
        m_resRefEquip = m_resRefHelmet = f.pszEquip;
        m_resRefShadow = f.pszShadow;
        m_fallSound = f.pszFallSound;
        m_bloodColor = f.nBlood;
        m_goreColor = f.nGore;
        m_bHelmetAllowed = f.bHelmets;
        m_bColorRanges = f.bColorRanges;
        m_bAreaLighting = (BYTE)f.bAreaLighting;
        m_bCanLieDown = (BYTE)f.bCanLieDown;
        m_footstepInterval = f.nFootstepInterval;
    } else {
        // A bad id is reported and construction goes on. The cell pointers and direction are still
        // set below, so the other methods find cells to work on even though no art was requested.
        char szMessage[64];
        std::snprintf(szMessage, sizeof(szMessage), "Character has a bad animation id %x", nId);
        SnReport(__LINE__, __FILE__, szMessage);
        m_resRefShadow.Empty();
    }
    m_falseColor = m_bColorRanges;
    // Attack slots for which the weapon code has no suffix are skipped inside LoadSlot, so they
    // hold no name until EquipWeapon supplies one.
    for (int nSlot = 0; nSlot < NUM_SLOTS; ++nSlot) {
        LoadSlot(LAYER_BODY, nSlot, SlotSuffix(nSlot, m_weaponCode));
        LoadSlot(LAYER_SHADOW, nSlot, SlotSuffix(nSlot, m_weaponCode));
    }
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    if (m_bColorRanges) {
        // Both the colour values and the range bitmap may be absent; the palette then keeps its
        // ranges as they are, and the cells still receive it.
        if (pColorRangeValues != nullptr && pBitmap != nullptr)
            for (WORD r = 0; r < CVidPalette::NUM_RANGES; ++r)
                m_palette.SetRange(r, pColorRangeValues[r], *pBitmap);
        ForLayerCells(LAYER_BODY, [&](CVidCell& cell) { cell.SetPalette(m_palette); });
    }
    // Each equipment layer has a palette of its own. The Equip methods later change ranges in
    // these palettes and do not call SetPalette again, so the cells must be given them here.
    for (int nLayer : {LAYER_WEAPON, LAYER_SHIELD, LAYER_HELMET})
        ForLayerCells(nLayer, [&](CVidCell& cell) { cell.SetPalette(m_aLayers[nLayer].m_palette); });
    // SetDirection asserts on the body pointers and dereferences the shadow's current cell without
    // a test, so both layers need a base pair and a current cell before the call at the end.
    SetBasePair(LAYER_BODY, SLOT_G1);
    SetBasePair(LAYER_SHADOW, SLOT_G1);
    m_currentVidCell = m_aLayers[LAYER_BODY].m_base;
    m_aLayers[LAYER_SHADOW].m_current = m_aLayers[LAYER_SHADOW].m_base;
    m_currentSequenceGroup = 1;
    // Directions 10 to 15 count as east: they use the separate east cells, or mirrored west art
    // when sprite mirroring is on.
    m_maxUnmirroredDirection = 9;
    SetDirection(nDirection);
}

// Joins prefix, armour level or item code, slot suffix and east letter. Prefix "UDRZ" at armour
// level '1' with suffix "G1" gives "UDRZ1G1", and "UDRZ1G1E" for the east cell. Weapon and shield
// share the equipment prefix and differ by their item code.
CString CGameAnimationType5000B::CellName(int nLayer, LPCSTR pszSuffix, BOOL bEast) const
{
    CString sName;
    switch (nLayer) {
    case LAYER_BODY: sName = m_resRef + CString(m_armorLevel); break;
    case LAYER_SHADOW: sName = m_resRefShadow; break;
    case LAYER_HELMET: sName = m_resRefHelmet + m_aLayers[nLayer].m_appearance; break;
    default: sName = m_resRefEquip + m_aLayers[nLayer].m_appearance; break;
    }
    sName += pszSuffix;
    // The shadow has an east cell of its own even when the body is mirrored, and that one is told
    // apart by "X" instead of "E".
    if (bEast)
        sName += nLayer == LAYER_SHADOW && m_bSpriteMirror ? "X" : "E";
    return sName;
}

// A null suffix leaves the slot as it was, with any name it already has. The armour level, item
// code and prefixes must be up to date before the call, because CellName reads them from the
// members.
void CGameAnimationType5000B::LoadSlot(int nLayer, int nSlot, LPCSTR pszSuffix)
{
    // No figure, no art: nothing is asked for under a bare suffix.
    if (pszSuffix == nullptr || m_resRef.IsEmpty())
        return;
    Layer& layer = m_aLayers[nLayer];
    SetCellResRef(layer.m_aCells[nSlot], CellName(nLayer, pszSuffix, FALSE));
    // With mirroring the west cell also serves the east, so no east name is given to any layer but
    // the shadow.
    if (!m_bSpriteMirror || nLayer == LAYER_SHADOW)
        SetCellResRef(layer.m_aCellsE[nSlot], CellName(nLayer, pszSuffix, TRUE));
}

void CGameAnimationType5000B::DropSlot(int nLayer, int nSlot)
{
    DropCellRequest(m_aLayers[nLayer].m_aCells[nSlot]);
    DropCellRequest(m_aLayers[nLayer].m_aCellsE[nSlot]);
}

// A null m_current is how the other methods know that a layer is not worn, so all three pointers
// are cleared together. Without that, SetDirection and the frame methods would go on driving the
// old cells.
void CGameAnimationType5000B::TakeOffLayer(int nLayer)
{
    for (int nSlot = 0; nSlot < NUM_SLOTS; ++nSlot)
        DropSlot(nLayer, nSlot);
    Layer& layer = m_aLayers[nLayer];
    layer.m_base = layer.m_baseE = layer.m_current = nullptr;
}

// nBase is the layer code in the high digit: 0x30 clears ranges 0x35, 0x34 and 0x30. For the body
// these are the same three ranges that EquipArmor recolours.
void CGameAnimationType5000B::ClearLayerColorEffects(BYTE nBase)
{
    ClearColorEffects(nBase + 5);
    ClearColorEffects(nBase + 4);
    ClearColorEffects(nBase);
}

// Names the three attack slots of one layer from the current weapon code, so equipment put on
// after the weapon gets the matching attack art. For equipment already worn, EquipWeapon does this
// itself.
void CGameAnimationType5000B::LoadAttackSlots(int nLayer, BOOL bShield)
{
    for (int nSlot = SLOT_ATTACK1; nSlot <= SLOT_ATTACK3; ++nSlot) {
        LPCSTR pszSuffix = SlotSuffix(nSlot, m_weaponCode);
        // The shield has art only for one-handed kinds.
        if (bShield && (m_weaponCode == KIND_BOW || m_weaponCode == KIND_CROSSBOW || (m_weaponCode & KIND_TWO_HANDED)))
            pszSuffix = nullptr;
        LoadSlot(nLayer, nSlot, pszSuffix);
    }
}

// Moves the base pointers only. m_current, or m_currentVidCell for the body, still points at the
// old cell until SetDirection chooses between the west and east cell of the new pair.
void CGameAnimationType5000B::SetBasePair(int nLayer, int nSlot)
{
    Layer& layer = m_aLayers[nLayer];
    layer.m_base = &layer.m_aCells[nSlot];
    layer.m_baseE = &layer.m_aCellsE[nSlot];
}

// Brings a newly equipped layer in step with the body. If the body is on an attack or cast slot,
// the layer starts from G1 and stays there until a later SetSequence or walking turn moves it.
void CGameAnimationType5000B::ShowLayer(int nLayer)
{
    const Layer& body = m_aLayers[LAYER_BODY];
    SetBasePair(nLayer, body.m_base == &body.m_aCells[SLOT_W2] ? SLOT_W2 : SLOT_G1);
    // SetDirection passes over layers whose m_current is null, so the pointer has to be set first.
    // The call then picks the proper cell and gives it the body's cycle and frame.
    m_aLayers[nLayer].m_current = m_aLayers[nLayer].m_base;
    SetDirection(m_currentDirection);
}

// Both ends of the range are included, and pColorRangeValues is indexed by range number, not from
// nFirst: a call for range 4 alone reads element 4.
void CGameAnimationType5000B::SetLayerColors(int nLayer, const BYTE* pColorRangeValues, int nFirst, int nLast)
{
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    if (pBitmap == nullptr)
        return;
    CVidPalette& palette = nLayer == LAYER_BODY ? m_palette : m_aLayers[nLayer].m_palette;
    for (int r = nFirst; r <= nLast; ++r)
        palette.SetRange((WORD)r, pColorRangeValues[r], *pBitmap);
}

// The pointer alone is not enough, since a worn weapon may stand on a slot that has no art name.
// Callers use this before they draw, step or colour the weapon.
BOOL CGameAnimationType5000B::IsWeaponNamed() const
{
    const CVidCell* pCell = m_aLayers[LAYER_WEAPON].m_current;
    return pCell != nullptr && HasCellResRef(*pCell);
}

// The body passes here even without colour ranges; callers check m_bColorRanges themselves,
// because effects can still apply to such a body as a whole.
BOOL CGameAnimationType5000B::IsLayerColorable(int nLayer) const
{
    switch (nLayer) {
    case LAYER_WEAPON: return IsWeaponNamed();
    case LAYER_SHIELD: return m_aLayers[LAYER_SHIELD].m_current != nullptr;
    case LAYER_HELMET: return m_bHelmetAllowed && m_aLayers[LAYER_HELMET].m_current != nullptr;
    default: return TRUE;
    }
}

// Brings every shown layer to the same facing, cycle and frame. It depends on the base pairs and
// m_currentSequenceGroup, so a change of either takes effect through this call. Only the low four
// bits of nDirection count.
void CGameAnimationType5000B::SetDirection(WORD nDirection)
{
    Layer& body = m_aLayers[LAYER_BODY];
    SN_ASSERT(m_currentVidCell != nullptr && body.m_base != nullptr,
              "m_currentVidCell != NULL && m_currentVidCellBase != NULL");
    // Read before the current cell is replaced, then given to every layer, so that a turn in
    // mid-sequence continues from the same frame.
    const SHORT nFrame = m_currentVidCell->m_nCurrentFrame;
    const int d = nDirection & 0x0F;
    m_currentDirection = (WORD)d;
    // Walking shows sixteen directions: the even ones from G1, the odd ones from W2.
    const BOOL bWalking = (body.m_base == &body.m_aCells[SLOT_G1] && m_currentSequenceGroup == 0) ||
                          body.m_base == &body.m_aCells[SLOT_W2];
    if (bWalking) {
        // Direction 4 walks from G1 and direction 5 from W2. All worn layers must change slot
        // along with the body, or they would show a neighbouring facing.
        const int nSlot = d % 2 == 0 ? SLOT_G1 : SLOT_W2;
        SetBasePair(LAYER_BODY, nSlot);
        SetBasePair(LAYER_SHADOW, nSlot);
        for (int nLayer : {LAYER_WEAPON, LAYER_SHIELD, LAYER_HELMET})
            if (m_aLayers[nLayer].m_current != nullptr)
                SetBasePair(nLayer, nSlot);
    }
    const BOOL bEast = d > m_maxUnmirroredDirection;
    const BOOL bEastCell = bEast && !m_bSpriteMirror;
    // Mirrored directions are turned into their west twin. Walking, 13 becomes 16 - 13 = 3 and
    // facing 1, which in W2 is direction 3. Otherwise just the even facings exist, and 17 makes
    // each odd direction share its lower neighbour: 12 gives 5 / 2 = 2 and 13 gives 4 / 2 = 2.
    const int nFacing = bEast && m_bSpriteMirror ? ((bWalking ? 16 : 17) - d) % 16 / 2 : d / 2;
    // Each group holds eight facings in a row, so group 3 with facing 2 is cycle 26.
    const WORD nCycle = (WORD)(m_currentSequenceGroup * 8 + nFacing);
    m_currentVidCell = bEastCell ? body.m_baseE : body.m_base;
    m_currentVidCell->SequenceSet(nCycle);
    m_currentVidCell->FrameSet(nFrame);
    Layer& shadow = m_aLayers[LAYER_SHADOW];
    // The shadow is not mirrored through its facing: for direction 12 it uses facing 6 of its own
    // east cell while a mirrored body uses facing 2. Its cycle is therefore worked out separately.
    shadow.m_current = bEast ? shadow.m_baseE : shadow.m_base;
    shadow.m_current->SequenceSet((WORD)(m_currentSequenceGroup * 8 + d / 2));
    shadow.m_current->FrameSet(nFrame);
    for (int nLayer : {LAYER_WEAPON, LAYER_SHIELD, LAYER_HELMET}) {
        Layer& layer = m_aLayers[nLayer];
        if (layer.m_current == nullptr)
            continue;
        layer.m_current = bEastCell ? layer.m_baseE : layer.m_base;
        layer.m_current->SequenceSet(nCycle);
        layer.m_current->FrameSet(nFrame);
    }
}

BOOL CGameAnimationType5000B::IsMirrored()
{
    return m_bSpriteMirror && m_currentDirection > m_maxUnmirroredDirection;
}

// A negative frame reads as 0. SetSequence leaves the frame one step before the start for
// SEQ_AWAKE, and callers should see that as the beginning.
SHORT CGameAnimationType5000B::GetCurrentFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    return m_currentVidCell->m_nCurrentFrame < 0 ? 0 : m_currentVidCell->m_nCurrentFrame;
}

BOOL CGameAnimationType5000B::IsBeginningOfSequence()
{
    return GetCurrentFrame() == 0;
}

BOOL CGameAnimationType5000B::IsEndOfSequence()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    return m_currentVidCell->IsEndOfSequence(FALSE);
}

// All layers step together so that equipment stays on the body's frame. Worn layers advance even
// in sequences that hide them. The shadow needs no null test, because the constructor sets its
// cell and TakeOffLayer is not used on it.
void CGameAnimationType5000B::IncrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    m_currentVidCell->FrameAdvance();
    m_aLayers[LAYER_SHADOW].m_current->FrameAdvance();
    if (IsWeaponNamed())
        m_aLayers[LAYER_WEAPON].m_current->FrameAdvance();
    for (int nLayer : {LAYER_SHIELD, LAYER_HELMET})
        if (m_aLayers[nLayer].m_current != nullptr)
            m_aLayers[nLayer].m_current->FrameAdvance();
}

// Lowers the counters directly with no lower limit, so from frame 0 they go to -1. SetSequence
// relies on this for SEQ_AWAKE.
void CGameAnimationType5000B::DecrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    --m_currentVidCell->m_nCurrentFrame;
    --m_aLayers[LAYER_SHADOW].m_current->m_nCurrentFrame;
    if (IsWeaponNamed())
        --m_aLayers[LAYER_WEAPON].m_current->m_nCurrentFrame;
    for (int nLayer : {LAYER_SHIELD, LAYER_HELMET})
        if (m_aLayers[nLayer].m_current != nullptr)
            --m_aLayers[nLayer].m_current->m_nCurrentFrame;
}

// Puts the shown layers on one common start frame, 0 or a random one. The cells must already have
// their new sequence, since the length is read from the body's current one.
void CGameAnimationType5000B::StartFrame5000B(BOOL bRandom)
{
    const int nFrames = (BYTE)m_currentVidCell->GetSequenceLength(m_currentVidCell->m_nCurrentSequence, FALSE);
    // The test for nFrames guards the modulo against a sequence with no frames, which starts at 0.
    // With 6 frames the random start lies between 0 and 5.
    const SHORT nStart = (SHORT)(bRandom && nFrames > 0 ? CrtRand() % nFrames : 0);
    m_currentVidCell->FrameSet(nStart);
    m_aLayers[LAYER_SHADOW].m_current->FrameSet(nStart);
    if (m_renderWeapons) {
        if (IsWeaponNamed())
            m_aLayers[LAYER_WEAPON].m_current->FrameSet(nStart);
        if (m_aLayers[LAYER_SHIELD].m_current != nullptr)
            m_aLayers[LAYER_SHIELD].m_current->FrameSet(nStart);
    }
    if (m_renderHelmet && m_aLayers[LAYER_HELMET].m_current != nullptr)
        m_aLayers[LAYER_HELMET].m_current->FrameSet(nStart);
}

// Turns a sequence into a row that says which slot, group and layers to show, then applies it in
// one place. The return value may differ from the request: the state sequences come back as
// SEQ_READY and the three melee attacks as SEQ_ATTACK.
WORD CGameAnimationType5000B::SetSequence(WORD nSequence)
{
    struct Row {
        int nSlot;       // of body and shadow
        WORD nGroup;
        int nLayerSlot;  // of weapon, shield and helmet; -1 unchanged
        BOOL bWeapons, bHelmet, bRandom;
        WORD nResult;
    };
    const Layer& body = m_aLayers[LAYER_BODY];
    const BOOL bTwoHanded = (m_weaponCode & KIND_TWO_HANDED) != 0;
    const WORD nPreviousGroup = m_currentSequenceGroup;
    // Must be worked out before the base pair and group change below. A turn that follows another
    // turn starts at frame 0, while a fresh one starts at a random frame.
    const BOOL bShowedTurn = body.m_base == &body.m_aCells[SLOT_G1] && nPreviousGroup == 2;
    Row row{};
    switch (nSequence) {
    // These three share group 6 and differ by the value returned. Equipment is hidden, and -1
    // leaves its slots alone.
    case SEQ_AWAKE:
    case SEQ_DIE:
    case SEQ_SLEEP: row = {SLOT_G1, 6, -1, FALSE, FALSE, FALSE, nSequence}; break;
    // Casting takes the odd groups of the CA slot and conjuring the even ones: a random 2 gives
    // group 5 here and group 4 below.
    case SEQ_CAST: row = {SLOT_CA, (WORD)(1 + 2 * (CrtRand() % 4)), SLOT_CA, FALSE, TRUE, FALSE, nSequence}; break;
    case SEQ_CONJURE: row = {SLOT_CA, (WORD)(2 * (CrtRand() % 4)), SLOT_CA, FALSE, TRUE, FALSE, nSequence}; break;
    case SEQ_DAMAGE: row = {SLOT_G1, 5, SLOT_G1, TRUE, TRUE, FALSE, nSequence}; break;
    case SEQ_TURN: row = {SLOT_G1, 2, SLOT_G1, TRUE, TRUE, !bShowedTurn, nSequence}; break;
    case SEQ_READY:
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF: {
        // The ready pose has its own group for two-handed weapons. It starts at a random frame
        // when the group changes and at frame 0 when it is requested again.
        const WORD nGroup = bTwoHanded ? 3 : 1;
        row = {SLOT_G1, nGroup, SLOT_G1, TRUE, TRUE, nPreviousGroup != nGroup, SEQ_READY};
        break;
    }
    case SEQ_SHOOT:
        // The sling shares suffix "A1" with the one-handed slash, so it is told apart by group: 1
        // for the sling, 0 for the slash.
        row = {SLOT_ATTACK1, (WORD)(m_weaponCode == KIND_SLING ? 1 : 0), SLOT_ATTACK1, TRUE, TRUE, FALSE, nSequence};
        break;
    case SEQ_TWITCH: row = {SLOT_G1, 7, -1, FALSE, FALSE, FALSE, nSequence}; break;
    case SEQ_WALK: row = {SLOT_G1, 0, SLOT_G1, TRUE, TRUE, FALSE, nSequence}; break;
    case SEQ_SLASH: row = {SLOT_ATTACK1, 0, SLOT_ATTACK1, TRUE, TRUE, FALSE, SEQ_ATTACK}; break;
    case SEQ_BACKSLASH: row = {SLOT_ATTACK2, 0, SLOT_ATTACK2, TRUE, TRUE, FALSE, SEQ_ATTACK}; break;
    case SEQ_JAB: row = {SLOT_ATTACK3, 0, SLOT_ATTACK3, TRUE, TRUE, FALSE, SEQ_ATTACK}; break;
    default: SnAssert(__LINE__, __FILE__, "FALSE", nullptr); // callers ask for attacks as 11-13
    }
    // Set before StartFrame5000B, which reads both flags to decide which layers get the start
    // frame.
    m_renderWeapons = row.bWeapons;
    m_renderHelmet = row.bHelmet;
    SetBasePair(LAYER_BODY, row.nSlot);
    SetBasePair(LAYER_SHADOW, row.nSlot);
    if (row.nLayerSlot >= 0)
        for (int nLayer : {LAYER_WEAPON, LAYER_SHIELD, LAYER_HELMET}) {
            // Weapon and shield are given no CA art by the Equip methods, so for casting just the
            // helmet changes slot. The other two keep their old pair and are not drawn.
            if (m_aLayers[nLayer].m_current == nullptr || (row.nLayerSlot == SLOT_CA && nLayer != LAYER_HELMET))
                continue;
            // A two-handed weapon's ready pose has no shield art: the shield keeps its pair.
            if (nLayer == LAYER_SHIELD && row.nResult == SEQ_READY && row.nGroup == 3)
                continue;
            SetBasePair(nLayer, row.nLayerSlot);
        }
    // The combination is reported but not undone: the shield stays worn and the sequence still
    // starts.
    if (row.nResult == SEQ_READY && bTwoHanded && m_aLayers[LAYER_SHIELD].m_current != nullptr)
        ReportBadValue("shield with a two-handed weapon");
    // The group and the base pairs must be in place before SetDirection, which uses them to tell
    // whether the figure walks and to compute the cycle.
    m_currentSequenceGroup = row.nGroup;
    // Outside walking there are just eight facings, so the lowest bit is dropped and direction 13
    // becomes 12. The rounded value is kept as the current direction.
    SetDirection(nSequence == SEQ_WALK ? m_currentDirection : (WORD)(m_currentDirection & ~1));
    // Comes after SetDirection, which carries over the frame of the previous sequence; this
    // replaces it with a start frame that fits the new one.
    StartFrame5000B(row.bRandom);
    if (nSequence == SEQ_AWAKE)
        DecrementFrame();
    return row.nResult;
}

// Gathers the cells that count as visible in this sequence, with body and shadow first and at most
// five in all. Hidden equipment is left out, and so is a shield on a slot without a name, as
// happens when the weapon's attack has no shield art.
void CGameAnimationType5000B::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    CVidCell* apCells[5] = {m_currentVidCell, m_aLayers[LAYER_SHADOW].m_current};
    int n = 2;
    if (m_renderWeapons && IsWeaponNamed())
        apCells[n++] = m_aLayers[LAYER_WEAPON].m_current;
    const CVidCell* pShield = m_aLayers[LAYER_SHIELD].m_current;
    if (m_renderWeapons && pShield != nullptr && HasCellResRef(*pShield))
        apCells[n++] = m_aLayers[LAYER_SHIELD].m_current;
    if (m_renderHelmet && m_aLayers[LAYER_HELMET].m_current != nullptr)
        apCells[n++] = m_aLayers[LAYER_HELMET].m_current;
    PiecesFrameRect(apCells, n, rFrame, ptCenter);
}

// Writes the art name for a range id into sName and returns the same string; an empty result means
// there is none to give.
CString& CGameAnimationType5000B::GetRangeResRef(CString& sName, BYTE nRangeId)
{
    sName.Empty();
    const BOOL bMonk = (m_id & 0x0F) == 2;
    switch (nRangeId) {
    case 0x00:
        SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
        // These two ids use the bare prefix without an armour level, so 0x6403 gives "MSKL". The
        // other test looks at just the low digit and appends the level, as in "CMNK1".
        if (m_id == 0x6403 || m_id == 0x6405)
            sName = m_resRef;
        else if (bMonk)
            sName = m_resRef + CString(m_armorLevel);
        break;
    case 0x10:
        if (bMonk && IsWeaponNamed())
            sName = m_resRefEquip + m_aLayers[LAYER_WEAPON].m_appearance;
        break;
    case 0x20:
        if (bMonk && m_aLayers[LAYER_SHIELD].m_current != nullptr)
            sName = m_resRefEquip + m_aLayers[LAYER_SHIELD].m_appearance;
        break;
    case 0x30:
        if (bMonk && m_bHelmetAllowed && m_aLayers[LAYER_HELMET].m_current != nullptr)
            sName = m_resRefEquip + m_aLayers[LAYER_HELMET].m_appearance;
        break;
    default: ReportBadValue("colour range id"); break;
    }
    return sName;
}

BOOL CGameAnimationType5000B::GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame)
{
    return BodyCycleAndFrame(nCycle, nFrame);
}

BOOL CGameAnimationType5000B::GetLayerResRefs(CString& sBody, CString& sWeapon, CString& sShield, CString& sHelmet)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    sBody = GetCellResRef(*m_currentVidCell);
    CString* apNames[3] = {&sWeapon, &sShield, &sHelmet};
    for (int i = 0; i < 3; ++i) {
        // Relies on weapon, shield and helmet being consecutive layers in that order. A layer that
        // is not worn gives an empty string.
        const CVidCell* pCell = m_aLayers[LAYER_WEAPON + i].m_current;
        *apNames[i] = pCell != nullptr ? GetCellResRef(*pCell) : CString();
    }
    return TRUE;
}

// Levels are compared as characters. A level below '1' is reported and one above m_armorLevelMax
// is ignored silently; in both cases the figure keeps its armour.
void CGameAnimationType5000B::EquipArmor(char chArmorLevel, const BYTE* pColorRangeValues)
{
    if (chArmorLevel < '1') {
        ReportBadValue("armour level"); // item data
        return;
    }
    SN_ASSERT(pColorRangeValues != nullptr, "colorRangeValues != NULL");
    if (chArmorLevel > m_armorLevelMax)
        return;
    ClearLayerColorEffects(0x00);
    // The level is part of the body's cell names, so it must change before the slots are loaded
    // again. Shadow names do not contain it and need no reload.
    m_armorLevel = chArmorLevel;
    for (int nSlot = SLOT_G1; nSlot <= SLOT_CA; ++nSlot)
        LoadSlot(LAYER_BODY, nSlot, SlotSuffix(nSlot, m_weaponCode));
    LoadAttackSlots(LAYER_BODY, FALSE);
    if (m_bColorRanges)
        for (int r : {4, 5, 0})
            SetLayerColors(LAYER_BODY, pColorRangeValues, r, r);
}

// An empty code takes the helmet off, and pColorRangeValues is not needed then. Otherwise the code
// is stored first, as CellName reads it, and ShowLayer comes last.
void CGameAnimationType5000B::EquipHelmet(const CString& sCode, const BYTE* pColorRangeValues)
{
    if (!m_bHelmetAllowed)
        return;
    ClearLayerColorEffects(0x30);
    Layer& helmet = m_aLayers[LAYER_HELMET];
    helmet.m_appearance = sCode;
    if (sCode.IsEmpty()) {
        TakeOffLayer(LAYER_HELMET);
        return;
    }
    SN_ASSERT(pColorRangeValues != nullptr, "colorRangeValues != NULL");
    // Unlike weapon and shield, the helmet also loads the CA slot, because SetSequence shows it
    // while casting.
    for (int nSlot = SLOT_G1; nSlot <= SLOT_CA; ++nSlot)
        LoadSlot(LAYER_HELMET, nSlot, SlotSuffix(nSlot, m_weaponCode));
    LoadAttackSlots(LAYER_HELMET, FALSE);
    SetLayerColors(LAYER_HELMET, pColorRangeValues, 0, CVidPalette::NUM_RANGES - 1);
    ShowLayer(LAYER_HELMET);
}

void CGameAnimationType5000B::EquipShield(const CString& sCode, const BYTE* pColorRangeValues)
{
    ClearLayerColorEffects(0x20);
    Layer& shield = m_aLayers[LAYER_SHIELD];
    shield.m_appearance = sCode;
    if (sCode.IsEmpty()) {
        TakeOffLayer(LAYER_SHIELD);
        return;
    }
    SN_ASSERT(pColorRangeValues != nullptr, "colorRangeValues != NULL");
    LoadSlot(LAYER_SHIELD, SLOT_G1, "G1");
    LoadSlot(LAYER_SHIELD, SLOT_W2, "W2");
    // TRUE leaves out the attack art for bows, crossbows and two-handed weapons, for which there
    // are no shield cells.
    LoadAttackSlots(LAYER_SHIELD, TRUE);
    SetLayerColors(LAYER_SHIELD, pColorRangeValues, 0, CVidPalette::NUM_RANGES - 1);
    ShowLayer(LAYER_SHIELD);
}

// Checks the attack kinds first and changes members only once they are accepted. The weapon kind
// decides the attack art of all layers, so the body, shadow and worn equipment are renamed here
// too. An empty sCode with a melee or sling kind means there is no weapon to draw.
void CGameAnimationType5000B::EquipWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags,
                                          const WORD* pAttackProb)
{
    SN_ASSERT(pAttackProb != nullptr, "pAttackProb != NULL");
    // The attack kinds come from item data: a combination no cells exist for is reported
    // and the figure keeps what it wore.
    const BOOL bTwoHanded = (dwItemFlags & CGAMEANIMATIONTYPE_TWOHANDED) != 0;
    BYTE nCode = 0;
    // Entries 0 to 2 are slash, backslash and jab; any nonzero value counts as present. The shift
    // needs those kind bits to be consecutive in each family: a two-handed item with entry 2 set
    // gets KIND_TWO_HANDED_JAB.
    for (int k = 0; k < 3; ++k)
        if (pAttackProb[k] != 0)
            nCode |= (BYTE)((bTwoHanded ? KIND_TWO_HANDED_SLASH : KIND_SLASH) << k);
    // Entries 3, 4 and 5 stand for bow, crossbow and sling. At most one may be set, and not along
    // with a melee kind.
    const int nRanged = (pAttackProb[3] != 0) + (pAttackProb[4] != 0) + (pAttackProb[5] != 0);
    LPCSTR pszFault = nullptr;
    if (nRanged > 1 || (nRanged == 1 && nCode != 0))
        pszFault = "ranged attack kind with another kind";
    else if ((pAttackProb[3] != 0 || pAttackProb[4] != 0) && (!bTwoHanded || sCode.IsEmpty()))
        pszFault = "ranged attack kind without a two-handed item or appearance";
    else if (pAttackProb[5] != 0 && bTwoHanded)
        pszFault = "sling kind on a two-handed item";
    else if (nRanged == 0 && nCode == 0)
        pszFault = "ability without an attack kind";
    if (pszFault != nullptr) {
        ReportBadValue(pszFault);
        return;
    }
    // For a ranged kind nCode is still 0 here, since mixtures were refused above, so the kind is
    // assigned as a whole value and not added as a bit.
    if (pAttackProb[3] != 0)
        nCode = KIND_BOW;
    else if (pAttackProb[4] != 0)
        nCode = KIND_CROSSBOW;
    else if (pAttackProb[5] != 0)
        nCode = KIND_SLING;
    // Kept for later: EquipArmor, EquipHelmet and EquipShield choose their attack suffixes from
    // it, and SetSequence uses it for the ready and shooting poses.
    m_weaponCode = nCode;
    Layer& weapon = m_aLayers[LAYER_WEAPON];
    weapon.m_appearance = sCode;
    const BOOL bShieldArt = nCode == KIND_SLING || (nCode & KIND_ONE_HANDED) != 0;
    // A weapon with just a two-handed jab drops the first two attack slots on every layer and
    // loads "A6" into the third, as in "UDRZ1A6" for the body.
    for (int nSlot = SLOT_ATTACK1; nSlot <= SLOT_ATTACK3; ++nSlot) {
        LPCSTR pszSuffix = SlotSuffix(nSlot, nCode);
        if (pszSuffix == nullptr) {
            // Unused slots keep their names but stop asking for their art.
            for (int nLayer = 0; nLayer < NUM_LAYERS; ++nLayer)
                DropSlot(nLayer, nSlot);
            continue;
        }
        LoadSlot(LAYER_BODY, nSlot, pszSuffix);
        LoadSlot(LAYER_SHADOW, nSlot, pszSuffix);
        // Without an appearance the body and shadow still need the attack art, but the weapon
        // layer must not request any.
        if (!sCode.IsEmpty())
            LoadSlot(LAYER_WEAPON, nSlot, pszSuffix);
        else
            DropSlot(LAYER_WEAPON, nSlot);
        if (bShieldArt && m_aLayers[LAYER_SHIELD].m_base != nullptr)
            LoadSlot(LAYER_SHIELD, nSlot, pszSuffix);
        if (m_aLayers[LAYER_HELMET].m_base != nullptr)
            LoadSlot(LAYER_HELMET, nSlot, pszSuffix);
    }
    ClearLayerColorEffects(0x10);
    m_bWeaponInFront = (dwItemFlags & CGAMEANIMATIONTYPE_IN_FRONT) != 0;
    // The attack slots were already dropped in the loop, so the two standing and walking slots
    // remain. Returning here also means that pColorRangeValues may be null when no weapon is
    // shown.
    if (sCode.IsEmpty()) {
        DropSlot(LAYER_WEAPON, SLOT_G1);
        DropSlot(LAYER_WEAPON, SLOT_W2);
        weapon.m_base = weapon.m_baseE = weapon.m_current = nullptr;
        return;
    }
    LoadSlot(LAYER_WEAPON, SLOT_G1, "G1");
    LoadSlot(LAYER_WEAPON, SLOT_W2, "W2");
    SN_ASSERT(pColorRangeValues != nullptr, "colorRangeValues != NULL");
    SetLayerColors(LAYER_WEAPON, pColorRangeValues, 0, CVidPalette::NUM_RANGES - 1);
    ShowLayer(LAYER_WEAPON);
}

// The code is the layer in the high digit, as in the range ids. Null means that the body has no
// colour ranges or that the layer is not there to be coloured.
CVidPalette* CGameAnimationType5000B::GetLayerPalette(BYTE nLayer)
{
    switch (nLayer) {
    case 0x00:
        SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
        return m_bColorRanges ? &m_palette : nullptr;
    case 0x10: return IsWeaponNamed() ? &m_aLayers[LAYER_WEAPON].m_palette : nullptr;
    case 0x20: return IsLayerColorable(LAYER_SHIELD) ? &m_aLayers[LAYER_SHIELD].m_palette : nullptr;
    case 0x30: return IsLayerColorable(LAYER_HELMET) ? &m_aLayers[LAYER_HELMET].m_palette : nullptr;
    default: ReportBadValue("layer code"); return nullptr;
    }
}

// A range id holds the layer in its high digit and the range in its low one: 0x25 is range 5 of
// layer 2. Ids past the helmet layer are reported, while a low digit that is no range is ignored.
void CGameAnimationType5000B::ClearColorEffects(BYTE nRangeId)
{
    const int nLayer = nRangeId >> 4;
    if (nLayer > LAYER_HELMET) {
        ReportBadValue("colour range id");
        return;
    }
    // A body without colour ranges is handled as one piece, so the range digit is neither checked
    // nor used to limit what is cleared.
    const BOOL bWholeBody = nLayer == LAYER_BODY && !m_bColorRanges;
    if (!bWholeBody && !IsRangeDigit(nRangeId))
        return;
    if (nLayer == LAYER_BODY)
        SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    if (nLayer == LAYER_HELMET && !m_bHelmetAllowed)
        return;
    // Covers all cells of the layer, not just the current one, so no old effect returns when the
    // slot or direction changes.
    ForLayerCells(nLayer, [&](CVidCell& cell) { ClearCellEffects(cell, !bWholeBody, nRangeId & 0x0F); });
}

// A body without ranges needs a single call, since that call clears it whole. Weapon and shield
// are cleared whether worn or not.
void CGameAnimationType5000B::ClearColorEffectsAll()
{
    if (m_bColorRanges)
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            ClearColorEffects(r);
    else
        ClearColorEffects(0x00);
    for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r) {
        ClearColorEffects((BYTE)(0x10 + r));
        ClearColorEffects((BYTE)(0x20 + r));
        if (m_bHelmetAllowed)
            ClearColorEffects((BYTE)(0x30 + r));
    }
}

// Uses the same range ids as ClearColorEffects but skips equipment that is not worn. The effect
// goes to all cells of the layer, so it lasts through changes of sequence and direction.
void CGameAnimationType5000B::SetColorEffect(BYTE nType, BYTE nRangeId, COLORREF rgbColor, BYTE nPeriod)
{
    const int nLayer = nRangeId >> 4;
    if (nLayer > LAYER_HELMET) {
        ReportBadValue("colour range id");
        return;
    }
    const BOOL bWholeBody = nLayer == LAYER_BODY && !m_bColorRanges;
    if (!bWholeBody && !IsRangeDigit(nRangeId))
        return;
    if (nLayer == LAYER_BODY)
        SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    if (!IsLayerColorable(nLayer))
        return;
    ForLayerCells(nLayer, [&](CVidCell& cell) {
        SetCellEffect(cell, !bWholeBody, nType, bWholeBody ? 0 : nRangeId & 0x0F, rgbColor, nPeriod);
    });
}

void CGameAnimationType5000B::SetColorEffectAll(BYTE nType, COLORREF rgbColor, BYTE nPeriod)
{
    if (m_bColorRanges)
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            SetColorEffect(nType, r, rgbColor, nPeriod);
    else
        SetColorEffect(nType, 0x00, rgbColor, nPeriod);
    for (int nLayer : {LAYER_WEAPON, LAYER_SHIELD, LAYER_HELMET})
        if (IsLayerColorable(nLayer))
            for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
                SetColorEffect(nType, (BYTE)(nLayer * 0x10 + r), rgbColor, nPeriod);
}

// Changes one range of a layer's palette. A body without colour ranges and equipment that is not
// worn are left alone without a report, and so is the palette when there is no range bitmap.
void CGameAnimationType5000B::SetColorRange(BYTE nRangeId, BYTE nValue)
{
    const int nLayer = nRangeId >> 4;
    if (nLayer > LAYER_HELMET) {
        ReportBadValue("colour range id");
        return;
    }
    if (!IsRangeDigit(nRangeId))
        return;
    if (nLayer == LAYER_BODY) {
        SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
        if (!m_bColorRanges)
            return;
    }
    if (!IsLayerColorable(nLayer))
        return;
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    CVidPalette& palette = nLayer == LAYER_BODY ? m_palette : m_aLayers[nLayer].m_palette;
    if (pBitmap != nullptr)
        palette.SetRange(nRangeId & 0x0F, nValue, *pBitmap);
}

// Builds each id from layer and range: layer 2 with range 5 gives 0x25. The layer tests here are
// repeated in SetColorRange, which spares pointless calls for layers that cannot be coloured.
void CGameAnimationType5000B::SetColorRangeAll(BYTE nValue)
{
    for (int nLayer = LAYER_BODY; nLayer <= LAYER_HELMET; ++nLayer)
        if ((nLayer != LAYER_BODY || m_bColorRanges) && IsLayerColorable(nLayer))
            for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
                SetColorRange((BYTE)(nLayer * 0x10 + r), nValue);
}

// Fills apCells from back to front and returns how many there are. Hidden or missing layers are
// left out without gaps, so Render can draw the first n cells without testing for null.
int CGameAnimationType5000B::GetDrawOrder(CVidCell* apCells[4])
{
    CVidCell* pBody = m_currentVidCell;
    CVidCell* pHelmet = m_renderHelmet ? m_aLayers[LAYER_HELMET].m_current : nullptr;
    CVidCell* pShield = m_renderWeapons ? m_aLayers[LAYER_SHIELD].m_current : nullptr;
    CVidCell* pWeapon = m_renderWeapons && IsWeaponNamed() ? m_aLayers[LAYER_WEAPON].m_current : nullptr;
    // A mirrored east facing draws in the order of its west twin.
    const int e = IsMirrored() ? (16 - m_currentDirection) % 16 : m_currentDirection;
    // Five places for at most four cells: the weapon has two possible positions in some orders and
    // fills one of them, leaving the other null.
    CVidCell* aOrder[5] = {};
    if (e <= 2) {
        CVidCell* a[5] = {pBody, pHelmet, pShield, pWeapon, nullptr};
        std::copy(a, a + 5, aOrder);
    } else if (e <= 7) {
        // For 3 to 7 the weapon goes behind the body, or over everything when m_bWeaponInFront is
        // set.
        CVidCell* a[5] = {m_bWeaponInFront ? nullptr : pWeapon, pBody, pHelmet, pShield,
                          m_bWeaponInFront ? pWeapon : nullptr};
        std::copy(a, a + 5, aOrder);
    } else if (e == 8) {
        // At 8 both shield and weapon are drawn before the body, which covers them.
        CVidCell* a[5] = {pShield, pWeapon, pBody, pHelmet, nullptr};
        std::copy(a, a + 5, aOrder);
    } else {
        // From 9 on the flag acts the other way round: when set, the weapon is drawn before the
        // body, and when clear it comes last, over the helmet. The shield is always at the back
        // here.
        CVidCell* a[5] = {pShield, m_bWeaponInFront ? pWeapon : nullptr, pBody, pHelmet,
                          m_bWeaponInFront ? nullptr : pWeapon};
        std::copy(a, a + 5, aOrder);
    }
    int n = 0;
    for (CVidCell* pCell : aOrder)
        if (pCell != nullptr)
            apCells[n++] = pCell;
    return n;
}

// Prepares the effect surface, draws the shadow and then the layers into it, lets the walls cover
// the result, and finishes. Returns 0 without drawing if the surface cannot be locked.
int CGameAnimationType5000B::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                    const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                    const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                    BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    const POINT pt{ptPos.x, ptPos.y + nHeightOffset};
    // Must be decided before FXPrep, because the same flags go to the preparation, the lock and
    // every draw.
    if (IsMirrored())
        dwFlags |= CVIDCELL_MIRROR_X;
    dwFlags |= CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_SHADOW | (nTransVal != 0 ? CVIDIMG_TRANSLUCENT : 0);
    pOrvanith->FXPrep(rFx, dwFlags, nSurface, pt, ptReference);
    if (!pOrvanith->FXLock(rFx, dwFlags))
        return 0;
    CVidCell* apCells[4] = {};
    const int nCells = GetDrawOrder(apCells);
    CVidCell* pShadow = m_aLayers[LAYER_SHADOW].m_current;
    // The tint of this draw replaces any tint the cells were given.
    pShadow->SetTintColor(rgbTint);
    for (int i = 0; i < nCells; ++i)
        apCells[i]->SetTintColor(rgbTint);
    // The shadow goes first so that the figure lies over it. It is drawn with 0 in place of
    // nTransVal.
    if (HasCellResRef(*pShadow))
        pOrvanith->FXRender(pShadow, ptReference.x, ptReference.y, dwFlags, 0);
    for (int i = 0; i < nCells; ++i)
        pOrvanith->FXRender(apCells[i], ptReference.x, ptReference.y, dwFlags, nTransVal);
    // The figure is drawn at its raised or lowered position, but walls are tested where it stands,
    // so the offset is taken out again. With an offset of -20 the y passed on is ptPos.y, and the
    // clip rectangle moves by +20.
    const RECT rWalls{rClip.left, rClip.top - nHeightOffset, rClip.right, rClip.bottom - nHeightOffset};
    pOrvanith->FXRenderClippingPolys(pt.x, pt.y - nHeightOffset, nHeightOffset, ptReference, rWalls, bAlternateFill,
                                     dwFlags);
    return FinishRender(pOrvanith, nSurface, rFx, pt, ptReference, bOutline, dwFlags, dwFlags);
}
