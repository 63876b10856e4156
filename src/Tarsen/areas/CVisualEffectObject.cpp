// A visual-effect object: its resource, its flight and the formation of its components. The
// resource is outside data: its list offsets and counts are checked against its size before
// a record is copied. Positions run in fixed point, x times 1024 and y stretched by 4/3 then
// times 1024, so that a diagonal flight keeps its speed on the screen's squashed rows.
#include "Tarsen/areas/CVisualEffectObject.h"

#include <cmath>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CVisualEffectComponent.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/res/CResBinary.h"
#include "sarnic/res/CResHelper.h"

namespace {

// Cosines of the sixteen facings in thousandths; the sine of facing d is the cosine of d + 12.
constexpr LONG COSINES[16] = {1000, 924, 707, 383, 0, -383, -707, -924, -1000, -924, -707, -383, 0, 383, 707, 924};
constexpr DWORD TICKS_BASE = 30; // frame rates count frames in this many ticks

COrvGame* EffectGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// Integer division drops the fraction toward zero: row 30 becomes 40 and row 10 becomes 13.
LONG Scaled(LONG y)
{
    return y * 4 / 3;
}

} // namespace

CVisualEffectObject::CVisualEffectObject()
{
    m_objectType = TYPE_NONE;
}

// The list holds ids, not pointers, so each component is deleted through the object table; an id
// the table no longer gives up is passed over.
CVisualEffectObject::~CVisualEffectObject()
{
    for (LONG nId : m_aComponentIds)
        DeleteComponent(nId);
    m_aComponentIds.clear();
}

// Old records go first, so a failed read leaves the list empty, while the header values change
// only on success. The 36 header bytes are 8 skipped, two offset and count pairs, and three
// values.
BOOL CVisualEffectObject::ReadResource(const BYTE* pData, DWORD nSize)
{
    m_aRecords.clear();
    if (pData == nullptr || nSize < CVISUALEFFECTOBJECT_HEADER_BYTES)
        return FALSE;
    CByteReader reader(pData, nSize);
    reader.Seek(8);
    DWORD aOffsets[2], aCounts[2];
    for (int i = 0; i < 2; ++i) {
        aOffsets[i] = reader.ReadU32();
        aCounts[i] = reader.ReadU32();
    }
    DWORD aValues[3];
    for (DWORD& nValue : aValues)
        nValue = reader.ReadU32();
    // 64-bit sizes: a count near 2^32 must not wrap past the check.
    for (int i = 0; i < 2; ++i)
        if (reader.Failed() || !reader.Holds(aOffsets[i], (uint64_t)aCounts[i] * CVISUALEFFECTOBJECT_COMPONENT_BYTES))
            return FALSE;
    // Records are copied into a local list and moved over at the end, so nothing in the object
    // points into the caller's buffer.
    std::vector<std::vector<BYTE>> aRecords;
    for (int i = 0; i < 2; ++i)
        for (DWORD n = 0; n < aCounts[i]; ++n) {
            const BYTE* pRecord = pData + aOffsets[i] + (uint64_t)n * CVISUALEFFECTOBJECT_COMPONENT_BYTES;
            aRecords.emplace_back(pRecord, pRecord + CVISUALEFFECTOBJECT_COMPONENT_BYTES);
            // The resource name as the visual-effect code looks it up: upper case, zero padded.
            BYTE* pName = aRecords.back().data() + CVISUALEFFECTOBJECT_RESREF_AT;
            // Once a zero is met, the bytes after it are zeroed too, so leftovers behind a short
            // name cannot make two equal names differ.
            bool bEnded = false;
            for (int c = 0; c < 8; ++c) {
                bEnded = bEnded || pName[c] == 0;
                pName[c] = bEnded ? 0 : (BYTE)toupper(pName[c]);
            }
        }
    m_aRecords = std::move(aRecords);
    for (int i = 0; i < 3; ++i)
        m_aHeaderValues[i] = aValues[i];
    return TRUE;
}

LONG CVisualEffectObject::Create(const CResRef& resRef, CGameArea* pArea, const POINT& ptStart, LONG nCreatorId,
                                 POINT ptDest, BYTE nListType)
{
    COrvGame* pGame = EffectGame();
    if (pGame == nullptr)
        return -1;
    CResHelper<CResBinary, TARSEN_RESTYPE_VEF> holder;
    holder.SetResRef(resRef, TRUE, FALSE);
    CResBinary* pRes = holder.GetRes();
    if (pRes == nullptr)
        return -1;
    CVisualEffectObject* pObject = new CVisualEffectObject;
    const BYTE* pData = static_cast<const BYTE*>(pRes->CRes::Demand());
    const BOOL bRead = pData != nullptr && pObject->ReadResource(pData, pRes->m_nResSizeActual);
    // The data can be released here because ReadResource has copied what it keeps; this runs
    // whether or not the read succeeded.
    if (pData != nullptr)
        pRes->CRes::Release();
    if (!bRead) {
        delete pObject;
        return -1;
    }
    if (ptDest.x == -1 && ptDest.y == -1)
        ptDest = ptStart;
    pObject->m_nCreatorId = nCreatorId;
    pObject->m_ptDestination = ptDest;
    // Up to a successful Add the object is owned here and a failure deletes it directly.
    // Afterwards it is reached by its id and goes through Destroy.
    if (pGame->GetObjectArray().Add(&pObject->m_id, pObject, -1) != CGameObjectArray::SUCCESS) {
        delete pObject;
        return -1;
    }
    pObject->AddToArea(pArea, ptStart, 0, nListType);
    // Start row 300 is stretched to 400 and stored as 409600. Move reads this exact position, not
    // m_pos, to take its step.
    pObject->m_posExact = {ptStart.x * FIXED_ONE, Scaled(ptStart.y) * FIXED_ONE};
    pObject->m_ptPrevious = ptStart;
    return pObject->m_id;
}

// Both rows are stretched before the facing is taken: from (0, 0) to (40, 30) is judged as (40,
// 40), an even diagonal.
SHORT CVisualEffectObject::GetScaledDirection(const POINT& ptFrom, const POINT& ptTo, SHORT nCurrent)
{
    if (ptFrom.x == ptTo.x && ptFrom.y == ptTo.y)
        return nCurrent;
    return CGameSprite::GetDirection({ptFrom.x, Scaled(ptFrom.y)}, {ptTo.x, Scaled(ptTo.y)});
}

// The mask wraps any facing into 0-15. At facing 4 the cosine is 0 and the sine 1000, so (10, 0)
// turns to (0, 10); at facing 2 both are 707 and it turns to (7, 7).
POINT CVisualEffectObject::Rotate(const POINT& offset, SHORT nDirection)
{
    const LONG nCos = COSINES[nDirection & 15];
    const LONG nSin = COSINES[(nDirection + 12) & 15];
    return {(nCos * offset.x - nSin * offset.y) / 1000, (nSin * offset.x + nCos * offset.y) / 1000};
}

BOOL CVisualEffectObject::AdvancesOnTick(DWORD nTick, DWORD nRate)
{
    if (nRate == 0)
        return FALSE;
    if (nRate >= TICKS_BASE)
        return TRUE;
    // Slow rates advance on one tick in 30 / rate: rate 10 moves on ticks 0, 3, 6. The quotient is
    // rounded down, so rate 7 moves every 4th tick.
    if (nRate <= TICKS_BASE / 2)
        return nTick % (TICKS_BASE / nRate) == 0;
    // Fast rates skip one tick in 30 / (30 - rate) instead: rate 20 rests on ticks 0, 3, 6 and so
    // moves on 20 of 30. Rates here are 16 to 29, so neither divisor is ever zero.
    return nTick % (TICKS_BASE / (TICKS_BASE - nRate)) != 0;
}

// Squares are compared, so no root is needed. With speed 9 a target 10 pixels away on the same row
// counts as reached (100 >= 100), one 11 away does not.
BOOL CVisualEffectObject::HasArrived() const
{
    const int64_t nSpeed = m_aHeaderValues[SPEED_VALUE];
    const int64_t dx = m_ptDestination.x - (int64_t)m_posExact.x / FIXED_ONE;
    const int64_t dy = Scaled(m_ptDestination.y) - (int64_t)m_posExact.y / FIXED_ONE;
    return (nSpeed + 1) * (nSpeed + 1) >= dx * dx + dy * dy * 16 / 9;
}

void CVisualEffectObject::Move()
{
    // The facing is set before the arrival test. On arrival the object stays where it is, up to
    // about a step short, and is not snapped to the destination.
    m_nDirection = GetScaledDirection(m_pos, m_ptDestination, m_nDirection);
    if (HasArrived())
        return;
    const int64_t nSpeed = m_aHeaderValues[SPEED_VALUE];
    const int64_t dx = m_ptDestination.x - (int64_t)m_posExact.x / FIXED_ONE;
    const int64_t dy = Scaled(m_ptDestination.y) - (int64_t)m_posExact.y / FIXED_ONE;
    const int64_t d = (int64_t)std::llround(std::sqrt((double)(dx * dx + dy * dy)));
    if (d == 0) {
        m_velocity = {1, 1};
    } else {
        const POINT drift = Rotate(m_drift, m_nDirection);
        // Multiplying before dividing keeps the fraction. With dx 30, stretched dy 40 and speed
        // 10, d is 50 and the step is (6144, 8192): 6 pixels across and 8 stretched rows. The
        // drift is added in the same 1/1024 units.
        m_velocity = {(LONG)(dx * FIXED_ONE * nSpeed / d) + drift.x, (LONG)(dy * FIXED_ONE * nSpeed / d) + drift.y};
    }
    m_posExact.x += m_velocity.x;
    m_posExact.y += m_velocity.y;
    // Each drift part shrinks toward zero and stops there: 5 with a decay of 3 goes to 2, then 0.
    // It runs after the step, so the first step gets the full drift.
    auto decay = [&](LONG& n) { n = n > 0 ? std::max<LONG>(0, n - m_nDriftDecay) : std::min<LONG>(0, n + m_nDriftDecay); };
    decay(m_drift.x);
    decay(m_drift.y);
    // Undoes the stretch for the screen position: 8192 becomes 6144, which is 6 rows. The product
    // by 3 must fit a LONG.
    m_pos = {m_posExact.x >> 10, (m_posExact.y * 3 / 4) >> 10};
}

// Facing the destination wins over a fixed facing when both bits are set. It is measured from the
// component's own position, which is still last tick's because PlaceComponent runs afterwards; the
// last case follows the object's flight.
void CVisualEffectObject::TurnComponent(CVisualEffectComponent& component, const POINT& pos,
                                        const POINT& ptPrevious, const POINT& ptDest, SHORT nFixedDirection)
{
    if ((component.m_nOrientation & CVisualEffectComponent::ORIENT_TO_DESTINATION) != 0) {
        const BOOL bThere = component.m_pos.x == ptDest.x && component.m_pos.y == ptDest.y;
        component.m_nDirection =
            bThere ? component.m_nDefaultDirection : GetScaledDirection(component.m_pos, ptDest, component.m_nDirection);
    } else if ((component.m_nOrientation & CVisualEffectComponent::ORIENT_FIXED) != 0) {
        component.m_nDirection = nFixedDirection;
    } else {
        const BOOL bStill = pos.x == ptPrevious.x && pos.y == ptPrevious.y;
        component.m_nDirection =
            bStill ? component.m_nDefaultDirection : GetScaledDirection(ptPrevious, pos, component.m_nDirection);
    }
}

// Rotation uses the facing TurnComponent has just set. The place is worked out afresh from the
// offset, so rounding does not build up over ticks.
void CVisualEffectObject::PlaceComponent(CVisualEffectComponent& component, const POINT& pos)
{
    const POINT offset = component.m_bRotateOffset ? Rotate(component.m_offset, component.m_nDirection)
                                                   : component.m_offset;
    component.m_pos = {pos.x + offset.x, pos.y + offset.y};
}

void CVisualEffectObject::TickComponent(CVisualEffectComponent& component, DWORD nTicks)
{
    // The end is tested only on ticks that advance the animation, and before the advance. A
    // component of rate 0 therefore never ends by its animation, only by its lifetime or a kill.
    if (AdvancesOnTick(nTicks, component.m_nFrameRate)) {
        if (!component.m_bLoop && component.m_animation.IsEndOfSequence(FALSE))
            component.m_bFinished = TRUE;
        component.m_animation.FrameAdvance();
        if (component.m_bSecondAnimation)
            component.m_animation2.FrameAdvance();
    }
    // A lifetime of 0 means no limit. The count is the object's, not the component's: lifetime 10
    // ends at tick 11, however late the component was added.
    if (component.m_nLifetime > 0 && nTicks > component.m_nLifetime)
        component.m_bFinished = TRUE;
}

BOOL CVisualEffectObject::UpdateComponent(CVisualEffectComponent& component)
{
    if ((component.m_dwFlags & CVisualEffectComponent::FLAG_KILL) != 0)
        return FALSE;
    TurnComponent(component, m_pos, m_ptPrevious, m_ptDestination, 0);
    PlaceComponent(component, m_pos);
    if ((m_dwFlags & FLAG_SHARE_HEIGHT) != 0 && component.m_bShareHeight)
        component.m_posZ = m_posZ;
    TickComponent(component, m_nTicks);
    return !component.m_bFinished;
}

void CVisualEffectObject::DeleteComponent(LONG nId)
{
    COrvGame* pGame = EffectGame();
    CGameObject* pObject = nullptr;
    if (pGame != nullptr &&
        pGame->GetObjectArray().DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
            CGameObjectArray::SUCCESS)
        delete pObject;
}

// Move comes first so that components gather round the new position, and m_ptPrevious is updated
// last so that TurnComponent can see this tick's step.
void CVisualEffectObject::AIUpdate()
{
    Move();
    COrvGame* pGame = EffectGame();
    if (pGame != nullptr) {
        CGameObjectArray& objects = pGame->GetObjectArray();
        std::vector<LONG> aKept;
        // Survivors go to a new list in their old order. Nothing called from this loop may use
        // AddComponent: it could move the list being walked, and the new id would be lost at the
        // swap.
        for (LONG nId : m_aComponentIds) {
            CGameObject* pObject = nullptr;
            if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
                continue; // gone: nothing left to carry
            CVisualEffectComponent* pComponent = dynamic_cast<CVisualEffectComponent*>(pObject);
            // An id that turns out to be some other kind of object is not kept and is deleted as
            // well.
            const BOOL bKeep = pComponent != nullptr && UpdateComponent(*pComponent);
            objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            if (bKeep)
                aKept.push_back(nId);
            else
                DeleteComponent(nId);
        }
        m_aComponentIds = std::move(aKept);
    }
    m_ptPrevious = m_pos;
    ++m_nTicks;
}

// Only the flag is set; the ids stay listed until AIUpdate finds the flag and deletes the objects.
// Components added later are not affected.
void CVisualEffectObject::KillComponents()
{
    COrvGame* pGame = EffectGame();
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (LONG nId : m_aComponentIds) {
        CGameObject* pObject = nullptr;
        if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (CVisualEffectComponent* pComponent = dynamic_cast<CVisualEffectComponent*>(pObject))
            pComponent->m_dwFlags |= CVisualEffectComponent::FLAG_KILL;
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// The object must come from new, and callers must not touch it afterwards, since its destructor
// may have run and taken the components along. If the table refuses, it lives on outside the area.
void CVisualEffectObject::Destroy()
{
    CGameObject::RemoveFromArea();
    COrvGame* pGame = EffectGame();
    if (pGame != nullptr &&
        pGame->GetObjectArray().DeleteWaiting(m_id, CGameObjectArray::THREAD_ASYNCH) == CGameObjectArray::SUCCESS)
        delete this;
}
