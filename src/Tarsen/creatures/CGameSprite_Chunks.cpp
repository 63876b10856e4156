// A creature that bursts into chunks at its death: its figure bounces once more, takes the
// chunk colour and is no longer drawn, and bouncing pieces fly from where it stood.
#include "Tarsen/creatures/CGameSprite.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE CHUNKS_LIFETIME = 128;
constexpr BYTE CHUNKS_FADE_LIMIT = 32;
constexpr WORD CHUNKS_PIECE = 256;
constexpr BYTE CHUNKS_BLOOD_LARGE = 7;
const WORD s_aChunkBodyParts[7] = {528, 512, 512, 544, 544, 576, 576};

int ChunkRandom(int n)
{
    return n > 0 ? CrtRand() % n : 0;
}

} // namespace

void CGameSprite::BurstIntoChunks(BYTE nType)
{
    static const BYTE s_aColors[3] = {71, 72, 70};
    if (nType > 2) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    const BYTE nColor = s_aColors[nType];
    RECT rFrame{0, 0, 0, 0};
    POINT ptReference{0, 0};
    if (m_animation != nullptr)
        m_animation->GetCurrentFrameRect(rFrame, ptReference, m_posZ);
    const LONG h = rFrame.bottom - rFrame.top;
    m_posZ = -(h / 2);
    m_bAnimated = TRUE;
    m_nBounceSpeed = (ChunkRandom(3) + 1) * m_nBounceFactor;
    // The palette has seven ranges, 0 to 6.
    m_derivedStats.m_appliedColorRanges.RemoveAll();
    for (BYTE nRange = 0; nRange < CVidPalette::NUM_RANGES; ++nRange) {
        if (m_animation != nullptr)
            m_animation->SetColorRange(nRange, nColor);
        m_derivedStats.m_appliedColorRanges.AddTail(CColorRange{nRange, nColor});
    }
    m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0);
    if (m_pArea == nullptr)
        return;
    BYTE aColors[7];
    for (BYTE& n : aColors)
        n = nColor;
    auto throwPiece = [&](WORD nAnimation) {
        const POINT velocity{ChunkRandom(7) - 3, ChunkRandom(7) - 3};
        const LONG nOffset = -(ChunkRandom(3 * h / 10) + h / 5);
        CGameSpriteEffect::Create(nAnimation, aColors, CResRef(), m_pArea, m_pos, velocity, nOffset,
                                  (ChunkRandom(3) + 1) * m_nBounceFactor, CHUNKS_LIFETIME, CHUNKS_FADE_LIMIT);
    };
    if (nType == 2) {
        for (WORD nPart : s_aChunkBodyParts)
            throwPiece(nPart);
        PlayBloodEffect(0, CHUNKS_BLOOD_LARGE, 0, 0);
        return;
    }
    const int nPieces = 10 + CrtRand() % 16;
    for (int i = 0; i < nPieces; ++i)
        throwPiece(CHUNKS_PIECE);
}
