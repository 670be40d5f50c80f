#!/usr/bin/env python3
"""Seed corpora of the fuzz targets, cut from the example scenario's files:
seeds.py EXAMPLE_DIR CORPUS_DIR. Small slices only: the fuzzer grows them."""
import os
import re
import struct
import sys

ex, out = sys.argv[1], sys.argv[2]
SHEETS = ["Pass_LDV", "Pass_2WBusRail", "FR_TrkRlWtr", "FR_Marine", "Stock", "Sales",
          "Mileage", "FuelEconomy", "FuelEconomyNew", "FR_TruckNew", "FR_TruckTons",
          "FR_TruckEcon", "S", "Air"]


def put(target, name, data):
    d = os.path.join(out, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "seed_" + name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


book = open(os.path.join(ex, "trninput.xml"), encoding="latin-1").read().split("\n")
head_end = next(i for i, l in enumerate(book) if "<Names>" in l) + 1
names_end = next(i for i, l in enumerate(book) if "</Names>" in l)
starts = {m.group(1): i for i, l in enumerate(book) if (m := re.search(r'<Worksheet ss:Name="([^"]*)"', l))}


def sheet_slice(sheet, rows):
    """The worksheet's start tag and its first rows, then the closing tags."""
    i = starts[sheet]
    lines, n = [], 0
    while n < rows and i < len(book) and "</Worksheet>" not in book[i]:
        lines.append(book[i])
        n += "</Row>" in book[i]
        i += 1
    return lines + ["  </Table>", " </Worksheet>"]


# Range reader: the sheet's names and a slice of its rows.
for k, sheet in enumerate(SHEETS[:12]):
    names = [l for l in book[head_end:names_end] if "!" in l and sheet in l][:20]
    text = "\n".join(book[:head_end] + names + [" </Names>"] + sheet_slice(sheet, 12) + ["</Workbook>", ""])
    put("rangereader", sheet, bytes([k, k % 6]) + text.encode("latin-1"))

# Cell reader: a walk (worksheet, then row/cell steps) and a slice of a worksheet.
walk = bytes([1, (2 << 3) | 0, (2 << 3) | 2, (3 << 3) | 5, (4 << 3) | 4, (5 << 3) | 0,
              (2 << 3) | 3, (3 << 3) | 6, (7 << 3) | 1, (1 << 3) | 2, (9 << 3) | 0, (2 << 3) | 5])
put("xmlcell", "pass_ldv", walk + "\n".join(sheet_slice("Pass_LDV", 8)).encode("latin-1"))
put("xmlcell", "inline", walk + b' <Worksheet ss:Name="Pass_LDV">\n   <Row ss:Index="2"><Cell>'
    b'<Data ss:Type="Number">1.5</Data></Cell><Cell ss:Index="3"><Data ss:Type="Number">2</Data></Cell></Row>\n')

# Numbers: cell texts of the workbook and the forms the reader takes.
nums = set()
for l in book:
    m = re.search(r'ss:Type="Number">([^<]*)<', l)
    if m:
        nums.add(m.group(1))
    if len(nums) > 60:
        break
nums |= {"1.5D3", "\t12\t! x", "-Inf", "nan", "1e39", "+.5e-2", "2147483647", "-2147483648", "1,2", " 3/",
         "4.9406564584124654e-324", "3.4028235677973366e38", "0.1000000000000000055511151231257827"}
for k, n in enumerate(sorted(nums)):
    put("number", str(k), n)

# Control file: the example's and variants of its lines.
cntl = open(os.path.join(ex, "FileCntl.txt"), encoding="latin-1").read()
put("cntl", "example", cntl)
put("cntl", "edges", "* comment\n  LastMYr = 2045\t! tab\nTranFile = a=b\n!\n" + "K" * 30 + " = " + "v" * 160 + "\n")

# Restart file: a length selector and the first bytes of the example's file.
rest = open(os.path.join(ex, "restart.rlx"), "rb").read()
for tag, v in (("exact", 0x80000200), ("extra", 0x80000201), ("short", 0x80000000 | 100), ("tiny", 3000)):
    put("restart", tag, struct.pack("<I", v) + rest[:4096])
