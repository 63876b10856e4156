// CGameAnimationType5000A.cpp — the character animation: art tables, the equip paths of
// the four layers, the sequence table with its split stand files, and the names of colour
// ranges and sounds.
#include "Tarsen/animations/CGameAnimationType5000A.h"

#include <algorithm>
#include <cstdio>

#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// One race of a class group: body and race prefixes for male and female, equipment
// prefixes, and the shield's colour-range prefix for each sex.
struct ArtRow {
    // The body prefix names the cells that are drawn, while the race prefix only names colour
    // ranges. They can differ: a male in row 4 of the fighter table draws "CDMB" but asks for the
    // ranges of "CGMB".
    LPCSTR pszBodyMale, pszRaceMale, pszBodyFemale, pszRaceFemale;
    LPCSTR pszEquipMale, pszEquipFemale;
    // An empty string means the shield has no prefix of its own, and GetRangeResRef then uses the
    // equipment prefix.
    LPCSTR pszShieldMale, pszShieldFemale;
};

// Groups 0 and 1 share their names and differ in the top armour letter.
const ArtRow s_aFighterArt[6] = {
    {"CHMB", "CHMB", "CHFB", "CHFB", "WQL", "WQN", "", ""},
    {"CEMB", "CEMB", "CEFB", "CEFB", "WQM", "WQM", "", ""},
    {"CDMB", "CDMB", "CIFB", "CDFB", "WQS", "WQS", "", ""},
    {"CIMB", "CIMB", "CIFB", "CIFB", "WQS", "WQS", "WQH", ""},
    {"CDMB", "CGMB", "CIFB", "CGFB", "WQS", "WQS", "WQH", "WQH"},
    {"CHMB", "COMB", "CHFB", "COFB", "WQL", "WQN", "", ""},
};
// Like the other tables, this is indexed directly by the last hex digit of the id, so the row
// order is part of the id format and must not change.
const ArtRow s_aWizardArt[6] = {
    {"CHMW", "CHMW", "CHFW", "CHFW", "WQL", "WQN", "", ""},
    {"CEMW", "CEMW", "CEFW", "CEFW", "WQM", "WQM", "", ""},
    {"CDMW", "CDMW", "CDMW", "CDFW", "WQS", "WQS", "", ""},
    {"CDMW", "CDMW", "CDMW", "CDFW", "WQS", "WQS", "", ""},
    {"CDMW", "CGMW", "CDMW", "CGFW", "WQS", "WQS", "WQH", "WQH"},
    {"CHMW", "COMW", "CHFW", "COFW", "WQL", "WQN", "", ""},
};
const ArtRow s_aThiefArt[6] = {
    {"CHMT", "CHMT", "CHFT", "CHFT", "WQL", "WQN", "", ""},
    {"CEMT", "CEMT", "CEFT", "CEFT", "WQM", "WQM", "", ""},
    {"CDMT", "CDMT", "CIFT", "CDFT", "WQS", "WQS", "", ""},
    {"CIMT", "CIMT", "CIFT", "CIFT", "WQS", "WQS", "WQH", ""},
    {"CDMT", "CDMT", "CIFT", "CDFT", "WQS", "WQS", "WQH", "WQH"},
    {"CHMT", "COMB", "CHFT", "COFB", "WQL", "WQN", "", ""},
};
const ArtRow s_monkArt = {"CHMM", "CHMM", "CHFM", "CHFM", "WQL", "WQN", "", ""};

// Each layer's range ids sit in their own high nibble, after the body's.
constexpr BYTE LayerCode(int nLayer)
{
    // Layer 0 gives 0x10, layer 1 gives 0x20 and layer 2 gives 0x30, leaving 0x00 for the body.
    // The low nibble stays free for the range number.
    return (BYTE)(0x10 * (nLayer + 1));
}

} // namespace

// Only the third and last hex digits are looked at. In group 4 the digits 0 and 2 to 5 are turned
// away, while digit 1 is accepted as the child figure.
bool CGameAnimationType5000A::IsType(WORD nId)
{
    const int n = (nId >> 8) & 0x0F;
    const int m = nId & 0x0F;
    return !(n == 4 && (m == 0 || (m >= 2 && m <= 5)));
}

CGameAnimationType5000A::CGameAnimationType5000A(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    // The id is read by digits: the third is the class group, the middle one is nonzero for a
    // female, and the last is the race. Low digits 0x210 therefore mean group 2, female, race 0,
    // which selects "CHFW".
    const int nGroup = (nId >> 8) & 0x0F;
    const int nDigit = nId & 0x0F;
    const bool bFemale = (nId & 0xF0) != 0;
    m_moveScale = m_moveScaleDefault = 9;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    const bool bTallRace = nDigit == 0 || nDigit == 1 || nDigit == 5;
    m_footstepInterval = bTallRace ? 5 : 4;
    if (!bTallRace)
        m_fallSound = "FAL_01B";

    const ArtRow* pRow = nullptr;
    // This check keeps the table index inside its six rows. Groups 0 and 1 share a table and a low
    // armour letter and part only in the letter used at the top level, 'C' or 'F'.
    if (nGroup <= 3 && nDigit <= 5) {
        const ArtRow* aTable = nGroup <= 1 ? s_aFighterArt : nGroup == 2 ? s_aWizardArt : s_aThiefArt;
        pRow = &aTable[nDigit];
        m_armorLetterLow = nGroup <= 1 ? 'B' : nGroup == 2 ? 'W' : 'T';
        m_armorLetterTop = nGroup == 0 ? 'C' : nGroup == 1 ? 'F' : nGroup == 2 ? 'W' : 'C';
        m_maxArmorLevel = '4';
    } else if (nGroup == 5 && nDigit == 0) {
        pRow = &s_monkArt;
        m_armorLetterLow = m_armorLetterTop = 'M';
        m_maxArmorLevel = '1';
    } else if (nGroup == 4 && nDigit == 1) {
        // The child has no row, so pRow stays null and the prefixes set here are not overwritten
        // below. It also turns off split stand files, which makes LoadStandFile do nothing for it.
        m_bodyPrefix = "CTES";
        m_equipPrefix = "WPL";
        m_armorLetterLow = m_armorLetterTop = 'S';
        m_footstepInterval = 4;
        m_bIsChild = TRUE;
        m_maxArmorLevel = '1';
        m_splitStandFiles = FALSE;
    } else {
        // A creature file can name any id: its cells then carry their group codes alone.
        char szMessage[64];
        std::snprintf(szMessage, sizeof(szMessage), "Character has a bad animation id %x", nId);
        SnReport(__LINE__, __FILE__, szMessage);
    }
    if (pRow != nullptr) {
        m_bodyPrefix = bFemale ? pRow->pszBodyFemale : pRow->pszBodyMale;
        m_racePrefix = bFemale ? pRow->pszRaceFemale : pRow->pszRaceMale;
        m_equipPrefix = bFemale ? pRow->pszEquipFemale : pRow->pszEquipMale;
        m_shieldRangePrefix = bFemale ? pRow->pszShieldFemale : pRow->pszShieldMale;
    }

    SetBodyCell(CELL_STAND, "G1");
    SetBodyCell(CELL_CAST, "CA");
    // These are the one-handed attack codes, matching the weapon code stored further down; the two
    // have to agree, because later equipping renames cells from the weapon code.
    SetBodyAttackCells("A1", "A3", "A5");
    m_currentVidCell = m_currentVidCellBase = &m_aBodyCells[CELL_STAND];

    // The starting colours are optional: without values or without the range bitmap the palette
    // keeps what it had.
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    if (pColorRangeValues != nullptr && pBitmap != nullptr)
        for (WORD r = 0; r < CVidPalette::NUM_RANGES; ++r)
            m_palette.SetRange(r, pColorRangeValues[r], *pBitmap);
    for (CVidCell& cell : m_aBodyCells)
        cell.SetPalette(m_palette);
    m_falseColor = TRUE;

    m_weaponCode = WEAPON_ONE_HANDED;
    for (Layer& layer : m_aLayers)
        for (CVidCell& cell : layer.m_aCells)
            cell.SetPalette(layer.m_palette);
    m_currentSequenceGroup = 1;
    // Nine directions, 0 to 8, are drawn from the art; 9 to 15 reuse them mirrored. SetDirection
    // relies on this value and must come after it.
    m_maxUnmirroredDirection = 8;
    SetDirection(nDirection);
}

// Cells go before the palettes they share, as the members are declared.
CGameAnimationType5000A::~CGameAnimationType5000A() = default;

CString CGameAnimationType5000A::BodyName(LPCSTR pszGroupCode) const
{
    // Prefix, level and group code are joined: "CHMB", level '1' and "G1" make "CHMB1G1". A change
    // of prefix or level shows only once the cells are named again.
    return m_bodyPrefix + armorLevel + pszGroupCode;
}

CString CGameAnimationType5000A::LayerName(int nLayer, LPCSTR pszGroupCode) const
{
    // "WQL" with appearance "S1" and code "A1" gives "WQLS1A1".
    return m_equipPrefix + m_aLayers[nLayer].m_appearance + pszGroupCode;
}

void CGameAnimationType5000A::SetBodyCell(int nCell, LPCSTR pszGroupCode)
{
    CString sName = BodyName(pszGroupCode);
    // Only the stand cell carries the split-file suffix: with '9' the name "CHMB1G1" becomes
    // "CHMB1G19". A zero suffix means the plain file.
    if (nCell == CELL_STAND && m_standSuffix != 0)
        sName += m_standSuffix;
    SetCellResRef(m_aBodyCells[nCell], sName);
}

void CGameAnimationType5000A::SetLayerCell(int nLayer, int nCell, LPCSTR pszGroupCode)
{
    Layer& layer = m_aLayers[nLayer];
    // Without an appearance the cell's name is cleared, not built from prefix and code alone.
    // Equipping an empty code relies on this to blank the attack cells.
    SetCellResRef(layer.m_aCells[nCell], layer.m_appearance.IsEmpty() ? CString() : LayerName(nLayer, pszGroupCode));
}

// Melee styles have three codes, for slash, backslash and jab. Bow, crossbow and sling have just
// the first, and a null tells the setters to leave that cell alone.
void CGameAnimationType5000A::AttackCodes(BYTE nWeaponCode, LPCSTR apszCodes[3])
{
    apszCodes[0] = apszCodes[1] = apszCodes[2] = nullptr;
    switch (nWeaponCode) {
    case WEAPON_BOW: apszCodes[0] = "SA"; break;
    case WEAPON_CROSSBOW: apszCodes[0] = "SX"; break;
    case WEAPON_SLING: apszCodes[0] = "SS"; break;
    case WEAPON_ONE_HANDED: apszCodes[0] = "A1", apszCodes[1] = "A3", apszCodes[2] = "A5"; break;
    case WEAPON_TWO_HANDED: apszCodes[0] = "A2", apszCodes[1] = "A4", apszCodes[2] = "A6"; break;
    case WEAPON_OFF_HAND:
    case WEAPON_TWO_WEAPONS: apszCodes[0] = "A7", apszCodes[1] = "A8", apszCodes[2] = "A9"; break;
    default: break;
    }
}

void CGameAnimationType5000A::SetAttackCells(int nLayer, LPCSTR pszA1, LPCSTR pszA2, LPCSTR pszA3)
{
    const LPCSTR apsz[3] = {pszA1, pszA2, pszA3};
    // A null code skips the cell, which then keeps the name it was given earlier; switching to a
    // bow renames only the first attack cell.
    for (int i = 0; i < 3; ++i)
        if (apsz[i] != nullptr)
            SetLayerCell(nLayer, CELL_ATTACK1 + i, apsz[i]);
}

void CGameAnimationType5000A::SetBodyAttackCells(LPCSTR pszA1, LPCSTR pszA2, LPCSTR pszA3)
{
    const LPCSTR apsz[3] = {pszA1, pszA2, pszA3};
    for (int i = 0; i < 3; ++i)
        if (apsz[i] != nullptr)
            SetBodyCell(CELL_ATTACK1 + i, apsz[i]);
}

void CGameAnimationType5000A::ReleaseLayer(int nLayer)
{
    Layer& layer = m_aLayers[nLayer];
    for (CVidCell& cell : layer.m_aCells)
        SetCellResRef(cell, CString());
    // A null m_current is how the other methods recognise a layer that is not shown, so both
    // pointers are dropped together with the names.
    layer.m_base = layer.m_current = nullptr;
}

void CGameAnimationType5000A::SetLayerColors(int nLayer, const BYTE* pColorRangeValues)
{
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    if (pColorRangeValues == nullptr || pBitmap == nullptr)
        return;
    for (WORD r = 0; r < CVidPalette::NUM_RANGES; ++r)
        m_aLayers[nLayer].m_palette.SetRange(r, pColorRangeValues[r], *pBitmap);
}

void CGameAnimationType5000A::ShowLayer(int nLayer)
{
    Layer& layer = m_aLayers[nLayer];
    // The layer joins an animation that is already running, so it takes over the body's present
    // cycle and frame; starting at its own would leave it out of step.
    layer.m_current = layer.m_base;
    if (layer.m_current == nullptr)
        return;
    layer.m_current->SequenceSet(m_currentVidCell->m_nCurrentSequence);
    layer.m_current->FrameSet(m_currentVidCell->m_nCurrentFrame);
}

void CGameAnimationType5000A::ClearLayerRanges(BYTE nLayerCode)
{
    // Ranges 5, 4 and 0 of one layer are cleared: for code 0x30 these are the ids 0x35, 0x34 and
    // 0x30. They are the same three that EquipArmor clears for the body.
    ClearColorEffects(nLayerCode | 5);
    ClearColorEffects(nLayerCode | 4);
    ClearColorEffects(nLayerCode);
}

void CGameAnimationType5000A::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG /*nUnused*/)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    POINT ptBody{};
    SIZE sizeBody{};
    m_currentVidCell->GetCurrentCenterPoint(ptBody, FALSE);
    m_currentVidCell->GetCurrentFrameSize(sizeBody, FALSE);
    ptCenter = ptBody;
    CVidCell* apLayers[NUM_LAYERS] = {};
    // A layer counts only if its draw flag is on, it is shown and its cell has a name; otherwise
    // hidden equipment would enlarge the frame.
    for (int i = 0; i < NUM_LAYERS; ++i) {
        const BOOL bDrawn = i == LAYER_HELMET ? m_drawHelmet : m_drawWeaponAndShield;
        CVidCell* pCell = m_aLayers[i].m_current;
        if (bDrawn && pCell != nullptr && HasCellResRef(*pCell))
            apLayers[i] = pCell;
    }
    POINT aptLayer[NUM_LAYERS] = {};
    SIZE asizeLayer[NUM_LAYERS] = {};
    for (int i = 0; i < NUM_LAYERS; ++i) {
        if (apLayers[i] == nullptr)
            continue;
        apLayers[i]->GetCurrentCenterPoint(aptLayer[i], FALSE);
        apLayers[i]->GetCurrentFrameSize(asizeLayer[i], FALSE);
        ptCenter.x = std::max(ptCenter.x, aptLayer[i].x);
        ptCenter.y = std::max(ptCenter.y, aptLayer[i].y);
    }
    // The cells are lined up on the largest centre found. A body 50 wide centred at 25 beside a
    // weapon 80 wide centred at 60 gives centre 60: the body ends at 50 + 60 - 25 = 85, the weapon
    // at 80, so the width is 85.
    rFrame = RECT{0, 0, sizeBody.cx + ptCenter.x - ptBody.x, sizeBody.cy + ptCenter.y - ptBody.y};
    for (int i = 0; i < NUM_LAYERS; ++i) {
        if (apLayers[i] == nullptr)
            continue;
        rFrame.right = std::max(rFrame.right, asizeLayer[i].cx + ptCenter.x - aptLayer[i].x);
        rFrame.bottom = std::max(rFrame.bottom, asizeLayer[i].cy + ptCenter.y - aptLayer[i].y);
    }
}

void CGameAnimationType5000A::SetDirection(WORD nDirection)
{
    SN_ASSERT(m_currentVidCell != nullptr && m_currentVidCellBase != nullptr,
              "m_currentVidCell != NULL && m_currentVidCellBase != NULL");
    // The frame is saved before the cell and cycle change and put back afterwards, so turning in
    // mid-step carries on from the same frame.
    const SHORT nFrame = m_currentVidCell->m_nCurrentFrame;
    m_currentDirection = nDirection & 0x0F;
    const int d = m_currentDirection;
    // Each group has nine cycles. Facing 12 in group 2 folds to 16 - 12 = 4 and gives cycle 2 * 9
    // + 4 = 22.
    const WORD nCycle = (WORD)(m_currentSequenceGroup * 9 + (d <= m_maxUnmirroredDirection ? d : 16 - d));
    m_currentVidCell = m_currentVidCellBase;
    m_currentVidCell->SequenceSet(nCycle);
    m_currentVidCell->FrameSet(nFrame);
    for (Layer& layer : m_aLayers) {
        // Only layers already shown are moved to their base; a base alone does not make a layer
        // appear. That is left to ShowLayer.
        if (layer.m_current == nullptr)
            continue;
        layer.m_current = layer.m_base;
        layer.m_current->SequenceSet(nCycle);
        layer.m_current->FrameSet(nFrame);
    }
}

void CGameAnimationType5000A::EquipArmor(char chArmorLevel, const BYTE* pColorRangeValues)
{
    // A level below '1' is reported, but one above the figure's maximum is ignored without a
    // report; either way nothing has been changed yet.
    if (chArmorLevel < '1') {
        ReportBadValue("armour level");
        return;
    }
    if (chArmorLevel > m_maxArmorLevel)
        return;
    // The fourth letter of the prefix depends on the level: for a group 0 figure '4' turns "CHMB"
    // into "CHMC", and going back to '3' restores the 'B'. This and the level come before the
    // naming calls, which read both.
    if (m_bodyPrefix.GetLength() >= 4)
        m_bodyPrefix.SetAt(3, chArmorLevel == m_maxArmorLevel ? m_armorLetterTop : m_armorLetterLow);
    ClearColorEffects(5);
    ClearColorEffects(4);
    ClearColorEffects(0);
    armorLevel = chArmorLevel;
    SetBodyCell(CELL_STAND, "G1");
    SetBodyCell(CELL_CAST, "CA");
    LPCSTR apsz[3];
    // The attack cells are renamed for the weapon now held, so changing armour does not put a
    // bowman back on sword attacks.
    AttackCodes(m_weaponCode, apsz);
    SetBodyAttackCells(apsz[0], apsz[1], apsz[2]);
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    // Only ranges 4, 5 and 0 belong to the armour; the body's other ranges keep their colours.
    if (pColorRangeValues != nullptr && pBitmap != nullptr)
        for (WORD r : {4, 5, 0})
            m_palette.SetRange(r, pColorRangeValues[r], *pBitmap);
}

void CGameAnimationType5000A::EquipHelmet(const CString& sCode, const BYTE* pColorRangeValues)
{
    ClearLayerRanges(LayerCode(LAYER_HELMET));
    Layer& helmet = m_aLayers[LAYER_HELMET];
    // The appearance is stored before any cell is named, since LayerName builds the names from it.
    // An empty code takes the helmet off.
    helmet.m_appearance = sCode;
    if (sCode.IsEmpty()) {
        ReleaseLayer(LAYER_HELMET);
        return;
    }
    helmet.m_base = &helmet.m_aCells[CELL_STAND];
    SetLayerCell(LAYER_HELMET, CELL_STAND, "G1");
    SetLayerCell(LAYER_HELMET, CELL_CAST, "CA");
    LPCSTR apsz[3];
    // The helmet has to follow the body's attack style, so its codes come from the current weapon.
    // In turn, the weapon methods rename the helmet's attack cells when the style changes.
    AttackCodes(m_weaponCode, apsz);
    SetAttackCells(LAYER_HELMET, apsz[0], apsz[1], apsz[2]);
    SetLayerColors(LAYER_HELMET, pColorRangeValues);
    ShowLayer(LAYER_HELMET);
}

void CGameAnimationType5000A::EquipShield(const CString& sCode, const BYTE* pColorRangeValues)
{
    // Item data can pair a shield with what leaves no hand for it: refused, nothing changes.
    if (!sCode.IsEmpty()) {
        // The shield layer also holds an off-hand weapon, so in these two states the layer is
        // already taken.
        if (m_weaponCode == WEAPON_OFF_HAND || m_weaponCode == WEAPON_TWO_WEAPONS) {
            ReportBadValue("Shield equipped with 2 one-handed weapons");
            return;
        }
        if (m_weaponCode == WEAPON_BOW || m_weaponCode == WEAPON_CROSSBOW) {
            ReportBadValue(m_weaponCode == WEAPON_BOW ? "Shield equipped with bow" : "Shield equipped with crossbow");
            return;
        }
    }
    ClearLayerRanges(LayerCode(LAYER_SHIELD));
    Layer& shield = m_aLayers[LAYER_SHIELD];
    shield.m_appearance = sCode;
    if (sCode.IsEmpty()) {
        ReleaseLayer(LAYER_SHIELD);
        return;
    }
    shield.m_base = &shield.m_aCells[CELL_STAND];
    SetLayerCell(LAYER_SHIELD, CELL_STAND, "G1");
    // The attack art depends on what the other hand holds: the three melee swings, or the single
    // sling shot.
    switch (m_weaponCode) {
    case WEAPON_ONE_HANDED: SetAttackCells(LAYER_SHIELD, "A1", "A3", "A5"); break;
    case WEAPON_TWO_HANDED: return; // worn, not shown, until the hands are free
    case WEAPON_SLING: SetAttackCells(LAYER_SHIELD, "SS", nullptr, nullptr); break;
    default: break;
    }
    SetLayerColors(LAYER_SHIELD, pColorRangeValues);
    ShowLayer(LAYER_SHIELD);
}

void CGameAnimationType5000A::EquipWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags,
                                          const WORD* pAttackProb)
{
    // The six entries are tested in order: 0 to 2 select a melee weapon, 3 a bow, 4 a crossbow and
    // 5 a sling. The first nonzero group wins, and with all six at zero nothing is changed.
    SN_ASSERT(pAttackProb != nullptr, "pAttackProb != NULL");
    const BOOL bTwoHanded = (dwItemFlags & CGAMEANIMATIONTYPE_TWOHANDED) != 0;
    const BOOL bShieldShown = m_aLayers[LAYER_SHIELD].m_current != nullptr;
    if (pAttackProb[0] != 0 || pAttackProb[1] != 0 || pAttackProb[2] != 0) {
        // An off-hand item goes to the shield layer and a one-handed one to its own method. Both
        // return here, so only two-handed and ranged weapons reach the FinishWeapon call at the
        // end.
        if (dwItemFlags & CGAMEANIMATIONTYPE_OFF_HAND) {
            EquipOffHand(sCode, pColorRangeValues);
            return;
        }
        if (!bTwoHanded) {
            EquipOneHanded(sCode, pColorRangeValues, dwItemFlags);
            return;
        }
        // Both hands are needed, so a visible shield blocks the weapon before any state is
        // touched.
        if (bShieldShown) {
            ReportBadValue("m_currentVidCellShield == NULL");
            return;
        }
        m_aLayers[LAYER_WEAPON].m_appearance = sCode;
        m_weaponCode = WEAPON_TWO_HANDED;
        SetBodyAttackCells("A2", "A4", "A6");
        SetAttackCells(LAYER_WEAPON, "A2", "A4", "A6");
        if (m_aLayers[LAYER_HELMET].m_base != nullptr)
            SetAttackCells(LAYER_HELMET, "A2", "A4", "A6");
    } else if (pAttackProb[3] != 0 || pAttackProb[4] != 0) {
        if (bShieldShown) {
            ReportBadValue("m_currentVidCellShield == NULL");
            return;
        }
        if (!bTwoHanded || sCode.IsEmpty()) {
            ReportBadValue("itemFlags&ITEM_FLAGS_TWOHANDED && resref != \"\"");
            return;
        }
        // If both entries are set, the bow takes precedence over the crossbow. Each renames only
        // the first attack cell.
        const BOOL bBow = pAttackProb[3] != 0;
        LPCSTR pszCode = bBow ? "SA" : "SX";
        m_aLayers[LAYER_WEAPON].m_appearance = sCode;
        m_weaponCode = bBow ? WEAPON_BOW : WEAPON_CROSSBOW;
        SetBodyAttackCells(pszCode, nullptr, nullptr);
        SetAttackCells(LAYER_WEAPON, pszCode, nullptr, nullptr);
        if (m_aLayers[LAYER_HELMET].m_base != nullptr)
            SetAttackCells(LAYER_HELMET, pszCode, nullptr, nullptr);
    } else if (pAttackProb[5] != 0) {
        // A sling is refused while the present weapon code carries any of the masked bits; the
        // check comes before the code is replaced.
        if (m_weaponCode & CGAMEANIMATIONTYPE5000A_MELEE_1HLR_MASK) {
            ReportBadValue("!(m_weaponCode&MELEE_1HLR_MASK)");
            return;
        }
        if (bTwoHanded) {
            ReportBadValue("!(itemFlags&ITEM_FLAGS_TWOHANDED)");
            return;
        }
        m_aLayers[LAYER_WEAPON].m_appearance = sCode;
        m_weaponCode = WEAPON_SLING;
        SetBodyAttackCells("SS", nullptr, nullptr);
        SetAttackCells(LAYER_WEAPON, "SS", nullptr, nullptr);
        // Unlike the bow, a sling can be used with a shield, so the shield layer needs the sling
        // attack as well.
        if (m_aLayers[LAYER_SHIELD].m_base != nullptr)
            SetAttackCells(LAYER_SHIELD, "SS", nullptr, nullptr);
        if (m_aLayers[LAYER_HELMET].m_base != nullptr)
            SetAttackCells(LAYER_HELMET, "SS", nullptr, nullptr);
    } else {
        return;
    }
    FinishWeapon(sCode, pColorRangeValues, dwItemFlags, TRUE);
}

void CGameAnimationType5000A::FinishWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags,
                                           BOOL bSetInFront)
{
    ClearLayerRanges(LayerCode(LAYER_WEAPON));
    Layer& weapon = m_aLayers[LAYER_WEAPON];
    // With an empty code the callers have already blanked the attack cells through the empty
    // appearance, so only the stand cell and the pointers are left to clear.
    if (sCode.IsEmpty()) {
        SetCellResRef(weapon.m_aCells[CELL_STAND], CString());
        weapon.m_base = weapon.m_current = nullptr;
        return;
    }
    SetLayerCell(LAYER_WEAPON, CELL_STAND, "G1");
    weapon.m_base = &weapon.m_aCells[CELL_STAND];
    // The one-handed path passes FALSE and leaves m_weaponInFront at its earlier value.
    if (bSetInFront)
        m_weaponInFront = (dwItemFlags & CGAMEANIMATIONTYPE_IN_FRONT) != 0;
    SetLayerColors(LAYER_WEAPON, pColorRangeValues);
    // This comes last because it copies the body's cycle and frame into the base cell chosen
    // above.
    ShowLayer(LAYER_WEAPON);
}

void CGameAnimationType5000A::EquipOneHanded(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags)
{
    ClearLayerRanges(LayerCode(LAYER_WEAPON));
    m_aLayers[LAYER_WEAPON].m_appearance = sCode;
    const BOOL bShieldShown = m_aLayers[LAYER_SHIELD].m_current != nullptr;
    // With an off-hand weapon already on the shield layer, this one makes the pair. The body and
    // helmet need no renaming here, as EquipOffHand has given them the A7 to A9 attacks.
    if (bShieldShown && (m_weaponCode & WEAPON_OFF_HAND) == WEAPON_OFF_HAND) {
        m_weaponCode = WEAPON_TWO_WEAPONS;
        SetAttackCells(LAYER_WEAPON, "A7", "A8", "A9");
    } else {
        // A shield held beside a sling has the sling attack and must go back to the melee ones.
        // The old weapon code has to be tested before the next line replaces it.
        if (bShieldShown && m_weaponCode == WEAPON_SLING)
            SetAttackCells(LAYER_SHIELD, "A1", "A3", "A5");
        m_weaponCode = WEAPON_ONE_HANDED;
        SetBodyAttackCells("A1", "A3", "A5");
        SetAttackCells(LAYER_WEAPON, "A1", "A3", "A5");
        if (m_aLayers[LAYER_HELMET].m_base != nullptr)
            SetAttackCells(LAYER_HELMET, "A1", "A3", "A5");
    }
    FinishWeapon(sCode, pColorRangeValues, dwItemFlags, FALSE);
}

void CGameAnimationType5000A::EquipOffHand(const CString& sCode, const BYTE* pColorRangeValues)
{
    ClearLayerRanges(LayerCode(LAYER_SHIELD));
    Layer& shield = m_aLayers[LAYER_SHIELD];
    shield.m_appearance = sCode;
    const BOOL bHelmet = m_aLayers[LAYER_HELMET].m_base != nullptr;
    // Putting the off-hand weapon away returns the body, main weapon and helmet to the one-handed
    // attacks; otherwise they would go on asking for two-weapon art.
    if (sCode.IsEmpty()) {
        m_weaponCode = WEAPON_ONE_HANDED;
        SetBodyAttackCells("A1", "A3", "A5");
        SetAttackCells(LAYER_WEAPON, "A1", "A3", "A5");
        if (bHelmet)
            SetAttackCells(LAYER_HELMET, "A1", "A3", "A5");
        SetCellResRef(shield.m_aCells[CELL_STAND], CString());
        shield.m_base = shield.m_current = nullptr;
        return;
    }
    // Two weapons are recorded only if the main hand really holds something. With it empty the
    // code is WEAPON_OFF_HAND, which EquipOneHanded raises to two weapons when a main weapon
    // arrives.
    if (((m_weaponCode & 0x12) == 0x12 || m_weaponCode == WEAPON_ONE_HANDED) &&
        !m_aLayers[LAYER_WEAPON].m_appearance.IsEmpty()) {
        m_weaponCode = WEAPON_TWO_WEAPONS;
        SetAttackCells(LAYER_WEAPON, "A7", "A8", "A9");
    } else {
        m_weaponCode = WEAPON_OFF_HAND;
    }
    // Both outcomes use the A7 to A9 attacks, so the body, the shield layer and the helmet are
    // renamed in either case.
    SetBodyAttackCells("A7", "A8", "A9");
    SetAttackCells(LAYER_SHIELD, "A7", "A8", "A9");
    if (bHelmet)
        SetAttackCells(LAYER_HELMET, "A7", "A8", "A9");
    SetLayerCell(LAYER_SHIELD, CELL_STAND, "G1");
    shield.m_base = &shield.m_aCells[CELL_STAND];
    SetLayerColors(LAYER_SHIELD, pColorRangeValues);
    ShowLayer(LAYER_SHIELD);
}

CVidPalette* CGameAnimationType5000A::PaletteOf(int nLayerIndex)
{
    // Index 0 is the body and 1 to 3 are the layers, one above their place in m_aLayers. A layer
    // not on show gives null, which callers must allow for.
    if (nLayerIndex == 0)
        return &m_palette;
    Layer& layer = m_aLayers[nLayerIndex - 1];
    return layer.m_current != nullptr ? &layer.m_palette : nullptr;
}

CVidPalette* CGameAnimationType5000A::GetLayerPalette(BYTE nLayer)
{
    if (nLayer != 0x00 && nLayer != 0x10 && nLayer != 0x20 && nLayer != 0x30) {
        ReportBadValue("layer code");
        return nullptr;
    }
    // The high nibble becomes the index: 0x20 gives 2, which PaletteOf reads as m_aLayers[1].
    return PaletteOf(nLayer >> 4);
}

CString& CGameAnimationType5000A::GetRangeResRef(CString& sName, BYTE nLayer)
{
    sName.Empty();
    if (nLayer != 0x00 && nLayer != 0x10 && nLayer != 0x20 && nLayer != 0x30) {
        ReportBadValue("layer code");
        return sName;
    }
    // The child figure has no range names, so its result is the empty string, as it is for a layer
    // that is not shown.
    if (m_bIsChild)
        return sName;
    if (nLayer == 0x00) {
        // The top armour letter is used at every level here, unlike in the cell names: race prefix
        // "CHMB" at level '2' in group 0 gives "CHMC2".
        sName = m_racePrefix + armorLevel;
        if (sName.GetLength() >= 4)
            sName.SetAt(3, m_armorLetterTop);
        return sName;
    }
    const int nIndex = (nLayer >> 4) - 1;
    const Layer& layer = m_aLayers[nIndex];
    if (layer.m_current == nullptr)
        return sName;
    const CString& sPrefix =
        nIndex == LAYER_SHIELD && !m_shieldRangePrefix.IsEmpty() ? m_shieldRangePrefix : m_equipPrefix;
    sName = sPrefix + layer.m_appearance;
    // The second letter is replaced to turn an equipment name into a range name: "WQL" with "S1"
    // becomes "WPLS1".
    if (sName.GetLength() >= 2)
        sName.SetAt(1, 'P');
    return sName;
}

CString CGameAnimationType5000A::GetArmorSound()
{
    // Levels '2' to '4' have a set of sounds each; level '1' and anything else is silent.
    switch (armorLevel) {
    case '2': return MakeVariantName("A_Lthr", 6, m_lastArmorSound);
    case '3': return MakeVariantName("A_Chain", 6, m_lastArmorSound);
    case '4': return MakeVariantName("A_Plate", 8, m_lastArmorSound);
    default: return CString();
    }
}

CString CGameAnimationType5000A::GetWalkingSound(BYTE nTerrain)
{
    return MakeWalkingSound(nTerrain);
}

BOOL CGameAnimationType5000A::IsBeginningOfSequence()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    // The body alone answers for the whole figure here and in IsEndOfSequence, as the layers are
    // stepped along with it.
    return m_currentVidCell->m_nCurrentFrame == 0;
}

BOOL CGameAnimationType5000A::IsEndOfSequence()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    return m_currentVidCell->IsEndOfSequence(FALSE);
}

void CGameAnimationType5000A::IncrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    m_currentVidCell->FrameAdvance();
    for (Layer& layer : m_aLayers)
        if (layer.m_current != nullptr)
            layer.m_current->FrameAdvance();
}

void CGameAnimationType5000A::DecrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    // The counter is lowered directly, with no wrap at zero: from frame 0 it goes to -1, which
    // SetSequence uses for waking.
    --m_currentVidCell->m_nCurrentFrame;
    for (Layer& layer : m_aLayers)
        if (layer.m_current != nullptr)
            --layer.m_current->m_nCurrentFrame;
}

// Translates the high nibble of a range id to its cells: 0 is the body, and 1 to 3 are the layers.
// An index above 3 would run past the layers, so callers check the id first.
int CGameAnimationType5000A::CellsOf(int nLayerIndex, CVidCell*& pCells)
{
    if (nLayerIndex == 0) {
        pCells = m_aBodyCells;
        return NUM_CELLS;
    }
    pCells = m_aLayers[nLayerIndex - 1].m_aCells;
    return NUM_CELLS;
}

void CGameAnimationType5000A::ClearColorEffects(BYTE nRangeId)
{
    // A range id holds the layer in its high nibble and the range in its low one: 0x24 is range 4
    // of m_aLayers[1]. Ids above 0x3F would name a layer that does not exist.
    if (nRangeId > 0x3F || (nRangeId & 0x0F) >= CVidPalette::NUM_RANGES) {
        ReportBadValue("colour range id");
        return;
    }
    CVidCell* pCells = nullptr;
    const int nCells = CellsOf(nRangeId >> 4, pCells);
    // The effect is removed from every cell of the part, not just the one on show, or it would
    // come back with the next sequence. Layers that are not shown are cleared too.
    for (int i = 0; i < nCells; ++i) {
        pCells[i].DeleteRangeEffects(nRangeId & 0x0F);
        pCells[i].ClearRangeFlag(nRangeId & 0x0F);
    }
}

void CGameAnimationType5000A::ClearColorEffectsAll()
{
    for (BYTE nLayer = 0; nLayer <= 0x30; nLayer += 0x10)
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            ClearColorEffects(nLayer | r);
}

void CGameAnimationType5000A::SetColorEffect(BYTE nType, BYTE nRangeId, COLORREF rgbColor, BYTE nPeriod)
{
    if (nRangeId > 0x3F || (nRangeId & 0x0F) >= CVidPalette::NUM_RANGES) {
        ReportBadValue("colour range id");
        return;
    }
    const int nIndex = nRangeId >> 4;
    // An effect on a layer that is not shown is dropped without a report, which lets
    // SetColorEffectAll walk over the layers without asking which are worn.
    if (nIndex != 0 && m_aLayers[nIndex - 1].m_current == nullptr)
        return;
    CVidCell* pCells = nullptr;
    const int nCells = CellsOf(nIndex, pCells);
    for (int i = 0; i < nCells; ++i) {
        pCells[i].SetRangeEffect(nType, nRangeId & 0x0F, rgbColor, nPeriod);
        // The flag is raised only for a nonzero type; type 0 still stores its effect but leaves
        // the flag as it is.
        if (nType != 0)
            pCells[i].SetRangeFlag(nRangeId & 0x0F);
    }
}

void CGameAnimationType5000A::SetColorEffectAll(BYTE nType, COLORREF rgbColor, BYTE nPeriod)
{
    for (BYTE nLayer = 0; nLayer <= 0x30; nLayer += 0x10)
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            SetColorEffect(nType, nLayer | r, rgbColor, nPeriod);
}

void CGameAnimationType5000A::SetColorRange(BYTE nRangeId, BYTE nValue)
{
    if (nRangeId > 0x3F || (nRangeId & 0x0F) >= CVidPalette::NUM_RANGES) {
        ReportBadValue("colour range id");
        return;
    }
    CVidPalette* pPalette = PaletteOf(nRangeId >> 4);
    CVidBitmap* pBitmap = GetColorRangeBitmap();
    // PaletteOf gives null for a layer not on show, so its colours are left alone.
    if (pPalette != nullptr && pBitmap != nullptr)
        pPalette->SetRange(nRangeId & 0x0F, nValue, *pBitmap);
}

void CGameAnimationType5000A::SetColorRangeAll(BYTE nValue)
{
    for (BYTE nLayer = 0; nLayer <= 0x30; nLayer += 0x10)
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            SetColorRange(nLayer | r, nValue);
}

void CGameAnimationType5000A::LoadStandFile(char chSuffix)
{
    if (!m_splitStandFiles)
        return;
    // The suffix is kept, not just used once, so that a later EquipArmor names the stand cell for
    // the same file. A zero suffix selects the plain file.
    m_standSuffix = chSuffix;
    SetBodyCell(CELL_STAND, "G1");
}

WORD CGameAnimationType5000A::SetSequence(WORD nSequence)
{
    // Equipment is shown unless the sequence below says otherwise; resetting both flags first
    // keeps a cast or a death from hiding it in the sequence that follows.
    m_drawWeaponAndShield = TRUE;
    m_drawHelmet = TRUE;
    // The old group and cell are noted now because the cases overwrite the group, and the random
    // start depends on what was showing before.
    const WORD nOldGroup = m_currentSequenceGroup;
    const BOOL bWasStand = m_currentVidCellBase == &m_aBodyCells[CELL_STAND];
    // Which cell each part shows; -1 leaves a layer's base as it is.
    int nBodyCell = CELL_STAND, nWeaponCell = CELL_STAND, nHelmetCell = CELL_STAND;
    BOOL bRandomStart = FALSE;
    WORD nResult = nSequence;
    switch (nSequence) {
    case SEQ_AWAKE:
        m_currentSequenceGroup = 9;
        LoadStandFile('9');
        break;
    case SEQ_CAST:
    case SEQ_CONJURE: {
        // The casting cell alternates its groups: odd ones are casts and even ones conjurations.
        // One of four is drawn at random, so r = 2 gives group 5 for a cast and 4 for a
        // conjuration.
        static const WORD s_anCast[4] = {1, 3, 5, 7};
        static const WORD s_anConjure[4] = {0, 2, 4, 6};
        const int r = CrtRand() % 4;
        m_currentSequenceGroup = nSequence == SEQ_CAST ? s_anCast[r] : s_anConjure[r];
        nBodyCell = CELL_CAST;
        nWeaponCell = -1;
        nHelmetCell = CELL_CAST;
        if (m_splitStandFiles) {
            // Leaving the stand cell clears its suffix, so a later renaming of that cell yields
            // the plain file until a stand sequence sets another.
            m_standSuffix = 0;
            SetBodyCell(CELL_CAST, "CA");
        }
        m_drawWeaponAndShield = FALSE;
        break;
    }
    case SEQ_DAMAGE:
        m_currentSequenceGroup = 4;
        LoadStandFile('4');
        break;
    case SEQ_DIE:
    case SEQ_TWITCH:
        m_currentSequenceGroup = nSequence == SEQ_DIE ? 5 : 6;
        LoadStandFile(nSequence == SEQ_DIE ? '5' : '6');
        // The fallen body is drawn alone: the layers keep their bases and both draw flags go off.
        nWeaponCell = nHelmetCell = -1;
        m_drawWeaponAndShield = m_drawHelmet = FALSE;
        break;
    case SEQ_TURN: {
        // Of the hundred values, 0 to 59 choose group 2, 60 to 96 group 7 and 97 to 99 group 8,
        // that is 60, 37 and 3 per cent.
        const int r = CrtRand() % 100;
        if (r < 60) {
            // Only coming from outside the three idle groups starts group 2 on a random frame, so
            // that figures standing together do not move in unison. Groups 7 and 8 play from their
            // first frame.
            bRandomStart = !(bWasStand && (nOldGroup == 2 || nOldGroup == 7 || nOldGroup == 8));
            m_currentSequenceGroup = 2;
            LoadStandFile('2');
        } else if (r < 97) {
            m_currentSequenceGroup = 7;
            LoadStandFile('7');
        } else {
            m_currentSequenceGroup = 8;
            LoadStandFile('8');
        }
        break;
    }
    case SEQ_READY:
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF: {
        // A two-handed weapon has its own ready stance, group 3 in file '3'; the others share
        // group 1 in the plain file. Staying in the same stance does not pick a new random frame.
        const WORD nGroup = m_weaponCode == WEAPON_TWO_HANDED ? 3 : 1;
        bRandomStart = !(bWasStand && nOldGroup == nGroup);
        m_currentSequenceGroup = nGroup;
        LoadStandFile(nGroup == 3 ? '3' : 0);
        nResult = SEQ_READY;
        break;
    }
    case SEQ_SHOOT:
    case SEQ_SLASH:
    case SEQ_BACKSLASH:
    case SEQ_JAB:
        // Each attack has a cell of its own with one group of cycles, hence group 0. Slash and
        // shot share the first cell, which AttackCodes fills to suit the weapon.
        nBodyCell = nWeaponCell = nHelmetCell =
            nSequence == SEQ_BACKSLASH ? CELL_ATTACK2 : nSequence == SEQ_JAB ? CELL_ATTACK3 : CELL_ATTACK1;
        m_currentSequenceGroup = 0;
        if (m_splitStandFiles)
            m_standSuffix = 0;
        // The three melee swings are reported back as one attack number, while a shot keeps its
        // own.
        if (nSequence != SEQ_SHOOT)
            nResult = SEQ_ATTACK;
        break;
    case SEQ_WALK:
        m_currentSequenceGroup = 0;
        LoadStandFile('1');
        break;
    case SEQ_SLEEP:
        m_currentSequenceGroup = 10;
        // Sleeping uses group 10 but shares file '9' with waking, which uses group 9.
        LoadStandFile('9');
        break;
    default:
        // Callers pick Slash, Backslash or Jab themselves; anything else keeps the group.
        ReportBadValue("sequence id");
        SetDirection(m_currentDirection);
        return nSequence;
    }

    m_currentVidCellBase = &m_aBodyCells[nBodyCell];
    // The weapon and shield entries share one cell number, since either layer may hold a weapon;
    // only the helmet can differ.
    const int anLayerCell[NUM_LAYERS] = {nWeaponCell, nWeaponCell, nHelmetCell};
    for (int i = 0; i < NUM_LAYERS; ++i) {
        Layer& layer = m_aLayers[i];
        if (layer.m_current == nullptr || anLayerCell[i] < 0)
            continue;
        // A shield cannot be shown beside a two-handed weapon: it keeps its base.
        if (i == LAYER_SHIELD && nResult == SEQ_READY && m_weaponCode == WEAPON_TWO_HANDED) {
            ReportBadValue("m_currentVidCellShield == NULL");
            continue;
        }
        layer.m_base = &layer.m_aCells[anLayerCell[i]];
    }
    // Called after the bases are chosen, because it moves the body and the shown layers to them
    // and sets the cycle from the new group. It also carries the old frame over, so the frame must
    // be set after it.
    SetDirection(m_currentDirection);

    SHORT nFrame = 0;
    if (bRandomStart) {
        const BYTE nLength = m_currentVidCell->GetSequenceLength(m_currentVidCell->m_nCurrentSequence, FALSE);
        // An empty cycle has length 0, and the test avoids dividing by it.
        nFrame = nLength != 0 ? (SHORT)(CrtRand() % nLength) : 0;
    }
    m_currentVidCell->FrameSet(nFrame);
    for (int i = 0; i < NUM_LAYERS; ++i) {
        const BOOL bDrawn = i == LAYER_HELMET ? m_drawHelmet : m_drawWeaponAndShield;
        if (bDrawn && m_aLayers[i].m_current != nullptr)
            m_aLayers[i].m_current->FrameSet(nFrame);
    }
    // Waking begins one step before its first frame: the body and the shown layers go from 0 to
    // -1.
    if (nResult == SEQ_AWAKE)
        DecrementFrame();
    return nResult;
}

SHORT CGameAnimationType5000A::GetCurrentFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    return m_currentVidCell->m_nCurrentFrame;
}

BOOL CGameAnimationType5000A::GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    nCycle = m_currentVidCell->m_nCurrentSequence;
    nFrame = m_currentVidCell->m_nCurrentFrame;
    return TRUE;
}

BOOL CGameAnimationType5000A::GetLayerResRefs(CString& sBody, CString& sWeapon, CString& sShield, CString& sHelmet)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    sBody = GetCellResRef(*m_currentVidCell);
    CString* apsOut[NUM_LAYERS] = {&sWeapon, &sShield, &sHelmet};
    // A layer that is not shown gives an empty name. The draw flags are not consulted, so a weapon
    // hidden during a cast is still named.
    for (int i = 0; i < NUM_LAYERS; ++i)
        *apsOut[i] = m_aLayers[i].m_current != nullptr ? GetCellResRef(*m_aLayers[i].m_current) : CString();
    return TRUE;
}

int CGameAnimationType5000A::GetDrawOrder(CVidCell* apCells[1 + NUM_LAYERS])
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    auto drawn = [this](int nLayer) -> CVidCell* {
        const BOOL bFlag = nLayer == LAYER_HELMET ? m_drawHelmet : m_drawWeaponAndShield;
        CVidCell* pCell = m_aLayers[nLayer].m_current;
        return bFlag && pCell != nullptr && HasCellResRef(*pCell) ? pCell : nullptr;
    };
    // A mirrored facing takes the order of the art it reuses: 14 becomes 16 - 14 = 2.
    const int d = IsMirrored() ? 16 - m_currentDirection : m_currentDirection;
    CVidCell* apOrder[6] = {};
    int n = 0;
    // The list runs from the back to the front. For facings 0 to 2 the body comes first and the
    // equipment covers it; at 8 the shield and weapon come before the body, which hides them.
    if (d <= 2) {
        apOrder[n++] = m_currentVidCell;
        apOrder[n++] = drawn(LAYER_HELMET);
        apOrder[n++] = drawn(LAYER_SHIELD);
        apOrder[n++] = drawn(LAYER_WEAPON);
    } else if (d == 8) {
        apOrder[n++] = drawn(LAYER_SHIELD);
        apOrder[n++] = drawn(LAYER_WEAPON);
        apOrder[n++] = m_currentVidCell;
        apOrder[n++] = drawn(LAYER_HELMET);
    } else {
        // For facings 3 to 7 the weapon fills just one of two places, first or last, as
        // m_weaponInFront decides; the other place stays null.
        apOrder[n++] = m_weaponInFront ? nullptr : drawn(LAYER_WEAPON);
        apOrder[n++] = m_currentVidCell;
        apOrder[n++] = drawn(LAYER_HELMET);
        apOrder[n++] = drawn(LAYER_SHIELD);
        apOrder[n++] = m_weaponInFront ? drawn(LAYER_WEAPON) : nullptr;
    }
    // The gaps left by undrawn layers are closed up. The body is never missing, so the count is
    // between 1 and 4, which is what the caller's array holds.
    int nCount = 0;
    for (int i = 0; i < n; ++i)
        if (apOrder[i] != nullptr)
            apCells[nCount++] = apOrder[i];
    return nCount;
}

int CGameAnimationType5000A::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                    const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                    const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                    BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    dwFlags = FacingFlags(dwFlags) | CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_SHADOW;
    if (nTransVal != 0)
        dwFlags |= CVIDIMG_TRANSLUCENT;
    // The tint is kept by each cell, so it is set on the body and on the layers that will be drawn
    // before the shared pass; a layer left out would show untinted.
    m_currentVidCell->SetTintColor(rgbTint);
    for (int nLayer = 0; nLayer < NUM_LAYERS; ++nLayer) {
        const BOOL bShown = nLayer == LAYER_HELMET ? m_drawHelmet : m_drawWeaponAndShield;
        if (bShown && m_aLayers[nLayer].m_current != nullptr)
            m_aLayers[nLayer].m_current->SetTintColor(rgbTint);
    }
    CVidCell* apCells[1 + NUM_LAYERS] = {};
    const int nCells = GetDrawOrder(apCells);
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    return RenderCells(pass, dwFlags, apCells, nCells);
}
