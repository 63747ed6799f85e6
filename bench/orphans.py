"""Processor time of whole velscan runs. velscan does not wait for its finished worker
processes, so their time reaches no one when the run ends; this process adopts them as the
child subreaper of its descendants and reaps them, so that a run's figure counts every process
it started."""

import ctypes
import os
import subprocess
import sys
import time

from throughput import stop_if_killed

PR_SET_CHILD_SUBREAPER = 36


def adopt_orphans():
    """Makes this process the reaper of its descendants' orphans. Call it before the first run
    measured; afterwards every run must be followed by reap_orphans (measure_once does it)."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit(f"prctl(PR_SET_CHILD_SUBREAPER): {os.strerror(ctypes.get_errno())}")


def reap_orphans():
    """Waits for every child left, the orphans adopted too; their processor seconds."""
    processor = 0.0
    while True:
        try:
            _, _, usage = os.wait4(-1, 0)
        except ChildProcessError:
            return processor
        processor += usage.ru_utime + usage.ru_stime


def measure_once(command):
    """(wall seconds, processor seconds) of one run, output discarded. The wall time ends when
    the command does; the processor time counts every process it started, the ones it did
    not wait for too."""
    start = time.monotonic()
    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    processor = usage.ru_utime + usage.ru_stime + reap_orphans()
    stop_if_killed(command, os.WTERMSIG(status) if os.WIFSIGNALED(status) else 0)
    return wall, processor
