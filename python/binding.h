// Internal declarations of the extension module quor_fort: the definition
// tables that describe every attribute object, the routine wrappers and the
// argument conversions. Nothing here is exported from the module.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstdint>

namespace quor::py {

// NumPy type numbers of the three element types (stable across NumPy releases).
inline constexpr int kTypeInt32 = 5;
inline constexpr int kTypeFloat32 = 11;
inline constexpr int kTypeBytes = 18;

inline constexpr int kMaxRank = 40;

// A routine entry's wrapper: converts the arguments, calls `routine` and
// returns the result, or nullptr with an exception set.
using Wrapper = PyObject* (*)(PyObject* self, PyObject* args, PyObject* kwds, void* routine);

// Where an entry's storage comes from; resolved once by the object's init callback.
enum class Source : std::uint8_t { End, Const, Member, Overlay, Routine, Cursor };

// One entry of a definition table. The first seven fields are what every
// object works from; `source`/`index` tell the init callback what to bind.
struct Entry {
    const char* name;
    int rank;                        // -1 routine, 0 scalar, else number of extents
    std::int64_t dims[kMaxRank];     // column-major extents; -1 first for scalars and routines
    int type;                        // kTypeInt32, kTypeFloat32, kTypeBytes, 0 for a routine
    void* data;                      // storage (or bound routine); empty until bound
    Wrapper func;                    // routine entries only
    const char* doc;                 // routine entries only
    Source source;
    int index;                       // into layout::members / consts / blocks / routines / cursor fields
};

// A definition table: its entries, its name in the module and its init callback.
struct Table {
    const char* name;
    Entry* entries;  // ends at an entry without a name
    bool (*init)();  // binds the storage; false with an exception set
};

// The 23 tables in the order in which the module creates them.
const Table* tables();
inline constexpr int kTableCount = 23;
inline constexpr int kQuorsysEntries = 768;

// Whether entry e is a dimension constant (read-only storage).
inline bool is_const(const Entry& e) { return e.source == Source::Const; }

// The module doc text (built once from the tables).
PyObject* module_doc();

// The module's exception class; set by the initialiser before any object exists.
extern PyObject* error_object;

// Argument conversions. Each returns true on success; on failure an exception
// carrying `errmess` is set, as the conversion rules say.
struct Text {
    char* p = nullptr;
    int len = 0;
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { PyMem_Free(p); }
};
// fixed_len < 0: open length (the object's own).
bool text_from_pyobj(Text& out, PyObject* obj, int fixed_len, const char* errmess);
bool int_from_pyobj(std::int32_t& out, PyObject* obj, const char* errmess);
bool double_from_pyobj(double& out, PyObject* obj, const char* errmess);
bool float_from_pyobj(float& out, PyObject* obj, const char* errmess);

// Runs a bound routine and turns every C++ exception into a Python exception:
// open, read and write errors become OSError, the end of a file EOFError, a value
// that is not a number (or a setting the routine cannot use) ValueError.
template <class F>
bool guarded(F&& f);
// Maps the exception in flight; always returns false.
bool set_routine_error();

template <class F>
bool guarded(F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        return set_routine_error();
    }
}

}  // namespace quor::py
