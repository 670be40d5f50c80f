// The routine wrappers of quorsys and quor_xml and the routines they call.
// Every argument is input only: the wrapper makes its own texts and numbers
// for the call and reads nothing back, except the value of a function.
#include <cstring>
#include <new>
#include <span>
#include <string_view>

#include "python/binding.h"
#include "python/routines.h"
#include "system/cntl.h"
#include "system/errors.h"
#include "system/restart.h"
#include "system/text.h"
#include "system/xmlcell.h"

namespace quor::py {

namespace {

std::string_view sv(const char* p, int n) { return std::string_view(p, static_cast<std::size_t>(n)); }
std::span<char> sp(char* p, int n) { return std::span<char>(p, static_cast<std::size_t>(n)); }

// ---------------------------------------------------------------------------
// The bound routines: the system routines in the form the wrappers call them,
// texts as (address, length), numbers by address, a function's value through
// an extra first argument.

void b_readcntl(char* s, int n) { readcntl(sv(s, n)); }
void b_lcase(char* s, int n) { lcase(sp(s, n)); }
void b_ltrim(char* s, int n) { ltrim(sp(s, n)); }
void b_keylist(char* res, char* z, int /*lres*/, int lz) {
    const FixedText<150> v = keylist(sv(z, lz));
    std::memcpy(res, v.c.data(), 150);
}
void b_keylist2(char* res, char* z, char* x, int /*lres*/, int lz, int lx) {
    const FixedText<150> v = keylist2(sv(z, lz), sv(x, lx));
    std::memcpy(res, v.c.data(), 150);
}
void b_sublist(char* z, char* x, int lz, int lx) { sublist(sv(z, lz), sv(x, lx)); }
// A short restart file leaves the storage as it was.
void b_readrestart(char* s, int n) { readrestart(sv(s, n), true); }
void b_writerestart(char* s, int n) { writerestart(sv(s, n)); }

void b_xmlsheet(std::int32_t* funit, char* s, int n) { xmlsheet(*funit, sv(s, n)); }
void b_xmllc(char* z, char* x, int lz, int lx) { xmllc(sv(z, lz), sp(x, lx)); }
void b_xmlrow(std::int32_t* r) { xmlrow(*r); }
void b_xmlrcell(std::int32_t* c, float* a) { xmlrcell(*c, *a); }
void b_xmlicell(std::int32_t* c, std::int32_t* a) { xmlicell(*c, *a); }
void b_xmlccell(std::int32_t* c, char* a, int n) { xmlccell(*c, sp(a, n)); }
void b_xmldata(std::int32_t* c, char* x, int /*n: always 200*/) {
    FixedText<200> t;
    std::memcpy(t.c.data(), x, 200);
    xmldata(*c, t);
    std::memcpy(x, t.c.data(), 200);
}
void b_xmlrow2(std::int32_t* r, std::int32_t* err) { xmlrow2(*r, *err); }
void b_xmlrcell2(double* res, std::int32_t* c) { *res = xmlrcell2(*c); }
void b_xmlicell2(std::int32_t* res, std::int32_t* c) { *res = xmlicell2(*c); }

using TextFn = void (*)(char*, int);
using TwoTextFn = void (*)(char*, char*, int, int);
using KeylistFn = void (*)(char*, char*, int, int);
using Keylist2Fn = void (*)(char*, char*, char*, int, int, int);
using IntTextFn = void (*)(std::int32_t*, char*, int);
using IntFn = void (*)(std::int32_t*);
using IntIntFn = void (*)(std::int32_t*, std::int32_t*);
using IntFloatFn = void (*)(std::int32_t*, float*);
using DoubleIntFn = void (*)(double*, std::int32_t*);

template <class F>
F as(void* routine) {
    return reinterpret_cast<F>(routine);
}

// Rule E step 5 and the result: a routine that returned with an exception
// pending fails with it.
PyObject* none_unless_pending() {
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

template <class Call>
PyObject* run(Call&& call) {
    if (!guarded(call)) return nullptr;
    return none_unless_pending();
}

bool parse(PyObject* args, PyObject* kwds, const char* format, const char* const* kwlist, PyObject** a,
           PyObject** b = nullptr) {
    if (b) return PyArg_ParseTupleAndKeywords(args, kwds, format, const_cast<char**>(kwlist), a, b);
    return PyArg_ParseTupleAndKeywords(args, kwds, format, const_cast<char**>(kwlist), a);
}

// The routines of one text argument: readcntl, lcase, ltrim, readrestart, writerestart.
PyObject* one_text(PyObject* args, PyObject* kwds, void* routine, const char* format, const char* kw,
                   const char* errmess) {
    const char* kwlist[] = {kw, nullptr};
    PyObject* o = nullptr;
    if (!parse(args, kwds, format, kwlist, &o)) return nullptr;
    Text t;
    if (!text_from_pyobj(t, o, -1, errmess)) return nullptr;
    return run([&] { as<TextFn>(routine)(t.p, t.len); });
}

// keylist and keylist2: the value found, without its trailing blanks, as bytes.
PyObject* key_result(Text& res) {
    if (PyErr_Occurred()) return nullptr;
    for (int i = 150; i > 0 && res.p[i - 1] == ' '; --i) res.p[i - 1] = '\0';
    return PyBytes_FromString(res.p);
}

}  // namespace

// ---------------------------------------------------------------------------
// quorsys

PyObject* w_readcntl(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    return one_text(args, kwds, routine, "O|:quor_fort.quorsys.readcntl", "file_control",
                    "string_from_pyobj failed in converting 1st argument`file_control' of "
                    "quor_fort.quorsys.readcntl to C string");
}

PyObject* w_lcase(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    return one_text(args, kwds, routine, "O|:quor_fort.quorsys.lcase", "xtext",
                    "string_from_pyobj failed in converting 1st argument`xtext' of quor_fort.quorsys.lcase to C string");
}

PyObject* w_ltrim(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    return one_text(args, kwds, routine, "O|:quor_fort.quorsys.ltrim", "xtext",
                    "string_from_pyobj failed in converting 1st argument`xtext' of quor_fort.quorsys.ltrim to C string");
}

PyObject* w_readrestart(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    return one_text(args, kwds, routine, "O|:quor_fort.quorsys.readrestart", "restartfile",
                    "string_from_pyobj failed in converting 1st argument`restartfile' of "
                    "quor_fort.quorsys.readrestart to C string");
}

PyObject* w_writerestart(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    return one_text(args, kwds, routine, "O|:quor_fort.quorsys.writerestart", "restartfile",
                    "string_from_pyobj failed in converting 1st argument`restartfile' of "
                    "quor_fort.quorsys.writerestart to C string");
}

PyObject* w_keylist(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"zword", nullptr};
    PyObject* zo = nullptr;
    if (!parse(args, kwds, "O|:quor_fort.quorsys.keylist", kwlist, &zo)) return nullptr;
    Text res, z;
    if (!text_from_pyobj(res, Py_None, 150,
                         "string_from_pyobj failed in converting hidden`keylist' of quor_fort.quorsys.keylist to C string"))
        return nullptr;
    if (!text_from_pyobj(z, zo, -1,
                         "string_from_pyobj failed in converting 1st argument`zword' of quor_fort.quorsys.keylist to C "
                         "string"))
        return nullptr;
    if (!guarded([&] { as<KeylistFn>(routine)(res.p, z.p, 150, z.len); })) return nullptr;
    return key_result(res);
}

PyObject* w_keylist2(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"zword", "xword", nullptr};
    PyObject *zo = nullptr, *xo = nullptr;
    if (!parse(args, kwds, "OO|:quor_fort.quorsys.keylist2", kwlist, &zo, &xo)) return nullptr;
    Text res, z, x;
    if (!text_from_pyobj(res, Py_None, 150,
                         "string_from_pyobj failed in converting hidden`keylist2' of quor_fort.quorsys.keylist2 to C "
                         "string"))
        return nullptr;
    if (!text_from_pyobj(z, zo, -1,
                         "string_from_pyobj failed in converting 1st argument`zword' of quor_fort.quorsys.keylist2 to "
                         "C string"))
        return nullptr;
    if (!text_from_pyobj(x, xo, -1,
                         "string_from_pyobj failed in converting 2nd argument`xword' of quor_fort.quorsys.keylist2 to "
                         "C string"))
        return nullptr;
    if (!guarded([&] { as<Keylist2Fn>(routine)(res.p, z.p, x.p, 150, z.len, x.len); })) return nullptr;
    return key_result(res);
}

PyObject* w_sublist(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"zword", "xword", nullptr};
    PyObject *zo = nullptr, *xo = nullptr;
    if (!parse(args, kwds, "OO|:quor_fort.quorsys.sublist", kwlist, &zo, &xo)) return nullptr;
    Text z, x;
    if (!text_from_pyobj(z, zo, -1,
                         "string_from_pyobj failed in converting 1st argument`zword' of quor_fort.quorsys.sublist to C "
                         "string"))
        return nullptr;
    if (!text_from_pyobj(x, xo, -1,
                         "string_from_pyobj failed in converting 2nd argument`xword' of quor_fort.quorsys.sublist to C "
                         "string"))
        return nullptr;
    return run([&] { as<TwoTextFn>(routine)(z.p, x.p, z.len, x.len); });
}

// ---------------------------------------------------------------------------
// quor_xml

PyObject* w_xmlsheet(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"funit", "xsheet", nullptr};
    PyObject *uo = nullptr, *so = nullptr;
    if (!parse(args, kwds, "OO|:quor_fort.quor_xml.xmlsheet", kwlist, &uo, &so)) return nullptr;
    std::int32_t funit = 0;
    Text s;
    if (!int_from_pyobj(funit, uo, "quor_fort.quor_xml.xmlsheet() 1st argument (funit) can't be converted to int"))
        return nullptr;
    if (!text_from_pyobj(s, so, -1,
                         "string_from_pyobj failed in converting 2nd argument`xsheet' of quor_fort.quor_xml.xmlsheet to "
                         "C string"))
        return nullptr;
    return run([&] { as<IntTextFn>(routine)(&funit, s.p, s.len); });
}

PyObject* w_xmllc(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"ztext", "xtext", nullptr};
    PyObject *zo = nullptr, *xo = nullptr;
    if (!parse(args, kwds, "OO|:quor_fort.quor_xml.xmllc", kwlist, &zo, &xo)) return nullptr;
    Text z, x;
    // xtext is converted first.
    if (!text_from_pyobj(x, xo, -1,
                         "string_from_pyobj failed in converting 2nd argument`xtext' of quor_fort.quor_xml.xmllc to C "
                         "string"))
        return nullptr;
    if (!text_from_pyobj(z, zo, -1,
                         "string_from_pyobj failed in converting 1st argument`ztext' of quor_fort.quor_xml.xmllc to C "
                         "string"))
        return nullptr;
    return run([&] { as<TwoTextFn>(routine)(z.p, x.p, z.len, x.len); });
}

PyObject* w_xmlrow(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"xrow", nullptr};
    PyObject* ro = nullptr;
    if (!parse(args, kwds, "O|:quor_fort.quor_xml.xmlrow", kwlist, &ro)) return nullptr;
    std::int32_t xrow = 0;
    if (!int_from_pyobj(xrow, ro, "quor_fort.quor_xml.xmlrow() 1st argument (xrow) can't be converted to int"))
        return nullptr;
    return run([&] { as<IntFn>(routine)(&xrow); });
}

PyObject* w_xmlrcell(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"xcol", "adata", nullptr};
    PyObject *co = nullptr, *ao = nullptr;
    if (!parse(args, kwds, "OO|:quor_fort.quor_xml.xmlrcell", kwlist, &co, &ao)) return nullptr;
    std::int32_t xcol = 0;
    float adata = 0.0f;
    if (!int_from_pyobj(xcol, co, "quor_fort.quor_xml.xmlrcell() 1st argument (xcol) can't be converted to int"))
        return nullptr;
    if (!float_from_pyobj(adata, ao, "quor_fort.quor_xml.xmlrcell() 2nd argument (adata) can't be converted to float"))
        return nullptr;
    return run([&] { as<IntFloatFn>(routine)(&xcol, &adata); });
}

PyObject* w_xmlicell(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"xcol", "adata", nullptr};
    PyObject *co = nullptr, *ao = nullptr;
    if (!parse(args, kwds, "OO|:quor_fort.quor_xml.xmlicell", kwlist, &co, &ao)) return nullptr;
    std::int32_t xcol = 0, adata = 0;
    if (!int_from_pyobj(xcol, co, "quor_fort.quor_xml.xmlicell() 1st argument (xcol) can't be converted to int"))
        return nullptr;
    if (!int_from_pyobj(adata, ao, "quor_fort.quor_xml.xmlicell() 2nd argument (adata) can't be converted to int"))
        return nullptr;
    return run([&] { as<IntIntFn>(routine)(&xcol, &adata); });
}

PyObject* w_xmlccell(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"xcol", "adata", nullptr};
    PyObject *co = nullptr, *ao = nullptr;
    if (!parse(args, kwds, "OO|:quor_fort.quor_xml.xmlccell", kwlist, &co, &ao)) return nullptr;
    std::int32_t xcol = 0;
    Text a;
    if (!int_from_pyobj(xcol, co, "quor_fort.quor_xml.xmlccell() 1st argument (xcol) can't be converted to int"))
        return nullptr;
    if (!text_from_pyobj(a, ao, -1,
                         "string_from_pyobj failed in converting 2nd argument`adata' of quor_fort.quor_xml.xmlccell to "
                         "C string"))
        return nullptr;
    return run([&] { as<IntTextFn>(routine)(&xcol, a.p, a.len); });
}

PyObject* w_xmldata(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"xcol", "xdata", nullptr};
    PyObject *co = nullptr, *xo = nullptr;
    if (!parse(args, kwds, "OO|:quor_fort.quor_xml.xmldata", kwlist, &co, &xo)) return nullptr;
    std::int32_t xcol = 0;
    Text x;
    if (!int_from_pyobj(xcol, co, "quor_fort.quor_xml.xmldata() 1st argument (xcol) can't be converted to int"))
        return nullptr;
    // Fixed at 200 whatever the script passes: the routine writes 200 characters.
    if (!text_from_pyobj(x, xo, 200,
                         "string_from_pyobj failed in converting 2nd argument`xdata' of quor_fort.quor_xml.xmldata to "
                         "C string"))
        return nullptr;
    return run([&] { as<IntTextFn>(routine)(&xcol, x.p, 200); });
}

PyObject* w_xmlrow2(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"xrow", "error", nullptr};
    PyObject *ro = nullptr, *eo = nullptr;
    if (!parse(args, kwds, "OO|:quor_fort.quor_xml.xmlrow2", kwlist, &ro, &eo)) return nullptr;
    std::int32_t xrow = 0, error = 0;
    if (!int_from_pyobj(xrow, ro, "quor_fort.quor_xml.xmlrow2() 1st argument (xrow) can't be converted to int"))
        return nullptr;
    if (!int_from_pyobj(error, eo, "quor_fort.quor_xml.xmlrow2() 2nd argument (error) can't be converted to int"))
        return nullptr;
    return run([&] { as<IntIntFn>(routine)(&xrow, &error); });
}

PyObject* w_xmlrcell2(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"xcol", nullptr};
    PyObject* co = nullptr;
    if (!parse(args, kwds, "O|:quor_fort.quor_xml.xmlrcell2", kwlist, &co)) return nullptr;
    std::int32_t xcol = 0;
    double result = 0.0;
    if (!int_from_pyobj(xcol, co, "quor_fort.quor_xml.xmlrcell2() 1st argument (xcol) can't be converted to int"))
        return nullptr;
    if (!guarded([&] { as<DoubleIntFn>(routine)(&result, &xcol); })) return nullptr;
    if (PyErr_Occurred()) return nullptr;
    return PyFloat_FromDouble(result);
}

PyObject* w_xmlicell2(PyObject*, PyObject* args, PyObject* kwds, void* routine) {
    static const char* const kwlist[] = {"xcol", nullptr};
    PyObject* co = nullptr;
    if (!parse(args, kwds, "O|:quor_fort.quor_xml.xmlicell2", kwlist, &co)) return nullptr;
    std::int32_t xcol = 0, result = 0;
    if (!int_from_pyobj(xcol, co, "quor_fort.quor_xml.xmlicell2() 1st argument (xcol) can't be converted to int"))
        return nullptr;
    if (!guarded([&] { as<IntIntFn>(routine)(&result, &xcol); })) return nullptr;
    if (PyErr_Occurred()) return nullptr;
    return PyLong_FromLong(result);
}

// ---------------------------------------------------------------------------

void* bound_routine(int i) {
    static void* const routines[kRoutineCount] = {
        reinterpret_cast<void*>(&b_readcntl),   reinterpret_cast<void*>(&b_lcase),
        reinterpret_cast<void*>(&b_ltrim),      reinterpret_cast<void*>(&b_keylist),
        reinterpret_cast<void*>(&b_keylist2),   reinterpret_cast<void*>(&b_sublist),
        reinterpret_cast<void*>(&b_readrestart), reinterpret_cast<void*>(&b_writerestart),
        reinterpret_cast<void*>(&b_xmlsheet),   reinterpret_cast<void*>(&b_xmllc),
        reinterpret_cast<void*>(&b_xmlrow),     reinterpret_cast<void*>(&b_xmlrcell),
        reinterpret_cast<void*>(&b_xmlicell),   reinterpret_cast<void*>(&b_xmlccell),
        reinterpret_cast<void*>(&b_xmldata),    reinterpret_cast<void*>(&b_xmlrow2),
        reinterpret_cast<void*>(&b_xmlrcell2),  reinterpret_cast<void*>(&b_xmlicell2),
    };
    return i >= 0 && i < kRoutineCount ? routines[i] : nullptr;
}

namespace {

// A message as a Python text; bytes that are not UTF-8 (a file name given as
// bytes) are shown escaped rather than lost.
PyObject* message(const char* m) {
    return PyUnicode_DecodeUTF8(m, static_cast<Py_ssize_t>(std::strlen(m)), "backslashreplace");
}

void set_error(PyObject* type, const char* m) {
    PyObject* v = message(m);
    if (!v) return;
    PyErr_SetObject(type, v);
    Py_DECREF(v);
}

}  // namespace

bool set_routine_error() {
    try {
        throw;
    } catch (const FatalError& e) {
        PyObject* type = PyExc_RuntimeError;
        switch (e.kind()) {
            // An input file that does not exist: nothing was created.
            case ErrorKind::Missing: type = PyExc_FileNotFoundError; break;
            case ErrorKind::Open:
            case ErrorKind::Read:
            case ErrorKind::Write: type = PyExc_OSError; break;
            case ErrorKind::EndOfFile: type = PyExc_EOFError; break;
            // A text that holds no number (a cell, an index), or a value or
            // call the routine cannot use.
            case ErrorKind::Number:
            case ErrorKind::Input: type = PyExc_ValueError; break;
        }
        set_error(type, e.what());
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        set_error(PyExc_RuntimeError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "a system routine failed");
    }
    return false;
}

}  // namespace quor::py
