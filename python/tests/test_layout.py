"""Shapes, element types, strides and byte offsets of the views, worked out by
hand from the block layout (members back to back, column-major, 4-byte
numbers), not taken from the module's own table."""
import numpy as np
import pytest

from conftest import address

F, I = np.float32, np.int32
S = 16 * 50 * 4  # bytes of one forecast slice (16 regions x 50 years)
H = 16 * 51 * 4  # bytes of one history slice (16 regions x 51 years)

# (block, member, shape, dtype, strides, byte offset from the block's first byte)
CASES = [
    ("fmacblk", "gdp_ppp", (16, 50), F, (4, 64), 0),
    ("fmacblk", "macgo_ppp", (16, 50, 39), F, (4, 64, S), 3 * S),
    ("fmacblk", "macgdpd", (16, 50), F, (4, 64), 42 * S),
    ("fmacblk", "ngop", (16, 50, 39), F, (4, 64, S), 235 * S),
    ("fmacblk", "int_st", (16, 50), F, (4, 64), 378 * S),
    ("fmacblk", "inventory_mer_n", (16, 50), F, (4, 64), 383 * S),
    ("hmacblk", "hgdp_ppp", (16, 51), F, (4, 64), 0),
    ("hmacblk", "hinventory_ppp", (16, 51), F, (4, 64), 378 * H),
    ("hmacblk", "hinventory_mer_n", (16, 51), F, (4, 64), 381 * H),
    ("fconblk", "qmgtr", (16, 50), F, (4, 64), 38 * S),
    ("fconblk", "qfraq", (16, 50), F, (4, 64), 98 * S),
    ("hconblk", "qhfraq", (16, 51), F, (4, 64), 98 * H),
    ("fprcblk", "pmgtr", (16, 50), F, (4, 64), 26 * S),
    ("fprcblk", "peltr_marg", (16, 50), F, (4, 64), 55 * S),
    ("bprcblk", "acldh", (16, 50), F, (4, 64), 47 * S),
    ("hprcblk", "phcldh", (16, 51), F, (4, 64), 47 * H),
    ("xcnvblk", "cfcda", (), F, (), 0),
    ("xcnvblk", "cfpca", (), F, (), 60),
    ("intgblk", "fraqlyr", (), I, (), 0),
    ("intgblk", "dummyint", (499,), I, (4,), 4),
    ("fmsablk", "qbmrf", (16, 50), F, (4, 64), 57 * S),
    ("fmsablk", "equad", (5, 16, 51), F, (4, 20, 320), 46400 * 4),
    ("fmsablk", "epsu", (5, 16, 51), F, (4, 20, 320), 50480 * 4),
    ("fmsablk", "qadummy", (16, 50, 17), F, (4, 64, S), 66800 * 4),
    ("fmsbblk", "wptprc", (50,), F, (4,), 0),
    ("fmsbblk", "conngtcf", (50,), F, (4,), 23 * 200),
    ("fmsbblk", "qbdummy", (50, 76), F, (4, 200), 24 * 200),
    ("hmsablk", "bhhyun", (16, 51), F, (4, 64), 40 * H),
    ("hmsablk", "qhadummy", (16, 51, 58), F, (4, 64, H), 41 * H),
    ("trintlmarcrudeblk", "svregionalproduction", (6, 21, 50), F, (4, 24, 504), 0),
    ("trintlmarcoalblk", "coal_imports_subtype", (2, 16, 50), F, (4, 8, 128), 6400),
    ("trmodeconblk", "tr_efficiency_stock", (16, 50, 13), F, (4, 64, S), 14 * 13 * S),
    ("trmileconblk", "trmile_mode", (16, 50, 13), F, (4, 64, S), 0),
    ("trtechblk", "ldvvmt", (16, 50, 13), F, (4, 64, S), 4 * 13 * S),
    ("trairtechblk", "airefficiencystock", (13, 50), F, (4, 52), 2600),
    ("trairregionblk", "airqjftrcommercial", (16, 50), F, (4, 64), 4 * S),
]

# (overlay, its block's first member, shape, strides)
OVERLAYS = [
    ("intgequ", "fraqlyr", (500,), I, (4,)),
    ("fconequ", "qdsrs", (16, 50, 99), F, (4, 64, S)),
    ("hconequ", "qhdsrs", (16, 51, 99), F, (4, 64, H)),
    ("fprcequ", "pdsrs", (16, 50, 56), F, (4, 64, S)),
    ("aprcequ", "adsrs", (16, 50, 56), F, (4, 64, S)),
    ("hprcequ", "phdsrs", (16, 51, 56), F, (4, 64, H)),
    ("xcnvequ", "cfcda", (16,), F, (4,)),
    ("fmsaequ", "qnglpin", (16, 50, 100), F, (4, 64, S)),
    ("fmsbequ", "wptprc", (50, 100), F, (4, 200)),
    ("fmacequ", "gdp_ppp", (16, 50, 400), F, (4, 64, S)),
    ("hmacequ", "hgdp_ppp", (16, 51, 400), F, (4, 64, H)),
    ("hmsaequ", "hsupcoalcoke", (16, 51, 58), F, (4, 64, H)),
    ("trintlmarcrudeequ", "svregionalproduction", (6, 21, 50, 1), F, (4, 24, 504, 25200)),
    ("trintlmarcoalequ", "coal_exports_subtype", (2, 16, 50, 2), F, (4, 8, 128, 6400)),
    ("trmodeconequ", "qmgtr_mode", (16, 50, 13, 15), F, (4, 64, S, 13 * S)),
    ("trmileconequ", "trmile_mode", (16, 50, 13, 1), F, (4, 64, S, 13 * S)),
    ("trtechequ", "ldvquantitynew", (16, 50, 13, 5), F, (4, 64, S, 13 * S)),
    ("trairtechequ", "airefficiencynew", (13, 50, 2), F, (4, 52, 2600)),
    ("trairregionequ", "airpassengerrevenuemilesdomestic", (16, 50, 5), F, (4, 64, S)),
]


@pytest.mark.parametrize("block,name,shape,dtype,strides,offset", CASES, ids=[c[1] for c in CASES])
def test_member_views(qf, block, name, shape, dtype, strides, offset):
    first = next(iter(getattr(qf, block).__dict__))
    for obj in (qf.quorsys, getattr(qf, block)):
        a = getattr(obj, name)
        assert (a.shape, a.dtype, a.strides) == (shape, np.dtype(dtype), strides)
        assert a.flags.writeable and a.flags.aligned and a.flags.f_contiguous
        assert address(a) - address(getattr(qf.quorsys, first)) == offset


@pytest.mark.parametrize("name,first,shape,dtype,strides", OVERLAYS, ids=[o[0] for o in OVERLAYS])
def test_overlay_views(qf, name, first, shape, dtype, strides):
    a = getattr(qf.quorsys, name)
    assert (a.shape, a.dtype, a.strides) == (shape, np.dtype(dtype), strides)
    assert address(a) == address(getattr(qf.quorsys, first))


def test_text_views(qf):
    expect = {"dslaba": (7, 2), "dflaba": (26, 2), "sflaba": (15, 2), "sflabu": (13, 2), "sflabh": (9, 2),
              "rlaba": (17, 3), "sclab": (7, 10), "dslabb": (7, 14), "dflabb": (26, 14)}
    for name, (count, length) in expect.items():
        a = getattr(qf.quorsys, name)
        assert (a.shape, a.dtype, a.strides) == ((count,), np.dtype(f"S{length}"), (length,)), name
    assert address(qf.rlabablk.rlaba) == address(qf.quorsys.rlaba)
    c = qf.xmlexcel
    assert (c.curbuf.shape, c.curbuf.dtype) == ((), np.dtype("S3000"))
    assert [address(getattr(c, n)) - address(c.curunit) for n in ("currow", "curcol", "curbuf")] == [4, 8, 12]
    assert c.curunit.dtype == np.int32 and c.curunit.shape == ()


CONSTANTS = {
    "pffyr": 2001, "plfyr": 2050, "pfhyr": 1980, "plhyr": 2030, "preg": 16, "pbasedoll": 2015,
    "ppostfraqnumyears": 5, "pfraqfyr": 2007, "pintgnum": 500, "pfmacnum": 400, "pmacgo": 39, "phmacnum": 400,
    "pxcnvnum": 16, "pconnum": 99, "pupstreamcommodity": 6, "pupstreamregion": 21, "ptrintlmarcrudenum": 1,
    "pcoaltype": 2, "ptrintlmarcoalnum": 2, "ptranmode": 13, "ptrmodeconnum": 15, "ptrmileconnum": 1,
    "pldvtechnology": 13, "pairtechnology": 13, "pairregion": 16, "ptrtechnum": 5, "ptrtechnum2": 2,
    "ptrtechnum3": 5, "pprcnum": 56, "pmsanum": 100, "pmsadum": 17, "pemeunum": 5, "pmsbnum": 100, "pmsbdum": 76,
    "phmsanum": 100, "phmsadum": 58, "pnumopecregions": 4, "pnumoilsupplyregions": 21, "pregopecmid": 17,
    "pregopecnaf": 18, "pregopecwaf": 19, "pregopecsam": 20,
}


def test_dimension_constants(qf):
    got = {}
    for name in CONSTANTS:
        a = getattr(qf.quorsys, name)
        assert a.shape == () and a.dtype == np.int32 and not a.flags.writeable
        got[name] = int(a)
    assert got == CONSTANTS


def test_overlays_and_members_are_one_storage(qf):
    q = qf.quorsys
    q.fconequ[3, 10, 38] = 1.5
    assert q.qmgtr[3, 10] == 1.5 and qf.fconblk.qmgtr[3, 10] == 1.5
    qf.hconblk.qhfraq[0, 50] = 2.0
    assert q.hconequ[0, 50, 98] == 2.0
    q.fmacequ[:, :, 42] = 4.0
    assert (q.macgdpd == 4.0).all()
    q.fmacequ[:, :, 3:42] = np.arange(16 * 50 * 39, dtype=np.float32).reshape(16, 50, 39)
    assert (q.macgo_ppp == q.fmacequ[:, :, 3:42]).all()
    q.intgequ[0] = 7
    assert q.fraqlyr == 7 and qf.intgblk.fraqlyr == 7
    q.dummyint[0] = 9
    assert q.intgequ[1] == 9
    qf.xcnvblk.cfpca[...] = 2.5
    assert q.xcnvequ[15] == 2.5
    qf.trmileconblk.trmile_mode[0, 0, 0] = 6.0
    assert q.trmileconequ[0, 0, 0, 0] == 6.0
    q.trairregionequ[:, :, 4] = 8.0
    assert (q.airqjftrcommercial == 8.0).all()
    # Elements that straddle the overlay's slices.
    q.equad[0, 1, 0] = 11.0
    assert q.fmsaequ[5, 0, 58] == 11.0
    q.fmsaequ[0, 25, 83] = 12.0
    assert q.qadummy[0, 0, 0] == 12.0
    q.fmsaequ[15, 49, 99] = 13.0
    assert q.qadummy[15, 24, 16] == 13.0
    q.hmsaequ[:, :, 41] = 14.0
    assert (q.qhadummy[:, :, 0] == 14.0).all()
    q.fmsbequ[:, 99] = 15.0
    assert (q.qbdummy[:, 75] == 15.0).all()
    # Separate storage: module arrays and blocks do not overlap.
    q.hint_st[...] = 1.0
    q.hint_lt[...] = 1.0
    assert not q.hmacequ.any()
    with pytest.raises(IndexError):
        q.pdsrs[:, 50]
