// Conversion of Python arguments into the texts, integers and reals that the
// system routines take, and the report of a failed conversion: the pending
// exception keeps its type and gets the argument's own message.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include "python/binding.h"

#define NO_IMPORT_ARRAY
#define PY_ARRAY_UNIQUE_SYMBOL quor_fort_ARRAY_API
#define NPY_NO_DEPRECATED_API NPY_1_22_API_VERSION
#include <numpy/arrayobject.h>

namespace quor::py {

namespace {

// Rule D: the exception pending (or the module's error class when none is)
// with the argument's message in place of its own.
void report_failure(const char* errmess) {
    if (!PyErr_Occurred()) {
        PyErr_SetString(error_object, errmess);
        return;
    }
    PyObject *type, *value, *tb;
    PyErr_Fetch(&type, &value, &tb);
    PyErr_NormalizeException(&type, &value, &tb);
    if (value && PyObject_TypeCheck(value, reinterpret_cast<PyTypeObject*>(PyExc_UnicodeEncodeError))) {
        // An encoding error cannot be made from a bare message: keep it whole
        // (encoding, text, positions) and give it the message as its reason.
        if (PyUnicodeEncodeError_SetReason(value, errmess) == 0) {
            PyErr_Restore(type, value, tb);
            return;
        }
        PyErr_Clear();
    }
    PyObject* msg = PyUnicode_FromString(errmess);
    PyObject* exc = msg ? PyObject_CallOneArg(type, msg) : nullptr;
    Py_XDECREF(msg);
    if (exc && PyExceptionInstance_Check(exc)) {
        Py_XDECREF(value);
        Py_XDECREF(tb);
        PyErr_SetObject(type, exc);
        Py_DECREF(type);
        Py_DECREF(exc);
        return;
    }
    // A class that cannot be made from one message: let the original through.
    Py_XDECREF(exc);
    PyErr_Clear();
    PyErr_Restore(type, value, tb);
}

// 1 converted, 0 failed (reported by rule D), -1 out of the int32 range
// (that failure keeps its own message).
int long_to_int32(std::int32_t& out, PyObject* v) {
    int overflow = 0;
    long long x = PyLong_AsLongLongAndOverflow(v, &overflow);
    if (x == -1 && !overflow && PyErr_Occurred()) return 0;
    if (overflow || x < INT32_MIN || x > INT32_MAX) {
        PyErr_SetString(PyExc_OverflowError, "Python int too large to convert to C int");
        return -1;
    }
    out = static_cast<std::int32_t>(x);
    return 1;
}

int int_convert(std::int32_t& out, PyObject* obj);

// Step 3: a complex number gives its real part, any other sequence (not a
// text) its first item; whatever fails there is reported by rule D.
template <class Convert>
int convert_part(PyObject* obj, Convert&& convert) {
    PyObject* part = nullptr;
    if (PyComplex_Check(obj)) {
        PyErr_Clear();
        part = PyObject_GetAttrString(obj, "real");
    } else if (PyBytes_Check(obj) || PyUnicode_Check(obj)) {
        return 0;
    } else if (PySequence_Check(obj)) {
        PyErr_Clear();
        part = PySequence_GetItem(obj, 0);
    } else {
        return 0;
    }
    if (!part) return 0;
    int r = 0;
    if (Py_EnterRecursiveCall(" while converting an argument") == 0) {
        r = convert(part);
        Py_LeaveRecursiveCall();
    }
    Py_DECREF(part);
    return r == 1 ? 1 : 0;
}

int int_convert(std::int32_t& out, PyObject* obj) {
    if (PyLong_Check(obj)) return long_to_int32(out, obj);
    if (PyObject* v = PyNumber_Long(obj)) {
        int r = long_to_int32(out, v);
        Py_DECREF(v);
        return r;
    }
    return convert_part(obj, [&](PyObject* p) { return int_convert(out, p); });
}

int double_convert(double& out, PyObject* obj) {
    if (PyFloat_Check(obj)) {
        out = PyFloat_AsDouble(obj);
        return 1;
    }
    if (PyObject* v = PyNumber_Float(obj)) {
        out = PyFloat_AsDouble(v);
        Py_DECREF(v);
        return 1;
    }
    return convert_part(obj, [&](PyObject* p) { return double_convert(out, p); });
}

// Nearest single-precision value; beyond the range an infinity of the same sign.
float to_single(double d) {
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) {
        // Halfway between FLT_MAX and the next power of two rounds to infinity.
        const double halfway = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
        const float big = std::fabs(d) >= halfway ? HUGE_VALF : FLT_MAX;
        return d < 0 ? -big : big;
    }
    return static_cast<float>(d);
}

}  // namespace

bool text_from_pyobj(Text& out, PyObject* obj, int fixed_len, const char* errmess) {
    PyObject* holder = nullptr;  // the ASCII bytes of a str, owned
    const char* src = nullptr;
    Py_ssize_t n = 0;
    bool ok = true;
    if (obj == Py_None) {
        // no bytes
    } else if (PyArray_Check(obj)) {
        PyArrayObject* a = reinterpret_cast<PyArrayObject*>(obj);
        if (!PyArray_ISCONTIGUOUS(a)) {
            PyErr_SetString(PyExc_ValueError, "array object is non-contiguous.");
            ok = false;
        } else {
            src = PyArray_BYTES(a);
            n = static_cast<Py_ssize_t>(strnlen(src, static_cast<std::size_t>(PyArray_NBYTES(a))));
        }
    } else if (PyBytes_Check(obj)) {
        src = PyBytes_AS_STRING(obj);
        n = PyBytes_GET_SIZE(obj);
    } else {
        PyObject* s = PyUnicode_Check(obj) ? (Py_INCREF(obj), obj) : PyObject_Str(obj);
        if (s) {
            holder = PyUnicode_AsASCIIString(s);
            Py_DECREF(s);
        }
        if (holder) {
            src = PyBytes_AS_STRING(holder);
            n = PyBytes_GET_SIZE(holder);
        } else {
            ok = false;
        }
    }
    Py_ssize_t len = fixed_len;
    if (ok && fixed_len < 0) {
        len = n;
        if (n > INT_MAX) {
            PyErr_SetString(PyExc_OverflowError, "object too large for a 32-bit int");
            ok = false;
        }
    }
    char* buf = nullptr;
    if (ok) {
        buf = static_cast<char*>(PyMem_Malloc(static_cast<std::size_t>(len) + 1));
        if (!buf) {
            PyErr_SetString(PyExc_MemoryError, "out of memory");
            ok = false;
        }
    }
    if (!ok) {
        Py_XDECREF(holder);
        report_failure(errmess);
        return false;
    }
    std::memset(buf, 0, static_cast<std::size_t>(len) + 1);
    const std::size_t take = src ? strnlen(src, static_cast<std::size_t>(n < len ? n : len)) : 0;
    if (take) std::memcpy(buf, src, take);
    Py_XDECREF(holder);
    // The routine sees blanks, never NULs, after the text.
    for (Py_ssize_t i = len; i > 0 && buf[i - 1] == '\0'; --i) buf[i - 1] = ' ';
    PyMem_Free(out.p);
    out.p = buf;
    out.len = static_cast<int>(len);
    return true;
}

bool int_from_pyobj(std::int32_t& out, PyObject* obj, const char* errmess) {
    const int r = int_convert(out, obj);
    if (r == 0) report_failure(errmess);
    return r == 1;
}

bool double_from_pyobj(double& out, PyObject* obj, const char* errmess) {
    if (double_convert(out, obj) == 1) return true;
    report_failure(errmess);
    return false;
}

bool float_from_pyobj(float& out, PyObject* obj, const char* errmess) {
    double d = 0.0;
    if (!double_from_pyobj(d, obj, errmess)) return false;
    out = to_single(d);
    return true;
}

}  // namespace quor::py
