// The extension module quor_fort: its initialiser and the attribute-object
// type through which scripts see the system data blocks as NumPy arrays over
// the module's own storage and call the system routines.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "python/binding.h"

// This must match the symbol in convert.cpp and come before the NumPy header. That file also
// defines NO_IMPORT_ARRAY, so the two share one NumPy function table, which is held here and
// filled by _import_array in init_module.
#define PY_ARRAY_UNIQUE_SYMBOL quor_fort_ARRAY_API
#define NPY_NO_DEPRECATED_API NPY_1_22_API_VERSION
#include <numpy/arrayobject.h>

namespace quor::py {

PyObject* error_object = nullptr;

namespace {

constexpr const char* kVersion = "1.22.4";

// One type serves two kinds of object: a whole table (defs at its first entry, len entries) and a
// single routine (defs at that entry inside its table, len 1). Reads are answered from dict,
// writes go through defs into the storage.
struct AttrObject {
    PyObject_HEAD
    int len;
    // Borrowed from the definition table and not freed by attr_dealloc, so the table must outlive
    // the object.
    Entry* defs;
    // Owned. It holds the views and routine objects made by create_object, the cached __doc__ and
    // _cpointer, and whatever names a script adds.
    PyObject* dict;
};

extern PyTypeObject AttrType;

AttrObject* as_attr(PyObject* o) { return reinterpret_cast<AttrObject*>(o); }

// Gives the index in defs, or -1 for a name that is not an entry. The linear scan runs on
// assignment and deletion only, since reads look in the dict.
int find_entry(const AttrObject* o, const char* name) {
    for (int i = 0; i < o->len; ++i)
        if (std::strcmp(o->defs[i].name, name) == 0) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Array views

// Extents of the view of a variable entry: a text entry shows its texts, the
// text length being the item size.
int view_rank(const Entry& e) { return e.type == kTypeBytes ? e.rank - 1 : e.rank; }

// Wraps the entry's storage without copying, so a script and the routines see each other's changes
// at once. The array does not own e.data, which must stay in place while a view exists. Text
// entries with extents {20, 8} become a one-dimensional array of 20 items of 8 bytes; a text entry
// with the single extent {8} becomes a zero-dimensional one.
PyObject* make_view(const Entry& e) {
    npy_intp dims[kMaxRank];
    const int nd = view_rank(e);
    for (int k = 0; k < nd; ++k) dims[k] = static_cast<npy_intp>(e.dims[k]);
    const int itemsize = e.type == kTypeBytes ? static_cast<int>(e.dims[e.rank - 1]) : 0;
    // The FARRAY flags make NumPy derive column-major strides from the extents, as the table lists
    // them.
    const int flags = is_const(e) ? NPY_ARRAY_FARRAY_RO : NPY_ARRAY_FARRAY;
    PyObject* a = PyArray_New(&PyArray_Type, nd, dims, e.type, nullptr, e.data, itemsize, flags, nullptr);
    if (!a || !is_const(e)) return a;
    // A constant lives in read-only memory: its base is a read-only buffer, so
    // that NumPy refuses to make the view writeable again.
    PyObject* base = PyMemoryView_FromMemory(static_cast<char*>(e.data), sizeof(std::int32_t), PyBUF_READ);
    // PyArray_SetBaseObject takes over the reference to base even when it fails, so only the array
    // is released here.
    if (!base || PyArray_SetBaseObject(reinterpret_cast<PyArrayObject*>(a), base) < 0) {
        Py_DECREF(a);
        return nullptr;
    }
    return a;
}

// ---------------------------------------------------------------------------
// Creating an object

PyObject* new_attr(Entry* defs, int len) {
    AttrObject* o = PyObject_New(AttrObject, &AttrType);
    if (!o) return nullptr;
    o->len = len;
    o->defs = defs;
    o->dict = PyDict_New();
    if (!o->dict) {
        // dict is null at this point, which attr_dealloc allows for.
        Py_DECREF(o);
        return nullptr;
    }
    return reinterpret_cast<PyObject*>(o);
}

// init must run first: it binds the data pointers that make_view and the routine objects then take
// over. Returns a new reference, or nullptr with an exception set.
PyObject* create_object(const Table& t) {
    if (!t.init()) return nullptr;
    int len = 0;
    while (t.entries[len].name) ++len;
    PyObject* obj = new_attr(t.entries, len);
    if (!obj) return nullptr;
    for (int i = 0; i < len; ++i) {
        Entry& e = t.entries[i];
        // A routine gets an object of its own with a one-entry table, which is what lets attr_call
        // find its wrapper in defs[0].
        PyObject* v = e.rank == -1 ? new_attr(&e, 1) : make_view(e);
        if (!v || PyDict_SetItemString(as_attr(obj)->dict, e.name, v) < 0) {
            Py_XDECREF(v);
            Py_DECREF(obj);
            return nullptr;
        }
        // PyDict_SetItemString took its own reference, so the one from creation is dropped.
        Py_DECREF(v);
    }
    return obj;
}

// ---------------------------------------------------------------------------
// Reading

PyObject* build_doc(const AttrObject* o) {
    std::string d;
    char buf[64];
    for (int i = 0; i < o->len; ++i) {
        const Entry& e = o->defs[i];
        if (e.rank == -1) {
            d += e.doc;
            d += '\n';
            continue;
        }
        PyArray_Descr* descr = PyArray_DescrFromType(e.type);
        if (!descr) return nullptr;
        const char code = descr->type;
        Py_DECREF(descr);
        d += e.name;
        std::snprintf(buf, sizeof buf, " : '%c'-", code);
        d += buf;
        if (e.rank == 0) {
            d += "scalar";
        } else {
            std::snprintf(buf, sizeof buf, "array(%lld", static_cast<long long>(e.dims[0]));
            d += buf;
            for (int k = 1; k < e.rank; ++k) {
                std::snprintf(buf, sizeof buf, ",%lld", static_cast<long long>(e.dims[k]));
                d += buf;
            }
            d += ')';
        }
        d += '\n';
    }
    return PyUnicode_FromStringAndSize(d.data(), static_cast<Py_ssize_t>(d.size()));
}

// Looks in the object's dict first, then handles three special names, then falls back to the type.
// __doc__ and _cpointer are built on first use and stored in the dict, so later reads take the
// first branch.
PyObject* attr_getattro(PyObject* self, PyObject* name) {
    AttrObject* o = as_attr(self);
    PyObject* v = PyDict_GetItemWithError(o->dict, name);
    if (v) {
        Py_INCREF(v);
        return v;
    }
    if (PyErr_Occurred()) return nullptr;
    const char* n = PyUnicode_Check(name) ? PyUnicode_AsUTF8(name) : nullptr;
    if (n) {
        if (std::strcmp(n, "__dict__") == 0) {
            Py_INCREF(o->dict);
            return o->dict;
        }
        if (std::strcmp(n, "__doc__") == 0) {
            PyObject* doc = build_doc(o);
            if (!doc || PyDict_SetItemString(o->dict, "__doc__", doc) < 0) {
                Py_XDECREF(doc);
                return nullptr;
            }
            return doc;
        }
        // Offered only by objects with a single entry, which includes each routine object. The
        // capsule has no name and no destructor: it lends the bound pointer and frees nothing.
        if (o->len == 1 && std::strcmp(n, "_cpointer") == 0) {
            PyObject* cap = PyCapsule_New(o->defs[0].data, nullptr, nullptr);
            if (!cap || PyDict_SetItemString(o->dict, "_cpointer", cap) < 0) {
                Py_XDECREF(cap);
                return nullptr;
            }
            return cap;
        }
    } else {
        // A name that is not a string, or has no UTF-8 form, leaves its error to the generic
        // lookup below.
        PyErr_Clear();
    }
    return PyObject_GenericGetAttr(self, name);
}

// ---------------------------------------------------------------------------
// Assigning: the shape check and the copy go by the table's extents alone.

bool shape_error(const char* fmt, ...) {
    char buf[200];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    PyErr_SetString(PyExc_ValueError, buf);
    return false;
}

// Decides whether a value of nd axes d fits an entry of rank axes E. Axes of length 1 may be added
// or left out, but the element counts must agree, so nothing is broadcast. On failure a ValueError
// is set.
bool check_shape(int rank, const npy_intp* E, int nd, const npy_intp* d) {
    long long arr_size = 1, size = 1;
    for (int k = 0; k < nd; ++k) arr_size *= d[k];
    for (int k = 0; k < rank; ++k) size *= E[k];
    if (nd == rank) {
        for (int k = 0; k < rank; ++k)
            if (d[k] > 1 && d[k] != E[k])
                return shape_error("%d-th dimension must be fixed to %lld but got %lld\n", k,
                                   static_cast<long long>(E[k]), static_cast<long long>(d[k]));
        // The loop lets a length of 1 or 0 pass against any extent; the totals catch it. With E =
        // {3} and d = {1} the sizes are 3 and 1, and the value is refused.
        if (size != arr_size)
            return shape_error("unexpected array size: new_size=%lld, got array with arr_size=%lld\n", size, arr_size);
        return true;
    }
    if (nd < rank) {
        long long head = 1;
        for (int k = 0; k < nd; ++k) {
            if (d[k] > 1 && d[k] != E[k])
                return shape_error("%d-th dimension must be fixed to %lld but got %lld\n", k,
                                   static_cast<long long>(E[k]), static_cast<long long>(d[k]));
            head *= E[k];
        }
        // Axes the value lacks must have extent 1: d = {5} fits E = {5, 1} but not E = {5, 2}.
        for (int k = nd; k < rank; ++k)
            if (E[k] != 1)
                return shape_error("%d-th dimension must be %lld but got 0 (not defined).\n", k,
                                   static_cast<long long>(E[k]));
        if (size != arr_size)
            return shape_error(
                "unexpected array size: new_size=%lld, got array with arr_size=%lld (maybe too many free indices)\n",
                head == 0 ? 0LL : head * (arr_size / head), arr_size);
        return true;
    }
    // The value has more axes than the entry, so only those longer than 1 count. With E = {3, 4}
    // and d = {1, 3, 4} the walk skips the first axis, pairs 3 with 3 and 4 with 4, and the sizes
    // agree at 12.
    int effrank = 0;
    for (int k = 0; k < nd; ++k) effrank += d[k] > 1;
    if (effrank > rank) return shape_error("too many axes: %d (effrank=%d), expected rank=%d\n", nd, effrank, rank);
    int j = 0;
    for (int k = 0; k < rank; ++k) {
        while (j < nd && d[j] <= 1) ++j;
        if (j == nd) break;  // the entry's further axes are matched with 1
        if (d[j] != E[k])
            return shape_error("%d-th dimension must be fixed to %lld but got %lld (real index=%d)\n", k,
                               static_cast<long long>(E[k]), static_cast<long long>(d[j]), j);
        ++j;
    }
    if (size != arr_size) {
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "unexpected array size: size=%lld, arr_size=%lld, rank=%d, effrank=%d, arr.nd=%d, dims=[", size,
                      arr_size, rank, effrank, nd);
        std::string m = buf;
        for (int k = 0; k < rank; ++k) {
            std::snprintf(buf, sizeof buf, " %lld", static_cast<long long>(E[k]));
            m += buf;
        }
        m += " ], arr.dims=[";
        for (int k = 0; k < nd; ++k) {
            std::snprintf(buf, sizeof buf, " %lld", static_cast<long long>(d[k]));
            m += buf;
        }
        m += " ]\n";
        // The same limit as shape_error, whose 200-byte buffer holds 199 characters and the
        // terminator.
        if (m.size() > 199) m.resize(199);
        PyErr_SetString(PyExc_ValueError, m.c_str());
        return false;
    }
    return true;
}

// Returns a new reference. For texts it must be a fresh descriptor, because the item size is
// changed below and PyArray_DescrFromType hands out NumPy's shared one.
PyArray_Descr* entry_descr(const Entry& e) {
    if (e.type != kTypeBytes) return PyArray_DescrFromType(e.type);
    PyArray_Descr* d = PyArray_DescrNewFromType(NPY_STRING);
    if (d) d->elsize = static_cast<int>(e.dims[e.rank - 1]);
    return d;
}

// True when the array's bytes can be copied straight into the storage: same kind and item size,
// aligned, column-major and in native byte order. Kind and size are compared rather than type
// numbers, as NumPy can have two numbers for one integer layout.
bool usable_as_is(PyArrayObject* a, const PyArray_Descr* want) {
    const PyArray_Descr* have = PyArray_DESCR(a);
    return have->kind == want->kind && have->elsize == want->elsize && PyArray_ISALIGNED(a) &&
           PyArray_IS_F_CONTIGUOUS(a) && PyArray_ISNOTSWAPPED(a);
}

// Copies value into the entry's storage in place, so views handed out earlier stay valid and show
// the new contents. Returns 0, or -1 with an exception set and the storage untouched.
int assign_entry(const Entry& e, PyObject* value) {
    npy_intp E[kMaxRank];
    const int rank = view_rank(e);
    for (int k = 0; k < rank; ++k) E[k] = static_cast<npy_intp>(e.dims[k]);
    PyArray_Descr* descr = entry_descr(e);
    if (!descr) return -1;
    // FORCECAST permits lossy casts: 2.7 assigned to an int32 entry is stored as 2, and a text
    // longer than the item size is cut.
    const int cast = NPY_ARRAY_F_CONTIGUOUS | NPY_ARRAY_ALIGNED | NPY_ARRAY_FORCECAST;
    PyArrayObject* arr = nullptr;
    if (PyArray_Check(value)) {
        PyArrayObject* a = reinterpret_cast<PyArrayObject*>(value);
        // An array is checked before conversion, so a misfit costs no copy. Other values have no
        // shape until NumPy has converted them, and are checked afterwards.
        if (!check_shape(rank, E, PyArray_NDIM(a), PyArray_DIMS(a))) {
            Py_DECREF(descr);
            return -1;
        }
        if (usable_as_is(a, descr)) {
            Py_DECREF(descr);
            Py_INCREF(a);
            arr = a;
        } else {
            arr = reinterpret_cast<PyArrayObject*>(PyArray_FromArray(a, descr, cast));  // steals descr
            if (!arr) return -1;
        }
    } else {
        arr = reinterpret_cast<PyArrayObject*>(PyArray_FromAny(value, descr, 0, 0, cast, nullptr));  // steals descr
        if (!arr) return -1;
        if (!check_shape(rank, E, PyArray_NDIM(arr), PyArray_DIMS(arr))) {
            Py_DECREF(arr);
            return -1;
        }
    }
    // The entry's size from its table: elements times element size.
    std::size_t count = 1;
    for (int k = 0; k < rank; ++k) count *= static_cast<std::size_t>(E[k]);
    const std::size_t elsize = e.type == kTypeBytes ? static_cast<std::size_t>(e.dims[e.rank - 1]) : 4;
    const std::size_t bytes = count * elsize;
    if (static_cast<std::size_t>(PyArray_NBYTES(arr)) != bytes) {
        // Cannot happen after the checks above; refuse rather than copy past the entry.
        Py_DECREF(arr);
        PyErr_Format(PyExc_ValueError, "value for '%s' does not match its storage", e.name);
        return -1;
    }
    // The source may be a view of this same storage, as when an entry is assigned to itself,
    // because usable_as_is lets such an array through uncopied. The ranges can therefore overlap,
    // which memcpy does not allow.
    if (bytes) std::memmove(e.data, PyArray_DATA(arr), bytes);
    Py_DECREF(arr);
    return 0;
}

// Python calls this for both assignment and deletion, the latter with a null value. Table entries
// can be neither deleted nor rebound in the dict: variables are written through to storage, while
// routines and constants are refused.
int attr_setattro(PyObject* self, PyObject* name, PyObject* value) {
    AttrObject* o = as_attr(self);
    const char* n = PyUnicode_Check(name) ? PyUnicode_AsUTF8(name) : nullptr;
    if (!n) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "attribute name must be a string");
        return -1;
    }
    const int i = find_entry(o, n);
    if (i >= 0) {
        const Entry& e = o->defs[i];
        if (e.rank == -1) {
            PyErr_Format(PyExc_AttributeError, "the routine '%s' cannot be overwritten", n);
            return -1;
        }
        if (!value) {
            PyErr_Format(PyExc_AttributeError, "the array '%s' cannot be deleted", n);
            return -1;
        }
        if (is_const(e)) {
            PyErr_Format(PyExc_AttributeError, "the dimension constant '%s' cannot be changed", n);
            return -1;
        }
        return assign_entry(e, value);
    }
    // A name outside the table becomes an ordinary attribute of this object and touches no
    // storage, so a misspelled entry name raises no error here.
    if (value) return PyDict_SetItem(o->dict, name, value);
    if (PyDict_DelItem(o->dict, name) < 0) {
        if (PyErr_ExceptionMatches(PyExc_KeyError)) {
            PyErr_Clear();
            PyErr_Format(PyExc_AttributeError, "there is no attribute '%s' to delete", n);
        }
        return -1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Calling, text form, release

PyObject* attr_call(PyObject* self, PyObject* args, PyObject* kwds) {
    // The wrapper receives the routine pointer that init bound in data, so one wrapper can serve
    // several routines with the same arguments.
    AttrObject* o = as_attr(self);
    if (o->len > 0 && o->defs[0].rank == -1) return o->defs[0].func(self, args, kwds, o->defs[0].data);
    PyErr_SetString(PyExc_TypeError, "this object is not callable");
    return nullptr;
}

PyObject* attr_repr(PyObject* self) {
    PyObject* name = PyObject_GetAttrString(self, "__name__");
    // A missing __name__ is no error here; the text falls back to the form without a name.
    if (!name) PyErr_Clear();
    PyObject* r = name && PyUnicode_Check(name) ? PyUnicode_FromFormat("<%s %U>", Py_TYPE(self)->tp_name, name)
                                                : PyUnicode_FromFormat("<%s object>", Py_TYPE(self)->tp_name);
    Py_XDECREF(name);
    return r;
}

void attr_dealloc(PyObject* self) {
    Py_XDECREF(as_attr(self)->dict);
    PyObject_Free(self);
}

// tp_new is left empty and static types do not inherit it from object, so scripts cannot create
// instances. No dict offset is set either, which is why the attribute functions above handle the
// dict themselves.
PyTypeObject AttrType = [] {
    PyTypeObject t{};
    Py_SET_REFCNT(reinterpret_cast<PyObject*>(&t), 1);
    t.tp_name = "quor_fort.attribute";
    t.tp_basicsize = sizeof(AttrObject);
    t.tp_dealloc = attr_dealloc;
    t.tp_repr = attr_repr;
    t.tp_call = attr_call;
    t.tp_str = attr_repr;
    t.tp_getattro = attr_getattro;
    t.tp_setattro = attr_setattro;
    t.tp_flags = Py_TPFLAGS_DEFAULT;
    return t;
}();

// The size of -1 tells Python that the module keeps its state in globals, here the storage, the
// tables and error_object.
PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT, "quor_fort", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

PyObject* init_module() {
    PyObject* m = PyModule_Create2(&module_def, 1013);
    if (!m) return nullptr;
    // Must come before the first create_object, since PyType_Ready fills in the slots and the type
    // pointer that instances rely on.
    if (PyType_Ready(&AttrType) < 0) {
        Py_DECREF(m);
        return nullptr;
    }
    // Until this has filled the NumPy function table, no PyArray call may be made, so it precedes
    // the creation of the tables' objects.
    if (_import_array() < 0) {
        PyErr_Print();
        PyErr_SetString(PyExc_ImportError, "numpy.core.multiarray failed to import");
        Py_DECREF(m);
        return nullptr;
    }
    if (PyErr_Occurred()) {
        PyErr_SetString(PyExc_ImportError, "can't initialize module quor_fort (failed to import numpy)");
        Py_DECREF(m);
        return nullptr;
    }
    PyObject* d = PyModule_GetDict(m);
    // Takes over the reference to v and accepts null, so a constructor call can be passed in
    // directly: if it failed, put returns false with that call's exception still pending.
    auto put = [&](const char* key, PyObject* v) {
        const bool ok = v && PyDict_SetItemString(d, key, v) == 0;
        Py_XDECREF(v);
        return ok;
    };
    if (!put("__version__", PyUnicode_FromString(kVersion)) || !put("__doc__", module_doc()) ||
        !put("__binding_version__", PyUnicode_FromString(kVersion))) {
        Py_DECREF(m);
        return nullptr;
    }
    // Kept if the initialiser runs again, so the class stays the same one. The global holds its
    // own reference beside that of the module dict.
    if (!error_object) error_object = PyErr_NewException("quor_fort.error", nullptr, nullptr);
    if (!error_object || PyDict_SetItemString(d, "_quor_fort_error", error_object) < 0) {
        Py_DECREF(m);
        return nullptr;
    }
    const Table* t = tables();
    // quor_xml and quorsys: the module is of no use without them.
    for (int i = 0; i < 2; ++i)
        if (!put(t[i].name, create_object(t[i]))) {
            Py_DECREF(m);
            return nullptr;
        }
    for (int i = 2; i < kTableCount; ++i) {
        PyObject* obj = create_object(t[i]);
        if (!obj || PyDict_SetItemString(d, t[i].name, obj) < 0) {
            std::fprintf(stderr, "Error loading %s\n", t[i].name);
            // Printing also clears the exception. The import then goes on without this table, and
            // returning a module with an error still pending would make Python raise SystemError.
            if (PyErr_Occurred()) PyErr_Print();
        }
        Py_XDECREF(obj);
    }
    return m;
}

}  // namespace

}  // namespace quor::py

// The only symbol the module exports.
extern "C" PyMODINIT_FUNC PyInit_quor_fort(void) {
    // A C++ exception must not pass into the interpreter's C code. A std::bad_alloc from a string,
    // for instance, ends here as an ImportError.
    try {
        return quor::py::init_module();
    } catch (...) {
        PyErr_SetString(PyExc_ImportError, "can't initialize module quor_fort");
        return nullptr;
    }
}
