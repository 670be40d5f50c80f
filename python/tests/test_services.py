"""The routines of quorsys: control file and key lookup, restart files, and the
conversion of their arguments."""
import os
import struct
import subprocess
import textwrap

import numpy as np
import pytest

from conftest import LABELS, OVERLAYS, RESTART_BYTES, run_fresh

CONTROL = """\
* a comment line
ScenName  = ref2023 ! the scenario
DateCode=d101423a
RestFile =  restart.unf
  Indented = kept as a key with its blanks
AVeryLongKeyNameThatRunsPastTwentyFive = long
dup = first
dup = second
no equals sign here
! only a comment
Tabbed = a\tb\t
"""


@pytest.fixture
def control(qf, tmp_path):
    path = tmp_path / "FileCntl.txt"
    path.write_text(CONTROL)
    qf.quorsys.readcntl(str(path))
    return path


def test_key_lookup(qf, control):
    q = qf.quorsys
    assert q.keylist("ScenName") == b"ref2023"
    assert q.keylist(b"SCENNAME  ") == b"ref2023"
    assert q.keylist("datecode") == b"d101423a"
    assert q.keylist("RestFile") == b"restart.unf"
    assert q.keylist("  indented") == b"kept as a key with its blanks"
    assert q.keylist("indented") == b""
    assert q.keylist("averylongkeynamethatrunspastthelimit") == b"long"
    assert q.keylist("dup") == b"second"
    assert q.keylist("tabbed") == b"a\tb\t"  # only blanks are trailing
    # Lines without an equals sign, and comment-only lines, give blank keys; the last one wins.
    assert q.keylist(None) == b"" and q.keylist("") == b""
    assert q.keylist2("missing", "Default Value  ") == b"Default Value"
    assert q.keylist2("missing", "x" * 200) == b"x" * 150
    assert q.keylist2("missing", "") == b""
    assert q.keylist2(zword="dup", xword="unused") == b"second"


def test_blank_key_entries(qf, tmp_path):
    path = tmp_path / "c.txt"
    path.write_text("no equals sign\n")
    qf.quorsys.readcntl(path.as_posix())
    assert qf.quorsys.keylist(b"") == b"no equals sign"


def test_sublist(qf, control):
    q = qf.quorsys
    q.sublist("DUP", "   replaced")
    assert q.keylist("dup") == b"   replaced"
    assert q.sublist("nosuchkey", "x") is None
    assert q.keylist("nosuchkey") == b""


def test_lcase_and_ltrim_change_nothing(qf):
    q = qf.quorsys
    text = bytearray(b"  ABC")
    assert q.lcase("ABC") is None and q.ltrim("   ") is None and q.ltrim(b"  x") is None
    assert q.lcase(text) is None and text == bytearray(b"  ABC")


def test_text_arguments(qf, tmp_path):
    q = qf.quorsys
    path = tmp_path / "c.txt"
    path.write_text("12 = twelve\nbytearray(b'k') = from bytearray\nab = cut at the nul\nz = array\n")
    q.readcntl(path.as_posix())
    assert q.keylist(12) == b"twelve"
    assert q.keylist(bytearray(b"k")) == b"from bytearray"
    # A NUL and everything after it reach the routine as blanks.
    assert q.keylist(b"ab\x00cd") == b"cut at the nul"
    assert q.keylist(np.array([b"z", b"\x00"], dtype="S1")) == b"array"
    q.readcntl(np.frombuffer(path.as_posix().encode(), dtype="S1"))
    assert q.keylist("12") == b"twelve"


class BadStr:
    def __str__(self):
        raise RuntimeError("no text")


def msg(place, arg, routine):
    return f"string_from_pyobj failed in converting {place}`{arg}' of quor_fort.quorsys.{routine} to C string"


NON_CONTIGUOUS = np.zeros((2, 3), dtype="S1").T

# (routine, positional arguments, exception, message)
FAILURES = [
    ("keylist", (NON_CONTIGUOUS,), ValueError, msg("1st argument", "zword", "keylist")),
    ("keylist", (BadStr(),), RuntimeError, msg("1st argument", "zword", "keylist")),
    ("keylist2", ("ok", "caf\u00e9"), UnicodeEncodeError, msg("2nd argument", "xword", "keylist2")),
    ("keylist2", (BadStr(), "caf\u00e9"), RuntimeError, msg("1st argument", "zword", "keylist2")),
    ("sublist", ("\u00e9", BadStr()), UnicodeEncodeError, msg("1st argument", "zword", "sublist")),
    ("readcntl", (NON_CONTIGUOUS,), ValueError, msg("1st argument", "file_control", "readcntl")),
    ("lcase", ("\u00c4",), UnicodeEncodeError, msg("1st argument", "xtext", "lcase")),
    ("ltrim", (BadStr(),), RuntimeError, msg("1st argument", "xtext", "ltrim")),
    ("readrestart", ("r\u00e9start",), UnicodeEncodeError, msg("1st argument", "restartfile", "readrestart")),
    ("writerestart", (BadStr(),), RuntimeError, msg("1st argument", "restartfile", "writerestart")),
]


@pytest.mark.parametrize("routine,args,exc,message", FAILURES, ids=[f[0] + str(i) for i, f in enumerate(FAILURES)])
def test_conversion_failures(qf, routine, args, exc, message):
    with pytest.raises(exc) as e:
        getattr(qf.quorsys, routine)(*args)
    assert type(e.value) is exc
    if exc is UnicodeEncodeError:
        assert e.value.reason == message and e.value.encoding == "ascii"
    else:
        assert str(e.value) == message


def test_argument_parsing(qf):
    q = qf.quorsys
    for call in (lambda: q.keylist(), lambda: q.keylist("a", "b"), lambda: q.keylist(key="a"),
                 lambda: q.keylist2("a", zword="b")):
        with pytest.raises(TypeError, match="quor_fort.quorsys.keylist"):
            call()


# ---------------------------------------------------------------------------
# Restart files


def file_offset_qmgtr(region, year):
    # fconequ is the second array, after intgequ's 2,000 bytes; qmgtr is its slice 39.
    return 2000 + 4 * ((region - 1) + 16 * (year - 2001) + 800 * (39 - 1))


def make_restart(path, seed=1):
    data = bytearray(np.random.default_rng(seed).integers(0, 256, RESTART_BYTES, dtype=np.uint8).tobytes())
    data[0:4] = struct.pack("<i", 2019)                     # fraqlyr
    at = file_offset_qmgtr(3, 2010)
    data[at:at + 4] = struct.pack("<f", 7.5)
    data[5231036:5231039] = b"USA"                          # rlaba(1)
    data[5231255:5231255 + 14] = b"first dflabb  "
    path.write_bytes(bytes(data))
    return bytes(data)


def snapshot(q):
    return [getattr(q, n).tobytes() for n in OVERLAYS + LABELS]


def test_read_and_write_back_byte_for_byte(qf, tmp_path):
    q = qf.quorsys
    src = tmp_path / "in.unf"
    data = make_restart(src)
    gdp = qf.fmacblk.gdp_ppp  # taken before the read, shows its values after
    q.readrestart(str(src))
    assert int(q.fraqlyr) == 2019 and q.qmgtr[2, 9] == np.float32(7.5) and qf.fconblk.qmgtr[2, 9] == 7.5
    assert q.rlaba[0] == b"USA" and q.dflabb[0] == b"first dflabb  "
    assert gdp.tobytes(order="F") == data[1523184:1523184 + 3200]
    out = tmp_path / "out.unf"
    q.writerestart(out.as_posix())
    assert out.read_bytes() == data


def test_changes_reach_the_file(qf, tmp_path):
    q = qf.quorsys
    path = tmp_path / "r.unf"
    make_restart(path)
    q.readrestart(str(path))
    qf.fconblk.qmgtr[2, 9] = 1.0
    q.rlaba[15] = b"CSA"
    q.aprcequ[:, :, 50] = 9.0  # a slice that no member names
    q.writerestart(str(path))
    raw = path.read_bytes()
    assert len(raw) == RESTART_BYTES
    assert struct.unpack("<f", raw[file_offset_qmgtr(3, 2010):][:4])[0] == 1.0
    assert raw[5231036 + 3 * 15:][:3] == b"CSA"
    assert struct.unpack("<f", raw[1003920 + 4 * 800 * 50:][:4])[0] == 9.0
    q.aprcequ[...] = 0
    q.readrestart(str(path))
    assert (q.aprcequ[:, :, 50] == 9.0).all()


def test_storage_outside_the_overlays(qf, tmp_path):
    q = qf.quorsys
    path = tmp_path / "r.unf"
    make_restart(path)
    q.readrestart(str(path))
    q.qadummy[:, 25:, 16] = 1.0
    q.qhadummy[:, :, 17:] = 2.0
    q.hint_st[...] = 3.0
    q.hint_lt[...] = 4.0
    q.writerestart(str(path))
    before = path.read_bytes()
    q.qadummy[:, 25:, 16] = 5.0
    q.qhadummy[0, 0, 17] = 6.0
    q.readrestart(str(path))
    assert (q.qadummy[:, 25:, 16] == 5.0).all() and q.qhadummy[0, 0, 17] == 6.0
    assert (q.qhadummy[:, :, 18:] == 2.0).all()
    assert (q.hint_st == 3.0).all() and (q.hint_lt == 4.0).all()
    q.writerestart(str(path))
    assert path.read_bytes() == before


def test_extra_bytes_after_the_layout_are_kept(qf, tmp_path):
    path = tmp_path / "r.unf"
    data = make_restart(path)
    path.write_bytes(data + b"tail")
    qf.quorsys.readrestart(str(path))
    qf.quorsys.gdp_ppp[0, 0] = 42.0
    qf.quorsys.writerestart(str(path))
    raw = path.read_bytes()
    assert raw[-4:] == b"tail" and len(raw) == RESTART_BYTES + 4


@pytest.mark.parametrize("size", [RESTART_BYTES - 1, 1000, 0])
def test_short_restart_file_changes_nothing(qf, tmp_path, size):
    q = qf.quorsys
    path = tmp_path / "short.unf"
    path.write_bytes(make_restart(tmp_path / "full.unf")[:size])
    q.gdp_ppp[...] = 8.0
    q.rlaba[0] = b"OLD"
    before = snapshot(q)
    with pytest.raises(EOFError, match="short.unf"):
        q.readrestart(str(path))
    assert snapshot(q) == before


def test_missing_files_are_named_and_not_created(qf, control, tmp_path):
    q = qf.quorsys
    q.gdp_ppp[...] = 8.0
    for call, name in ((q.readrestart, "missing.unf"), (q.readcntl, "missing.txt")):
        path = tmp_path / name
        with pytest.raises(FileNotFoundError, match=f"'{path}': there is no such file"):
            call(str(path))
        assert not path.exists()
    assert (q.gdp_ppp == 8.0).all()
    assert q.keylist("DateCode") == b"d101423a"  # the table stays as it was


def test_a_mixed_restart_file_is_mended_from_its_copy_first(qf, tmp_path):
    # An in-place write killed half way: the file holds new bytes, then old
    # ones; the complete copy of the new bytes lies beside it.
    new = make_restart(tmp_path / "new.unf", seed=2)
    old = make_restart(tmp_path / "old.unf", seed=3)
    path = tmp_path / "r.unf"
    half = RESTART_BYTES // 2
    path.write_bytes(new[:half] + old[half:] + b"tail")
    copy = tmp_path / ".r.unf.restart-copy-Ab12Cd"
    copy.write_bytes(new)
    r = run_fresh(textwrap.dedent(f"""
        import quor_fort
        q = quor_fort.quorsys
        q.readrestart({str(path)!r})
        new = open({str(tmp_path / "new.unf")!r}, "rb").read()
        print("read", q.fconequ.tobytes(order="F") == new[2000:318800], q.dflabb.tobytes(order="F") == new[-364:])
    """))
    assert r.returncode == 0, r.stderr
    assert r.stdout == (f"Restart file {path}: {copy}, the complete copy of an interrupted write, "
                        f"is written into it and removed\nread True True\n")
    assert path.read_bytes() == new + b"tail"
    assert not copy.exists()


def test_open_errors_raise_oserror(qf, tmp_path):
    q = qf.quorsys
    for call in (q.readrestart, q.writerestart, q.readcntl):
        with pytest.raises(OSError, match=str(tmp_path)):
            call(str(tmp_path))  # a directory
    with pytest.raises(OSError, match="nodir"):
        q.writerestart(str(tmp_path / "nodir" / "r.unf"))
    # A file that opens but cannot be read is an OSError too, not a value error.
    for call in (q.readrestart, q.readcntl):
        with pytest.raises(OSError, match="/proc/self/mem"):
            call("/proc/self/mem")


def test_write_error_raises_oserror_and_keeps_the_interpreter(qf, tmp_path):
    code = textwrap.dedent(f"""
        import resource, signal, quor_fort
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (100000, 100000))
        try:
            quor_fort.quorsys.writerestart({str(tmp_path / "big.unf")!r})
        except OSError as e:
            print("OSError:", e)
        print("still running")
    """)
    r = run_fresh(code)
    assert r.returncode == 0, r.stderr
    assert "OSError:" in r.stdout and "big.unf" in r.stdout and "still running" in r.stdout


def test_a_script_reads_changes_and_writes_the_blocks(qf, tmp_path):
    q = qf.quorsys
    make_restart(tmp_path / "restart.unf")
    (tmp_path / "FileCntl.txt").write_text("RestFile = restart.unf\n")
    cwd = os.getcwd()
    os.chdir(tmp_path)
    try:
        q.readcntl("FileCntl.txt")
        name = q.keylist("RESTFILE").decode()
        q.readrestart(name)
        qf.trmodeconblk.qdstr_mode[4, 20, 6] = 123.5
        q.writerestart("copy.unf")
        q.trmodeconequ[...] = 0
        q.readrestart("copy.unf")
    finally:
        os.chdir(cwd)
    assert q.trmodeconequ[4, 20, 6, 1] == np.float32(123.5)
    assert q.qmgtr[2, 9] == np.float32(7.5)


def test_the_example_scenario(qf, tmp_path):
    exe = os.environ.get("TRN_EXAMPLES", "")
    if not os.access(exe, os.X_OK):
        pytest.skip("trn_examples is not built")
    subprocess.run([exe, str(tmp_path)], check=True, capture_output=True, timeout=120)
    q = qf.quorsys
    q.readcntl(str(tmp_path / "FileCntl.txt"))
    assert q.keylist("scenname") == b"refbase"
    name = q.keylist("RestFile").decode()
    assert name == "restart.rlx"
    path = tmp_path / name
    original = path.read_bytes()
    q.readrestart(str(path))
    assert q.rlaba[0] == b"USA" and q.rlaba[16] == b"WLD"
    assert q.gdp_ppp.any()
    q.writerestart(str(tmp_path / "same.rlx"))
    assert (tmp_path / "same.rlx").read_bytes() == original
    qf.fmacblk.gdp_ppp[0, 0] = -1.0
    q.writerestart(str(path))
    q.gdp_ppp[0, 0] = 0.0
    q.readrestart(str(path))
    assert q.fmacequ[0, 0, 0] == -1.0
