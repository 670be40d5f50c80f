#!/usr/bin/python3
"""The outputs of the example scenarios, pinned against a reviewed reference.

    example_pin.py check  --reference FILE --examples BIN --model BIN --layout BIN
    example_pin.py update --reference FILE --examples BIN --model BIN --layout BIN

Both run every scenario twice, without and with the diagnostic records, in a
scratch directory. `check` compares every output with the reference and, where
one moved, names the first record or element that moved, old and new value,
and sums up what moved; it exits 1 then. `update` prints the same account of
what moved (complete, every series) and writes the new reference.

The reference is one file, an xz stream of named sections (the two scenarios
compressed together, so what the scenarios share is stored once):

- the report, exact: its key table (record up to the year), the key and year
  of each record and the value texts as whole numbers of their last decimal
  (second differences along each series), with their widths; texts of another
  form are stored as they stand;
- the restart file: a digest of every member (and of the overlay elements past
  the last member), with the values of each member the run writes (one that
  differs from the input restart file), exact;
- the console output, AllOut.txt, tranair.txt, airage.csv and the diagnostics
  file of the run without diagnostics, as they stand; of the run with them,
  the console and AllOut.txt as they stand and the diagnostic records as a
  count and digest per record label;
- digests of the inputs the example generator wrote, to tell on a difference
  whether the inputs moved too.

The layout of the restart file comes from the program's own tables (the
restart_layout tool), never from a copy here.
"""

import argparse
import difflib
import functools
import hashlib
import json
import lzma
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from decimal import Decimal, InvalidOperation

SCENARIOS = ("base", "trucks")
MAGIC = b"trn example reference 1\n"
INPUTS = ("FileCntl.txt", "restart.rlx", "trninput.xml", "trnair.xml")
# Text outputs kept as they stand: of the run without diagnostics, of the run with them.
TEXTS = ("console", "stderr", "AllOut.txt", "tranair.txt", "airage.csv", "TR-Debug_abnorm.csv")
DIAG_TEXTS = ("console", "stderr", "AllOut.txt")
# Outputs the diagnostics switch must leave as they are.
SAME_IN_BOTH = ("TR-Debug_norm.csv", "restart.rlx", "tranair.txt", "airage.csv")
REGENERATE = "scripts/pin-examples"
DIFF_LINES = 40  # of a text output's differences shown


def count(n, word):
    return f"{n:,} {word}" + ("" if n == 1 else "s")


def sha(data):
    return hashlib.sha256(data).hexdigest() if data is not None else None


def digest16(data):
    return hashlib.blake2b(data, digest_size=16).hexdigest()


# ---------------------------------------------------------------------------
# The container: named sections, the first a JSON header, all in one xz stream.

def pack(meta, sections, preset=9 | lzma.PRESET_EXTREME):
    body = bytearray()
    items = [("meta", json.dumps(meta, sort_keys=True, separators=(",", ":")).encode())]
    items += sorted(sections.items())
    for name, data in items:
        n = name.encode()
        body += struct.pack("<H", len(n)) + n + struct.pack("<Q", len(data)) + data
    return MAGIC + lzma.compress(bytes(body), format=lzma.FORMAT_XZ, preset=preset)


def unpack(blob):
    if not blob.startswith(MAGIC):
        raise ValueError("not a reference of the example outputs (or of another format)")
    body = lzma.decompress(blob[len(MAGIC):])
    sections, pos = {}, 0
    while pos < len(body):
        (n,) = struct.unpack_from("<H", body, pos)
        name = body[pos + 2:pos + 2 + n].decode()
        pos += 2 + n
        (size,) = struct.unpack_from("<Q", body, pos)
        sections[name] = body[pos + 8:pos + 8 + size]
        pos += 8 + size
    return json.loads(sections.pop("meta")), sections


def put_varint(out, n):
    n = (n << 1) if n >= 0 else ((-n) << 1) - 1  # zigzag
    while n >= 0x80:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    out.append(n)


def varints(data):
    n = shift = 0
    for b in data:
        n |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            yield (n >> 1) if not n & 1 else -((n + 1) >> 1)
            n = shift = 0


# ---------------------------------------------------------------------------
# The report. A record is its key (scenario, date code, title, region number
# and label: everything before the year), the year text and the value text.

NUMBER = re.compile(r" *(-?)([0-9]+)(\.([0-9]*))?")
YEAR = re.compile(r"-?[1-9][0-9]*|0")


def split_line(line):
    """(key, year, value); a line with fewer than three fields is a key alone."""
    f = line.rsplit(",", 2)
    return (line, None, None) if len(f) < 3 else (f[0], f[1], f[2])


def join_value(mantissa, width, point):
    """The text of mantissa / 10**(point - 1), point 0 for one without a decimal point."""
    decimals = max(point - 1, 0)
    digits = str(abs(mantissa)).rjust(decimals + 1, "0")
    text = digits[:len(digits) - decimals] + ("." if point else "") + digits[len(digits) - decimals:]
    return ("-" + text if mantissa < 0 else text).rjust(width)


def split_value(text):
    """(mantissa, width, point) of a fixed-point text that join_value gives back, else None."""
    m = NUMBER.fullmatch(text)
    if not m or len(text) > 255:
        return None
    sign, whole, point, frac = m.groups()
    frac = frac or ""
    mantissa = int(whole + frac) * (-1 if sign else 1)
    shape = (len(text), len(frac) + 1 if point else 0)
    if shape[1] > 255 or join_value(mantissa, *shape) != text:
        return None
    return (mantissa,) + shape


def report_lines(data):
    lines = data.decode("latin-1").split("\n")
    tail = lines.pop()  # "" when the file ends with a line end
    return lines, tail


def encode_report(data, prefix):
    lines, tail = report_lines(data)
    keys, kidx, years, shapes, escapes = {}, bytearray(), bytearray(), bytearray(), []
    last_year, series = {}, {}
    for line in lines:
        key, year, value = split_line(line)
        k = keys.setdefault(("L" if year is None else "R") + key, len(keys))
        put_varint(kidx, k)
        if year is None:
            continue
        if YEAR.fullmatch(year):
            y = int(year)
            put_varint(years, 2 * (y - last_year.get(k, 0)))
            last_year[k] = y
        else:
            put_varint(years, 1)
            escapes.append(year)
        v = split_value(value)
        if v is None:
            shapes += b"\0\0"
            escapes.append(value)
        else:
            shapes += bytes((v[1], v[2]))
            series.setdefault(k, []).append(v[0])
    mantissas = bytearray()
    for k in sorted(series):
        a = b = 0  # the last two values: each is stored as its second difference
        for m in series[k]:
            put_varint(mantissas, m - 2 * a + b)
            a, b = m, a
    sections = {f"{prefix}keys": "\n".join(keys).encode("latin-1"), f"{prefix}kidx": bytes(kidx),
                f"{prefix}years": bytes(years), f"{prefix}shapes": bytes(shapes),
                f"{prefix}mantissas": bytes(mantissas), f"{prefix}escapes": "\n".join(escapes).encode("latin-1")}
    meta = {"sha256": sha(data), "records": len(lines), "tail": tail, "escapes": len(escapes)}
    return meta, sections


def decode_report(meta, sections, prefix):
    """The records [(key, year, value)]; join_report gives the file's bytes."""
    keys = sections[f"{prefix}keys"].decode("latin-1").split("\n")
    kidx = list(varints(sections[f"{prefix}kidx"]))
    years = varints(sections[f"{prefix}years"])
    shapes = sections[f"{prefix}shapes"]
    escapes = iter(sections[f"{prefix}escapes"].decode("latin-1").split("\n")) if meta["escapes"] else iter(())
    # The value texts come per key, in key order: count each key's numbers first.
    numeric, pos = {}, 0
    for k in kidx:
        if keys[k][0] == "R":
            if shapes[pos]:
                numeric[k] = numeric.get(k, 0) + 1
            pos += 2
    mant = varints(sections[f"{prefix}mantissas"])
    values = {}
    for k in sorted(numeric):
        a = b = 0
        out = []
        for _ in range(numeric[k]):
            m = next(mant) + 2 * a - b
            out.append(m)
            a, b = m, a
        values[k] = iter(out)
    records, last_year, pos = [], {}, 0
    for k in kidx:
        key = keys[k][1:]
        if keys[k][0] == "L":
            records.append((key, None, None))
            continue
        d = next(years)
        if d & 1:
            year = next(escapes)
        else:
            last_year[k] = last_year.get(k, 0) + d // 2
            year = str(last_year[k])
        width, point = shapes[pos], shapes[pos + 1]
        pos += 2
        value = join_value(next(values[k]), width, point) if width else next(escapes)
        records.append((key, year, value))
    return records


def join_report(records, tail):
    lines = [key if year is None else f"{key},{year},{value}" for key, year, value in records]
    return ("\n".join(lines) + ("\n" if lines else "") + tail).encode("latin-1")


# ---------------------------------------------------------------------------
# Comparing two reports. A record is known by its series (title), region
# number and label, year and how many such records came before it.

@functools.lru_cache(maxsize=None)
def key_fields(key):
    """(head, title, region, label): head the scenario and date code fields."""
    f = key.split(",")
    if len(f) < 5:
        return "", key, "", ""
    return ",".join(f[:2]), ",".join(f[2:-2]), f[-2].strip(), f[-1]


def identities(records):
    seen, out = {}, []
    for key, year, value in records:
        head, title, region, label = key_fields(key)
        base = (title, region, label, year)
        n = seen.get(base, 0)
        seen[base] = n + 1
        out.append((base + (n,), head, value))
    return out


def number(text):
    """The finite number a value text holds, else None."""
    try:
        d = Decimal(text.strip())
    except (InvalidOperation, AttributeError):
        return None
    return d if d.is_finite() else None


def change_text(old, new, old_text=None, new_text=None):
    """'OLD -> NEW (+DIFF, +REL %)'; texts as the file holds them."""
    s = f"{old_text if old_text is not None else old} -> {new_text if new_text is not None else new}"
    if isinstance(old, (int, float, Decimal)) and isinstance(new, (int, float, Decimal)):
        try:
            d = new - old
            rel = f", {float(d) / abs(float(old)) * 100:+.3g} %" if old else ""
            if isinstance(d, float):  # of two single-precision values: shown at their precision
                d = ("-" if d < 0 else "+") + float32_text(abs(d))
            s += f" ({d:+}{rel})" if not isinstance(d, str) else f" ({d}{rel})"
        except (ArithmeticError, ValueError, OverflowError):
            pass
    return s


def where(ident):
    title, region, label, year = ident[:4]
    if year is None:
        return f'line "{title}"'
    return f'"{title}", region {region} {label}, {year}'


def compare_records(old, new):
    """What moved from the old records to the new: a dict of lists."""
    if len(old) == len(new) and all(o[:2] == n[:2] for o, n in zip(old, new)):
        # The same records in the same order: only values moved.
        moved = []
        for j, (o, n) in enumerate(zip(old, new)):
            if o[2] != n[2]:
                _, title, region, label = key_fields(n[0])
                moved.append((j, (title, region, label, n[1]), o[2], n[2]))
        return {"moved": moved, "heads": [], "removed": [], "added": [], "retitled": [], "order": None,
                "records": (len(old), len(new))}
    a, b = identities(old), identities(new)
    pos_a = {ident: i for i, (ident, _, _) in enumerate(a)}
    pos_b = {ident: i for i, (ident, _, _) in enumerate(b)}
    moved, heads = [], []
    for j, (ident, head, value) in enumerate(b):
        i = pos_a.get(ident)
        if i is None:
            continue
        if a[i][2] != value:
            moved.append((j, ident, a[i][2], value))
        if a[i][1] != head:
            heads.append((j, ident, a[i][1], head))
    removed = [(i, ident, value) for i, (ident, _, value) in enumerate(a) if ident not in pos_b]
    added = [(j, ident, value) for j, (ident, _, value) in enumerate(b) if ident not in pos_a]
    # A series whose title changed and nothing else: removed and added with the same records.
    retitled = []
    gone, new_series = {}, {}
    for _, ident, value in removed:
        gone.setdefault(ident[0], []).append((ident[1:], value))
    for _, ident, value in added:
        new_series.setdefault(ident[0], []).append((ident[1:], value))
    for t_old, recs in list(gone.items()):
        for t_new, recs_new in new_series.items():
            if recs_new == recs:
                retitled.append((t_old, t_new, len(recs)))
                del new_series[t_new]
                del gone[t_old]
                break
    renamed = {t for t, _, _ in retitled} | {t for _, t, _ in retitled}
    removed = [r for r in removed if r[1][0] not in renamed]
    added = [r for r in added if r[1][0] not in renamed]
    # The order of the records both have: the first one out of its place.
    order = None
    last = (-1, None, None)
    for j, (ident, _, _) in enumerate(b):
        i = pos_a.get(ident)
        if i is None:
            continue
        if i < last[0]:
            order = (j, ident, last[2], last[1])
            break
        last = (i, ident, j)
    return {"moved": moved, "heads": heads, "removed": removed, "added": added,
            "retitled": retitled, "order": order, "records": (len(a), len(b))}


def describe_records(diff, name, limit):
    """Lines naming what moved; empty when nothing did."""
    moved, out = diff["moved"], []
    if not (moved or diff["heads"] or diff["removed"] or diff["added"] or diff["retitled"] or diff["order"]):
        return out
    n_old, n_new = diff["records"]
    series = {}
    for j, ident, old, new in moved:
        s = series.setdefault(ident[0], {"n": 0, "regions": set(), "first": (ident, old, new), "big": None})
        s["n"] += 1
        s["regions"].add(ident[1])
        o, w = number(old), number(new)
        if o is not None and w is not None and (s["big"] is None or abs(w - o) > s["big"][0]):
            s["big"] = (abs(w - o), ident, old, new)
    regions = {(ident[0], ident[1]) for _, ident, _, _ in moved}
    out.append(f"{name}: {len(moved):,} of {n_old:,} records moved ({len(series):,} series, "
               f"{len(regions):,} series by region); {count(len(diff['added']), 'record')} added, "
               f"{len(diff['removed']):,} removed"
               + (f"; {n_new:,} records now" if n_new != n_old else ""))
    if moved:
        _, ident, old, new = moved[0]
        out.append(f"  first moved: {where(ident)}: {change_text(number(old), number(new), old.strip(), new.strip())}")
    for _, ident, old, new in diff["heads"][:1]:
        out.append(f"  scenario and date fields moved in {len(diff['heads']):,} records, first {where(ident)}: "
                   f"{old} -> {new}")
    for t_old, t_new, n in diff["retitled"][:limit]:
        out.append(f'  records of "{t_old}" are now titled "{t_new}" ({count(n, "record")}, their values as before)')
    for kind, recs in (("added", diff["added"]), ("removed", diff["removed"])):
        for i, ident, value in recs[:limit]:
            out.append(f"  {kind}: {where(ident)} = {value.strip() if value else ''} (record {i + 1:,})")
        if len(recs) > limit:
            out.append(f"  ... and {len(recs) - limit:,} more records {kind}")
    if diff["order"]:
        j, ident, k, before = diff["order"]
        out.append(f"  order: record {j + 1:,} ({where(ident)}) now comes after record {k + 1:,} "
                   f"({where(before)}), which it preceded in the reference")
    if series:
        out.append("  by series: records moved, regions, largest change, first moved")
        for title, s in list(series.items())[:limit]:
            ident, old, new = s["first"]
            big = ""
            if s["big"] is not None:
                _, bi, bo, bn = s["big"]
                big = (f"; largest at {bi[1]} {bi[2]} {bi[3]}: "
                       f"{change_text(number(bo), number(bn), bo.strip(), bn.strip())}")
            out.append(f"    {title}: {count(s['n'], 'record')}, {count(len(s['regions']), 'region')}{big}; "
                       f"first {ident[1]} {ident[2]} {ident[3]}")
        if len(series) > limit:
            out.append(f"    ... and {len(series) - limit:,} more series")
    return out


# ---------------------------------------------------------------------------
# The restart file: units are the members, in file order, and the overlay
# elements past a block's last member.

def read_layout(tool):
    return parse_layout(subprocess.run([tool], check=True, capture_output=True, text=True).stdout)


def parse_layout(text):
    """The units in file order, from the restart_layout tool's lines."""
    arrays, units = [], []
    for line in text.splitlines():
        f = line.split()
        if f[0] == "array":
            arrays.append(f)
        else:
            _, block, name, typ, off, n, tlen, *dims = f
            units.append({"name": name if block == "-" else f"{block} {name}", "type": typ, "off": int(off),
                          "count": int(n), "tlen": int(tlen), "dims": dims, "first": 0})
    covered = sorted((u["off"], u["off"] + u["count"] * esize(u)) for u in units)
    for _, name, off, size, *rest in arrays:
        off, end = int(off), int(off) + int(size)
        pos = off
        for a, b in covered + [(end, end)]:
            if b <= off or a > end:
                continue
            if a > pos and rest:  # overlay elements no member holds
                units.append({"name": f"{name} past its members", "type": rest[0], "off": pos,
                              "count": (a - pos) // 4, "tlen": 0, "dims": rest[1:], "first": (pos - off) // 4})
            pos = max(pos, b)
    units.sort(key=lambda u: u["off"])
    return units


def esize(u):
    return u["tlen"] if u["type"] == "text" else 4


def unit_bytes(data, u):
    return data[u["off"]:u["off"] + u["count"] * esize(u)]


def stride(u):
    if len(u["dims"]) < 2:
        return 1
    lo, hi = map(int, u["dims"][0].split(":"))
    return hi - lo + 1


def delta(raw, s, undo=False):
    """Each 32-bit element less the one s before it (or the reverse)."""
    a = list(struct.unpack(f"<{len(raw) // 4}I", raw))
    rng = range(s, len(a)) if undo else range(len(a) - 1, s - 1, -1)
    for i in rng:
        a[i] = (a[i] + a[i - s]) & 0xFFFFFFFF if undo else (a[i] - a[i - s]) & 0xFFFFFFFF
    return struct.pack(f"<{len(a)}I", *a)


def shuffle(raw, undo=False):
    n = len(raw) // 4
    if not undo:
        return b"".join(raw[i::4] for i in range(4))
    out = bytearray(len(raw))
    for i in range(4):
        out[i::4] = raw[i * n:(i + 1) * n]
    return bytes(out)


def encode_restart(data, before, units, prefix):
    nums, texts, table = [], [], []
    for u in units:
        raw = unit_bytes(data, u)
        stored = before is None or raw != unit_bytes(before, u)
        if stored:
            (texts if u["type"] == "text" else nums).append(raw if u["type"] == "text" else delta(raw, stride(u)))
        table.append(dict(u, digest=digest16(raw), stored=stored))
    meta = {"sha256": sha(data), "size": len(data), "units": table}
    return meta, {f"{prefix}values": shuffle(b"".join(nums)), f"{prefix}texts": b"".join(texts)}


def stored_values(meta, sections, prefix):
    """The bytes of every unit whose values the reference holds, by name."""
    nums = shuffle(sections[f"{prefix}values"], undo=True)
    texts = sections[f"{prefix}texts"]
    out, pn, pt = {}, 0, 0
    for u in meta["units"]:
        if not u["stored"]:
            continue
        n = u["count"] * esize(u)
        if u["type"] == "text":
            out[u["name"]] = texts[pt:pt + n]
            pt += n
        else:
            out[u["name"]] = delta(nums[pn:pn + n], stride(u), undo=True)
            pn += n
    return out


def element(raw, u, i):
    e = raw[i * esize(u):(i + 1) * esize(u)]
    if u["type"] == "text":
        return e.decode("latin-1")
    if u["type"] == "i32":
        return struct.unpack("<i", e)[0]
    return struct.unpack("<f", e)[0]


def float32_text(x):
    """The shortest text that reads back as the same single-precision value."""
    if x != x or x in (float("inf"), float("-inf")):
        return str(x)
    for p in range(6, 10):
        t = f"{x:.{p}g}"
        if struct.pack("<f", float(t)) == struct.pack("<f", x):
            return t
    return repr(x)


def index_text(u, i):
    k = u["first"] + i
    idx = []
    for d in u["dims"]:
        lo, hi = map(int, d.split(":"))
        idx.append(str(lo + k % (hi - lo + 1)))
        k //= hi - lo + 1
    return f"({','.join(idx)})" if idx else ""


def value_pair(u, old, new):
    if u["type"] == "f32":
        return change_text(old, new, float32_text(old), float32_text(new))
    if u["type"] == "i32":
        return change_text(old, new)
    return f"{old!r} -> {new!r}"


def compare_restart(meta, sections, prefix, data, before, units):
    """What moved: [(unit, [(element, old, new)])] per unit that moved, and notes."""
    ref_units = {u["name"]: u for u in meta["units"]}
    new_units = {u["name"]: u for u in units}
    values = None
    moved, notes, with_input = [], [], []
    if data is None:
        return moved, ["restart.rlx was not written"]
    if len(data) != meta["size"]:
        notes.append(f"restart.rlx is {len(data):,} bytes, the reference's {meta['size']:,}")
    for name in new_units.keys() - ref_units.keys():
        notes.append(f"{name}: new in the layout")
    for u in meta["units"]:
        v = new_units.get(u["name"])
        if v is None:
            notes.append(f"{u['name']}: no longer in the layout")
            continue
        if any(u[k] != v[k] for k in ("type", "count", "tlen", "dims", "first")):
            notes.append(f"{u['name']}: its shape in the layout changed")
            continue
        raw = unit_bytes(data, v)
        if len(raw) < u["count"] * esize(u):
            notes.append(f"{u['name']}: not in the file in full")
            continue
        if digest16(raw) == u["digest"]:
            continue
        if u["stored"]:
            if values is None:
                values = stored_values(meta, sections, prefix)
            old = values[u["name"]]
        elif before is not None and digest16(unit_bytes(before, v)) == u["digest"]:
            old = unit_bytes(before, v)  # the run used to leave it as read
        elif before is not None and unit_bytes(before, v) == raw:
            with_input.append(u["name"])  # the run still leaves it as read: the generator moved it
            continue
        else:
            notes.append(f"{u['name']}: moved, and no longer as the input restart file has it; the reference "
                         "holds only its digest (the run left it as read), and the input moved here too")
            continue
        n = esize(u)
        diffs = [(i, element(old, u, i), element(raw, u, i)) for i in range(u["count"])
                 if old[i * n:(i + 1) * n] != raw[i * n:(i + 1) * n]]
        moved.append((u, diffs))
    if with_input:
        notes.append(f"{count(len(with_input), 'member')} the run leaves as read moved with the input restart file "
                     f"(the reference holds their digests): {', '.join(with_input)}")
    if not moved and not notes and sha(data) != meta["sha256"]:
        notes.append("restart.rlx: bytes past the layout moved")
    return moved, notes


def describe_restart(moved, notes, name, limit):
    out = []
    if not moved and not notes:
        return out
    n = sum(len(d) for _, d in moved)
    out.append(f"{name}: {count(n, 'element')} moved in {count(len(moved), 'member')}"
               + (f"; {count(len(notes), 'note')}" if notes else ""))
    if moved:
        u, d = moved[0]
        i, old, new = d[0]
        out.append(f"  first moved: {u['name']}{index_text(u, i)}: {value_pair(u, old, new)}")
        out.append("  by member: elements moved, largest change, first moved")
        for u, d in moved[:limit]:
            big = ""
            if u["type"] != "text":
                def size(e):
                    try:
                        return abs(e[2] - e[1])
                    except (ArithmeticError, TypeError):
                        return 0.0
                finite = [e for e in d if size(e) == size(e)]
                if finite:
                    b = max(finite, key=size)
                    big = f"; largest at {index_text(u, b[0])}: {value_pair(u, b[1], b[2])}"
            out.append(f"    {u['name']}: {len(d):,} of {u['count']:,} elements{big}; first {index_text(u, d[0][0])}")
        if len(moved) > limit:
            out.append(f"    ... and {len(moved) - limit} more members")
    for note in notes[:limit]:
        out.append(f"  {note}")
    if len(notes) > limit:
        out.append(f"  ... and {len(notes) - limit} more notes")
    return out


# ---------------------------------------------------------------------------
# Text outputs and the diagnostic records.

def describe_text(old, new, name):
    if old == new:
        return []
    if new is None:
        return [f"{name}: not written"]
    if old is None:
        return [f"{name}: written, and the reference has none"]
    a = old.decode("latin-1").splitlines(keepends=True)
    b = new.decode("latin-1").splitlines(keepends=True)
    diff = [line.rstrip("\n") for line in difflib.unified_diff(a, b, "reference", "now", n=0, lineterm="\n")]
    changed = sum(1 for line in diff[2:] if line[:1] in "+-")
    out = [f"{name}: {changed:,} lines differ ({len(a):,} lines before, {len(b):,} now)"]
    show = diff[2:2 + DIFF_LINES]
    out += [f"  {line}" for line in show]
    if len(show) < len(diff) - 2:
        out.append("  ...")
    return out


def label_digests(path):
    """Per record label (the first word of the record): [count, digest, first line]."""
    out, hashes = {}, {}
    with open(path, "rb") as f:
        for n, line in enumerate(f, 1):
            word = line.split(None, 1)[0].split(b",")[0].decode("latin-1") if line.strip() else ""
            if word not in out:
                out[word] = [0, None, n]
                hashes[word] = hashlib.blake2b(digest_size=16)
            out[word][0] += 1
            hashes[word].update(line)
    for word, h in hashes.items():
        out[word][1] = h.hexdigest()
    return out


def describe_labels(old, new, name, limit):
    if old == new:
        return []
    if new is None:
        return [f"{name}: not written"]
    moved = [w for w in new if w in old and new[w] != old[w]]
    added = [w for w in new if w not in old]
    removed = [w for w in old if w not in new]
    # The reference keeps a digest per label: the labels moved, in file order.
    moved.sort(key=lambda w: new[w][2])
    out = [f"{name}: the records of {len(moved)} of {len(old)} labels moved, {count(len(added), 'label')} added, "
           f"{len(removed)} removed (the reference holds a count and digest per label)"]
    lines = [f'  "{w}": ' + (f"{count(new[w][0], 'record')} as before" if old[w][0] == new[w][0] else
                              f"{old[w][0]:,} -> {count(new[w][0], 'record')}")
             + f" (from line {new[w][2]:,})" for w in moved]
    lines += [f'  "{w}": added, {count(new[w][0], "record")}' for w in added]
    lines += [f'  "{w}": removed, {count(old[w][0], "record")}' for w in removed]
    out += lines[:limit]
    if len(lines) > limit:
        out.append(f"  ... and {len(lines) - limit} more labels")
    return out


# ---------------------------------------------------------------------------
# Running the scenarios.

def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def run_model(model, d, diagnostics):
    p = subprocess.run([model], cwd=d, capture_output=True)
    out = {"status": p.returncode, "console": p.stdout, "stderr": p.stderr}
    for name in SAME_IN_BOTH + ("AllOut.txt",):
        out[name] = read(os.path.join(d, name))
    abnorm = os.path.join(d, "TR-Debug_abnorm.csv")
    if diagnostics:
        out["labels"] = label_digests(abnorm) if os.path.exists(abnorm) else None
    else:
        out["TR-Debug_abnorm.csv"] = read(abnorm)
    shutil.rmtree(d)
    return out


def run_scenario(examples, model, scenario, work):
    """The example's inputs and the outputs of both runs."""
    d = os.path.join(work, scenario)
    subprocess.run([examples, d, scenario], check=True, stdout=subprocess.DEVNULL)
    inputs = {name: read(os.path.join(d, name)) for name in INPUTS}
    dd = d + "-diagnostics"
    os.mkdir(dd)
    for name in INPUTS:
        shutil.copyfile(os.path.join(d, name), os.path.join(dd, name))
    cntl = os.path.join(dd, "FileCntl.txt")
    with open(cntl, "rb") as f:
        text = f.read()
    text, n = re.subn(rb"(?m)^TranAbnormDebug *=.*$", b"TranAbnormDebug = 1", text)
    if n != 1:
        raise SystemExit(f"{scenario}: FileCntl.txt of the example has no TranAbnormDebug line")
    with open(cntl, "wb") as f:
        f.write(text)
    return {"inputs": inputs, "run": run_model(model, d, False), "diagnostics": run_model(model, dd, True)}


def collect(examples, model, scenarios=SCENARIOS):
    examples, model = os.path.abspath(examples), os.path.abspath(model)  # the runs change directory
    with tempfile.TemporaryDirectory(prefix="trn-pin.") as work:
        return {s: run_scenario(examples, model, s, work) for s in scenarios}


# ---------------------------------------------------------------------------
# The reference of a set of outputs, and the comparison with one.

def build_reference(outputs, units, **pack_options):
    meta, sections = {"scenarios": {}}, {}
    for s, o in outputs.items():
        run, diag = o["run"], o["diagnostics"]
        if run["TR-Debug_norm.csv"] is None or run["restart.rlx"] is None:
            raise SystemExit(f"{s}: the run wrote no report or restart file (status {run['status']}); nothing to pin")
        rep_meta, rep_sec = encode_report(run["TR-Debug_norm.csv"], f"{s}/report/")
        if join_report(decode_report(rep_meta, rep_sec, f"{s}/report/"), rep_meta["tail"]) != run["TR-Debug_norm.csv"]:
            raise SystemExit(f"{s}: the report does not read back as it stands")  # a fault of this script
        rst_meta, rst_sec = encode_restart(run["restart.rlx"], o["inputs"]["restart.rlx"], units, f"{s}/restart/")
        sections.update(rep_sec)
        sections.update(rst_sec)
        for t in TEXTS:
            if run[t] is not None:
                sections[f"{s}/run/{t}"] = run[t]
        for t in DIAG_TEXTS:
            if diag[t] is not None:
                sections[f"{s}/diagnostics/{t}"] = diag[t]
        meta["scenarios"][s] = {
            "inputs": {k: sha(v) for k, v in o["inputs"].items()},
            "report": rep_meta, "restart": rst_meta,
            "status": run["status"], "diagnostics status": diag["status"], "labels": diag["labels"],
        }
    return pack(meta, sections, **pack_options)


def compare(reference, outputs, units, limit=25):
    """Lines naming everything that moved; empty when nothing did."""
    meta, sections = unpack(reference)
    out = []
    for s in meta["scenarios"]:
        if s not in outputs:
            out.append(f"{s}: not run")
    for s, o in outputs.items():
        ref = meta["scenarios"].get(s)
        if ref is None:
            out.append(f"{s}: the reference has no such scenario")
            continue
        lines = describe_run(ref, sections, s, o, units, limit)
        if lines:
            moved_inputs = [k for k, v in o["inputs"].items() if sha(v) != ref["inputs"].get(k)]
            lines.append(f"{s}: the example's inputs "
                         + (f"moved too: {', '.join(moved_inputs)}" if moved_inputs else "are those of the reference"))
        out += lines
    return out


def describe_run(ref, sections, s, o, units, limit):
    run, diag, out = o["run"], o["diagnostics"], []
    for name, status in (("run", run["status"]), ("diagnostics run", diag["status"])):
        want = ref["status" if name == "run" else "diagnostics status"]
        if status != want:
            out.append(f"{s} {name}: trnmodel ended with status {status}, the reference's {want}")
    for label, r in (("", run), (" (diagnostics run)", diag)):
        if label and all(sha(diag[t]) == sha(run[t]) for t in ("TR-Debug_norm.csv", "restart.rlx")):
            break  # the diagnostics switch left them as they are: described once
        out += report_lines_moved(ref, sections, s, r["TR-Debug_norm.csv"], f"{s} TR-Debug_norm.csv{label}", limit)
        if sha(r["restart.rlx"]) != ref["restart"]["sha256"]:
            moved, notes = compare_restart(ref["restart"], sections, f"{s}/restart/", r["restart.rlx"],
                                           o["inputs"]["restart.rlx"], units)
            out += describe_restart(moved, notes, f"{s} restart.rlx{label}", limit)
    out += describe_labels(ref["labels"], diag["labels"], f"{s} TR-Debug_abnorm.csv (diagnostics run)", limit)
    for t in TEXTS:
        out += describe_text(sections.get(f"{s}/run/{t}"), run[t], f"{s} {t}")
    for t in DIAG_TEXTS:
        out += describe_text(sections.get(f"{s}/diagnostics/{t}"), diag[t], f"{s} {t} (diagnostics run)")
    for t in ("tranair.txt", "airage.csv"):
        if sha(diag[t]) != sha(run[t]):
            out += describe_text(sections.get(f"{s}/run/{t}"), diag[t], f"{s} {t} (diagnostics run)")
    return out


def report_lines_moved(ref, sections, s, data, name, limit):
    if sha(data) == ref["report"]["sha256"]:
        return []
    if data is None:
        return [f"{name}: not written"]
    records = decode_report(ref["report"], sections, f"{s}/report/")
    lines, tail = report_lines(data)
    out = describe_records(compare_records(records, [split_line(x) for x in lines]), name, limit)
    if tail != ref["report"]["tail"]:
        out.append(f"{name}: its end moved: {ref['report']['tail']!r} after the last line end, now {tail!r}")
    return out or [f"{name}: its bytes moved"]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("mode", choices=("check", "update"))
    ap.add_argument("--reference", required=True)
    ap.add_argument("--examples", required=True, help="the example generator trn_examples")
    ap.add_argument("--model", required=True, help="trnmodel")
    ap.add_argument("--layout", required=True, help="the restart_layout tool")
    args = ap.parse_args(argv)
    units = read_layout(args.layout)
    outputs = collect(args.examples, args.model)
    old = read(args.reference)
    if args.mode == "check":
        if old is None:
            print(f"no reference {args.reference}: make one with {REGENERATE}")
            return 1
        lines = compare(old, outputs, units)
        if not lines:
            print(f"the outputs of {', '.join(outputs)} are those of the reference")
            return 0
        print("\n".join(lines))
        print(f"\nThe outputs above moved from the reviewed reference {os.path.basename(args.reference)}. If the "
              f"change is intended, run {REGENERATE}, read what it says moved, and commit the new reference with "
              "the change.")
        return 1
    new = build_reference(outputs, units)
    if old == new:
        print(f"nothing moved: {args.reference} stays as it is")
        return 0
    if old is None:
        print(f"no reference yet: {args.reference} written")
    else:
        try:
            lines = compare(old, outputs, units, limit=10**9)
        except ValueError as e:
            lines = [f"the old reference cannot be read ({e}): nothing to compare with"]
        print("\n".join(lines) if lines else
              "no output moved (only the digests of the inputs or the way the reference is stored did)")
    tmp = args.reference + ".new"
    with open(tmp, "wb") as f:
        f.write(new)
    os.replace(tmp, args.reference)
    print(f"{args.reference}: {len(new):,} bytes; review what moved above, then commit it with the change")
    return 0


if __name__ == "__main__":
    sys.exit(main())
