// The routine entries of quorsys and quor_xml: names, wrappers and doc texts.
#pragma once

#include <string_view>

#include "python/binding.h"

namespace quor::py {

PyObject* w_readcntl(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_lcase(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_ltrim(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_keylist(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_keylist2(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_sublist(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_readrestart(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_writerestart(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmlsheet(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmllc(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmlrow(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmlrcell(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmlicell(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmlccell(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmldata(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmlrow2(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmlrcell2(PyObject*, PyObject*, PyObject*, void*);
PyObject* w_xmlicell2(PyObject*, PyObject*, PyObject*, void*);

// The routine that the wrapper of routine i calls (the storage field of its entry).
void* bound_routine(int i);

struct RoutineInfo {
    std::string_view name;
    Wrapper func;
    const char* doc;
};

inline constexpr int kQuorsysRoutines = 8;
inline constexpr int kXmlRoutines = 10;
inline constexpr int kRoutineCount = kQuorsysRoutines + kXmlRoutines;

inline constexpr RoutineInfo routine_infos[kRoutineCount] = {
    {"readcntl", w_readcntl,
     "readcntl(file_control)\n\nWrapper for ``readcntl``.\n\nParameters\n----------\nfile_control : input string(len=-1)"},
    {"lcase", w_lcase, "lcase(xtext)\n\nWrapper for ``lcase``.\n\nParameters\n----------\nxtext : input string(len=-1)"},
    {"ltrim", w_ltrim, "ltrim(xtext)\n\nWrapper for ``ltrim``.\n\nParameters\n----------\nxtext : input string(len=-1)"},
    {"keylist", w_keylist,
     "keylist = keylist(zword)\n\nWrapper for ``keylist``.\n\nParameters\n----------\nzword : input "
     "string(len=-1)\n\nReturns\n-------\nkeylist : string(len=150)"},
    {"keylist2", w_keylist2,
     "keylist2 = keylist2(zword,xword)\n\nWrapper for ``keylist2``.\n\nParameters\n----------\nzword : input "
     "string(len=-1)\nxword : input string(len=-1)\n\nReturns\n-------\nkeylist2 : string(len=150)"},
    {"sublist", w_sublist,
     "sublist(zword,xword)\n\nWrapper for ``sublist``.\n\nParameters\n----------\nzword : input "
     "string(len=-1)\nxword : input string(len=-1)"},
    {"readrestart", w_readrestart,
     "readrestart(restartfile)\n\nWrapper for ``readrestart``.\n\nParameters\n----------\nrestartfile : input "
     "string(len=-1)"},
    {"writerestart", w_writerestart,
     "writerestart(restartfile)\n\nWrapper for ``writerestart``.\n\nParameters\n----------\nrestartfile : input "
     "string(len=-1)"},
    {"xmlsheet", w_xmlsheet,
     "xmlsheet(funit,xsheet)\n\nWrapper for ``xmlsheet``.\n\nParameters\n----------\nfunit : input int\nxsheet : "
     "input string(len=-1)"},
    {"xmllc", w_xmllc,
     "xmllc(ztext,xtext)\n\nWrapper for ``xmllc``.\n\nParameters\n----------\nztext : input string(len=-1)\nxtext : "
     "input string(len=-1)"},
    {"xmlrow", w_xmlrow, "xmlrow(xrow)\n\nWrapper for ``xmlrow``.\n\nParameters\n----------\nxrow : input int"},
    {"xmlrcell", w_xmlrcell,
     "xmlrcell(xcol,adata)\n\nWrapper for ``xmlrcell``.\n\nParameters\n----------\nxcol : input int\nadata : input "
     "float"},
    {"xmlicell", w_xmlicell,
     "xmlicell(xcol,adata)\n\nWrapper for ``xmlicell``.\n\nParameters\n----------\nxcol : input int\nadata : input "
     "int"},
    {"xmlccell", w_xmlccell,
     "xmlccell(xcol,adata)\n\nWrapper for ``xmlccell``.\n\nParameters\n----------\nxcol : input int\nadata : input "
     "string(len=-1)"},
    {"xmldata", w_xmldata,
     "xmldata(xcol,xdata)\n\nWrapper for ``xmldata``.\n\nParameters\n----------\nxcol : input int\nxdata : input "
     "string(len=200)"},
    {"xmlrow2", w_xmlrow2,
     "xmlrow2(xrow,error)\n\nWrapper for ``xmlrow2``.\n\nParameters\n----------\nxrow : input int\nerror : input int"},
    {"xmlrcell2", w_xmlrcell2,
     "xmlrcell2 = xmlrcell2(xcol)\n\nWrapper for ``xmlrcell2``.\n\nParameters\n----------\nxcol : input "
     "int\n\nReturns\n-------\nxmlrcell2 : float"},
    {"xmlicell2", w_xmlicell2,
     "xmlicell2 = xmlicell2(xcol)\n\nWrapper for ``xmlicell2``.\n\nParameters\n----------\nxcol : input "
     "int\n\nReturns\n-------\nxmlicell2 : int"},
};

}  // namespace quor::py
