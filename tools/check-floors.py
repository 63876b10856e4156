#!/usr/bin/env python3
"""Checks the include rules of the tree before anything is built.

- A header includes only headers of its own floor or below:
      platform <- sarnic/core <- sarnic/res <- sarnic/video, sarnic/sound, sarnic/network
      <- sarnic/app <- Tarsen (with Include/).
  video, sound and network stand side by side: none of their headers includes another's.
  A .cpp may reach higher (a lower floor's call into the application lives in a .cpp).
- Every quoted include names its folder from its root: "platform/X.h", "sarnic/res/X.h" and
  "Tarsen/ui/X.h" from src/, "Include/X.h" from the top, "support/X.h" from tests/ and
  "fixtures/X.h" from tools/ ("config/X.h" from the top); engine code includes neither of the
  last two.
- Only src/platform includes the headers of what it wraps: SDL2, FreeType, OpenGL, OpenAL, ENet,
  libsodium, FFmpeg, X11 and POSIX, with the GNU C library's own (engine, game layer, Include/
  and config/ are checked; the compiler alone would take most of them, which sit in /usr/include).
- Only config/ and its suite (tests/config/, and the fixtures in tests/support) include Qt.
- With --headers, every header of src/, Include/, config/, tests/support and tools/fixtures compiles on
  its own (-fsyntax-only, in parallel).

Prints file:line: reason for each fault and exits 1 when there is any.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".cc")

# Floor of a folder, bottom up; folders of one rank are siblings and see none of each other.
FLOORS = [
    ("src/platform/", 0, "platform"),
    ("src/sarnic/core/", 1, "sarnic/core"),
    ("src/sarnic/res/", 2, "sarnic/res"),
    ("src/sarnic/video/", 3, "sarnic/video"),
    ("src/sarnic/sound/", 3, "sarnic/sound"),
    ("src/sarnic/network/", 3, "sarnic/network"),
    ("src/sarnic/app/", 4, "sarnic/app"),
    ("src/Tarsen/", 5, "game"),
    ("Include/", 5, "game"),
]

# Include roots: the first folder of a quoted include and the folder it is named from.
INCLUDE_ROOTS = {
    "platform": "src",
    "sarnic": "src",
    "Tarsen": "src",
    "Include": ".",
    "support": "tests",
    "fixtures": "tools",
    "config": ".",
}

# Trees whose files follow the platform rule (besides src/platform, which is the layer itself).
PLATFORM_CHECKED = ("src/", "Include/", "config/")
# The settings editor and its suite, the only code that includes Qt.
QT_ALLOWED = ("config/", "tests/config/", "tests/support/")
QT_RE = re.compile(r"^(Q[A-Z]\w*(\.h)?|Qt\w*/.*|q(global|config|tversion|namespace)\w*\.h)$")

SYSTEM_EXACT = dict.fromkeys([
    "unistd.h", "pthread.h", "dirent.h", "fcntl.h", "dlfcn.h", "signal.h", "poll.h", "sched.h",
    "semaphore.h", "spawn.h", "termios.h", "netdb.h", "pwd.h", "grp.h", "glob.h", "fnmatch.h",
    "libgen.h", "strings.h", "syslog.h", "aio.h", "mqueue.h", "utime.h", "ifaddrs.h", "iconv.h",
    "langinfo.h", "nl_types.h", "regex.h", "wordexp.h", "ftw.h"], "POSIX")
# The GNU C library's own headers, beyond POSIX.
SYSTEM_EXACT.update(dict.fromkeys([
    "link.h", "elf.h", "execinfo.h", "malloc.h", "mcheck.h", "error.h", "argp.h", "obstack.h",
    "features.h", "byteswap.h", "endian.h", "getopt.h", "printf.h", "mntent.h", "pty.h", "utmp.h",
    "utmpx.h", "shadow.h", "crypt.h", "fstab.h", "libintl.h", "gconv.h", "ucontext.h", "alloca.h",
    "err.h", "envz.h", "argz.h", "sgtty.h", "ttyent.h", "paths.h", "sysexits.h"], "the GNU C library"))
SYSTEM_EXACT["ft2build.h"] = "FreeType"
SYSTEM_EXACT["sodium.h"] = "libsodium"
SYSTEM_EXACT.update(dict.fromkeys(["al.h", "alc.h", "alext.h", "efx.h", "efx-presets.h"], "OpenAL"))
SYSTEM_PREFIXES = {
    "sys/": "POSIX", "netinet/": "POSIX",
    "gnu/": "the GNU C library", "bits/": "the GNU C library", "scsi/": "the GNU C library",
    "X11/": "X11", "xcb/": "X11", "wayland-": "Wayland", "arpa/": "POSIX", "net/": "POSIX", "linux/": "POSIX",
    "SDL": "SDL2", "SDL2/": "SDL2",
    "freetype/": "FreeType", "freetype2/": "FreeType",
    "GL/": "OpenGL", "GLES": "OpenGL", "EGL/": "OpenGL", "KHR/": "OpenGL", "glad/": "OpenGL",
    "AL/": "OpenAL",
    "enet/": "ENet",
    "sodium/": "libsodium",
    "libavcodec/": "FFmpeg", "libavformat/": "FFmpeg", "libavutil/": "FFmpeg",
    "libswscale/": "FFmpeg", "libswresample/": "FFmpeg", "libavfilter/": "FFmpeg",
    "libavdevice/": "FFmpeg",
}


def floor_of(path):
    for prefix, rank, name in FLOORS:
        if path.startswith(prefix):
            return rank, prefix, name
    return None


def library_fault(path, name):
    """The reason a file may not include <name>, or None."""
    if QT_RE.match(name):
        return None if path.startswith(QT_ALLOWED) else f"<{name}> belongs to Qt; only config/ includes it"
    system = platform_kind(name)
    if system and path.startswith(PLATFORM_CHECKED) and not path.startswith("src/platform/"):
        return f"<{name}> belongs to {system}; only src/platform includes it"
    return None


def platform_kind(name):
    if name in SYSTEM_EXACT:
        return SYSTEM_EXACT[name]
    for prefix, kind in SYSTEM_PREFIXES.items():
        if name.startswith(prefix):
            return kind
    return None


def tracked_files():
    out = subprocess.run(["git", "-C", ROOT, "ls-files", "--cached", "--others", "--exclude-standard"],
                         check=True, capture_output=True, text=True).stdout
    return sorted(p for p in out.splitlines() if p.endswith(SOURCE_SUFFIXES) and os.path.exists(os.path.join(ROOT, p)))


def check_includes(files):
    faults = []
    for path in files:
        floor = floor_of(path)
        is_header = path.endswith((".h", ".hpp"))
        in_engine = path.startswith(("src/", "Include/"))
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE_RE.match(line)
            if not m:
                continue
            where = f"{path}:{number}"
            kind, name = m.group(1), m.group(2)
            if kind == "<":
                fault = library_fault(path, name)
                if fault:
                    faults.append(f"{where}: {fault}")
                continue
            first = name.split("/", 1)[0]
            base = INCLUDE_ROOTS.get(first)
            if base is None or "/" not in name:
                faults.append(f'{where}: "{name}" does not name its folder from the root '
                              '(platform/, sarnic/<floor>/, Tarsen/, Include/, support/, fixtures/, config/)')
                continue
            target = os.path.normpath(os.path.join(base, name))
            if ".." in name.split("/") or not os.path.isfile(os.path.join(ROOT, target)):
                faults.append(f'{where}: "{name}" is not a file under {base}/')
                continue
            if in_engine and base in ("tests", "tools"):
                faults.append(f'{where}: "{name}" belongs to the tests or tools; engine code does not include it')
                continue
            if not (is_header and floor):
                continue
            included = floor_of(target.replace(os.sep, "/"))
            if included is None:
                continue
            rank, prefix, floor_name = floor
            inc_rank, inc_prefix, inc_name = included
            if inc_rank > rank or (inc_rank == rank and inc_name != floor_name):
                faults.append(f'{where}: a header of {floor_name} includes "{name}" of {inc_name}, '
                              f"{'a higher floor' if inc_rank > rank else 'a floor beside it'}")
    return faults


def check_headers(files, jobs, compiler, extra):
    headers = [p for p in files if p.endswith((".h", ".hpp"))
               and p.startswith(("src/", "Include/", "config/", "tests/support/", "tools/fixtures/"))]
    flags = ["-std=c++20", "-fsyntax-only", "-x", "c++",
             "-I", os.path.join(ROOT, "src"), "-I", ROOT,
             "-I", os.path.join(ROOT, "tests"), "-I", os.path.join(ROOT, "tools")] + extra

    def compile_one(header):
        source = f'#include "{header.split("/", 1)[1] if header.startswith(("src/", "tests/", "tools/")) else header}"\n'
        result = subprocess.run([compiler] + flags + ["-"], input=source, capture_output=True, text=True)
        if result.returncode == 0:
            return None
        first = next((l for l in result.stderr.splitlines() if "error" in l), result.stderr.strip()[:300])
        return f"{header}:1: does not compile on its own: {first}"

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return [r for r in pool.map(compile_one, headers) if r]


# Where each kind of header may go, one case a line: (file, header, allowed).
SELF_TEST_CASES = [
    ("src/Tarsen/ui/CUIPanel.cpp", "QApplication", False),
    ("src/sarnic/core/CString.h", "QtCore/QString", False),
    ("Include/Globals.h", "qglobal.h", False),
    ("tests/Tarsen/TestVKR2.cpp", "QWidget", False),
    ("config/CFrmMain.cpp", "QApplication", True),
    ("tests/config/TestCFrmMain.cpp", "QtTest/QTest", True),
    ("src/Tarsen/WinMain.cpp", "X11/Xlib.h", False),
    ("src/platform/Window.cpp", "X11/Xlib.h", True),
    ("src/sarnic/app/CSarnic.cpp", "execinfo.h", False),
    ("config/ConfigMain.cpp", "gnu/libc-version.h", False),
    ("src/Tarsen/game/COrvGame.cpp", "link.h", False),
    ("src/Tarsen/game/COrvGame.cpp", "SDL2/SDL.h", False),
    ("src/Tarsen/game/COrvGame.cpp", "unistd.h", False),
    ("src/sarnic/video/CVidFont.cpp", "ft2build.h", False),
    ("src/sarnic/sound/CSoundMixer.cpp", "AL/al.h", False),
    ("src/sarnic/network/CNetwork.cpp", "enet/enet.h", False),
    ("src/Tarsen/messages/CSessionKinds.h", "sodium.h", False),
    ("src/sarnic/sound/MovieDecoder.cpp", "libavcodec/avcodec.h", False),
    ("src/sarnic/video/CVidMode_GL.cpp", "GL/gl.h", False),
    ("config/CFrmMain.cpp", "SDL.h", False),
    ("src/platform/Gdi.cpp", "ft2build.h", True),
    ("src/platform/DirectSound.cpp", "AL/al.h", True),
    ("src/platform/CEnetSession.cpp", "enet/enet.h", True),
    ("src/platform/CEnetSessionKeys.cpp", "sodium.h", True),
    ("src/platform/Movie.cpp", "libavcodec/avcodec.h", True),
    ("src/platform/Modules.cpp", "link.h", True),
    ("src/sarnic/res/CDimm.cpp", "zlib.h", True),
    ("src/sarnic/core/CString.cpp", "cstring", True),
    ("src/sarnic/core/CString.cpp", "time.h", True),
    ("tests/support/PlayedProgram.h", "unistd.h", True),
]


def self_test():
    wrong = [(path, name, allowed) for path, name, allowed in SELF_TEST_CASES
             if (library_fault(path, name) is None) != allowed]
    for path, name, allowed in wrong:
        print(f"check-floors self-test: <{name}> in {path} was {'refused' if allowed else 'let through'}")
    return 1 if wrong else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--headers", action="store_true", help="also compile every header on its own")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--cxx", default=os.environ.get("CXX", "c++"))
    parser.add_argument("--self-test", action="store_true", help="check the library rules on a table of cases")
    args = parser.parse_args()
    # The rules' own table first, so that a rule loosened by mistake stops the run.
    if self_test() or args.self_test:
        return self_test()

    files = tracked_files()
    faults = check_includes(files)
    if args.headers:
        # The headers of tests/support and tools/fixtures may reach GoogleTest or FreeType, those of
        # config/ Qt (whose headers insist on position-independent code).
        extra = shlex.split(subprocess.run(["pkg-config", "--cflags", "freetype2", "Qt6Widgets", "Qt6Test"],
                                           capture_output=True, text=True).stdout) + ["-fPIC"] if not faults else []
        faults += check_headers(files, args.jobs, args.cxx, extra) if not faults else []
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-floors: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print(f"check-floors: {len(files)} files keep their floors" + (", every header compiles on its own" if args.headers else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
