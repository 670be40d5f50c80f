"""The cell reader through quor_xml, on a small workbook written here, and its
cursor as the block object xmlexcel shows it."""
import os
import textwrap

import pytest

from conftest import run_fresh

WORKBOOK = """\
<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="Other">
  <Table>
   <Row><Cell><Data ss:Type="Number">99</Data></Cell></Row>
  </Table>
 </Worksheet>
 <Worksheet ss:Name="Inputs">
  <Table>
   <Row ss:Index="1">
    <Cell><Data ss:Type="String">label</Data></Cell>
    <Cell><Data ss:Type="Number">0.1</Data></Cell>
    <Cell><Data ss:Type="Number">42</Data></Cell>
   </Row>
   <Row ss:Index="3">
    <Cell ss:Index="2"><Data ss:Type="Number">2.5</Data></Cell>
    <Cell><Data ss:Type="String">abc</Data></Cell>
    <Cell/>
   </Row>
  </Table>
 </Worksheet>
</Workbook>
"""


@pytest.fixture
def book(tmp_path):
    path = tmp_path / "book.xml"
    path.write_text(WORKBOOK)
    fd = os.open(path, os.O_RDONLY)
    yield path, fd
    os.close(fd)


def test_walk_a_worksheet(qf, book):
    path, fd = book
    x, c = qf.quor_xml, qf.xmlexcel
    c.curcol = 7
    assert x.xmlsheet(fd, "INPUTS  ") is None
    assert (int(c.curunit), int(c.currow), int(c.curcol)) == (fd, 0, 7)
    assert b'<Worksheet ss:Name="Inputs">' in c.curbuf.tobytes()
    x.xmlrow(1)
    assert (int(c.currow), int(c.curcol)) == (1, 0)
    label = x.xmlrcell2(2)
    assert type(label) is float and label == 0.1  # read in double precision
    assert int(c.curcol) == 2 and int(c.currow) == 1
    assert x.xmlicell2(3) == 42
    x.xmlrow(3.9)
    assert int(c.currow) == 3
    assert x.xmlrcell(2, 1e300) is None  # the value passed plays no part
    assert int(c.curcol) == 2
    assert x.xmlccell(3, "") is None and x.xmldata(4, None) is None
    assert int(c.curcol) == 4
    os.fstat(fd)  # the module never closes the script's descriptor


def test_call_forms(qf, book):
    path, fd = book
    x, c = qf.quor_xml, qf.xmlexcel
    assert x(fd, "Other") is None  # the object itself calls xmlsheet
    assert int(c.curunit) == fd and b'"Other"' in c.curbuf.tobytes()
    x.xmlsheet(xsheet="Inputs", funit=fd)
    x.xmlrow(["3"])
    assert int(c.currow) == 3
    assert x.xmlrcell2(xcol=2 + 0j) == 2.5  # a complex number gives its real part
    assert x.xmllc("ABC", "xyz") is None
    with pytest.raises(TypeError, match="quor_fort.quor_xml.xmlrow"):
        x.xmlrow()


def test_a_file_object_descriptor(qf, tmp_path):
    path = tmp_path / "book.xml"
    path.write_text(WORKBOOK)
    with open(path) as f:
        qf.quor_xml.xmlsheet(f.fileno(), "Inputs")
        qf.quor_xml.xmlrow(1)
        assert qf.quor_xml.xmlicell2(3) == 42
        assert not f.closed


def test_failures_inside_the_reader_raise(qf, book):
    path, fd = book
    x, c = qf.quor_xml, qf.xmlexcel
    x.xmlsheet(fd, "Inputs")
    x.xmlrow(3)
    with pytest.raises(ValueError, match="abc"):
        x.xmlicell2(3)
    with pytest.raises(EOFError, match="book.xml"):
        x.xmlrcell2(4)  # a cell without data: the read meets the end of its text
    with pytest.raises(EOFError, match="book.xml"):
        x.xmlrow(9)
    fd2 = os.open(path, os.O_RDONLY)
    try:
        with pytest.raises(EOFError, match="book.xml"):
            x.xmlsheet(fd2, "NoSuchSheet")
    finally:
        os.close(fd2)


def test_xmlrow2_returns_at_the_end_of_the_file(qf, book):
    path, fd = book
    x, c = qf.quor_xml, qf.xmlexcel
    x.xmlsheet(fd, "Inputs")
    assert x.xmlrow2(9, 0) is None
    assert int(c.currow) != 9


CONVERSIONS = [
    ("xmlrow", (None,), TypeError, "quor_fort.quor_xml.xmlrow() 1st argument (xrow) can't be converted to int"),
    ("xmlrow", ("x",), ValueError, "quor_fort.quor_xml.xmlrow() 1st argument (xrow) can't be converted to int"),
    ("xmlrow", ([],), IndexError, "quor_fort.quor_xml.xmlrow() 1st argument (xrow) can't be converted to int"),
    ("xmlrow", (2 ** 31,), OverflowError, "Python int too large to convert to C int"),
    ("xmlrow", (-2 ** 31 - 1,), OverflowError, "Python int too large to convert to C int"),
    ("xmlrow", ([2 ** 40],), OverflowError,
     "quor_fort.quor_xml.xmlrow() 1st argument (xrow) can't be converted to int"),
    ("xmlrcell", (1, "abc"), ValueError,
     "quor_fort.quor_xml.xmlrcell() 2nd argument (adata) can't be converted to float"),
    ("xmlrcell", (1, 10 ** 400), OverflowError,
     "quor_fort.quor_xml.xmlrcell() 2nd argument (adata) can't be converted to float"),
    ("xmlicell", ("a", "b"), ValueError, "quor_fort.quor_xml.xmlicell() 1st argument (xcol) can't be converted to int"),
    ("xmlicell", (1, object()), TypeError,
     "quor_fort.quor_xml.xmlicell() 2nd argument (adata) can't be converted to int"),
    ("xmlsheet", ("u", "\u00e9"), ValueError,
     "quor_fort.quor_xml.xmlsheet() 1st argument (funit) can't be converted to int"),
    ("xmlsheet", (0, "\u00e9"), UnicodeEncodeError,
     "string_from_pyobj failed in converting 2nd argument`xsheet' of quor_fort.quor_xml.xmlsheet to C string"),
    ("xmllc", ("\u00e9", "\u00e9"), UnicodeEncodeError,
     "string_from_pyobj failed in converting 2nd argument`xtext' of quor_fort.quor_xml.xmllc to C string"),
    ("xmlccell", (1, "\u00e9"), UnicodeEncodeError,
     "string_from_pyobj failed in converting 2nd argument`adata' of quor_fort.quor_xml.xmlccell to C string"),
    ("xmlrow2", (1, "e"), ValueError, "quor_fort.quor_xml.xmlrow2() 2nd argument (error) can't be converted to int"),
    ("xmlrcell2", (None,), TypeError,
     "quor_fort.quor_xml.xmlrcell2() 1st argument (xcol) can't be converted to int"),
    ("xmlicell2", ({},), TypeError, "quor_fort.quor_xml.xmlicell2() 1st argument (xcol) can't be converted to int"),
]


@pytest.mark.parametrize("routine,args,exc,message", CONVERSIONS, ids=[f"{c[0]}{i}" for i, c in enumerate(CONVERSIONS)])
def test_conversion_failures_leave_the_cursor(qf, book, routine, args, exc, message):
    path, fd = book
    x, c = qf.quor_xml, qf.xmlexcel
    x.xmlsheet(fd, "Inputs")
    before = (int(c.curunit), int(c.currow), int(c.curcol), c.curbuf.tobytes())
    with pytest.raises(exc) as e:
        getattr(x, routine)(*args)
    assert type(e.value) is exc
    assert (e.value.reason if exc is UnicodeEncodeError else str(e.value)) == message
    assert (int(c.curunit), int(c.currow), int(c.curcol), c.curbuf.tobytes()) == before


# Values at the edges of the conversions that convert: the routine runs (and
# meets the end of the file where it searches for what is never there), and
# leaves the cursor column given. A real beyond the single-precision range
# becomes an infinity, not an error.
EDGES = [
    ("xmlrow2", (2 ** 31 - 1, -2 ** 31), None, 0),
    ("xmlrow2", (-2 ** 31, 2 ** 31 - 1), None, 0),
    ("xmlrcell2", (2 ** 31 - 1,), EOFError, 4),  # counted on over the row's three cells
    ("xmlicell2", (-2 ** 31,), EOFError, 4),
    ("xmlrcell", (2, 3.4028235677973366e38), None, 2),  # halfway past the largest float
    ("xmlrcell", (2, -3.5e38), None, 2),
    ("xmlrcell", (2, 2 ** 128), None, 2),
    ("xmlrcell", (2, float("inf")), None, 2),
    ("xmlrcell", (2, float("nan")), None, 2),
    ("xmlrcell", (2, 1e-46), None, 2),
]


@pytest.mark.parametrize("routine,args,exc,col", EDGES, ids=[f"{c[0]}{i}" for i, c in enumerate(EDGES)])
def test_edge_values_convert(qf, book, routine, args, exc, col):
    path, fd = book
    x, c = qf.quor_xml, qf.xmlexcel
    x.xmlsheet(fd, "Inputs")
    x.xmlrow(3)
    if exc is None:
        assert getattr(x, routine)(*args) is None
    else:
        with pytest.raises(exc, match="book.xml"):
            getattr(x, routine)(*args)
    assert (int(c.currow), int(c.curcol)) == (3, col)


def test_a_cell_routine_before_any_xmlsheet_reads_no_descriptor(tmp_path):
    code = textwrap.dedent("""
        import quor_fort
        for call in (lambda: quor_fort.quor_xml.xmlrow(1), lambda: quor_fort.quor_xml.xmlicell2(1)):
            try:
                call()
                print("returned")
            except Exception as e:
                print(type(e).__name__)
    """)
    # Were descriptor 0 read, this row would be found.
    r = run_fresh(code, input='<Row ss:Index="1"><Cell><Data>5</Data></Cell></Row>\n')
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["ValueError", "ValueError"]


def test_a_walk_set_up_by_assigning_the_cursor(tmp_path):
    path = tmp_path / "book.xml"
    path.write_text(WORKBOOK)
    code = textwrap.dedent(f"""
        import os, quor_fort
        c, x = quor_fort.xmlexcel, quor_fort.quor_xml
        fd = os.open({str(path)!r}, os.O_RDONLY)
        c.curunit = fd
        c.curbuf = b" "
        x.xmlrow(3)
        print(x.xmlrcell2(2))
        # unit 0 with a pending line that holds a cell
        c.curunit = 0
        c.curbuf = b'<Cell><Data ss:Type="Number">7</Data></Cell>'
        c.curcol = 0
        print(x.xmlicell2(1))
    """)
    r = run_fresh(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["2.5", "7"]


def test_a_failed_read_of_the_descriptor_is_an_os_error(qf, tmp_path):
    fd = os.open(tmp_path, os.O_RDONLY)  # a directory: opens, but read() fails
    try:
        with pytest.raises(OSError, match="read error"):
            qf.quor_xml.xmlsheet(fd, "Inputs")
    finally:
        os.close(fd)
