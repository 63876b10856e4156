// The colour pop-up's animated figure (a four-layer character animation of 64 x 96 frames) on
// the software FX path at 32 bits, split into its parts: one whole RenderPreview (share of the
// creature, the render context set, the step, the draw); a render context made and destroyed,
// which the pop-up does once per opening and a frame would do if it built its own; the
// animation's step alone; and, as the anchor, the animation's own draw alone in the same
// context.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "fixtures/CreatureWriter.h"
#include "support/CharacterCells.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

const BYTE PREVIEW_COLORS[7] = {30, 39, 41, 12, 23, 30, 0};
const WORD PREVIEW_MELEE[6] = {34, 33, 33, 0, 0, 0};
const RECT PREVIEW_CONTROL{170, 120, 310, 320};

class CPreviewScene {
public:
    CPreviewScene() : m_video(32)
    {
        if (!m_video.Ok())
            return;
        CTarsenSarnic& app = GameApp(m_video);
        AddGameAndCursor(app);
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles = CharacterCellFiles();
        fixtures::CreatureDescription base;
        base.aFields = {{"allegiance", 2}, {"hp", 8}, {"maxHp", 8}};
        aFiles.emplace_back("CHARBASE.CRE", fixtures::WriteCreature(base));
        if (!LoadOverride(m_video, aFiles))
            return;
        CGameSprite::s_nConstructionYield = 0;
        app.m_pScreenCreateChar = &m_screen;
        m_screen.StartCreation(-1, CSCREENCREATECHAR_MODE_FILE);
        if (m_screen.GetSpriteId() == -1)
            return;
        auto* pAnimation =
            static_cast<CGameAnimationType5000A*>(CGameAnimationType::Create(0x5000, PREVIEW_COLORS, 0));
        pAnimation->EquipWeapon("SW", PREVIEW_COLORS, 0, PREVIEW_MELEE);
        pAnimation->EquipShield("SH", PREVIEW_COLORS);
        pAnimation->EquipHelmet("HL", PREVIEW_COLORS);
        pAnimation->SetSequence(CGameAnimationType::SEQ_READY);
        m_screen.m_pPreviewAnimation.reset(pAnimation);
        m_screen.m_pPreviewArea = std::make_unique<CGameArea>();
        m_bOk = true;
    }
    ~CPreviewScene()
    {
        m_screen.m_pPreviewArea.reset();
        m_screen.m_pPreviewAnimation.reset();
        m_screen.DeleteCharacter();
        if (m_video.Ok())
            GameApp(m_video).m_pScreenCreateChar = nullptr;
    }

    CVideoFixture m_video;
    CScreenCreateChar m_screen;
    bool m_bOk = false;
};

void BM_PreviewRender(benchmark::State& state)
{
    CPreviewScene scene;
    if (!scene.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.m_screen.RenderPreview(PREVIEW_CONTROL, PREVIEW_CONTROL, FALSE));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PreviewRender)->Unit(benchmark::kMicrosecond)->Iterations(500);

// What one render would add if it made its own context.
void BM_PreviewContext(benchmark::State& state)
{
    CPreviewScene scene;
    if (!scene.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    for (auto _ : state) {
        auto pArea = std::make_unique<CGameArea>();
        pArea->m_cViewport.SetRenderContext(PREVIEW_CONTROL);
        benchmark::DoNotOptimize(pArea.get());
    }
}
BENCHMARK(BM_PreviewContext)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_PreviewStep(benchmark::State& state)
{
    CPreviewScene scene;
    if (!scene.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    CGameAnimationType& animation = *scene.m_screen.m_pPreviewAnimation;
    for (auto _ : state) {
        animation.IncrementFrame();
        if (animation.IsEndOfSequence())
            animation.SetSequence(CGameAnimationType::SEQ_READY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PreviewStep)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The anchor: the animation's own draw in the context, without the screen around it.
void BM_AnimationDrawAlone(benchmark::State& state)
{
    CPreviewScene scene;
    if (!scene.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    CGameAnimationType& animation = *scene.m_screen.m_pPreviewAnimation;
    COrvanith& context = scene.m_screen.m_pPreviewArea->m_cViewport;
    context.SetRenderContext(PREVIEW_CONTROL);
    RECT rFrame{};
    POINT ptReference{};
    animation.GetCurrentFrameRect(rFrame, ptReference, 0);
    const POINT ptPos{(PREVIEW_CONTROL.left + PREVIEW_CONTROL.right) / 2, (PREVIEW_CONTROL.top + PREVIEW_CONTROL.bottom) / 2 + 20};
    for (auto _ : state) {
        benchmark::DoNotOptimize(animation.Render(&context, &scene.m_video.Mode(), (int)CVIDORV_SURFACE_BACK, rFrame,
                                                  ptPos, ptReference, 0x20000, 0xFFFFFF, PREVIEW_CONTROL, FALSE,
                                                  FALSE, 0, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnimationDrawAlone)->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace
