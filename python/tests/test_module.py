"""The module dictionary, the attribute objects, their order and their behaviour."""
import ctypes
import importlib
import sys
import textwrap

import numpy as np
import pytest

from conftest import BLOCKS, address, entries, run_fresh


def test_module_dictionary(qf):
    assert qf.__version__ == "1.22.4"
    assert qf.__binding_version__ == "1.22.4"
    err = qf._quor_fort_error
    assert issubclass(err, Exception) and err.__name__ == "error" and err.__module__ == "quor_fort"
    assert not hasattr(qf, "error")
    keys = [k for k in vars(qf) if k not in ("__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__")]
    assert keys == ["__version__", "__binding_version__", "_quor_fort_error", "quor_xml", "quorsys"] + BLOCKS


def test_module_doc(qf):
    lines = qf.__doc__.split("\n")
    assert len(lines) == 26
    assert lines[0].startswith("This module 'quor_fort'") and lines[0].endswith("(version:1.22.4).")
    assert lines[1] == "Functions:"
    assert lines[3] == "  /rlabablk/ rlaba(17,3)"
    assert lines[4] == "  /intgblk/ fraqlyr,dummyint(499)"
    assert lines[23] == "  /xmlexcel/ curunit,currow,curcol,curbuf(3000)"
    assert lines[25].startswith("  quorsys --- pffyr,plfyr,pfhyr,")
    assert ",readcntl(),lcase(),ltrim(),keylist(),keylist2(),sublist(),readrestart(),writerestart()  quor_xml --- xmlsheet()," in lines[25]
    assert lines[25].endswith("xmlrcell2(),xmlicell2().")


ENTRY_COUNTS = {
    "quor_xml": 10, "quorsys": 768, "rlabablk": 1, "intgblk": 2, "fmacblk": 80, "hmacblk": 78, "xcnvblk": 16,
    "fconblk": 99, "trintlmarcrudeblk": 1, "trintlmarcoalblk": 2, "trmodeconblk": 15, "trmileconblk": 1,
    "trtechblk": 5, "trairtechblk": 2, "trairregionblk": 5, "hconblk": 99, "fprcblk": 56, "bprcblk": 48,
    "hprcblk": 48, "fmsablk": 64, "fmsbblk": 25, "hmsablk": 42, "xmlexcel": 4,
}


def test_entry_counts(qf):
    assert {k: len(entries(getattr(qf, k))) for k in ENTRY_COUNTS} == ENTRY_COUNTS


# Positions in quorsys, counted from 1, from the table of runs.
QUORSYS_POSITIONS = {
    1: "pffyr", 6: "pbasedoll", 7: "dslaba", 12: "rlaba", 15: "dflabb", 16: "ppostfraqnumyears", 18: "pintgnum",
    19: "fraqlyr", 20: "dummyint", 21: "intgequ", 22: "pfmacnum", 23: "pmacgo", 24: "gdp_ppp", 103: "inventory_mer_n",
    104: "fmacequ", 105: "phmacnum", 106: "hgdp_ppp", 179: "htot_imp_ppp_n", 180: "hint_st", 181: "hint_lt",
    182: "hinventory_ppp", 185: "hinventory_mer_n", 186: "hmacequ", 187: "cfcda", 202: "cfpca", 203: "pxcnvnum",
    204: "xcnvequ", 205: "qdsrs", 243: "qmgtr", 303: "qfraq", 304: "pconnum", 305: "fconequ",
    306: "pupstreamcommodity", 308: "svregionalproduction", 310: "trintlmarcrudeequ", 315: "trintlmarcoalequ",
    316: "ptranmode", 331: "tr_efficiency_stock", 332: "ptrmodeconnum", 333: "trmodeconequ", 334: "trmile_mode",
    335: "ptrmileconnum", 336: "trmileconequ", 337: "pldvtechnology", 342: "ptrtechnum3", 343: "ldvquantitynew",
    349: "airefficiencystock", 354: "airqjftrcommercial", 355: "trtechequ", 356: "trairtechequ",
    357: "trairregionequ", 358: "qhdsrs", 456: "qhfraq", 457: "hconequ", 458: "pdsrs", 513: "peltr_marg",
    514: "pprcnum", 515: "fprcequ", 516: "adsrs", 563: "acldh", 564: "aprcequ", 565: "phdsrs", 612: "phcldh",
    613: "hprcequ", 614: "pmsanum", 616: "pemeunum", 617: "qnglpin", 675: "equad", 680: "qadummy", 681: "fmsaequ",
    682: "pmsbnum", 684: "wptprc", 708: "qbdummy", 709: "fmsbequ", 710: "phmsanum", 712: "hsupcoalcoke",
    753: "qhadummy", 754: "hmsaequ", 755: "pnumopecregions", 760: "pregopecsam", 761: "readcntl", 764: "keylist",
    768: "writerestart",
}


def test_quorsys_order(qf):
    keys = entries(qf.quorsys)
    assert {p: keys[p - 1] for p in QUORSYS_POSITIONS} == QUORSYS_POSITIONS
    assert entries(qf.quor_xml) == [
        "xmlsheet", "xmllc", "xmlrow", "xmlrcell", "xmlicell", "xmlccell", "xmldata", "xmlrow2", "xmlrcell2",
        "xmlicell2"]
    assert entries(qf.xmlexcel) == ["curunit", "currow", "curcol", "curbuf"]


def test_block_objects_hold_their_members_in_quorsys_order(qf):
    keys = entries(qf.quorsys)
    for block in BLOCKS[:-1]:
        members = entries(getattr(qf, block))
        positions = [keys.index(m) for m in members]
        assert positions == sorted(positions), block
    assert entries(qf.trtechblk) == ["ldvquantitynew", "ldvquantitystock", "ldvmpgnew", "ldvmpgstock", "ldvvmt"]
    assert list(qf.hmacblk.__dict__)[74] == "hinventory_ppp"
    for obj, absent in [("fmacblk", "fmacequ"), ("fmacblk", "pfmacnum"), ("hmacblk", "hint_st"),
                        ("xcnvblk", "xcnvequ"), ("intgblk", "intgequ"), ("trmodeconblk", "ptranmode"),
                        ("fconblk", "pconnum"), ("bprcblk", "aprcequ"), ("fmsablk", "fmsaequ")]:
        with pytest.raises(AttributeError):
            getattr(getattr(qf, obj), absent)


def test_views_are_made_once_and_share_storage(qf):
    q = qf.quorsys
    assert q.gdp_ppp is q.gdp_ppp
    assert qf.fmacblk.gdp_ppp is not q.gdp_ppp
    assert address(qf.fmacblk.gdp_ppp) == address(q.gdp_ppp)
    q.gdp_ppp[3, 7] = 1.25
    assert qf.fmacblk.gdp_ppp[3, 7] == np.float32(1.25)
    assert q.fmacequ[3, 7, 0] == np.float32(1.25)


def test_repeated_import_keeps_the_objects(qf):
    q = qf.quorsys
    assert importlib.import_module("quor_fort") is qf
    del sys.modules["quor_fort"]
    try:
        again = importlib.import_module("quor_fort")
        assert again is not qf and again.quorsys is q and again.fmacblk is qf.fmacblk
    finally:
        sys.modules["quor_fort"] = qf


def test_a_failed_numpy_import_is_reported_and_a_later_import_succeeds(tmp_path, qf):
    fake = tmp_path / "numpy"
    fake.mkdir()
    (fake / "__init__.py").write_text("raise ImportError('no numpy here')\n")
    code = textwrap.dedent(f"""
        import sys
        sys.path.insert(0, {str(tmp_path)!r})
        try:
            import quor_fort
        except ImportError as e:
            print("first:", e)
        sys.path.pop(0)
        for k in [k for k in sys.modules if k.startswith("numpy")]:
            del sys.modules[k]
        import quor_fort
        print("second:", quor_fort.quorsys.preg)
    """)
    r = run_fresh(code)
    assert r.returncode == 0, r.stderr
    assert "first: numpy.core.multiarray failed to import" in r.stdout
    assert "second: 16" in r.stdout
    assert "no numpy here" in r.stderr


def test_fresh_storage_is_zero(qf):
    code = textwrap.dedent("""
        import numpy as np, quor_fort as qf
        q = qf.quorsys
        names = [k for k, v in q.__dict__.items() if isinstance(v, np.ndarray)]
        consts = [k for k in names if q.__dict__[k].flags.writeable is False]
        nonzero = [k for k in names if k not in consts and any(q.__dict__[k].tobytes())]
        print(len(names), len(consts), nonzero)
        print(q.rlaba[0] == b"", int(qf.xmlexcel.curunit), int(qf.xmlexcel.currow), int(qf.xmlexcel.curcol),
              qf.xmlexcel.curbuf.tobytes() == bytes(3000))
    """)
    r = run_fresh(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split("\n")[:2] == ["760 42 []", "True 0 0 0 True"]


def test_text_form_and_calling(qf):
    assert repr(qf.quorsys) == "<quor_fort.attribute object>"
    assert str(qf.quorsys.keylist) == "<quor_fort.attribute object>"
    for obj in (qf.quorsys, qf.fmacblk, qf.xmlexcel):
        with pytest.raises(TypeError):
            obj()
    qf.trtechblk.__name__ = "trtech"
    try:
        assert repr(qf.trtechblk) == "<quor_fort.attribute trtech>"
    finally:
        del qf.trtechblk.__name__


def test_doc_texts(qf):
    doc = qf.quorsys.__doc__
    assert doc.startswith("pffyr : 'i'-scalar\nplfyr : 'i'-scalar\n")
    assert "\nrlaba : 'S'-array(17,3)\n" in doc and "\nfmacequ : 'f'-array(16,50,400)\n" in doc
    assert doc.endswith("writerestart(restartfile)\n\nWrapper for ``writerestart``.\n\nParameters\n----------\n"
                        "restartfile : input string(len=-1)\n")
    assert qf.quorsys.__doc__ is doc
    assert qf.fmacblk.__doc__.startswith("gdp_ppp : 'f'-array(16,50)\ngdp_mer : 'f'-array(16,50)\n")
    assert qf.xmlexcel.__doc__ == ("curunit : 'i'-scalar\ncurrow : 'i'-scalar\ncurcol : 'i'-scalar\n"
                                   "curbuf : 'S'-array(3000)\n")
    assert qf.quorsys.keylist.__doc__ == (
        "keylist = keylist(zword)\n\nWrapper for ``keylist``.\n\nParameters\n----------\nzword : input "
        "string(len=-1)\n\nReturns\n-------\nkeylist : string(len=150)\n")


def test_cpointer(qf):
    get = ctypes.pythonapi.PyCapsule_GetPointer
    get.restype, get.argtypes = ctypes.c_void_p, [ctypes.py_object, ctypes.c_char_p]
    cap = qf.rlabablk._cpointer
    assert type(cap).__name__ == "PyCapsule" and qf.rlabablk._cpointer is cap
    assert get(cap, None) == address(qf.rlabablk.rlaba)
    assert get(qf.trmileconblk._cpointer, None) == address(qf.quorsys.trmileconequ)
    assert get(qf.quorsys.readcntl._cpointer, None)
    for obj in (qf.quorsys, qf.fmacblk, qf.xmlexcel):
        with pytest.raises(AttributeError):
            obj._cpointer


def test_plain_attributes_routines_and_variables(qf):
    q = qf.quorsys
    q.not_an_entry = 1
    assert q.not_an_entry == 1 and "not_an_entry" in dir(q)
    del q.not_an_entry
    with pytest.raises(AttributeError, match="not_an_entry"):
        del q.not_an_entry
    with pytest.raises(AttributeError):
        q.not_an_entry
    for action in (lambda: setattr(q, "readcntl", 0), lambda: delattr(q, "readcntl"),
                   lambda: setattr(qf.quor_xml, "xmlrow", None)):
        with pytest.raises(AttributeError, match="cannot be overwritten"):
            action()
    assert callable(q.readcntl)
    with pytest.raises(AttributeError):
        del q.gdp_ppp
    assert isinstance(q.gdp_ppp, np.ndarray)
    # A plain attribute on a block object named like an overlay reaches no storage.
    q.fmacequ[:, :, 0] = 3.0
    qf.fmacblk.fmacequ = 0
    try:
        assert q.fmacequ[0, 0, 0] == 3.0 and qf.fmacblk.fmacequ == 0
    finally:
        del qf.fmacblk.fmacequ


def test_parallel_blocks_follow_their_naming_rules(qf):
    def names(block):
        return entries(getattr(qf, block))
    fcon, fprc, fmac = names("fconblk"), names("fprcblk"), names("fmacblk")
    assert names("hconblk") == ["qh" + n[1:] for n in fcon]
    assert names("bprcblk") == ["a" + n[1:] for n in fprc[:48]]
    assert names("hprcblk") == ["ph" + n[1:] for n in fprc[:48]]
    assert fprc[48:] == ["pelcm_avg", "pelin_avg", "pelrs_avg", "peltr_avg",
                         "pelcm_marg", "pelin_marg", "pelrs_marg", "peltr_marg"]
    assert names("hmacblk") == ["h" + n for n in fmac if n not in ("int_st", "int_lt")]
    assert fmac[74:76] == ["int_st", "int_lt"]
