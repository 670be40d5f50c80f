"""Assigning whole attributes: conversion, the shape check with its messages,
and storage left as it was after a failure."""
import numpy as np
import pytest

GRID = [[float(r * 100 + y) for y in range(50)] for r in range(16)]
GRID_F = np.array(GRID, dtype=np.float32)

# (entry, value, expected stored value or None, failure message or None)
CASES = [
    ("gdp_ppp", GRID, GRID_F, None),
    ("gdp_ppp", GRID_F.reshape(16, 50, 1), GRID_F, None),
    ("gdp_ppp", GRID_F.reshape(1, 16, 50), GRID_F, None),
    ("gdp_ppp", np.asfortranarray(GRID_F, dtype=np.float64), GRID_F, None),
    ("gdp_ppp", GRID_F.astype(">f4"), GRID_F, None),
    ("gdp_ppp", np.zeros((50, 16)), None, "0-th dimension must be fixed to 16 but got 50\n"),
    ("gdp_ppp", 1.0, None, "0-th dimension must be 16 but got 0 (not defined).\n"),
    ("gdp_ppp", np.zeros((16, 50, 2)), None, "too many axes: 3 (effrank=3), expected rank=2\n"),
    ("gdp_ppp", np.zeros((16, 1, 49)), None, "1-th dimension must be fixed to 50 but got 49 (real index=2)\n"),
    ("gdp_ppp", np.zeros((1, 1)), None, "unexpected array size: new_size=800, got array with arr_size=1\n"),
    ("gdp_ppp", np.zeros((16, 50, 0)), None,
     "unexpected array size: size=800, arr_size=0, rank=2, effrank=2, arr.nd=3, dims=[ 16 50 ], arr.dims=[ 16 50 0 ]\n"),
    ("trmileconequ", np.zeros((16, 50, 1)), None,
     "unexpected array size: new_size=0, got array with arr_size=800 (maybe too many free indices)\n"),
    ("trmileconequ", np.ones((16, 50, 13)), np.ones((16, 50, 13, 1), np.float32), None),
    ("fraqlyr", 2.9, np.int32(2), None),
    ("fraqlyr", 2 ** 31 - 1, np.int32(2 ** 31 - 1), None),
    ("fraqlyr", [-2 ** 31], np.int32(-2 ** 31), None),
    ("fraqlyr", [5], np.int32(5), None),
    ("fraqlyr", [5, 6], None, "too many axes: 1 (effrank=1), expected rank=0\n"),
    ("fraqlyr", np.zeros((0,) + (1,) * 31), None,
     ("unexpected array size: size=1, arr_size=0, rank=0, effrank=0, arr.nd=32, dims=[ ], arr.dims=[ 0"
      + " 1" * 31 + " ]\n")[:199]),
    ("dummyint", np.arange(499, dtype=np.uint32), np.arange(499, dtype=np.int32), None),
    ("rlaba", [b"USA", b"CAN"] + [b"X"] * 15, np.array([b"USA", b"CAN"] + [b"X"] * 15, "S3"), None),
    ("rlaba", b"US", None, "0-th dimension must be 17 but got 0 (not defined).\n"),
    ("rlaba", [b"AB"] * 51, None, "0-th dimension must be fixed to 17 but got 51\n"),
]


@pytest.mark.parametrize("name,value,stored,message", CASES, ids=[f"{c[0]}-{i}" for i, c in enumerate(CASES)])
def test_assignment(qf, name, value, stored, message):
    q = qf.quorsys
    view = getattr(q, name)
    before = view.copy()
    if message is None:
        setattr(q, name, value)
        assert getattr(q, name) is view
        np.testing.assert_array_equal(view, stored)
        assert view.dtype == before.dtype
    else:
        with pytest.raises(ValueError) as e:
            setattr(q, name, value)
        assert str(e.value) == message
        np.testing.assert_array_equal(view, before)


def test_float_elements_at_the_edges_of_single_precision(qf):
    """Each element is rounded to the nearest single-precision value: up to
    halfway past the largest float it is that float, from there on an infinity."""
    fmax = float(np.finfo(np.float32).max)
    halfway = fmax + 2.0 ** 103
    given = [fmax, np.nextafter(halfway, 0.0), halfway, -1e39, np.inf, -np.inf, np.nan,
             2.0 ** -149, 2.0 ** -150, -3 * 2.0 ** -150, -0.0, 16777217.0]
    stored = [fmax, fmax, np.inf, -np.inf, np.inf, -np.inf, np.nan,
              2.0 ** -149, 0.0, -2.0 ** -148, -0.0, 16777216.0]
    q = qf.quorsys
    with np.errstate(over="ignore"):
        q.wptprc = given + [1.0] * (50 - len(given))
    got = q.wptprc[:len(given)]
    np.testing.assert_array_equal(got, np.array(stored, np.float32))
    assert list(np.signbit(got)) == list(np.signbit(np.array(stored)))
    assert (q.wptprc[len(given):] == 1.0).all()


def test_numpy_conversion_failures_propagate_and_change_nothing(qf):
    q = qf.quorsys
    q.gdp_ppp[...] = 3.0
    with pytest.raises(ValueError, match="could not convert"):
        q.gdp_ppp = [["x"] * 50] * 16
    assert (q.gdp_ppp == 3.0).all()


def test_texts_and_the_cursor_buffer(qf):
    q = qf.quorsys
    q.rlaba[0] = b"US"
    assert q.rlaba[0] == b"US" and q.rlaba.tobytes()[:3] == b"US\x00"
    q.rlaba[1] = b"EU "
    assert q.rlaba[1] == b"EU "
    qf.xmlexcel.curbuf = b"abc"
    raw = qf.xmlexcel.curbuf.tobytes()
    assert raw[:3] == b"abc" and raw[3:] == bytes(2997)
    assert qf.rlabablk.rlaba[0] == b"US"


def test_a_changed_view_dtype_does_not_change_what_an_assignment_copies(qf):
    q = qf.quorsys
    view = q.rlaba
    view.dtype = "S1"  # the script's view now shows 51 one-byte items
    try:
        with pytest.raises(ValueError, match="0-th dimension must be fixed to 17 but got 51"):
            q.rlaba = [b"Z"] * 51
        q.rlaba = [b"abc"] * 17
        assert view.tobytes() == b"abc" * 17
    finally:
        view.dtype = "S3"
    # A float64 view of a one-dimensional member covers the same bytes, no more.
    wide = q.wptprc
    wide.dtype = np.float64
    try:
        q.crudeprice2[...] = 5.0
        q.wptprc = np.full(50, 2.0)
        assert (q.wptprc.view(np.float32) == 2.0).all() and (q.crudeprice2 == 5.0).all()
    finally:
        wide.dtype = np.float32


def test_dimension_constants_stay_read_only(qf):
    q = qf.quorsys
    with pytest.raises(AttributeError):
        q.preg = 3
    with pytest.raises(ValueError):
        q.preg[()] = 3
    with pytest.raises(ValueError):
        q.preg.setflags(write=True)
    with pytest.raises(ValueError):
        np.asarray(q.plfyr).setflags(write=True)
    assert isinstance(q.preg.base, memoryview) and q.preg.base.readonly
    assert int(q.preg) == 16 and int(q.plfyr) == 2050
