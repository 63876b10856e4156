// CGameAnimationType.h — the base of a creature's animation families: what every family
// shares (id, move scale, selection box, personal space, blood and gore colours, footstep
// rules, the five attack-timing bitmaps) and the operations through which creatures, areas,
// effects and screens drive any family. Families override what they support; objects are
// made only by Create, which picks the family from the id.
#pragma once
#include "platform/CString.h"
#include "platform/Rect.h"
#include "platform/WinTypes.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

class COrvanith;
class CVidMode;

constexpr DWORD CGAMEANIMATIONTYPE_OFF_HAND = 0x400; // in EquipWeapon's item flags
constexpr DWORD CGAMEANIMATIONTYPE_TWOHANDED = 0x2;  // ITEM_FLAGS_TWOHANDED
constexpr DWORD CGAMEANIMATIONTYPE_IN_FRONT = 0x80;  // the weapon is drawn over the body

class CGameAnimationType {
public:
    static constexpr WORD NUM_DIRECTIONS = 16;
    static constexpr int NUM_RNDBASE = 5;

    // Sequence ids of SetSequence.
    enum : WORD {
        SEQ_ATTACK = 0, SEQ_AWAKE = 1, SEQ_CAST = 2, SEQ_CONJURE = 3, SEQ_DAMAGE = 4, SEQ_DIE = 5, SEQ_TURN = 6,
        SEQ_READY = 7, SEQ_SHOOT = 8, SEQ_TWITCH = 9, SEQ_WALK = 10, SEQ_SLASH = 11, SEQ_BACKSLASH = 12,
        SEQ_JAB = 13, SEQ_STATE_ON = 14, SEQ_STATE_OFF = 15, SEQ_INVALID = 16, SEQ_SLEEP = 17,
    };

    // How a family's cells store their directions.
    enum class Layout { Nine, Eight, Sixteen };
    // Whether east-facing directions are mirror images of west-facing cycles.
    enum class Mirroring { Never, Always, BySetting };

    explicit CGameAnimationType(WORD nId = 0);
    virtual ~CGameAnimationType();
    CGameAnimationType(const CGameAnimationType&) = delete;
    CGameAnimationType& operator=(const CGameAnimationType&) = delete;

    // The one maker of animation objects: the family of the id's top four bits, built for
    // (id, colours, direction & 0x0F) and stamped with the full id. Null only when memory
    // runs out; the caller owns the object.
    static CGameAnimationType* Create(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
    // Whether Create builds a family that knows the id, rather than one that reports it and
    // builds without art: ids from peers are checked against it.
    static BOOL IsKnownId(WORD nId);

    // Virtual operations, in slot order (the destructor is the first).
    virtual void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused);
    virtual void GetScreenRect(RECT& rScreen, const POINT& ptPos, const POINT& ptCenter, LONG nOffset, LONG nWidth,
                               LONG nHeight);
    virtual void SetDirection(WORD nDirection);
    // Character families: an empty code takes the layer off.
    virtual void EquipArmor(char chArmorLevel, const BYTE* pColorRangeValues);
    virtual void EquipHelmet(const CString& sCode, const BYTE* pColorRangeValues);
    virtual void EquipShield(const CString& sCode, const BYTE* pColorRangeValues);
    // pAttackProb: three melee weights, then the bow, crossbow and third ranged kind marks.
    virtual void EquipWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags,
                             const WORD* pAttackProb);
    virtual CVidPalette* GetLayerPalette(BYTE nLayer);
    virtual CString& GetRangeResRef(CString& sName, BYTE nRangeId);
    virtual BOOL IsCorpseKept() { return TRUE; }
    virtual BOOL IsAffectedByLighting() { return TRUE; }
    virtual WORD GetReservedWord() { return m_reservedWord; }
    virtual BYTE GetBloodColor() { return m_bloodColor; }
    virtual BYTE GetGoreColor() { return m_goreColor; }
    // The family's gore: 0xFF when a gory blow leaves it whole (it bleeds instead), any other
    // value when its pieces fly.
    BYTE GetGoreType() { return GetGoreColor(); }
    virtual BYTE GetListType() { return 0; }
    // The form of a two-form animation; every other family answers 1.
    virtual BYTE GetFormState() { return 1; }
    // Whether colour ranges may be laid on it (the petrified and frozen looks).
    virtual BOOL AcceptsColorRanges() { return TRUE; }
    virtual BYTE GetMoveScale() { return m_moveScale; }
    virtual void SetMoveScale(BYTE nScale) { m_moveScale = nScale; }
    virtual void ResetMoveScale() { m_moveScale = m_moveScaleDefault; }
    virtual BYTE GetMoveScaleDefault() { return m_moveScaleDefault; }
    virtual POINT GetDirectionOffset(WORD nDirection);
    virtual const RECT* GetBoundingBox() { return &m_boundingBox; }
    // The height above its feet from which its projectiles leave.
    virtual LONG GetLaunchHeight() { return 35; }
    virtual LONG GetPathSmooth() { return 0; }
    virtual BYTE GetPersonalSpace() { return m_personalSpace; }
    // Sound names: an empty name means no sound. The value owns its text.
    virtual CString GetArmorSound() { return CString(); }
    virtual CString GetFallSound() { return m_fallSound; }
    virtual CString GetMoveSound() { return CString(); }
    virtual CString GetWalkingSound(BYTE nTerrain);
    virtual LONG GetFootstepInterval() { return m_footstepInterval; }
    virtual BOOL IsFalseColored() { return TRUE; }
    virtual BOOL IsChild() { return FALSE; }
    virtual BOOL IsMirrored();
    virtual BOOL IsBeginningOfSequence();
    virtual BOOL IsEndOfSequence();
    virtual void IncrementFrame();
    virtual void DecrementFrame();
    // Draws through the area viewport's FX surface; the result of the final blit, 0 when
    // the FX surface cannot be locked.
    virtual int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
                       const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip,
                       BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset, BYTE nTransVal);
    // Whether the base's Render draws the art as mirrored art (DrawFlags); TRUE but for the
    // families that keep the "Sprite Mirror" setting they were built with.
    virtual BOOL DrawsMirroredArt() const { return TRUE; }
    virtual void ClearColorEffects(BYTE nRangeId);
    virtual void ClearColorEffectsAll();
    virtual void SetColorEffect(BYTE nType, BYTE nRangeId, COLORREF rgbColor, BYTE nPeriod);
    virtual void SetColorEffectAll(BYTE nType, COLORREF rgbColor, BYTE nPeriod);
    virtual void SetColorRange(BYTE nRangeId, BYTE nValue);
    virtual void SetColorRangeAll(BYTE nValue);
    virtual WORD SetSequence(WORD nSequence) { return nSequence; }
    // Whether SetSequence shows the sequence rather than reporting it (some families stop on
    // one they lack): 1-15 and 17 in every family. Attack (0) never reaches a family, the
    // creature rolls it into a swing first. Sequences from peers are checked against it.
    virtual BOOL HasSequence(WORD nSequence) const;
    virtual void GetBoxTable(RECT& rBox, POINT& ptCenter, LONG nUnused);
    virtual void SetOffsetTable(SHORT x0, SHORT y0, SHORT x1, SHORT y1, SHORT x2, SHORT y2, SHORT x3, SHORT y3,
                                SHORT x4, SHORT y4, SHORT x5, SHORT y5, SHORT x6, SHORT y6, SHORT x7, SHORT y7);
    virtual BYTE GetPaletteEntry(BYTE nCount, BYTE nRow, BYTE nColumn);
    // The attack-timing code of a round tick: 0 above 5 attacks or speed offset 10, 15 past
    // tick 100. Each table is read once into a byte array at its first use.
    BYTE GetAttackFrameCode(int nAttacks, int nSpeedOffset, int nTick);
    // Families that time their own missile release (0xE000, 0xF100): the ticks from the
    // recorded swing to the release; 0 for the others.
    SHORT GetMissileReleaseDelay() const;
    virtual BOOL IsTargetable() { return TRUE; }
    // Families that damage must not touch answer TRUE.
    virtual BOOL IgnoresDamage() { return FALSE; }
    virtual SHORT GetReservedFlag() { return 1; }
    virtual SHORT GetProjectileHeight() { return 35; }
    // One-layer families answer the current cell's frame.
    virtual SHORT GetCurrentFrame();
    virtual BOOL GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame);
    virtual BOOL GetLayerResRefs(CString& sBody, CString& sLayer1, CString& sLayer2, CString& sLayer3);

    // The colour-range bitmap of the game object, when there is one.
    static CVidBitmap* GetColorRangeBitmap();

    WORD m_id = 0;
    BYTE m_moveScaleDefault = 0;
    BYTE m_moveScale = 0;
    RECT m_boundingBox{-16, -12, 16, 12};
    BYTE m_bloodColor = 47;
    BYTE m_goreColor = 0;
    LONG m_footstepInterval = -1;
    CString m_fallSound{"FAL_02B"};
    struct OffsetPair {
        SHORT x, y;
    };
    OffsetPair m_offsetTable[8]{};
    CVidBitmap m_rndBase[NUM_RNDBASE];
    static constexpr int TIMING_TICKS = 101;   // ticks 0-100 of a round
    static constexpr int TIMING_OFFSETS = 11;  // speed offsets 0-10
    // Left unset: a table is filled whole the first time one of its codes is asked for, and the
    // sex and animation changes build an animation on every effect pass.
    BYTE m_aTimingCodes[NUM_RNDBASE][TIMING_OFFSETS][TIMING_TICKS];
    BOOL m_abTimingRead[NUM_RNDBASE]{};
    SHORT m_nSwingTick = -1;                   // the round tick of the last ranged swing, -1 none
    BYTE m_personalSpace = 3;
    WORD m_reservedWord = 4;
    char m_lastFootstep[9]{};
    char m_lastArmorSound[9]{};

    // What families with cells share: the cell shown now, the false-colour palette, and
    // the state the cycle is worked out from.
    CVidCell* m_currentVidCell = nullptr;
    CVidPalette m_palette{CVidPalette::TYPE_RANGE};
    BOOL m_falseColor = FALSE;
    WORD m_currentSequenceGroup = 0;
    WORD m_currentDirection = 0;
    BYTE m_maxUnmirroredDirection = 8;

    // Palette bitmaps of colour variants and projectiles: the bitmap demanded for a draw (null, and nothing
    // demanded, when it cannot be had or has no colour table); its colours lent to a cell
    // (as many as the bitmap has); the cell's own palette given back. The caller releases
    // the bitmap after the draw.
    static CResBitmap* DemandPaletteBitmap(CVidBitmap& bitmap);
    static void LendBitmapPalette(CResBitmap& bitmap, CVidCell& cell);
    static void ReturnBitmapPalette(CVidCell& cell);

protected:
    // Names a cell's frames (kept, reported when missing) and layout (kept); an empty name
    // empties both. Setting the name the cell holds does nothing.
    static void SetCellResRef(CVidCell& cell, const CString& sName);
    // As above, the miss of the frames reported only when bReportMissing. A cell whose
    // requests were dropped is requested again when named with the name it keeps.
    static void SetCellResRef(CVidCell& cell, const CString& sName, BOOL bReportMissing);
    // Gives up the cell's requests; it keeps its name, so the next naming asks again.
    static void DropCellRequest(CVidCell& cell);
    static CString GetCellResRef(const CVidCell& cell);
    // Whether the cell names a resource: GetCellResRef is not empty.
    static BOOL HasCellResRef(const CVidCell& cell);

    // One-layer families: the body cell and its east-facing copy (null when the family has
    // none or mirrors), the layout and the mirroring they follow. "Sprite Mirror" is read
    // when the family is built and kept: changing it later must not move an animation's
    // directions onto cells it never loaded.
    void UseBodyCells(CVidCell* pCell, CVidCell* pCellEast, Layout layout, Mirroring mirroring);
    // A body of two groups, sPrefix "G1" and "G2" with their east art ("G1E", "G2E") unless the
    // art is mirrored, in eight directions mirrored by the setting: group 1 drawn, both coloured.
    void UseTwoGroupBody(const CString& sPrefix, CVidCell& g1, CVidCell& g2, CVidCell& g1East, CVidCell& g2East);
    BOOL UsesMirroring() const;
    // The resource the current sequence shows and its east-facing copy, made current.
    void SetBodyCellPair(CVidCell* pCell, CVidCell* pCellEast);
    // The cycle of a direction in the current group, whether the east cell holds it, and
    // whether it is drawn mirrored.
    WORD CycleFor(WORD nDirection, BOOL& bEastCell, BOOL& bMirrored) const;
    void SetBodyDirection(WORD nDirection);
    // Ranges 0-6 of m_palette from the colours, handed to the body cells.
    void ApplyFalseColors(const BYTE* pColorRangeValues);
    // Mirrored frames would throw the shadow the wrong way: entry 1 becomes transparent.
    void RemoveShadow();
    // A footstep of the terrain: a variant digit other than the last one handed out.
    CString MakeWalkingSound(BYTE nTerrain);
    // A name of sStem (from the third character) with a variant digit 1..nVariants, moved on
    // when it repeats the last name in szLast.
    static CString MakeVariantName(LPCSTR pszBase, int nVariants, char* szLast);
    // The monsters' own steps: a "WAL_" name with a letter 'a' + rand() % nVariants, the last
    // letter meaning none ("WAL_30" gives WAL_30a, WAL_30b, WAL_30c or WAL_30).
    static CString MakeLetterVariant(LPCSTR pszBase, int nVariants);
    // Whether a range id's digit names one of the seven ranges; the others are reported.
    static BOOL IsRangeDigit(BYTE nRangeId);

    // What one Render hands the viewport, as the caller gave it.
    struct RenderPass {
        COrvanith* pOrvanith;
        int nSurface;
        const RECT& rFx;
        const POINT& ptPos;
        const POINT& ptReference;
        const RECT& rClip;
        BOOL bAlternateFill;
        BOOL bOutline;
        LONG nHeightOffset;
        BYTE nTransVal;
    };
    // The steps every family's Render shares once its flags are worked out: the FX surface
    // prepared and locked (0 when the lock fails), the cells drawn back to front at the
    // frame's reference point, the walls in front cut out, then the blit's result.
    static int RenderCells(const RenderPass& pass, DWORD dwFlags, CVidCell* const* apCells, int nCells,
                           BOOL bWalls = TRUE);
    // The last steps of every Render: unlock (outlining the effect rectangle when asked) and
    // blit the FX rectangle to the destination; the blit's result.
    static int FinishRender(COrvanith* pOrvanith, int nSurface, const RECT& rFx, const POINT& pt,
                            const POINT& ptReference, BOOL bOutline, DWORD dwUnlockFlags, DWORD dwBlitFlags);
    // The flags of the one-layer families' Render. Mirrored art (bMirroredArt) draws east
    // mirrored, shadow removed, into a cleared FX rectangle (0x82 translucent, else 0x101);
    // art with "E" copies keeps its shadow over the background (0x84, 0x86 translucent).
    DWORD DrawFlags(DWORD dwFlags, BYTE nTransVal, BOOL bMirroredArt);
    // What every Render draws with: the viewport, the video mode and the current cell.
    void AssertRenderable(const COrvanith* pOrvanith, const CVidMode* pVidMode) const;
    // The flags with the horizontal mirror added while the facing is drawn mirrored.
    DWORD FacingFlags(DWORD dwFlags);
    // The groups of the families that stand: Cast, Conjure, Ready 0 (Shoot, Walk and 11-15
    // become Ready), Turn 1, Damage 2, Awake, Die, Sleep 3, Twitch 4. FALSE (reported) for
    // Attack, 16 and above 17; nSequence becomes the sequence shown.
    static BOOL StandingGroup(WORD& nSequence, WORD& nGroup);
    // The current cell alone, its tint combined with the argument for this draw unless the
    // family draws it with its own.
    int RenderBody(const RenderPass& pass, DWORD dwFlags, COLORREF rgbTint, BOOL bCombineTint, BOOL bWalls);
    // RenderBody with the combined tint and the walls, the palette bitmap's colours lent to
    // the cell for the draw when pPaletteBitmap can be had.
    int RenderBodyWithPalette(const RenderPass& pass, DWORD dwFlags, COLORREF rgbTint, CVidBitmap* pPaletteBitmap);
    // Families drawn in pieces: the frame set on every piece, at 0 or at a random frame of
    // the first piece's cycle; Awake plays from the cycle's end.
    void StartPiecesFrame(CVidCell* pPieces, int nPieces, BOOL bRandomStart, BOOL bFromEnd);
    // Every piece one frame on (nStep 1) or back (-1).
    static void StepPieces(CVidCell* pPieces, int nPieces, int nStep);
    // Families drawn in pieces: one piece in a pass of its own, at its own centre, over the
    // effect rectangle of its frame, the walls cut out over its screen rectangle. FALSE in
    // bPrepared when the FX preparation failed; 0 when it or the lock failed.
    int RenderPiece(const RenderPass& pass, DWORD dwFlags, CVidCell& cell, COLORREF rgbTint, BOOL& bPrepared);
    // The frame rectangle of pieces laid over each other at one position: the centre is the
    // largest of their centres per axis, the rectangle holds every piece about it.
    static void PiecesFrameRect(CVidCell* const* apCells, int nCells, RECT& rFrame, POINT& ptCenter);
    // One cell's colour effects, through its ranges (bRange) or on the whole image: cleared
    // (tint 0xFFFFFF with the whole image), or set (type 0 on the whole image is the tint).
    static void ClearCellEffects(CVidCell& cell, BOOL bRange, BYTE nRange);
    static void SetCellEffect(CVidCell& cell, BOOL bRange, BYTE nType, BYTE nRange, COLORREF rgbColor, BYTE nPeriod);
    // The prefix for the body layer's code 0x00, empty for the three other layers; any other
    // code is reported and answers empty.
    CString& BodyLayerRangeResRef(CString& sName, BYTE nRangeId, const CString& sPrefix);
    // One-layer families: the group shown from now on on the body cells, the direction
    // applied again; the frame starts at 0, or at a random frame of the cycle; Awake plays
    // from the cycle's end.
    void ShowGroup(WORD nGroup, BOOL bRandomStart, BOOL bFromEnd);
    // The frame part of ShowGroup on the current cell's cycle.
    void StartFrame(BOOL bRandomStart, BOOL bFromEnd);
    // One-layer families: the body cell's palette when the layer code is the body's and the
    // animation is false-coloured; a code other than the four layers is reported.
    CVidPalette* BodyPalette(BYTE nLayer);
    // One-layer families that answer the queries: the current cell's cycle and frame, and its
    // name with three empty layer names; TRUE.
    BOOL BodyCycleAndFrame(WORD& nCycle, SHORT& nFrame);
    BOOL BodyLayerResRefs(CString& sBody, CString& sLayer1, CString& sLayer2, CString& sLayer3);
    // The prefix for the body's ranges, empty for the other layers; other codes reported.
    CString& BodyRangeResRef(CString& sName, BYTE nRangeId, const CString& sPrefix);
    // Two tints multiplied in the renderer's way: max(0, a + b - 255) per channel.
    static COLORREF CombineTint(COLORREF rgbA, COLORREF rgbB);

    // A value outside the family's tables that game data can bring: reported, and the
    // caller goes on as its failure rule says.
    static void ReportBadValue(LPCSTR pszWhat);

    BOOL m_bSpriteMirror = FALSE; // "Sprite Mirror" as it was when the animation was built
    // Families of one layer that take colours only on the body: the range ids of the other
    // layers (0x10-0x3F) change nothing.
    BOOL m_bBodyLayerOnly = FALSE;
    CVidCell* m_apBodyCells[2]{};
    // The cells colours, effects and shadow removal reach: the body pair, or every cell of a
    // family whose sequences spread over several resources.
    static constexpr int MAX_COLOR_CELLS = 6;
    CVidCell* m_apColorCells[MAX_COLOR_CELLS]{};
    // Families drawn in pieces: arrays of cells that colours, effects and shadow removal
    // reach besides m_apColorCells.
    struct CellSpan {
        CVidCell* pCells = nullptr;
        int nCells = 0;
    };
    CellSpan m_aColorSpans[2]{};
    template <class F>
    void ForColorCells(F f)
    {
        for (CVidCell* pCell : m_apColorCells)
            if (pCell != nullptr)
                f(*pCell);
        for (const CellSpan& span : m_aColorSpans)
            for (int i = 0; i < span.nCells; ++i)
                f(span.pCells[i]);
    }
    Layout m_layout = Layout::Nine;
    Mirroring m_mirroring = Mirroring::Never;
};
