#!/usr/bin/env python3
"""Groups LeakSanitizer's reports by the frames above the allocator, and prints each group once.

usage: groups.py REPORT...
Each group shows its kind (direct or indirect), bytes, blocks, how many processes met it, and its
first frames as "function [library]"; a frame whose library was unloaded shows <unknown module>.
"""
import collections
import re
import sys

FRAME = re.compile(r"\s+#\d+ 0x[0-9a-f]+ +(?:in (?P<function>.+?) )?\(?(?P<where>[^()]*?)(?:\+0x[0-9a-f]+)?\)?"
                   r"(?: \(BuildId: [0-9a-f]+\))?$")
SHOWN_FRAMES = 12


def frames(block):
    """The frames of one report, the sanitizer's own left out."""
    for line in block.splitlines()[1:]:
        match = FRAME.match(line)
        if not match:
            if not line.strip():
                return
            continue
        function, where = match.group("function") or "?", match.group("where")
        if "libsanitizer" in line or function.startswith(("__interceptor_", "operator new")):
            continue
        library = where.split(" ")[0].rsplit("/", 1)[-1]
        yield f"{function} [{library}]"


def main(paths):
    groups = collections.defaultdict(lambda: [0, 0, set()])
    for path in paths:
        text = open(path, errors="replace").read()
        for block in re.split(r"\n(?=(?:Direct|Indirect) leak of)", text):
            head = re.match(r"(Direct|Indirect) leak of (\d+) byte\(s\) in (\d+)", block)
            if not head:
                continue
            key = (head.group(1),) + tuple(list(frames(block))[:SHOWN_FRAMES])
            group = groups[key]
            group[0] += int(head.group(2))
            group[1] += int(head.group(3))
            group[2].add(path)
    if not groups:
        print("no leaks")
    for key, (size, blocks, processes) in sorted(groups.items(), key=lambda item: -item[1][0]):
        print(f"{key[0]} leak, {size} bytes in {blocks} blocks, {len(processes)} processes")
        for frame in key[1:]:
            print(f"    {frame}")


if __name__ == "__main__":
    main(sys.argv[1:])
