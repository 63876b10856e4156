// A creature that bursts into chunks at its death: its figure bounces once more, takes the
// chunk colour and is no longer drawn, and bouncing pieces fly from where it stood. A gory death
// that leaves the figure throws the same pieces.
#include "Tarsen/creatures/CGameSprite.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE CHUNKS_LIFETIME = 128;
constexpr BYTE CHUNKS_FADE_LIMIT = 32;
constexpr WORD CHUNKS_PIECE = 256;
constexpr SHORT CHUNKS_BLOOD_BURST = 7;
constexpr BYTE CHUNKS_FLESH = 2;
constexpr BYTE CHUNKS_LAST_TYPE = 2;
// The pieces of a flesh burst, one throw for each entry: 512, 544 and 576 stand twice and so fly
// twice, 528 once.
const WORD s_aChunkBodyParts[7] = {528, 512, 512, 544, 544, 576, 576};
const BYTE s_aChunkColors[3] = {71, 72, 70};

// Gives 0 to n - 1. The test for n keeps a zero or very small frame height from dividing by zero.
int ChunkRandom(int n)
{
    return n > 0 ? CrtRand() % n : 0;
}

// A sprite without an animation has height 0, and its pieces then start at offset 0.
LONG ChunkFrameHeight(CGameSprite& sprite)
{
    RECT rFrame{0, 0, 0, 0};
    POINT ptReference{0, 0};
    if (sprite.m_animation != nullptr)
        sprite.m_animation->GetCurrentFrameRect(rFrame, ptReference, sprite.m_posZ);
    return rFrame.bottom - rFrame.top;
}

} // namespace

void CGameSprite::BurstIntoChunks(BYTE nType)
{
    if (nType > CHUNKS_LAST_TYPE) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    const BYTE nColor = s_aChunkColors[nType];
    // The height is taken before m_posZ changes, because the frame rectangle is asked for with
    // m_posZ.
    const LONG h = ChunkFrameHeight(*this);
    m_posZ = -(h / 2);
    m_bAnimated = TRUE;
    m_nBounceSpeed = (ChunkRandom(3) + 1) * m_nBounceFactor;
    // The palette has seven ranges, 0 to 6.
    m_derivedStats.m_appliedColorRanges.RemoveAll();
    for (BYTE nRange = 0; nRange < CVidPalette::NUM_RANGES; ++nRange) {
        if (m_animation != nullptr)
            m_animation->SetColorRange(nRange, nColor);
        // The emptied list is filled with the same ranges that were set on the animation, so that
        // the stats and the figure agree on the colour.
        m_derivedStats.m_appliedColorRanges.AddTail(CColorRange{nRange, nColor});
    }
    m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0);
    ThrowChunks(nType, h);
}

void CGameSprite::SprayGore(BYTE nType)
{
    if (nType > CHUNKS_LAST_TYPE) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    ThrowChunks(nType, ChunkFrameHeight(*this));
}

void CGameSprite::ThrowChunks(BYTE nType, LONG h)
{
    if (m_pArea == nullptr)
        return;
    BYTE aColors[7];
    for (BYTE& n : aColors)
        n = s_aChunkColors[nType];
    auto throwPiece = [&](WORD nAnimation) {
        // Each axis gets -3 to 3, so a piece may also have no sideways speed.
        const POINT velocity{ChunkRandom(7) - 3, ChunkRandom(7) - 3};
        // Starts the piece between a fifth and about half of the height up: h = 50 gives -(0 to 14
        // + 10), which is -10 to -24.
        const LONG nOffset = -(ChunkRandom(3 * h / 10) + h / 5);
        CGameSpriteEffect::Create(nAnimation, aColors, CResRef(), m_pArea, m_pos, velocity, nOffset,
                                  (ChunkRandom(3) + 1) * m_nBounceFactor, CHUNKS_LIFETIME, CHUNKS_FADE_LIMIT);
    };
    // Flesh throws its fixed seven parts and a blood burst; the other types throw 10 to 25 copies
    // of one piece.
    if (nType == CHUNKS_FLESH) {
        for (WORD nPart : s_aChunkBodyParts)
            throwPiece(nPart);
        PlayDamageVisual(m_nDirection, CHUNKS_BLOOD_BURST);
        return;
    }
    const int nPieces = 10 + CrtRand() % 16;
    for (int i = 0; i < nPieces; ++i)
        throwPiece(CHUNKS_PIECE);
}
