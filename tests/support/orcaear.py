"""A blind player's ear for the screen-reader cases: Orca started at its defaults, and what its voice spoke to the end.

The ear is speech-dispatcher's log (tools/voice/japanesevoice.sh): a text is heard when the voice
reports its end ("702 END"); one cut short ("703 STOP") was not heard whole and is kept apart.
Orca's debug log, read line by line as Orca writes it, gives the accessibility events it received
(`events`, on Orca's clock: the time of day). Everything started through `started` is written to
WORK/pids for the calling script's clean-up, and stopped by `stop_all`.

A case that fails calls `fail(reason)`: the reason and what was heard on standard error, the logs
kept where KISERA_KEEP_LOGS says, everything stopped, status 1. Orca starts once per user: where
another Orca of this user started meanwhile, the case exits 77 (skipped).
"""
import os
import pty
import re
import shutil
import subprocess
import sys
import threading
import time

# Orca's words differ a little from version to version ("push button." in 43, "button." in 48):
# the patterns take both. In Japanese, the full stop Orca adds is read ピリオド.
END = r"( ピリオド)?"
# Orca 48 (Debian 13) says "button" in English even in Japanese: its translation has no word for it.
BUTTON = r"((プッシュ)?ボタン|(push )?button)" + END

REACTION = 0.5  # after the speech, as a listening player reacts
KEY_GAP = 0.4   # between two presses

WALL_TO_MONOTONIC = time.time() - time.monotonic()


def log_time(line):
    found = re.match(r"(\d\d):(\d\d):(\d\d\.\d+) - ", line)
    if not found:
        return None
    h, m, s = found.groups()
    return int(h) * 3600 + int(m) * 60 + float(s)


def midnight():
    """Orca's log gives the time of day: the wall clock's start of today."""
    now = time.localtime()
    return time.mktime((now.tm_year, now.tm_mon, now.tm_mday, 0, 0, 0, 0, 0, -1))


def speech_time(line):
    """The wall-clock time of a line of speech-dispatcher's log ("[Thu Dec 17 00:10:22 2026 : 920587]"),
    on the monotonic clock."""
    found = re.match(r"\[(\w+ \w+ +\d+ \d\d:\d\d:\d\d \d+) : (\d+)\]", line)
    if not found:
        return None
    wall = time.mktime(time.strptime(found.group(1), "%a %b %d %H:%M:%S %Y")) + int(found.group(2)) / 1e6
    return wall - WALL_TO_MONOTONIC


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    return time.monotonic()


class Ear:
    def __init__(self, work, speech_log, orca_stops_first=False):
        self.work = work
        # Stopped in the reverse order of their starts, or Orca first (a browser ended under a
        # running Orca left Orca 43 silent and busy).
        self.orca_stops_first = orca_stops_first
        self.speech_log = speech_log
        self.heard = []      # (when read, when it ended, what) for every text spoken to its end
        self.begun = []      # (when, what) for every text the voice began
        self.cut = []        # (when, what) for every text cut short
        self.events = []     # (Orca's own time, line) for the accessibility events Orca received
        self.lock = threading.Lock()
        self.processes = []

    # ---- Orca and the voice
    def start_orca(self):
        """Orca at its defaults (its preferences under WORK/orca), its debug log read as it is
        written; returns once Orca has said it is on."""
        os.makedirs(f"{self.work}/orca", exist_ok=True)
        master, slave = pty.openpty()
        copy = open(f"{self.work}/orca.log", "wb")
        orca = subprocess.Popen(["orca", "-u", f"{self.work}/orca", "--debug-file", os.ttyname(slave)],
                                stdin=subprocess.DEVNULL, stdout=open(f"{self.work}/orca.out", "wb"),
                                stderr=subprocess.STDOUT)
        self.started(orca)
        threading.Thread(target=self._read_orca_log, args=(master, copy), daemon=True).start()
        threading.Thread(target=self._read_speech_log, daemon=True).start()
        self.hear(r".", 0, 60, "that it is on")

    def _read_orca_log(self, fd, copy):
        """Orca's debug log, line by line as Orca writes it (a terminal gets every line at once; a
        file would get it in blocks, seconds late): the accessibility events Orca received."""
        pending = b""
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                return
            if not chunk:
                return
            copy.write(chunk)
            copy.flush()
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for raw in lines:
                line = raw.decode("utf-8", "replace").rstrip("\r")
                if "EVENT MANAGER: " in line and " for [" in line:
                    with self.lock:
                        self.events.append((log_time(line), line))

    def _read_speech_log(self):
        while not os.path.exists(self.speech_log):
            time.sleep(0.01)
        text = None
        with open(self.speech_log, encoding="utf-8", errors="replace") as log:
            pending = ""
            while True:
                chunk = log.read()
                if not chunk:
                    time.sleep(0.01)
                    continue
                pending += chunk
                *lines, pending = pending.split("\n")
                for line in lines:
                    sent = re.search(r"Command sent to output module: \|<speak>(.*)</speak>\|", line)
                    if sent:
                        text = re.sub(r"<[^>]*>", "", sent.group(1)).strip()
                        continue
                    event = re.search(r"Event from output module.*\|(70\d) (BEGIN|END|STOP)", line)
                    if not event or text is None:
                        continue
                    at = speech_time(line)
                    with self.lock:
                        if event.group(2) == "BEGIN":
                            self.begun.append((at, text))
                        elif event.group(2) == "END":
                            self.heard.append((time.monotonic(), at, text))
                            text = None
                        else:
                            self.cut.append((at, text))
                            text = None

    # ---- what was heard
    def transcript(self):
        with self.lock:
            start = self.heard[0][1] if self.heard else 0
            return "\n".join([f"  {at - start:7.2f} {text}" for _, at, text in self.heard] +
                             ["  cut short:"] + [f"  {at - start:7.2f} {text}" for at, text in self.cut])

    def said_count(self):
        with self.lock:
            return len(self.heard)

    def texts(self, since, until=None):
        with self.lock:
            return [text for _, _, text in self.heard[since:until]]

    def ended_at(self, index):
        with self.lock:
            return self.heard[index][1]

    def hear(self, pattern, since, seconds=30, what=None):
        """Waits for speech matching `pattern` among what was said after index `since`; returns its
        index. What Orca says decides, not the clock."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            with self.lock:
                for i in range(since, len(self.heard)):
                    if re.search(pattern, self.heard[i][2]):
                        return i
            if self.processes and self.processes[0].poll() is not None:
                with open(f"{self.work}/orca.out", encoding="utf-8", errors="replace") as out:
                    said = out.read().strip()
                if "Another screen reader process is already running" in said:
                    print("SKIP: an Orca of this user started meanwhile, and Orca starts only once per user")
                    self.stop_all()
                    sys.exit(77)
                self.fail(f"Orca ended (status {self.processes[0].returncode}): {said}")
            time.sleep(0.01)
        self.fail(f"Orca did not say {what or pattern!r} within {seconds} s")

    def react_to(self, index, after_key=None):
        """Waits until REACTION after the speech was heard (and KEY_GAP after the last key)."""
        at = self.ended_at(index) + REACTION
        if after_key is not None:
            at = max(at, after_key + KEY_GAP)
        time.sleep(max(0.0, at - time.monotonic()))

    def was_cut(self, pattern):
        """Whether a text matching `pattern` was cut short."""
        with self.lock:
            return any(re.search(pattern, text) for _, text in self.cut)

    def make_wishes(self, index, count=3):
        """A star's wishes made by ear: Return REACTION after the speech at `index`, then again
        KEY_GAP apart; the times of the presses."""
        self.react_to(index)
        presses = [key("Return")]
        for _ in range(count - 1):
            time.sleep(max(0.0, presses[-1] + KEY_GAP - time.monotonic()))
            presses.append(key("Return"))
        return presses

    def event_times(self, pattern, after=None):
        """When Orca received each event whose log line matches `pattern` (after `after`), on the
        monotonic clock."""
        with self.lock:
            found = [(at + midnight() - WALL_TO_MONOTONIC, line) for at, line in self.events
                     if at is not None and re.search(pattern, line)]
        return [(when, line) for when, line in found if after is None or when > after]

    # ---- the case's processes and its end
    def started(self, process):
        """Kept, and written down for the test's own clean-up should this script be stopped."""
        self.processes.append(process)
        with open(f"{self.work}/pids", "a") as pids:
            pids.write(f"{process.pid}\n")

    def stop_all(self):
        order = list(reversed(self.processes))
        if self.orca_stops_first:
            order = self.processes[:1] + order[:-1]
        for p in order:
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()

    def keep_logs(self):
        """Orca's and the voice's logs, into the folder KISERA_KEEP_LOGS names, when it is set."""
        keep = os.environ.get("KISERA_KEEP_LOGS")
        if keep:
            os.makedirs(keep, exist_ok=True)
            for log in (f"{self.work}/orca.log", self.speech_log):
                if os.path.exists(log):
                    shutil.copy(log, keep)

    def fail(self, reason):
        print(f"FAIL (screen reader): {reason}\nHeard:\n{self.transcript()}", file=sys.stderr)
        self.keep_logs()
        self.stop_all()
        sys.exit(1)
