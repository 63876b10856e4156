#!/usr/bin/env bash
# Runs the hot-path benchmarks of the release build beside their anchors and prints one
# table: path, engine, anchor, ratio, goal. Each program runs pinned to one core, the
# programs in turn, several rounds; every figure is the best of its rounds, so that a busy
# machine spoils no row.
#   tools/bench-ratios.sh [rounds] [core] [programs]   (defaults: 5 rounds, core 2, every program)
# programs is an extended regular expression over the program names (BenchCVidCell|BenchCResFile):
# only those run, and the other rows print as not measured.
# Ratios are speeds (anchor time over engine time: above 1 is faster than the anchor),
# except the rows marked "time", which are engine time over anchor time, and the world frames,
# whose goal is a time of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
core=${2:-2}
only=${3:-}
bench=${VKR2_BENCH_DIR:-build/release/bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
[ -x "$bench/BenchDirectDraw" ] || { echo "build the release preset first (cmake --preset release)" >&2; exit 1; }
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

programs=(
    "BenchDirectDraw:BM_(Present|PresentWindowed|PresentWindowedIdle|SdlPresent|SdlPresentScaled|PlainCopy|PlainSet|Fill|BltKeyed|BltMirroredKeyed|SdlBlitKeyed)(/|$)"
    "BenchCVidCell:BM_(RenderCell|RenderCellClipped|RenderCellSize|SdlColorKey|SdlColorKeyRle|SdlColorKeyRleClipped|SdlColorKeyRleSize|TranslucentCell|PixmanOver)(/|$)"
    "BenchCResFile:BM_(ExpandArchive|ExpandArchiveFresh|UncompressBlocks|LibdeflateBlocks|LibdeflateBlocksToFile|SnUncompress|ZlibUncompress|LibdeflateUncompress)(/|$)"
    "BenchCKeyTable:BM_"
    "BenchC2daTable:BM_"
    "BenchCVidCell_3d:BM_(SpritesOpenGL|RawQuads)(/|$)"
    "BenchCIdsTable:BM_"
    "BenchCGameEffectList:BM_((ApplyEffectPass|ApplyEffectPass_PlainLoopAnchor)/|ModifierPass100)"
    "BenchSaveGame:BM_(SaveGame|Zlib1OfTheWorkingFiles)$"
    "BenchSavedGame:BM_(SavedGameUnmarshal|SavedGameZlib1)$"
    "BenchCNetworkSession:BM_(SessionWindowsOneWay|SessionThreadsOneWay|EnetReliableOneWay)/"
    "BenchCScreenWorld:BM_(WorldScreenFrame/|FrameMemcpy$)"
    "BenchCPathSearch:BM_(GetPath|ReferenceAStar)/"
    "BenchCTarsenProjector:Bench(Library|Plain)/800x600_"
    "BenchCTlkTable:BM_"
    "BenchCVidModeDraw:BM_(Lines16|Lines32|SdlLines16|SdlLines32)$"
    "BenchCGameAIBase:BM_(CGameAIBaseEvaluateScripts|PlainScriptLoopAnchor)$"
    "BenchCSoundMixer:BM_"
    "BenchCGameSprite_Wander:BM_(FleeWalledIn|RandomWalkNoRoom|WanderWalledIn|PlainDraws/.*)$"
)
for ((r = 1; r <= rounds; r++)); do
    for entry in "${programs[@]}"; do
        program=${entry%%:*}
        filter=${entry#*:}
        [ -x "$bench/$program" ] || continue
        [ -z "$only" ] || [[ $program =~ ^($only)$ ]] || continue
        taskset -c "$core" "$bench/$program" --benchmark_filter="$filter" --benchmark_format=json \
            >"$out/$program.$r.json" 2>/dev/null || true
    done
done

python3 - "$out" <<'EOF'
import glob, json, sys

best = {}
for path in glob.glob(sys.argv[1] + "/*.json"):
    try:
        data = json.load(open(path))
    except ValueError:
        continue
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        name = b["name"].replace("/iterations:10000", "").replace("/real_time", "")
        t = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        best[name] = min(best.get(name, t), t)

# path, engine benchmark, anchor benchmarks (the fastest counts), goal, "speed" or "time"
rows = []
for bits in (16, 24, 32):
    rows.append((f"whole-frame clear {bits} bits", f"BM_Fill/{bits}", [f"BM_PlainCopy/{bits}"], 0.9, "speed"))
for bits in (16, 24, 32):
    rows.append((f"full-screen present 800x600 {bits} bits", f"BM_Present/{bits}", [f"BM_SdlPresentScaled/{bits}"],
                 0.9, "speed"))
rows.append(("window present 800x600 32 bits", "BM_PresentWindowed", ["BM_SdlPresent/32"], 0.9, "speed"))
# An idle screen redraws its frame and presents it: that costs less than presenting a changed frame.
rows.append(("idle window frame, drawn and presented", "BM_PresentWindowedIdle", ["BM_PresentWindowed"], 1.0, "speed"))
for bits in (16, 32):
    rows.append((f"run-length sprite {bits} bits", f"BM_RenderCell/run_length/{bits}",
                 [f"BM_SdlColorKey/{bits}", f"BM_SdlColorKeyRle/{bits}"], 1.5, "speed"))
    rows.append((f"plain sprite {bits} bits", f"BM_RenderCell/plain/{bits}",
                 [f"BM_SdlColorKey/{bits}", f"BM_SdlColorKeyRle/{bits}"], 1.5, "speed"))
    rows.append((f"clipped sprite {bits} bits", f"BM_RenderCellClipped/{bits}",
                 [f"BM_SdlColorKeyRleClipped/{bits}"], 1.5, "speed"))
for side in (16, 32, 64, 128, 256):
    rows.append((f"sprite {side}x{side} 16 bits", f"BM_RenderCellSize/16/{side}",
                 [f"BM_SdlColorKeyRleSize/16/{side}"], 1.5, "speed"))
for bits in (16, 32):
    rows.append((f"keyed sprite blit {bits} bits", f"BM_BltKeyed/{bits}", [f"BM_SdlBlitKeyed/{bits}"], 1.5, "speed"))
    rows.append((f"mirrored keyed blit {bits} bits", f"BM_BltMirroredKeyed/{bits}", [f"BM_SdlBlitKeyed/{bits}"],
                 1.5, "speed"))
rows.append(("translucent sprite 32 bits", "BM_TranslucentCell/32", ["BM_PixmanOver"], 1.0, "speed"))
rows.append(("archive expansion vs zlib", "BM_ExpandArchive", ["BM_UncompressBlocks"], 2.0, "speed"))
rows.append(("archive expansion vs libdeflate", "BM_ExpandArchive", ["BM_LibdeflateBlocks"], 0.95, "speed"))
rows.append(("new archive file vs libdeflate to a file", "BM_ExpandArchiveFresh", ["BM_LibdeflateBlocksToFile"], 0.95,
             "speed"))
rows.append(("resource inflation vs zlib", "BM_SnUncompress", ["BM_ZlibUncompress"], 2.0, "speed"))
rows.append(("resource inflation vs libdeflate", "BM_SnUncompress", ["BM_LibdeflateUncompress"], 0.95, "speed"))
for n in (1000, 10000, 100000, 1000000):
    rows.append((f"key look-up, {n} entries", f"BM_CKeyTableFind/{n}", [f"BM_UnorderedMapFind/{n}"], 1.25, "time"))
rows.append(("key look-up 1M over 100k", "BM_CKeyTableFind/1000000", ["BM_CKeyTableFind/100000"], 2.0, "per-item"))
rows.append(("hash map 1M over 100k (the anchor's own)", "BM_UnorderedMapFind/1000000", ["BM_UnorderedMapFind/100000"],
             2.0, "per-item"))
for n in (1000, 5000, 20000):
    rows.append((f"2DA parse, {n} rows", f"BM_C2daTableParse/{n}", [f"BM_PlainSplit/{n}"], 0.5, "speed"))
for n in (1000, 5000, 20000):
    rows.append((f"IDS parse, {n} entries", f"BM_CIdsTableParse/{n}", [f"BM_IdsPlainSplit/{n}"], 0.5, "speed"))
rows.append(("OpenGL 1,000 sprites a frame", "BM_SpritesOpenGL", ["BM_RawQuads"], 0.8, "speed"))
for n in (50, 100, 200):
    rows.append((f"effect pass, {n} effects", f"BM_ApplyEffectPass/{n}", [f"BM_ApplyEffectPass_PlainLoopAnchor/{n}"], 0.1,
                 "speed"))
rows.append(("modifier pass, 100 worn effects", "BM_ModifierPass100", ["BM_ModifierPass100_PlainLoopAnchor"], 0.1,
             "speed"))
rows.append(("save of a full game vs zlib level 1", "BM_SaveGame", ["BM_Zlib1OfTheWorkingFiles"], 0.6, "speed"))
rows.append(("saved game read vs zlib level 1", "BM_SavedGameUnmarshal", ["BM_SavedGameZlib1"], 0.9, "speed"))
for size, clients, label in ((204800, 1, "200 KB, one client"), (1048576, 1, "1 MB, one client"),
                             (1048576, 5, "1 MB, six peers")):
    rows.append((f"session windows {label}", f"BM_SessionWindowsOneWay/{size}/{clients}",
                 [f"BM_EnetReliableOneWay/{size}/{clients}"], 0.5, "speed"))
    rows.append((f"session threads {label}", f"BM_SessionThreadsOneWay/{size}/{clients}",
                 [f"BM_EnetReliableOneWay/{size}/{clients}"], 0.5, "speed"))
for width in (800, 1600):
    for creatures in (10, 50, 200):
        rows.append((f"world frame {width} wide, {creatures} creatures", f"BM_WorldScreenFrame/{width}/{creatures}",
                     [], 3.0 if width == 800 else 8.0, "ms"))
for maze, name in ((0, "scattered"), (1, "open"), (2, "maze")):
    rows.append((f"path search, {name}", f"BM_GetPath/{maze}", [f"BM_ReferenceAStar/{maze}"], 1.0, "speed"))
# The movie library and FFmpeg's own decode and sws_scale over the same file, frame by frame.
for fmt, label in (("565", "16 bits 565"), ("555", "16 bits 555"), ("24", "24 bits"), ("32", "32 bits")):
    rows.append((f"movie frame 800x600 {label} vs FFmpeg + swscale", f"BenchLibrary/800x600_{fmt}",
                 [f"BenchPlain/800x600_{fmt}"], 0.9, "speed"))
rows.append(("talk-table fetch vs pread + std::string", "BM_TlkFetchWithTokens", ["BM_PlainFetchWithTokens"], 1.0,
             "speed"))
for bits in (16, 32):
    rows.append((f"lines {bits} bits vs SDL2 software", f"BM_Lines{bits}", [f"BM_SdlLines{bits}"], 1.0, "speed"))
rows.append(("script evaluation vs a plain interpreter", "BM_CGameAIBaseEvaluateScripts", ["BM_PlainScriptLoopAnchor"],
             1.0, "speed"))
rows.append(("sound list pass vs std::partial_sort", "BM_UpdateSoundListAndRefreshAll", ["BM_PlainSoundListAnchor"], 1.0,
             "speed"))
for step, draws in (("flee", "720/1/0"), ("random walk", "1000/0/1"), ("wander", "120/0/0")):
    engine = {"flee": "BM_FleeWalledIn", "random walk": "BM_RandomWalkNoRoom", "wander": "BM_WanderWalledIn"}[step]
    rows.append((f"{step} walled in vs a grid loop", engine, [f"BM_PlainDraws/{draws}"], 1.0, "speed"))

def items(name):
    # Per-look-up time: the largest key table runs fewer look-ups per iteration.
    n = int(name.rsplit("/", 1)[1])
    return 5000 if n >= 1000000 else 200000

print(f"{'path':40} {'engine':>12} {'anchor':>12} {'ratio':>7} {'goal':>8}  met")
for path, engine, anchors, goal, kind in rows:
    if kind == "ms":
        # An absolute limit: the engine's time in milliseconds, no anchor.
        if engine not in best:
            print(f"{path:40} {'-':>12} {'-':>12} {'-':>7} {'':>8}  not measured")
            continue
        e = best[engine]
        print(f"{path:40} {e * 1000:>10.4g}us {'':>12} {e:>5.2f}ms {f'<= {goal:g}ms':>8}  {'yes' if e <= goal else 'NO'}")
        continue
    present = [a for a in anchors if a in best]
    if engine not in best or not present:
        print(f"{path:40} {'-':>12} {'-':>12} {'-':>7} {'':>8}  not measured")
        continue
    anchor = min(present, key=lambda a: best[a])
    e, a = best[engine], best[anchor]
    if kind == "speed":
        ratio, met, goal_text = a / e, a / e >= goal, f">= {goal:g}x"
    elif kind == "time":
        ratio, met, goal_text = e / a, e / a <= goal, f"<= {goal:g}x"
    else:
        ratio = (e / items(engine)) / (a / items(anchor))
        met, goal_text = ratio <= goal, f"<= {goal:g}x"
    print(f"{path:40} {e * 1000:>10.4g}us {a * 1000:>10.4g}us {ratio:>6.2f}x {goal_text:>8}  {'yes' if met else 'NO'}"
          f"  ({anchor.split('/')[0]})")
EOF
