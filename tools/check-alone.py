#!/usr/bin/env python3
"""Compiles sources on their own (-fsyntax-only), as the debug preset builds them.

A joined unit (VKR2_UNITY) lends each source the includes of the sources before it, and the
suites' precompiled header lends every suite the standard headers: a source that leans on
either builds in CI and fails in a build of one unit per source. Each source is compiled here
with its target's flags from a configured build folder, without the precompiled header, through
the build's compiler launcher (ccache): a source that compiled alone before, with the same headers
and flags, in any clone, is taken from the cache; a failure is never kept, and compiles again.

Which sources: those added or changed since the base (a change of comments and spacing alone
cannot break a compile and does not count), and those whose includes lost a header
they reached at the base (a header that drops an include line takes it from every source that
had it only through that header). The base is the commit before the first-parent commits of
the --hours (3.25) before HEAD's own commit time: the same commit gives the same list on any
machine, and the window holds a landing's commits (a working session lasts three hours) and
not the last landing's, which its own run checked. Branches join main by merge commits (a fast
forward would put a branch's older commits on main's own line, before the window). A file moved since the base is
compared with itself at its old place, with the includes of moved files named as they were: a move of files that
changes nothing else checks nothing. --since REV sets the base, --all checks every source; without the history to
reach the base, every source is checked.

Prints each failing source with its first errors and exits 1 when there is any.
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# The first folder of a quoted include and the folder it is named from (tools/check-floors.py).
INCLUDE_ROOTS = {"platform": "src", "sarnic": "src", "Tarsen": "src", "Include": ".",
                 "support": "tests", "fixtures": "tools", "config": "."}
# Words of a compile line that a check on its own leaves out; those that take a value, with it.
DROP_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ", "-include"}
DROP = {"-c", "-MD", "-MMD", "-Winvalid-pch", "-fpch-instantiate-templates"}


def git(*args):
    """The command's output; None where it fails or there is no git (no history to go by)."""
    try:
        result = subprocess.run(["git", *args], cwd=ROOT, capture_output=True, text=True)
    except OSError:
        return None
    return result.stdout if result.returncode == 0 else None


def build_commands(build):
    """Each source of the tree the build compiles, with its compile line and folder: a joined
    source takes its batch's."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    commands = {}
    for entry in entries:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        # A joined unit the build wrote: <target>_<n>.cpp in a folder named unity.
        if os.path.basename(os.path.dirname(path)) == "unity" and re.fullmatch(r".+_\d+\.cpp", os.path.basename(path)):
            with open(path) as batch:
                for line in batch:
                    m = INCLUDE_RE.match(line)
                    if m:
                        commands.setdefault(m.group(2), entry)
            continue
        rel = os.path.relpath(path, ROOT)
        if not rel.startswith("..") and not rel.startswith("build") and rel.endswith(".cpp"):
            commands.setdefault(rel, entry)
    return commands


def build_launcher(build):
    """The compiler launcher the build compiles through, its CMAKE_CXX_COMPILER_LAUNCHER (ccache in
    every preset); none when the build names none."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_CXX_COMPILER_LAUNCHER:"):
                    return [word for word in line.split("=", 1)[1].strip().split(";") if word]
    except OSError:
        pass
    return []


def alone_line(entry, source, launcher):
    """The entry's compile line for the source alone: no output, no precompiled header."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    # A launcher (ccache) before the compiler.
    while len(words) > 1 and os.path.basename(words[0]) == "ccache":
        words = words[1:]
    out = []
    i = 1
    while i < len(words):
        word = words[i]
        # -Xclang -include-pch -Xclang X and -Xclang -include -Xclang X
        if word == "-Xclang" and i + 1 < len(words) and words[i + 1] in ("-include-pch", "-include"):
            i += 4
            continue
        if word in DROP_WITH_VALUE:
            i += 2
            continue
        if word not in DROP and word != entry["file"]:
            out.append(word)
        i += 1
    return launcher + [words[0]] + out + ["-fsyntax-only", os.path.join(ROOT, source)]


def includes(text):
    """The tree's headers (from the top) and the outside headers a file's include lines name."""
    own, outside = [], []
    for line in text.splitlines():
        m = INCLUDE_RE.match(line)
        if not m:
            continue
        name = m.group(2)
        root = INCLUDE_ROOTS.get(name.split("/")[0])
        if m.group(1) == '"' and root is not None:
            own.append(os.path.normpath(os.path.join(root, name)))
        else:
            outside.append("<%s>" % name)
    return own, outside


class Tree:
    """A tree's files by their include lines, from the work tree or from a commit."""

    def __init__(self, rev=None):
        self.rev = rev
        self.cache = {}
        self.reached = {}
        # One reader of the commit's files for all of them: a process a file would cost seconds.
        self.blobs = None
        if rev is not None:
            self.blobs = subprocess.Popen(["git", "cat-file", "--batch"], cwd=ROOT, stdin=subprocess.PIPE,
                                          stdout=subprocess.PIPE)

    def read(self, path):
        if self.rev is None:
            try:
                with open(os.path.join(ROOT, path), errors="replace") as f:
                    return f.read()
            except OSError:
                return None
        self.blobs.stdin.write(("%s:%s\n" % (self.rev, path)).encode())
        self.blobs.stdin.flush()
        header = self.blobs.stdout.readline().split()
        if len(header) != 3:
            return None  # missing at that commit
        data = self.blobs.stdout.read(int(header[2]) + 1)
        return data[:-1].decode(errors="replace")

    def lines(self, path):
        if path not in self.cache:
            text = self.read(path)
            self.cache[path] = includes(text) if text is not None else ([], [])
        return self.cache[path]

    def reach(self, path):
        """Every header the file reaches, its own and the outside names."""
        if path not in self.reached:
            seen, queue, found = {path}, [path], set()
            while queue:
                own, outside = self.lines(queue.pop())
                found.update(outside)
                for name in own:
                    if name not in seen:
                        seen.add(name)
                        queue.append(name)
            seen.discard(path)
            self.reached[path] = seen | found
        return self.reached[path]


def base_commit(hours):
    """The commit before the first-parent commits of the hours before HEAD's commit time;
    None without the history that reaches it."""
    head_time = git("log", "-1", "--format=%ct", "HEAD")
    if head_time is None or git("rev-parse", "--is-shallow-repository") != "false\n":
        return None
    since = int(head_time) - int(hours * 3600)
    window = git("rev-list", "--first-parent", "--max-age=%d" % since, "HEAD")
    commits = window.split() if window else []
    if not commits:
        return git("rev-parse", "HEAD").strip()
    oldest = commits[-1]
    parent = git("rev-parse", "--verify", "-q", oldest + "^1")
    return parent.strip() if parent else None


TOKEN_RE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|\s+', re.S)


def code_of(text):
    """The text without its comments, its spacing folded: two texts alike but for comments and
    spacing give one code."""
    def fold(m):
        token = m.group(0)
        if token.startswith("//") or token.startswith("/*") or token.isspace():
            return " "
        return token
    return " ".join(TOKEN_RE.sub(fold, text).split())


def moves_since(base):
    """The files moved since base, whole or nearly: their path now -> their path at base."""
    moves = {}
    for rev_args in ((base, "HEAD"), ("HEAD",)):
        status = git("diff", "--name-status", "-M50%", *rev_args)
        for line in (status or "").splitlines():
            words = line.split("\t")
            if len(words) == 3 and words[0].startswith("R"):
                moves[words[2]] = moves.get(words[1], words[1])
    return moves


def moved_code(text, moves):
    """The code with each include of a moved file named as it was: a source whose only change is
    the new place of what it includes (or its own place) compiles alone as it did."""
    def name_then(m):
        name = m.group(2)
        root = INCLUDE_ROOTS.get(name.split("/")[0])
        if m.group(1) != '"' or root is None:
            return m.group(0)
        path = os.path.normpath(os.path.join(root, name))
        if path not in moves:
            return m.group(0)
        return '#include "%s"' % os.path.relpath(moves[path], root)
    return code_of(re.sub(r'^\s*#\s*include\s*(["<])([^>"]+)[>"]', name_then, text, flags=re.M))


def changed_sources(commands, base):
    """The sources added or changed since base, and those whose includes lost a header. A file
    moved since base is compared with itself at its old place, and the includes of moved files
    are named as they were, so that a move of files changes no source's list."""
    diff = git("diff", "--name-only", "--no-renames", base, "HEAD")
    # A work tree's own changes and new files too, so that a developer checks before committing.
    worktree = git("diff", "--name-only", "--no-renames", "HEAD")
    untracked = git("ls-files", "--others", "--exclude-standard")
    changed = set((diff or "").split()) | set((worktree or "").split()) | set((untracked or "").split())
    moves = moves_since(base)
    picked = {source for source in commands if source in changed}
    then = Tree(base)
    for source in sorted(picked):
        old, new = then.read(moves.get(source, source)), Tree().read(source)
        if old is not None and new is not None and code_of(old) == moved_code(new, moves):
            picked.discard(source)
    # A changed header can only take a header from the sources that reach it; a moved header
    # that is otherwise the same takes nothing.
    headers = set()
    for path in changed:
        if not path.endswith(".h"):
            continue
        if path in moves:
            old, new = then.read(moves[path]), Tree().read(path)
            if old is not None and new is not None and code_of(old) == moved_code(new, moves):
                continue
        headers.add(path)
    if headers:
        now = Tree()
        forward = {old: new for new, old in moves.items()}
        for source in commands:
            if source in picked:
                continue
            reached = now.reach(source)
            if reached.isdisjoint(headers):
                continue
            # What the source reached then, named where those files are now.
            then_reached = {forward.get(path, path) for path in then.reach(moves.get(source, source))}
            if not then_reached <= reached | {source}:
                picked.add(source)
    return sorted(picked)


HEADER_FOLDERS = ("src", "Include", "config", "tests/support", "tools/fixtures")


def tree_headers():
    """Every header the build's header check compiles (CMakeLists.txt's list)."""
    found = []
    for folder in HEADER_FOLDERS:
        for top, _, names in os.walk(os.path.join(ROOT, folder)):
            found += [os.path.relpath(os.path.join(top, n), ROOT) for n in names if n.endswith(".h")]
    return sorted(found)


def changed_headers(base):
    """The headers to compile on their own: those changed since base or whose includes lost a
    header (as for the sources), and those that include a changed header themselves, which a
    declaration gone from it may break where no source includes them."""
    headers = tree_headers()
    picked = set(changed_sources({h: None for h in headers}, base))
    now = Tree()
    for header in headers:
        if header not in picked and not picked.isdisjoint(now.lines(header)[0]):
            picked.add(header)
    return sorted(picked)


def list_headers(path, hours, since):
    """Writes the headers the build's header check compiles, one a line, to path."""
    base = since or base_commit(hours)
    if base is None or git("rev-parse", "--verify", "-q", base + "^{commit}") is None:
        headers = tree_headers()
        print("check-alone: no history back to the base; every header, %d" % len(headers))
    else:
        headers = changed_headers(base)
        print("check-alone: %d of %d headers changed, or lost a header, since %s" %
              (len(headers), len(tree_headers()), git("log", "-1", "--format=%h %ci", base).strip()))
    with open(path, "w") as f:
        f.write("".join(h + "\n" for h in headers))
    return 0


def check(entry, source, launcher):
    result = subprocess.run(alone_line(entry, source, launcher), cwd=entry["directory"], capture_output=True,
                            text=True)
    return source, result.returncode, result.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", help="a configured build folder (its compile_commands.json)")
    parser.add_argument("--list-headers", metavar="FILE",
                        help="write the headers that the build's header check is to compile, and compile nothing")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 4)
    choice = parser.add_mutually_exclusive_group()
    choice.add_argument("--all", action="store_true", help="every source")
    choice.add_argument("--since", metavar="REV", help="the base commit")
    parser.add_argument("--hours", type=float, default=3.25, help="the window before HEAD (default 3.25)")
    parser.add_argument("sources", nargs="*", help="these sources only")
    args = parser.parse_intermixed_args()
    if args.list_headers:
        return list_headers(args.list_headers, args.hours, args.since)
    if args.build is None:
        parser.error("the build folder is needed")

    commands = build_commands(args.build)
    if args.sources:
        unknown = [s for s in args.sources if s not in commands]
        if unknown:
            sys.exit("check-alone: the build compiles none of " + " ".join(unknown))
        sources = args.sources
        print("check-alone: %d sources named" % len(sources))
    elif args.all:
        sources = sorted(commands)
        print("check-alone: every source, %d" % len(sources))
    else:
        base = args.since or base_commit(args.hours)
        if base is None or git("rev-parse", "--verify", "-q", base + "^{commit}") is None:
            sources = sorted(commands)
            print("check-alone: no history back to the base; every source, %d" % len(sources))
        else:
            sources = changed_sources(commands, base)
            print("check-alone: %d of %d sources changed, or lost a header, since %s" %
                  (len(sources), len(commands), git("log", "-1", "--format=%h %ci", base).strip()))
            for source in sources:
                print("  " + source)

    failed = []
    launcher = build_launcher(args.build)
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for source, code, errors in pool.map(lambda s: check(commands[s], s, launcher), sources):
            if code != 0:
                failed.append(source)
                print("%s: does not compile on its own" % source)
                print("\n".join(errors.splitlines()[:20]))
    if failed:
        print("check-alone: %d sources do not compile on their own: include what each uses" % len(failed))
        return 1
    print("check-alone: %d sources compile on their own" % len(sources))
    return 0


if __name__ == "__main__":
    sys.exit(main())
