#!/usr/bin/python3
"""Puts our own small faults into a clean clone, one at a time, and runs the suite on each.

Each fault in faults.txt is a change of one passage of a source file (exact text, found exactly
once). The clone is built once; then for each fault: the passage is changed, the build brought up
to date, and the main test stage run (`ctest`, as `make test` runs it first: the quick tests,
then the five slowest only if the quick ones all pass). A fault in the Windows program's own files
(src/windows/, the seam's Windows side, packaging/windows/) is judged by the Windows build instead,
configured in the clone as `make windows` does: its quick tests under Wine, then its end-to-end
cases only if the quick ones all pass. A fault is killed when a test fails, survives when every
test passes, and does not count when it does not build. The clone is left as it was after each
fault.

usage: tools/mutants/mutate.py [--only ID[,ID...]] [--faults FILE] [--work DIR] [--jobs N] [--windows-jobs N]
       tools/mutants/mutate.py --check
--faults judges the faults of another list in the same form (an issue's sample, say) instead.
Prints a line per fault and, at the end, the table for docs/TESTING.md; writes the same into
WORK/results.md. Takes the committed tree (HEAD) of this checkout, never the working files.
--check builds nothing: it says which faults' passages the working files no longer hold exactly
once (a fault left behind by a change of the code), and fails if any.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
from collections import OrderedDict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# The slowest tests (some 80 s of the stage's 90): run only when the quick ones have all passed.
SLOW = r"^(e2e\.screenreader|e2e\.screenreader_missed|e2e\.together|package\.deb|package\.install_remove)$"
# The Windows program's own files, whose faults the Windows build's suite judges; its end-to-end
# cases under Wine are its slow ones.
WINDOWS_FILES = ("src/windows/", "src/system/windows/", "packaging/windows/")
WINDOWS_SLOW = r"^windows\.e2e\."
# Judges no fault: it checks this list against the working files, which a fault changes on purpose.
NOT_JUDGES = r"^tools\.mutants_list$"


def is_windows(fault):
    return fault["file"].startswith(WINDOWS_FILES)


def windows_jobs(jobs):
    """As many Windows cases at once as /tmp has room for their Wine prefixes (1.5 GiB each), as make test runs them."""
    room = os.statvfs("/tmp")
    return max(1, min(jobs, room.f_bavail * room.f_frsize // (1536 * 1024 * 1024)))


def parse_faults(path):
    """[{id, part, file, what, old, new}] from the list's blocks:
        [ID] PART | FILE | what the fault does
        - old line
        + new line
    Several - (or +) lines make a passage of several lines; no + line deletes the passage."""
    faults, current = [], None
    with open(path, encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            line = line.rstrip("\n")
            header = re.match(r"^\[(\w+)\]\s*(.+?)\s*\|\s*(\S+)\s*\|\s*(.+)$", line)
            if header:
                current = dict(id=header[1], part=header[2], file=header[3], what=header[4], old=[], new=[])
                faults.append(current)
            elif line.startswith("- ") or line == "-":
                current["old"].append(line[2:])
            elif line.startswith("+ ") or line == "+":
                current["new"].append(line[2:])
            elif line.strip() and not line.startswith("#"):
                sys.exit(f"{path}:{number}: not a fault line: {line}")
    return faults


def check(faults):
    """0 when each fault's passage is in the working files exactly once and changes something;
    otherwise 1, with a line for each that is not."""
    stale = 0
    for fault in faults:
        try:
            with open(os.path.join(ROOT, fault["file"]), encoding="utf-8") as f:
                found = f.read().count("\n".join(fault["old"]))
        except OSError as error:
            found, fault["what"] = 0, f"{fault['what']} ({error.strerror})"
        if not fault["old"] or found != 1 or fault["old"] == fault["new"]:
            stale += 1
            print(f"[{fault['id']}] {fault['file']}: the passage is found {found} times: {fault['what']}")
    return 1 if stale else 0


def run(command, cwd, log):
    with open(log, "ab") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def first_failure(log):
    with open(log, encoding="utf-8", errors="replace") as text:
        for line in text:
            found = re.search(r"Test +#\d+: (\S+) .*(\*\*\*Failed|\*\*\*Timeout|\*\*\*Exception|Failed)", line)
            if found:
                return found[1]
    return "?"


def suite(build, jobs, log, slow=SLOW, slow_jobs=None):
    """The test that failed first, or None when every test passed."""
    for selection, at_once in ((["-E", f"{slow}|{NOT_JUDGES}"], jobs), (["-R", slow], slow_jobs or jobs)):
        open(log, "w").close()
        status = run(["ctest", "--stop-on-failure", f"-j{at_once}", *selection], build, log)
        if status != 0:
            return first_failure(log)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", help="fault ids, comma-separated")
    parser.add_argument("--work", help="where the clone and build go (a new temporary folder by default)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--windows-jobs", type=int, help="Windows cases at once (by default as /tmp has room)")
    parser.add_argument("--check", action="store_true", help="only check that each passage is found once")
    parser.add_argument("--faults", default=os.path.join(HERE, "faults.txt"), help="the list of faults")
    args = parser.parse_args()

    faults = parse_faults(args.faults)
    if args.check:
        sys.exit(check(faults))
    if args.only:
        wanted = set(args.only.split(","))
        faults = [f for f in faults if f["id"] in wanted]
    work = args.work or tempfile.mkdtemp(prefix="kisera-mutants-")
    source, build = os.path.join(work, "source"), os.path.join(work, "build")
    log = os.path.join(work, "step.log")
    if not os.path.isdir(source):
        subprocess.run(["git", "clone", "--quiet", ROOT, source], check=True)
    else:  # a clone of an earlier run: brought to this checkout's HEAD, or its faults are judged on old tests
        subprocess.run(["git", "-C", source, "fetch", "--quiet", ROOT, "HEAD"], check=True)
        subprocess.run(["git", "-C", source, "checkout", "--quiet", "--force", "--detach", "FETCH_HEAD"], check=True)
    commit = subprocess.run(["git", "-C", source, "rev-parse", "--short", "HEAD"], check=True,
                            capture_output=True, text=True).stdout.strip()
    configure = ["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DBUILD_TESTING=ON",
                 "-DKISERA_BENCH=ON", "-DKISERA_ARTWORK=ON"]
    windows_build = os.path.join(work, "build-windows")
    windows_configure = ["cmake", "-S", source, "-B", windows_build, "-DBUILD_TESTING=ON", "-DCMAKE_BUILD_TYPE=Release",
                         f"-DCMAKE_TOOLCHAIN_FILE={os.path.join(source, 'cmake', 'mingw-w64.cmake')}"]
    at_once = args.windows_jobs or windows_jobs(args.jobs)
    builds = []  # (name, build folder, configure, how its suite is run)
    if any(not is_windows(f) for f in faults):
        builds.append(("main", build, configure, lambda log: suite(build, args.jobs, log)))
    if any(is_windows(f) for f in faults):
        builds.append(("Windows", windows_build, windows_configure,
                       lambda log: suite(windows_build, args.jobs, log, WINDOWS_SLOW, at_once)))
    for name, folder, command, judge in builds:
        if run(command, work, log) != 0 or run(["cmake", "--build", folder, f"-j{args.jobs}"], work, log) != 0:
            sys.exit(f"the clean clone's {name} build does not build: {log}")
        failed = judge(log)
        if failed:
            sys.exit(f"the clean clone's {name} build fails {failed}: every fault would look killed ({log})")
        print(f"clean clone of {commit} in {work}: the {name} build builds, and its suite passes", flush=True)
    judged = {name: (folder, judge) for name, folder, _, judge in builds}

    results = []
    for fault in faults:
        started = time.monotonic()
        path = os.path.join(source, fault["file"])
        with open(path, encoding="utf-8") as f:
            original = f.read()
        old = "\n".join(fault["old"])
        new = "\n".join(fault["new"])
        found = original.count(old)
        if not fault["old"] or found != 1:
            outcome, detail = "unusable", f"the passage is found {found} times"
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original.replace(old, new, 1))
            folder, judge = judged["Windows" if is_windows(fault) else "main"]
            try:
                open(log, "w").close()
                if run(["cmake", "--build", folder, f"-j{args.jobs}"], work, log) != 0:
                    outcome, detail = "does not build", ""
                else:
                    failed = judge(log)
                    outcome, detail = ("killed", failed) if failed else ("survived", "")
            finally:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(original)
        seconds = time.monotonic() - started
        results.append((fault, outcome, detail))
        print(f"{fault['id']:5} {outcome:14} {detail:55} {seconds:5.0f} s  {fault['part']}: {fault['what']}",
              flush=True)
    for folder, _ in judged.values():
        run(["cmake", "--build", folder, f"-j{args.jobs}"], work, log)  # the clone as it was

    parts = OrderedDict()
    for fault, outcome, _ in results:
        killed, total = parts.get(fault["part"], (0, 0))
        if outcome in ("killed", "survived"):
            parts[fault["part"]] = (killed + (outcome == "killed"), total + 1)
    lines = ["| Part | killed / total |", "|---|---|"]
    lines += [f"| {part} | {killed} / {total} |" for part, (killed, total) in parts.items()]
    all_killed = sum(k for k, _ in parts.values())
    all_total = sum(t for _, t in parts.values())
    lines.append(f"| **all** | **{all_killed} / {all_total}** |")
    lines += ["", "| fault | what it does | outcome |", "|---|---|---|"]
    lines += [f"| {f['id']} | {f['what']} | {o}{' (' + d + ')' if d else ''} |" for f, o, d in results]
    report = "\n".join(lines)
    with open(os.path.join(work, "results.md"), "w", encoding="utf-8") as out:
        out.write(report + "\n")
    print("\n" + report)


if __name__ == "__main__":
    main()
