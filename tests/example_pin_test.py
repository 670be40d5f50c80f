"""The comparer of the pinned example outputs: that the reference holds the
outputs exactly and that what moved is named right."""

import os
import struct
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))
import example_pin as pin  # noqa: E402

# A report in small: two series, two regions, years and values all distinct,
# in the report's own value forms (three decimals, one, a bare point).
REPORT = """\
s,d,Air - RPM,   1,USA,2010,     100.250
s,d,Air - RPM,   1,USA,2011,     101.500
s,d,Air - RPM,   2,CAN,2010,      20.125
s,d,Air - RPM,   2,CAN,2011,      21.000
s,d,Stock (million),   1,USA,2010,     7.5
s,d,Stock (million),   1,USA,2011,     7.6
s,d,Stock (million),   2,CAN,2010,      0.
"""


def records(text):
    lines, _ = pin.report_lines(text.encode("latin-1"))
    return [pin.split_line(x) for x in lines]


def describe(old, new):
    return "\n".join(pin.describe_records(pin.compare_records(records(old), records(new)), "r", 25))


def edit(text, i, old, new):
    lines = text.splitlines(keepends=True)
    assert old in lines[i]
    lines[i] = lines[i].replace(old, new)
    return "".join(lines)


def swap(text, i, j):
    lines = text.splitlines(keepends=True)
    lines[i], lines[j] = lines[j], lines[i]
    return "".join(lines)


def drop(text, i):
    lines = text.splitlines(keepends=True)
    del lines[i]
    return "".join(lines)


def insert(text, i, line):
    lines = text.splitlines(keepends=True)
    lines.insert(i, line + "\n")
    return "".join(lines)


@pytest.mark.parametrize("new, want", [
    (edit(REPORT, 3, "21.000", "21.250"),
     ['r: 1 of 7 records moved (1 series, 1 series by region); 0 records added, 0 removed',
      'first moved: "Air - RPM", region 2 CAN, 2011: 21.000 -> 21.250 (+0.250, +1.19 %)',
      'Air - RPM: 1 record, 1 region; largest at 2 CAN 2011: 21.000 -> 21.250 (+0.250, +1.19 %); first 2 CAN 2011']),
    # The first moved is the first in the file; the largest change is named apart.
    (edit(edit(REPORT, 5, "7.6", "7.7"), 4, "7.5", "6.5"),
     ['r: 2 of 7 records moved (1 series, 1 series by region)',
      'first moved: "Stock (million)", region 1 USA, 2010: 7.5 -> 6.5 (-1.0, -13.3 %)',
      'Stock (million): 2 records, 1 region; largest at 1 USA 2010: 7.5 -> 6.5']),
    (edit(REPORT, 6, "     0.", "    NaN"),
     ['first moved: "Stock (million)", region 2 CAN, 2010: 0. -> NaN']),
    (insert(REPORT, 6, "s,d,Stock (million),   1,USA,2012,     7.8"),
     ['0 of 7 records moved', '1 record added, 0 removed; 8 records now',
      'added: "Stock (million)", region 1 USA, 2012 = 7.8 (record 7)']),
    (drop(REPORT, 2),
     ['0 records added, 1 removed; 6 records now', 'removed: "Air - RPM", region 2 CAN, 2010 = 20.125 (record 3)']),
    (swap(REPORT, 1, 2),
     ['0 of 7 records moved',
      'order: record 3 ("Air - RPM", region 1 USA, 2011) now comes after record 2 ("Air - RPM", region 2 CAN, '
      '2010), which it preceded in the reference']),
    (REPORT.replace("Stock (million)", "Stock (millions)"),
     ['records of "Stock (million)" are now titled "Stock (millions)" (3 records, their values as before)',
      '0 records added, 0 removed']),
    (edit(REPORT, 1, "Air - RPM", "Air - RPMs"),
     ['records of "Air - RPM" are now titled "Air - RPMs" (1 record, their values as before)']),
    (REPORT.replace("s,d,", "s,e,"),
     ['scenario and date fields moved in 7 records, first "Air - RPM", region 1 USA, 2010: s,d -> s,e']),
], ids=["value", "two values", "not a number", "added", "removed", "reordered", "title", "title of one record",
        "date code"])
def test_report_moves_are_named(new, want):
    got = describe(REPORT, new)
    for w in want:
        assert w in got, got


def test_the_same_report_names_nothing():
    assert describe(REPORT, REPORT) == ""


@pytest.mark.parametrize("text", [
    REPORT,
    # Forms the report codec stores as they stand, a line of one field, a title
    # with a comma, a byte that is not ASCII, CRLF, no line end at the end.
    REPORT + "s,d,T, with comma,   3,MXC,2010,   -0.00\nheader line\ns,d,X,   1,USA,2010,     NaN\n"
             "s,d,X,   1,USA,2011,*****\ns,d,X,   1,USA,2012, 1.5E+03\ns,d,X,   1,USA,2013,   007.5\n"
             "s,d,X,   1,USA,02014,   12\ns,d,X\xe9,   1,USA,2015,   -3\r\ns,d,X,   1,USA,2016,   -12.000",
    "",
    "\n\n",
], ids=["report", "other forms", "empty", "empty lines"])
def test_the_report_reads_back_exactly(text):
    data = text.encode("latin-1")
    meta, sections = pin.encode_report(data, "r/")
    packed = pin.pack({"r": meta}, sections, preset=0)
    meta2, sections2 = pin.unpack(packed)
    decoded = pin.decode_report(meta2["r"], sections2, "r/")
    assert pin.join_report(decoded, meta2["r"]["tail"]) == data
    lines, _ = pin.report_lines(data)
    assert decoded == [pin.split_line(x) for x in lines]


# A restart file in small: an overlay (2 regions, 2001:2005) of which members
# hold years 2001:2003 as reals and two integers, the rest no member; then a
# label array of two 3-character texts.
LAYOUT = """\
array fakeequ 0 40 f32 1:2 2001:2005
array lab 40 6
member fakeblk a f32 0 6 0 1:2 2001:2003
member fakeblk b i32 24 2 0 1:2
member - lab text 40 2 3 1:2
"""


def restart(a, b, rest, lab):
    return struct.pack("<6f", *a) + struct.pack("<2i", *b) + struct.pack("<2f", *rest) + lab


BEFORE = restart([1.0, 2.0, 3.0, 4.0, 5.0, 6.0], [7, 8], [9.5, 10.5], b"abcdef")
AFTER = restart([1.0, 2.5, 3.0, 4.25, 5.0, 6.0], [7, 8], [9.5, 10.5], b"abcdef")  # the run writes a


def restart_moves(new, before=BEFORE):
    units = pin.parse_layout(LAYOUT)
    meta, sections = pin.encode_restart(AFTER, BEFORE, units, "x/")
    assert [u["stored"] for u in meta["units"]] == [True, False, False, False]
    moved, notes = pin.compare_restart(meta, sections, "x/", new, before, units)
    return "\n".join(pin.describe_restart(moved, notes, "restart", 25))


@pytest.mark.parametrize("new, before, want", [
    (restart([1.0, 2.5, 3.0, 4.5, 5.0, 6.0], [7, 8], [9.5, 10.5], b"abcdef"), BEFORE,
     ["restart: 1 element moved in 1 member", "first moved: fakeblk a(2,2002): 4.25 -> 4.5 (+0.25, +5.88 %)"]),
    (restart([1.0, 2.5, 3.0, 4.25, 5.0, 6.5], [7, 9], [9.5, 10.5], b"abcdef"), BEFORE,
     ["restart: 2 elements moved in 2 members", "first moved: fakeblk a(2,2003): 6 -> 6.5",
      "fakeblk b: 1 of 2 elements; largest at (2): 8 -> 9 (+1, +12.5 %); first (2)"]),
    # A member the run leaves as read: its old values are the input's.
    (restart([1.0, 2.5, 3.0, 4.25, 5.0, 6.0], [7, 8], [9.5, 10.75], b"abcdef"), BEFORE,
     ["first moved: fakeequ past its members(2,2005): 10.5 -> 10.75"]),
    (restart([1.0, 2.5, 3.0, 4.25, 5.0, 6.0], [7, 8], [9.5, 10.5], b"abcdxf"), BEFORE,
     ["first moved: lab(2): 'def' -> 'dxf'"]),
    # The input moved as well: only the digest is known.
    (restart([1.0, 2.5, 3.0, 4.25, 5.0, 6.0], [6, 8], [9.5, 10.5], b"abcdef"),
     restart([1.0, 2.0, 3.0, 4.0, 5.0, 6.0], [6, 8], [9.5, 10.5], b"abcdef"),
     ["1 member the run leaves as read moved with the input restart file (the reference holds their digests): "
      "fakeblk b"]),
    (restart([1.0, 2.5, 3.0, 4.25, 5.0, 6.0], [5, 8], [9.5, 10.5], b"abcdef"),
     restart([1.0, 2.0, 3.0, 4.0, 5.0, 6.0], [6, 8], [9.5, 10.5], b"abcdef"),
     ["fakeblk b: moved, and no longer as the input restart file has it"]),
    (AFTER + b"x", BEFORE, ["restart.rlx is 47 bytes, the reference's 46"]),
], ids=["written member", "two members", "past the members", "text", "input moved", "run writes it now", "size"])
def test_restart_moves_are_named(new, before, want):
    got = restart_moves(new, before)
    for w in want:
        assert w in got, got


def test_the_same_restart_file_names_nothing():
    assert restart_moves(AFTER) == ""


def test_a_moved_diagnostic_label_is_named():
    old = {"a": [3, "1" * 32, 1], "b": [2, "2" * 32, 4]}
    new = {"a": [3, "1" * 32, 1], "b": [3, "3" * 32, 4], "c": [1, "4" * 32, 7]}
    got = "\n".join(pin.describe_labels(old, new, "abnorm", 25))
    assert 'the records of 1 of 2 labels moved, 1 label added, 0 removed' in got
    assert '"b": 2 -> 3 records (from line 4)' in got and '"c": added, 1 record' in got
    new["b"] = [2, "3" * 32, 4]
    assert '"b": 2 records as before (from line 4)' in "\n".join(pin.describe_labels(old, new, "abnorm", 25))


# The whole comparison on a real run of the base scenario: a reference made
# from its outputs, then one value changed in the report, in the restart file
# and in the diagnostic records of a copy.
@pytest.fixture(scope="module")
def base_run():
    units = pin.read_layout(os.environ["TRN_LAYOUT"])
    outputs = pin.collect(os.environ["TRN_EXAMPLES"], os.environ["TRN_MODEL"], ("base",))
    return units, outputs, pin.build_reference(outputs, units, preset=0)


def test_one_changed_value_of_a_real_run_is_named(base_run):
    units, outputs, ref = base_run
    assert pin.compare(ref, outputs, units) == []
    run = dict(outputs["base"]["run"])
    lines = run["TR-Debug_norm.csv"].decode("latin-1").split("\n")
    k = next(i for i, x in enumerate(lines)
             if x.split(",")[2:4] == ["Total Motor Gas (MG) (tbtus)", "   3"] and x.split(",")[5] == "2030")
    old = lines[k].split(",")[6]
    lines[k] = lines[k][:-len(old)] + f"{float(old) + 0.25:12.3f}"
    run["TR-Debug_norm.csv"] = "\n".join(lines).encode("latin-1")
    u = next(u for u in units if u["name"] == "fconblk qmgtr")
    off = u["off"] + 4 * ((3 - 1) + 16 * (2030 - 2001))  # region 3, 2030
    data = bytearray(run["restart.rlx"])
    (x,) = struct.unpack_from("<f", data, off)
    struct.pack_into("<f", data, off, x * 2)
    run["restart.rlx"] = bytes(data)
    diag = dict(outputs["base"]["diagnostics"])
    diag["labels"] = dict(diag["labels"])
    label = next(iter(diag["labels"]))
    diag["labels"][label] = [diag["labels"][label][0], "0" * 32, diag["labels"][label][2]]
    got = "\n".join(pin.compare(ref, {"base": dict(outputs["base"], run=run, diagnostics=diag)}, units))
    n = len(lines) - 1
    assert f"base TR-Debug_norm.csv: 1 of {n:,} records moved (1 series, 1 series by region)" in got
    assert (f'first moved: "Total Motor Gas (MG) (tbtus)", region 3 MXC, 2030: {old.strip()} -> '
            f'{float(old) + 0.25:.3f} (+0.250, ') in got
    assert "base restart.rlx: 1 element moved in 1 member" in got
    assert (f"first moved: fconblk qmgtr(3,2030): {pin.float32_text(x)} -> {pin.float32_text(x * 2)} "
            f"(+{pin.float32_text(x)}, +100 %)") in got
    assert f'"{label}": ' in got and "labels moved" in got
    assert "base: the example's inputs are those of the reference" in got
    # The diagnostics run wrote what the run without diagnostics wrote: it is not named.
    assert "(diagnostics run)" not in got.replace("TR-Debug_abnorm.csv (diagnostics run)", "")
