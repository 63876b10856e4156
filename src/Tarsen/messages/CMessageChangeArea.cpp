/*
 * Carries the changed part of a creature's state to its copies on other machines. The constructor
 * takes a snapshot with Capture; Marshal compares it with the values last sent, writes the groups
 * that differ and records them in the creature, so one send decides what the next leaves out.
 * Unmarshal checks a frame and fills m_state. Run hands that to ApplyTo, which takes missing
 * groups from the local copy before it changes area, sequence, path and stats. Writer and reader
 * both walk FRAME_ORDER and must stay in step.
 */
#include "Tarsen/messages/CMessageChangeArea.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CVariable.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Means "in no area" in the sArea fields. It travels in the frame like an ordinary area name, and
// ApplyTo answers it by taking the creature out of its area.
constexpr const char* CHANGEAREA_NO_AREA = "NO_AREA";
constexpr WORD CHANGEAREA_WALK = 10;
constexpr WORD CHANGEAREA_LAST_SEQUENCE = 17;
// At this limit the exact position is 1,048,576 x 1024 = 1,073,741,824, which still fits a signed
// 32-bit number.
constexpr int64_t CHANGEAREA_POSITION_LIMIT = 1 << 20; // pixels; areas are far smaller
constexpr DWORD CHANGEAREA_DEAD = 0x800;
// The next three are byte offsets into the creature's base stats; the last one is the start of a
// block as long as aSkills.
constexpr DWORD CHANGEAREA_BASE_302 = 0x302;
constexpr DWORD CHANGEAREA_BASE_307 = 0x307;
constexpr DWORD CHANGEAREA_SKILLS = 0x218;
// State numbers count bits in the 256 spell states. The end of either state of a pair is enough to
// set off the clean-up in ApplyTo.
constexpr int CHANGEAREA_STATE_MIRROR = 63;
constexpr int CHANGEAREA_STATE_MIRROR_MORE = 66;
constexpr int CHANGEAREA_STATE_COLOUR = 18;
constexpr int CHANGEAREA_STATE_COLOUR_MORE = 19;
constexpr int CHANGEAREA_STAT_IMAGES = 88;
constexpr BYTE CHANGEAREA_COLOUR_RANGES = 8;
constexpr int CHANGEAREA_OVERLAY_FRONT = 24; // moves the front point, draws nothing
// Like the front overlay, this one is not rewound in ApplyTo when its bit turns on.
constexpr int CHANGEAREA_OVERLAY_QUIET = 25;

// Null while there is no application object. Marshal and Run test the result; ApplyTo does not and
// relies on Run having done so.
COrvGame* ChangeAreaGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// A search-map cell is 16 pixels wide and 12 high, so pixel (100, 50) lies in cell (6, 4). The
// division cuts toward zero: x = -5 also gives column 0.
POINT ChangeAreaCellOf(const POINT& pt)
{
    return POINT{pt.x / 16, pt.y / 12};
}

// Path cells are numbered along rows of 320, with the rows counted from the opposite end to the y
// of a cell. Number 0 is cell (0, 319) and number 321 is cell (1, 318). Results compare directly
// with those of ChangeAreaCellOf.
POINT ChangeAreaCellOfNumber(LONG nCell)
{
    return POINT{nCell % 320, 319 - nCell / 320};
}

// The larger of the two axis distances, so a diagonal step counts as one: from (3, 4) to (5, 9) is
// 5.
LONG ChangeAreaCellDistance(const POINT& a, const POINT& b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// The last cell of a path, or the destination's cell without one.
POINT ChangeAreaEndCell(const LONG* pPath, WORD nPath, const POINT& destination)
{
    return nPath > 0 ? ChangeAreaCellOfNumber(pPath[nPath - 1]) : ChangeAreaCellOf(destination);
}

// Whether a party member stands in the area.
BOOL ChangeAreaHoldsParty(COrvGame& game, CGameArea* pArea)
{
    if (pArea == nullptr)
        return FALSE;
    // Empty party slots hold -1 and are skipped, as are members whose share can't be had; neither
    // counts as standing in the area.
    for (LONG nId : game.m_aCharacterIds) {
        CGameObject* pObject = nullptr;
        if (nId == -1 || game.GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                             CGameObjectArray::SUCCESS)
            continue;
        // The area is read while the share is held, and the share is given back before the result
        // is used, so the early return leaves nothing locked.
        const BOOL bHere = pObject->GetArea() == pArea;
        game.GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bHere)
            return TRUE;
    }
    return FALSE;
}

// The visible area lost its last party member: the first party member's area takes the view.
void ChangeAreaFollowParty(COrvGame& game)
{
    CGameArea* pVisible = game.GetVisibleArea();
    // Nothing changes as long as one party member is still in the visible area, so this may be
    // called after every move of a creature.
    if (pVisible == nullptr || ChangeAreaHoldsParty(game, pVisible))
        return;
    // The old area is deactivated before the search. If no party member is in an area, none
    // becomes visible here.
    pVisible->OnDeactivate();
    for (LONG nId : game.m_aCharacterIds) {
        CGameObject* pObject = nullptr;
        if (nId == -1 || game.GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                             CGameObjectArray::SUCCESS)
            continue;
        CGameArea* pArea = pObject->GetArea();
        game.GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        // Party order decides: a first member without an area is passed over and the next one's
        // area is taken.
        if (pArea != nullptr) {
            pArea->BecomeVisible();
            return;
        }
    }
}

// The player-character animation of a creature's gender, race and class; 0 when they name none.
WORD ChangeAreaCharacterAnimation(const CAIObjectType& type)
{
    // The range check also guards the two tables below, which are indexed by race 1..7 and class
    // 1..11; entry 0 is only a filler.
    if ((type.m_nGender != 1 && type.m_nGender != 2) || type.m_nRace < 1 || type.m_nRace > 7 || type.m_nClass < 1 ||
        type.m_nClass > 11)
        return 0;
    static const WORD aRace[8] = {0, 0, 1, 1, 2, 3, 2, 5};
    static const WORD aClass[12] = {0, 0x100, 0x300, 0, 0, 0x100, 0x100, 0x100, 0x100, 0x300, 0x200, 0x200};
    // The id is put together from independent bits. Gender 2, race 4 and class 1 give 0x6000 |
    // 0x100 | 2 | 0x10 = 0x6112.
    return (WORD)(0x6000 | aClass[type.m_nClass] | aRace[type.m_nRace] | (type.m_nGender == 2 ? 0x10 : 0));
}

// Whether a numbered state the creature has is clear in the carried state bits.
BOOL ChangeAreaStateEnds(const CGameSprite& sprite, const CGameSpriteStateValues& v, int nState)
{
    // The frame carries the 32-bit words low byte first.
    const BOOL bOwn = (sprite.m_derivedStats.m_spellStates[nState / 32] >> (nState % 32)) & 1;
    // Both lookups must reach the same state although one goes by words and the other by bytes.
    // State 63 is bit 31 of word 1 on the creature and bit 7 of byte 7 in the frame.
    const BOOL bCarried = (v.aStateBits[nState / 8] >> (nState % 8)) & 1;
    return bOwn && !bCarried;
}

} // namespace

// The order of the groups in a frame. Marshal counts and writes by this table and Unmarshal reads
// by it, so moving an entry changes the format on both sides. A new group needs an entry here, a
// size in GroupSize, a case in both switches, a comparison in Compare and a place in ApplyTo.
const DWORD CMessageChangeArea::FRAME_ORDER[GROUP_COUNT] = {
    GROUP_AREA,       GROUP_SEQUENCE, GROUP_POSITION,   GROUP_FACING,     GROUP_GENERAL_STATE, GROUP_STATE_BITS,
    GROUP_SKILLS,     GROUP_BASE_302, GROUP_STAT_60,    GROUP_OVERLAYS,   GROUP_HIT_POINTS,    GROUP_BASE_FLAGS,
    GROUP_ARMOR,      GROUP_ALLEGIANCE, GROUP_LEVEL,    GROUP_ICONS,      GROUP_PATH,
};

CMessageChangeArea::CMessageChangeArea(CGameSprite* pSprite, LONG nSourceId, LONG nTargetId)
    : CMessage(nTargetId, nSourceId), m_sAreaName(CHANGEAREA_NO_AREA)
{
    // Without a creature the message stays blank, ready to be filled by Unmarshal.
    if (pSprite == nullptr)
        return;
    // m_pos and m_sAreaName are copies for Describe; the frame is written from m_state.
    m_pos = pSprite->m_pos;
    if (pSprite->GetArea() != nullptr)
        pSprite->GetArea()->m_resRef.GetResRefStr(m_sAreaName);
    Capture(*pSprite, m_state);
}

// Reads the creature without changing it. It serves both ends: the constructor takes the state to
// send with it, and ApplyTo takes the values that fill the groups a frame left out. A field added
// to the state has to be read here for both to work.
void CMessageChangeArea::Capture(CGameSprite& sprite, CGameSpriteStateValues& v)
{
    // The path is emptied first because it is filled only for a creature that is in an area and
    // has a path; otherwise an earlier path would survive in a reused record.
    v.aPath.clear();
    v.nPathStep = 0;
    if (sprite.GetArea() != nullptr && sprite.m_pPath != nullptr) {
        v.aPath.assign(sprite.m_pPath, sprite.m_pPath + sprite.m_nPath);
        v.nPathStep = (SHORT)sprite.m_nPathIndex;
    }
    v.destination = sprite.m_ptWalkTarget;
    // 0 stands for a creature without an animation.
    v.nMoveScale = sprite.m_animation != nullptr ? sprite.m_animation->GetMoveScale() : 0;
    v.sArea = CHANGEAREA_NO_AREA;
    if (sprite.GetArea() != nullptr)
        sprite.GetArea()->m_resRef.GetResRefStr(v.sArea);
    v.nSequence = (SHORT)sprite.m_nSequence;
    v.pos = sprite.m_pos;
    v.nFacing = sprite.m_nDirection;
    const CDerivedStats& stats = sprite.m_derivedStats;
    v.dwGeneralState = stats.m_generalState;
    static_assert(sizeof(stats.m_spellStates) == sizeof(v.aStateBits), "256 states");
    // A raw copy: the words keep their memory order, which is what lets ChangeAreaStateEnds pick
    // the carried bits out byte by byte.
    std::memcpy(v.aStateBits, stats.m_spellStates, sizeof(v.aStateBits));
    v.dwOverlayBits = stats.m_dwStateBits;
    v.nBase302 = sprite.m_baseStats.U8(CHANGEAREA_BASE_302);
    v.nStat60 = (BYTE)stats.m_nTranslucency;
    v.nHitPoints = sprite.m_nHitPoints;
    v.nMaxHitPoints = stats.m_nMaxHitPoints;
    v.dwBaseFlags = sprite.m_baseStats.GetFlags();
    // The eight armor values are three parts, then the armor class itself at index 3, then four
    // modifiers. ApplyTo takes them apart in the same order.
    std::copy(stats.m_aArmorClassParts, stats.m_aArmorClassParts + 3, v.aArmor);
    v.aArmor[3] = stats.m_nArmorClass;
    std::copy(stats.m_aArmorClassModifiers, stats.m_aArmorClassModifiers + 4, v.aArmor + 4);
    v.aIcons = sprite.m_portraitIcons;
    // The first three bytes are the allegiance of the current, the base and the default type; the
    // fourth is the broken-morale flag.
    v.aAllegiance[0] = sprite.GetAIType().m_nEnemyAlly;
    v.aAllegiance[1] = sprite.m_baseTypeAI.m_nEnemyAlly;
    v.aAllegiance[2] = sprite.m_defaultTypeAI.m_nEnemyAlly;
    v.aAllegiance[3] = sprite.m_bMoraleBroken ? 1 : 0;
    v.bLevelUp = sprite.m_bLevelUpAvailable ? 1 : 0;
    v.nConBonus = sprite.m_hitPointBonus;
    std::memcpy(v.aSkills, sprite.m_baseStats.m_aBytes + CHANGEAREA_SKILLS, sizeof(v.aSkills));
    std::memcpy(v.aDerivedSkills, stats.m_aSkills, sizeof(v.aDerivedSkills));
    v.nBase307 = sprite.m_baseStats.U8(CHANGEAREA_BASE_307);
}

// Gives the groups in which the two records differ, or 0 when nothing needs sending. Some
// differences pull in other groups, and whatever is found adds the area. If only the hit points
// fell from 20 to 15, the result is GROUP_HIT_POINTS | GROUP_AREA.
DWORD CMessageChangeArea::Compare(const CGameSpriteStateValues& now, const CGameSpriteStateValues& sent)
{
    DWORD dw = 0;
    // A walk is sent whole: path, start, sequence and facing together, since ApplyTo needs them
    // all to set a copy walking. The path step is not compared, as mere progress along the same
    // path is no news.
    if (now.aPath != sent.aPath || now.destination.x != sent.destination.x || now.destination.y != sent.destination.y ||
        now.nMoveScale != sent.nMoveScale)
        dw |= GROUP_PATH | GROUP_POSITION | GROUP_SEQUENCE | GROUP_FACING;
    if (now.nSequence != sent.nSequence) {
        dw |= GROUP_SEQUENCE;
        // Starting to walk sends the path even if it equals the one sent before, because the copy
        // may have stopped since.
        if (now.nSequence == CHANGEAREA_WALK)
            dw |= GROUP_PATH | GROUP_POSITION | GROUP_FACING;
    }
    // A walker's place and facing follow from its path on the other machines.
    if (now.nSequence != CHANGEAREA_WALK) {
        if (now.pos.x != sent.pos.x || now.pos.y != sent.pos.y)
            dw |= GROUP_POSITION;
        if (now.nFacing != sent.nFacing)
            dw |= GROUP_FACING;
    }
    if (now.dwGeneralState != sent.dwGeneralState)
        dw |= GROUP_GENERAL_STATE;
    if (now.nHitPoints != sent.nHitPoints || now.nMaxHitPoints != sent.nMaxHitPoints)
        dw |= GROUP_HIT_POINTS;
    if (now.dwBaseFlags != sent.dwBaseFlags)
        dw |= GROUP_BASE_FLAGS;
    if (std::memcmp(now.aArmor, sent.aArmor, sizeof(now.aArmor)) != 0)
        dw |= GROUP_ARMOR;
    if (now.aIcons != sent.aIcons)
        dw |= GROUP_ICONS;
    if (std::memcmp(now.aAllegiance, sent.aAllegiance, sizeof(now.aAllegiance)) != 0)
        dw |= GROUP_ALLEGIANCE;
    if (now.bLevelUp != sent.bLevelUp || now.nConBonus != sent.nConBonus)
        dw |= GROUP_LEVEL;
    if (now.nBase302 != sent.nBase302)
        dw |= GROUP_BASE_302;
    if (now.nStat60 != sent.nStat60)
        dw |= GROUP_STAT_60;
    if (std::memcmp(now.aStateBits, sent.aStateBits, sizeof(now.aStateBits)) != 0)
        dw |= GROUP_STATE_BITS;
    // Three separate fields share one group, so a change in a single skill sends all 129 bytes.
    if (std::memcmp(now.aSkills, sent.aSkills, sizeof(now.aSkills)) != 0 ||
        std::memcmp(now.aDerivedSkills, sent.aDerivedSkills, sizeof(now.aDerivedSkills)) != 0 ||
        now.nBase307 != sent.nBase307)
        dw |= GROUP_SKILLS;
    if (now.dwOverlayBits != sent.dwOverlayBits)
        dw |= GROUP_OVERLAYS;
    // Every message that is sent names its area.
    if (now.sArea != sent.sArea || dw != 0)
        dw |= GROUP_AREA;
    return dw;
}

// Must agree byte for byte with what Marshal writes for the group, because Marshal adds these
// sizes up for the frame length before it writes. An unknown group counts 0.
DWORD CMessageChangeArea::GroupSize(DWORD dwGroup, const CGameSpriteStateValues& v)
{
    switch (dwGroup) {
    // One length byte and the name without a closing zero.
    case GROUP_AREA: return 1 + (DWORD)v.sArea.GetLength();
    case GROUP_SEQUENCE: return 2;
    case GROUP_POSITION: return 8;
    case GROUP_FACING: return 2;
    case GROUP_GENERAL_STATE: return 4;
    case GROUP_STATE_BITS: return 32;
    // 128 bytes from the two skill blocks and one for nBase307.
    case GROUP_SKILLS: return 129;
    case GROUP_BASE_302: return 1;
    case GROUP_STAT_60: return 1;
    case GROUP_OVERLAYS: return 4;
    case GROUP_HIT_POINTS: return 4;
    case GROUP_BASE_FLAGS: return 4;
    case GROUP_ARMOR: return 16;
    case GROUP_ALLEGIANCE: return 4;
    // The level-up byte and a four-byte bonus.
    case GROUP_LEVEL: return 5;
    case GROUP_ICONS: return 2 + 4 * (DWORD)v.aIcons.size();
    // The fixed 13 bytes are the count (2), the step (2), the destination (8) and the move scale
    // (1). A path of three cells takes 13 + 12 = 25.
    case GROUP_PATH: return 13 + 4 * (DWORD)v.aPath.size();
    default: return 0;
    }
}

// Writes the frame and updates the creature's sent record in the same pass. The share on the
// creature is held from the lookup to the end and given back on each way out. When there is no
// creature to send or nothing has changed, the size stays 0.
void CMessageChangeArea::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 0;
    COrvGame* pGame = ChangeAreaGame();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr || m_targetId == -1 ||
        pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() != CGameObject::TYPE_SPRITE) {
        pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
        return;
    }
    CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
    const LONG nPlayer = pSprite->m_remotePlayerId;
    const LONG nRemote = pSprite->m_remoteObjectId;
    // The area and the icons are read afresh here; the other values are those of the snapshot
    // taken when the message was built.
    m_state.sArea = CHANGEAREA_NO_AREA;
    if (pSprite->GetArea() != nullptr)
        pSprite->GetArea()->m_resRef.GetResRefStr(m_state.sArea);
    m_state.aIcons = pSprite->m_portraitIcons;
    CGameSpriteSentState& sent = pSprite->m_sentState;
    m_bFootprint = 0;
    // The send-all mark works once: it is cleared here, and the next message goes back to sending
    // differences. It skips the comparison, so a record that was never filled does no harm.
    if (sent.m_bSendAll) {
        m_dwChange = CHANGE_ALL;
        sent.m_bSendAll = FALSE;
    } else {
        // The footprint flag is inverted: 1 says the creature's footprint is not marked, and Run
        // turns it into MarkSearchMap(FALSE).
        m_dwChange = Compare(m_state, sent.m_values);
        if (m_dwChange != 0)
            m_bFootprint = pSprite->m_bFootprintMarked == 0 ? 1 : 0;
    }
    if (m_dwChange == 0) {
        pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
        return;
    }
    // Twelve bytes for player, object and change word, and one for the footprint flag at the end.
    // With hit points and a six-letter area name that makes 13 + 4 + 7 = 24.
    DWORD nSize = 12 + 1;
    for (DWORD dwGroup : FRAME_ORDER)
        if ((m_dwChange & dwGroup) != 0)
            nSize += GroupSize(dwGroup, m_state);
    // The sum leaves out the message header, so the header's length is taken off the buffer first.
    // Icons and path have no fixed length and are what can make a frame large.
    SN_ASSERT(nSize <= CMESSAGE_STATICBUFFERSIZE - CMESSAGE_HEADER_LENGTH, "dwSize <= STATICBUFFERSIZE");
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteS32(nPlayer);
    writer.WriteS32(nRemote);
    writer.WriteU32(m_dwChange);
    // r is the creature's own record, not a copy. A group's values enter it only when that group
    // is written, so groups left out keep the values the other machines last got.
    CGameSpriteStateValues& r = sent.m_values;
    const CGameSpriteStateValues& v = m_state;
    for (DWORD dwGroup : FRAME_ORDER) {
        if ((m_dwChange & dwGroup) == 0)
            continue;
        switch (dwGroup) {
        case GROUP_AREA:
            writer.WriteU8((BYTE)v.sArea.GetLength());
            writer.WriteBytes(v.sArea.GetString(), (DWORD)v.sArea.GetLength());
            r.sArea = v.sArea;
            break;
        case GROUP_SEQUENCE: writer.WriteU16((WORD)v.nSequence); r.nSequence = v.nSequence; break;
        case GROUP_POSITION:
            writer.WriteS32(v.pos.x);
            writer.WriteS32(v.pos.y);
            r.pos = v.pos;
            break;
        case GROUP_FACING: writer.WriteU16((WORD)v.nFacing); r.nFacing = v.nFacing; break;
        case GROUP_GENERAL_STATE: writer.WriteU32(v.dwGeneralState); r.dwGeneralState = v.dwGeneralState; break;
        case GROUP_STATE_BITS:
            writer.WriteBytes(v.aStateBits, sizeof(v.aStateBits));
            std::memcpy(r.aStateBits, v.aStateBits, sizeof(v.aStateBits));
            break;
        case GROUP_SKILLS:
            writer.WriteBytes(v.aSkills, sizeof(v.aSkills));
            writer.WriteBytes(v.aDerivedSkills, sizeof(v.aDerivedSkills));
            writer.WriteU8(v.nBase307);
            std::memcpy(r.aSkills, v.aSkills, sizeof(v.aSkills));
            std::memcpy(r.aDerivedSkills, v.aDerivedSkills, sizeof(v.aDerivedSkills));
            r.nBase307 = v.nBase307;
            break;
        case GROUP_BASE_302: writer.WriteU8(v.nBase302); r.nBase302 = v.nBase302; break;
        case GROUP_STAT_60: writer.WriteU8(v.nStat60); r.nStat60 = v.nStat60; break;
        case GROUP_OVERLAYS: writer.WriteU32(v.dwOverlayBits); r.dwOverlayBits = v.dwOverlayBits; break;
        case GROUP_HIT_POINTS:
            writer.WriteU16((WORD)v.nHitPoints);
            writer.WriteU16((WORD)v.nMaxHitPoints);
            r.nHitPoints = v.nHitPoints;
            r.nMaxHitPoints = v.nMaxHitPoints;
            break;
        case GROUP_BASE_FLAGS: writer.WriteU32(v.dwBaseFlags); r.dwBaseFlags = v.dwBaseFlags; break;
        case GROUP_ARMOR:
            for (SHORT n : v.aArmor)
                writer.WriteU16((WORD)n);
            std::memcpy(r.aArmor, v.aArmor, sizeof(v.aArmor));
            break;
        case GROUP_ALLEGIANCE:
            writer.WriteBytes(v.aAllegiance, sizeof(v.aAllegiance));
            std::memcpy(r.aAllegiance, v.aAllegiance, sizeof(v.aAllegiance));
            break;
        case GROUP_LEVEL:
            writer.WriteU8(v.bLevelUp);
            writer.WriteS32(v.nConBonus);
            r.bLevelUp = v.bLevelUp;
            r.nConBonus = v.nConBonus;
            break;
        case GROUP_ICONS:
            // The count goes ahead of the entries so that the reader can check it against the rest
            // of the frame before making room.
            writer.WriteU16((WORD)v.aIcons.size());
            for (DWORD n : v.aIcons)
                writer.WriteU32(n);
            r.aIcons = v.aIcons;
            break;
        case GROUP_PATH:
            writer.WriteU16((WORD)v.aPath.size());
            for (LONG n : v.aPath)
                writer.WriteS32(n);
            // The step is recorded too, though Compare doesn't look at it; it tells the copy how
            // far along the path to start.
            writer.WriteU16((WORD)v.nPathStep);
            writer.WriteS32(v.destination.x);
            writer.WriteS32(v.destination.y);
            writer.WriteU8(v.nMoveScale);
            r.aPath = v.aPath;
            r.nPathStep = v.nPathStep;
            r.destination = v.destination;
            r.nMoveScale = v.nMoveScale;
            break;
        default:
            break;
        }
    }
    // Written after the groups whatever the change word says, which is why the size starts at 12 +
    // 1.
    writer.WriteU8(m_bFootprint);
    pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    *pSize = nSize;
    EndMarshal(writer, nSize);
}

// Reads the groups in the order Marshal wrote them and refuses the frame at the first bad value.
// m_state may be partly filled by then, so it must not be used after a FALSE.
BOOL CMessageChangeArea::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_dwChange = reader.ReadU32();
    if (reader.Failed())
        return Refuse("the change word is missing");
    // CHANGE_ALL is accepted by its exact value; every other word may contain known groups only. A
    // word of 0 is refused because Marshal sends no frame without a change.
    if (m_dwChange == 0 || (m_dwChange != CHANGE_ALL && (m_dwChange & ~GROUPS_KNOWN) != 0))
        return Refuse("a change word with no group or with groups no machine sends");
    CGameSpriteStateValues& v = m_state;
    // The bytes still unread. The position is capped at the size, so the unsigned subtraction
    // can't wrap round to a huge number.
    auto left = [&]() { return reader.GetSize() - std::min(reader.GetSize(), reader.GetPosition()); };
    for (DWORD dwGroup : FRAME_ORDER) {
        if ((m_dwChange & dwGroup) == 0)
            continue;
        switch (dwGroup) {
        case GROUP_AREA: {
            CResRef area;
            const uint64_t nAt = reader.GetPosition();
            // If the stated length runs past the frame, the check is given 9 instead, one more
            // than a resource name may have, so the name is refused. The start pointer is capped
            // at the end of the data as well.
            const BYTE nLength = reader.ReadU8();
            if (!CMessageRecords::IsResRefText(pData + std::min<uint64_t>(nAt + 1, nSize),
                                               reader.Holds(nAt + 1, nLength) ? nLength : 9))
                return Refuse("an area name that is too long, runs past the end or holds other characters");
            v.sArea = CString((const char*)pData + nAt + 1, nLength);
            reader.Skip(nLength);
            break;
        }
        case GROUP_SEQUENCE:
            // Read as signed, so values from 0x8000 up come out negative and fall to the lower
            // bound.
            v.nSequence = reader.ReadS16();
            if (v.nSequence < 0 || v.nSequence > (SHORT)CHANGEAREA_LAST_SEQUENCE)
                return Refuse("a sequence no animation has");
            // The creature's family would report it, or stop on it.
            if (!TargetHasSequence((WORD)v.nSequence))
                return Refuse("a sequence the creature's animation family lacks");
            break;
        // The limits are tested in 64 bits because the absolute value of the lowest 32-bit number
        // doesn't fit in 32.
        case GROUP_POSITION:
            v.pos.x = reader.ReadS32();
            v.pos.y = reader.ReadS32();
            // Far past any area: the creature's exact position (x 1024) would overflow.
            if (std::abs((int64_t)v.pos.x) > CHANGEAREA_POSITION_LIMIT ||
                std::abs((int64_t)v.pos.y) > CHANGEAREA_POSITION_LIMIT)
                return Refuse("a position far outside any area");
            break;
        case GROUP_FACING:
            v.nFacing = reader.ReadS16();
            if (v.nFacing < 0 || v.nFacing > 15)
                return Refuse("a facing past 15");
            break;
        case GROUP_GENERAL_STATE: v.dwGeneralState = reader.ReadU32(); break;
        case GROUP_STATE_BITS: reader.ReadBytes(v.aStateBits, sizeof(v.aStateBits)); break;
        case GROUP_SKILLS:
            reader.ReadBytes(v.aSkills, sizeof(v.aSkills));
            reader.ReadBytes(v.aDerivedSkills, sizeof(v.aDerivedSkills));
            v.nBase307 = reader.ReadU8();
            break;
        case GROUP_BASE_302: v.nBase302 = reader.ReadU8(); break;
        case GROUP_STAT_60: v.nStat60 = reader.ReadU8(); break;
        case GROUP_OVERLAYS: v.dwOverlayBits = reader.ReadU32(); break;
        case GROUP_HIT_POINTS:
            v.nHitPoints = reader.ReadS16();
            v.nMaxHitPoints = reader.ReadS16();
            break;
        case GROUP_BASE_FLAGS: v.dwBaseFlags = reader.ReadU32(); break;
        case GROUP_ARMOR:
            for (SHORT& n : v.aArmor)
                n = reader.ReadS16();
            break;
        case GROUP_ALLEGIANCE: reader.ReadBytes(v.aAllegiance, sizeof(v.aAllegiance)); break;
        case GROUP_LEVEL:
            v.bLevelUp = reader.ReadU8();
            v.nConBonus = reader.ReadS32();
            break;
        case GROUP_ICONS: {
            // Checked before the resize, so a false count can't claim memory: with 10 bytes left,
            // a count of 3 needs 12 and is refused.
            const SHORT nCount = reader.ReadS16();
            if (reader.Failed() || nCount < 0 || (uint64_t)nCount * 4 > left())
                return Refuse("an icon count past the frame");
            v.aIcons.resize((size_t)nCount);
            for (DWORD& n : v.aIcons)
                n = reader.ReadU32();
            break;
        }
        case GROUP_PATH: {
            const SHORT nCount = reader.ReadS16();
            if (reader.Failed() || nCount < 0 || (uint64_t)nCount * 4 > left())
                return Refuse("a path count past the frame");
            v.aPath.resize((size_t)nCount);
            for (LONG& n : v.aPath) {
                // Every cell must lie on the grid, as ChangeAreaCellOfNumber turns the last one
                // into coordinates without a check of its own.
                n = reader.ReadS32();
                if (n < 0 || n >= GRID_CELLS)
                    return Refuse("a path cell off the grid");
            }
            v.nPathStep = reader.ReadS16();
            // A step equal to the count is allowed: it stands behind the last cell, and for an
            // empty path it is the 0 that is expected.
            if (v.nPathStep < 0 || v.nPathStep > nCount)
                return Refuse("a path step past the path");
            v.destination.x = reader.ReadS32();
            v.destination.y = reader.ReadS32();
            v.nMoveScale = reader.ReadU8();
            break;
        }
        default:
            break;
        }
        // One test after each group covers its plain reads; the groups with a count test earlier
        // because they size a buffer by it.
        if (reader.Failed())
            return Refuse("a group past the end of the frame");
    }
    m_bFootprint = reader.ReadU8();
    if (m_bFootprint > 1)
        return Refuse("a footprint flag other than 0 or 1");
    return EndUnmarshal(reader);
}

// A message with NO_AREA matches whatever area is asked about, since it takes the creature out of
// the one it is in. Names are compared without regard to case.
BOOL CMessageChangeArea::IsForArea(const CString& sArea) const
{
    const CString& sMine = m_state.sArea;
    return sMine == CHANGEAREA_NO_AREA || sMine.CompareNoCase(sArea.GetString()) == 0;
}

void CMessageChangeArea::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        COrvGame* pGame = ChangeAreaGame();
        const CNetwork& network = g_pTarsenSarnic->cNetwork;
        // The state is taken over in two cases: in a network game for a creature some other player
        // controls, and during a cutscene on a machine that isn't the host, there even for its own
        // creatures.
        const BOOL bApply = (network.m_nServiceProvider != 0 &&
                             (DWORD)pSprite->m_remotePlayerId != network.m_nLocalPlayerId) ||
                            (pGame != nullptr && pGame->m_bCutscene && !network.m_bSessionHosting);
        if (bApply && pGame != nullptr)
            ApplyTo(*pSprite);
        // Done for every sprite, even when the state itself was not applied, and only after
        // ApplyTo, so that the mark belongs to the area and place the creature ended up in.
        pSprite->MarkSearchMap(m_bFootprint & 1 ? FALSE : TRUE);
    }
    ReleaseTarget();
}

// Expects a held creature and an existing game. The order matters: gaps are filled first, then
// states and overlays are compared with the old values, then the area changes, then sequence and
// path are set in the new area, and hit points and the remaining stats come last.
void CMessageChangeArea::ApplyTo(CGameSprite& sprite)
{
    COrvGame& game = *ChangeAreaGame();
    // What the frame leaves out stays as the creature has it.
    CGameSpriteStateValues own;
    // Taken before the first change to the creature, so a left-out group is written back with its
    // old value instead of a blank one.
    Capture(sprite, own);
    CGameSpriteStateValues& v = m_state;
    if ((m_dwChange & GROUP_AREA) == 0)
        v.sArea = own.sArea;
    if ((m_dwChange & GROUP_POSITION) == 0)
        v.pos = own.pos;
    if ((m_dwChange & GROUP_SEQUENCE) == 0)
        v.nSequence = own.nSequence;
    if ((m_dwChange & GROUP_FACING) == 0)
        v.nFacing = own.nFacing;
    if ((m_dwChange & GROUP_GENERAL_STATE) == 0)
        v.dwGeneralState = own.dwGeneralState;
    if ((m_dwChange & GROUP_PATH) == 0) {
        v.nMoveScale = own.nMoveScale;
        v.destination = own.destination;
        v.aPath = own.aPath;
        v.nPathStep = own.nPathStep;
    }
    if ((m_dwChange & GROUP_HIT_POINTS) == 0) {
        v.nHitPoints = own.nHitPoints;
        // A creature brought back to life leaves the back list. This has to be seen here, while
        // the creature still has its old hit points; they are overwritten further down.
        v.nMaxHitPoints = own.nMaxHitPoints;
    } else if (v.nHitPoints > 0 && sprite.m_nHitPoints < 1 && sprite.GetVertListType() == CGameObject::LIST_BACK) {
        sprite.MoveToFrontList();
    }
    if ((m_dwChange & GROUP_BASE_FLAGS) == 0)
        v.dwBaseFlags = own.dwBaseFlags;

    if (v.sArea == CHANGEAREA_NO_AREA) {
        // The receivers' copy leaves; it is not theirs to delete.
        if (sprite.GetArea() != nullptr) {
            // The creature's own leaving must not answer the peer with a state message.
            game.m_bSuppressStateBroadcast = 1;
            // Must be set before the removal, which would otherwise take the creature for one to
            // delete.
            sprite.m_bDeleteOnRemove = FALSE;
            sprite.RemoveFromArea();
            game.m_bSuppressStateBroadcast = 0;
        }
        // The creature that left may have been the last party member in the visible area.
        ChangeAreaFollowParty(game);
    } else {
        // Null when the area is not loaded here; the comparison below then treats it as a change
        // of area, and LoadArea brings it in.
        CGameArea* pArea = game.GetArea(CResRef(v.sArea));
        sprite.m_derivedStats.m_generalState = v.dwGeneralState;
        // Clears the dead flag in the base stats when the carried state no longer has it. The
        // reverse is not done: a newly carried dead bit reaches only the derived stats.
        if ((sprite.m_baseStats.GetStateFlags() & CHANGEAREA_DEAD) != 0 && (v.dwGeneralState & CHANGEAREA_DEAD) == 0)
            sprite.m_baseStats.SetStateFlags(sprite.m_baseStats.GetStateFlags() & ~CHANGEAREA_DEAD);
        if ((m_dwChange & GROUP_STATE_BITS) != 0) {
            // Mirror images and colour states the controller's copy has lost end here too.
            if (ChangeAreaStateEnds(sprite, v, CHANGEAREA_STATE_MIRROR) ||
                ChangeAreaStateEnds(sprite, v, CHANGEAREA_STATE_MIRROR_MORE))
                sprite.m_nMirrorImages = 0;
            // The ended states are found by comparing with the creature's own bits, so these tests
            // must stay above the copy that overwrites them.
            const BOOL bColourEnds = ChangeAreaStateEnds(sprite, v, CHANGEAREA_STATE_COLOUR) ||
                                     ChangeAreaStateEnds(sprite, v, CHANGEAREA_STATE_COLOUR_MORE);
            if (bColourEnds)
                sprite.m_derivedStats.SetStat(CHANGEAREA_STAT_IMAGES, 0);
            if (sprite.m_animation != nullptr && bColourEnds) {
                // The animation gets back the eight colours stored in the base stats before its
                // colour effects are dropped.
                const BYTE* pColours = sprite.m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS;
                for (BYTE nRange = 0; nRange < CHANGEAREA_COLOUR_RANGES; ++nRange)
                    sprite.m_animation->SetColorRange(nRange, pColours[nRange]);
                sprite.m_animation->ClearColorEffectsAll();
            }
            std::memcpy(sprite.m_derivedStats.m_spellStates, v.aStateBits, sizeof(v.aStateBits));
        }
        if ((m_dwChange & GROUP_SKILLS) != 0) {
            std::memcpy(sprite.m_baseStats.m_aBytes + CHANGEAREA_SKILLS, v.aSkills, sizeof(v.aSkills));
            std::memcpy(sprite.m_derivedStats.m_aSkills, v.aDerivedSkills, sizeof(v.aDerivedSkills));
            sprite.m_baseStats.SetU8(CHANGEAREA_BASE_307, v.nBase307);
        }
        if ((m_dwChange & GROUP_BASE_302) != 0)
            sprite.m_baseStats.SetU8(CHANGEAREA_BASE_302, v.nBase302);
        if ((m_dwChange & GROUP_STAT_60) != 0)
            sprite.m_derivedStats.m_nTranslucency = v.nStat60;
        if ((m_dwChange & GROUP_OVERLAYS) != 0) {
            // Only bits that flip cause something: 0 to 1 rewinds the overlay, 1 to 0 stops its
            // sound. An overlay that stays on plays on undisturbed. The old bits are kept aside
            // until the loop is done.
            const DWORD dwOld = sprite.m_derivedStats.m_dwStateBits;
            for (int nBit = 0; nBit < CGameSprite::NUM_SPELL_STATES; ++nBit) {
                const DWORD dwBit = 1u << nBit;
                if ((v.dwOverlayBits & dwBit) != 0 && (dwOld & dwBit) == 0 && nBit != CHANGEAREA_OVERLAY_FRONT &&
                    nBit != CHANGEAREA_OVERLAY_QUIET) {
                    // An overlay turned on starts from its beginning.
                    sprite.m_overlayCells[nBit].SequenceSet(0);
                    sprite.m_overlayCells[nBit].FrameSet(0);
                } else if ((v.dwOverlayBits & dwBit) == 0 && (dwOld & dwBit) != 0) {
                    sprite.m_overlaySounds[nBit].Stop();
                }
            }
            sprite.m_derivedStats.m_dwStateBits = v.dwOverlayBits;
        }
        if (pArea == nullptr || pArea != sprite.GetArea()) {
            const CResRef areaName(v.sArea);
            if (sprite.GetArea() == nullptr) {
                // A creature in no area gets the animation its gender, race and class call for. If
                // they name none, it enters with the one it has.
                const WORD nAnimation = ChangeAreaCharacterAnimation(sprite.GetAIType());
                if (nAnimation != 0) {
                    sprite.m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, nAnimation);
                    sprite.m_animation.reset(CGameAnimationType::Create(
                        nAnimation, sprite.m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS, 0));
                    if (sprite.m_animation != nullptr)
                        sprite.m_nPersonalSpace = sprite.m_animation->GetPersonalSpace();
                }
            } else if (game.LoadArea(areaName, 0, FALSE, FALSE) != nullptr) {
                sprite.m_bDeleteOnRemove = FALSE;
                sprite.RemoveFromArea();
            }
            // Reached with no area either because there was none or because the branch above took
            // the creature out; a creature still in its old area is not entered a second time.
            CGameArea* pNew = sprite.GetArea() == nullptr ? game.LoadArea(areaName, 0, FALSE, FALSE) : nullptr;
            if (pNew != nullptr) {
                // The carried place may be blocked here, so the nearest cell with room for the
                // creature is used. Its centre becomes the position: cell (10, 5) gives pixel
                // (168, 66).
                const POINT cell = pNew->m_search.GetNearestOpenSquare(ChangeAreaCellOf(v.pos), sprite.GetTerrainTable(),
                                                                       sprite.GetPersonalSpace(), v.nFacing);
                // The controller's news, not this machine's: the entry announces nothing.
                game.m_bSuppressStateBroadcast = 1;
                sprite.AddToArea(pNew, POINT{cell.x * 16 + 8, cell.y * 12 + 6}, 0, CGameObject::LIST_FRONT);
                game.m_bSuppressStateBroadcast = 0;
                ChangeAreaFollowParty(game);
            }
        }
        if (sprite.GetArea() != nullptr) {
            // Scripts of its area find it by name.
            const CString sName = sprite.GetScriptNameText();
            CGameObjectNameTable* pNames = sprite.GetArea()->GetObjectNameTable();
            // A name already in the table keeps its entry, so repeated messages don't add
            // duplicates.
            if (!sName.IsEmpty() && pNames->Find(sName) == nullptr) {
                CVariable entry;
                entry.SetName(sName);
                entry.m_intValue = sprite.GetId();
                pNames->Add(&entry);
            }
            const WORD nCarried = (WORD)v.nSequence;
            const WORD nCurrent = sprite.m_nSequence;
            const POINT carriedCell = ChangeAreaCellOf(v.pos);
            if (nCarried != CHANGEAREA_WALK) {
                // A walking copy is judged by where its walk will end, not by where it is now.
                const POINT ownEnd = nCurrent == CHANGEAREA_WALK
                                         ? ChangeAreaEndCell(sprite.m_pPath, sprite.m_pPath != nullptr ? sprite.m_nPath : 0,
                                                             sprite.m_ptWalkTarget)
                                         : ChangeAreaCellOf(sprite.m_pos);
                // A difference of one cell is let pass. Against a carried cell (10, 10), an own
                // end at (11, 11) stays, while one at (12, 10) is two away and makes the creature
                // jump. Without hit points it isn't moved.
                const BOOL bReplace = v.nHitPoints > 0 && ChangeAreaCellDistance(ownEnd, carriedCell) >= 2;
                // A copy that is still walking toward about the right place is left to finish;
                // sequence and facing are then not touched either.
                if (nCurrent != CHANGEAREA_WALK || bReplace) {
                    WORD nSequence = nCarried;
                    sprite.CheckAttackSequence(nSequence);
                    // A frame kept while an area loaded may meet a figure it was not read for.
                    if (sprite.HasSequence(nSequence))
                        sprite.SetSequence(nSequence);
                    if (bReplace)
                        sprite.JumpToPoint(v.pos.x, v.pos.y, FALSE);
                    sprite.SetTargetDirection(v.nFacing);
                }
            } else {
                const POINT carriedEnd =
                    ChangeAreaEndCell(v.aPath.data(), (WORD)v.aPath.size(), v.destination);
                const POINT ownEnd = nCurrent == CHANGEAREA_WALK
                                         ? ChangeAreaEndCell(sprite.m_pPath, sprite.m_pPath != nullptr ? sprite.m_nPath : 0,
                                                             sprite.m_ptWalkTarget)
                                         : ChangeAreaCellOf(sprite.m_pos);
                // A copy already heading for the same or a neighbouring cell keeps its own walk,
                // which avoids a visible jump. Otherwise it is put at the sender's position and
                // given the sender's path.
                if (ChangeAreaCellDistance(carriedEnd, ownEnd) >= 2 && v.nHitPoints > 0 && !v.aPath.empty()) {
                    sprite.JumpToPoint(v.pos.x, v.pos.y, FALSE);
                    sprite.SetSequence(nCarried);
                    // The path gets an array of its own because the vector belongs to the message.
                    // It is not freed here: SetPath hands it to the creature.
                    LONG* pPath = new (std::nothrow) LONG[v.aPath.size()];
                    if (pPath != nullptr) {
                        std::copy(v.aPath.begin(), v.aPath.end(), pPath);
                        sprite.m_ptWalkTarget = v.destination;
                        sprite.SetPath(pPath, (WORD)v.aPath.size());
                        // The step is set after SetPath, and only if the creature now has a path
                        // for it to count along.
                        if (sprite.m_pPath != nullptr)
                            sprite.m_nPathIndex = (WORD)v.nPathStep;
                        // Its footsteps are those of the ground it now stands on.
                        sprite.UpdateWalkingSound();
                    }
                }
            }
            // Without a carried path v.nMoveScale is the copy's own value from the start. The
            // walking step depends on the scale and is worked out again after it.
            if (sprite.m_animation != nullptr && sprite.m_animation->GetMoveScale() != v.nMoveScale &&
                sprite.m_pPath != nullptr) {
                sprite.m_animation->SetMoveScale(v.nMoveScale);
                sprite.UpdateWalkStep();
            }
        }
        // Written without asking for their groups, since a left-out group holds the creature's own
        // value by now.
        sprite.m_nHitPoints = v.nHitPoints;
        sprite.m_derivedStats.m_nMaxHitPoints = v.nMaxHitPoints;
        sprite.m_baseStats.SetFlags(v.dwBaseFlags);
        if ((m_dwChange & GROUP_ARMOR) != 0) {
            std::copy(v.aArmor, v.aArmor + 3, sprite.m_derivedStats.m_aArmorClassParts);
            sprite.m_derivedStats.m_nArmorClass = v.aArmor[3];
            std::copy(v.aArmor + 4, v.aArmor + 8, sprite.m_derivedStats.m_aArmorClassModifiers);
        }
        if ((m_dwChange & GROUP_LEVEL) != 0) {
            sprite.m_bLevelUpAvailable = v.bLevelUp != 0;
            sprite.m_hitPointBonus = v.nConBonus;
        }
        if ((m_dwChange & GROUP_ALLEGIANCE) != 0) {
            // Only the allegiance of the current type is replaced; the rest of the type is copied
            // from the creature and goes back unchanged.
            CAIObjectType type(sprite.GetAIType());
            type.m_nEnemyAlly = v.aAllegiance[0];
            sprite.SetAIType(type, FALSE);
            sprite.m_baseTypeAI.m_nEnemyAlly = v.aAllegiance[1];
            sprite.m_defaultTypeAI.m_nEnemyAlly = v.aAllegiance[2];
            sprite.m_bMoraleBroken = v.aAllegiance[3] != 0;
        }
        if ((m_dwChange & GROUP_ICONS) != 0 && sprite.m_portraitIcons != v.aIcons)
            sprite.m_portraitIcons = v.aIcons;
        // The active engine need not be a screen of this kind; the cast then gives null and no
        // portrait is redrawn.
        if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()))
            pScreen->UpdatePortrait(sprite.GetId());
    }
    // An inventory screen showing the creature shows its new state.
    CScreenBase::TellInventoryChanged(sprite.GetId());
}

CString CMessageChangeArea::Describe() const
{
    // Shows the area and place the constructor took from the creature, not those in m_state.
    CString sFields;
    sFields.Format("area %s at %d,%d", m_sAreaName.GetString(), m_pos.x, m_pos.y);
    return DescribeAs("CMessageChangeArea", sFields);
}
