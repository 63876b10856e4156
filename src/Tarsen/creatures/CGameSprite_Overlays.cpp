// Spell-state overlays and splashes. The update thread steps the 32 overlay cells and their
// sounds and moves the splash's drops; the frame draws them. The drop tables are the one
// piece of this state that is allocated and freed while the game runs, so both sides take
// the creature's m_csDrawState around them: the frame never reads freed tables.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr int OVERLAY_SOUND_CHANNEL = 14;
// A drop's word holds its sequence in the high byte and its frame in the low byte; this value
// marks a slot without a drop.
constexpr WORD OVERLAY_DROP_EMPTY = 0xFFFF;
constexpr BYTE OVERLAY_NO_BLOOD = 255;
constexpr DWORD OVERLAY_ELEMENTAL_FLAGS = 0x200;
constexpr DWORD OVERLAY_MIRRORED = 0x10;
constexpr DWORD OVERLAY_COPY_BACK = 0x80;
constexpr DWORD OVERLAY_CLEAR_FILL = 0x101;
constexpr DWORD OVERLAY_ALSO_COPY_BACK = 0x08;

// Gives 0 to n - 1. Zero or less gives 0 and draws no random number, which also keeps the modulo
// from dividing by zero.
int OverlayRandom(int n)
{
    return n > 0 ? CrtRand() % n : 0;
}

void OverlayLoadCell(CVidCell& cell, const char* pszName)
{
    // A missing resource is ordinary data: the cell then draws and steps nothing.
    cell.m_cResCell.SetResRef(CResRef(pszName), TRUE, FALSE);
    cell.m_cResBAH.SetResRef(CResRef(pszName), TRUE, FALSE);
    // The flag on the cell's resource is set just when no second resource came for the same name,
    // so both have to be requested before it.
    if (cell.m_cResCell.GetRes() != nullptr)
        cell.m_cResCell.GetRes()->m_bCopyTables = cell.m_cResBAH.GetRes() == nullptr;
    cell.SequenceSet(0);
    cell.FrameSet(0);
}

// The next sequence at frame 0, the last one repeating; a cell with no sequences keeps 0.
void OverlayNextSequence(CVidCell& cell)
{
    const int nSequences = cell.GetNumberSequences(FALSE);
    // With three sequences the steps are 0, 1, 2, 2 and so on. The inner maximum keeps the limit
    // from going to -1 when there are none.
    const int nNext = std::min<int>(cell.m_nCurrentSequence + 1, std::max(nSequences - 1, 0));
    cell.SequenceSet((WORD)nNext);
    cell.FrameSet(0);
}

void OverlayRandomSequence(CVidCell& cell)
{
    cell.SequenceSet((WORD)OverlayRandom(cell.GetNumberSequences(FALSE)));
    cell.FrameSet(0);
}

// Plays the running sequence to its end and from then on repeats nSequence. What plays first is
// whatever the cell was rewound to while its state was off.
void OverlayStepOrSet(CVidCell& cell, WORD nSequence)
{
    if (cell.IsEndOfSequence(FALSE)) {
        cell.SequenceSet(nSequence);
        cell.FrameSet(0);
    } else {
        cell.FrameAdvance();
    }
}

} // namespace

// Runs in two parts: the cells and sounds of the spell states without the lock, then the splash
// under m_csDrawState, because only the splash has tables that change size.
void CGameSprite::UpdateSpellStateOverlays()
{
    const DWORD dwStates = m_derivedStats.m_dwStateBits;
    auto play = [&](CSound& sound) {
        sound.SetChannel(OVERLAY_SOUND_CHANNEL, (intptr_t)m_pArea);
        sound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    };
    for (int k = 0; k < NUM_SPELL_STATES; ++k) {
        CVidCell& cell = m_overlayCells[k];
        if ((dwStates >> k & 1) == 0) {
            // These cells open with a lead-in, so they are rewound while their state is off and
            // start from the beginning the next time. 28 and 29 wait at sequence 1, the others at
            // 0; cells not named here stay where they stopped.
            if (k == 1 || k == 5 || k == 12 || k == 26 || k == 27) {
                cell.SequenceSet(0);
                cell.FrameSet(0);
            } else if (k == 28 || k == 29) {
                cell.SequenceSet(1);
                cell.FrameSet(0);
            }
            continue;
        }
        switch (k) {
        case 23:
        case 24:
        case 25: break; // 23 follows 22; 24 and 25 act through the body's translucency
        case 1:
        case 5:
        case 12:
            // Goes through the sequences in order and then stays on the last one until the state
            // ends.
            if (cell.IsEndOfSequence(FALSE))
                OverlayNextSequence(cell);
            else
                cell.FrameAdvance();
            break;
        case 8:
            // The sound is started again at each end of the sequence, which keeps it in step with
            // the picture.
            if (cell.IsEndOfSequence(FALSE)) {
                m_sound5.Stop();
                m_sound5.SetResRef(CResRef("MISC_01C"));
                play(m_sound5);
                OverlayRandomSequence(cell);
            } else {
                cell.FrameAdvance();
            }
            break;
        case 22: {
            // Bits 16-22 of the visual-state word its effects set: one sequence step per bit clear.
            const DWORD dwDriver = m_derivedStats.m_dwVisualState;
            int nClear = 0;
            // Seven bits give a count of 0 to 7. With two of them set, five are clear: both cells
            // take sequence 5 and the sound is AFT_M17.
            for (int b = 16; b <= 22; ++b)
                nClear += (dwDriver >> b & 1) == 0;
            CVidCell& twin = m_overlayCells[23];
            CSound& sound = m_overlaySounds[22];
            cell.SequenceSet((WORD)nClear);
            twin.SequenceSet((WORD)nClear);
            // A new sound is chosen only once the last has ended, so a changed count is heard at
            // the next start. Counts 0 and 1 use AFT_M15, 2 to 4 AFT_M16, 5 and 6 AFT_M17, and 7
            // starts none.
            if (!sound.IsSoundPlaying()) {
                if (nClear == 7) {
                    sound.Stop();
                } else {
                    sound.SetResRef(CResRef(nClear >= 5 ? "AFT_M17" : nClear < 2 ? "AFT_M15" : "AFT_M16"));
                    play(sound);
                }
            }
            // The first cell alone decides when to go back to frame 0, so the twin keeps the same
            // beat.
            if (cell.IsEndOfSequence(FALSE)) {
                cell.FrameSet(0);
                twin.FrameSet(0);
            } else {
                cell.FrameAdvance();
                twin.FrameAdvance();
            }
            break;
        }
        case 26:
        case 27: OverlayStepOrSet(cell, 2); break;
        case 28:
        case 29: OverlayStepOrSet(cell, 3); break;
        default:
            // The sound is started again whenever it has run out, independently of the picture; a
            // state with no sound resource stays silent.
            if (!m_overlaySounds[k].IsSoundPlaying() && !m_overlaySounds[k].GetResRef().IsEmpty())
                play(m_overlaySounds[k]);
            if (cell.IsEndOfSequence(FALSE))
                OverlayRandomSequence(cell);
            else
                cell.FrameAdvance();
            break;
        }
    }

    m_csDrawState.Lock();
    // The tables are emptied one update after the countdown reaches 0. Each way out of this part
    // has to unlock by hand.
    if (m_nSplashCountdown == 0) {
        m_aDropFrames.clear();
        m_aDropOffsets.clear();
        m_csDrawState.Unlock();
        return;
    }
    // Stops at the end instead of looping, and RenderSplash no longer draws the cell from then on.
    if (!m_splashCell.IsEndOfSequence(FALSE))
        m_splashCell.FrameAdvance();
    // The most drops a group can hold: a base of -2 with a random part of 4 gives at most 1. The
    // tables are laid out as groups times this number, so the indexing below relies on their
    // having been sized to match.
    const int nSlots = std::max(0, m_nDropBase + m_nDropRandom - 1);
    // The test for groups also protects the modulo that picks the turn.
    if (!m_aDropFrames.empty() && m_animation != nullptr && m_nDropGroups > 0) {
        RECT rFrame{};
        POINT ptRef{};
        m_animation->GetCurrentFrameRect(rFrame, ptRef, m_posZ);
        const LONG W = rFrame.right, H = rFrame.bottom, rx = ptRef.x, ry = ptRef.y;
        // Offsets are measured from the frame's reference point. Drops start in the middle third
        // across and the lowest two fifths down: a frame of 90 by 100 gives x from 30 to 60 and y
        // from 60 to 100, before the reference is taken off.
        auto randomX = [&] { return W / 3 + OverlayRandom(W / 3 + 1) - rx; };
        auto randomY = [&] { return H - OverlayRandom(2 * H / 5 + 1) - ry; };
        COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
        const DWORD nTime = pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0;
        // Each group has its turn for two units of game time. On its turn a group is emptied and
        // may be refilled, while the others only move on.
        const int nTurn = (int)((nTime / 2) % m_nDropGroups);
        BOOL bRecorded = FALSE;
        for (int g = 0; g < m_nDropGroups; ++g) {
            WORD* pFrames = &m_aDropFrames[(size_t)g * nSlots];
            POINT* pOffsets = &m_aDropOffsets[(size_t)g * nSlots];
            if (g == nTurn) {
                std::fill(pFrames, pFrames + nSlots, OVERLAY_DROP_EMPTY);
                // Once the countdown is below the number of groups no new drops start, so the
                // splash thins out instead of breaking off.
                if (m_nSplashCountdown >= m_nDropGroups) {
                    // The count may be negative, and then the loop adds nothing. Base -2 with
                    // random 4 draws -2 to 1, so one refill in four brings a drop.
                    const int m = std::min(m_nDropBase + OverlayRandom(m_nDropRandom), nSlots);
                    for (int i = 0; i < m; ++i) {
                        pFrames[i] = (WORD)(OverlayRandom(m_nDropSequences) << 8);
                        pOffsets[i] = POINT{randomX(), randomY()};
                    }
                }
                continue;
            }
            // Filling always starts at slot 0, so the first empty slot ends the group.
            for (int i = 0; i < nSlots && pFrames[i] != OVERLAY_DROP_EMPTY; ++i) {
                // Only the low byte is counted up; it wraps from 0xFF to 0 without carrying into
                // the sequence.
                pFrames[i] = (WORD)((pFrames[i] & 0xFF00) | ((pFrames[i] + 1) & 0xFF));
                const BOOL bBadX = pOffsets[i].x < W / 3 - rx || pOffsets[i].x > 2 * W / 3 - rx;
                const BOOL bBadY = pOffsets[i].y > H - ry || pOffsets[i].y < H - 2 * H / 5 - ry - 1;
                // A drop outside the zone means the body's frame has changed since the drop was
                // placed. The new frame is recorded for RenderSplash, once per update, and the
                // drop gets a new place inside it.
                if ((bBadX || bBadY) && !bRecorded) {
                    m_rSplashFrame = rFrame;
                    m_ptSplashReference = ptRef;
                    bRecorded = TRUE;
                }
                if (bBadX)
                    pOffsets[i].x = randomX();
                if (bBadY)
                    pOffsets[i].y = randomY();
            }
        }
    }
    --m_nSplashCountdown;
    m_csDrawState.Unlock();
}

// Ends the running splash first, so an exit for a missing blood colour or an unknown type leaves
// the countdown at 0 and nothing to draw. Type 0 is blood, drawn from one cell; types 1 to 4 use
// the drop cell.
void CGameSprite::PlayBloodEffect(BYTE nType, BYTE nKind, BYTE nExtraTicks, BYTE bVisualEffect)
{
    m_csDrawState.Lock();
    m_aDropFrames.clear();
    m_aDropOffsets.clear();
    m_nSplashCountdown = 0;
    if (nType == 0) {
        m_dwSplashFlags = 0;
        const BYTE nBlood = m_animation != nullptr ? m_animation->GetBloodColor() : OVERLAY_NO_BLOOD;
        const char* pszCell = nKind == 5 ? "BLOODS" : nKind == 4 ? "BLOODM" : (nKind == 3 || nKind == 7) ? "BLOODL"
                                                      : nKind == 6 ? "BLOODCR" : nullptr;
        if (nBlood == OVERLAY_NO_BLOOD || pszCell == nullptr) {
            m_csDrawState.Unlock();
            return;
        }
        if (CVidBitmap* pRanges = CGameAnimationType::GetColorRangeBitmap())
            m_splashPalette.SetRange(0, nBlood, *pRanges);
        OverlayLoadCell(m_splashCell, pszCell);
        // The palette's range is filled with the blood colour before the palette is handed to the
        // freshly loaded cell.
        m_splashCell.SetPalette(m_splashPalette);
        // A base of 0 and a random part of 1 make 0 + 1 - 1 = 0 slots, so blood has no drops. One
        // group still counts towards the countdown.
        m_nDropGroups = 1;
        m_nDropBase = 0;
        m_nDropRandom = 1;
    } else if (nType >= 1 && nType <= 4) {
        // Both tables are indexed by nType, and entry 0 is only a filler. The effect numbers do
        // not run in order: type 2 takes 65 and type 3 takes 64.
        static const BYTE s_aVisualEffects[5] = {0, 63, 65, 64, 66};
        static const char* const s_apDropCells[5] = {nullptr, "FireL", "ElectrL", "ColdL", "None"};
        if (bVisualEffect == 1)
            ApplyVisualEffect(s_aVisualEffects[nType]);
        m_dwSplashFlags = OVERLAY_ELEMENTAL_FLAGS;
        OverlayLoadCell(m_dropCell, s_apDropCells[nType]);
        // One group per frame of the first sequence, so the length of the drop's animation sets
        // how many groups take turns.
        m_nDropGroups = m_dropCell.GetSequenceLength(0, FALSE);
        if (nType == 1 || nType == 2) {
            m_nDropSequences = nType == 1 ? 1 : m_dropCell.GetNumberSequences(FALSE);
            m_nSplashWorkMode = nType == 1 ? 1 : 0;
            // A higher kind splashes more thickly: the chance of a drop at each refill is one in
            // four, one in three and one in two. No kind here gives a group more than one slot.
            switch (nKind) {
            case 0: m_nDropBase = -2; m_nDropRandom = 4; break;
            case 1: m_nDropBase = -1; m_nDropRandom = 3; break;
            case 2: m_nDropBase = 0; m_nDropRandom = 2; break;
            default: SN_ASSERT(FALSE, "FALSE"); break;
            }
        } else if (nType == 3) {
            m_nDropSequences = 1;
            m_nSplashWorkMode = 1;
            SN_ASSERT(nKind <= 2, "FALSE");
            // Leaves 0 + 1 - 1 = 0 slots, so this type throws no drops.
            m_nDropBase = 0;
            m_nDropRandom = 1;
        } else {
            // The neutral kind keeps the drop counts of the splash before it.
            m_nDropSequences = m_dropCell.GetNumberSequences(FALSE);
            m_nSplashWorkMode = 0;
        }
    } else {
        SN_ASSERT(FALSE, "FALSE");
        m_csDrawState.Unlock();
        return;
    }
    const int nTotal = GetDropSlots();
    if (nTotal > 0) {
        // Every slot starts empty, so a frame drawn before the next update shows no drops.
        m_aDropFrames.assign((size_t)nTotal, OVERLAY_DROP_EMPTY);
        m_aDropOffsets.assign((size_t)nTotal, POINT{0, 0});
    }
    // With 8 groups and no extra ticks the countdown is 17: refills go on from 17 down to 8, and
    // the last seven updates only let drops run out. The sum has to fit in a byte.
    m_nSplashCountdown = (BYTE)(nExtraTicks + m_nDropGroups + 9);
    // Gives RenderSplash a frame to work with until an update records a newer one.
    if (m_animation != nullptr)
        m_animation->GetCurrentFrameRect(m_rSplashFrame, m_ptSplashReference, m_posZ);
    m_csDrawState.Unlock();
}

void CGameSprite::RenderSplash(CVidMode* pVidMode, int nSurface)
{
    if (m_pArea == nullptr || pVidMode == nullptr)
        return;
    // Held to the end of the drawing, because the drop tables are read throughout and an update
    // could empty them in between.
    m_csDrawState.Lock();
    if (m_nSplashCountdown == 0) {
        m_csDrawState.Unlock();
        return;
    }
    const BOOL bMirrored = m_animation != nullptr && m_animation->IsMirrored();
    DWORD dwFlags = m_dwSplashFlags | (bMirrored ? OVERLAY_MIRRORED : 0);
    const BOOL bDither = GetDitherFlag();
    COrvanith& viewport = m_pArea->m_cViewport;
    const LONG nGround = m_pArea->GetHeight(m_pos, m_listType);
    POINT ptCenter{0, 0};
    SIZE size{0, 0};
    // Drawn only until the cell reaches its end; the countdown and the drops may go on after that.
    if (!m_splashCell.IsEndOfSequence(FALSE) && m_splashCell.GetCurrentCenterPoint(ptCenter, FALSE) &&
        m_splashCell.GetCurrentFrameSize(size, FALSE)) {
        const RECT rFx{0, 0, size.cx, size.cy};
        // The cell sits half the reference height above the creature's point, and not at its feet.
        const POINT ptDraw{m_pos.x, m_pos.y + nGround + m_posZ - m_ptSplashReference.y / 2};
        // The order is prepare, lock, render, clip, unlock, copy. If preparing fails the lock is
        // not tried, and nothing is drawn or unlocked.
        if (viewport.FXPrep(rFx, dwFlags, nSurface, ptDraw, ptCenter) && viewport.FXLock(rFx, dwFlags)) {
            viewport.FXRender(&m_splashCell, ptCenter.x, ptCenter.y, dwFlags, 0);
            const RECT rSprite{ptDraw.x - ptCenter.x, ptDraw.y - ptCenter.y, ptDraw.x - ptCenter.x + size.cx,
                               ptDraw.y - ptCenter.y + size.cy};
            viewport.FXRenderClippingPolys(ptDraw.x, ptDraw.y, m_posZ, ptCenter, rSprite, bDither, dwFlags);
            viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
            viewport.BltToBack((DWORD)nSurface, rFx, ptDraw.x, ptDraw.y, ptCenter.x, ptCenter.y,
                               dwFlags | OVERLAY_COPY_BACK);
        }
    }
    if (!m_aDropFrames.empty()) {
        // A copy is trimmed, so the recorded frame stays whole for the next drawing.
        RECT rWork = m_rSplashFrame;
        const LONG nLimit = CVIDORV_FX_SIZE - 1;
        switch (m_nSplashWorkMode) {
        case 0: break;
        case 1:
            // A frame too tall for the work surface loses its top, since the drops lie in its
            // lower part. Mode 2 keeps the top instead.
            if (rWork.bottom - rWork.top > nLimit)
                rWork.top = rWork.bottom - nLimit;
            break;
        case 2:
            if (rWork.bottom - rWork.top > nLimit)
                rWork.bottom = rWork.top + nLimit;
            break;
        default: SN_ASSERT(FALSE, "FALSE"); break;
        }
        dwFlags |= (m_dwSplashFlags & (OVERLAY_ELEMENTAL_FLAGS | OVERLAY_ALSO_COPY_BACK)) != 0 ? OVERLAY_COPY_BACK
                                                                                                 : OVERLAY_CLEAR_FILL;
        const RECT rFx{0, 0, rWork.right - rWork.left, rWork.bottom - rWork.top};
        const POINT ptDraw{m_pos.x, m_pos.y + nGround + m_posZ};
        if (rFx.right > 0 && rFx.bottom > 0 && viewport.FXPrep(rFx, dwFlags, nSurface, ptDraw, m_ptSplashReference) &&
            viewport.FXLock(rFx, dwFlags)) {
            int nDrawn = 0;
            for (size_t i = 0; i < m_aDropFrames.size(); ++i) {
                const WORD nFrame = m_aDropFrames[i];
                if (nFrame == OVERLAY_DROP_EMPTY)
                    continue;
                // Takes the word apart as the update put it together: 0x0203 is sequence 2, frame
                // 3.
                m_dropCell.SequenceSet((WORD)(nFrame >> 8));
                m_dropCell.FrameSet((SHORT)(nFrame & 0xFF));
                POINT ptDrop{0, 0};
                SIZE drop{0, 0};
                if (!m_dropCell.GetCurrentCenterPoint(ptDrop, FALSE) || !m_dropCell.GetCurrentFrameSize(drop, FALSE))
                    continue;
                // Adding the reference point turns the offset back into a place in the frame;
                // taking off the corner of the trimmed rectangle makes it a place on the work
                // surface.
                LONG x = m_aDropOffsets[i].x + m_ptSplashReference.x - rWork.left;
                const LONG y = m_aDropOffsets[i].y + m_ptSplashReference.y - rWork.top;
                if (bMirrored)
                    x = rFx.right - x;
                const LONG nLeft = x - ptDrop.x, nTop = y - ptDrop.y;
                // A drop must keep a quarter of its size clear of each edge or it is left out. One
                // 8 wide on a surface 64 wide needs its left side between 2 and 54.
                if (nLeft < drop.cx / 4 || nTop < drop.cy / 4 || nLeft + drop.cx > rFx.right - drop.cx / 4 ||
                    nTop + drop.cy > rFx.bottom - drop.cy / 4)
                    continue;
                viewport.FXRender(&m_dropCell, x, y, dwFlags & ~OVERLAY_MIRRORED, 0);
                ++nDrawn;
            }
            if (nDrawn > 0) {
                const RECT rSprite{ptDraw.x - m_ptSplashReference.x, ptDraw.y - m_ptSplashReference.y,
                                   ptDraw.x - m_ptSplashReference.x + rFx.right,
                                   ptDraw.y - m_ptSplashReference.y + rFx.bottom};
                viewport.FXRenderClippingPolys(ptDraw.x, ptDraw.y, m_posZ, m_ptSplashReference, rSprite, bDither,
                                               dwFlags);
            }
            // Unlocks even when no drop was drawn, because the lock was taken; only the clipping
            // and the copy are skipped then.
            viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
            if (nDrawn > 0)
                viewport.BltToBack((DWORD)nSurface, rFx, ptDraw.x, ptDraw.y, m_ptSplashReference.x,
                                   m_ptSplashReference.y, dwFlags);
        }
    }
    m_csDrawState.Unlock();
}
