import os
import subprocess
import sys

import numpy as np
import pytest

import quor_fort

BLOCKS = [
    "rlabablk", "intgblk", "fmacblk", "hmacblk", "xcnvblk", "fconblk", "trintlmarcrudeblk",
    "trintlmarcoalblk", "trmodeconblk", "trmileconblk", "trtechblk", "trairtechblk", "trairregionblk",
    "hconblk", "fprcblk", "bprcblk", "hprcblk", "fmsablk", "fmsbblk", "hmsablk", "xmlexcel",
]
OVERLAYS = [
    "intgequ", "fconequ", "hconequ", "fprcequ", "hprcequ", "aprcequ", "xcnvequ", "fmsaequ", "fmsbequ",
    "fmacequ", "hmacequ", "hmsaequ", "trintlmarcrudeequ", "trintlmarcoalequ", "trmodeconequ",
    "trmileconequ", "trtechequ", "trairtechequ", "trairregionequ",
]
LABELS = ["dslaba", "dflaba", "sflaba", "sflabu", "sflabh", "rlaba", "sclab", "dslabb", "dflabb"]
RESTART_BYTES = 5231619


def clear_storage():
    q = quor_fort.quorsys
    for name in OVERLAYS + LABELS + ["hint_st", "hint_lt", "qadummy", "qhadummy"]:
        a = getattr(q, name)
        a[...] = b"" if a.dtype.kind == "S" else 0


@pytest.fixture(autouse=True)
def clean_storage():
    clear_storage()
    yield


@pytest.fixture
def qf():
    return quor_fort


def run_fresh(code, **kw):
    """Runs code in a new interpreter that imports the module from the same place."""
    env = dict(os.environ)
    env.setdefault("PYTHONPATH", os.path.dirname(quor_fort.__file__))
    env["PYTHONPATH"] = kw.pop("pythonpath", env["PYTHONPATH"])
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=env, timeout=60, **kw)


def entries(obj):
    """The entry names of an attribute object: its dictionary without what reads
    of __doc__ and _cpointer leave behind there."""
    return [k for k in obj.__dict__ if k not in ("__doc__", "_cpointer")]


def address(a):
    return a.__array_interface__["data"][0]
