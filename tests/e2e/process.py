"""Processes of the end-to-end tests: starting and ending them with everything they leave
behind, their logs, waiting for what they do, and running a suite.

Every process started here runs in a session of its own, carries a tag of its own in its
environment (which its children inherit) and dies with this process (PR_SET_PDEATHSIG). This
process adopts whatever they leave behind (PR_SET_CHILD_SUBREAPER), such as the dbus-launch
that a Qt program starts on a bare X server. terminate() and the exit handlers end each
started process together with everything that descends from it, and wait until all of it is
gone, so a failing or killed test leaves nothing behind.
"""

import atexit
import ctypes
import ctypes.util
import itertools
import os
import select
import signal
import subprocess
import sys
import time
import unittest

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests
# Seconds that a reaction of the program, the window manager or the display server may take.
# Only a failing wait lasts this long; on a machine busy with other work a reaction that takes
# well under a second alone can take several.
PATIENCE = 30

_started = []  # every Popen still alive, for the exit handlers
_TAG = "DRALVO_E2E_SPAWN"  # environment variable naming the spawn a process descends from
_tags = itertools.count(1)

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
# Descendants whose parent ends are handed to this process rather than to init, so that stop()
# can find them, end them and reap them. (A daemon that forks away from its starter would
# otherwise linger as init's child, or init's unreaped zombie, out of reach.)
_libc.prctl(36, 1)  # PR_SET_CHILD_SUBREAPER


class StillRunning(AssertionError):
    """Processes that outlived stop(), even SIGKILL and the wait after it."""


def _die_with_parent():
    # Runs in the child before exec: the kernel kills it when this test process dies,
    # even by SIGKILL (a ctest timeout).
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def spawn(args, env, **kwargs):
    """Starts args in a new session, tagged and registered for cleanup; gives the Popen."""
    tag = f"{os.getpid()}.{next(_tags)}"
    proc = subprocess.Popen(args, env=dict(env, **{_TAG: tag}), start_new_session=True,
                            preexec_fn=_die_with_parent, **kwargs)
    proc.tag = tag
    _started.append(proc)
    return proc


def _process_table():
    """{pid: (ppid, pgid, sid)} of every process now in /proc (zombies included)."""
    table = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat", "rb") as f:
                stat = f.read()
        except OSError:
            continue  # it ended meanwhile
        # "pid (comm) state ppid pgrp session ...": the name may hold spaces and parentheses.
        fields = stat[stat.rindex(b")") + 2:].split()
        table[int(name)] = (int(fields[1]), int(fields[2]), int(fields[3]))
    return table


def _carries_tag(pid, tag):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f"{_TAG}={tag}".encode() in f.read().split(b"\0")
    except OSError:
        return False  # ended, or a zombie (whose environment reads empty)


def family(proc):
    """The pids of proc and of everything that descends from it and still exists (zombies
    included): its process group and session, the children of any of those, and processes
    that carry its tag although they left both, as daemons do."""
    table = _process_table()
    members = {pid for pid, (_, pgid, sid) in table.items()
               if pid == proc.pid or pgid == proc.pid or sid == proc.pid
               or _carries_tag(pid, proc.tag)}
    children = {}
    for pid, (ppid, _, _) in table.items():
        children.setdefault(ppid, []).append(pid)
    todo = list(members)
    while todo:
        for child in children.get(todo.pop(), ()):
            if child not in members:
                members.add(child)
                todo.append(child)
    return members


def _reap(proc, pids):
    """Collects the exit of proc and of every adopted process among pids that has ended."""
    proc.poll()
    for pid in pids - {proc.pid}:
        try:
            os.waitpid(pid, os.WNOHANG)
        except ChildProcessError:
            pass  # not this process's child (yet): its parent reaps it, or it comes here


def _signal_all(proc, pids, sig):
    for send, target in [(os.killpg, proc.pid)] + [(os.kill, pid) for pid in pids]:
        try:
            send(target, sig)
        except (ProcessLookupError, PermissionError):
            pass


def terminate(proc, grace=2.0, straggle=0.5, bound=10.0):
    """Ends proc and everything that descends from it, and returns when all of it is gone.

    SIGTERM goes to all of them; proc gets grace seconds to end, what it leaves behind a
    further straggle seconds after proc has ended; SIGKILL then goes to whatever is left (and
    to anything started meanwhile). Raises StillRunning when something still exists bound
    seconds after the start."""
    if proc is None:
        return
    start = time.monotonic()
    kill_at = start + grace
    sig = signal.SIGTERM
    signalled = set()
    left = family(proc)
    while left and time.monotonic() < start + bound:
        if sig == signal.SIGTERM:
            if proc.returncode is not None:
                kill_at = min(kill_at, time.monotonic() + straggle)
            if time.monotonic() >= kill_at:
                sig, signalled = signal.SIGKILL, set()
        fresh = left - signalled
        if fresh:
            _signal_all(proc, fresh, sig)
            signalled |= fresh
        time.sleep(0.02)
        _reap(proc, left)
        left = family(proc)
    for stream in (proc.stdin, proc.stdout, proc.stderr):
        if stream:
            stream.close()
    if proc in _started:
        _started.remove(proc)
    if left:
        raise StillRunning(f"{proc.args[0]}: still running {bound} s after the stop: "
                           f"{sorted(left)}")


def terminate_each(procs, grace=2.0):
    """Terminates each of procs in turn, even after one of them outlives its stop; raises
    StillRunning naming every one that did."""
    survivors = []
    for proc in procs:
        try:
            terminate(proc, grace=grace)
        except StillRunning as e:
            survivors.append(str(e))
    if survivors:
        raise StillRunning("; ".join(survivors))


def _terminate_all(*_):
    try:
        terminate_each(reversed(list(_started)), grace=0.5)
    except StillRunning as e:
        print(f"harness: {e}", file=sys.stderr)


atexit.register(_terminate_all)


def _on_signal(signum, _frame):
    _terminate_all()
    sys.exit(128 + signum)


class Timeout(AssertionError):
    pass


def wait_until(predicate, timeout, what):
    """Polls predicate until it gives something true; gives that, or raises Timeout. A tool
    that the predicate runs and that times out on a busy machine counts as a false answer."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except subprocess.TimeoutExpired:
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


def read_line(fd, timeout, what):
    """Reads from the pipe fd until a newline arrives (a server announcing its display or its
    address); gives the line without it. RuntimeError("no <what>") when the writer ends or
    timeout seconds pass first. The caller closes fd after: closing it before the newline
    arrives would make the writer's second write fail and the writer quit."""
    text = b""
    deadline = time.monotonic() + timeout
    while not text.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.5)
        chunk = os.read(fd, 256) if ready else b""
        if ready and not chunk:
            break  # the writer ended without a whole line
        text += chunk
    if not text.endswith(b"\n"):
        raise RuntimeError(f"no {what}")
    return text.decode().strip()



class Logs:
    """Log files in an artifacts folder, appended to, closed together by close()."""

    def __init__(self, folder):
        self.folder = folder
        self._open = []

    def open(self, name):
        os.makedirs(self.folder, exist_ok=True)
        log = open(os.path.join(self.folder, name), "a")
        self._open.append(log)
        return log

    def close(self):
        for log in self._open:
            log.close()
        self._open = []


def failed(test):
    """Whether the failures recorded so far hold one of this unittest.TestCase or of one of its
    subtests. (The outcome's own success flag reads true again while the cleanups run.)"""
    result = getattr(getattr(test, "_outcome", None), "result", None)
    if result is None:
        return False
    return any(getattr(case, "test_case", case) is test
               for case, _ in result.failures + result.errors)


def run_suite(missing, time_limit):
    """Runs the calling module's tests; skips (exit code 77) when something is missing (a list
    of texts), and fails every test still running after time_limit seconds. Under CI=true,
    where scripts/test has installed everything, a missing requirement fails the run instead
    of skipping it."""
    if missing:
        text = "missing: " + "; ".join(missing) + " (scripts/test installs them)"
        if os.environ.get("CI") == "true":
            print("failed, " + text)
            sys.exit(1)
        print("skipped, " + text)
        sys.exit(SKIP)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, _on_signal)

    def _overtime(*_):
        raise Timeout(f"the suite ran longer than {time_limit} s")

    signal.signal(signal.SIGALRM, _overtime)
    signal.alarm(time_limit)
    unittest.main(module="__main__", verbosity=2)
